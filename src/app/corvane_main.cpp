// corvane: the desktop controller, its headless variant for a cabinet PC, and the screenshots.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/CorvaneOptions.h"
#include "app/HeadlessStatus.h"
#include "app/ServiceNotifier.h"
#include "platform/MessageTee.h"
#include "platform/ProgramInfo.h"
#include "platform/SerialLineTap.h"
#include "platform/StreamMessageSink.h"
#include "platform/SystemClock.h"
#include "platform/TermiosSerialLine.h"
#include "program/CorvaneProgram.h"
#include "settings/SettingsAccess.h"
#include "settings/SqliteConflictLog.h"
#include "settings/SqliteSettingsStore.h"
#include "settings/StoreLocation.h"
#include "sim/Simulation.h"
#include "sim/SimulationScript.h"
#include "sim/TraceWriter.h"
#include "ui/DesktopWindows.h"
#include "ui/MessageBoxSink.h"
#include "ui/QtTimerHost.h"
#include "ui/ShutdownSignals.h"
#include "ui/Twips.h"

namespace corvane {
namespace {

// A screen for a program without one: 1920 x 1080 pixels.
constexpr ScreenSize kHeadlessScreen{28800, 16200};

// Uses the primary screen's available area in twips, or the fixed 1920 x 1080 size when there is
// no screen.
ScreenSize PrimaryScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return kHeadlessScreen;
    }
    const QRect area = screen->availableGeometry();
    return {PixelsToTwips(area.width()), PixelsToTwips(area.height())};
}

// Everything a running controller needs besides its windows, on real time and a real port.
class RunningController {
public:
    // The members are built in declaration order and each lambda or reference uses only members
    // built before it: messages_ reaches trace_, registry_ needs messages_, port_ reads its device
    // from registry_, line_ wraps port_, and program_ takes them all.
    RunningController(SettingsStore& store, ConflictLog& conflictLog, MessageSink& shown, const CorvaneOptions& options,
                      ScreenSize screen, std::chrono::steady_clock::time_point started)
        : started_(started),
          trace_(options.trace
                     ? std::make_unique<TraceWriter>(
                           std::cout, *options.trace, [this] { return ElapsedMs(); }, TraceWriter::Flush::kEachLine)
                     : nullptr),
          messages_(shown,
                    [this](std::string_view text) {
                        // Every message also goes into the trace, when there is one.
                        if (trace_) {
                            trace_->Message(text);
                        }
                    }),
          registry_(store, messages_),
          port_([this](int port) { return PortDevice(registry_, port); }, messages_),
          line_(port_,
                [this](std::string_view bytes) {
                    // Each byte string written to the relay board is traced before it reaches the
                    // port.
                    if (trace_) {
                        trace_->RelayWritten(bytes);
                    }
                }),
          program_(ControllerServices{registry_, timers_, clock_, line_, messages_, screen, conflictLog}) {
        // The trace follows the program only once it is fully built.
        if (trace_) {
            trace_->Follow(program_);
        }
    }

    CorvaneProgram& Program() { return program_; }
    TimerHost& Timers() { return timers_; }
    // The shut-down of closing the controller window, when it is open.
    void ShutDown() {
        // Runs the main window's own unload only if that window exists and is showing; otherwise
        // there is nothing to close.
        if (frmMain* main = program_.MainWindow(); main != nullptr && main->display.form.Visible()) {
            main->Form_Unload();
        }
        // Output written to standard output is flushed before the event loop stops.
        std::cout.flush();
    }

private:
    // Milliseconds since started_, on the steady clock, so changes to the wall clock do not move
    // trace times.
    std::int64_t ElapsedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_)
            .count();
    }

    std::chrono::steady_clock::time_point started_;
    // Null when no trace was asked for; every use checks it.
    std::unique_ptr<TraceWriter> trace_;
    MessageTee messages_;
    basINIRegistry registry_;
    QtTimerHost timers_;
    SystemClock clock_;
    TermiosSerialLine port_;
    SerialLineTap line_;
    CorvaneProgram program_;
};

// Text for a store that could not be opened, with the store's own account of the problem.
std::string StoreProblem(const std::string& path, const OpenedStore& opened) {
    return "Corvane cannot use its settings store " + path + ":\n" + opened.Problem(path);
}

// Text for a store that opened but refuses writes; the controller still runs.
std::string WritesRefused(const std::string& path, const OpenedStore& opened) {
    return "The settings store " + path + ": " + opened.writesRefused + ".";
}

// The moment the program started, from which its trace counts.
const std::chrono::steady_clock::time_point kStarted = std::chrono::steady_clock::now();

