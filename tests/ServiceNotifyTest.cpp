// The headless controller started as systemd starts a notify service with a watchdog: it says
// READY=1 once running, then WATCHDOG=1 again and again. The test plays systemd's side of the
// notify socket.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "TempStore.h"

namespace corvane::testing {
namespace {

// The datagrams the program sends to `socket` until `count` have come or the safety deadline.
std::vector<std::string> Receive(int socket, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + kHeadlessSafetyDeadline;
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

    // Without a relay port, so the controller leaves the machine's serial ports alone.
    const std::string storePath = dir.File("settings.db");
    PrepareHeadlessStore(storePath, "");
    // A watchdog of 0.2 s: a ping every 0.1 s.
    const pid_t controller = StartHeadless(storePath, {{"NOTIFY_SOCKET", socketPath}, {"WATCHDOG_USEC", "200000"}});
    ASSERT_GT(controller, 0);

    const std::vector<std::string> told = Receive(notify, 4);
    EXPECT_TRUE(StopHeadless(controller));
    close(notify);
    EXPECT_EQ(told, (std::vector<std::string>{"READY=1", "WATCHDOG=1", "WATCHDOG=1", "WATCHDOG=1"}));
}

}  // namespace
}  // namespace corvane::testing
