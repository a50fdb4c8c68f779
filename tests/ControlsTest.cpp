/*
 * Tests the window controls the program draws: when handlers run, what a Form reports to its
 * observers, when the operator can reach a control, and how properties read as text. Each control
 * is made on its form, which can then Find it by name. Operator actions such as Click, Type and
 * clicking a tab run handlers, while the same changes made from code only tell the observers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CheckBox.h"
#include "controls/Form.h"
#include "controls/OptionGroup.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"

namespace corvane {
namespace {

// Records what a window tells its observers.
struct Changes final : FormObserver {
    // Each report is kept as control name and property name, so a test can compare the whole
    // sequence in order.
    void ControlChanged(const Control& control, ControlChange change) override {
        seen.push_back(control.Name() + ' ' + std::string(PropertyName(change)));
    }
    std::vector<std::string> seen;
};

// The box starts unticked, so each Click flips it: ticked, then unticked again, giving two handler
// runs. Typing the same text still runs both handlers but is not reported, because the text does
// not change.
TEST(ControlsTest, HandlersRunWhenTheValueChangesAndTypingIsOneChangeEvenToTheSameText) {
    Form form("frmTest", "Test", true);
    CheckBox box(form, "chkGreen", "Green");
    TextBox text(form, "txtYellow", "2");
    TabStrip strip(form, "TabStrip1", {"PROG 1", "PROG 2"});
    Changes changes;
    form.AddObserver(changes);
    int ticks = 0, edits = 0, leaves = 0, tabClicks = 0;

    box.SetClickHandler([&] { ++ticks; });
    box.SetValue(false);  // unchanged
    box.Click();
    box.SetValue(true);  // unchanged
    box.Click();
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(box.Value());

    text.SetChangeHandler([&] { ++edits; });
    text.SetLostFocusHandler([&] { ++leaves; });
    text.SetText("2");  // unchanged: no change event from code
    text.Type("2");     // the operator types the same text over it: one change, then leaving
    text.Type("3");
    EXPECT_EQ(edits, 2);
    EXPECT_EQ(leaves, 2);
    EXPECT_EQ(text.Text(), "3");

    strip.SetClickHandler([&] { ++tabClicks; });
    strip.At(1).Click();  // already selected
    strip.At(2).Click();
    strip.Select(1);  // from code: no click handler
    EXPECT_EQ(tabClicks, 1);
    EXPECT_EQ(strip.SelectedNumber(), 1);
    EXPECT_EQ(strip.At(2).Name(), "TabStrip1(2)");

    // Clicking the selected tab changes nothing. Clicking tab 2 and selecting tab 1 from code each
    // report a value, but only the click runs the handler.
    EXPECT_EQ(changes.seen, (std::vector<std::string>{"chkGreen value", "chkGreen value", "txtYellow text",
                                                      "TabStrip1 value", "TabStrip1 value"}));
}

// The group starts with option 1 selected. The first Deselect reports option 1 turning off; the
// second finds nothing selected. Select(1) then counts as a change, so its click runs once and
// option 1 is reported turning on.
TEST(ControlsTest, AnOptionGroupLeftWithNoSelectionFromCodeRunsNoHandlerAndTellsTheOptionThatWasSelected) {
    Form form("frmTest", "Test", true);
    OptionGroup styles(form, "optLeft", {"0", "1", "2"}, 1);
    Changes changes;
    form.AddObserver(changes);
    int clicks = 0;
    styles.SetClickHandler([&](int) { ++clicks; });

    styles.Deselect();
    EXPECT_EQ(styles.Selected(), -1);
    EXPECT_FALSE(styles.Option(1).Value());
    styles.Deselect();  // nothing selected: nothing changes
    styles.Select(1);   // selecting the same option again is a change now
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes.seen, (std::vector<std::string>{"optLeft(1) value", "optLeft(1) value"}));
}

// Option 0 starts selected, so showing 2 reports option 0 turning off and then option 2 turning
// on. An index outside the group is ignored.
TEST(ControlsTest, AnOptionShownSelectedFromCodeRunsNoHandlerAndTellsBothOptions) {
    Form form("frmTest", "Test", true);
    OptionGroup modes(form, "optMode", {"0", "1", "2"}, 0);
    Changes changes;
    form.AddObserver(changes);
    int clicks = 0;
    modes.SetClickHandler([&](int) { ++clicks; });

    modes.ShowSelected(2);
    EXPECT_EQ(modes.Selected(), 2);
    modes.ShowSelected(2);  // already shown: nothing changes
    modes.ShowSelected(3);  // outside the group: nothing changes
    EXPECT_EQ(modes.Selected(), 2);
    EXPECT_EQ(clicks, 0);
    modes.Select(2);  // the selection does not move: no handler either
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(changes.seen, (std::vector<std::string>{"optMode(0) value", "optMode(2) value"}));
}

// CanOperate needs the control enabled and every container above it shown, up to the form; a
// hidden form blocks it as well.
TEST(ControlsTest, AnOperatorReachesOnlyAnEnabledControlShownInsideShownFramesOfAShownWindow) {
    Form form("frmTest", "Test", true);
    Frame page(form, "fraSetup(1)", "Flash Color");
    Frame pair(form, "fraPhase2Color");
    CheckBox box(form, "chkBox", "Box");
    pair.SetContainer(&page);
    box.SetContainer(&pair);
    EXPECT_TRUE(box.CanOperate());

    page.SetVisible(false);
    EXPECT_FALSE(box.CanOperate());
    page.SetVisible(true);
    box.SetEnabled(false);
    EXPECT_FALSE(box.CanOperate());
    box.SetEnabled(true);
    form.SetVisible(false);
    EXPECT_FALSE(box.CanOperate());
}

// A Shape's fill reads "none" until it is lit, then as the hex colour. A property a control does
// not have reads as nullopt, and Geometry reads as the four numbers given to Move.
TEST(ControlsTest, PropertiesReadAsTheTracePrintsThem) {
    Form form("frmTest", "Test");
    Shape lamp(form, "Red(0)", Colours::Red);
    Label label(form, "lblDate", "MON");
    label.SetBackColour(Colours::LightGrey);
    label.Move({1, 2, 3, 4});
    EXPECT_EQ(lamp.Property(ControlChange::Fill), "none");
    lamp.SetLit(true);
    EXPECT_EQ(lamp.Property(ControlChange::Fill), "FF0000");
    EXPECT_EQ(lamp.Property(ControlChange::Caption), std::nullopt);
    EXPECT_EQ(label.Property(ControlChange::Caption), "MON");
    EXPECT_EQ(label.Property(ControlChange::BackColour), "C0C0C0");
    EXPECT_EQ(label.Property(ControlChange::ForeColour), "000000");
    EXPECT_EQ(lamp.Property(ControlChange::BackColour), std::nullopt);
    EXPECT_EQ(label.Property(ControlChange::Geometry), "1 2 3 4");
    EXPECT_EQ(form.Find("lblDate"), &label);
    EXPECT_EQ(form.Find("lblTime"), nullptr);
}

}  // namespace
}  // namespace corvane
