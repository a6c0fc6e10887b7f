// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGINT and SIGTERM as a request to stop a processing run between files, as the window's Abort
// does: while the object lives, the first of them only notes the signal (the run reads it through
// the front end's AbortRequested); a second one ends the program at once, as without the object.
#include <csignal>

namespace quorvane::cli {

class StopSignals {
public:
    StopSignals();
    // Puts the earlier handling of both signals back.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal received, 0 when none.
    static int Received();
    // The exit status of a program that stopped for signal: 128 + its number (130, 143).
    static int ExitStatusFor(int signal) { return 128 + signal; }

private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
};

}  // namespace quorvane::cli
