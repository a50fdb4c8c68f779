#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/MessageSink.h"
#include "platform/SerialLine.h"

// The relay interface's serial line on a POSIX terminal device, set to 9600 baud 8N1, raw, with
// no flow control, and never blocking. The device is held exclusively while open (a lock on it and
// the terminal's exclusive mode), so a second controller cannot drive the same board. A device that
// cannot be opened, or that another program holds, is refused with the reason (naming the holder
// where the kernel's lock table tells it) and nothing is shown: the caller reports it. A line that
// fails after opening (the other end gone, a USB adapter pulled) is closed at once and reported
// once through the message sink; from then on it is simply not open, and writing to it costs
// nothing. It is never reopened behind the caller's back: the caller asks for it (Reopen), as
// often as it likes, and a refused reopening shows nothing. For the controller's own thread only.

namespace corvane {

class TermiosSerialLine final : public SerialLine {
public:
    // Bytes the line keeps for a kernel that is not taking them, as the relay board's transmit
    // buffer holds. A write that would go beyond it is dropped whole, so the board never sees
    // half a message.
    static constexpr std::size_t kTransmitBufferBytes = 512;

    // `deviceForPort` names the device of a COM port number, e.g. 1 -> "/dev/ttyS0", or gives ""
    // for a port that does not exist.
    TermiosSerialLine(std::function<std::string(int)> deviceForPort, MessageSink& messages);
    ~TermiosSerialLine() override;
    TermiosSerialLine(const TermiosSerialLine&) = delete;
    TermiosSerialLine& operator=(const TermiosSerialLine&) = delete;

    // Closes any device opened before, then opens and sets up the one for `number`. A device that
    // is missing, cannot be opened, is not a terminal or is held by another program is refused
    // with the reason.
    SerialOpenResult Open(int number) override;
    // The device path last opened, opened afresh: a symlink or a udev name that now leads to a
    // new device (the adapter plugged back in) is followed to it.
    SerialOpenResult Reopen() override;
    bool IsOpen() const override { return descriptor_ >= 0; }
    // Sends what the kernel takes now and keeps the rest, sent ahead of the next write. A line
    // that takes nothing for long enough to fill the buffer is reported once per opening, and
    // what does not fit is dropped. A failing line is lost: closed and reported once.
    void Write(std::string_view text) override;
    // A failing read loses the line as a failing write does.
    void DiscardInput() override;
    // A device that has hung up (unplugged, or the far end of a pseudo-terminal closed) loses the
    // line without waiting for the next write to fail.
    void CheckLine() override;

private:
    // Opens and sets up `device`, refusing it with the reason as Open does.
    SerialOpenResult OpenDevice(std::string device);
    // Writes as much of the waiting bytes as the kernel takes without waiting.
    void SendWaiting();
    void LoseLine(int error);
    void Close();

    std::function<std::string(int)> deviceForPort_;
    MessageSink& messages_;
    int descriptor_ = -1;
    std::string device_;
    std::string waiting_;
    bool stuckReported_ = false;
};

}  // namespace corvane
