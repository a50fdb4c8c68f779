#include "controls/CenterForm.h"

#include <cmath>

namespace corvane {

void CenterForm(FormGeometry& w, const ScreenSize& screen) {
    // The differences are whole twips already; only the halves need rounding.
    w.Top = static_cast<std::int32_t>(std::nearbyint((screen.Height - w.Height) / 2.0));
    w.Left = static_cast<std::int32_t>(std::nearbyint((screen.Width - w.Width) / 2.0));
}

void CenterForm(Form& form, const ScreenSize& screen) {
    FormGeometry geometry = form.Rect();
    CenterForm(geometry, screen);
    form.Move(geometry);
}

}  // namespace corvane
