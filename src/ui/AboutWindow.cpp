/*
 * Shows the about form's model as a fixed-size Qt dialog and keeps the dialog in step with the
 * model. The constructor builds the labels and OK button from the model's captions and registers
 * as an observer of the form. FormChanged then shows or hides the window as the form's visibility
 * changes. OK clicks and closing are forwarded to the model and onClose_ rather than acting
 * directly. Release unregisters once, after which neither is forwarded.
 */
#include "ui/AboutWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/Twips.h"

namespace corvane {
namespace {

QString Text(const std::string& caption) {
    QString text = QString::fromStdString(caption);
    // Each CRLF pair becomes a single newline, so a label breaks once per line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace

AboutWindow::AboutWindow(frmAbout& model, std::function<void()> onClose)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      model_(model),
      onClose_(std::move(onClose)) {
    setObjectName(QString::fromStdString(model.form.Name()));
    setWindowTitle(QString::fromStdString(model.form.Caption()));
    auto* layout = new QVBoxLayout(this);
    // The dialog's size follows its content and cannot be changed by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* name = new QLabel(Text(model.lblProductName.Caption()), this);
    QFont nameFont(QString::fromStdString(model.lblProductName.Font().Name));
    nameFont.setPointSizeF(model.lblProductName.Font().Size);
    nameFont.setBold(model.lblProductName.Font().Bold);
    name->setFont(nameFont);
    layout->addWidget(name);
    layout->addWidget(new QLabel(Text(model.lblVersion.Caption()), this));
    layout->addWidget(new QLabel(Text(model.lblDescription.Caption()), this));
    auto* links = new QLabel(QStringLiteral("Built with <a href=\"https://www.qt.io/\">Qt</a> and "
                                            "<a href=\"https://www.sqlite.org/\">SQLite</a>."),
                             this);
    links->setTextFormat(Qt::RichText);
    links->setOpenExternalLinks(true);
    layout->addWidget(links);
    layout->addStretch();
    auto* ok = new QPushButton(Text(model.cmdOK.Caption()), this);
    ok->setDefault(true);
    // The click reaches the model only while this window is still registered.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (!released_) {
            model_.cmdOK.Click();
        }
    });
    layout->addWidget(ok, 0, Qt::AlignRight);

    // Registration comes after the widgets exist, because ShowCentred measures them; if the form
    // is already visible, the window appears at once.
    model_.form.AddObserver(*this);
    if (model_.form.Visible()) {
        ShowCentred();
    }
}

AboutWindow::~AboutWindow() {
    Release();
}

void AboutWindow::Release() {
    if (!released_) {
        released_ = true;
        model_.form.RemoveObserver(*this);
    }
}

void AboutWindow::FormChanged(const Form& form, ControlChange change) {
    if (change == ControlChange::Visibility) {
        if (form.Visible()) {
            ShowCentred();
        } else {
            hide();
        }
    }
}

void AboutWindow::ShowCentred() {
    // The frame is known once shown; before that the content's size is the best guess.
    const QSize outer = isVisible() ? frameGeometry().size() : sizeHint();
    // Left and top start at 0 because CenterForm sets them. Sizes are converted to twips, the unit
    // CenterForm works in.
    FormGeometry geometry{0, 0, PixelsToTwips(outer.width()), PixelsToTwips(outer.height())};
    const QRect screenArea = screen()->availableGeometry();
    CenterForm(geometry, ScreenSize{PixelsToTwips(screenArea.width()), PixelsToTwips(screenArea.height())});
    // The centred position is converted back to pixels for Qt.
    move(TwipsToPixels(geometry.Left), TwipsToPixels(geometry.Top));
    show();
    raise();
    activateWindow();
}

// QDialog::reject is not called, so Escape or the close button do not hide the window here; within
// this code the window hides only through FormChanged.
void AboutWindow::reject() {
    if (!released_) {
        onClose_();
    }
}

}  // namespace corvane
