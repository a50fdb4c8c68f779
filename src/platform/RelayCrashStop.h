#pragma once

// On a crash (SIGSEGV, SIGBUS, SIGABRT, SIGFPE) while the relay port is open, the board is told
// "F0\r" before the process dies, so no green stays latched on the field lamps. The handler only
// calls write(2) on a descriptor kept in a plain volatile place, then lets the signal's default
// action happen. For the one open relay port of the process.

namespace corvane {

// Remembers the open port's descriptor and installs the crash handlers the first time.
void ArmRelayCrashStop(int descriptor);
// The port is closed: a crash from now on writes nothing.
void DisarmRelayCrashStop();

}  // namespace corvane
