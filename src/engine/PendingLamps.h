#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "field/LoadSwitches.h"
#include "platform/TimerHost.h"

// The indications painted during one moment, let out together when it ends. Within a moment a
// load switch may be painted several times on the way (all red, then the green a run starts
// with); its lamps, the relay line and the simulated intersection must see only the last, or a
// real head flickers.

namespace corvane {

class PendingLamps final : public TimerHost::MomentListener {
public:
    struct Indication {
        std::int32_t loadSwitch;
        std::string shown;
    };
    // `show` lets out the moment's final indications, each load switch once, in the order they
    // were first painted.
    using Show = std::function<void(const std::vector<Indication>& moment)>;

    PendingLamps(TimerHost& host, Show show);
    ~PendingLamps();
    PendingLamps(const PendingLamps&) = delete;
    PendingLamps& operator=(const PendingLamps&) = delete;

    // `indication` replaces whatever the load switch was painted earlier in this moment.
    void Paint(std::int32_t loadSwitch, const std::string& indication);
    // What the load switch has been painted in this moment, if anything.
    const std::optional<std::string>& Painted(std::int32_t loadSwitch) const;
    // Drops the moment's paints: the lamps are switched off by other means.
    void Discard();

    // Lets out each load switch painted, in the order first painted.
    void MomentEnded() override;

private:
    TimerHost& host_;
    Show show_;
    std::array<std::optional<std::string>, kLoadSwitchCount> painted_;
    std::vector<std::int32_t> order_;
};

}  // namespace corvane
