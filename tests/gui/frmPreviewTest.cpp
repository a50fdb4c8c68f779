// The Simulated Intersection window over a program running in virtual time: it draws its model
// (lamps, arrows, housings, poles), shows new colours at once, its menu bar item goes through the
// program, and its lamps stay round at any scale factor.

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QtTest>
#include <functional>
#include <memory>

#include "gui/DesktopSession.h"
#include "preview/frmPreview.h"
#include "settings/SettingsSchema.h"
#include "sim/Simulation.h"
#include "ui/DesktopWindows.h"
#include "ui/FormWindow.h"
#include "ui/LampWidget.h"
#include "ui/Twips.h"

using namespace corvane;

namespace {

// Copies the three channels only, so the resulting QColor is always opaque.
QColor ToQColor(Colour colour) {
    return {colour.Red, colour.Green, colour.Blue};
}

// Whether the control and every frame around it are shown.
bool ShownInModel(const Control& control) {
    // Walks up Container() until it returns null at the top; a lamp inside a hidden housing frame
    // counts as not shown even when the lamp's own Visible() is true.
    for (const Control* c = &control; c != nullptr; c = c->Container()) {
        if (!c->Visible()) {
            return false;
        }
    }
    return true;
}

}  // namespace

// A Qt Test suite; every test starts with the preview window open at 13'700 ms of virtual time.
class frmPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theWindowDrawsItsModel();
    void newColoursShowAtOnce();
    void theMenuBarItemGoesThroughTheProgram();
    void lampsAreRoundAndFilledAtAnyScale();
    void theControllerMenuOpensTheWindow();

private:
    // Finds a widget by its model control's name inside the preview window.
    template <typename Widget>
    Widget* Find(const std::string& name) {
        return testing::FindWidget<Widget>(*window_, name);
    }
    // The colour the window shows at the centre of a control's widget (plus `offset` device
    // pixels).
    QColor ColourAt(const std::string& name, QPoint offset = {});

    // Owns the whole program; window_ and model_ point into it and become invalid once cleanup
    // resets it.
    std::unique_ptr<testing::DesktopSession> session_;
    FormWindow* window_ = nullptr;
    frmPreview* model_ = nullptr;
};

