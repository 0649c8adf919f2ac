// SIGINT and SIGTERM ask the host to stop. The handler only notes the signal; the host's
// loops look at it between commands and frames and end the programs the ordinary way, so
// that they save their settings and the platform is reset with nothing left behind.
#pragma once

#include <csignal>

namespace desktop {

// Installs the handlers for its lifetime and clears any earlier request; the previous
// handlers come back at its end.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction m_interrupt = {};
    struct sigaction m_terminate = {};
};

// The signal that asked to stop (SIGINT or SIGTERM), 0 while none did.
int StopRequested();

// "SIGINT", "SIGTERM".
const char* SignalName(int signal);

}  // namespace desktop