// Every local here is destroyed in reverse order when exec returns, so the windows go before the
// controller and the controller before the store.
int RunDesktop(int argc, char** argv, const CorvaneOptions& options, const std::string& storePath) {
    QApplication app(argc, argv);
    // Opens the store with its default access.
    OpenedStore opened = SqliteSettingsStore::Open(storePath);
    if (!opened.store) {
        QMessageBox::warning(nullptr, QString::fromUtf8(kProgramTitle),
                             QString::fromStdString(StoreProblem(storePath, opened)));
        // Exit status 2 when the store cannot be used, as for a usage error.
        return 2;
    }
    const std::unique_ptr<SqliteConflictLog> conflictLog = SqliteConflictLog::Open(storePath);
    MessageBoxSink boxes;
    // A refused write is a warning, not a stop.
    if (!opened.writesRefused.empty()) {
        boxes.ShowMessage(kProgramTitle, WritesRefused(storePath, opened), MessageIcon::Warning);
    }
    const ScreenSize screen = PrimaryScreen();
    RunningController controller(*opened.store, *conflictLog, boxes, options, screen, kStarted);
    DesktopWindows windows(controller.Program(), screen, [&app] { app.quit(); });
    // On SIGINT or SIGTERM, runs the same shut-down as closing the main window, then leaves the
    // event loop.
    ShutdownSignals shutdownOnSignal([&] {
        controller.ShutDown();
        app.quit();
    });
    // The watchdog timer runs on the controller's own timer host, so it shares the event loop with
    // the controller's ticks.
    ServiceNotifier service(controller.Timers());
    // Starts the program first, then shows the splash, then sends READY=1 last, so the service
    // manager hears of a start only once the controller has begun.
    controller.Program().Start();
    windows.Splash().show();
    service.Started();
    return app.exec();
}

// Follows the same steps as RunDesktop, with messages printed to standard error and status rows in
// place of windows.
int RunHeadless(int argc, char** argv, const CorvaneOptions& options, const std::string& storePath) {
    QCoreApplication app(argc, argv);
    OpenedStore opened = SqliteSettingsStore::Open(storePath);
    if (!opened.store) {
        std::cerr << "corvane: " << StoreProblem(storePath, opened) << '\n';
        return 2;
    }
    const std::unique_ptr<SqliteConflictLog> conflictLog = SqliteConflictLog::Open(storePath);
    StreamMessageSink printed(std::cerr, "corvane: ");
    if (!opened.writesRefused.empty()) {
        printed.ShowMessage(kProgramTitle, WritesRefused(storePath, opened), MessageIcon::Warning);
    }
    RunningController controller(*opened.store, *conflictLog, printed, options, kHeadlessScreen, kStarted);
    // Status rows go to standard output alongside any trace lines.
    HeadlessStatus status(controller.Timers(), controller.Program(), std::cout);
    ShutdownSignals shutdownOnSignal([&] {
        controller.ShutDown();
        app.quit();
    });
    ServiceNotifier service(controller.Timers());
    controller.Program().Start();
    status.Start();
    service.Started();
    return app.exec();
}

