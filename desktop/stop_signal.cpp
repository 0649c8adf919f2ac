/*
 * Turns SIGINT and SIGTERM into a number that ordinary code polls, through one global shared by
 * handler and reader.
 */
#include "desktop/stop_signal.h"

#include <csignal>

namespace desktop {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void NoteStop(int signal) { g_stopSignal = signal; }

}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so that a signal arriving during installation is kept.
    g_stopSignal = 0;
    struct sigaction action = {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &m_interrupt);
    sigaction(SIGTERM, &action, &m_terminate);
}

// Leaves g_stopSignal as it is, so a noted signal outlasts the object.
StopSignals::~StopSignals() {
    sigaction(SIGINT, &m_interrupt, nullptr);
    sigaction(SIGTERM, &m_terminate, nullptr);
}

int StopRequested() { return g_stopSignal; }

const char* SignalName(int signal) {
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "a signal";
    }
}

}  // namespace desktop
