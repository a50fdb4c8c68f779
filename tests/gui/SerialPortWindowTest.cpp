// The COM Port Interface window drawn offscreen over a program in virtual time: it shows its
// model, its texts fit, and the operator's clicks reach the model, the exclusion between the two
// vehicle heads showing as disabled buttons.

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "gui/DesktopSession.h"
#include "settings/SettingsSchema.h"
#include "sim/Simulation.h"
#include "ui/DesktopWindows.h"
#include "ui/Twips.h"
#include "windows/frmSerialPort.h"

using namespace corvane;

// Each test gets a fresh DesktopSession, and OpenFromMenu shows the splash, runs virtual time to
// 8'000 and opens Operation Control > COM Port Interface. The Qt window is compared with the
// frmSerialPort model, found by name in the simulation's program. CompareOptions checks both the
// checked state and the enabled state of every option button, and the enabled state is where the
// exclusion between the PhaseA and PhaseB heads shows. Clicks go through the radio buttons and
// Save, and their effect is read back from the model and from the COMPort key of the simulation's
// registry.
class SerialPortWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theMenuOpensTheWindowShowingItsModel();
    void everyTextFits();
    void clicksReachTheModelAndTheExclusionShowsAsDisabledButtons();

private:
    // Starts the program, opens the window from the controller's menu and returns it.
    QWidget& OpenFromMenu();
    // Looks up the program's form by name on every call. The dereference needs the window to be
    // loaded, so this is used only after OpenFromMenu.
    frmSerialPort& Model();
    template <typename Widget>
    static Widget* Find(const QWidget& window, const std::string& name) {
        return testing::FindWidget<Widget>(window, name);
    }
    // Every option button of the window shows its model's selection and enabling.
    void CompareOptions(QWidget& window);

    std::unique_ptr<testing::DesktopSession> session_;
};

void SerialPortWindowTest::init() {
    session_ = std::make_unique<testing::DesktopSession>();
}

void SerialPortWindowTest::cleanup() {
    session_.reset();
}

QWidget& SerialPortWindowTest::OpenFromMenu() {
    session_->windows->Splash().show();
    session_->simulation->RunUntil(8'000);
    return session_->OpenFromMenu(QStringLiteral("Operation Control"), QStringLiteral("COM Port Interface"),
                                  "frmSerialPort");
}

frmSerialPort& SerialPortWindowTest::Model() {
    return *dynamic_cast<frmSerialPort*>(session_->simulation->Program().Window("frmSerialPort"));
}

void SerialPortWindowTest::CompareOptions(QWidget& window) {
    for (const Control* control : Model().form.Controls()) {
        if (const auto* option = dynamic_cast<const OptionButton*>(control)) {
            // Each option button of the model has a radio button of the same name, and an absent
            // one ends the test program.
            const auto* button = Find<QRadioButton>(window, option->Name());
            QCOMPARE(button->isChecked(), option->Value());
            // Enabling is compared too, because a phase one head has taken is disabled on the
            // other head.
            QCOMPARE(button->isEnabled(), option->Enabled());
        }
    }
}

void SerialPortWindowTest::theMenuOpensTheWindowShowingItsModel() {
    QWidget& window = OpenFromMenu();
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("COM Port Interface"));
    const TwipsRect& designed = Model().form.Rect();
    QCOMPARE(window.frameGeometry().size(), QSize(TwipsToPixels(designed.Width), TwipsToPixels(designed.Height)));
    CompareOptions(window);
    // The defaults: COM1, Phase 3 and Phase 5 for the vehicle heads, Ped 2.
    QVERIFY(Find<QRadioButton>(window, "optComPort(0)")->isChecked());
    // An index is the phase number less one, so Phase 3 is index 2. PhaseA's choice, index 2, is
    // disabled on PhaseB, and PhaseB's default, index 4, is disabled on PhaseA.
    QVERIFY(Find<QRadioButton>(window, "optPhaseA(2)")->isChecked());
    QVERIFY(!Find<QRadioButton>(window, "optPhaseA(4)")->isEnabled());
    QVERIFY(!Find<QRadioButton>(window, "optPhaseB(2)")->isEnabled());
    QCOMPARE(Find<QRadioButton>(window, "optPedA(0)")->text(), QStringLiteral("Ped  2"));
    QCOMPARE(Find<QGroupBox>(window, "fraCommInterfaceRYG(1)")->title(), QStringLiteral("Terminals 4-6"));
    QCOMPARE(Find<QLabel>(window, "lblComDevice(0)")->text(), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(Find<QLabel>(window, "lblComDevice(1)")->text(), QStringLiteral("/dev/ttyS1"));
    // The options sit in their frames, the legend too.
    QCOMPARE(Find<QRadioButton>(window, "optNotInUsePhaseA")->parentWidget(),
             Find<QGroupBox>(window, "fraCommInterfaceRYG(0)"));
    QCOMPARE(Find<QLabel>(window, "lblWalk(2)")->parentWidget(), Find<QGroupBox>(window, "fraCommInterfacePed(0)"));
    const std::pair<const char*, QColor> legends[] = {{"lblRed(0)", QColor(255, 0, 0)},
                                                      {"lblYellow(0)", QColor(255, 255, 0)},
                                                      {"lblGreen(1)", QColor(0, 192, 0)},
                                                      {"lblDontWalk(2)", QColor(255, 0, 0)},
                                                      {"lblWalk(2)", QColor(0, 192, 0)}};
    // Each legend label is drawn in its lamp's colour on a black background.
    for (const auto& [name, colour] : legends) {
        const QPalette palette = Find<QLabel>(window, name)->palette();
        QCOMPARE(palette.color(QPalette::WindowText), colour);
        QCOMPARE(palette.color(QPalette::Window), QColor(Qt::black));
    }
}

void SerialPortWindowTest::everyTextFits() {
    QWidget& window = OpenFromMenu();
    // Unlike the Preview window's check, every QLabel and button child of the window is measured,
    // not only the form's own controls.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->objectName()));
        // A button's bottom edge must lie inside its parent, so no button is clipped by its frame.
        QVERIFY2(button->geometry().bottom() < button->parentWidget()->height(), qPrintable(button->objectName()));
    }
}

