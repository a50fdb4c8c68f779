#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TempStore.h"
#include "platform/ProgramInfo.h"
#include "platform/TermiosSerialLine.h"

namespace corvane {
namespace {

using namespace std::string_literals;

// How long the board's side waits for what it expects. Only a safety net against a hung test: every
// wait returns as soon as what it waits for has happened, and nothing asserts on how long it took.
constexpr std::chrono::seconds kSafetyDeadline{10};
// How often a board with nothing to read looks again.
constexpr int kLookAgainMs = 10;

// A pseudo-terminal pair: the line opens the slave by its path, the test plays the relay board on
// the master. The test keeps a descriptor of the slave too, to look at its settings and input.
class PseudoTerminal {
public:
    PseudoTerminal() {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) {
            ADD_FAILURE() << "openpty: " << std::strerror(errno);
            return;
        }
        path_ = ttyname(slave_);
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~PseudoTerminal() {
        CloseBoard();
        if (slave_ >= 0) {
            close(slave_);
        }
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& Path() const { return path_; }
    int Slave() const { return slave_; }

    // Reads what the line sends until `done` holds for everything read so far, or the deadline
    // passes. `waiting`, when given, runs whenever nothing has come for a moment, so a test can go
    // on writing until the line lets its bytes through.
    std::string ReadBoardUntil(const std::function<bool(const std::string&)>& done,
                               const std::function<void()>& waiting = {}) {
        const auto deadline = std::chrono::steady_clock::now() + kSafetyDeadline;
        std::string received;
        char buffer[4096];
        while (!done(received) && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{master_, POLLIN, 0};
            if (poll(&ready, 1, kLookAgainMs) <= 0) {
                if (waiting) {
                    waiting();
                }
                continue;
            }
            const ssize_t got = read(master_, buffer, sizeof buffer);
            if (got > 0) {
                received.append(buffer, static_cast<std::size_t>(got));
            }
        }
        return received;
    }

    // Reads what the line sent, until `count` bytes have come.
    std::string ReadBoard(std::size_t count) {
        return ReadBoardUntil([count](const std::string& received) { return received.size() >= count; });
    }

    // Sends `bytes` from the board and returns once they have reached the line's side.
    void SendFromBoard(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        pollfd ready{slave_, POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(kSafetyDeadline).count())), 1);
    }

    // Whether the terminal refuses opens by anyone but the superuser.
    bool IsExclusive() const {
        int exclusive = -1;
        EXPECT_EQ(ioctl(slave_, TIOCGEXCL, &exclusive), 0) << std::strerror(errno);
        return exclusive != 0;
    }

    int BytesWaitingForTheLine() const {
        int count = -1;
        ioctl(slave_, FIONREAD, &count);
        return count;
    }

