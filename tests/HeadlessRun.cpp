/*
 * Prepares a settings store, runs the controller binary as a headless child process, stops it, and
 * stands in for a relay board with a pseudo-terminal. PrepareHeadlessStore writes the default
 * settings, then points serial port 1 at a device path or writes the port setting as "0".
 * StartHeadless forks and execs the binary on that store, and StopHeadless sends SIGTERM and reaps
 * it. PluggedBoard links a pty's slave at the adapter path, ReadUntil gathers what the controller
 * writes there, and PullOut removes both, as if the adapter were unplugged.
 */
#include "HeadlessRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "TempStore.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsAccess.h"

namespace corvane::testing {

void PrepareHeadlessStore(const std::string& storePath, const std::string& com1Device) {
    RecordingMessageSink messages;
    const std::unique_ptr<SqliteSettingsStore> store = OpenStore(storePath);
    basINIRegistry registry(*store, messages);
    WriteMissingDefaults(registry);
    if (com1Device.empty()) {
        const SettingDefinition& port = Definition(Setting::Port);
        registry.SetRegValue(HKEY_LOCAL_MACHINE, KeyPathOf(port), port.name, "0");
    } else {
        const SettingDefinition& com1 = Definition(Setting::PortDevice, 1);
        registry.SetRegValue(HKEY_LOCAL_MACHINE, KeyPathOf(com1), com1.name, com1Device);
    }
    // The streamed text is evaluated only when the expectation fails, so back() is only read from
    // a non-empty list.
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.back().text;
}

pid_t StartHeadless(const std::string& storePath, const std::vector<std::pair<std::string, std::string>>& environment,
                    int statusRows) {
    const pid_t controller = fork();
    EXPECT_GE(controller, 0) << std::strerror(errno);
    if (controller == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        // A negative statusRows discards stdout; stderr is always discarded.
        dup2(statusRows >= 0 ? statusRows : quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        for (const auto& [name, value] : environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        execl(CORVANE_BINARY, CORVANE_BINARY, "--headless", "--store", storePath.c_str(), nullptr);
        // Reached only if execl fails; _exit skips the parent's exit handlers in the child.
        _exit(127);
    }
    return controller;
}

bool StopHeadless(pid_t controller) {
    kill(controller, SIGTERM);
    int ended = 0;
    if (waitpid(controller, &ended, 0) != controller) {
        return false;
    }
    // A child ended by a signal or a nonzero status counts as failure.
    return WIFEXITED(ended) && WEXITSTATUS(ended) == 0;
}

PluggedBoard::PluggedBoard(std::string name) : name_(std::move(name)) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    const bool made = master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0 &&
                      symlink(ptsname(master_), name_.c_str()) == 0;
    EXPECT_TRUE(made) << std::strerror(errno);
}

PluggedBoard::~PluggedBoard() {
    PullOut();
}

std::string PluggedBoard::ReadUntil(const std::function<bool(const std::string&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kHeadlessSafetyDeadline;
    std::string received;
    char buffer[4096];
    while (!done(received) && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{master_, POLLIN, 0};
        // The one-second poll rechecks the deadline; on timeout the partial text is returned.
        if (poll(&ready, 1, 1000) <= 0) {
            continue;
        }
        const ssize_t got = read(master_, buffer, sizeof buffer);
        if (got > 0) {
            received.append(buffer, static_cast<std::size_t>(got));
        }
    }
    return received;
}

void PluggedBoard::PullOut() {
    if (master_ >= 0) {
        close(master_);
        unlink(name_.c_str());
        // Resetting to -1 lets the destructor call PullOut again harmlessly.
        master_ = -1;
    }
}

}  // namespace corvane::testing