// Draws the windows of a program started on a fresh store, in virtual time, so the pictures are
// the same on every machine: the start-up window halfway, then the controller in Run.
int RunScreenshots(int argc, char** argv, const std::string& directory) {
    // Set before QApplication is built, so the windows render without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::error_code error;
    // A failed create is not checked here; the PNG save reports it instead.
    std::filesystem::create_directories(directory, error);
    const std::filesystem::path storeFolder =
        std::filesystem::temp_directory_path() / ("corvane-screenshot-" + std::to_string(getpid()));
    std::filesystem::remove_all(storeFolder, error);
    OpenedStore opened = SqliteSettingsStore::Open((storeFolder / "settings.db").string());
    if (!opened.store) {
        std::cerr << "corvane: " << opened.error << '\n';
        return 2;
    }
    std::unique_ptr<SqliteConflictLog> conflictLog = SqliteConflictLog::Open((storeFolder / "settings.db").string());
    // Set to 2 by any failed save or refused action, but the remaining pictures are still drawn.
    int status = 0;
    {
        Simulation simulation(*opened.store, *conflictLog, *ParseLocalDateTime("2026-12-07 07:00:00"));
        DesktopWindows windows(simulation.Program(), Simulation::kScreen, [] {});
        auto save = [&](QWidget& window, const char* name) {
            const QString file = QDir(QString::fromStdString(directory)).filePath(QString::fromUtf8(name));
            if (!window.grab().save(file)) {
                std::cerr << "corvane: cannot write " << file.toStdString() << '\n';
                status = 2;
            }
        };
        // Operator actions, one per line as a script gives them without its times, done now.
        auto operate = [&](const std::string& actions) {
            // Gives every line the time 0 so that the script parser accepts it and the simulation
            // performs all of them at once.
            std::istringstream lines(actions);
            std::string script, line;
            while (std::getline(lines, line)) {
                script += "0 " + line + '\n';
            }
            std::istringstream in(script);
            for (const ScriptAction& action : ParseSimulationScript(in).actions) {
                if (const std::optional<std::string> refused = simulation.Perform(action)) {
                    std::cerr << "corvane: " << *refused << '\n';
                    status = 2;
                }
            }
        };
        windows.Splash().show();
        simulation.RunUntil(450);
        // The splash is saved part way through start-up, before the main window replaces it.
        save(windows.Splash(), "splash.png");
        simulation.RunUntil(13'350);  // phase 2 and phase 6 walking
        save(*windows.Main(), "main-run.png");
        simulation.Program().Open("frmPolicePanel");
        save(*windows.PolicePanel(), "police-panel.png");
        simulation.Program().Open("frmAbout");
        save(*windows.Window("frmAbout"), "about.png");
        // Three windows that need no setup of their own, each opened and saved.
        for (const auto& [window, file] :
             {std::pair{"frmTiming", "programming.png"}, std::pair{"frmSetup", "configuration.png"},
              std::pair{"frmSerialPort", "com-port.png"}}) {
            simulation.Program().Open(window);
            save(*windows.Window(window), file);
        }
        simulation.Program().Open("frmPreview");
        save(*windows.Window("frmPreview"), "intersection.png");
        // A mix of the turn styles that share the through head's housing, chosen as an operator
        // would, then shown while phases 1 and 5 have their green arrows.
        operate(R"(open frmPreviewSettings
click frmPreviewSettings.optLeft(3)
click frmPreviewSettings.optRight(4)
click frmPreviewSettings.TabStrip1(2)
click frmPreviewSettings.optLeft(4)
click frmPreviewSettings.optRight(5)
click frmPreviewSettings.TabStrip1(3)
click frmPreviewSettings.optLeft(5)
click frmPreviewSettings.optRight(3)
click frmPreviewSettings.TabStrip1(4)
click frmPreviewSettings.optLeft(3)
click frmPreviewSettings.optRight(5))");
        save(*windows.Window("frmPreviewSettings"), "preview-settings.png");
        // The turn styles are saved only after the settings window's picture is taken, so it shows
        // the choices still unsaved.
        operate("click frmPreviewSettings.cmdSave");
        simulation.RunUntil(42'000);
        save(*windows.Window("frmPreview"), "intersection-turn-styles.png");
        // A real conflict for the Conflict Log: ring 2, out of sight with four phases in use, runs
        // ahead of a long phase 1 Walk (from 74.1) until eight phases are stored again.
        operate(R"(set \SOFTWARE\Vek\Corvane PhasesInUse 4
set \SOFTWARE\Vek\Corvane\Prog3\Phase1 1 20)");
        simulation.RunUntil(92'000);  // phase 1 green, phase 7 green since 91.1
        // Restoring eight phases makes ring 2 visible again for the conflict log.
        operate(R"(set \SOFTWARE\Vek\Corvane PhasesInUse 8)");
        simulation.RunUntil(92'100);
        operate("open frmConflictLog");
        save(*windows.Window("frmConflictLog"), "conflict-log.png");
    }
    // The conflict log and store are closed before their folder is removed.
    conflictLog.reset();
    opened.store.reset();
    std::filesystem::remove_all(storeFolder, error);
    return status;
}

}  // namespace
}  // namespace corvane

// Checks the options in a fixed order: a parse error, then help, then version, then screenshots,
// and only then a running controller.
int main(int argc, char** argv) {
    using namespace corvane;
    std::string error;
    const std::optional<CorvaneOptions> options =
        ParseCorvaneOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "corvane: " << error << "\n\n" << kCorvaneUsage;
        return 2;
    }
    if (options->help) {
        std::cout << kCorvaneUsage;
        return 0;
    }
    if (options->version) {
        std::cout << kProgramTitle << ' ' << VersionLine() << '\n';
        return 0;
    }
    // The screenshot mode ignores --store and --headless and uses a store of its own.
    if (!options->screenshotDirectory.empty()) {
        return RunScreenshots(argc, argv, options->screenshotDirectory);
    }
    // An explicit --store wins over the default path.
    const std::string storePath = options->storePath.empty() ? DefaultStorePath() : options->storePath;
    return options->headless ? RunHeadless(argc, argv, *options, storePath)
                             : RunDesktop(argc, argv, *options, storePath);
}
