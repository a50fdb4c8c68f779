#pragma once

#include <string>

#include "preview/PreviewHead.h"
#include "preview/frmPreview.h"

// What a head of the simulated intersection shows, read off the window as a person sees it.

namespace corvane::testing {

// The colours a vehicle head shows, "R", "Y", "G" (or several, "RG"), or "O" for none. A section
// shows its colour when its lamp is lit or its arrow label stands on its dark lamp; an arrow
// section whose lamp is lit looks like a ball, which no lamp code should give: "?" then.
inline std::string VehicleHeadShows(const frmPreview& window, const PreviewTables& tables, int head) {
    const std::int32_t style = tables.PreviewHeads[static_cast<std::size_t>(head)].TurnStyle;
    struct Section {
        const Shape& lamp;
        const Label& arrow;
        bool isArrow;
        char colour;
    };
    const Section sections[] = {{window.shRed[head], window.lblRedArrow[head], style == 0, 'R'},
                                {window.shYellow[head], window.lblYellowArrow[head], style != -1 && style != 2, 'Y'},
                                {window.shGreen[head], window.lblGreenArrow[head], style >= 0, 'G'}};
    std::string shown;
    for (const Section& section : sections) {
        if (section.isArrow && section.lamp.Lit()) {
            return "?";
        }
        if (section.lamp.Lit() || section.arrow.Visible()) {
            shown += section.colour;
        }
    }
    return shown.empty() ? "O" : shown;
}

// "R" for Don't Walk, "G" for Walk, "RG" for both, "O" for none.
inline std::string PedestrianHeadShows(const frmPreview& window, int pedHead) {
    std::string shown;
    if (window.shDontWalk[pedHead].Lit()) {
        shown += 'R';
    }
    if (window.shWalk[pedHead].Lit()) {
        shown += 'G';
    }
    return shown.empty() ? "O" : shown;
}

// Whether each section of vehicle head `head` is shown: "RYG" for all three, "-YG" without red.
inline std::string SectionsShown(const frmPreview& window, int head) {
    return std::string(1, window.fraRed[head].Visible() ? 'R' : '-') + (window.fraYellow[head].Visible() ? 'Y' : '-') +
           (window.fraGreen[head].Visible() ? 'G' : '-');
}

}  // namespace corvane::testing
