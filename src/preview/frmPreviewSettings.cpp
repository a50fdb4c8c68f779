/*
 * Builds and runs the Preview Settings window. The constructor captions the sample signs, gives
 * each style picture its artwork, places every control from the twip constants below and wires the
 * clicks. Form_Load fills EditedTurnStyles and the colour groups from the store. A tab click
 * chooses which approach's styles optLeft and optRight show, and a style click writes straight
 * into EditedTurnStyles for CurrentApproach. Save writes everything in one transaction; only a
 * committed one re-reads the head tables, calls the two callbacks and hides the window.
 */
#include "preview/frmPreviewSettings.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "settings/SettingsAccess.h"

namespace corvane {
namespace {

// The design, in twips. The three colour frames and the signage frame stand in a row; the tab
// strip lies under the colour frames, with the two turn-signal frames on it, one above the other.
constexpr std::int32_t kMargin = 125;
// Tall enough for the six colour options stacked from the option top: 250 + 6 * 255 = 1780, which
// leaves 45 twips under the last one.
constexpr std::int32_t kColourFrameHeight = 1825;
constexpr std::int32_t kColourOptionLeft = 25;
constexpr std::int32_t kColourOptionTop = 250;
constexpr std::int32_t kColourOptionWidth = 1900;
constexpr std::int32_t kColourOptionHeight = 255;

constexpr std::int32_t kSignageOptionLeft = 150;
constexpr std::int32_t kSignageOptionTop = 250;
constexpr std::int32_t kSignageOptionSize = 255;
constexpr std::int32_t kSignWidth = 780;
constexpr std::int32_t kSignGap = 60;
constexpr std::int32_t kOneLineSignHeight = 285;
// The three-line sign holds "LEFT / TURN / SIGNAL", about two and a half times the one-line sign's
// 285.
constexpr std::int32_t kThreeLineSignHeight = 720;

constexpr std::int32_t kTabRowHeight = 300;
constexpr std::int32_t kStyleFrameInset = 120;
constexpr std::int32_t kStyleFrameGap = 90;
constexpr std::int32_t kStyleColumnWidth = 975;
constexpr std::int32_t kPictureTop = 255;
constexpr std::int32_t kPictureWidth = 855;
constexpr std::int32_t kPictureHeight = 1470;
constexpr std::int32_t kStyleOptionGap = 45;
constexpr std::int32_t kStyleOptionWidth = 525;
constexpr std::int32_t kStyleOptionHeight = 255;
constexpr std::int32_t kStyleFrameBottom = 105;
// 255 + 1470 + 45 + 255 + 105 = 2130: the picture row, the gap, the option row and the bottom
// edge.
constexpr std::int32_t kStyleFrameHeight =
    kPictureTop + kPictureHeight + kStyleOptionGap + kStyleOptionHeight + kStyleFrameBottom;

constexpr std::int32_t kSaveWidth = 1215;
constexpr std::int32_t kSaveHeight = 375;
// The window's title bar and borders around its own area.
constexpr std::int32_t kBorderWidth = 120;
constexpr std::int32_t kTitleAndFrameHeight = 450;

// A slot's name is readable on its colour in black when any of its components is this bright.
constexpr std::int32_t kBrightLevel = 70;

// The text the transaction is given for a Save the store does not keep.
constexpr const char* kSaveRefused = "Nothing of this Save was kept: the intersection looks as it did.";

// Captions "0", "1", ... for the style options, so option i reads as the style number it stands
// for.
std::vector<std::string> Numbers(int count) {
    std::vector<std::string> captions;
    for (int i = 0; i < count; ++i) {
        captions.push_back(std::to_string(i));
    }
    return captions;
}

// Each level is clamped before it is narrowed to a byte, so a stored 300 shows as 255 and -5 as 0
// rather than wrapping round.
Colour ColourOf(const PaletteColor& slot) {
    const auto level = [](std::int32_t value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); };
    return {level(slot.RedLevel), level(slot.GreenLevel), level(slot.BlueLevel)};
}

// Black when any one component reaches 70, else white: (0, 80, 0) gets black and (60, 60, 60) gets
// white.
Colour CaptionColourOn(const PaletteColor& slot) {
    const bool bright =
        slot.RedLevel >= kBrightLevel || slot.GreenLevel >= kBrightLevel || slot.BlueLevel >= kBrightLevel;
    return bright ? Colours::Black : Colours::White;
}

// The style numbers that have an option and a picture; anything else is neither selected nor
// written.
bool IsStyle(std::int32_t style) {
    return style >= 0 && style < kTurnStyleCount;
}

// A sample sign: black letters on white.
void MakeSign(Label& sign) {
    sign.SetBackColour(Colours::White);
    sign.SetForeColour(Colours::Black);
    sign.SetFont({"MS Sans Serif", 8.25, true});
    sign.SetAlignment(Alignment::Centre);
}

}  // namespace

