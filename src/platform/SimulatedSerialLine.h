#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/SerialLine.h"

// A serial line with a relay interface that only listens: COM1 and COM2 open, and each write and
// each discarding of the interface's answers is told to the listeners as it happens. The line
// itself keeps nothing, so a run of any length costs it no memory. For tests and the simulator.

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
        const std::string device = "COM" + std::to_string(number);
        if (number != 1 && number != 2) {
            return {false, device, "there is no such port"};
        }
        open_ = true;
        return {true, device, {}};
    }
    bool IsOpen() const override { return open_; }
    void Write(std::string_view text) override {
        for (Listener* listener : listeners_) {
            listener->Written(text);
        }
    }
    void DiscardInput() override {
        for (Listener* listener : listeners_) {
            listener->InputDiscarded();
        }
    }

private:
    bool open_ = false;
    std::vector<Listener*> listeners_;
};

}  // namespace corvane
