// The Programming window on the desktop over a program running in virtual time: its widgets show
// the window's model, typing into a field and leaving it reaches the model and its totals, and a
// click on a tab saves the program left and shows the tab's program.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>
#include <memory>

#include "gui/DesktopSession.h"
#include "settings/SettingsSchema.h"
#include "sim/Simulation.h"
#include "ui/DesktopWindows.h"
#include "ui/Twips.h"
#include "windows/frmTiming.h"

using namespace corvane;

// init opens the Programming window before every test, so each test starts with window_ and model_
// set and the window active. Tests type into the Qt line edits with QTest key events and then move
// the focus to another field, which is when the entry is checked and the totals are worked out.
// They then compare the model's text boxes, the widgets, and the values stored under the
// ProgramPhase keys of the simulation's registry. The program's messages are collected by the
// simulation and read back through Messages().
class TimingWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theWindowShowsItsModel();
    void typingIntoAFieldAndLeavingItReachesTheModelAndItsTotals();
    void aRefusedEntryIsEmptiedAndGetsTheCursorBack();
    void clickingATabSavesTheProgramLeftAndShowsItsProgram();
    void clickingATabLeavesTheFieldBeingTypedInFirst();

private:
    // Opens the window from the controller window's menu, active so that typing reaches it.
    void Open();
    void ClickTab(int number);
    template <typename Widget>
    Widget* Find(const std::string& name) {
        return testing::FindWidget<Widget>(*window_, name);
    }
    // Returns the stored text of interval `interval` of phase `phase` in program `program`; the
    // value name is the interval number.
    std::string Stored(int program, int phase, int interval) {
        return session_->simulation->Registry()
            .GetRegValue(HKEY_LOCAL_MACHINE, KeyPath(SettingsKey::ProgramPhase, program, phase),
                         std::to_string(interval))
            .Text();
    }

    std::unique_ptr<testing::DesktopSession> session_;
    // Both pointers are set by Open in each init and are not cleared by cleanup.
    QWidget* window_ = nullptr;
    frmTiming* model_ = nullptr;
};

void TimingWindowTest::init() {
    session_ = std::make_unique<testing::DesktopSession>();
    Open();
}

void TimingWindowTest::cleanup() {
    session_.reset();
}

void TimingWindowTest::Open() {
    session_->windows->Splash().show();
    // Only 1'000 of virtual time runs here, and the Programming item must already be enabled by
    // then.
    session_->simulation->RunUntil(1'000);
    QAction* programming = session_->MenuAction(QStringLiteral("Operation Control"), QStringLiteral("Programming"));
    // On failure, QVERIFY returns from Open only, but the test is still marked failed.
    QVERIFY(programming->isEnabled());
    programming->trigger();
    window_ = session_->windows->Window("frmTiming");
    model_ = dynamic_cast<frmTiming*>(session_->simulation->Program().Window("frmTiming"));
    QVERIFY(window_ != nullptr && model_ != nullptr);
    // QTest key clicks go to the focus widget, so the window must be active before a test puts the
    // focus on a field.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
}

void TimingWindowTest::ClickTab(int number) {
    auto* tabs = Find<QWidget>("TabStrip1")->findChild<QTabBar*>();
    QVERIFY(tabs != nullptr);
    // tabRect counts from 0, hence number - 1.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(number - 1).center());
}

void TimingWindowTest::theWindowShowsItsModel() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Programming"));
    QCOMPARE(window_->frameGeometry().size(),
             QSize(TwipsToPixels(model_->form.Rect().Width), TwipsToPixels(model_->form.Rect().Height)));
    // Twice: as loaded, and after the model shows another program.
    for (const int program : {1, 3}) {
        // LoadProgram refills the model's boxes, and the widgets must follow at once, with no
        // events processed by the test.
        model_->LoadProgram(program);
        for (const TextBox* box :
             {&model_->txtStartHours, &model_->txtStartMinutes, &model_->txtPedInterval[2],
              &model_->txtYellowInterval[5], &model_->txtPhaseTotal[2], &model_->txtRingTotal[1]}) {
            QCOMPARE(Find<QLineEdit>(box->Name())->text().toStdString(), box->Text());
        }
        QCOMPARE(Find<QRadioButton>("optActiveCycle")->isChecked(), model_->optActiveCycle.Value());
        QCOMPARE(Find<QCheckBox>("chkSunday")->isChecked(), model_->chkSunday.Value());
        QCOMPARE(Find<QCheckBox>("chkMonday")->isChecked(), model_->chkMonday.Value());
    }
    // After the loop the window shows program 3, with start hour 6 and Monday checked.
    QCOMPARE(Find<QLineEdit>("txtStartHours")->text(), QStringLiteral("6"));
    QVERIFY(Find<QCheckBox>("chkMonday")->isChecked());
    QCOMPARE(Find<QLabel>("lblRowCaption(1)")->text(), QStringLiteral("Pedestrian Interval"));
    QCOMPARE(Find<QPushButton>("cmdSaveProgram")->text(), QStringLiteral("Save"));
    QVERIFY(!Find<QLineEdit>("txtPedClearance(1)")->isVisibleTo(window_));
    QVERIFY(Find<QLineEdit>("txtPedClearance(2)")->isVisibleTo(window_));
    QVERIFY(!Find<QLineEdit>("txtPhaseTotal(2)")->isEnabled());
    QVERIFY(!Find<QLabel>("lblRingTimesUnequal")->isVisibleTo(window_));
    QVERIFY(!Find<QLabel>("lblCurrentProgram")->isVisibleTo(window_));
}