// The colour groups start with six empty captions, which LoadColorOptions fills from the palette;
// the signage group's two options stay uncaptioned.
frmPreviewSettings::frmPreviewSettings(basINIRegistry& registry, ScreenSize screen, const ColorPalette& palette,
                                       PreviewTables& tables, std::function<void()> applyToIntersection,
                                       std::function<void()> passFocus)
    : form("frmPreviewSettings", "Preview Settings"),
      fraRYGHousing(form, "fraRYGHousing", "RYG Housing"),
      optRYGHousing(form, "optRYGHousing", std::vector<std::string>(kColourCount)),
      fraPedHousing(form, "fraPedHousing", "Ped Housing"),
      optPedHousing(form, "optPedHousing", std::vector<std::string>(kColourCount)),
      fraSupportPole(form, "fraSupportPole", "Support Pole"),
      optSupportPole(form, "optSupportPole", std::vector<std::string>(kColourCount)),
      fraTurnSignalSignage(form, "fraTurnSignalSignage", "Turn Signal Signage"),
      optTurnSignalSignage(form, "optTurnSignalSignage", std::vector<std::string>(2)),
      lblLeft(form, "lblLeft", 2),
      lblRight(form, "lblRight", 2),
      TabStrip1(form, "TabStrip1", {"Northbound", "Westbound", "Eastbound", "Southbound"}),
      fraLeftTurnSignal(form, "fraLeftTurnSignal", "Left Turn Signal"),
      picLeft(form, "picLeft", kTurnStyleCount),
      optLeft(form, "optLeft", Numbers(kTurnStyleCount)),
      fraRightTurnSignal(form, "fraRightTurnSignal", "Right Turn Signal"),
      picRight(form, "picRight", kTurnStyleCount),
      optRight(form, "optRight", Numbers(kTurnStyleCount)),
      cmdSave(form, "cmdSave", "&Save"),
      registry_(registry),
      screen_(screen),
      palette_(palette),
      tables_(tables),
      applyToIntersection_(std::move(applyToIntersection)),
      passFocus_(std::move(passFocus)) {
    // Index 0 is the one-line pair and index 1 the three-line pair, matching the sign heights
    // LayOut gives each index.
    lblLeft[0].SetCaption("LEFT");
    lblRight[0].SetCaption("RIGHT");
    lblLeft[1].SetCaption("LEFT\r\nTURN\r\nSIGNAL");
    lblRight[1].SetCaption("RIGHT\r\nTURN\r\nSIGNAL");
    for (int sign = 0; sign < 2; ++sign) {
        MakeSign(lblLeft[sign]);
        MakeSign(lblRight[sign]);
    }
    for (int style = 0; style < kTurnStyleCount; ++style) {
        picLeft[style].SetArtwork(TurnStyleArtworkName(style));
        picRight[style].SetArtwork(TurnStyleArtworkName(style));
    }
    // Placement comes before the handlers are set, so no click can arrive on an unplaced control.
    LayOut();

    TabStrip1.SetClickHandler([this] { TabStrip1_Click(); });
    // A style click only edits the table for the selected approach; it survives moving to another
    // tab and nothing reaches the store until Save.
    optLeft.SetClickHandler([this](int style) { EditedStyle(TurnSide::Left, CurrentApproach) = style; });
    optRight.SetClickHandler([this](int style) { EditedStyle(TurnSide::Right, CurrentApproach) = style; });
    cmdSave.SetClickHandler([this] { cmdSave_Click(); });
}

