/*
 * Builds the About window's labels and OK button with a fixed layout in twips, and centres the
 * window on screen_ both when it loads and each time it receives the focus.
 */
#include "windows/frmAbout.h"

#include "platform/ProgramInfo.h"

namespace corvane {

frmAbout::frmAbout(ScreenSize screen)
    : form("frmAbout", std::string("About ") + std::string(kProgramTitle)),
      lblProductName(form, "lblProductName", std::string(kProgramTitle)),
      lblVersion(form, "lblVersion", VersionLine()),
      lblDescription(form, "lblDescription",
                     "A traffic-signal controller for one four-approach intersection,\r\n"
                     "for technicians, trainers and students."),
      lblCredits(form, "lblCredits", "Built with Qt and SQLite."),
      cmdOK(form, "cmdOK", "OK"),
      screen_(screen) {
    lblProductName.SetFont({"Arial", 20, true});
    // OK only hides the form, so the same object and its controls are shown again the next time.
    cmdOK.SetClickHandler([this] { form.SetVisible(false); });
    // The labels are 4800 wide from 240, ending at 5040 inside the 5400-wide form; OK's right edge
    // is 3960 + 1095 = 5055.
    form.Move({0, 0, 5400, 2700});
    lblProductName.Move({240, 120, 4800, 480});
    lblVersion.Move({240, 660, 4800, 285});
    lblDescription.Move({240, 1020, 4800, 480});
    lblCredits.Move({240, 1560, 4800, 285});
    cmdOK.Move({3960, 1920, 1095, 375});
}

void frmAbout::Form_Load() {
    form.AnnounceLoad();
    CenterForm(form, screen_);
}

void frmAbout::Form_GotFocus() {
    // Centring again on each focus brings the window back to the centre of screen_ whenever the
    // operator returns to it.
    CenterForm(form, screen_);
}

}  // namespace corvane
