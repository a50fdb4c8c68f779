// The windows over a program running in virtual time: they show what the models say, and the
// operator's clicks reach the controller.

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "LineRecord.h"
#include "gui/DesktopSession.h"
#include "sim/Simulation.h"
#include "ui/DesktopWindows.h"
#include "ui/LampWidget.h"
#include "ui/Twips.h"

using namespace corvane;

// A Qt Test suite in which each private slot is one test; Qt Test runs init before and cleanup
// after every slot, so each test starts from a new session at virtual time zero.
class WindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Builds a new session, then empties line_ before registering it with the simulation's line,
    // so line_.written holds only what this test's run sends.
    void init();
    // Dropping the session destroys the windows and the simulation together, so no widget outlives
    // the model it shows into the next test.
    void cleanup();
    void theControllerWindowShowsItsModel();
    void theSplashShowsTheLoadersProgress();
    void policePanelClicksReachTheController();
    void theControllersOwnSelectionsShowOnThePanel();
    void theMenusOpenTheirWindows();
    void closingTheControllerWindowSwitchesTheRelaysOff();
    void windowsHaveTheirDesignedOuterSizes();
    void theAboutWindowFitsItsTextAndClosesOnKeys();

private:
    // Shows the splash and then runs virtual time to ms milliseconds; every later check reads the
    // windows and models as they stand at that moment.
    void StartAndRunTo(std::int64_t ms);
    // Looks up the action by its menu title and item text as the menu bar shows them, so "&Help"
    // must carry its mnemonic ampersand.
    QAction* MenuAction(const QString& menu, const QString& item) { return session_->MenuAction(menu, item); }
    template <typename Widget>
    static Widget* Find(const QWidget& window, const std::string& name) {
        return testing::FindWidget<Widget>(window, name);
    }

    // Records what the simulation writes on its line; the relay test reads its last entry.
    testing::LineRecord line_;
    std::unique_ptr<testing::DesktopSession> session_;
};

void WindowsTest::init() {
    // A Monday morning: program 3 runs from the end of the start-up flash.
    session_ = std::make_unique<testing::DesktopSession>();
    line_ = {};
    session_->simulation->Line().Listen(line_);
}

void WindowsTest::cleanup() {
    session_.reset();
}

void WindowsTest::StartAndRunTo(std::int64_t ms) {
    session_->windows->Splash().show();
    session_->simulation->RunUntil(ms);
}

