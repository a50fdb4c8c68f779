/*
 * Builds the controller window's controls, places them and sets or reads their lamps. The
 * constructor fixes fonts, colours, containers and legend captions. LayoutLoadSwitches must run
 * after LayoutStatusWindow, because it sizes every lamp from the CONFLICT LED's width and the form
 * from the status window's right edge. ApplyPhasesInUse shows only the panels, ring row and
 * preview heads a phase count needs.
 */
#include "engine/MainWindowDisplay.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane {
namespace {

constexpr std::int32_t kPictureSize = 2950;
constexpr std::int32_t kStatusWindowGap = 50;
constexpr std::int32_t kStatusWindowWidth = 7200;
constexpr std::int32_t kLegendHeight = 240;
constexpr std::int32_t kValueHeight = 405;
constexpr std::int32_t kRowGap = 75;
constexpr std::int32_t kIndicatorSize = 350;
constexpr std::int32_t kIndicatorCaptionWidth = 1700;
constexpr std::int32_t kPanelWidth = 800;
constexpr std::int32_t kCallIndicatorSize = 165;
constexpr std::int32_t kCallButtonHeight = 375;

// Heads of the simulated intersection that only a controller with left turns in use shows.
constexpr std::int32_t kTurnHeads[] = {0, 3, 4, 7, 8, 11, 12, 15};

// Rounds to the nearest twip rather than truncating: 60 percent of 7200 gives 4320, and 15 percent
// gives 1080.
std::int32_t PercentOf(std::int32_t width, int percent) {
    return static_cast<std::int32_t>(std::nearbyint(width * percent / 100.0));
}

}  // namespace

