#pragma once

#include <QDialog>

#include "engine/modFunctions.h"

// The About window: the program's name, version and credits, with links that open in the
// system's web browser. It takes the size its text needs; OK, Return and Escape close it.

namespace corvane {

class frmAbout final : public QDialog {
public:
    explicit frmAbout(ScreenSize screen);
    void ShowCentred();

protected:
    bool event(QEvent* event) override;

private:
    void Centre();

    ScreenSize screen_;
};

}  // namespace corvane
