#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/MessageSink.h"
#include "platform/TermiosSerialLine.h"

namespace corvane {
namespace {

// How the child dies once the relay port is open.
struct Crash {
    const char* name;
    int signalNumber;
    void (*die)();
};

void PrintTo(const Crash& c, std::ostream* os) {
    *os << c.name;
}

void Segfault() {
    raise(SIGSEGV);
}
void BusError() {
    raise(SIGBUS);
}
void FloatingPointError() {
    raise(SIGFPE);
}
void Abort() {
    std::abort();
}

// A child that dies of its signal on purpose leaves no core file behind.
void WithoutCoreDump() {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

// The relay board's end of a pseudo-terminal. The test holds no descriptor of the slave, so once
// the child is gone everything it wrote can be read to the end without waiting for anything.
class BoardEnd {
public:
    BoardEnd() : master_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK)) {
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
            ADD_FAILURE() << "pseudo-terminal: " << std::strerror(errno);
            return;
        }
        slavePath_ = ptsname(master_);
    }
    ~BoardEnd() {
        if (master_ >= 0) {
            close(master_);
        }
    }
    BoardEnd(const BoardEnd&) = delete;
    BoardEnd& operator=(const BoardEnd&) = delete;

    const std::string& SlavePath() const { return slavePath_; }

    // Everything written to the port, read after its writer has closed it.
    std::string Received() const {
        std::string received;
        char buffer[256];
        for (;;) {
            const ssize_t got = read(master_, buffer, sizeof buffer);
            if (got > 0) {
                received.append(buffer, static_cast<std::size_t>(got));
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else {
                return received;
            }
        }
    }

private:
    int master_;
    std::string slavePath_;
};

// Forks a child that opens the board's port as COM 1 (COM 2 names no device), writes "N1\r" and
// then does `crash` with the open line. Returns the child's wait status.
template <typename CrashAction>
int StatusOfChildThat(const BoardEnd& board, CrashAction crash) {
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return -1;
    }
    if (child == 0) {
        WithoutCoreDump();
        RecordingMessageSink messages;
        TermiosSerialLine line([&board](int port) { return port == 1 ? board.SlavePath() : std::string(); }, messages);
        if (!line.Open(1).opened) {
            _exit(3);
        }
        line.Write("N1\r");
        crash(line);
        _exit(4);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "waitpid: " << std::strerror(errno);
    }
    return status;
}

class RelayCrashStopTest : public ::testing::TestWithParam<Crash> {};

TEST_P(RelayCrashStopTest, ACrashWithThePortOpenSendsAllOffAndStillDiesOfItsSignal) {
    BoardEnd board;
    ASSERT_FALSE(board.SlavePath().empty());
    const int status = StatusOfChildThat(board, [](TermiosSerialLine&) { GetParam().die(); });
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), GetParam().signalNumber);
    EXPECT_EQ(board.Received(), "N1\rF0\r");
}

INSTANTIATE_TEST_SUITE_P(Crashes, RelayCrashStopTest,
                         ::testing::Values(Crash{"Segfault", SIGSEGV, Segfault}, Crash{"BusError", SIGBUS, BusError},
                                           Crash{"FloatingPointError", SIGFPE, FloatingPointError},
                                           Crash{"Abort", SIGABRT, Abort}),
                         [](const ::testing::TestParamInfo<Crash>& info) { return std::string(info.param.name); });

TEST(RelayCrashStopTest, ACrashAfterThePortClosedWritesNothingMore) {
    BoardEnd board;
    ASSERT_FALSE(board.SlavePath().empty());
    const int status = StatusOfChildThat(board, [&board](TermiosSerialLine& line) {
        // A descriptor opened after the port closed may take its number; it must not hear "F0".
        line.Open(2);  // a port with no device: the first is closed and nothing opens
        if (open(board.SlavePath().c_str(), O_RDWR | O_NOCTTY) < 0) {
            _exit(5);
        }
        raise(SIGSEGV);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(board.Received(), "N1\r");
}

}  // namespace
}  // namespace corvane
