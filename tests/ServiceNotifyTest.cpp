// The headless controller started as systemd starts a notify service with a watchdog: it says
// READY=1 once running, then WATCHDOG=1 again and again. The test plays systemd's side of the
// notify socket.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TempStore.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsAccess.h"

namespace corvane::testing {
namespace {

// Only a safety net against a hung program: every wait returns as soon as what it waits for has
// come, and no result depends on how long anything took.
constexpr std::chrono::seconds kSafetyDeadline{60};

// The datagrams the program sends to `socket` until `count` have come or the safety deadline.
std::vector<std::string> Receive(int socket, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + kSafetyDeadline;
    std::vector<std::string> received;
    char buffer[4096];
    while (received.size() < count && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{socket, POLLIN, 0};
        if (poll(&ready, 1, 1000) <= 0) {
            continue;
        }
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        if (got >= 0) {
            received.emplace_back(buffer, static_cast<std::size_t>(got));
        }
    }
    return received;
}

TEST(ServiceNotifyTest, AHeadlessControllerSaysReadyThenKeepsTellingTheWatchdogItIsAlive) {
    TempDir dir;
    const std::string socketPath = dir.File("notify");
    const int notify = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(notify, 0) << std::strerror(errno);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(notify, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);

    // A store without a relay port, so the controller leaves the machine's serial ports alone.
    const std::string storePath = dir.File("settings.db");
    {
        RecordingMessageSink messages;
        const std::unique_ptr<SqliteSettingsStore> store = OpenStore(storePath);
        basINIRegistry registry(*store, messages);
        WriteMissingDefaults(registry);
        const SettingDefinition& port = Definition(Setting::Port);
        registry.SetRegValue(HKEY_LOCAL_MACHINE, KeyPathOf(port), port.name, "0");
        ASSERT_TRUE(messages.messages.empty()) << messages.messages.back().text;
    }
    const pid_t controller = fork();
    ASSERT_GE(controller, 0) << std::strerror(errno);
    if (controller == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // A watchdog of 0.2 s: a ping every 0.1 s.
        setenv("NOTIFY_SOCKET", socketPath.c_str(), 1);
        setenv("WATCHDOG_USEC", "200000", 1);
        execl(CORVANE_BINARY, CORVANE_BINARY, "--headless", "--store", storePath.c_str(), nullptr);
        _exit(127);
    }

    const std::vector<std::string> told = Receive(notify, 4);
    kill(controller, SIGTERM);
    int ended = 0;
    ASSERT_EQ(waitpid(controller, &ended, 0), controller);
    close(notify);
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << "wait status " << ended;
    EXPECT_EQ(told, (std::vector<std::string>{"READY=1", "WATCHDOG=1", "WATCHDOG=1", "WATCHDOG=1"}));
}

}  // namespace
}  // namespace corvane::testing
