#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "controls/Control.h"
#include "controls/Timer.h"
#include "field/LoadSwitches.h"
#include "field/Queue.h"
#include "platform/MessageSink.h"
#include "platform/SerialLine.h"
#include "platform/TimerHost.h"
#include "settings/basINIRegistry.h"

// The controller's relay output: the port opened at start-up, the lamp updates of the
// followed load switches turned into messages in the queue, and the 5 ms drain that writes one
// message per tick. Painting lamps never waits for the line: the queue takes the bursts. The
// drain rests while the queue is empty and picks up its rhythm when a message is queued, so
// each message goes out on the tick it would have had from a drain that never rested.
//
// A port that opened is watched once a second. When it is lost (a USB adapter pulled), each
// watch tries to open the same device again, quietly; once it is back, the board is set up
// afresh and told the lamps as they are now, ahead of anything else, and the operator is told
// once.

namespace corvane {

class RelayOutput {
public:
    static constexpr int kTimerCOMPortIntervalMs = 5;
    static constexpr int kLineWatchIntervalMs = 1000;

    // The drain registers with `timers` here, so it ticks after every timer registered before.
    RelayOutput(basINIRegistry& registry, SerialLine& line, MessageSink& messages, Shape& transmitIndicator,
                TimerHost& timers);

    // Opens the port named by "Port" (none for 0 or less) and sends the initialisation. A port
    // that cannot be opened is reported once; the controller then runs without it.
    void OpenRelayPort();
    void Enqueue(std::string message);
    // Queues the messages for a lamp update when a terminal group follows the load switch. The
    // assignment is read afresh each time, so a change written to the store applies at once.
    void QueueRelayLamps(std::int32_t loadSwitch, std::string_view code);
    // Queues the dark messages of each terminal group that follows no load switch: a head left
    // behind by a changed assignment goes dark, while the followed heads get only their own
    // lamp updates and never blink dark on the way to them.
    void SwitchOffUnfollowedGroups();
    // Switches every terminal off at once, ahead of anything still queued, and stops watching
    // the port: a board found again later must not light anything.
    void ShutDown();

    const Queue& TxQueue() const { return txQueue_; }
    // The drain: enabled by the main window's load, it sets the rhythm from then on.
    Timer TimerCOMPort;

private:
    // Writes (or, with no port, drops) the message at the head of the queue.
    void TimerCOMPortTick();
    void WriteMessage(std::string_view body);
    // Notices a port that has gone, and tries once to open a lost one again.
    void WatchLine();
    // The board found again: "CPA00000000" at once, then "F0" and the present lamps of every
    // followed load switch in place of whatever waited, since they supersede it.
    void RestoreBoard();

    basINIRegistry& registry_;
    SerialLine& line_;
    MessageSink& messages_;
    Shape& COMPortTXLED_;
    Queue txQueue_;
    // Each load switch's lamp code as last queued, followed or not: what its lamps show now.
    std::array<std::string, kLoadSwitchCount> presentCodes_;
    Timer lineWatch_;
};

}  // namespace corvane