void SerialPortWindowTest::clicksReachTheModelAndTheExclusionShowsAsDisabledButtons() {
    QWidget& window = OpenFromMenu();
    // Choosing index 5 for PhaseA disables index 5 on PhaseB and frees index 2, PhaseA's old
    // choice, on PhaseB.
    Find<QRadioButton>(window, "optPhaseA(5)")->click();
    QVERIFY(Model().optPhaseA.IsSelected(5));
    QVERIFY(!Find<QRadioButton>(window, "optPhaseA(2)")->isChecked());
    QVERIFY(!Find<QRadioButton>(window, "optPhaseB(5)")->isEnabled());
    QVERIFY(Find<QRadioButton>(window, "optPhaseB(2)")->isEnabled());
    CompareOptions(window);

    // "Not In Use" leaves the other head as it was.
    Find<QRadioButton>(window, "optNotInUsePhaseA")->click();
    // The model reports this choice as kPhaseNotInUse rather than as a phase index.
    QVERIFY(Model().optPhaseA.IsSelected(frmSerialPort::kPhaseNotInUse));
    QVERIFY(!Find<QRadioButton>(window, "optPhaseB(5)")->isEnabled());
    CompareOptions(window);

    // PhaseB moves from its default, index 4, to index 7. That disables index 7 on PhaseA and
    // frees index 4.
    Find<QRadioButton>(window, "optPhaseB(7)")->click();
    QVERIFY(!Find<QRadioButton>(window, "optPhaseA(7)")->isEnabled());
    QVERIFY(Find<QRadioButton>(window, "optPhaseA(4)")->isEnabled());
    CompareOptions(window);

    Find<QPushButton>(window, "cmdSave")->click();
    const std::string key = KeyPath(SettingsKey::COMPort);
    // After Not In Use, PhaseA's stored text is "-1". PhaseB stores the index 7, not the phase
    // number.
    QCOMPARE(session_->simulation->Registry().GetRegValue(HKEY_LOCAL_MACHINE, key, "PhaseA").Text(), std::string("-1"));
    QCOMPARE(session_->simulation->Registry().GetRegValue(HKEY_LOCAL_MACHINE, key, "PhaseB").Text(), std::string("7"));
    // Unlike the Preview window, this window stays open after Save.
    QVERIFY(window.isVisible());
    QVERIFY(session_->simulation->Messages().empty());

    // The close box unloads the window.
    QPointer<QWidget> closing = &window;
    closing->close();
    // Closing unloads the form from the program model.
    QVERIFY(session_->simulation->Program().FindForm("frmSerialPort") == nullptr);
    QVERIFY(closing.isNull() || !closing->isVisible());
}

QTEST_MAIN(SerialPortWindowTest)
#include "SerialPortWindowTest.moc"
