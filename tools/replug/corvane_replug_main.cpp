// corvane-replug: pulls the relay board's USB adapter out of a running headless controller and
// plugs it back in, again and again, and measures how soon the board is back with the full lamp
// state and what the controller costs while the board is gone.
//
// The adapter is a pseudo-terminal behind a device name (a symlink, as udev makes one) that the
// store names as COM1: pulling closes the pty's board side and removes the name; plugging in
// makes a new pty and points the name at it. Exits 1 when a cycle is not back within the limit
// with the full state, 2 on a usage or set-up error.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "settings/LoaderSteps.h"
#include "settings/SettingValue.h"
#include "settings/SettingsAccess.h"
#include "settings/SqliteSettingsStore.h"

namespace corvane {
namespace {

constexpr const char* kUsage = R"(usage: corvane-replug [--cycles N] [--gone-ms N] [--limit-ms N]

Starts corvane --headless on a fresh store whose COM1 is a pseudo-terminal behind a symlink,
then N times (default 20) pulls the board out for --gone-ms (default 3000) and up to a second
more, plugs a new one in and waits for "CPA00000000", "F0" and every terminal of the three
groups. Prints each cycle's time from plugging in to the full state, the controller's CPU use
while the board was gone and while it was there, and the messages it printed. A cycle slower
than --limit-ms (default 2000) fails the run.
)";

using Clock = std::chrono::steady_clock;

struct ReplugOptions {
    int cycles = 20;
    int goneMs = 3000;
    int limitMs = 2000;
};

std::optional<int> PositiveInteger(const std::string& text) {
    const std::optional<double> number = ParseNumber(text);
    if (!number || *number < 1 || *number > 1e7 || *number != static_cast<int>(*number)) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

std::optional<ReplugOptions> ParseOptions(int argc, char** argv) {
    ReplugOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::cout << kUsage;
            std::exit(0);
        }
        int* target = option == "--cycles"     ? &options.cycles
                      : option == "--gone-ms"  ? &options.goneMs
                      : option == "--limit-ms" ? &options.limitMs
                                               : nullptr;
        const std::optional<int> value = i + 1 < argc ? PositiveInteger(argv[i + 1]) : std::nullopt;
        if (target == nullptr || !value) {
            std::cerr << "corvane-replug: " << option << ": not an option with a positive whole number\n" << kUsage;
            return std::nullopt;
        }
        *target = *value;
        ++i;
    }
    return options;
}

// The board's side of one pseudo-terminal, reachable under the adapter's name while plugged in.
class Board {
public:
    explicit Board(const std::string& adapter) : adapter_(adapter) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 ||
            symlink(ptsname(master_), adapter_.c_str()) != 0) {
            throw std::runtime_error(std::string("cannot make a board: ") + std::strerror(errno));
        }
    }
    ~Board() { PullOut(); }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Everything the controller sent until `deadline`, or until `done` holds for it.
    template <typename Done>
    std::string ReadUntil(Clock::time_point deadline, Done done) {
        std::string received;
        char buffer[4096];
        while (!done(received) && Clock::now() < deadline) {
            pollfd ready{master_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) <= 0) {
                continue;
            }
            const ssize_t got = read(master_, buffer, sizeof buffer);
            if (got > 0) {
                received.append(buffer, static_cast<std::size_t>(got));
            }
        }
        return received;
    }

    void PullOut() {
        if (master_ >= 0) {
            close(master_);
            unlink(adapter_.c_str());
            master_ = -1;
        }
    }

private:
    std::string adapter_;
    int master_ = -1;
};

// Whether `received` holds the set-up and then a message for every one of the eight terminals.
bool FullStateAfterSetUp(const std::string& received) {
    const std::size_t setUp = received.find("CPA00000000\rF0\r");
    if (setUp == std::string::npos) {
        return false;
    }
    std::set<char> terminals;
    std::istringstream messages(received.substr(setUp + 15));
    std::string message;
    while (std::getline(messages, message, '\r')) {
        if (message.size() == 2 && (message[0] == 'N' || message[0] == 'F')) {
            terminals.insert(message[1]);
        }
    }
    return terminals.size() == 8;
}

// The CPU time process `pid` has used, in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which is in parentheses and may hold spaces.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) {
            user = std::stol(field);
        } else if (i == 15) {
            system = std::stol(field);
        }
    }
    return user + system;
}

double Percent(long ticks, Clock::duration spent) {
    const double seconds = std::chrono::duration<double>(spent).count();
    return seconds > 0 ? 100.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds : 0;
}

long CountLines(const std::string& path, const std::string& containing) {
    std::ifstream in(path);
    long count = 0;
    for (std::string line; std::getline(in, line);) {
        count += line.find(containing) != std::string::npos ? 1 : 0;
    }
    return count;
}

