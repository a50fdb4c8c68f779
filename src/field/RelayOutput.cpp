/*
 * Turns lamp codes into relay messages and drains them to the serial line, one message per 5 ms
 * tick. QueueRelayLamps records each load switch's code in presentCodes_. When a terminal group
 * follows that switch, it also queues the group's messages. Enqueue wakes the drain, which
 * suspends once the queue is empty. A one-second watch reopens a lost line, and RestoreBoard then
 * replays presentCodes_ behind an initialisation and an all-off.
 */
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
      COMPortTXLED_(transmitIndicator),
      lineWatch_(timers, "TimerRelayLineWatch", kLineWatchIntervalMs, [this] { WatchLine(); }) {
    // Every load switch starts as "O", which the relay messages treat as dark.
    presentCodes_.fill("O");
}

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
    // The initialisation is written at once, not queued, and only a port that opened is watched.
    WriteMessage(kRelayInitialise);
    lineWatch_.SetEnabled(true);
}

void RelayOutput::QueueRelayLamps(std::int32_t loadSwitch, std::string_view code) {
    // The code is recorded even when no group follows the switch, so a restore after a
    // reassignment still knows its lamps; -1 and other out-of-range numbers are not recorded.
    if (loadSwitch >= 0 && loadSwitch < kLoadSwitchCount) {
        presentCodes_[static_cast<std::size_t>(loadSwitch)] = std::string(code);
    }
    // One read group turns the assignment reads into a single look at the store.
    const basINIRegistry::ReadGroup oneLook(registry_);
    auto assigned = [&](Setting setting) { return ReadSetting(registry_, setting).ToLong(); };
    // Vehicle heads follow only phases and the pedestrian head only pedestrian load switches, so
    // the assignments of the other kind are not read: lamps change many times a second.
    constexpr std::int32_t kUnread = -1;
    const std::int32_t first =
        loadSwitch < kFirstPedLoadSwitch
            ? FirstRelayTerminal(loadSwitch, assigned(Setting::PhaseA), assigned(Setting::PhaseB), kUnread)
            : FirstRelayTerminal(loadSwitch, kUnread, kUnread, assigned(Setting::PedA));
    // 0 means no group follows this load switch, so nothing is queued.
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
    // Every enqueue resumes the drain, which suspends itself whenever it empties the queue.
    TimerCOMPort.Resume();
}

void RelayOutput::TimerCOMPortTick() {
    if (txQueue_.Count() > 0) {
        COMPortTXLED_.SetLit(true);
        const std::string message = txQueue_.Dequeue();
        if (line_.IsOpen()) {
            WriteMessage(message);
            // Whatever the interface sent back is read and thrown away after every write.
            line_.DiscardInput();
        }
        COMPortTXLED_.SetLit(false);
    }
    if (txQueue_.Count() == 0) {
        TimerCOMPort.Suspend();
    }
}

void RelayOutput::WatchLine() {
    line_.CheckLine();
    if (line_.IsOpen()) {
        return;
    }
    // A refusal says nothing: the loss was told once, and the next watch tries again.
    const SerialOpenResult reopened = line_.Reopen();
    if (!reopened.opened) {
        return;
    }
    RestoreBoard();
    // Told last: a modal message box keeps the timers running, and the board is set up by now.
    messages_.ShowMessage(kProgramTitle,
                          "The relay interface on " + reopened.device +
                              " works again.\r\nIts lamps have been set to the controller's present state.",
                          MessageIcon::None);
}

void RelayOutput::RestoreBoard() {
    WriteMessage(kRelayInitialise);
    // The queue is emptied after the initialisation, so only the all-off and the present lamps
    // follow it.
    txQueue_.Clear();
    Enqueue(std::string(kRelayAllOff));
    const basINIRegistry::ReadGroup oneLook(registry_);
    for (std::int32_t loadSwitch = 0; loadSwitch < kLoadSwitchCount; ++loadSwitch) {
        const std::string code = presentCodes_[static_cast<std::size_t>(loadSwitch)];
        QueueRelayLamps(loadSwitch, code);
    }
}

void RelayOutput::ShutDown() {
    lineWatch_.SetEnabled(false);
    if (line_.IsOpen()) {
        // Written directly, not queued, because the queue is cleared next and would drop it.
        WriteMessage(kRelayAllOff);
        line_.DiscardInput();
    }
    txQueue_.Clear();
}

void RelayOutput::WriteMessage(std::string_view body) {
    std::string bytes(body);
    // For example, "F0" goes out as the three bytes "F0\r".
    bytes += kRelayTerminator;
    line_.Write(bytes);
}

}  // namespace corvane