MainWindowDisplay::MainWindowDisplay()
    : form("frmMain", "Corvane"),
      Image1(form, "Image1"),
      fraStatusWindow(form, "fraStatusWindow"),
      lblLegend(form, "lblLegend", 8),
      lblDate(form, "lblDate"),
      lblTime(form, "lblTime"),
      lblStatus(form, "lblStatus"),
      lblCurrentProgram(form, "lblCurrentProgram", "99", false),
      lblRing(form, "lblRing", 2),
      lblPhase(form, "lblPhase", 2),
      lblInterval(form, "lblInterval", 2),
      lblTimeLeft(form, "lblTimeLeft", 2),
      fraConflict(form, "fraConflict"),
      ConflictLED(form, "ConflictLED", Colours::Red),
      lblConflict(form, "lblConflict", "CONFLICT"),
      fraFlash(form, "fraFlash"),
      Flash1LED(form, "Flash1LED", Colours::Orange),
      lblFlash(form, "lblFlash", "FLASH"),
      LEDFastFlash(form, "LEDFastFlash", Colours::Green, false),
      fraCOMPort(form, "fraCOMPort", "", false),
      COMPortTXLED(form, "COMPortTXLED", Colours::Red),
      fraLoadSwitch(form, "fraLoadSwitch", kLoadSwitchCount),
      Red(form, "Red", kLoadSwitchCount, Colours::Red),
      Yellow(form, "Yellow", kLoadSwitchCount, Colours::Yellow),
      Green(form, "Green", kLoadSwitchCount, Colours::Green),
      cmdCall(form, "cmdCall", kLoadSwitchCount, "CALL"),
      LEDCall(form, "LEDCall", kLoadSwitchCount, Colours::Red) {
    // The eight legends in the index order the layout uses: 0 and 1 head the date row, 2 and 3 the
    // status row, and 4 to 7 the ring columns.
    const char* legends[] = {" DATE", "TIME", " STATUS", "PROGRAM", " RING", " PHASE", "INTERVAL", " TIME LEFT"};
    const Font legendFont{"Arial", 9.75, true};
    for (int i = 0; i < lblLegend.Count(); ++i) {
        lblLegend[i].SetCaption(legends[i]);
        lblLegend[i].SetFont(legendFont);
        lblLegend[i].SetBackColour(Colours::LightGrey);
        lblLegend[i].SetForeColour(Colours::Red);
        lblLegend[i].SetContainer(&fraStatusWindow);
    }
    fraStatusWindow.SetBordered(false);
    fraStatusWindow.SetBackColour(Colours::Black);
    const Font valueFont{"Arial", 18, true};
    auto value = [&](Label& label, Alignment alignment) {
        label.SetFont(valueFont);
        label.SetBackColour(Colours::Black);
        label.SetForeColour(Colours::Red);
        label.SetAlignment(alignment);
        label.SetContainer(&fraStatusWindow);
    };
    value(lblDate, Alignment::Left);
    value(lblTime, Alignment::Left);
    value(lblStatus, Alignment::Left);
    value(lblCurrentProgram, Alignment::Right);
    for (int ring = 0; ring < 2; ++ring) {
        value(lblRing[ring], Alignment::Centre);
        value(lblPhase[ring], Alignment::Centre);
        value(lblInterval[ring], Alignment::Left);
        value(lblTimeLeft[ring], Alignment::Right);
    }
    lblRing[0].SetCaption("1");
    lblRing[1].SetCaption("2");

    const Font indicatorFont{"Arial", 16, false};
    for (Frame* frame : {&fraConflict, &fraFlash, &fraCOMPort}) {
        frame->SetBordered(false);
    }
    ConflictLED.SetContainer(&fraConflict);
    lblConflict.SetContainer(&fraConflict);
    lblConflict.SetFont(indicatorFont);
    Flash1LED.SetContainer(&fraFlash);
    lblFlash.SetContainer(&fraFlash);
    lblFlash.SetFont(indicatorFont);
    LEDFastFlash.SetContainer(&fraFlash);
    COMPortTXLED.SetContainer(&fraCOMPort);

    for (int i = 0; i < kLoadSwitchCount; ++i) {
        fraLoadSwitch[i].SetBackColour(Colours::Black);
        fraLoadSwitch[i].SetForeColour(Colours::White);
        fraLoadSwitch[i].SetFont({"Arial", 8, false});
        fraLoadSwitch[i].SetAlignment(Alignment::Centre);
        Red[i].SetContainer(&fraLoadSwitch[i]);
        Yellow[i].SetContainer(&fraLoadSwitch[i]);
        Green[i].SetContainer(&fraLoadSwitch[i]);
    }
    // The phase panels have no pedestrian calls: their CALL buttons and indicators never show.
    for (int i = 0; i < kFirstPedLoadSwitch; ++i) {
        cmdCall[i].SetVisible(false);
        LEDCall[i].SetVisible(false);
    }
}

