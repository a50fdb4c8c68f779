/*
 * Keeps the program's windows in step with its events: loader ticks redraw the start-up window,
 * the controller's creation makes its police panel and main window, and its load swaps the
 * start-up window for the main one. Each form's loading adds its window to a map keyed by form
 * name, and its unloading removes it. The About form gets an AboutWindow and every other form a
 * FormWindow, and each entry keeps a callback that detaches the window from its model.
 */
#include "ui/DesktopWindows.h"

#include "preview/TurnStyles.h"
#include "ui/AboutWindow.h"
#include "ui/Artwork.h"
#include "ui/TurnStyleArtwork.h"
#include "windows/frmAbout.h"

namespace corvane {
namespace {

// Each picture shows the artwork it names; a name the program has no drawing for shows nothing.
QPixmap Artwork(const Control& control, QSize size) {
    // A control that is not a Picture also gets the signal artwork.
    const auto* picture = dynamic_cast<const Picture*>(&control);
    if (picture == nullptr || picture->Artwork() == Picture::kSignal) {
        return SignalArtwork(size);
    }
    // Otherwise the name is compared with each turn style's artwork name, and the first match is
    // drawn.
    for (int style = 0; style < kTurnStyleCount; ++style) {
        if (picture->Artwork() == TurnStyleArtworkName(style)) {
            return TurnStyleArtwork(style, size);
        }
    }
    QPixmap nothing(size);
    nothing.fill(Qt::transparent);
    return nothing;
}

}  // namespace

DesktopWindows::DesktopWindows(CorvaneProgram& program, ScreenSize screen, std::function<void()> onClosed)
    : program_(program), splash_(program.Loader(), screen) {
    program.onLoaderTick.push_back([this] { splash_.Refresh(); });
    program.onMainWindowCreated.push_back([this, onClosed](frmMain& main) {
        policePanel_ = std::make_unique<FormWindow>(
            main.policePanel.form, Artwork, [this] { program_.Close("frmPolicePanel"); },
            [this] { program_.GotFocus("frmPolicePanel"); });
        main_ = std::make_unique<MainWindow>(program_, main, onClosed);
    });
    program.onMainWindowLoaded.push_back([this](frmMain&) {
        splash_.hide();
        // This relies on onMainWindowCreated having run first, and the geometry is set before the
        // window is shown.
        main_->ApplyGeometry();
        main_->show();
    });
    program.onFormLoading.push_back([this](Form& form) { Add(form); });
    program.onFormUnloading.push_back([this](Form& form) { Remove(form); });
}

DesktopWindows::~DesktopWindows() {
    // A window Qt has already deleted reads as null through its QPointer, and deleting null does
    // nothing.
    for (auto& [name, shown] : windows_) {
        delete shown.window.data();
    }
}

void DesktopWindows::Add(Form& form) {
    const std::string name = form.Name();
    auto close = [this, name] { program_.Close(name); };
    if (name == "frmAbout") {
        auto* window = new AboutWindow(*static_cast<frmAbout*>(program_.Window(name)), close);
        windows_[name] = {window, [window] { window->Release(); }};
    } else {
        auto* window = new FormWindow(form, Artwork, close, [this, name] { program_.GotFocus(name); });
        windows_[name] = {window, [window] { window->Release(); }};
    }
}

void DesktopWindows::Remove(Form& form) {
    const auto found = windows_.find(form.Name());
    if (found == windows_.end()) {
        return;
    }
    // The model goes at once; the window may be the one whose close box started this, so it goes
    // once its event is done.
    if (QWidget* window = found->second.window) {
        found->second.release();
        window->hide();
        window->deleteLater();
    }
    // The entry goes even when its window is already gone.
    windows_.erase(found);
}

QWidget* DesktopWindows::Window(const std::string& name) {
    const auto found = windows_.find(name);
    return found != windows_.end() ? found->second.window.data() : nullptr;
}

}  // namespace corvane