void frmPreviewSettings::LayOut() {
    // The colour frames: six options filling each, one under the other.
    std::int32_t left = kMargin;
    // 2 * 25 + 1900 = 1950. The frames stand at 125, 2200 and 4275, and the loop leaves left at
    // 6350 for the signage frame.
    const std::int32_t colourFrameWidth = 2 * kColourOptionLeft + kColourOptionWidth;
    for (auto [frame, options] : {std::pair{&fraRYGHousing, &optRYGHousing}, std::pair{&fraPedHousing, &optPedHousing},
                                  std::pair{&fraSupportPole, &optSupportPole}}) {
        frame->Move({left, kMargin, colourFrameWidth, kColourFrameHeight});
        options->SetContainer(frame);
        for (int i = 0; i < kColourCount; ++i) {
            OptionButton& option = options->Option(i);
            option.Move({kColourOptionLeft, kColourOptionTop + i * kColourOptionHeight, kColourOptionWidth,
                         kColourOptionHeight});
            option.SetFont({"MS Sans Serif", 8.25, true});
        }
        left += colourFrameWidth + kMargin;
    }

    // The signage frame: each option with its pair of signs beside it, the second pair below.
    optTurnSignalSignage.SetContainer(&fraTurnSignalSignage);
    // 2 * 150 + 255 = 555: the signs start one option-left clear of the option.
    const std::int32_t signLeft = 2 * kSignageOptionLeft + kSignageOptionSize;
    const std::int32_t signHeights[] = {kOneLineSignHeight, kThreeLineSignHeight};
    std::int32_t optionTop = kSignageOptionTop;
    for (int i = 0; i < 2; ++i) {
        optTurnSignalSignage.Option(i).Move({kSignageOptionLeft, optionTop, kSignageOptionSize, kSignageOptionSize});
        lblLeft[i].SetContainer(&fraTurnSignalSignage);
        lblRight[i].SetContainer(&fraTurnSignalSignage);
        lblLeft[i].Move({signLeft, optionTop, kSignWidth, signHeights[i]});
        // The right sign follows the left one by 60: the left spans 555 to 1335, the right 1395 to
        // 2175.
        lblRight[i].Move({lblLeft[i].Rect().Right() + kSignGap, optionTop, kSignWidth, signHeights[i]});
        // The second option sits at 2 * 250 + 255 = 755, below the first pair's one-line signs
        // (250 to 535).
        optionTop = 2 * kSignageOptionTop + kSignageOptionSize;
    }
    // The frame is sized only after its contents are placed, because its width comes from the
    // right sign's edge: 2175 + 150 = 2325.
    fraTurnSignalSignage.Move({left, kMargin, lblRight[0].Rect().Right() + kSignageOptionLeft, kColourFrameHeight});

    // The tab strip under the colour frames, the two style frames on it.
    const TwipsRect strip{fraRYGHousing.Rect().Left, 2 * fraRYGHousing.Rect().Top + fraRYGHousing.Rect().Height,
                          fraSupportPole.Rect().Right(),
                          kTabRowHeight + 2 * kStyleFrameInset + 2 * kStyleFrameHeight + kStyleFrameGap};
    TabStrip1.Move(strip);
    const std::int32_t styleFrameWidth = strip.Width - 2 * kStyleFrameInset;
    // Centres the row of style columns inside each style frame.
    const std::int32_t firstColumn = (styleFrameWidth - kTurnStyleCount * kStyleColumnWidth) / 2;
    // The first style frame's top is 2075 + 300 + 120 = 2495; the loop moves the second one to
    // 2495 + 2130 + 90 = 4715.
    std::int32_t frameTop = strip.Top + kTabRowHeight + kStyleFrameInset;
    for (auto [frame, pictures, options] :
         {std::tuple{&fraLeftTurnSignal, &picLeft, &optLeft}, std::tuple{&fraRightTurnSignal, &picRight, &optRight}}) {
        frame->Move({strip.Left + kStyleFrameInset, frameTop, styleFrameWidth, kStyleFrameHeight});
        options->SetContainer(frame);
        for (int style = 0; style < kTurnStyleCount; ++style) {
            const std::int32_t column = firstColumn + style * kStyleColumnWidth;
            Picture& picture = (*pictures)[style];
            picture.SetContainer(frame);
            // The picture is centred in its 975-wide column, (975 - 855) / 2 = 60 in. It is placed
            // before its option because the option's top is read from the picture's bottom: 255 +
            // 1470 + 45 = 1770.
            picture.Move(
                {column + (kStyleColumnWidth - kPictureWidth) / 2, kPictureTop, kPictureWidth, kPictureHeight});
            options->Option(style).Move({column + (kStyleColumnWidth - kStyleOptionWidth) / 2,
                                         picture.Rect().Bottom() + kStyleOptionGap, kStyleOptionWidth,
                                         kStyleOptionHeight});
        }
        frameTop += kStyleFrameHeight + kStyleFrameGap;
    }

    // Save at the bottom right, under the signage frame; the window around it all.
    const TwipsRect signage = fraTurnSignalSignage.Rect();
    // Right-aligned with the signage frame (6350 + 2325 = 8675) and bottom-aligned with the tab
    // strip.
    cmdSave.Move({signage.Right() - kSaveWidth, strip.Bottom() - kSaveHeight, kSaveWidth, kSaveHeight});
    // The window's outer size adds a margin plus the borders and title bar to the content: 8675 +
    // 125 + 120 = 8920 wide and 6965 + 125 + 450 = 7540 high.
    form.Move({0, 0, signage.Right() + kMargin + kBorderWidth, strip.Bottom() + kMargin + kTitleAndFrameHeight});
}

