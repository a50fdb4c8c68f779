/*
 * Builds the simulated intersection window and paints its heads from the shared head tables. The
 * constructor lays out four approach panels, each with four three-section vehicle heads and two
 * pedestrian heads. Form_Load then fills each head's kind and place, gives the eight-phase load
 * switch assignment and applies the stored colours and turn styles, which rearrange the turn heads
 * around their through heads. ShowLampState paints every head whose LoadSwitchIndex matches,
 * reading HeadKind and TurnStyle from the tables at that moment, so painting and arranging depend
 * on Form_Load having filled them.
 */
#include "preview/frmPreview.h"

#include <cmath>
#include <utility>

#include "field/LoadSwitches.h"
#include "preview/PaletteColour.h"
#include "preview/PreviewHeadAssignment.h"
#include "settings/SettingsAccess.h"
#include "settings/SettingsSchema.h"

namespace corvane {
namespace {

constexpr std::int32_t kPanelWidth = 5500;
constexpr std::int32_t kPanelHeight = 2000;
// Between the two middle panels, and half of it on either side of them.
constexpr std::int32_t kPanelGap = 550;
// The panels sit at Left 275 and 6325, so the width is 275 + 5500 + 550 + 5500 + 275 = 12100
// twips.
constexpr std::int32_t kWindowWidth = 2 * kPanelGap + 2 * kPanelWidth;
constexpr std::int32_t kClientHeight = 6645;
// Title bar, menu bar and borders: the allowance the controller window makes for them too.
constexpr std::int32_t kNonClientHeight = 750;
// With a form height of 6645 + 750 = 7395, Northbound starts at Nearest(73.95) = 74 and the middle
// row ends at 4074, leaving 126 twips above Southbound.
constexpr std::int32_t kSouthboundTop = 4200;

constexpr std::int32_t kSection = 255;
// Sections stack at 375, 630 and 885, so a vehicle head spans 375 to 1140 of its panel.
constexpr std::int32_t kRedTop = 375;
constexpr std::int32_t kDontWalkTop = 1130;

constexpr Colour kPanelColour{0, 255, 255};
constexpr Colour kDesignPoleColour{128, 128, 128};
constexpr Colour kRedLamp{255, 0, 0};
constexpr Colour kYellowLamp{255, 255, 0};
constexpr Colour kGreenLamp{0, 192, 0};
constexpr Colour kDontWalkLamp{255, 128, 0};
constexpr Colour kWalkLamp{255, 255, 255};

// The turn heads, in the order they are arranged, and the stored style of each.
constexpr std::pair<int, TurnHead> kTurnHeadStyles[] = {{12, NBLeft}, {15, NBRight}, {4, WBLeft}, {7, WBRight},
                                                        {8, EBLeft},  {11, EBRight}, {0, SBLeft}, {3, SBRight}};
// Records approach * 4 + 0 and approach * 4 + 3, the left and right turn heads; each is paired
// with its setting key in kTurnHeadStyles, for example 7 with WBRight.
constexpr int kTurnHeads[] = {0, 3, 4, 7, 8, 11, 12, 15};

// The four vehicle heads of a panel, left to right: their kinds, places and arrow marks.
constexpr const char* kHeadKinds[] = {"LEFT", "BALL", "BALL", "RIGHT"};
// Percentages of a panel's width, turned into twips by PanelLeft; Form_Load also stores them as
// each head's PositionPercent.
constexpr std::int32_t kHeadPlaces[] = {frmPreview::lSlot1, frmPreview::lSlot2, frmPreview::lSlot3, frmPreview::lSlot4};
constexpr const char* kArrows[] = {"<-", "-", "-", "->"};
// The two pedestrian heads of a panel, left and right.
constexpr std::int32_t kPedPlaces[] = {frmPreview::lSlot0, frmPreview::lSlot5};

// Rounds to the nearest whole twip, a half to the even neighbour.
std::int32_t Nearest(double twips) {
    return static_cast<std::int32_t>(std::nearbyint(twips));
}

// The Left of a head at `percent` of a panel's width.
std::int32_t PanelLeft(std::int32_t percent) {
    return Nearest(percent / 100.0 * kPanelWidth);
}

// MoveLeft and MoveTop keep the control's size and its other coordinate.
void MoveLeft(Control& control, std::int32_t left) {
    TwipsRect rect = control.Rect();
    rect.Left = left;
    control.Move(rect);
}

void MoveTop(Control& control, std::int32_t top) {
    TwipsRect rect = control.Rect();
    rect.Top = top;
    control.Move(rect);
}

// Directly below `above`, at its Left.
void HangBelow(Control& section, const Control& above) {
    TwipsRect rect = section.Rect();
    rect.Left = above.Rect().Left;
    rect.Top = above.Rect().Bottom();
    section.Move(rect);
}

void PlaceSection(Frame& section, const Frame& panel, std::int32_t left, std::int32_t top) {
    section.SetContainer(&panel);
    section.SetBordered(false);
    // The black background is replaced by the housing colour in ApplyPreviewSettings.
    section.SetBackColour(Colours::Black);
    section.Move({left, top, kSection, kSection});
}

// A lamp fills its section; it starts lit.
void PlaceLamp(Shape& lamp, const Frame& section) {
    lamp.SetContainer(&section);
    lamp.SetBackColour(Colours::Black);
    lamp.Move({0, 0, kSection, kSection});
    // A lamp stays lit until an update with another code darkens it; an update matching an arrow
    // section leaves its lamp lit.
    lamp.SetLit(true);
}

// The arrow label lies over its lamp, in the lamp's colour, and starts shown.
void PlaceArrow(Label& arrow, const Frame& section, Colour colour, std::string caption) {
    arrow.SetContainer(&section);
    arrow.ClearBackColour();
    arrow.SetForeColour(colour);
    arrow.SetFont({"MS Sans Serif", 8.25, true});
    arrow.SetAlignment(Alignment::Centre);
    arrow.SetCaption(std::move(caption));
    arrow.Move({0, 0, kSection, kSection});
}

// The sections a head of `style` shows: a turn head of style 3 hangs only its green section under
// the through head, styles 4 and 5 their yellow and green; every other head shows all three.
bool ShowsRedSection(std::int32_t style) {
    // Styles -1 (through) and 0 to 2 show red; 3, 4 and 5 do not. Style 4, for example, shows
    // yellow and green only.
    return style < 3 || style > 5;
}
bool ShowsYellowSection(std::int32_t style) {
    return style != 3;
}

}  // namespace

// The control arrays hold kHeadCount vehicle heads and kPedHeadCount pedestrian heads; panels_
// lists the frames in the tables' approach order, Southbound to Northbound, the same order as
// kDirections in LayOutPanel. The head tables are not touched until Form_Load.
frmPreview::frmPreview(basINIRegistry& registry, ScreenSize screen, PreviewTables& tables, const ColorPalette& palette,
                       std::function<void()> settingsMenu)
    : form("frmPreview", "Simulated Intersection"),
      mnuSettings(form, "mnuSettings", "Settings"),
      fraNorthbound(form, "fraNorthbound"),
      fraWestbound(form, "fraWestbound"),
      fraEastbound(form, "fraEastbound"),
      fraSouthBound(form, "fraSouthBound"),
      lblDirection(form, "lblDirection", kApproachCount),
      shaHorizontalArm(form, "shaHorizontalArm", kApproachCount, kDesignPoleColour, true, ShapeKind::Rectangle),
      shaVerticalMast(form, "shaVerticalMast", kApproachCount, kDesignPoleColour, true, ShapeKind::Rectangle),
      shaPedPole(form, "shaPedPole", kApproachCount, kDesignPoleColour, true, ShapeKind::Rectangle),
      fraRed(form, "fraRed", kHeadCount),
      shRed(form, "shRed", kHeadCount, kRedLamp),
      lblRedArrow(form, "lblRedArrow", kHeadCount),
      fraYellow(form, "fraYellow", kHeadCount),
      shYellow(form, "shYellow", kHeadCount, kYellowLamp),
      lblYellowArrow(form, "lblYellowArrow", kHeadCount),
      fraGreen(form, "fraGreen", kHeadCount),
      shGreen(form, "shGreen", kHeadCount, kGreenLamp),
      lblGreenArrow(form, "lblGreenArrow", kHeadCount),
      fraDontWalk(form, "fraDontWalk", kPedHeadCount),
      shDontWalk(form, "shDontWalk", kPedHeadCount, kDontWalkLamp),
      fraWalk(form, "fraWalk", kPedHeadCount),
      shWalk(form, "shWalk", kPedHeadCount, kWalkLamp),
      lblLeft(form, "lblLeft", kApproachCount, "LEFT", false),
      lblRight(form, "lblRight", kApproachCount, "RIGHT", false),
      registry_(registry),
      screen_(screen),
      tables_(tables),
      palette_(palette),
      settingsMenu_(std::move(settingsMenu)),
      panels_{&fraSouthBound, &fraWestbound, &fraEastbound, &fraNorthbound} {
    // The handler reads settingsMenu_ at click time, and an empty one does nothing.
    mnuSettings.SetClickHandler([this] {
        if (settingsMenu_) {
            settingsMenu_();
        }
    });
    LayOut();
}

void frmPreview::LayOut() {
    form.SetBackColour(Colours::Black);
    // The form is sized before the panels are placed, since Northbound's top is derived from its
    // height.
    form.Move({0, 0, kWindowWidth, kClientHeight + kNonClientHeight});
    for (int approach = 0; approach < kApproachCount; ++approach) {
        LayOutPanel(approach);
    }
    // A cross: Northbound on top, Westbound and Eastbound side by side below it, Southbound last.
    fraNorthbound.Move(
        {(kWindowWidth - kPanelWidth) / 2, Nearest(form.Rect().Height / 100.0), kPanelWidth, kPanelHeight});
    fraWestbound.Move({Nearest(kPanelGap * 0.5), fraNorthbound.Rect().Bottom(), kPanelWidth, kPanelHeight});
    fraEastbound.Move(
        {fraWestbound.Rect().Left + kPanelWidth + kPanelGap, fraWestbound.Rect().Top, kPanelWidth, kPanelHeight});
    fraSouthBound.Move({(kWindowWidth - kPanelWidth) / 2, kSouthboundTop, kPanelWidth, kPanelHeight});
}

void frmPreview::LayOutPanel(int approach) {
    // Indexed by approach in the tables' order, as the panels are.
    static const char* const kDirections[] = {"Southbound", "Westbound", "Eastbound", "Northbound"};
    Frame& panel = Panel(approach);
    panel.SetBordered(false);
    panel.SetBackColour(kPanelColour);

    Label& direction = lblDirection[approach];
    direction.SetContainer(&panel);
    direction.SetCaption(kDirections[approach]);
    direction.SetFont({"MS Sans Serif", 12, false});
    direction.ClearBackColour();
    direction.Move({50, 50, 1800, 330});

    // The mast runs past the panel's bottom and is cut off there; its right edge meets the arm's.
    const std::pair<Shape*, TwipsRect> support[] = {{&shaHorizontalArm[approach], {1850, 500, 3300, 255}},
                                                    {&shaVerticalMast[approach], {4850, 300, 300, 1800}},
                                                    {&shaPedPole[approach], {600, 1600, 135, 375}}};
    // The arm ends at 1850 + 3300 = 5150 and the mast at 4850 + 300 = 5150; the mast's bottom is
    // 300 + 1800 = 2100, against a 2000-twip panel.
    for (const auto& [part, rect] : support) {
        part->SetContainer(&panel);
        part->Move(rect);
        part->SetLit(true);
    }

    for (int slot = 0; slot < 4; ++slot) {
        const int head = approach * 4 + slot;
        const std::int32_t left = PanelLeft(kHeadPlaces[slot]);
        PlaceSection(fraRed[head], panel, left, kRedTop);
        PlaceSection(fraYellow[head], panel, left, kRedTop + kSection);
        PlaceSection(fraGreen[head], panel, left, kRedTop + 2 * kSection);
        PlaceLamp(shRed[head], fraRed[head]);
        PlaceLamp(shYellow[head], fraYellow[head]);
        PlaceLamp(shGreen[head], fraGreen[head]);
        // All three sections of a slot carry the same mark, "-" on the through heads;
        // PaintVehicleHead decides which marks are shown.
        PlaceArrow(lblRedArrow[head], fraRed[head], kRedLamp, kArrows[slot]);
        PlaceArrow(lblYellowArrow[head], fraYellow[head], kYellowLamp, kArrows[slot]);
        PlaceArrow(lblGreenArrow[head], fraGreen[head], kGreenLamp, kArrows[slot]);
    }

    for (int side = 0; side < 2; ++side) {
        const int pedHead = approach * 2 + side;
        const std::int32_t left = PanelLeft(kPedPlaces[side]);
        PlaceSection(fraDontWalk[pedHead], panel, left, kDontWalkTop);
        PlaceSection(fraWalk[pedHead], panel, left, kDontWalkTop + kSection);
        PlaceLamp(shDontWalk[pedHead], fraDontWalk[pedHead]);
        PlaceLamp(shWalk[pedHead], fraWalk[pedHead]);
    }

    lblLeft[approach].SetContainer(&panel);
    lblRight[approach].SetContainer(&panel);
}

// Kinds must be written before ApplyPreviewSettings, because ArrangeTurnHead tells left, right and
// through heads apart by HeadKind and returns early on any other kind. Through heads get style -1
// so that PaintVehicleHead draws them as plain balls.
void frmPreview::Form_Load() {
    form.AnnounceLoad();
    for (int approach = 0; approach < kApproachCount; ++approach) {
        for (int slot = 0; slot < 4; ++slot) {
            PreviewHead& head = tables_.PreviewHeads[static_cast<std::size_t>(approach * 4 + slot)];
            head.HeadKind = kHeadKinds[slot];
            head.PositionPercent = kHeadPlaces[slot];
            if (slot == 1 || slot == 2) {
                head.TurnStyle = -1;
            }
        }
        for (int side = 0; side < 2; ++side) {
            tables_.PreviewPedHeads[static_cast<std::size_t>(approach * 2 + side)].PositionPercent = kPedPlaces[side];
        }
    }
    // Always succeeds, and overwrites any earlier assignment in the tables; SimulatedIntersection
    // puts a smaller phase count back afterwards.
    AssignPreviewHeads(tables_, 8);
    ApplyPreviewSettings();
    CenterForm(form, screen_);
}

void frmPreview::Form_GotFocus() {
    CenterForm(form, screen_);
}

void frmPreview::ApplyPreviewSettings() {
    const basINIRegistry::ReadGroup oneLook(registry_);
    // Each setting is a palette index that PaletteColour turns into a colour; one housing colour
    // covers all three sections of every vehicle head.
    const Colour housing = PaletteColour(palette_, ReadSetting(registry_, Setting::RYGHousingColor).ToLong());
    for (int head = 0; head < kHeadCount; ++head) {
        fraRed[head].SetBackColour(housing);
        fraYellow[head].SetBackColour(housing);
        fraGreen[head].SetBackColour(housing);
    }
    const Colour pedHousing = PaletteColour(palette_, ReadSetting(registry_, Setting::PedHousingColor).ToLong());
    for (int pedHead = 0; pedHead < kPedHeadCount; ++pedHead) {
        fraDontWalk[pedHead].SetBackColour(pedHousing);
        fraWalk[pedHead].SetBackColour(pedHousing);
    }
    const Colour pole = PaletteColour(palette_, ReadSetting(registry_, Setting::SupportPoleColor).ToLong());
    for (int approach = 0; approach < kApproachCount; ++approach) {
        shaHorizontalArm[approach].SetLitColour(pole);
        shaVerticalMast[approach].SetLitColour(pole);
        shaPedPole[approach].SetLitColour(pole);
    }
    for (const auto& [head, setting] : kTurnHeadStyles) {
        tables_.PreviewHeads[static_cast<std::size_t>(head)].TurnStyle =
            ReadSetting(registry_, Setting::TurnStyle, setting).ToLong();
    }
    // The through heads are set back to -1 on every apply, so they keep painting as plain balls
    // whatever was in the tables.
    for (int approach = 0; approach < kApproachCount; ++approach) {
        tables_.PreviewHeads[static_cast<std::size_t>(approach * 4 + 1)].TurnStyle = -1;
        tables_.PreviewHeads[static_cast<std::size_t>(approach * 4 + 2)].TurnStyle = -1;
    }
    // Arranged after every style is in; each turn head moves only its own neighbouring through
    // head, so the order among them does not matter.
    for (const int head : kTurnHeads) {
        ArrangeTurnHead(head, tables_.PreviewHeads[static_cast<std::size_t>(head)].TurnStyle);
    }
}

// Every call first puts the neighbouring through head back in its own column, so a switch away
// from style 5 undoes the cluster; each style then places the turn head's sections relative to
// that through head. Only red and yellow visibility is set here; the green section is never
// hidden.
void frmPreview::ArrangeTurnHead(std::int32_t head, std::int32_t style) {
    const std::string& kind = tables_.PreviewHeads[static_cast<std::size_t>(head)].HeadKind;
    const bool left = kind == "LEFT";
    if (!left && kind != "RIGHT") {
        return;  // a through head has no neighbour to arrange around
    }
    // For example, head 7 (Westbound right) works with through head 6, and head 4 (Westbound left)
    // with through head 5.
    const int through = left ? head + 1 : head - 1;
    MoveLeft(fraRed[through], PanelLeft(left ? lSlot2 : lSlot3));
    // For style 5, the through head's yellow and green are placed in the case below.
    if (style != 5) {
        MoveLeft(fraYellow[through], fraRed[through].Rect().Left);
        MoveLeft(fraGreen[through], fraRed[through].Rect().Left);
    }
    lblRedArrow[head].SetVisible(shRed[head].Visible());
    switch (style) {
        case 0:
        case 1:
        case 2:
            // A head of its own at its own place.
            fraRed[head].SetVisible(true);
            fraYellow[head].SetVisible(true);
            HangBelow(fraYellow[head], fraRed[head]);
            HangBelow(fraGreen[head], fraYellow[head]);
            break;
        case 3:
            // A fourth section under the through head.
            fraRed[head].SetVisible(false);
            fraYellow[head].SetVisible(false);
            // The through green spans 885 to 1140, so the turn green hangs at 1140, in the through
            // head's column.
            HangBelow(fraGreen[head], fraGreen[through]);
            break;
        case 4:
            // A fourth and a fifth section under the through head.
            fraRed[head].SetVisible(false);
            fraYellow[head].SetVisible(true);
            // Yellow goes to 1140 and green to 1395, both in the through head's column.
            HangBelow(fraYellow[head], fraGreen[through]);
            HangBelow(fraGreen[head], fraYellow[head]);
            break;
        case 5: {
            // A cluster: the through head's red ball centred over two columns, the turn arrows
            // on the outside and the through head's yellow and green balls on the inside.
            fraRed[head].SetVisible(false);
            fraYellow[head].SetVisible(true);
            // The turn head's yellow and green take the through head's rows, 630 and 885.
            MoveTop(fraYellow[head], fraYellow[through].Rect().Top);
            MoveTop(fraGreen[head], fraGreen[through].Rect().Top);
            Frame& leftYellow = left ? fraYellow[head] : fraYellow[through];
            Frame& leftGreen = left ? fraGreen[head] : fraGreen[through];
            Frame& rightYellow = left ? fraYellow[through] : fraYellow[head];
            Frame& rightGreen = left ? fraGreen[through] : fraGreen[head];
            MoveLeft(leftYellow, fraRed[through].Rect().Left + 1);
            MoveLeft(leftGreen, leftYellow.Rect().Left);
            MoveLeft(rightYellow, leftYellow.Rect().Left + leftYellow.Rect().Width);
            MoveLeft(rightGreen, rightYellow.Rect().Left);
            // Example with a left turn head whose through red starts at L: the turn sections go to
            // L + 1, the through yellow and green to L + 256, and the through red to L + 1 +
            // Nearest(127.5) = L + 129, centred over both columns.
            MoveLeft(fraRed[through], leftYellow.Rect().Left + Nearest(fraRed[through].Rect().Width / 2.0));
            break;
        }
        default:
            break;  // a style the program does not know leaves the sections where they are
    }
}

bool frmPreview::IsLampUpdate(std::int32_t loadSwitch, std::string_view code) {
    // Codes are compared exactly, so "r" or "Red" is not an update.
    return loadSwitch >= 0 && loadSwitch < kLoadSwitchCount &&
           (code == "R" || code == "Y" || code == "G" || code == "O");
}

void frmPreview::ShowLampState(std::int32_t loadSwitch, std::string_view code) {
    // Heads driven by nothing (-1) are never painted.
    if (!IsLampUpdate(loadSwitch, code)) {
        return;
    }
    // One load switch may drive several heads: in the eight-phase assignment, load switch 5 drives
    // both Southbound through heads, 1 and 2.
    for (int head = 0; head < kHeadCount; ++head) {
        if (tables_.PreviewHeads[static_cast<std::size_t>(head)].LoadSwitchIndex == loadSwitch) {
            PaintVehicleHead(head, code);
        }
    }
    for (int pedHead = 0; pedHead < kPedHeadCount; ++pedHead) {
        if (tables_.PreviewPedHeads[static_cast<std::size_t>(pedHead)].LoadSwitchIndex == loadSwitch) {
            PaintPedestrianHead(pedHead, code);
        }
    }
}

void frmPreview::PaintVehicleHead(int head, std::string_view code) {
    const std::int32_t style = tables_.PreviewHeads[static_cast<std::size_t>(head)].TurnStyle;
    struct Section {
        Shape& lamp;
        Label& arrow;
        bool isArrow;
        std::string_view code;
    };
    // How isArrow follows the style: red is an arrow only for style 0, yellow for every turn style
    // but 2, and green for every turn style; a through head (-1) has only balls.
    const Section sections[] = {{shRed[head], lblRedArrow[head], style == 0, "R"},
                                {shYellow[head], lblYellowArrow[head], style != -1 && style != 2, "Y"},
                                {shGreen[head], lblGreenArrow[head], style >= 0, "G"}};
    for (const Section& section : sections) {
        // Example: for style 2 with "Y", red and green go dark with their arrows hidden, and the
        // yellow ball lights. "O" matches no section and darkens all three.
        if (section.code != code) {
            section.lamp.SetLit(false);
            section.arrow.SetVisible(false);
        } else if (section.isArrow) {
            // The arrow on its dark lamp; a lamp still lit from the window's load stays lit.
            section.arrow.SetVisible(true);
        } else {
            section.lamp.SetLit(true);
        }
    }
}

void frmPreview::PaintPedestrianHead(int pedHead, std::string_view code) {
    // Returning leaves both lamps as they were; "O" falls through and darkens both.
    if (code == "Y") {
        return;  // a pedestrian head has no yellow
    }
    shDontWalk[pedHead].SetLit(code == "R");
    shWalk[pedHead].SetLit(code == "G");
}

bool frmPreview::ConfigurePreviewPhases(std::int32_t phasesInUse) {
    // False for any count but 2, 3, 4 or 8, with the tables unchanged; nothing is repainted here.
    return AssignPreviewHeads(tables_, phasesInUse);
}

void frmPreview::ShowPreviewHead(std::int32_t head) {
    if (head < 0 || head >= kHeadCount) {
        return;
    }
    // Only the style's sections are shown: style 3 just green, styles 4 and 5 yellow and green,
    // and the others all three. Positions and lamps are not touched.
    const std::int32_t style = tables_.PreviewHeads[static_cast<std::size_t>(head)].TurnStyle;
    fraRed[head].SetVisible(ShowsRedSection(style));
    fraYellow[head].SetVisible(ShowsYellowSection(style));
    fraGreen[head].SetVisible(true);
}

void frmPreview::HidePreviewHead(std::int32_t head) {
    if (head < 0 || head >= kHeadCount) {
        return;
    }
    // Hiding is by section frame, whatever the style; ShowPreviewHead restores the sections the
    // style shows.
    fraRed[head].SetVisible(false);
    fraYellow[head].SetVisible(false);
    fraGreen[head].SetVisible(false);
}

}  // namespace corvane
