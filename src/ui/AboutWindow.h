#pragma once

#include <QDialog>
#include <functional>

#include "windows/frmAbout.h"

// The About window on the desktop: the model's texts in a dialog that takes the size its text
// needs, with links that open in the system's web browser. It is shown while the model says so.
// OK (and Return) is the model's OK; Escape and the close box close it through `onClose`.

namespace corvane {

class AboutWindow final : public QDialog, public FormObserver {
public:
    AboutWindow(frmAbout& model, std::function<void()> onClose);
    ~AboutWindow() override;
    AboutWindow(const AboutWindow&) = delete;
    AboutWindow& operator=(const AboutWindow&) = delete;

    // Stops following the model, which is about to go.
    void Release();

    void ControlChanged(const Control&, ControlChange) override {}
    void FormChanged(const Form& form, ControlChange change) override;

protected:
    void reject() override;

private:
    void ShowCentred();

    frmAbout& model_;
    std::function<void()> onClose_;
    bool released_ = false;
};

}  // namespace corvane
