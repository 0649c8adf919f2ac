/*
 * Keeps one type-erased state per window and gives it back when the caller's tag matches the
 * stored one, which the header's static cast relies on.
 */
#include "win16/user/window_state.h"

#include "win16/user/internal.h"

namespace win16::window_state_detail {

void Set(HWND hwnd, std::shared_ptr<void> state, const void* tag) {
    user::Window* w = user::Get(hwnd);
    if (!w)
        return;
    w->state = std::move(state);
    w->stateTag = w->state ? tag : nullptr;
}

std::shared_ptr<void> Get(HWND hwnd, const void* tag) {
    const user::Window* w = user::Get(hwnd);
    if (!w || w->stateTag != tag)
        return nullptr;
    return w->state;
}

}  // namespace win16::window_state_detail
