/*
 * Drives the controller's simulation and the traffic simulator in 100 ms lockstep and feeds what
 * happens to the measures. The constructor makes one arrival stream per movement and then per
 * crossing, all from one seed with consecutive stream numbers. RunUntil performs scripted actions
 * that are due, then calls Step. Step advances the controller, copies the signals it shows to the
 * traffic simulator, sends arrivals due within the coming step and observes the result. nowMs_,
 * nextAction_ and the id counter persist across RunUntil calls, so a run can be continued in
 * segments.
 */
#include "traffic/TrafficRun.h"

#include "engine/frmMain.h"

namespace corvane {

TrafficRun::TrafficRun(Simulation& controller, TrafficSimulator& traffic, const TrafficDemand& demand,
                       std::uint64_t seed)
    : controller_(controller), traffic_(traffic) {
    // Every link reads 'O' until a controller window is there to follow.
    signals_.movements.fill('O');
    signals_.crossings.fill('O');
    // Numbering continues across both kinds: movement i uses stream i, and crossing j uses stream
    // kMovements + j.
    std::uint64_t stream = 0;
    auto sources = [&](const auto& rates, std::vector<Source>& into) {
        for (const double perHour : rates) {
            ArrivalStream arrivals(perHour, seed, stream++);
            // The first arrival is drawn up front; an empty optional means the source never sends
            // anything.
            const std::optional<double> first = arrivals.Next();
            into.push_back({std::move(arrivals), first});
        }
    };
    sources(demand.vehiclesPerHour, vehicleSources_);
    sources(demand.pedestriansPerHour, pedestrianSources_);
}

std::optional<std::string> TrafficRun::RunUntil(
    std::int64_t endMs, const std::vector<ScriptAction>& actions,
    const std::function<void(const ScriptAction&, const std::string&)>& refused) {
    // Only whole steps are taken: from 0 with endMs 1050, ten steps run and the run stops at 1000.
    while (nowMs_ + kStepMs <= endMs) {
        // Actions due at or before the current time are done in list order; the controller is
        // first brought to each action's own time. Since nextAction_ only advances, each action is
        // done at most once.
        for (; nextAction_ < actions.size() && actions[nextAction_].atMs <= nowMs_; ++nextAction_) {
            const ScriptAction& action = actions[nextAction_];
            controller_.RunUntil(action.atMs);
            if (const std::optional<std::string> problem = controller_.Perform(action); problem && refused) {
                refused(action, *problem);
            }
        }
        // A closed controller window ends the run with no reason returned.
        if (controller_.Ended()) {
            break;
        }
        if (std::optional<std::string> stopped = Step()) {
            return stopped;
        }
    }
    return std::nullopt;
}

std::optional<std::string> TrafficRun::Step() {
    // The signals are read at the start of the step and then held for its whole 100 ms.
    controller_.RunUntil(nowMs_);
    frmMain* main = controller_.Main();
    // Without a window the previous signals stay in force.
    if (main != nullptr) {
        signals_ = FollowSignals(*main, controller_.Program().tables, controller_.Program().preview);
    }
    // Judged at the same moment the signals were read, before the step is taken.
    const bool judged = ControllerJudged();
    traffic_.SetSignals(signals_);
    nowMs_ += kStepMs;
    // Arrivals strictly before the end of the step are sent; one due at exactly 0.2 s therefore
    // goes out in the step that ends at 0.3 s.
    SendDue(static_cast<double>(nowMs_) / 1000);
    if (std::optional<std::string> stopped = traffic_.Step(step_)) {
        return stopped;
    }
    measures_.Observe(step_, signals_, judged);
    if (onStep) {
        onStep();
    }
    return std::nullopt;
}

bool TrafficRun::ControllerJudged() {
    frmMain* main = controller_.Main();
    return main != nullptr &&
           (main->lCurrentStatus == OperatingMode::Run || main->lCurrentStatus == OperatingMode::ManualAdvance);
}

void TrafficRun::SendDue(double untilSeconds) {
    for (std::size_t movement = 0; movement < vehicleSources_.size(); ++movement) {
        Source& source = vehicleSources_[movement];
        // Every arrival due within the step is sent, not just one. Vehicles and pedestrians share
        // one counter, so ids run v1, p2, v3 and so on.
        for (; source.next && *source.next < untilSeconds; source.next = source.arrivals.Next()) {
            const std::string id = "v" + std::to_string(++sent_);
            const Movement which = MovementOfNumber(static_cast<std::int32_t>(movement));
            traffic_.SendVehicle(id, which);
            measures_.VehicleSent(id, which, *source.next);
        }
    }
    for (std::size_t leg = 0; leg < pedestrianSources_.size(); ++leg) {
        Source& source = pedestrianSources_[leg];
        for (; source.next && *source.next < untilSeconds; source.next = source.arrivals.Next()) {
            const std::string id = "p" + std::to_string(++sent_);
            // The stream's coin picks which side each pedestrian starts from.
            traffic_.SendPedestrian(id, static_cast<Leg>(leg), source.arrivals.Coin());
            measures_.PedestrianSent(id, static_cast<Leg>(leg));
        }
    }
}

}  // namespace corvane