void WindowsTest::theControllerWindowShowsItsModel() {
    // At 13'350 ms the controller is running, so the main window is up; the loop below first
    // re-runs to the same time and so changes nothing on its first pass.
    StartAndRunTo(13'350);
    MainWindow& window = *session_->windows->Main();
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Corvane"));
    const MainWindowDisplay& display = session_->simulation->Main()->display;
    // Twice: once in Run, and again after the lamps and labels have moved on.
    for (const std::int64_t until : {13'350, 14'950}) {
        session_->simulation->RunUntil(until);
        // Each load switch i has widgets named after the model's arrays plus "(i)", for example
        // "Red(3)" and "cmdCall(3)", and each one must match its model entry.
        for (int i = 0; i < kLoadSwitchCount; ++i) {
            const std::string index = "(" + std::to_string(i) + ")";
            QCOMPARE(Find<LampWidget>(window, "Red" + index)->Lit(), display.Red[i].Lit());
            QCOMPARE(Find<LampWidget>(window, "Yellow" + index)->Lit(), display.Yellow[i].Lit());
            QCOMPARE(Find<LampWidget>(window, "Green" + index)->Lit(), display.Green[i].Lit());
            QCOMPARE(Find<QGroupBox>(window, "fraLoadSwitch" + index)->title().toStdString(),
                     display.fraLoadSwitch[i].Caption());
            // isVisibleTo(&window) asks whether the button is shown within the window, so the
            // check does not depend on the window being on screen.
            QCOMPARE(Find<QPushButton>(window, "cmdCall" + index)->isVisibleTo(&window), display.cmdCall[i].Visible());
        }
        // A sample of labels, mixing whole controls and array members at different indices; each
        // widget is found by the label's own Name().
        for (const Label* label : {&display.lblStatus, &display.lblTime, &display.lblPhase[0], &display.lblInterval[1],
                                   &display.lblTimeLeft[0]}) {
            QCOMPARE(Find<QLabel>(window, label->Name())->text().toStdString(), label->Caption());
        }
    }
    // Fixed values at 14'950 ms: the status caption keeps its leading space and the interval
    // caption its trailing space.
    QCOMPARE(Find<QLabel>(window, "lblStatus")->text(), QStringLiteral(" RUN"));
    QCOMPARE(Find<QLabel>(window, "lblInterval(0)")->text(), QStringLiteral("WALK "));
    QVERIFY(Find<LampWidget>(window, "Green(1)")->Lit());
    // The COM port frame and the fast-flash LED are hidden in the window even while the window
    // itself is shown.
    QVERIFY(!Find<QWidget>(window, "fraCOMPort")->isVisibleTo(&window));
    QVERIFY(!Find<LampWidget>(window, "LEDFastFlash")->isVisibleTo(&window));
}

void WindowsTest::theSplashShowsTheLoadersProgress() {
    // At 700 ms the loader is partway through: its bar reads 65 and one of its labels names the
    // current step.
    StartAndRunTo(700);  // the 14th step
    frmSplash& splash = session_->windows->Splash();
    // Checked before the next line dereferences the same lookup.
    QVERIFY(splash.findChild<QProgressBar*>() != nullptr);
    QCOMPARE(splash.findChild<QProgressBar*>()->value(), 65);
    bool statusShown = false;
    // Any one label with exactly this text is enough, so the OR keeps a match once found.
    for (const QLabel* label : splash.findChildren<QLabel*>()) {
        statusShown |= label->text() == QStringLiteral("Building Color Pallette");
    }
    QVERIFY(statusShown);
    // By 1'000 ms the loader has finished, the splash is hidden and the main window has replaced
    // it.
    session_->simulation->RunUntil(1'000);
    QVERIFY(!splash.isVisible());
    QVERIFY(session_->windows->Main()->isVisible());
}

void WindowsTest::policePanelClicksReachTheController() {
    StartAndRunTo(8'000);
    // Triggering the menu action opens the panel the way an operator's click would.
    MenuAction(QStringLiteral("Operation Control"), QStringLiteral("Police Panel"))->trigger();
    FormWindow& panel = *session_->windows->PolicePanel();
    frmMain& main = *session_->simulation->Main();

    // The click must reach the controller's lCurrentStatus, and the panel's options stay
    // exclusive: option 2 checked, option 1 not.
    Find<QRadioButton>(panel, "optMode(2)")->click();
    QCOMPARE(static_cast<int>(main.lCurrentStatus), 2);
    QVERIFY(Find<QRadioButton>(panel, "optMode(2)")->isChecked());
    QVERIFY(!Find<QRadioButton>(panel, "optMode(1)")->isChecked());

    // A disabled option cannot be chosen: nothing changes.
    QVERIFY(!Find<QRadioButton>(panel, "optMode(3)")->isEnabled());

    // Mode 7 leaves cmdNext enabled; one press moves ring 0 into its Yellow interval and then
    // disables the button.
    Find<QRadioButton>(panel, "optMode(7)")->click();
    QCOMPARE(static_cast<int>(main.lCurrentStatus), 7);
    QVERIFY(Find<QRadioButton>(panel, "optMode(7)")->isChecked());
    auto* next = Find<QPushButton>(panel, "cmdNext");
    QVERIFY(next->isEnabled());
    next->click();
    QCOMPARE(session_->simulation->Program().tables.Rings[0].Interval, IntervalCode::Yellow);
    QVERIFY(!next->isEnabled());

    // The light options are checkable push buttons that act as a group: checking optLights(1)
    // unchecks optLights(0).
    Find<QPushButton>(panel, "optLights(1)")->click();
    QVERIFY(Find<QPushButton>(panel, "optLights(1)")->isChecked());
    QVERIFY(!Find<QPushButton>(panel, "optLights(0)")->isChecked());
    // The click's lamps show when its moment ends: in virtual time, as time moves on.
    session_->simulation->RunUntil(session_->simulation->NowMs());
    for (int i = 0; i < kLoadSwitchCount; ++i) {
        // After optLights(1) every load switch's lamp code is "O" and its red lamp on the main
        // window is dark.
        QCOMPARE(main.display.LampCode(i), std::string("O"));
        QVERIFY(!Find<LampWidget>(*session_->windows->Main(), "Red(" + std::to_string(i) + ")")->Lit());
    }
}

void WindowsTest::theControllersOwnSelectionsShowOnThePanel() {
    // No clicks in this test: at 1'000 ms the controller's own mode 0 shows as checked and option
    // 6 is hidden; by 6'000 ms the controller has moved to mode 1 and the panel follows.
    StartAndRunTo(1'000);
    MenuAction(QStringLiteral("Operation Control"), QStringLiteral("Police Panel"))->trigger();
    FormWindow& panel = *session_->windows->PolicePanel();
    QVERIFY(Find<QRadioButton>(panel, "optMode(0)")->isChecked());
    QVERIFY(!Find<QRadioButton>(panel, "optMode(4)")->isChecked());
    QVERIFY(!Find<QRadioButton>(panel, "optMode(6)")->isVisibleTo(&panel));
    session_->simulation->RunUntil(6'000);
    QVERIFY(Find<QRadioButton>(panel, "optMode(1)")->isChecked());
    QVERIFY(!Find<QRadioButton>(panel, "optMode(0)")->isChecked());
}

void WindowsTest::theMenusOpenTheirWindows() {
    StartAndRunTo(1'000);
    // Both Preview items must be usable as soon as the main window is up.
    for (const char* item : {"Settings", "Show Intersection"}) {
        QVERIFY(MenuAction(QStringLiteral("Preview"), QString::fromUtf8(item))->isEnabled());
    }
    QVERIFY(!session_->windows->PolicePanel()->isVisible());
    MenuAction(QStringLiteral("Operation Control"), QStringLiteral("Police Panel"))->trigger();
    QVERIFY(session_->windows->PolicePanel()->isVisible());
    QCOMPARE(session_->windows->PolicePanel()->windowTitle(), QStringLiteral("Police Panel"));
    // An About window exists only once it has been opened, so Window returns nullptr before the
    // menu item is triggered.
    QVERIFY(session_->windows->Window("frmAbout") == nullptr);
    MenuAction(QStringLiteral("&Help"), QStringLiteral("About"))->trigger();
    QVERIFY(session_->windows->Window("frmAbout")->isVisible());
    // Each pair gives an Operation Control item and the name of the window it must open.
    for (const auto& [item, window] : {std::pair{"Programming", "frmTiming"}, std::pair{"Configuration", "frmSetup"},
                                       std::pair{"COM Port Interface", "frmSerialPort"}}) {
        MenuAction(QStringLiteral("Operation Control"), QString::fromUtf8(item))->trigger();
        QVERIFY(session_->windows->Window(window)->isVisible());
    }
}

void WindowsTest::closingTheControllerWindowSwitchesTheRelaysOff() {
    // By 6'000 ms the relay has transmissions waiting, so the later count of zero shows that
    // closing cleared them.
    StartAndRunTo(6'000);
    frmMain& main = *session_->simulation->Main();
    QVERIFY(main.relay.TxQueue().Count() > 0);
    // close() returning true means the close was accepted; it must mark the session closed, send
    // "F0\r" as the last line written and empty the relay's transmit queue.
    QVERIFY(session_->windows->Main()->close());
    QVERIFY(session_->closed);
    QCOMPARE(line_.written.back(), std::string("F0\r"));
    QCOMPARE(main.relay.TxQueue().Count(), 0);
}

void WindowsTest::windowsHaveTheirDesignedOuterSizes() {
    StartAndRunTo(1'000);
    MenuAction(QStringLiteral("Operation Control"), QStringLiteral("Police Panel"))->trigger();
    // Converts a form's designed width and height from twips to pixels for comparison with the
    // real window.
    const auto designed = [](const FormGeometry& geometry) {
        return QSize(TwipsToPixels(geometry.Width), TwipsToPixels(geometry.Height));
    };
    MainWindow& main = *session_->windows->Main();
    // frameGeometry includes the title bar and borders, so the designed size is matched as the
    // outer size, not the client area.
    QCOMPARE(main.frameGeometry().size(), designed(session_->simulation->Main()->display.form.Rect()));
    // The panels end where the window does, with no empty band below them.
    const QWidget& lastCall = *Find<QPushButton>(main, "cmdCall(11)");
    // The gap between the bottom of the call button with index 11 and the bottom of the central
    // widget must stay under 30 pixels.
    QVERIFY(main.centralWidget()->height() - lastCall.geometry().bottom() < 30);
    QCOMPARE(session_->windows->PolicePanel()->frameGeometry().size(),
             designed(session_->simulation->Main()->policePanel.form.Rect()));
}

void WindowsTest::theAboutWindowFitsItsTextAndClosesOnKeys() {
    StartAndRunTo(1'000);
    // Return presses OK, which hides the window; Escape closes it as its close box does.
    for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
        // Each round reopens the About form through the program; QPointer becomes null if the
        // widget is deleted, so the check after the key press accepts either a hidden or a
        // destroyed window.
        QVERIFY(session_->simulation->Program().Open("frmAbout"));
        QPointer<QWidget> about = session_->windows->Window("frmAbout");
        QVERIFY(about->isVisible());
        // Every label must be at least as wide as its size hint, so no text is cut; a failure
        // reports the label's text.
        for (const QLabel* label : about->findChildren<QLabel*>()) {
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }
        QTest::keyClick(about, static_cast<Qt::Key>(key));
        QVERIFY(!about || !about->isVisible());
    }
    // After both keys the form is gone from the program and its window from the desktop.
    QVERIFY(session_->simulation->Program().FindForm("frmAbout") == nullptr);
    QVERIFY(session_->windows->Window("frmAbout") == nullptr);
}

// QTEST_MAIN supplies main(); the moc include is needed because this Q_OBJECT class is declared in
// a .cpp file.
QTEST_MAIN(WindowsTest)
#include "WindowsTest.moc"