    // As a board that is unplugged, or a pty whose other end is closed.
    void CloseBoard() {
        if (master_ >= 0) {
            close(master_);
            master_ = -1;
        }
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

std::string Repeated(const std::string& text, std::size_t times) {
    std::string all;
    for (std::size_t i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

// The name the kernel gives process `pid`, as `ps` shows it.
std::string ProgramNameOf(pid_t pid) {
    std::string name;
    std::FILE* comm = std::fopen(("/proc/" + std::to_string(pid) + "/comm").c_str(), "r");
    if (comm != nullptr) {
        char buffer[64] = {};
        if (std::fgets(buffer, sizeof buffer, comm) != nullptr) {
            name = buffer;
        }
        std::fclose(comm);
    }
    if (!name.empty() && name.back() == '\n') {
        name.pop_back();
    }
    return name;
}

std::string LostLineMessage(const std::string& device, int error) {
    return "The relay interface on " + device + " stopped working: " + std::strerror(error) +
           "\r\nThe controller runs on without it.";
}

// A line whose COM1 and COM2 are two pseudo-terminal pairs, with its messages recorded.
class TermiosSerialLineTest : public ::testing::Test {
protected:
    void OpenLine() {
        const SerialOpenResult opened = line.Open(1);
        ASSERT_TRUE(opened.opened) << opened.error;
        ASSERT_EQ(opened.device, board.Path());
        ASSERT_TRUE(line.IsOpen());
    }

    PseudoTerminal board;
    PseudoTerminal secondBoard;
    RecordingMessageSink messages;
    TermiosSerialLine line{[this](int number) { return number == 1 ? board.Path() : secondBoard.Path(); }, messages};
};

TEST_F(TermiosSerialLineTest, TheBoardReceivesExactlyTheBytesWritten) {
    const std::vector<std::string> writes = {
        "CPA00000000\r",           "F0\r", "N1\r", "F2\r", "F3\r", "F6\r", "N8\r",
        "\n\t\x11\x13\x7f\x00\r"s,  // no translation of line ends, no flow control, no escaping
    };
    OpenLine();
    std::string expected;
    for (const std::string& text : writes) {
        line.Write(text);
        line.DiscardInput();
        expected += text;
    }

    EXPECT_EQ(board.ReadBoard(expected.size()), expected);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(TermiosSerialLineTest, OpeningSetsTheLineTo9600Baud8N1RawWithoutFlowControl) {
    termios before{};
    ASSERT_EQ(tcgetattr(board.Slave(), &before), 0);
    before.c_cflag = (before.c_cflag & ~CSIZE) | CS7 | PARENB | PARODD | CSTOPB | CRTSCTS;
    before.c_iflag |= IXON | IXOFF | ICRNL | ISTRIP;
    before.c_oflag |= OPOST | ONLCR;
    before.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    cfsetspeed(&before, B1200);
    ASSERT_EQ(tcsetattr(board.Slave(), TCSANOW, &before), 0);

    OpenLine();

    termios after{};
    ASSERT_EQ(tcgetattr(board.Slave(), &after), 0);
    EXPECT_EQ(cfgetospeed(&after), static_cast<speed_t>(B9600));
    EXPECT_EQ(cfgetispeed(&after), static_cast<speed_t>(B9600));
    EXPECT_EQ(after.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(after.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(after.c_cflag & (CREAD | CLOCAL), static_cast<tcflag_t>(CREAD | CLOCAL));
    EXPECT_EQ(after.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT), 0u);
    EXPECT_EQ(after.c_oflag & OPOST, 0u);
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), 0u);
}

TEST_F(TermiosSerialLineTest, WhatTheBoardSendsIsDiscardedAndChangesNothing) {
    OpenLine();
    // An answer, a stop request, an interrupt character and a NUL: none may echo, stop the
    // output or signal anyone.
    board.SendFromBoard("OK\r\n\x13\x03\x00?"s);

    line.DiscardInput();
    EXPECT_EQ(board.BytesWaitingForTheLine(), 0);
    line.Write("F0\r");
    EXPECT_EQ(board.ReadBoard(3), "F0\r");
    EXPECT_TRUE(line.IsOpen());
    EXPECT_TRUE(messages.messages.empty());
}

struct RefusedDevice {
    const char* what;
    std::string device;
    std::string reason;
};

TEST(TermiosSerialLineOpenTest, ADeviceThatCannotServeIsRefusedWithTheDeviceAndTheReason) {
    testing::TempDir dir;
    const std::string regularFile = dir.File("not-a-port");
    ASSERT_EQ(close(open(regularFile.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
    const std::vector<RefusedDevice> refused = {
        {"missing", dir.File("ttyUSB9"), std::strerror(ENOENT)},
        {"a folder", dir.File(""), std::strerror(EISDIR)},
        {"a regular file", regularFile, "not a serial port"},
    };
    for (const RefusedDevice& device : refused) {
        SCOPED_TRACE(device.what);
        RecordingMessageSink messages;
        TermiosSerialLine line([&](int) { return device.device; }, messages);

        const SerialOpenResult opened = line.Open(2);
        EXPECT_FALSE(opened.opened);
        EXPECT_EQ(opened.device, device.device);
        EXPECT_EQ(opened.error, device.reason);
        EXPECT_FALSE(line.IsOpen());
        line.Write("F0\r");
        line.DiscardInput();
        EXPECT_TRUE(messages.messages.empty()) << "the caller reports a refused device";
    }
}

TEST(TermiosSerialLineOpenTest, APortWithoutADeviceIsRefusedByItsName) {
    RecordingMessageSink messages;
    TermiosSerialLine line([](int) { return std::string(); }, messages);
    const SerialOpenResult opened = line.Open(3);
    EXPECT_FALSE(opened.opened);
    EXPECT_EQ(opened.device, "COM3");
    EXPECT_EQ(opened.error, "there is no such port");
    EXPECT_FALSE(line.IsOpen());
}

TEST_F(TermiosSerialLineTest, ALostLineIsReportedOnceThenClosedAndQuiet) {
    OpenLine();
    line.Write("CPA00000000\r");
    ASSERT_EQ(board.ReadBoard(12), "CPA00000000\r");
    board.CloseBoard();

    line.Write("F0\r");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, kProgramTitle);
    EXPECT_EQ(messages.messages[0].text, LostLineMessage(board.Path(), EIO));
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(line.IsOpen());

    for (int i = 0; i < 1000; ++i) {
        line.Write("N1\r");
        line.DiscardInput();
    }
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_FALSE(line.IsOpen());
}

TEST_F(TermiosSerialLineTest, OpeningAgainAfterALossUsesTheNewDevice) {
    OpenLine();
    board.CloseBoard();
    line.Write("F0\r");
    ASSERT_FALSE(line.IsOpen());

    const SerialOpenResult opened = line.Open(2);
    ASSERT_TRUE(opened.opened) << opened.error;
    EXPECT_EQ(opened.device, secondBoard.Path());
    line.Write("CPA00000000\r");
    EXPECT_EQ(secondBoard.ReadBoard(12), "CPA00000000\r");
    EXPECT_EQ(messages.messages.size(), 1u);
}

// A USB adapter pulled and plugged back in: its device name, here a symlink, goes away with the
// device and comes back leading to a new one.
TEST(TermiosSerialLineReopenTest, AHungUpDeviceIsLostWithoutAWriteAndReopensWhereItsNameNowLeads) {
    testing::TempDir dir;
    const std::string adapter = dir.File("ttyRelay");
    auto plugIn = [&](const PseudoTerminal& board) { ASSERT_EQ(symlink(board.Path().c_str(), adapter.c_str()), 0); };
    PseudoTerminal firstBoard;
    plugIn(firstBoard);
    RecordingMessageSink messages;
    TermiosSerialLine line([&](int) { return adapter; }, messages);
    ASSERT_TRUE(line.Open(1).opened);
    line.CheckLine();
    ASSERT_TRUE(line.IsOpen()) << "a line that is there stays open";

    firstBoard.CloseBoard();
    ASSERT_EQ(unlink(adapter.c_str()), 0);
    line.CheckLine();
    EXPECT_FALSE(line.IsOpen());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, LostLineMessage(adapter, EIO));

    for (int attempt = 0; attempt < 3; ++attempt) {
        const SerialOpenResult refused = line.Reopen();
        EXPECT_FALSE(refused.opened);
        EXPECT_EQ(refused.device, adapter);
        EXPECT_EQ(refused.error, std::strerror(ENOENT));
    }
    EXPECT_EQ(messages.messages.size(), 1u) << "a refused reopening shows nothing";

    PseudoTerminal secondBoard;
    plugIn(secondBoard);
    const SerialOpenResult reopened = line.Reopen();
    ASSERT_TRUE(reopened.opened) << reopened.error;
    EXPECT_EQ(reopened.device, adapter);
    EXPECT_TRUE(secondBoard.IsExclusive());
    line.Write("CPA00000000\r");
    EXPECT_EQ(secondBoard.ReadBoard(12), "CPA00000000\r");
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST(TermiosSerialLineReopenTest, ALineThatNeverOpenedHasNothingToReopen) {
    RecordingMessageSink messages;
    TermiosSerialLine line([](int) { return std::string("/nonexistent/ttyRelay"); }, messages);
    ASSERT_FALSE(line.Open(1).opened);
    const SerialOpenResult refused = line.Reopen();
    EXPECT_FALSE(refused.opened);
    EXPECT_FALSE(line.IsOpen());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(TermiosSerialLineTest, APortInUseIsRefusedNamingItsHolderWhileTheHolderKeepsWorking) {
    OpenLine();
    RecordingMessageSink rivalMessages;
    TermiosSerialLine rival([this](int) { return board.Path(); }, rivalMessages);

    const SerialOpenResult refused = rival.Open(1);
    EXPECT_FALSE(refused.opened);
    EXPECT_EQ(refused.device, board.Path());
    EXPECT_EQ(refused.error, "it is in use by another program (" + ProgramNameOf(getpid()) + ", process " +
                                 std::to_string(getpid()) + ")");
    EXPECT_FALSE(rival.IsOpen());
    EXPECT_TRUE(rivalMessages.messages.empty()) << "the caller reports a refused device";

    line.Write("F0\r");
    EXPECT_EQ(board.ReadBoard(3), "F0\r");
    EXPECT_TRUE(line.IsOpen());
    EXPECT_TRUE(messages.messages.empty());
}

// Another controller in its own process holds the board until the test lets it go.
TEST_F(TermiosSerialLineTest, APortHeldByAnotherProcessIsRefusedNamingThatProcessUntilItEnds) {
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0) << std::strerror(errno);
    if (other == 0) {
        close(release[1]);
        TermiosSerialLine held([this](int) { return board.Path(); }, messages);
        const char opened = held.Open(1).opened ? 'y' : 'n';
        char released = 0;
        const bool told = write(ready[1], &opened, 1) == 1 && read(release[0], &released, 1) >= 0;
        _exit(told ? 0 : 1);
    }
    close(ready[1]);
    close(release[0]);
    char opened = 0;
    ASSERT_EQ(read(ready[0], &opened, 1), 1);
    ASSERT_EQ(opened, 'y');

    const SerialOpenResult refused = line.Open(1);
    EXPECT_FALSE(refused.opened);
    EXPECT_EQ(refused.error,
              "it is in use by another program (" + ProgramNameOf(other) + ", process " + std::to_string(other) + ")");

    close(release[1]);
    close(ready[0]);
    int status = -1;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    OpenLine();
}

TEST_F(TermiosSerialLineTest, APortIsFreeAgainOnceItsHolderLetsItGo) {
    OpenLine();
    EXPECT_TRUE(board.IsExclusive());
    TermiosSerialLine rival([this](int) { return board.Path(); }, messages);
    ASSERT_FALSE(rival.Open(1).opened);

    ASSERT_TRUE(line.Open(2).opened);
    EXPECT_FALSE(board.IsExclusive()) << "exclusive mode outlived the line that set it";
    const SerialOpenResult opened = rival.Open(1);
    ASSERT_TRUE(opened.opened) << opened.error;
    rival.Write("N1\r");
    EXPECT_EQ(board.ReadBoard(3), "N1\r");
    EXPECT_FALSE(line.Open(1).opened) << "the port now belongs to the second line";
}

TEST_F(TermiosSerialLineTest, ALineThatTakesNothingDropsWholeMessagesAndCatchesUpLater) {
    OpenLine();
    // Nobody reads the board's side, so the kernel stops taking bytes, then the line's own buffer
    // fills. However much either holds, the line reports it once and drops what does not fit.
    std::size_t accepted = 0;
    while (messages.messages.empty() && accepted < 1000000) {
        line.Write("N1\r");
        if (messages.messages.empty()) {
            ++accepted;
        }
    }
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "The relay interface on " + board.Path() +
                                             " takes no more data; messages to it are dropped."
                                             "\r\nThe controller runs on.");
    for (int i = 0; i < 1000; ++i) {
        line.Write("N1\r");
    }
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(line.IsOpen());

    // The board reads again. Until the kernel has room for what waited, each F0 is dropped whole;
    // then the next one sends what waited, then itself. The pseudo-terminal moves bytes on in its
    // own time, so some N1s written after the report may have found room too. Either way the board
    // gets every accepted message in order, perhaps some later N1s, then whole F0s, and nothing
    // else: never half a message.
    const std::string acceptedBytes = Repeated("N1\r", accepted);
    const std::string received = board.ReadBoardUntil(
        [&](const std::string& got) { return got.size() > acceptedBytes.size() && got.ends_with("F0\r"); },
        [&] { line.Write("F0\r"); });
    ASSERT_GT(received.size(), acceptedBytes.size()) << "the line never caught up";
    const std::size_t firstF0 = received.find("F0\r");
    ASSERT_NE(firstF0, std::string::npos);
    EXPECT_GE(firstF0, acceptedBytes.size());
    EXPECT_EQ(received.substr(0, firstF0), Repeated("N1\r", firstF0 / 3));
    EXPECT_EQ(received.substr(firstF0), Repeated("F0\r", (received.size() - firstF0) / 3));
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(line.IsOpen());
}

}  // namespace
}  // namespace corvane
