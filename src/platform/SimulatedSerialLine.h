#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/SerialLine.h"

// A serial line with a relay interface that only listens: COM1 and COM2 open, and each write and
// each discarding of the interface's answers is told to the listeners as it happens. The line
// itself keeps nothing but a count of its openings, so a run of any length costs it no memory.
// Its device can be pulled out, which loses the open line at once and refuses every opening until
// it is plugged back in. For tests and the simulator.

namespace corvane {

class SimulatedSerialLine final : public SerialLine {
public:
    // Told what is done to the line, in order.
    class Listener {
    public:
        virtual void Written(std::string_view bytes) = 0;
        virtual void InputDiscarded() = 0;

    protected:
        ~Listener() = default;
    };

    // `listener` must outlive the line, or at least its last use.
    void Listen(Listener& listener) { listeners_.push_back(&listener); }

    SerialOpenResult Open(int number) override {
        ++openAttempts_;
        open_ = false;
        const std::string device = "COM" + std::to_string(number);
        if (number != 1 && number != 2) {
            return {false, device, "there is no such port"};
        }
        if (pulledOut_) {
            return {false, device, "the device is not there"};
        }
        open_ = true;
        opened_ = number;
        return {true, device, {}};
    }
    SerialOpenResult Reopen() override {
        if (opened_ == 0) {
            ++openAttempts_;
            return {false, {}, "no port was opened before"};
        }
        return Open(opened_);
    }
    bool IsOpen() const override { return open_; }
    // Like a real line, one that is not open takes nothing.
    void Write(std::string_view text) override {
        if (!open_) {
            return;
        }
        for (Listener* listener : listeners_) {
            listener->Written(text);
        }
    }
    void DiscardInput() override {
        if (!open_) {
            return;
        }
        for (Listener* listener : listeners_) {
            listener->InputDiscarded();
        }
    }
    // A pulled device loses the line at once, so there is nothing left to notice.
    void CheckLine() override {}

    void PullOut() {
        pulledOut_ = true;
        open_ = false;
    }
    void PlugIn() { pulledOut_ = false; }
    // Every Open and Reopen, whether it succeeded or not.
    int OpenAttempts() const { return openAttempts_; }

private:
    bool open_ = false;
    bool pulledOut_ = false;
    int opened_ = 0;  // the port last opened, 0 for none
    int openAttempts_ = 0;
    std::vector<Listener*> listeners_;
};

}  // namespace corvane
