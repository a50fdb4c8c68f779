// The Preview Settings window drawn offscreen over a program in virtual time: the menu opens it,
// it shows its model (the palette's colours, the six style pictures, each drawn and each
// different, the same six in both frames), its texts fit, and the operator's clicks on the tabs,
// options and Save reach the model.

#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QtTest>
#include <memory>

#include "gui/DesktopSession.h"
#include "preview/frmPreviewSettings.h"
#include "settings/SettingsSchema.h"
#include "sim/Simulation.h"
#include "ui/DesktopWindows.h"
#include "ui/Twips.h"

using namespace corvane;

// Each test builds a fresh DesktopSession and opens the window through OpenFromMenu, which shows
// the splash, runs virtual time to 8'000 and triggers Preview > Settings. The Qt widgets are then
// checked against the frmPreviewSettings model, found by name in the simulation's program.
// CompareOptions walks the model's controls and matches each option button's value with the radio
// button of the same name. Widgets are found by their control names, and an absent one ends the
// test program. Clicks go through real Qt events, and their effect is read back from the model and
// from the Preview key of the simulation's registry.
class PreviewSettingsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theMenuOpensTheWindowShowingItsModel();
    void everyTextFits();
    void eachStylePictureIsDrawnAndDiffersFromTheOthers();
    void clicksOnTabsOptionsAndSaveReachTheModel();

private:
    // Starts the program, opens the window from the controller's menu and returns it.
    QWidget& OpenFromMenu();
    // The model is looked up again on every call rather than kept. The dereference needs the
    // window to be loaded, and every call here comes after OpenFromMenu.
    frmPreviewSettings& Model();
    template <typename Widget>
    static Widget* Find(const QWidget& window, const std::string& name) {
        return testing::FindWidget<Widget>(window, name);
    }
    // Every option button of the window shows its model's selection.
    void CompareOptions(QWidget& window);
    // Clicks the centre of tab `number`, counted from 1, on the QTabBar inside the TabStrip1
    // widget, so the tab strip's own click handling runs.
    static void ClickTab(QWidget& window, int number);
    // The picture widget's pixmap, as drawn.
    static QImage Drawn(QWidget& window, const std::string& name);
    // Returns the stored text of value `name` under the Preview settings key of the simulation's
    // registry.
    std::string StoredPreview(const char* name);

    std::unique_ptr<testing::DesktopSession> session_;
};

void PreviewSettingsWindowTest::init() {
    session_ = std::make_unique<testing::DesktopSession>();
}

void PreviewSettingsWindowTest::cleanup() {
    session_.reset();
}

