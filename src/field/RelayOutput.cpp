#include "field/RelayOutput.h"

#include "field/LoadSwitches.h"
#include "field/RelayProtocol.h"
#include "platform/ProgramInfo.h"
#include "settings/SettingsAccess.h"

namespace corvane {

RelayOutput::RelayOutput(basINIRegistry& registry, SerialLine& line, MessageSink& messages, Shape& transmitIndicator,
                         TimerHost& timers)
    : TimerCOMPort(timers, "TimerCOMPort", kTimerCOMPortIntervalMs, [this] { TimerCOMPortTick(); }),
      registry_(registry),
      line_(line),
      messages_(messages),
      COMPortTXLED_(transmitIndicator) {}

void RelayOutput::OpenRelayPort() {
    const std::int32_t port = ReadSetting(registry_, Setting::Port).ToLong();
    if (port <= 0) {
        return;
    }
    const SerialOpenResult opened = line_.Open(port);
    if (!opened.opened) {
        messages_.ShowMessage(kProgramTitle,
                              "Unable to open the relay interface on COM" + std::to_string(port) + " (" +
                                  opened.device + "): " + opened.error + "\r\nThe controller runs without it.",
                              MessageIcon::Warning);
        return;
    }
    WriteMessage(kRelayInitialise);
}

void RelayOutput::QueueRelayLamps(std::int32_t loadSwitch, std::string_view code) {
    const basINIRegistry::ReadGroup oneLook(registry_);
    auto assigned = [&](Setting setting) { return ReadSetting(registry_, setting).ToLong(); };
    // Vehicle heads follow only phases and the pedestrian head only pedestrian load switches, so
    // the assignments of the other kind are not read: lamps change many times a second.
    constexpr std::int32_t kUnread = -1;
    const std::int32_t first =
        loadSwitch < kFirstPedLoadSwitch
            ? FirstRelayTerminal(loadSwitch, assigned(Setting::PhaseA), assigned(Setting::PhaseB), kUnread)
            : FirstRelayTerminal(loadSwitch, kUnread, kUnread, assigned(Setting::PedA));
    if (first == 0) {
        return;
    }
    for (std::string& message : RelayLampMessages(first, code)) {
        Enqueue(std::move(message));
    }
}

void RelayOutput::SwitchOffUnfollowedGroups() {
    const basINIRegistry::ReadGroup oneLook(registry_);
    auto assigned = [&](Setting setting) { return ReadSetting(registry_, setting).ToLong(); };
    for (const std::int32_t first :
         UnfollowedRelayGroups(assigned(Setting::PhaseA), assigned(Setting::PhaseB), assigned(Setting::PedA))) {
        for (std::string& message : RelayLampMessages(first, "O")) {
            Enqueue(std::move(message));
        }
    }
}

void RelayOutput::Enqueue(std::string message) {
    txQueue_.Enqueue(std::move(message));
    TimerCOMPort.Resume();
}

void RelayOutput::TimerCOMPortTick() {
    if (txQueue_.Count() > 0) {
        COMPortTXLED_.SetLit(true);
        const std::string message = txQueue_.Dequeue();
        if (line_.IsOpen()) {
            WriteMessage(message);
            line_.DiscardInput();
        }
        COMPortTXLED_.SetLit(false);
    }
    if (txQueue_.Count() == 0) {
        TimerCOMPort.Suspend();
    }
}

void RelayOutput::ShutDown() {
    if (line_.IsOpen()) {
        WriteMessage(kRelayAllOff);
        line_.DiscardInput();
    }
    txQueue_.Clear();
}

void RelayOutput::WriteMessage(std::string_view body) {
    std::string bytes(body);
    bytes += kRelayTerminator;
    line_.Write(bytes);
}

}  // namespace corvane
