#include "platform/TermiosSerialLine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <utility>

#include "platform/ProgramInfo.h"
#include "platform/RelayCrashStop.h"

namespace corvane {
namespace {

// Raw 9600 8N1: bytes pass untouched both ways, and neither modem lines nor XON/XOFF in what the
// board sends back can hold the output.
bool SetLine(int descriptor) {
    termios settings{};
    if (tcgetattr(descriptor, &settings) != 0) {
        return false;
    }
    cfmakeraw(&settings);
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CREAD | CLOCAL;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    return cfsetispeed(&settings, B9600) == 0 && cfsetospeed(&settings, B9600) == 0 &&
           tcsetattr(descriptor, TCSANOW, &settings) == 0;
}

bool WouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

// The process the kernel's lock table names as holding a whole-file lock on `device`, or "" when
// it names none. The table keeps the process that took the lock, which is the holder unless that
// process handed the descriptor on and ended.
std::string LockHolderOf(const struct stat& device) {
    std::ostringstream wanted;
    wanted << std::hex << std::setfill('0') << std::setw(2) << major(device.st_dev) << ':' << std::setw(2)
           << minor(device.st_dev) << ':' << std::dec << device.st_ino;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, pid, file;
        // Waiting requests are marked "->" in place of the kind; they hold nothing.
        if (fields >> number >> kind >> advisory >> access >> pid >> file && kind == "FLOCK" && file == wanted.str()) {
            return pid;
        }
    }
    return {};
}

// Why a device held by another program cannot be opened, naming that program where the lock
// table tells it.
std::string InUseReason(const struct stat& device) {
    std::string reason = "it is in use by another program";
    const std::string pid = LockHolderOf(device);
    if (pid.empty()) {
        return reason;
    }
    std::string name;
    std::getline(std::ifstream("/proc/" + pid + "/comm"), name);
    return reason + " (" + (name.empty() ? "" : name + ", ") + "process " + pid + ")";
}

}  // namespace

TermiosSerialLine::TermiosSerialLine(std::function<std::string(int)> deviceForPort, MessageSink& messages)
    : deviceForPort_(std::move(deviceForPort)), messages_(messages) {}

TermiosSerialLine::~TermiosSerialLine() {
    Close();
}

SerialOpenResult TermiosSerialLine::Open(int number) {
    Close();
    std::string device = deviceForPort_(number);
    if (device.empty()) {
        return {false, "COM" + std::to_string(number), "there is no such port"};
    }
    return OpenDevice(std::move(device));
}

SerialOpenResult TermiosSerialLine::Reopen() {
    Close();
    if (device_.empty()) {
        return {false, {}, "no port was opened before"};
    }
    return OpenDevice(device_);
}

SerialOpenResult TermiosSerialLine::OpenDevice(std::string device) {
    const int descriptor = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        // A terminal made exclusive by its holder refuses further opens with EBUSY.
        struct stat held {};
        if (error == EBUSY && stat(device.c_str(), &held) == 0) {
            return {false, std::move(device), InUseReason(held)};
        }
        return {false, std::move(device), std::strerror(error)};
    }
    // Checked apart from the set-up so a file or a socket gets a reason an operator can act on.
    if (!isatty(descriptor)) {
        close(descriptor);
        return {false, std::move(device), "not a serial port"};
    }
    // Two controllers on one board would interleave their cycles on the lamps. The lock refuses
    // every other controller, whatever its privileges; exclusive mode also keeps out other
    // programs that open the terminal, except those of the superuser.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        struct stat held {};
        const bool inUse = WouldBlock(error) && fstat(descriptor, &held) == 0;
        close(descriptor);
        return {false, std::move(device), inUse ? InUseReason(held) : std::strerror(error)};
    }
    if (ioctl(descriptor, TIOCEXCL) != 0 || !SetLine(descriptor)) {
        const int error = errno;
        close(descriptor);
        return {false, std::move(device), std::strerror(error)};
    }
    descriptor_ = descriptor;
    ArmRelayCrashStop(descriptor_);
    device_ = device;
    stuckReported_ = false;
    return {true, std::move(device), {}};
}

void TermiosSerialLine::Write(std::string_view text) {
    if (!IsOpen()) {
        return;
    }
    if (!waiting_.empty()) {
        SendWaiting();
        if (!IsOpen()) {
            return;
        }
    }
    if (!waiting_.empty() && waiting_.size() + text.size() > kTransmitBufferBytes) {
        if (!stuckReported_) {
            // Noted before showing: a modal message box keeps the timers running, and they write.
            stuckReported_ = true;
            messages_.ShowMessage(kProgramTitle,
                                  "The relay interface on " + device_ +
                                      " takes no more data; messages to it are dropped.\r\n"
                                      "The controller runs on.",
                                  MessageIcon::Warning);
        }
        return;
    }
    waiting_ += text;
    SendWaiting();
}

void TermiosSerialLine::DiscardInput() {
    if (!IsOpen()) {
        return;
    }
    // A short read means the kernel had nothing more, so a talkative board cannot hold us here.
    char buffer[1024];
    for (;;) {
        const ssize_t got = read(descriptor_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && !WouldBlock(errno)) {
            LoseLine(errno);
            return;
        }
        if (got < static_cast<ssize_t>(sizeof buffer)) {
            return;
        }
    }
}

void TermiosSerialLine::CheckLine() {
    if (!IsOpen()) {
        return;
    }
    // A terminal whose device has gone is hung up: it reads as ended and refuses writes.
    pollfd state{descriptor_, 0, 0};
    if (poll(&state, 1, 0) == 1 && (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        LoseLine(EIO);
    }
}

void TermiosSerialLine::SendWaiting() {
    std::size_t sent = 0;
    while (sent < waiting_.size()) {
        const ssize_t written = write(descriptor_, waiting_.data() + sent, waiting_.size() - sent);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && !WouldBlock(errno)) {
            LoseLine(errno);
            return;
        } else {
            break;
        }
    }
    waiting_.erase(0, sent);
}

void TermiosSerialLine::LoseLine(int error) {
    // Closed before showing: a modal message box keeps the timers running, and they write.
    Close();
    messages_.ShowMessage(kProgramTitle,
                          "The relay interface on " + device_ + " stopped working: " + std::strerror(error) +
                              "\r\nThe controller runs on without it.",
                          MessageIcon::Warning);
}

void TermiosSerialLine::Close() {
    if (descriptor_ >= 0) {
        DisarmRelayCrashStop();
        // Exclusive mode belongs to the terminal, not to this descriptor: it would outlive the
        // close while anyone else still has the terminal open.
        ioctl(descriptor_, TIOCNXCL);
        close(descriptor_);
        descriptor_ = -1;
    }
    waiting_.clear();
}

}  // namespace corvane