void frmPreviewSettings::Form_Load() {
    form.AnnounceLoad();
    LoadTurnStyles();
    CenterForm(form, screen_);
    // Approach 0 matches CurrentApproach's starting value, so the options shown and the ones a
    // click edits agree before any tab is clicked.
    ShowApproachStyles(0);
}

void frmPreviewSettings::Form_GotFocus() {
    CenterForm(form, screen_);
}

void frmPreviewSettings::LoadTurnStyles() {
    // Held until the function ends, so the eight style reads and the colour reads in
    // LoadColorOptions all fall inside it.
    const basINIRegistry::ReadGroup oneLook(registry_);
    for (int approach = 0; approach < kApproachCount; ++approach) {
        for (TurnSide side : {TurnSide::Left, TurnSide::Right}) {
            EditedStyle(side, approach) =
                ReadSetting(registry_, Setting::TurnStyle, TurnHeadOf(side, approach)).ToLong();
        }
    }
    LoadColorOptions();
}

void frmPreviewSettings::LoadColorOptions() {
    for (auto [options, setting] : ColourGroups()) {
        const std::int32_t stored = ReadSetting(registry_, setting).ToLong();
        for (int i = 0; i < kColourCount; ++i) {
            // Selection is by index, so a stored value outside 0 to 5 matches no option and the
            // group is left with none chosen.
            if (stored == i) {
                options->Select(i);
            }
            const PaletteColor& slot = palette_.at(static_cast<std::size_t>(i));
            OptionButton& option = options->Option(i);
            option.SetCaption(slot.ColorName);
            option.SetBackColour(ColourOf(slot));
            option.SetForeColour(CaptionColourOn(slot));
        }
    }
}

void frmPreviewSettings::ShowApproachStyles(std::int32_t approach) {
    for (auto [options, side] : {std::pair{&optLeft, TurnSide::Left}, std::pair{&optRight, TurnSide::Right}}) {
        // A style from outside the program has no option: none is shown chosen.
        const std::int32_t style = EditedStyle(side, approach);
        if (IsStyle(style)) {
            options->Select(style);
        } else {
            options->Deselect();
        }
    }
}

void frmPreviewSettings::TabStrip1_Click() {
    // Turns the tab's number into the approach index; with the first tab numbered 1, it edits
    // approach 0 as Form_Load does.
    CurrentApproach = TabStrip1.SelectedNumber() - 1;
    ShowApproachStyles(CurrentApproach);
}

void frmPreviewSettings::cmdSave_Click() {
    // A refused Save returns here with the window open and the edited choices still in place for
    // another try.
    if (!StorePreviewSettings()) {
        return;
    }
    // The head tables are refreshed before the intersection is told to repaint, so it draws the
    // styles just stored.
    ReadTurnStyles(registry_, tables_);
    applyToIntersection_();
    passFocus_();
    // Only hidden: the window stays loaded, and Open shows it again with the same choices.
    form.SetVisible(false);
}

bool frmPreviewSettings::StorePreviewSettings() {
    basINIRegistry::Transaction save(registry_, kSaveRefused);
    const auto write = [this](Setting setting, int number, std::int32_t value) {
        const SettingDefinition& definition = Definition(setting, number);
        // Values are written as decimal text under the setting's key in HKEY_LOCAL_MACHINE; the
        // colours use definition number 0.
        registry_.SetRegValue(HKEY_LOCAL_MACHINE, KeyPathOf(definition), definition.name, std::to_string(value));
    };
    for (int approach = 0; approach < kApproachCount; ++approach) {
        for (TurnSide side : {TurnSide::Left, TurnSide::Right}) {
            // Only styles the window offers are written; one from outside stays as stored.
            if (const std::int32_t style = EditedStyle(side, approach); IsStyle(style)) {
                write(Setting::TurnStyle, TurnHeadOf(side, approach), style);
            }
        }
    }
    for (auto [options, setting] : ColourGroups()) {
        // A group with nothing chosen, because its stored value matched no option, is skipped, so
        // that value stays in the store.
        if (options->Selected() >= 0) {
            write(setting, 0, options->Selected());
        }
    }
    return save.Commit();
}

std::int32_t& frmPreviewSettings::EditedStyle(TurnSide side, std::int32_t approach) {
    // Both indices go through at(), so a side or approach outside the table throws
    // std::out_of_range instead of touching another entry.
    return EditedTurnStyles.at(static_cast<std::size_t>(side)).at(static_cast<std::size_t>(approach));
}

std::array<std::pair<OptionGroup*, Setting>, 3> frmPreviewSettings::ColourGroups() {
    return {std::pair{&optPedHousing, Setting::PedHousingColor}, std::pair{&optRYGHousing, Setting::RYGHousingColor},
            std::pair{&optSupportPole, Setting::SupportPoleColor}};
}

}  // namespace corvane