void frmPreviewTest::init() {
    session_ = std::make_unique<testing::DesktopSession>();
    // Phase 2 and phase 6 walking, while phases 1 and 5 flash red beside them and show it.
    session_->simulation->RunUntil(13'700);
    // Opening the form through the program creates its window; the dynamic_cast yields null if it
    // is not a FormWindow, and the QVERIFY below then fails.
    QVERIFY(session_->simulation->Program().Open("frmPreview"));
    window_ = dynamic_cast<FormWindow*>(session_->windows->Window("frmPreview"));
    // The model is taken from the program's intersection, not from the window, so the tests
    // compare two independent sources.
    model_ = session_->simulation->Program().intersection.Window();
    QVERIFY(window_ != nullptr && window_->isVisible());
    QVERIFY(model_ != nullptr);
}

void frmPreviewTest::cleanup() {
    session_.reset();
}

QColor frmPreviewTest::ColourAt(const std::string& name, QPoint offset) {
    // Grabs the whole window afresh on every call, so the colour reflects the latest paint.
    const QImage image = window_->grab().toImage();
    const QWidget* widget = Find<QWidget>(name);
    // Logical centre: the widget's top-left mapped into window coordinates plus half its size; for
    // example a 10x10 widget at (40,20) gives (45,25).
    const QPointF centre =
        QPointF(widget->mapTo(window_, QPoint(0, 0))) + QPointF(widget->width(), widget->height()) / 2;
    // The centre is scaled to device pixels before offset is added, so at ratio 2 the point
    // (45,25) becomes (90,50) and an offset of -20 moves 20 device pixels left.
    return image.pixelColor((centre * image.devicePixelRatio()).toPoint() + offset);
}

void frmPreviewTest::theWindowDrawsItsModel() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Simulated Intersection"));
    // The menu bar lies within the designed outer size.
    QCOMPARE(window_->frameGeometry().size(),
             QSize(TwipsToPixels(model_->form.Rect().Width), TwipsToPixels(model_->form.Rect().Height)));
    QVERIFY(window_->MenuBar() != nullptr);
    // The drawing view starts directly below the menu bar, on a black background.
    QCOMPARE(window_->View().y(), window_->MenuBar()->height());
    QCOMPARE(window_->View().palette().color(QPalette::Window), QColor(Qt::black));
    // Each model control is checked by its kind: a Shape against a LampWidget's state, colour,
    // visibility and geometry; a Frame against a filled background colour; a Label against a
    // transparent QLabel. Controls of other kinds are not checked.
    for (const Control* control : model_->form.Controls()) {
        const std::string& name = control->Name();
        if (const auto* shape = dynamic_cast<const Shape*>(control)) {
            auto* lamp = Find<LampWidget>(name);
            QCOMPARE(lamp->Lit(), shape->Lit());
            QCOMPARE(lamp->LitColour(), ToQColor(shape->LitColour()));
            QCOMPARE(lamp->isVisibleTo(window_), ShownInModel(*shape));
            QCOMPARE(lamp->geometry(), TwipsToPixels(shape->Rect()));
        } else if (const auto* frame = dynamic_cast<const Frame*>(control)) {
            auto* widget = Find<QWidget>(name);
            QCOMPARE(widget->palette().color(QPalette::Window), ToQColor(*frame->BackColour()));
            QVERIFY(widget->autoFillBackground());
            QCOMPARE(widget->isVisibleTo(window_), ShownInModel(*frame));
        } else if (const auto* label = dynamic_cast<const Label*>(control)) {
            auto* text = Find<QLabel>(name);
            QCOMPARE(text->text().toStdString(), label->Caption());
            QCOMPARE(text->isVisibleTo(window_), ShownInModel(*label));
            QVERIFY(!text->autoFillBackground());
        }
    }
    // Phase 2 walking: the northbound through heads' green balls are lit; the southbound
    // left-turn head of Phase 1 (style 0) shows its red arrow on a dark lamp.
    QVERIFY(Find<LampWidget>("shGreen(13)")->Lit());
    QVERIFY(!Find<LampWidget>("shRed(0)")->Lit());
    // isVisible, unlike isVisibleTo, also needs the window itself on screen, which init verified.
    QVERIFY(Find<QLabel>("lblRedArrow(0)")->isVisible());
    QCOMPARE(Find<QLabel>("lblRedArrow(0)")->text(), QStringLiteral("<-"));
    QCOMPARE(Find<QLabel>("lblRedArrow(0)")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(!Find<QLabel>("lblGreenArrow(0)")->isVisible());
    QCOMPARE(ColourAt("shGreen(13)"), QColor(0, 192, 0));
    QCOMPARE(ColourAt("shaHorizontalArm(3)", {-20, 0}), QColor(64, 64, 64));  // "Light Grey" poles
}

void frmPreviewTest::newColoursShowAtOnce() {
    Simulation& simulation = *session_->simulation;
    // Writes three colour slot numbers as strings under the Preview settings key;
    // ApplyPreviewSettings re-reads them, and the open window must repaint without being reopened.
    for (const auto& [name, slot] :
         {std::pair{"RYGHousingColor", "4"}, std::pair{"PedHousingColor", "5"}, std::pair{"SupportPoleColor", "0"}}) {
        simulation.Registry().SetRegValue(HKEY_LOCAL_MACHINE, KeyPath(SettingsKey::Preview), name, slot);
    }
    simulation.Program().intersection.ApplyPreviewSettings();
    // Expected results of slots 4, 5 and 0 for the signal housings, the pedestrian housings and
    // the poles.
    QCOMPARE(Find<QWidget>("fraYellow(6)")->palette().color(QPalette::Window), QColor(231, 207, 0));
    QCOMPARE(Find<QWidget>("fraWalk(3)")->palette().color(QPalette::Window), QColor(0, 0, 0));
    QCOMPARE(Find<LampWidget>("shaVerticalMast(1)")->LitColour(), QColor(195, 195, 195));
    // The pixel on the arm changes too, so the new pole colour is painted, not just stored.
    QCOMPARE(ColourAt("shaHorizontalArm(3)", {-20, 0}), QColor(195, 195, 195));
}

void frmPreviewTest::theMenuBarItemGoesThroughTheProgram() {
    QAction* settings = nullptr;
    // Scans the menu bar's top-level actions for the one labelled Settings; if several matched,
    // the last would be kept.
    for (QAction* action : window_->MenuBar()->actions()) {
        if (action->text() == QStringLiteral("Settings")) {
            settings = action;
        }
    }
    QVERIFY(settings != nullptr);
    QCOMPARE(settings->objectName(), QStringLiteral("mnuSettings"));
    QVERIFY(settings->isEnabled());
    CorvaneProgram& program = session_->simulation->Program();
    int clicks = 0;
    // Wraps the program's own handler so each trigger is counted and the handler still runs.
    const std::function<void()> programsOwn = program.intersection.onSettingsMenu;
    program.intersection.onSettingsMenu = [&] {
        ++clicks;
        programsOwn();
    };
    settings->trigger();
    QCOMPARE(clicks, 1);
    const Form* opened = program.FindForm("frmPreviewSettings");
    // The program must report a window for the settings form exactly when that form is open and
    // visible.
    QCOMPARE(opened != nullptr && opened->Visible(), program.HasWindow("frmPreviewSettings"));

    // A disabled item cannot be chosen.
    model_->mnuSettings.SetEnabled(false);
    QVERIFY(!settings->isEnabled());
    settings->trigger();
    QCOMPARE(clicks, 1);
}

void frmPreviewTest::lampsAreRoundAndFilledAtAnyScale() {
    // Drawn at the screen's own resolution, not scaled up from the logical size.
    const QImage image = window_->grab().toImage();
    // The grab must carry the screen's device pixel ratio and be that many times wider than the
    // window.
    QCOMPARE(image.devicePixelRatio(), window_->devicePixelRatioF());
    QCOMPARE(image.width(), qRound(window_->width() * window_->devicePixelRatioF()));
    // A lit lamp is its colour across its middle and the housing's colour in its corners.
    auto* lamp = Find<LampWidget>("shGreen(13)");
    // The pixel arithmetic below rounds the ratio to a whole number.
    const int ratio = qRound(window_->devicePixelRatioF());
    const QPoint topLeft = lamp->mapTo(window_, QPoint(0, 0)) * ratio;
    // Uses the lamp's width for both sides, so the lamp is taken to be square.
    const int size = lamp->width() * ratio;
    const QColor housing = ToQColor(*model_->fraGreen[13].BackColour());
    // The four corners of the lamp's square must show the housing colour of fraGreen(13), which
    // means the lamp is painted as a circle inside its square.
    for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)}) {
        QCOMPARE(image.pixelColor(topLeft + corner), housing);
    }
    // The centre and the points halfway from it to each edge all lie inside the circle and must
    // show the lit green.
    for (const QPoint inside : {QPoint(size / 2, size / 2), QPoint(size / 4, size / 2), QPoint(size * 3 / 4, size / 2),
                                QPoint(size / 2, size / 4), QPoint(size / 2, size * 3 / 4)}) {
        QCOMPARE(image.pixelColor(topLeft + inside), QColor(0, 192, 0));
    }
}

void frmPreviewTest::theControllerMenuOpensTheWindow() {
    // Closing first means the window exists again afterwards only because the menu item reopened
    // it.
    QVERIFY(session_->simulation->Program().Close("frmPreview"));
    QVERIFY(session_->windows->Window("frmPreview") == nullptr);
    QAction* show = session_->MenuAction(QStringLiteral("Preview"), QStringLiteral("Show Intersection"));
    QVERIFY(show->isEnabled());
    show->trigger();
    QWidget* window = session_->windows->Window("frmPreview");
    QVERIFY(window != nullptr && window->isVisible());
}

QTEST_MAIN(frmPreviewTest)
#include "frmPreviewTest.moc"