int Run(const ReplugOptions& options) {
    char folderTemplate[] = "/tmp/corvane-replug-XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr) {
        std::cerr << "corvane-replug: cannot make a folder: " << std::strerror(errno) << '\n';
        return 2;
    }
    const std::filesystem::path folder = folderTemplate;
    const std::string storePath = folder / "settings.db";
    const std::string adapter = folder / "ttyRelay";
    const std::string errors = folder / "stderr.txt";
    {
        OpenedStore opened = SqliteSettingsStore::Open(storePath);
        if (!opened.store) {
            std::cerr << "corvane-replug: " << opened.error << '\n';
            return 2;
        }
        RecordingMessageSink messages;
        basINIRegistry registry(*opened.store, messages);
        WriteMissingDefaults(registry);
        const SettingDefinition& com1 = Definition(Setting::PortDevice, 1);
        registry.SetRegValue(HKEY_LOCAL_MACHINE, KeyPathOf(com1), com1.name, adapter);
        if (!messages.messages.empty()) {
            std::cerr << "corvane-replug: " << messages.messages.back().text << '\n';
            return 2;
        }
    }

    auto board = std::make_unique<Board>(adapter);
    const pid_t controller = fork();
    if (controller == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        const int log = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(quiet, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        execl(CORVANE_BINARY, CORVANE_BINARY, "--headless", "--store", storePath.c_str(), nullptr);
        _exit(127);
    }
    // The start-up flash has the board's terminals switching: the controller runs.
    const std::string started = board->ReadUntil(Clock::now() + std::chrono::seconds(30), FullStateAfterSetUp);
    if (!FullStateAfterSetUp(started)) {
        std::cerr << "corvane-replug: the controller never drove the board (" << started.size()
                  << " bytes received); it said:\n"
                  << std::ifstream(errors).rdbuf();
        kill(controller, SIGKILL);
        waitpid(controller, nullptr, 0);
        return 2;
    }

    const auto gone = std::chrono::milliseconds(options.goneMs);
    const auto limit = std::chrono::milliseconds(options.limitMs);
    const auto there = std::chrono::seconds(2);
    long goneTicks = 0, thereTicks = 0;
    Clock::duration goneTime{}, thereTime{};
    std::vector<double> backMs;
    int failed = 0;
    for (int cycle = 1; cycle <= options.cycles; ++cycle) {
        const long beforePull = CpuTicks(controller);
        const Clock::time_point pulled = Clock::now();
        board->PullOut();
        // Nobody to read: the controller alone spends CPU now. Each cycle's time away is a little
        // longer, so that plugging in falls on every part of the controller's second.
        std::this_thread::sleep_until(pulled + gone + std::chrono::milliseconds(cycle * 337 % 1000));
        goneTicks += CpuTicks(controller) - beforePull;
        goneTime += Clock::now() - pulled;

        board = std::make_unique<Board>(adapter);
        const Clock::time_point plugged = Clock::now();
        const std::string received = board->ReadUntil(plugged + std::chrono::seconds(10), FullStateAfterSetUp);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - plugged).count();
        const bool back = FullStateAfterSetUp(received) && ms <= static_cast<double>(limit.count());
        failed += back ? 0 : 1;
        backMs.push_back(ms);
        std::printf("cycle %2d: back with the full state after %6.0f ms%s\n", cycle, ms, back ? "" : "  FAILED");

        // The board in use for a while, as the field would have it.
        const long beforeThere = CpuTicks(controller);
        const Clock::time_point since = Clock::now();
        board->ReadUntil(since + there, [](const std::string&) { return false; });
        thereTicks += CpuTicks(controller) - beforeThere;
        thereTime += Clock::now() - since;
    }
    kill(controller, SIGTERM);
    int status = 0;
    waitpid(controller, &status, 0);
    board.reset();

    std::sort(backMs.begin(), backMs.end());
    std::printf("cycles: %d, back within %d ms: %d\n", options.cycles, options.limitMs, options.cycles - failed);
    std::printf("back after: min %.0f ms, median %.0f ms, max %.0f ms\n", backMs.front(), backMs[backMs.size() / 2],
                backMs.back());
    std::printf("CPU while gone: %.2f %% (%ld ticks in %.1f s); while there: %.2f %%\n", Percent(goneTicks, goneTime),
                goneTicks, std::chrono::duration<double>(goneTime).count(), Percent(thereTicks, thereTime));
    std::printf("messages: %ld lost, %ld back\n", CountLines(errors, "stopped working"),
                CountLines(errors, "works again"));
    std::printf("controller ended with status %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
    const std::optional<corvane::ReplugOptions> options = corvane::ParseOptions(argc, argv);
    if (!options) {
        return 2;
    }
    try {
        return corvane::Run(*options);
    } catch (const std::exception& error) {
        std::cerr << "corvane-replug: " << error.what() << '\n';
        return 2;
    }
}
