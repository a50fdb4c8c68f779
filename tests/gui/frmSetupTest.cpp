// The Configuration window over a program running in virtual time: it draws its model, a tab
// shows its page, and an option clicked on screen reaches the model, whose rules show on screen.

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>
#include <memory>

#include "gui/DesktopSession.h"
#include "sim/Simulation.h"
#include "ui/DesktopWindows.h"
#include "ui/Twips.h"
#include "windows/frmSetup.h"

using namespace corvane;

// A Qt Test suite; every test starts with the Configuration window open at 1'000 ms of virtual
// time.
class frmSetupTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theWindowDrawsItsModel();
    void aTabShowsItsPage();
    void aClickedOptionReachesTheModelAndItsRulesShow();

private:
    template <typename Widget>
    Widget* Find(const std::string& name) {
        return testing::FindWidget<Widget>(*window_, name);
    }
    // Shown within the window, regardless of whether the window is on screen.
    bool Shown(const std::string& name) { return Find<QWidget>(name)->isVisibleTo(window_); }

    std::unique_ptr<testing::DesktopSession> session_;
    QWidget* window_ = nullptr;
    frmSetup* model_ = nullptr;
};

void frmSetupTest::init() {
    session_ = std::make_unique<testing::DesktopSession>();
    session_->simulation->RunUntil(1'000);
    QVERIFY(session_->simulation->Program().Open("frmSetup"));
    window_ = session_->windows->Window("frmSetup");
    // The static_cast relies on the program's "frmSetup" window being a frmSetup.
    model_ = static_cast<frmSetup*>(session_->simulation->Program().Window("frmSetup"));
    QVERIFY(window_ != nullptr && window_->isVisible());
}

void frmSetupTest::cleanup() {
    session_.reset();
}

void frmSetupTest::theWindowDrawsItsModel() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Configuration"));
    QCOMPARE(window_->frameGeometry().size(),
             QSize(TwipsToPixels(model_->form.Rect().Width), TwipsToPixels(model_->form.Rect().Height)));
    auto* tabs = window_->findChild<QTabBar*>();
    QVERIFY(tabs != nullptr);
    // Seven tabs, with the first one current, so only page 0 starts out shown.
    QCOMPARE(tabs->count(), 7);
    QCOMPARE(tabs->tabText(2), QStringLiteral("Flashing Red (Passive Left)"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(Find<QGroupBox>("fraSetup(0)")->title(), QStringLiteral("Flasher Circuit"));
    QCOMPARE(Find<QPushButton>("cmdSave")->text(), QStringLiteral("&Save"));
    // Every option and box shows what the model holds, and every caption fits its control.
    for (const Control* control : model_->form.Controls()) {
        if (const auto* option = dynamic_cast<const OptionButton*>(control)) {
            auto* button = Find<QRadioButton>(option->Name());
            QCOMPARE(button->isChecked(), option->Value());
            QVERIFY2(button->width() >= button->sizeHint().width(), option->Name().c_str());
        } else if (const auto* box = dynamic_cast<const CheckBox*>(control)) {
            auto* check = Find<QCheckBox>(box->Name());
            QCOMPARE(check->isChecked(), box->Value());
            // Only the box and its direct container are checked, not containers further up.
            QCOMPARE(check->isVisibleTo(window_), box->Visible() && box->Container()->Visible());
            QVERIFY2(check->width() >= check->sizeHint().width(), box->Name().c_str());
        }
    }
    QVERIFY(Find<QRadioButton>("optPhase1FlashCircuit1")->isChecked());
    QVERIFY(Find<QRadioButton>("optPhase2FlashCircuit2")->isChecked());
    QVERIFY(!Shown("chkAutoIncludePed2"));
    // The tabs fit the strip: no tab is cut off or scrolled away.
    QVERIFY(tabs->tabRect(tabs->count() - 1).right() < tabs->width());
}

void frmSetupTest::aTabShowsItsPage() {
    QVERIFY(Shown("fraSetup(0)"));
    auto* tabs = window_->findChild<QTabBar*>();
    // The tab bar counts from 0 and the model's tab strip from 1, so index 5 reads back as 6.
    tabs->setCurrentIndex(5);
    QCOMPARE(model_->TabStrip1.SelectedNumber(), 6);
    // Exactly one page frame is shown: fraSetup(5), matching the selected tab.
    for (int page = 0; page < 7; ++page) {
        QCOMPARE(Shown("fraSetup(" + std::to_string(page) + ")"), page == 5);
    }
    QCOMPARE(Find<QGroupBox>("fraLeadLag(2)")->title(), QStringLiteral("Phase 5"));
    QCOMPARE(Find<QRadioButton>("optLag(3)")->text(), QStringLiteral("Lag Phase 8"));
    QVERIFY(Shown("optLead(3)"));
}

void frmSetupTest::aClickedOptionReachesTheModelAndItsRulesShow() {
    // On a hidden page an option cannot be clicked: nothing changes.
    Find<QRadioButton>("optPhase4FlashYellow")->click();
    QVERIFY(!Find<QRadioButton>("optPhase4FlashYellow")->isChecked());
    QVERIFY(model_->phaseFlashColor[1]->options.IsSelected(frmSetup::kRed));

    // Once page 1 is current the click works, and the model's rule carries the Yellow choice from
    // phaseFlashColor[1] to phaseFlashColor[3], which shows on screen as Phase 8's Yellow option.
    window_->findChild<QTabBar*>()->setCurrentIndex(1);
    Find<QRadioButton>("optPhase4FlashYellow")->click();
    QVERIFY(model_->phaseFlashColor[1]->options.IsSelected(frmSetup::kYellow));
    QVERIFY(model_->phaseFlashColor[3]->options.IsSelected(frmSetup::kYellow));
    QVERIFY(Find<QRadioButton>("optPhase8FlashYellow")->isChecked());
    QVERIFY(!Find<QRadioButton>("optPhase8FlashRed")->isChecked());

    // Choosing Yellow for Phase 6 turns Phase 2 Yellow and puts Phases 4 and 8 back to Red; the
    // table lists each option's expected state.
    Find<QRadioButton>("optPhase6FlashYellow")->click();
    for (const auto& [name, checked] :
         {std::pair{"optPhase2FlashYellow", true}, std::pair{"optPhase6FlashYellow", true},
          std::pair{"optPhase4FlashRed", true}, std::pair{"optPhase8FlashRed", true},
          std::pair{"optPhase4FlashYellow", false}, std::pair{"optPhase8FlashYellow", false}}) {
        QVERIFY2(Find<QRadioButton>(name)->isChecked() == checked, name);
    }

    window_->findChild<QTabBar*>()->setCurrentIndex(2);
    // On page 2, clicking this box clears the model's chkFlashRedOnYellow[1], and its on-screen
    // box unchecks with it.
    Find<QCheckBox>("chkFlash3RedOn4Green")->click();
    QVERIFY(!model_->chkFlashRedOnYellow[1]->Value());
    QVERIFY(!Find<QCheckBox>("chkFlash3RedOn4Yellow")->isChecked());

    // Save hides the window and writes the flash colour into the program's phase table.
    Find<QPushButton>("cmdSave")->click();
    QVERIFY(!window_->isVisible());
    QCOMPARE(session_->simulation->Program().tables.Phases[5].FlashColor, std::string("Y"));
}

QTEST_MAIN(frmSetupTest)
#include "frmSetupTest.moc"