void MainWindowDisplay::LayoutStatusWindow() {
    Image1.Move({0, 0, kPictureSize, kPictureSize});
    const std::int32_t width = kStatusWindowWidth;
    std::int32_t top = 0;

    // With the window 7200 wide, the date takes 4320; the time starts one twip further, at 4321,
    // and is 2879 wide, so the two end exactly at 7200.
    const std::int32_t dateWidth = PercentOf(width, 60);
    lblLegend[0].Move({0, top, dateWidth, kLegendHeight});
    lblLegend[1].Move({dateWidth + 1, top, width - dateWidth - 1, kLegendHeight});
    top += kLegendHeight;
    lblDate.Move({0, top, dateWidth, kValueHeight});
    lblTime.Move({dateWidth + 1, top, width - dateWidth - 1, kValueHeight});
    top += kValueHeight + kRowGap;

    // The status label takes 5400 and the program number the remaining 1800, with no gap between
    // them.
    const std::int32_t statusWidth = PercentOf(width, 75);
    lblLegend[2].Move({0, top, statusWidth, kLegendHeight});
    lblLegend[3].Move({statusWidth, top, width - statusWidth, kLegendHeight});
    top += kLegendHeight;
    lblStatus.Move({0, top, statusWidth, kValueHeight});
    lblCurrentProgram.Move({statusWidth, top, width - statusWidth, kValueHeight});
    top += kValueHeight + kRowGap;

    // The percents sum to 100, giving columns of 720, 1080, 3600 and 1800 twips that fill the
    // width; each column holds its legend with the ring 1 and ring 2 values stacked under it.
    const int columnPercents[] = {10, 15, 50, 25};
    IndexedControls<Label>* columns[] = {&lblRing, &lblPhase, &lblInterval, &lblTimeLeft};
    std::int32_t left = 0;
    for (int column = 0; column < 4; ++column) {
        const std::int32_t columnWidth = PercentOf(width, columnPercents[column]);
        lblLegend[4 + column].Move({left, top, columnWidth, kLegendHeight});
        for (int ring = 0; ring < 2; ++ring) {
            (*columns[column])[ring].Move({left, top + kLegendHeight + ring * kValueHeight, columnWidth, kValueHeight});
        }
        left += columnWidth;
    }
    // The three rows come to 720 + 720 + 1050 = 2490 twips, which becomes the status window's
    // height; the window sits 50 twips right of the 2950-twip picture, at 3000.
    top += kLegendHeight + 2 * kValueHeight;
    fraStatusWindow.Move({kPictureSize + kStatusWindowGap, 0, width, top});

    const std::int32_t indicatorTop = fraStatusWindow.Rect().Bottom() + kStatusWindowGap;
    // The conflict frame is just wide enough for the LED, a 60-twip gap and the caption: 350 + 60
    // + 1700 = 2110.
    const std::int32_t conflictWidth = kIndicatorSize + 60 + kIndicatorCaptionWidth;
    fraConflict.Move({fraStatusWindow.Rect().Left, indicatorTop, conflictWidth, kIndicatorSize});
    ConflictLED.Move({0, 0, kIndicatorSize, kIndicatorSize});
    lblConflict.Move({kIndicatorSize + 60, 0, kIndicatorCaptionWidth, kIndicatorSize});

    Flash1LED.Move({0, 0, kIndicatorSize, kIndicatorSize});
    lblFlash.Move({kIndicatorSize + 20, 0, kIndicatorCaptionWidth, kIndicatorSize});
    LEDFastFlash.Move({lblFlash.Rect().Right() + 20, 0, kIndicatorSize, kIndicatorSize});
    // The flash frame starts where the conflict frame ends and is as wide as the fast-flash LED's
    // right edge, so the LED, its caption and the fast-flash LED all fit inside it.
    fraFlash.Move({fraConflict.Rect().Right(), indicatorTop, LEDFastFlash.Rect().Right(), kIndicatorSize});

    COMPortTXLED.Move({0, 0, kIndicatorSize, kIndicatorSize});
    fraCOMPort.Move({fraFlash.Rect().Right(), indicatorTop, kIndicatorSize, kIndicatorSize});
}