void TimingWindowTest::typingIntoAFieldAndLeavingItReachesTheModelAndItsTotals() {
    auto* yellow = Find<QLineEdit>("txtYellowInterval(2)");
    yellow->setFocus();
    yellow->selectAll();
    // selectAll first, so the typed text replaces the old value instead of adding to it.
    QTest::keyClicks(yellow, QStringLiteral("3"));
    // Each key reaches the model's text at once.
    QCOMPARE(model_->txtYellowInterval[2].Text(), std::string("3"));
    // Recalculated only once the field is left.
    QCOMPARE(model_->txtPhaseTotal[2].Text(), std::string("11"));

    Find<QLineEdit>("txtRedOverlap(2)")->setFocus();
    // Moving the focus away is the leave that recalculates. The yellow interval went from 2 to 3,
    // so the phase total rises from 11 to 12.
    QCOMPARE(model_->txtPhaseTotal[2].Text(), std::string("12"));
    QCOMPARE(Find<QLineEdit>("txtPhaseTotal(2)")->text(), QStringLiteral("12"));
    QCOMPARE(Find<QLineEdit>("txtRingTotal(1)")->text(), QStringLiteral("39"));
    // Ring 1 now totals 39 while ring 2 differs, so the warning shows. Copying ring 1 to ring 2
    // makes them equal and hides it again.
    QVERIFY(Find<QLabel>("lblRingTimesUnequal")->isVisible());

    Find<QPushButton>("cmdCopyRing")->click();
    QCOMPARE(Find<QLineEdit>("txtRingTotal(2)")->text(), QStringLiteral("39"));
    QVERIFY(!Find<QLabel>("lblRingTimesUnequal")->isVisible());
}

void TimingWindowTest::aRefusedEntryIsEmptiedAndGetsTheCursorBack() {
    auto* hours = Find<QLineEdit>("txtStartHours");
    hours->setFocus();
    hours->selectAll();
    // 24 is over the limit of 23, so leaving the field gives one message, empties the field and
    // puts the focus back.
    QTest::keyClicks(hours, QStringLiteral("24"));
    Find<QLineEdit>("txtStartMinutes")->setFocus();
    QCOMPARE(session_->simulation->Messages().size(), std::size_t{1});
    QCOMPARE(session_->simulation->Messages()[0].text, std::string("Value cannot be greater than 23"));
    QCOMPARE(hours->text(), QString());
    QVERIFY(hours->hasFocus());
}

void TimingWindowTest::clickingATabSavesTheProgramLeftAndShowsItsProgram() {
    auto* yellow = Find<QLineEdit>("txtYellowInterval(2)");
    yellow->setFocus();
    yellow->selectAll();
    QTest::keyClicks(yellow, QStringLiteral("5"));
    // Leaving program 1 saves it first, so interval 4 of its phase 2 then holds the typed 5.
    ClickTab(3);
    QCOMPARE(model_->lblCurrentProgram.Caption(), std::string("3"));
    QCOMPARE(Find<QLineEdit>("txtStartHours")->text(), QStringLiteral("6"));
    // The same widget now shows program 3's yellow interval, which is 2.
    QCOMPARE(yellow->text(), QStringLiteral("2"));
    QCOMPARE(Stored(1, 2, 4), std::string("5"));
    QVERIFY(session_->simulation->Messages().empty());

    // A save the window refuses leaves the tab strip on the program being edited.
    model_->txtRedOverlap[4].Type("");
    ClickTab(6);
    QCOMPARE(session_->simulation->Messages().size(), std::size_t{1});
    // Index 2 is tab 3: after the refused save, the strip is put back on the program being edited.
    QCOMPARE(Find<QWidget>("TabStrip1")->findChild<QTabBar*>()->currentIndex(), 2);
    QCOMPARE(model_->lblCurrentProgram.Caption(), std::string("3"));
}

void TimingWindowTest::clickingATabLeavesTheFieldBeingTypedInFirst() {
    // Letters typed and never checked must not reach the store as a number.
    auto* yellow = Find<QLineEdit>("txtYellowInterval(2)");
    yellow->setFocus();
    yellow->selectAll();
    QTest::keyClicks(yellow, QStringLiteral("abc"));
    ClickTab(3);
    // There are two messages: the field's check when it is left, then the save's refusal. The tab
    // change therefore never happens.
    QCOMPARE(session_->simulation->Messages().size(), std::size_t{2});
    QCOMPARE(session_->simulation->Messages()[0].text, std::string("Value must be numeric"));
    QCOMPARE(session_->simulation->Messages()[1].text,
             std::string("Yellow Interval of phase 2 is empty: enter a value before saving."));
    QCOMPARE(model_->lblCurrentProgram.Caption(), std::string("1"));
    // Program 1 keeps its stored 2, so the letters never reach the store.
    QCOMPARE(Stored(1, 2, 4), std::string("2"));
}

QTEST_MAIN(TimingWindowTest)
#include "TimingWindowTest.moc"
