/*
 * Keeps one process-wide set of host callbacks, built on first use.
 */
#include "win16/kernel/host_events.h"

namespace win16 {

namespace {

HostEventHandlers& Handlers() {
    static HostEventHandlers handlers;
    return handlers;
}

}  // namespace

// Replaces the whole set: a member left empty drops its earlier handler.
void SetHostEventHandlers(HostEventHandlers handlers) { Handlers() = std::move(handlers); }

const HostEventHandlers& HostEvents() { return Handlers(); }

}  // namespace win16
