#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "HeadlessRun.h"
#include "TempStore.h"

namespace corvane::testing {
namespace {

// A signal sent to a running headless controller, and a second one when the first must not end it.
struct SignalCase {
    const char* name;
    int first;
    int then;  // 0: the first signal ends the program
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

// One descriptor, closed with its owner.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// A status row that is not the loader's shows the controller window running its ticks.
bool ControllerRunning(const std::string& rows) {
    for (std::size_t start = 0, end; (end = rows.find('\n', start)) != std::string::npos; start = end + 1) {
        if (rows.compare(start, 10, "starting: ") != 0) {
            return true;
        }
    }
    return false;
}

// Reads `fd` until `done` holds for what was read, the writer has gone, or the safety deadline.
std::string ReadUntil(int fd, const std::function<bool(const std::string&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kHeadlessSafetyDeadline;
    std::string received;
    char buffer[1024];
    while (!done(received) && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 1000) <= 0) {
            continue;
        }
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            received.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    return received;
}

class HeadlessSignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(HeadlessSignalTest, TheRelayBoardHearsAllOffLastAndTheProgramEndsInOrder) {
    // The relay board: the master of a pseudo-terminal whose slave is the store's COM1 device.
    Descriptor board(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK));
    ASSERT_GE(board.Get(), 0) << std::strerror(errno);
    ASSERT_EQ(grantpt(board.Get()), 0);
    ASSERT_EQ(unlockpt(board.Get()), 0);
    const std::string device = ptsname(board.Get());

    TempDir dir;
    const std::string storePath = dir.File("settings.db");
    PrepareHeadlessStore(storePath, device);

    int statusPipe[2];
    ASSERT_EQ(pipe2(statusPipe, O_CLOEXEC), 0);
    const pid_t controller = StartHeadless(storePath, {}, statusPipe[1]);
    ASSERT_GE(controller, 0);
    close(statusPipe[1]);
    const Descriptor status(statusPipe[0]);

    const std::string rows = ReadUntil(status.Get(), ControllerRunning);
    if (!ControllerRunning(rows)) {
        kill(controller, SIGKILL);
        waitpid(controller, nullptr, 0);
        FAIL() << "the controller did not come to run: " << rows;
    }

    kill(controller, GetParam().first);
    if (GetParam().then != 0) {
        kill(controller, GetParam().then);
    }
    // The program's end closes the slave, and the master reads to the end of what it was sent.
    const std::string relay = ReadUntil(board.Get(), [](const std::string&) { return false; });
    int ended = 0;
    ASSERT_EQ(waitpid(controller, &ended, 0), controller);
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << "wait status " << ended;
    ASSERT_GE(relay.size(), 3U) << relay;
    EXPECT_EQ(relay.substr(relay.size() - 3), "F0\r") << relay;
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, HeadlessSignalTest,
                         ::testing::Values(SignalCase{"Terminate", SIGTERM, 0}, SignalCase{"Interrupt", SIGINT, 0},
                                           SignalCase{"HangUp", SIGHUP, 0}, SignalCase{"Quit", SIGQUIT, 0},
                                           SignalCase{"User1", SIGUSR1, 0}, SignalCase{"User2", SIGUSR2, 0},
                                           // A reader of the status rows that went away must not stop the lamps.
                                           SignalCase{"BrokenPipeIgnored", SIGPIPE, SIGTERM}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::testing
