/*
 * Installs one set of crash signal handlers that write the all-off message to the armed descriptor
 * and then let the signal end the process. Arming again only changes the descriptor, and disarming
 * sets it to -1, so the handler writes nothing.
 */
#include "platform/RelayCrashStop.h"

#include <unistd.h>

#include <csignal>

namespace corvane {
namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE};

volatile std::sig_atomic_t gRelayDescriptor = -1;
bool gHandlersInstalled = false;

void StopRelayAndDie(int signalNumber) {
    const int descriptor = gRelayDescriptor;
    if (descriptor >= 0) {
        constexpr char kAllOff[] = "F0\r";
        // The result of the write is ignored, since nothing more can be done about a failed write
        // while the process is dying.
        [[maybe_unused]] const ssize_t written = write(descriptor, kAllOff, sizeof kAllOff - 1);
    }
    // SA_RESETHAND has put back the default action, and SA_NODEFER lets it act at once.
    raise(signalNumber);
}

}  // namespace

void ArmRelayCrashStop(int descriptor) {
    gRelayDescriptor = descriptor;
    if (gHandlersInstalled) {
        return;
    }
    gHandlersInstalled = true;
    struct sigaction action {};
    action.sa_handler = StopRelayAndDie;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (const int signalNumber : kCrashSignals) {
        sigaction(signalNumber, &action, nullptr);
    }
}

void DisarmRelayCrashStop() {
    gRelayDescriptor = -1;
}

}  // namespace corvane
