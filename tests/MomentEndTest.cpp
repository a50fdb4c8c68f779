// The end of a moment in virtual time: listeners are told once after the last tick due at one
// millisecond, or when an operator's action ends, and a timer they resume ticks as if resumed by
// that last tick.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/Timer.h"
#include "platform/VirtualTimerHost.h"

namespace corvane {
namespace {

struct MomentLog final : TimerHost::MomentListener {
    VirtualTimerHost host;
    std::vector<std::string> events;
    std::function<void()> onEnd;

    void MomentEnded() override {
        events.push_back("end@" + std::to_string(host.NowMs()));
        if (onEnd) {
            onEnd();
        }
    }
    // A tick that asks to be told at the end of its moment.
    std::function<void()> Asking(const std::string& name) {
        return [this, name] {
            events.push_back(name + "@" + std::to_string(host.NowMs()));
            host.CallAtMomentEnd(*this);
        };
    }
};

TEST(MomentEndTest, ListenersAreToldOnceAfterTheLastTickDueAtTheirMoment) {
    MomentLog log;
    Timer a(log.host, "A", 100, log.Asking("A"));
    Timer b(log.host, "B", 50, log.Asking("B"));
    Timer quiet(log.host, "quiet", 100, [&log] { log.events.push_back("quiet@" + std::to_string(log.host.NowMs())); });
    a.SetEnabled(true);
    b.SetEnabled(true);
    quiet.SetEnabled(true);
    log.host.RunUntil(100);
    EXPECT_EQ(log.events, (std::vector<std::string>{"B@50", "end@50", "A@100", "B@100", "quiet@100", "end@100"}));
}

TEST(MomentEndTest, AMomentWithoutAskingEndsSilentlyAndAnActionEndsItsOwn) {
    MomentLog log;
    Timer quiet(log.host, "quiet", 100, [] {});
    quiet.SetEnabled(true);
    log.host.RunUntil(250);
    EXPECT_TRUE(log.events.empty());
    log.host.CallAtMomentEnd(log);
    log.host.CallAtMomentEnd(log);
    log.host.EndMoment();
    log.host.EndMoment();
    EXPECT_EQ(log.events, (std::vector<std::string>{"end@250"}));
}

TEST(MomentEndTest, AForgottenListenerIsNotTold) {
    MomentLog log;
    log.host.CallAtMomentEnd(log);
    log.host.Forget(log);
    log.host.EndMoment();
    EXPECT_TRUE(log.events.empty());
}

TEST(MomentEndTest, ATimerResumedAtAMomentsEndHasHadItsTickThenWhetherTicksOrAnActionMadeIt) {
    // The relay drain rests with nothing queued and is resumed by the messages a moment's end
    // queues: it sends the first on its next tick, as a drain that never rested would, having
    // ticked idly in that moment.
    MomentLog log;
    Timer* drainTimer = nullptr;
    Timer main(log.host, "main", 100, log.Asking("main"));
    Timer drain(log.host, "drain", 5, [&] {
        log.events.push_back("drain@" + std::to_string(log.host.NowMs()));
        drainTimer->Suspend();
    });
    drainTimer = &drain;
    log.onEnd = [&] { drain.Resume(); };
    main.SetEnabled(true);
    drain.SetEnabled(true);
    log.host.RunUntil(107);
    EXPECT_EQ(log.events, (std::vector<std::string>{"drain@5", "main@100", "end@100", "drain@105"}));

    // An action at 110, on the drain's rhythm.
    log.events.clear();
    log.host.RunUntil(110);
    log.host.CallAtMomentEnd(log);
    log.host.EndMoment();
    log.host.RunUntil(117);
    EXPECT_EQ(log.events, (std::vector<std::string>{"end@110", "drain@115"}));
}

}  // namespace
}  // namespace corvane
