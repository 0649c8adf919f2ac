#include "win16/user/window_state.h"

#include "win16/user/internal.h"

#include <algorithm>

namespace win16::window_state_detail {

void Set(HWND hwnd, std::shared_ptr<void> state, const void* tag) {
    user::Window* w = user::Get(hwnd);
    if (!w)
        return;
    auto it = std::find_if(w->states.begin(), w->states.end(), [&](const auto& s) { return s.first == tag; });
    if (it != w->states.end()) {
        if (state)
            it->second = std::move(state);
        else
            w->states.erase(it);
    } else if (state) {
        w->states.emplace_back(tag, std::move(state));
    }
}

std::shared_ptr<void> Get(HWND hwnd, const void* tag) {
    const user::Window* w = user::Get(hwnd);
    if (!w)
        return nullptr;
    for (const auto& [t, state] : w->states)
        if (t == tag)
            return state;
    return nullptr;
}

}  // namespace win16::window_state_detail