void MainWindowDisplay::LayoutLoadSwitches(std::int32_t height, std::int32_t top, const ControllerTables& tables) {
    for (int i = 0; i < kLoadSwitchCount; ++i) {
        Frame& panel = fraLoadSwitch[i];
        const LoadSwitch& record = i < kFirstPedLoadSwitch
                                       ? tables.Phases[static_cast<std::size_t>(i)]
                                       : tables.Peds[static_cast<std::size_t>(i - kFirstPedLoadSwitch)];
        panel.SetCaption(record.Name + " " + std::to_string(record.Number));

        // Lamps take their size from the CONFLICT LED, which LayoutStatusWindow sets to 350;
        // centred in an 800-wide panel, that puts them at (800 - 350) / 2 = 225.
        const std::int32_t lamp = ConflictLED.Rect().Width;
        const std::int32_t lampLeft = static_cast<std::int32_t>(std::nearbyint((kPanelWidth - lamp) / 2.0));
        // Red sits 175 down, with yellow and green stacked below it 25 and 14 twips apart.
        Red[i].Move({lampLeft, 175, lamp, lamp});
        Yellow[i].Move({lampLeft, Red[i].Rect().Bottom() + 25, lamp, lamp});
        Green[i].Move({lampLeft, Yellow[i].Rect().Bottom() + 14, lamp, lamp});

        // Panels sit edge to edge, each starting at the previous one's right, so panel i starts at
        // 800 times i.
        const std::int32_t left = i == 0 ? 0 : fraLoadSwitch[i - 1].Rect().Right();
        // The panel takes the given height until its lamps decide it.
        panel.Move({left, top, kPanelWidth, height});
        panel.Move({left, top, kPanelWidth, Green[i].Rect().Bottom() + 25});

        // The call indicator and the CALL button stack 50 twips apart under the panel; the button
        // spans the panel's width.
        LEDCall[i].Move({left, panel.Rect().Bottom() + 50, kCallIndicatorSize, kCallIndicatorSize});
        cmdCall[i].Move({left, LEDCall[i].Rect().Bottom() + 50, kPanelWidth, kCallButtonHeight});
    }
    FormGeometry geometry = form.Rect();
    // The form leaves 750 twips under the last CALL button and is wide enough for the wider of the
    // status window (plus 200) and the panel row (plus 950).
    geometry.Height = cmdCall[kLoadSwitchCount - 1].Rect().Bottom() + 750;
    geometry.Width =
        std::max(fraStatusWindow.Rect().Right() + 200, fraLoadSwitch[kLoadSwitchCount - 1].Rect().Right() + 950);
    form.Move(geometry);
}

void MainWindowDisplay::ApplyPhasesInUse(std::int32_t n, IntersectionPreview& preview) {
    // Ring 2's row of the status window shows only with five or more phases in use.
    const bool ringTwoShown = n >= 5;
    lblRing[1].SetVisible(ringTwoShown);
    lblPhase[1].SetVisible(ringTwoShown);
    lblInterval[1].SetVisible(ringTwoShown);
    lblTimeLeft[1].SetVisible(ringTwoShown);

    // The preview's turn heads show for more than three phases and hide otherwise.
    for (const std::int32_t head : kTurnHeads) {
        if (n > 3) {
            preview.ShowPreviewHead(head);
        } else {
            preview.HidePreviewHead(head);
        }
    }

    // Panel indexes to show: phase k is panel k - 1 and panels 8 to 11 are the pedestrian heads,
    // so two phases show phases 2 and 4 with their pedestrian heads at 8 and 9.
    std::vector<int> shown;
    switch (n) {
        case 2:
            shown = {1, 3, 8, 9};
            break;
        case 3:
            shown = {0, 1, 2, 8, 9};
            break;
        case 4:
            shown = {0, 1, 2, 3, 8, 9};
            break;
        case 8:
            shown = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
            break;
        // Any other count returns here, after the ring row and turn heads have already been set,
        // leaving the panels as they were.
        default:
            return;
    }
    // A panel not in the list is hidden, so the list is the whole set that shows.
    for (int i = 0; i < kLoadSwitchCount; ++i) {
        fraLoadSwitch[i].SetVisible(std::find(shown.begin(), shown.end(), i) != shown.end());
    }
}

void MainWindowDisplay::SetLamps(std::int32_t loadSwitch, bool red, bool yellow, bool green) {
    Red[loadSwitch].SetLit(red);
    Yellow[loadSwitch].SetLit(yellow);
    Green[loadSwitch].SetLit(green);
}

// Lit lamps are read in red, yellow, green order, so red with green gives "RG", as two-colour
// heads show yellow; nothing lit gives "O".
std::string MainWindowDisplay::LampCode(std::int32_t loadSwitch) const {
    std::string code;
    if (Red[loadSwitch].Lit()) {
        code += 'R';
    }
    if (Yellow[loadSwitch].Lit()) {
        code += 'Y';
    }
    if (Green[loadSwitch].Lit()) {
        code += 'G';
    }
    return code.empty() ? "O" : code;
}

}  // namespace corvane
