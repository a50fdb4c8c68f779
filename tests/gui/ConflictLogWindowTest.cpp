// The Conflict Log window drawn offscreen over a program in virtual time: opened from the
// controller's menu, it shows its list with the designed columns and a real conflict's entry,
// read again when the window receives the focus.

#include <QAction>
#include <QHeaderView>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "gui/DesktopSession.h"
#include "settings/SettingsSchema.h"
#include "sim/Simulation.h"
#include "ui/DesktopWindows.h"
#include "ui/Twips.h"
#include "windows/frmConflictLog.h"

using namespace corvane;

// Each test gets a fresh DesktopSession in init, with the splash shown, and drops it in cleanup,
// so no store, clock or window carries over from one test to the next. A test runs virtual time
// forward with RunUntil, opens the window through the controller's menu, and compares the Qt
// widgets with the frmConflictLog model that the simulation's program holds. The second test
// causes a conflict by writing values into the simulation's registry between runs, with the window
// already open.
class ConflictLogWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theMenuOpensTheWindowWithItsColumns();
    void aConflictFoundWhileTheWindowIsOpenShowsAtItsFocus();

private:
    QWidget& OpenFromMenu();
    // The tree is found by its control name. FindWidget ends the test program if the tree is
    // absent, so the reference is never null.
    QTreeWidget& List(QWidget& window) { return *testing::FindWidget<QTreeWidget>(window, "ListView1"); }
    // Writes a string value directly under SettingsRoot in HKEY_LOCAL_MACHINE of the simulation's
    // registry, without going through any window.
    void SetRoot(const char* name, const char* text) {
        session_->simulation->Registry().SetRegValue(HKEY_LOCAL_MACHINE, std::string(SettingsRoot), name, text);
    }

    std::unique_ptr<testing::DesktopSession> session_;
};

void ConflictLogWindowTest::init() {
    session_ = std::make_unique<testing::DesktopSession>();
    session_->windows->Splash().show();
}

void ConflictLogWindowTest::cleanup() {
    session_.reset();
}

QWidget& ConflictLogWindowTest::OpenFromMenu() {
    return session_->OpenFromMenu(QStringLiteral("Operation Control"), QStringLiteral("Conflict Log"),
                                  "frmConflictLog");
}

void ConflictLogWindowTest::theMenuOpensTheWindowWithItsColumns() {
    // Virtual time runs to 8'000 before the menu is used. The same run-then-open order is used in
    // the other window tests.
    session_->simulation->RunUntil(8'000);
    QWidget& window = OpenFromMenu();
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Conflict Log"));
    // The model is the program's own form object, looked up by name. The dynamic_cast gives null
    // if that name holds a form of another type, and the next check catches that.
    auto* model = dynamic_cast<frmConflictLog*>(session_->simulation->Program().Window("frmConflictLog"));
    QVERIFY(model != nullptr);
    const TwipsRect& designed = model->form.Rect();
    // The outer frame, title bar included, must equal the form's designed size converted from
    // twips. A window drawn larger or smaller fails here.
    QCOMPARE(window.frameGeometry().size(), QSize(TwipsToPixels(designed.Width), TwipsToPixels(designed.Height)));
    QTreeWidget& list = List(window);
    QCOMPARE(list.columnCount(), 5);
    const QStringList headers = {"Date", "Time", "Program", "Ring 1 Phase", "Ring 2 Phase"};
    for (int column = 0; column < list.columnCount(); ++column) {
        QCOMPARE(list.headerItem()->text(column), headers[column]);
        // Every header can be read whole.
        QVERIFY2(list.columnWidth(column) >= list.header()->sectionSizeHint(column), qPrintable(headers[column]));
    }
    // The list's right edge must stay inside the window's width, so no column is cut off by the
    // frame.
    QVERIFY(list.geometry().right() < window.width());
    // No conflict has happened by 8'000, so the list starts empty.
    QCOMPARE(list.topLevelItemCount(), 0);
}

void ConflictLogWindowTest::aConflictFoundWhileTheWindowIsOpenShowsAtItsFocus() {
    // Ring 2 out of sight drifts ahead of a long phase 1 Walk, then eight phases are stored.
    session_->simulation->RunUntil(1'500);
    SetRoot("PhasesInUse", "4");
    // Writes value "1" of the Prog3\\Phase1 key as "20". The key path is built from SettingsRoot,
    // one level deeper than SetRoot's.
    session_->simulation->Registry().SetRegValue(HKEY_LOCAL_MACHINE, std::string(SettingsRoot) + "\\Prog3\\Phase1", "1",
                                                 "20");
    session_->simulation->RunUntil(8'000);
    QWidget& window = OpenFromMenu();
    // The window stays open through this run, before the phase count changes.
    session_->simulation->RunUntil(24'000);
    SetRoot("PhasesInUse", "8");
    session_->simulation->RunUntil(24'100);
    QCOMPARE(session_->simulation->Main()->lCurrentStatus, OperatingMode::ConflictDetected);
    // The list is not refreshed when the conflict is found while the window is open. It stays
    // empty until the window gets the focus.
    QCOMPARE(List(window).topLevelItemCount(), 0);

    // The window's focus is given through the program model, and that is what fills the list from
    // the log.
    session_->simulation->Program().GotFocus("frmConflictLog");
    QTreeWidget& list = List(window);
    QCOMPARE(list.topLevelItemCount(), 1);
    // The columns follow the header order: date, time, program, then the Ring 1 and Ring 2 phases.
    const QStringList row = {"2026-12-07", "07:00:24", "3", "1", "7"};
    for (int column = 0; column < row.size(); ++column) {
        QCOMPARE(list.topLevelItem(0)->text(column), row[column]);
    }
}

QTEST_MAIN(ConflictLogWindowTest)
#include "ConflictLogWindowTest.moc"
