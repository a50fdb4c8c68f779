// The list control as plain state: what the trace reads of it, and that only a real change of its
// rows is told.

#include <gtest/gtest.h>

#include <vector>

#include "controls/Form.h"
#include "controls/ListView.h"

namespace corvane {
namespace {

class ValueChanges final : public FormObserver {
public:
    void ControlChanged(const Control&, ControlChange change) override { count += change == ControlChange::Value; }
    int count = 0;
};

TEST(ListViewTest, ItsTextIsTheHeadersAndItsValueTheRowsTopFirst) {
    Form form("frmList", "List");
    ListView list(form, "ListView1", {{"Date", 1200}, {"Phase", 800}});
    EXPECT_EQ(list.Property(ControlChange::Caption), "Date|Phase");
    EXPECT_EQ(list.Property(ControlChange::Value), "");
    list.SetRows({{"2026-12-08", "7"}, {"", "5"}});
    EXPECT_EQ(list.Property(ControlChange::Value), "2026-12-08|7;|5");
    EXPECT_EQ(list.Property(ControlChange::Geometry), "0 0 0 0");
}

TEST(ListViewTest, OnlyRowsThatDifferAreTold) {
    Form form("frmList", "List");
    ListView list(form, "ListView1", {{"Phase", 800}});
    ValueChanges changes;
    form.AddObserver(changes);
    list.SetRows({{"7"}});
    list.SetRows({{"7"}});
    EXPECT_EQ(changes.count, 1);
    list.SetRows({});
    EXPECT_EQ(changes.count, 2);
    EXPECT_TRUE(list.Rows().empty());
    form.RemoveObserver(changes);
}

}  // namespace
}  // namespace corvane
