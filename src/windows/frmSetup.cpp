/*
 * Builds the seven-page Configuration window: a tab strip over page frames, only the selected one
 * visible, holding option pairs, check boxes and option groups placed by shared table and column
 * helpers. LoadConfiguration reads flash colours, passive-left and Don't Walk flags, flash
 * circuits, colour mode and phase count from the store under one ReadGroup, and takes auto-include
 * and lead/lag from the controller tables. Save writes every setting in one transaction; only if
 * that commits does it copy the values into the controller tables and main window, reload the
 * window and hide it. Flash-colour clicks follow AlsoSet, and each Yellow box depends on its Green
 * box.
 */
#include "windows/frmSetup.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "field/LoadSwitches.h"
#include "settings/SettingsAccess.h"
#include "settings/SettingsSchema.h"
#include "windows/FlashColourRules.h"
#include "windows/LeadLag.h"

namespace corvane {
namespace {

// The design, in twips. The pages stand on the tab strip, the picture at its right.
constexpr std::int32_t kStripLeft = 150;
constexpr std::int32_t kStripTop = 360;
constexpr std::int32_t kStripWidth = 11400;
constexpr std::int32_t kPageLeft = 250;
constexpr std::int32_t kPageBelowStripTop = 300;
constexpr std::int32_t kPageNarrower = 200;
constexpr std::int32_t kPageHeight = 3540;
// 300 + 3540 + 100 = 3940: the page, plus 100 twips of the strip below it.
constexpr std::int32_t kStripHeight = kPageBelowStripTop + kPageHeight + 100;
constexpr std::int32_t kPictureSize = 2325;
// 150 + 11400 + 150 = 11700, which puts the picture 150 twips right of the strip.
constexpr std::int32_t kPictureLeft = kStripLeft + kStripWidth + 150;
constexpr std::int32_t kRightMargin = 300;
constexpr std::int32_t kSaveBelowPicture = 50;
constexpr std::int32_t kSaveHeight = 375;

// Inside a page: its content starts below the page's caption.
constexpr std::int32_t kContentLeft = 360;
constexpr std::int32_t kContentTop = 420;
constexpr std::int32_t kLineHeight = 285;
// Tables of option pairs: a heading row, then one row per phase or pedestrian head.
constexpr std::int32_t kHeadingTop = 330;
// Rows are 330 apart, so the eighth phase row starts at 630 + 7 * 330 = 2940, inside the 3540
// page.
constexpr std::int32_t kFirstRowTop = 630;
constexpr std::int32_t kRowStep = 330;
constexpr std::int32_t kRowLabelWidth = 900;
// A pair's frame is 630 + 330 = 960 wide, enough for both of its options.
constexpr std::int32_t kPairColumn = 630;  // between the two options of a pair
constexpr std::int32_t kOptionWidth = 330;
constexpr std::int32_t kHeadingWidth = 600;
// The pedestrian heads' table stands right of the phases'.
constexpr std::int32_t kSecondTableLeft = 3600;
// Check boxes and captioned options.
constexpr std::int32_t kBoxWidth = 3900;
constexpr std::int32_t kBoxStep = 480;
constexpr std::int32_t kSecondBoxColumn = 4440;
constexpr std::int32_t kOptionStep = 390;
constexpr std::int32_t kCaptionedOptionWidth = 1200;
// The four lead/lag frames, two by two.
constexpr std::int32_t kLeadLagWidth = 2640;
constexpr std::int32_t kLeadLagHeight = 1140;
constexpr std::int32_t kLeadLagGap = 240;
constexpr std::int32_t kLeadLagInset = 240;
constexpr std::int32_t kLeadLagFirstTop = 360;
constexpr std::int32_t kLeadLagOptionWidth = 2160;

// Indexed by optPhases option: the option captioned "4", at index 2, means 4 phases in use.
constexpr std::int32_t kPhaseCounts[] = {2, 3, 4, 8};
constexpr int kPedCount = 4;
constexpr int kThroughPhaseCount = 4;

constexpr const char* kSaveRefused = "Nothing of this Save was kept: the configuration is as it was.";

std::string Text(int number) {
    return std::to_string(number);
}

// Ped 2, 4, 6, 8 and the through phases 2, 4, 6, 8 at 0 to 3; the odd phase of pair i is 2i + 1.
int EvenNumber(int index) {
    // Index 3 gives 8 here and 7 in OddNumber, the pair 7/8.
    return 2 * index + 2;
}
int OddNumber(int index) {
    return 2 * index + 1;
}

// The pairs are returned in the order of `numbers`, so the first number's pair is at index 0.
std::vector<std::unique_ptr<OptionPair>> Pairs(std::initializer_list<int> numbers,
                                               const std::function<std::unique_ptr<OptionPair>(int)>& make) {
    std::vector<std::unique_ptr<OptionPair>> pairs;
    for (const int number : numbers) {
        pairs.push_back(make(number));
    }
    return pairs;
}

// "Phase1" or "Ped2": FC1 and FC2 of that head.
std::unique_ptr<OptionPair> FlashCircuitPair(Form& form, const std::string& head) {
    // Each pair gets a borderless frame with no caption, which makes FC1 and FC2 a group of their
    // own; the table headings say what they choose.
    return std::make_unique<OptionPair>(form, "fra" + head + "FlashCircuit", PairFrame::Borderless, "",
                                        OptionGroup::Named{"opt" + head + "FlashCircuit1", ""},
                                        OptionGroup::Named{"opt" + head + "FlashCircuit2", ""});
}

std::unique_ptr<OptionPair> FlashColorPair(Form& form, int phase) {
    const std::string head = "Phase" + Text(phase);
    // Red is the first option of each pair and Yellow the second.
    return std::make_unique<OptionPair>(form, "fra" + head + "FlashColor", PairFrame::Borderless, "",
                                        OptionGroup::Named{"opt" + head + "FlashRed", ""},
                                        OptionGroup::Named{"opt" + head + "FlashYellow", ""});
}

std::unique_ptr<OptionPair> LeadLagPair(Form& form, int index) {
    // Index 1 turns "fraLeadLag" into "fraLeadLag(1)".
    const auto indexed = [index](std::string name) { return name.append("(").append(Text(index)).append(")"); };
    const std::string through = "Phase " + Text(EvenNumber(index));
    // Index 1 gives a frame captioned "Phase 3", with the options "Lead Phase 4" and "Lag Phase
    // 4".
    return std::make_unique<OptionPair>(form, indexed("fraLeadLag"), PairFrame::Captioned,
                                        "Phase " + Text(OddNumber(index)),
                                        OptionGroup::Named{indexed("optLead"), "Lead " + through},
                                        OptionGroup::Named{indexed("optLag"), "Lag " + through});
}

// "chkFlash1RedOn2Green" … for the four pairs, `colour` "Green" or "Yellow".
std::vector<std::unique_ptr<CheckBox>> PassiveLeftBoxes(Form& form, const std::string& colour) {
    std::vector<std::unique_ptr<CheckBox>> boxes;
    for (int pair = 0; pair < kThroughPhaseCount; ++pair) {
        const std::string odd = Text(OddNumber(pair));
        const std::string even = Text(EvenNumber(pair));
        // Pair 0 with "Green" gives "chkFlash1RedOn2Green", captioned "Flash Phase 1 Red On Phase
        // 2 Green".
        boxes.push_back(std::make_unique<CheckBox>(form, "chkFlash" + odd + "RedOn" + even + colour,
                                                   "Flash Phase " + odd + " Red On Phase " + even + " " + colour));
    }
    return boxes;
}

std::vector<std::unique_ptr<CheckBox>> AutoIncludeBoxes(Form& form) {
    std::vector<std::unique_ptr<CheckBox>> boxes;
    for (int ped = 0; ped < kPedCount; ++ped) {
        const std::string number = Text(EvenNumber(ped));
        boxes.push_back(std::make_unique<CheckBox>(form, "chkAutoIncludePed" + number,
                                                   "Require Call on Ped " + number + " for WALK", false));
    }
    return boxes;
}

// The Yellow box needs the Green one: ticking Yellow ticks Green, clearing Green clears Yellow.
void RequireGreenForYellow(CheckBox& green, CheckBox& yellow) {
    // Both handlers keep references to both boxes, so those references must stay valid for as long
    // as a click can reach the handlers.
    green.SetClickHandler([&green, &yellow] {
        if (!green.Value()) {
            yellow.SetValue(false);
        }
    });
    yellow.SetClickHandler([&green, &yellow] {
        if (yellow.Value()) {
            green.SetValue(true);
        }
    });
}

// Labels `first` to `first + count - 1` of an array.
std::vector<Label*> Labels(IndexedControls<Label>& labels, int first, int count) {
    std::vector<Label*> chosen;
    // first + count must stay inside the array's indexes; for example, the ped rows are 8 to 11 of
    // lblCircuitRow's 12.
    for (int i = first; i < first + count; ++i) {
        chosen.push_back(&labels[i]);
    }
    return chosen;
}

// A table of option pairs on a page, from `left`: a heading over each column of options, and a
// row per pair with its label.
void PlaceTable(Frame& page, std::int32_t left, Label& firstHeading, Label& secondHeading,
                const std::vector<Label*>& rowLabels, const std::vector<std::unique_ptr<OptionPair>>& pairs) {
    // Each pair starts right of its row label, at 360 + 900 = 1260 for the phases' table and 3600
    // + 900 = 4500 for the ped heads'.
    const std::int32_t pairLeft = left + kRowLabelWidth;
    firstHeading.SetContainer(&page);
    secondHeading.SetContainer(&page);
    firstHeading.Move({pairLeft, kHeadingTop, kHeadingWidth, kLineHeight});
    secondHeading.Move({pairLeft + kPairColumn, kHeadingTop, kHeadingWidth, kLineHeight});
    // rowLabels needs at least as many entries as pairs, since it is indexed by the same row.
    for (std::size_t row = 0; row < pairs.size(); ++row) {
        const std::int32_t top = kFirstRowTop + static_cast<std::int32_t>(row) * kRowStep;
        rowLabels[row]->SetContainer(&page);
        rowLabels[row]->Move({left, top, kRowLabelWidth, kLineHeight});
        OptionPair& pair = *pairs[row];
        pair.frame.SetContainer(&page);
        pair.frame.Move({pairLeft, top, kPairColumn + kOptionWidth, kLineHeight});
        // The option positions are within the pair's own frame, so both pairs in a row start from
        // 0.
        pair.options.Option(0).Move({0, 0, kOptionWidth, kLineHeight});
        pair.options.Option(1).Move({kPairColumn, 0, kOptionWidth, kLineHeight});
    }
}

// Controls one under the other on a page, from the top of its content.
void PlaceColumn(Frame& page, std::int32_t left, std::int32_t width, std::int32_t step,
                 const std::vector<Control*>& controls) {
    // Each control sits `step` below the previous one: with kBoxStep the boxes are at 420, 900,
    // 1380 and 1860.
    std::int32_t top = kContentTop;
    for (Control* control : controls) {
        control->SetContainer(&page);
        control->Move({left, top, width, kLineHeight});
        top += step;
    }
}

// Whether a stored value equals the number `number` (a stored text that is no number is 0).
bool Equals(const SettingValue& value, double number) {
    // An exact comparison, so only a value that reads as exactly `number` matches.
    return value.ToDouble() == number;
}

std::string StoredFlag(bool ticked) {
    return ticked ? "1" : "0";
}

int FlashCircuitOf(const OptionPair& pair) {
    // Anything other than FC1, including no selection, counts as circuit 2.
    return pair.options.IsSelected(frmSetup::kFC1) ? 1 : 2;
}

}  // namespace

frmSetup::frmSetup(basINIRegistry& registry, ScreenSize screen, ControllerTables& tables, MainWindowDisplay& mainWindow,
                   IntersectionPreview& preview)
    : form("frmSetup", "Configuration"),
      TabStrip1(form, "TabStrip1",
                {"Flasher Circuits", "Flash Colors", "Flashing Red (Passive Left)", "Pedestrian Signals", "Phases",
                 "Lead/Lag", "2/3 Color Mode"}),
      fraSetup(form, "fraSetup", 7),
      lblCircuitHeading(form, "lblCircuitHeading", 4),
      lblCircuitRow(form, "lblCircuitRow", 12),
      phaseFlashCircuit(
          Pairs({1, 2, 3, 4, 5, 6, 7, 8}, [this](int phase) { return FlashCircuitPair(form, "Phase" + Text(phase)); })),
      pedFlashCircuit(Pairs({2, 4, 6, 8}, [this](int ped) { return FlashCircuitPair(form, "Ped" + Text(ped)); })),
      lblColorHeading(form, "lblColorHeading", 2),
      lblColorRow(form, "lblColorRow", kThroughPhaseCount),
      phaseFlashColor(Pairs({2, 4, 6, 8}, [this](int phase) { return FlashColorPair(form, phase); })),
      chkFlashRedOnGreen(PassiveLeftBoxes(form, "Green")),
      chkFlashRedOnYellow(PassiveLeftBoxes(form, "Yellow")),
      chkFlashDontWalkOnGreen(form, "chkFlashDontWalkOnGreen", "Flash Don't Walk On Green"),
      chkFlashDontWalkOnYellow(form, "chkFlashDontWalkOnYellow", "Flash Don't Walk On Yellow"),
      chkAutoIncludePed(AutoIncludeBoxes(form)),
      optPhases(form, "optPhases", {"2", "3", "4", "8"}),
      fraLeadLag(Pairs({0, 1, 2, 3}, [this](int index) { return LeadLagPair(form, index); })),
      optColors(form, "optColors", {"2", "3"}),
      Image1(form, "Image1"),
      cmdSave(form, "cmdSave", "&Save"),
      registry_(registry),
      screen_(screen),
      tables_(tables),
      mainWindow_(mainWindow),
      preview_(preview) {
    TabStrip1.Move({kStripLeft, kStripTop, kStripWidth, kStripHeight});
    TabStrip1.SetClickHandler([this] { TabStrip1_Click(); });
    const char* const pageCaptions[] = {"Flasher Circuit", "Flash Color", "Flashing Red", "Pedestrian Signals",
                                        "Phases",          "Lead/Lag",    "Color Mode"};
    // pageCaptions has one caption for each of fraSetup's seven frames, so the two counts must
    // stay equal.
    for (int page = 0; page < fraSetup.Count(); ++page) {
        fraSetup[page].SetCaption(pageCaptions[page]);
    }
    Image1.Move({kPictureLeft, kStripTop, kPictureSize, kPictureSize});
    cmdSave.Move({kPictureLeft, 0, kPictureSize, kSaveHeight});
    cmdSave.SetClickHandler([this] { cmdSave_Click(); });

    // Flasher Circuits: the phases' table, and the pedestrian heads' beside it.
    for (int row = 0; row < lblCircuitRow.Count(); ++row) {
        // Rows below kPhaseCount are phases, starting at "Phase 1"; row kPhaseCount and the rows
        // after it are ped heads, "Ped 2" to "Ped 8".
        lblCircuitRow[row].SetCaption(row < kPhaseCount ? "Phase " + Text(row + 1)
                                                        : "Ped " + Text(EvenNumber(row - kPhaseCount)));
    }
    for (int heading = 0; heading < lblCircuitHeading.Count(); ++heading) {
        // Headings 0 and 1 head the phases' table, and 2 and 3 head the ped heads' table.
        lblCircuitHeading[heading].SetCaption(heading % 2 == 0 ? "FC1" : "FC2");
    }
    PlaceTable(fraSetup[0], kContentLeft, lblCircuitHeading[0], lblCircuitHeading[1],
               Labels(lblCircuitRow, 0, kPhaseCount), phaseFlashCircuit);
    PlaceTable(fraSetup[0], kSecondTableLeft, lblCircuitHeading[2], lblCircuitHeading[3],
               Labels(lblCircuitRow, kPhaseCount, kPedCount), pedFlashCircuit);

    // Flash Colors, each choice with its rule.
    for (int pair = 0; pair < kThroughPhaseCount; ++pair) {
        lblColorRow[pair].SetCaption("Phase " + Text(EvenNumber(pair)));
        // The phase is captured by value as 2, 4, 6 or 8, so each handler knows its own row.
        phaseFlashColor[pair]->options.SetClickHandler(
            [this, phase = EvenNumber(pair)](int option) { FlashColorChosen(phase, option); });
    }
    lblColorHeading[0].SetCaption("Red");
    lblColorHeading[1].SetCaption("Yellow");
    PlaceTable(fraSetup[1], kContentLeft, lblColorHeading[0], lblColorHeading[1],
               Labels(lblColorRow, 0, kThroughPhaseCount), phaseFlashColor);

    // Flashing Red (Passive Left): the Green boxes, and beside each its Yellow box.
    std::vector<Control*> greens;
    std::vector<Control*> yellows;
    for (int pair = 0; pair < kThroughPhaseCount; ++pair) {
        // Each pair's Green and Yellow boxes are linked, so Yellow can only be ticked together
        // with Green.
        RequireGreenForYellow(*chkFlashRedOnGreen[pair], *chkFlashRedOnYellow[pair]);
        greens.push_back(chkFlashRedOnGreen[pair].get());
        yellows.push_back(chkFlashRedOnYellow[pair].get());
    }
    PlaceColumn(fraSetup[2], kContentLeft, kBoxWidth, kBoxStep, greens);
    PlaceColumn(fraSetup[2], kSecondBoxColumn, kBoxWidth, kBoxStep, yellows);

    // Pedestrian Signals, with the hidden auto-include boxes beside them.
    RequireGreenForYellow(chkFlashDontWalkOnGreen, chkFlashDontWalkOnYellow);
    PlaceColumn(fraSetup[3], kContentLeft, kBoxWidth, kBoxStep, {&chkFlashDontWalkOnGreen, &chkFlashDontWalkOnYellow});
    std::vector<Control*> autoInclude;
    for (const auto& box : chkAutoIncludePed) {
        autoInclude.push_back(box.get());
    }
    PlaceColumn(fraSetup[3], kSecondBoxColumn, kBoxWidth, kBoxStep, autoInclude);

    // Phases, and 2/3 Color Mode.
    for (auto [group, page] : {std::pair{&optPhases, &fraSetup[4]}, std::pair{&optColors, &fraSetup[6]}}) {
        std::vector<Control*> options;
        for (int option = 0; option < group->Count(); ++option) {
            options.push_back(&group->Option(option));
        }
        PlaceColumn(*page, kContentLeft, kCaptionedOptionWidth, kOptionStep, options);
    }

    // Lead/Lag: ring 1's two pairs side by side, ring 2's below them.
    for (int index = 0; index < static_cast<int>(fraLeadLag.size()); ++index) {
        OptionPair& pair = *fraLeadLag[index];
        pair.frame.SetContainer(&fraSetup[5]);
        // Indexes 0 and 1 form the top row and 2 and 3 the row below; index 3 sits at 360 + 2880 =
        // 3240 across and 420 + 1380 = 1800 down.
        pair.frame.Move({kContentLeft + (index % 2) * (kLeadLagWidth + kLeadLagGap),
                         kContentTop + (index / 2) * (kLeadLagHeight + kLeadLagGap), kLeadLagWidth, kLeadLagHeight});
        pair.options.Option(kLead).Move({kLeadLagInset, kLeadLagFirstTop, kLeadLagOptionWidth, kLineHeight});
        pair.options.Option(kLag).Move(
            {kLeadLagInset, kLeadLagFirstTop + kOptionStep, kLeadLagOptionWidth, kLineHeight});
    }

    // The width is the picture's right edge, 11700 + 2325 = 14025, plus 300, which gives 14325.
    FitWidthToPicture();
    // Shows the page of the strip's current selection and sets the height and Save's place.
    TabStrip1_Click();
}

void frmSetup::Form_Load() {
    form.AnnounceLoad();
    // LoadConfiguration resizes the form, so centring after it uses the final size.
    LoadConfiguration();
    CenterForm(form, screen_);
}

void frmSetup::Form_GotFocus() {
    CenterForm(form, screen_);
}

void frmSetup::FitWidthToPicture() {
    FormGeometry geometry = form.Rect();
    geometry.Width = Image1.Rect().Right() + kRightMargin;
    form.Move(geometry);
}

void frmSetup::LoadConfiguration() {
    // One look at the store covers every ReadSetting below; the auto-include and lead/lag values
    // come from tables_ instead.
    const basINIRegistry::ReadGroup oneLook(registry_);
    FitWidthToPicture();
    for (int pair = 0; pair < kThroughPhaseCount; ++pair) {
        // Only the exact text "Y" shows Yellow; any other stored text shows Red.
        const bool yellow = ReadSetting(registry_, Setting::PhaseFlashColor, EvenNumber(pair)).Text() == "Y";
        phaseFlashColor[pair]->options.Select(yellow ? kYellow : kRed);
    }
    const auto tickPassiveLeft = [this](std::vector<std::unique_ptr<CheckBox>>& boxes, Setting setting) {
        for (int pair = 0; pair < kThroughPhaseCount; ++pair) {
            // Passive-left settings are keyed by the odd phase: 1, 3, 5 and 7.
            boxes[pair]->SetValue(Equals(ReadSetting(registry_, setting, OddNumber(pair)), 1));
        }
    };
    tickPassiveLeft(chkFlashRedOnGreen, Setting::FlashRedOnGreen);
    tickPassiveLeft(chkFlashRedOnYellow, Setting::FlashRedOnYellow);
    chkFlashDontWalkOnGreen.SetValue(Equals(ReadSetting(registry_, Setting::FlashDontWalkOnGreen), 1));
    chkFlashDontWalkOnYellow.SetValue(Equals(ReadSetting(registry_, Setting::FlashDontWalkOnYellow), 1));
    for (int ped = 0; ped < kPedCount; ++ped) {
        // Auto-include is read from the controller tables, not from the store.
        const bool autoInclude = IsTrue(tables_.Peds[static_cast<std::size_t>(ped)].AutoInclude);
        chkAutoIncludePed[ped]->SetValue(autoInclude);
        if (autoInclude) {
            // A ticked box hides that ped's call button and LED on the main window; an unticked
            // box does not show them again here.
            mainWindow_.cmdCall[kFirstPedLoadSwitch + ped].SetVisible(false);
            mainWindow_.LEDCall[kFirstPedLoadSwitch + ped].SetVisible(false);
        }
    }
    for (int ped = 0; ped < kPedCount; ++ped) {
        const bool first = Equals(ReadSetting(registry_, Setting::PedFlashCircuit, EvenNumber(ped)), 1);
        pedFlashCircuit[ped]->options.Select(first ? kFC1 : kFC2);
    }
    for (int phase = 1; phase <= kPhaseCount; ++phase) {
        const bool first = Equals(ReadSetting(registry_, Setting::PhaseFlashCircuit, phase), 1);
        phaseFlashCircuit[phase - 1]->options.Select(first ? kFC1 : kFC2);
    }
    // A stored 2 selects option 0 ("2"); any other value selects "3".
    optColors.Select(Equals(ReadSetting(registry_, Setting::ColorMode), 2) ? 0 : 1);
    const SettingValue phasesInUse = ReadSetting(registry_, Setting::PhasesInUse);
    for (int option = 0; option < optPhases.Count(); ++option) {
        // A phase count other than 2, 3, 4 or 8 leaves optPhases as it was.
        if (Equals(phasesInUse, kPhaseCounts[option])) {
            optPhases.Select(option);
        }
    }
    for (int index = 0; index < static_cast<int>(fraLeadLag.size()); ++index) {
        // Indexes 0 and 1 read ring 1's order and indexes 2 and 3 read ring 2's; for ring 2 order
        // 5687, index 3 searches for "78" and finds Lag.
        const std::int32_t order = tables_.Rings[static_cast<std::size_t>(index / 2)].Order;
        fraLeadLag[index]->options.Select(LeadLagIn(order, OddNumber(index)) == LeadLag::Lead ? kLead : kLag);
    }
    // Places the pages and Save again, and fixes the height, after the width set above.
    TabStrip1_Click();
}

void frmSetup::TabStrip1_Click() {
    const TwipsRect picture = Image1.Rect();
    // Save goes 50 below the picture, at 360 + 2325 + 50 = 2735.
    cmdSave.Move({picture.Left, picture.Bottom() + kSaveBelowPicture, cmdSave.Rect().Width, cmdSave.Rect().Height});
    const TwipsRect strip = TabStrip1.Rect();
    for (int page = 0; page < fraSetup.Count(); ++page) {
        fraSetup[page].Move({kPageLeft, strip.Top + kPageBelowStripTop, strip.Width - kPageNarrower, kPageHeight});
        fraSetup[page].SetVisible(false);
    }
    // SelectedNumber starts at 1; 0 or less shows the first page.
    fraSetup[std::max(TabStrip1.SelectedNumber() - 1, 0)].SetVisible(true);
    FormGeometry geometry = form.Rect();
    // 2 * (360 + 300) + 3540 = 4860, the page with equal space above and below it.
    geometry.Height = 2 * (strip.Top + kPageBelowStripTop) + kPageHeight;
    form.Move(geometry);
}

void frmSetup::FlashColorChosen(std::int32_t phase, int option) {
    // The clicked option index becomes a colour; for example, Yellow on phase 2 selects 4 Red, 8
    // Red and 6 Yellow.
    for (const FlashColourChoice& also : AlsoSet({phase, option == kYellow ? FlashColour::Yellow : FlashColour::Red})) {
        // phase / 2 - 1 turns phases 2, 4, 6 and 8 into rows 0 to 3.
        phaseFlashColor[also.phase / 2 - 1]->options.Select(also.colour == FlashColour::Yellow ? kYellow : kRed);
    }
}

std::int32_t frmSetup::PhasesToSave() const {
    const int selected = optPhases.Selected();
    // With no option selected, the count already in the controller tables is used.
    return selected >= 0 ? kPhaseCounts[selected] : tables_.ConfiguredPhasesInUse;
}

std::int32_t frmSetup::RingOrderToSave(int ring) const {
    const auto turn = [this](int index) {
        return fraLeadLag[index]->options.IsSelected(kLead) ? LeadLag::Lead : LeadLag::Lag;
    };
    // Ring 1 uses lead/lag frames 0 and 1, and ring 2 uses frames 2 and 3.
    const int first = (ring - 1) * 2;
    return RingOrderOf(ring, turn(first), turn(first + 1));
}

void frmSetup::cmdSave_Click() {
    // If the Save is refused, nothing is applied and the window stays open.
    if (!StoreConfiguration()) {
        return;
    }
    // The tables are updated before the reload, because LoadConfiguration reads auto-include back
    // from tables_.
    ApplyToController();
    LoadConfiguration();
    form.SetVisible(false);
}

bool frmSetup::StoreConfiguration() {
    // Every write below joins this transaction; kSaveRefused is its message if the Save is
    // refused.
    basINIRegistry::Transaction save(registry_, kSaveRefused);
    const auto write = [this](Setting setting, int number, const std::string& text) {
        const SettingDefinition& definition = Definition(setting, number);
        registry_.SetRegValue(HKEY_LOCAL_MACHINE, KeyPathOf(definition), definition.name, text);
    };
    for (int pair = 0; pair < kThroughPhaseCount; ++pair) {
        // The colour letter from FlashColorLetter is stored under phases 2, 4, 6 and 8.
        write(Setting::PhaseFlashColor, EvenNumber(pair), FlashColorLetter(pair));
    }
    for (int pair = 0; pair < kThroughPhaseCount; ++pair) {
        write(Setting::FlashRedOnGreen, OddNumber(pair), StoredFlag(chkFlashRedOnGreen[pair]->Value()));
    }
    for (int pair = 0; pair < kThroughPhaseCount; ++pair) {
        write(Setting::FlashRedOnYellow, OddNumber(pair), StoredFlag(chkFlashRedOnYellow[pair]->Value()));
    }
    write(Setting::FlashDontWalkOnGreen, 0, StoredFlag(chkFlashDontWalkOnGreen.Value()));
    write(Setting::FlashDontWalkOnYellow, 0, StoredFlag(chkFlashDontWalkOnYellow.Value()));
    for (int ped = 0; ped < kPedCount; ++ped) {
        write(Setting::AutoIncludePed, EvenNumber(ped), StoredFlag(chkAutoIncludePed[ped]->Value()));
    }
    for (int ped = 0; ped < kPedCount; ++ped) {
        write(Setting::PedFlashCircuit, EvenNumber(ped), Text(FlashCircuitOf(*pedFlashCircuit[ped])));
    }
    for (int phase = 1; phase <= kPhaseCount; ++phase) {
        write(Setting::PhaseFlashCircuit, phase, Text(FlashCircuitOf(*phaseFlashCircuit[phase - 1])));
    }
    // Option 0 is the "2" option; anything else, including no selection, stores "3".
    write(Setting::ColorMode, 0, optColors.IsSelected(0) ? "2" : "3");
    // A phase count of 0 writes nothing and keeps the stored value.
    if (const std::int32_t phases = PhasesToSave(); phases != 0) {
        write(Setting::PhasesInUse, 0, Text(phases));
    }
    // For example, ring 1 with Lead then Lag is stored as "1243".
    write(Setting::RingOrder, 1, Text(RingOrderToSave(1)));
    write(Setting::RingOrder, 2, Text(RingOrderToSave(2)));
    // The Commit result decides whether cmdSave_Click goes on to apply the values.
    return save.Commit();
}

void frmSetup::ApplyToController() {
    for (int pair = 0; pair < kThroughPhaseCount; ++pair) {
        // Pair 0 updates Phases[1], the record of phase 2.
        tables_.Phases[static_cast<std::size_t>(EvenNumber(pair) - 1)].FlashColor = FlashColorLetter(pair);
    }
    for (int ped = 0; ped < kPedCount; ++ped) {
        LoadSwitch& record = tables_.Peds[static_cast<std::size_t>(ped)];
        record.AutoInclude = ToFlag(chkAutoIncludePed[ped]->Value());
        record.FlashCircuit = FlashCircuitOf(*pedFlashCircuit[ped]);
    }
    for (int phase = 1; phase <= kPhaseCount; ++phase) {
        tables_.Phases[static_cast<std::size_t>(phase - 1)].FlashCircuit =
            FlashCircuitOf(*phaseFlashCircuit[phase - 1]);
    }
    // The same guard against 0 as in StoreConfiguration, so a count that was not stored is not
    // applied either; the main window is updated before the preview.
    if (const std::int32_t phases = PhasesToSave(); phases != 0) {
        tables_.ConfiguredPhasesInUse = phases;
        mainWindow_.ApplyPhasesInUse(phases, preview_);
        preview_.ConfigurePreviewPhases(phases);
    }
}

std::string frmSetup::FlashColorLetter(int pair) const {
    // Writes the same letters that LoadConfiguration reads back: "Y" for Yellow and "R" for
    // anything else.
    return phaseFlashColor[pair]->options.IsSelected(kYellow) ? "Y" : "R";
}

}  // namespace corvane
