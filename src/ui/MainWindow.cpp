/*
 * Builds the controller's main window around a FormView of the model's main form, menus that open
 * the program's other windows by name, and a fixed outer size and place taken from the form's
 * twips rectangle. That geometry is applied at construction, on every activation and again once
 * the window is shown, because the frame's size is known only after showing. Activation also
 * reports focus to the model, and closing unloads the form before the optional onClosed callback
 * runs.
 */
#include "ui/MainWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>

#include "ui/Artwork.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

namespace corvane {

// The view is parented to this window when it is made. It ignores which control asks for a
// picture: every request gets SignalArtwork drawn at the requested size.
MainWindow::MainWindow(CorvaneProgram& program, frmMain& main, std::function<void()> onClosed)
    : program_(program),
      main_(main),
      onClosed_(std::move(onClosed)),
      view_(new FormView(
          main.display.form, [](const Control&, QSize size) { return SignalArtwork(size); }, this)) {
    setObjectName(QString::fromStdString(main.display.form.Name()));
    setWindowTitle(QString::fromStdString(main.display.form.Caption()));
    // Title bar, system menu and close button only, with no minimise or maximise; the fixed-size
    // hint asks Windows for a frame that cannot be resized.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setCentralWidget(view_);
    BuildMenus();
    ApplyGeometry();
}

void MainWindow::BuildMenus() {
    // Each item opens its window by name; an item whose window the program does not have yet
    // stays greyed out.
    auto item = [this](QMenu* menu, const char* caption, const char* window) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        // The enabled state is read once, while the menus are built.
        action->setEnabled(program_.HasWindow(window));
        // `window` points to a string literal, so capturing the pointer stays valid for as long as
        // the action lives.
        connect(action, &QAction::triggered, this, [this, window] { program_.Open(window); });
    };
    QMenu* preview = menuBar()->addMenu(QStringLiteral("Preview"));
    item(preview, "Settings", "frmPreviewSettings");
    item(preview, "Show Intersection", "frmPreview");
    QMenu* operation = menuBar()->addMenu(QStringLiteral("Operation Control"));
    item(operation, "Programming", "frmTiming");
    item(operation, "Configuration", "frmSetup");
    item(operation, "COM Port Interface", "frmSerialPort");
    item(operation, "Police Panel", "frmPolicePanel");
    item(operation, "Conflict Log", "frmConflictLog");
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    item(help, "About", "frmAbout");
}

void MainWindow::ApplyGeometry() {
    const TwipsRect& geometry = main_.display.form.Rect();
    // The menu bar and the drawn window below it share the window's own area.
    setFixedSize(InsideFrame(*this, QSize(TwipsToPixels(geometry.Width), TwipsToPixels(geometry.Height))));
    move(TwipsToPixels(geometry.Left), TwipsToPixels(geometry.Top));
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        main_.Form_GotFocus();
        ApplyGeometry();
    }
    // The base class handles Show before geometry is applied again, so by then the frame may have
    // a real size.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Show) {
        ApplyGeometry();  // the frame may be known by now
    }
    return handled;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The model unloads first, so onClosed_ runs only after the controller has shut down.
    main_.Form_Unload();
    event->accept();
    if (onClosed_) {
        onClosed_();
    }
}

}  // namespace corvane