QWidget& PreviewSettingsWindowTest::OpenFromMenu() {
    session_->windows->Splash().show();
    session_->simulation->RunUntil(8'000);
    return session_->OpenFromMenu(QStringLiteral("Preview"), QStringLiteral("Settings"), "frmPreviewSettings");
}

frmPreviewSettings& PreviewSettingsWindowTest::Model() {
    return *dynamic_cast<frmPreviewSettings*>(session_->simulation->Program().Window("frmPreviewSettings"));
}

void PreviewSettingsWindowTest::CompareOptions(QWidget& window) {
    // Only option buttons are compared; every other control of the form is skipped.
    for (const Control* control : Model().form.Controls()) {
        if (const auto* option = dynamic_cast<const OptionButton*>(control)) {
            QCOMPARE(Find<QRadioButton>(window, option->Name())->isChecked(), option->Value());
        }
    }
}

void PreviewSettingsWindowTest::ClickTab(QWidget& window, int number) {
    auto* tabs = Find<QWidget>(window, "TabStrip1")->findChild<QTabBar*>();
    // tabRect counts from 0, hence number - 1: tab 2 is index 1.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(number - 1).center());
}

QImage PreviewSettingsWindowTest::Drawn(QWidget& window, const std::string& name) {
    return Find<QLabel>(window, name)->pixmap().toImage();
}

std::string PreviewSettingsWindowTest::StoredPreview(const char* name) {
    return session_->simulation->Registry().GetRegValue(HKEY_LOCAL_MACHINE, KeyPath(SettingsKey::Preview), name).Text();
}

void PreviewSettingsWindowTest::theMenuOpensTheWindowShowingItsModel() {
    QWidget& window = OpenFromMenu();
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Preview Settings"));
    const TwipsRect& designed = Model().form.Rect();
    QCOMPARE(window.frameGeometry().size(), QSize(TwipsToPixels(designed.Width), TwipsToPixels(designed.Height)));
    CompareOptions(window);
    // The defaults: Dark Green housings, Medium Green pedestrian housings, Light Grey poles.
    QVERIFY(Find<QRadioButton>(window, "optRYGHousing(1)")->isChecked());
    QVERIFY(Find<QRadioButton>(window, "optPedHousing(2)")->isChecked());
    QVERIFY(Find<QRadioButton>(window, "optSupportPole(3)")->isChecked());
    QVERIFY(Find<QRadioButton>(window, "optLeft(0)")->isChecked());
    // The first tab is current when the window opens. The fourth tab is read at its zero-based
    // index 3.
    QCOMPARE(Find<QWidget>(window, "TabStrip1")->findChild<QTabBar*>()->currentIndex(), 0);
    QCOMPARE(Find<QWidget>(window, "TabStrip1")->findChild<QTabBar*>()->tabText(3), QStringLiteral("Southbound"));
    QCOMPARE(Find<QGroupBox>(window, "fraLeftTurnSignal")->title(), QStringLiteral("Left Turn Signal"));
    QCOMPARE(Find<QLabel>(window, "lblRight(1)")->text(), QStringLiteral("RIGHT\nTURN\nSIGNAL"));
    // Each colour's name on its colour, and the options and pictures in their frames.
    const std::tuple<const char*, const char*, QColor, QColor> colours[] = {
        {"optRYGHousing(0)", "Battleship Grey", QColor(195, 195, 195), QColor(Qt::black)},
        {"optPedHousing(1)", "Dark Green", QColor(1, 126, 95), QColor(Qt::black)},
        {"optSupportPole(3)", "Light Grey", QColor(64, 64, 64), QColor(Qt::white)},
        {"optRYGHousing(4)", "Federal Yellow", QColor(231, 207, 0), QColor(Qt::black)},
        {"optPedHousing(5)", "Black", QColor(0, 0, 0), QColor(Qt::white)}};
    // For each option, the table sets the caption, the Window background, the WindowText colour
    // and a bold font.
    for (const auto& [name, caption, back, fore] : colours) {
        const auto* option = Find<QRadioButton>(window, name);
        QCOMPARE(option->text(), QString::fromUtf8(caption));
        QCOMPARE(option->palette().color(QPalette::Window), back);
        QCOMPARE(option->palette().color(QPalette::WindowText), fore);
        QVERIFY(option->font().bold());
    }
    // Options and pictures are children of their frame group boxes, not of the window itself.
    QCOMPARE(Find<QRadioButton>(window, "optSupportPole(5)")->parentWidget(),
             Find<QGroupBox>(window, "fraSupportPole"));
    QCOMPARE(Find<QLabel>(window, "picRight(4)")->parentWidget(), Find<QGroupBox>(window, "fraRightTurnSignal"));
    // Each picture sits above its option: the picture's bottom edge is higher than the option's
    // top edge.
    QVERIFY(Find<QLabel>(window, "picLeft(0)")->geometry().bottom() <
            Find<QRadioButton>(window, "optLeft(0)")->geometry().top());
}

void PreviewSettingsWindowTest::everyTextFits() {
    QWidget& window = OpenFromMenu();
    // The window's own controls; the tab bar's scroll buttons are never shown.
    for (const Control* control : Model().form.Controls()) {
        // findChild gives null for a control with no widget. Both qobject_casts below then give
        // null, and that control is skipped.
        const auto* widget = window.findChild<QWidget*>(QString::fromStdString(control->Name()));
        // Only text labels are measured; a label that shows a pixmap is skipped.
        if (const auto* label = qobject_cast<const QLabel*>(widget); label != nullptr && label->pixmap().isNull()) {
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
            QVERIFY2(label->height() >= label->sizeHint().height(), qPrintable(label->objectName()));
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->objectName()));
            // A button's bottom edge must lie inside its parent, whether a frame or the window, so
            // no button is clipped at the bottom.
            QVERIFY2(button->geometry().bottom() < button->parentWidget()->height(), qPrintable(button->objectName()));
        }
    }
}

