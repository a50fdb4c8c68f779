#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "controls/CenterForm.h"
#include "controls/Control.h"
#include "controls/Form.h"
#include "controls/IndexedControls.h"
#include "controls/MenuItem.h"
#include "controls/OperatorWindow.h"
#include "preview/PreviewHead.h"
#include "settings/ColorPalette.h"
#include "settings/basINIRegistry.h"

// The Simulated Intersection window: four approach panels in a cross, each with its support
// structure, four vehicle heads (a left turn, two through heads, a right turn) and two
// pedestrian heads, every lamp showing what the controller last sent its load switch. The window
// keeps no timing and asks nothing: the controller's calls paint it, the head tables say which
// load switch drives which head, and the store says how the housings, poles and turn heads look.
// It includes no GUI code; a view draws `form`. Its state lives only while it is loaded; the
// head tables outlive it.

namespace corvane {

class frmPreview final : public OperatorWindow {
public:
    // Approaches in the order of the head tables: head = approach * 4 + slot, pedestrian head =
    // approach * 2 + side.
    static constexpr int kSouthbound = 0;
    static constexpr int kWestbound = 1;
    static constexpr int kEastbound = 2;
    static constexpr int kNorthbound = 3;
    static constexpr int kApproachCount = 4;
    static constexpr int kHeadCount = 16;
    static constexpr int kPedHeadCount = 8;

    // Places across a panel, in percent of its width: the left pedestrian head, the left-turn
    // head, the two through heads, the right-turn head and the right pedestrian head.
    static constexpr std::int32_t lSlot0 = 10;
    static constexpr std::int32_t lSlot1 = 40;
    static constexpr std::int32_t lSlot2 = 52;
    static constexpr std::int32_t lSlot3 = 64;
    static constexpr std::int32_t lSlot4 = 76;
    static constexpr std::int32_t lSlot5 = 88;

    // `tables` and `palette` are the program's and outlive the window; `settingsMenu` is what the
    // menu "Settings" does.
    frmPreview(basINIRegistry& registry, ScreenSize screen, PreviewTables& tables, const ColorPalette& palette,
               std::function<void()> settingsMenu);

    Form& Window() override { return form; }
    // Writes the fixed fields and the eight-phase assignment into the head tables, applies the
    // stored appearance and centres the window. Every lamp starts lit, every arrow label shown.
    void Form_Load() override;
    // Centres the window again.
    void Form_GotFocus() override;

    // Re-reads the housing and pole colours and the eight turn styles from the store and arranges
    // the turn heads for them. The lamps keep what they show.
    void ApplyPreviewSettings();

    // Paints every head that `loadSwitch` drives with the lamp code "R", "Y", "G" or "O"; any
    // other code changes nothing, and so does a load switch no head follows or one outside 0 to
    // 11 (heads driven by nothing are never painted).
    void ShowLampState(std::int32_t loadSwitch, std::string_view code);
    // Whether this is a load switch (0 to 11) and a lamp code ("R", "Y", "G", "O") that
    // ShowLampState paints heads with.
    static bool IsLampUpdate(std::int32_t loadSwitch, std::string_view code);
    // Gives the heads the load switches for 2, 3, 4 or 8 phases in use; nothing is repainted.
    // False, with nothing changed, for any other number.
    bool ConfigurePreviewPhases(std::int32_t phasesInUse);
    // Shows the sections of vehicle head `head` that its turn style uses (a through head's all
    // three); HidePreviewHead hides all three. A number that is no head does nothing.
    void ShowPreviewHead(std::int32_t head);
    void HidePreviewHead(std::int32_t head);

    Form form;
    MenuItem mnuSettings;
    Frame fraNorthbound;
    Frame fraWestbound;
    Frame fraEastbound;
    Frame fraSouthBound;
    // One of each per approach.
    IndexedControls<Label> lblDirection;
    IndexedControls<Shape> shaHorizontalArm;
    IndexedControls<Shape> shaVerticalMast;
    IndexedControls<Shape> shaPedPole;
    // The sections of the vehicle heads, each with its lamp and, over it, its arrow label.
    IndexedControls<Frame> fraRed;
    IndexedControls<Shape> shRed;
    IndexedControls<Label> lblRedArrow;
    IndexedControls<Frame> fraYellow;
    IndexedControls<Shape> shYellow;
    IndexedControls<Label> lblYellowArrow;
    IndexedControls<Frame> fraGreen;
    IndexedControls<Shape> shGreen;
    IndexedControls<Label> lblGreenArrow;
    // The sections of the pedestrian heads.
    IndexedControls<Frame> fraDontWalk;
    IndexedControls<Shape> shDontWalk;
    IndexedControls<Frame> fraWalk;
    IndexedControls<Shape> shWalk;
    // Turn signs, one of each per approach: never shown.
    IndexedControls<Label> lblLeft;
    IndexedControls<Label> lblRight;

private:
    // The approach panel, by approach number.
    Frame& Panel(int approach) { return *panels_[static_cast<std::size_t>(approach)]; }
    void LayOut();
    void LayOutPanel(int approach);
    // Places and shows or hides the sections of turn head `head` for `style`, after putting its
    // neighbouring through head back in its own place.
    void ArrangeTurnHead(std::int32_t head, std::int32_t style);
    void PaintVehicleHead(int head, std::string_view code);
    void PaintPedestrianHead(int pedHead, std::string_view code);

    basINIRegistry& registry_;
    ScreenSize screen_;
    PreviewTables& tables_;
    const ColorPalette& palette_;
    std::function<void()> settingsMenu_;
    std::array<Frame*, kApproachCount> panels_;
};

}  // namespace corvane