void PreviewSettingsWindowTest::eachStylePictureIsDrawnAndDiffersFromTheOthers() {
    QWidget& window = OpenFromMenu();
    QList<QImage> styles;
    // Each of the kTurnStyleCount pictures in the left frame is compared with its twin in the
    // right frame and with every style drawn before it.
    for (int style = 0; style < kTurnStyleCount; ++style) {
        const std::string name = "picLeft(" + std::to_string(style) + ")";
        const auto* picture = Find<QLabel>(window, name);
        const QImage drawn = Drawn(window, name);
        // Drawn for the widget's size at the screen's resolution.
        QCOMPARE(drawn.size(), picture->size() * picture->devicePixelRatioF());
        QSet<QRgb> colours;
        // Every second pixel in each direction is sampled, a quarter of the image, to collect the
        // distinct colours.
        for (int y = 0; y < drawn.height(); y += 2) {
            for (int x = 0; x < drawn.width(); x += 2) {
                colours.insert(drawn.pixel(x, y));
            }
        }
        // More than 20 distinct sampled colours rules out a blank picture or a flat fill.
        QVERIFY2(colours.size() > 20, name.c_str());
        // The lamps' colours are there: red, yellow and green.
        for (const QRgb lamp : {qRgb(255, 0, 0), qRgb(255, 255, 0), qRgb(0, 192, 0)}) {
            bool found = false;
            for (const QRgb colour : colours) {
                // A sampled colour counts as a lamp's colour when each channel is within 24 of it,
                // so shading still matches. For example, (240, 10, 5) matches red (255, 0, 0): the
                // differences are 15, 10 and 5.
                found = found || (qAbs(qRed(colour) - qRed(lamp)) < 24 && qAbs(qGreen(colour) - qGreen(lamp)) < 24 &&
                                  qAbs(qBlue(colour) - qBlue(lamp)) < 24);
            }
            QVERIFY2(found, name.c_str());
        }
        for (const QImage& other : styles) {
            // QImage comparison is pixel by pixel, so two styles drawn alike fail here.
            QVERIFY2(drawn != other, name.c_str());
        }
        // The right frame's picture of the same style must match this one pixel for pixel.
        QCOMPARE(Drawn(window, "picRight(" + std::to_string(style) + ")"), drawn);
        styles.append(drawn);
    }
}

void PreviewSettingsWindowTest::clicksOnTabsOptionsAndSaveReachTheModel() {
    QWidget& window = OpenFromMenu();
    // Tab 2 gives approach 1: CurrentApproach counts from 0, while the tab number counts from 1.
    ClickTab(window, 2);
    QCOMPARE(Model().CurrentApproach, 1);
    // click() runs the button's full click, signals included, so the model's handler sees it just
    // as it would see the mouse.
    Find<QRadioButton>(window, "optLeft(5)")->click();
    Find<QRadioButton>(window, "optRYGHousing(4)")->click();
    QVERIFY(Model().optLeft.IsSelected(5));
    // The options are exclusive, so the earlier choice, style 0, is unchecked.
    QVERIFY(!Find<QRadioButton>(window, "optLeft(0)")->isChecked());
    CompareOptions(window);

    // Another approach shows its own style; coming back shows the edit.
    ClickTab(window, 3);
    // The approach on tab 3 still shows the default style, 0.
    QVERIFY(Find<QRadioButton>(window, "optLeft(0)")->isChecked());
    QVERIFY(!Find<QRadioButton>(window, "optLeft(5)")->isChecked());
    ClickTab(window, 2);
    QVERIFY(Find<QRadioButton>(window, "optLeft(5)")->isChecked());
    CompareOptions(window);

    // Save writes both edits to the registry, applies the edited style to PreviewHeads[4] and
    // hides the window without any message.
    Find<QPushButton>(window, "cmdSave")->click();
    QCOMPARE(StoredPreview("WBLeft"), std::string("5"));
    QCOMPARE(StoredPreview("RYGHousingColor"), std::string("4"));
    QCOMPARE(session_->simulation->Program().preview.PreviewHeads[4].TurnStyle, 5);
    QVERIFY(!window.isVisible());
    QVERIFY(session_->simulation->Messages().empty());

    // Hidden, still loaded: the menu shows it again as it was; the close box unloads it.
    session_->MenuAction(QStringLiteral("Preview"), QStringLiteral("Settings"))->trigger();
    // The same widget comes back, so Save hid the window rather than destroying it.
    QCOMPARE(session_->windows->Window("frmPreviewSettings"), &window);
    QVERIFY(window.isVisible());
    QVERIFY(Find<QRadioButton>(window, "optLeft(5)")->isChecked());
    // A QPointer becomes null if close() deletes the widget, so the check below holds whether or
    // not the widget survives.
    QPointer<QWidget> closing = &window;
    closing->close();
    // Closing unloads the form from the program model.
    QVERIFY(session_->simulation->Program().FindForm("frmPreviewSettings") == nullptr);
    QVERIFY(closing.isNull() || !closing->isVisible());
}

QTEST_MAIN(PreviewSettingsWindowTest)
#include "PreviewSettingsWindowTest.moc"
