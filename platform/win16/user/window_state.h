// The private state of a built-in control or dialog, kept with its window.
//
// Each built-in window class (list box, edit, combo box, button, static, dialog) keeps its
// state in one descriptor behind its window, as Windows keeps it behind a window word. The
// descriptor lives as long as the window object: it goes when the window is freed, with
// messages or without (the end of a task, a platform reset), so no stale descriptor can be
// taken for a newcomer that gets the same handle. A class may drop it earlier
// (WM_NCDESTROY). Callers hold the shared pointer while they work, so that a window
// destroyed from inside a notification leaves the running handler a valid descriptor.
//
//   struct LB_DESCR { ... };
//   SetWindowState(hwnd, std::make_shared<LB_DESCR>());
//   std::shared_ptr<LB_DESCR> d = GetWindowState<LB_DESCR>(hwnd);  // null if none
#pragma once

#include "win16/types.h"

#include <memory>

namespace win16 {

namespace window_state_detail {
template <class T>
inline constexpr char kTag = 0;  // one address per descriptor type
void Set(HWND hwnd, std::shared_ptr<void> state, const void* tag);
std::shared_ptr<void> Get(HWND hwnd, const void* tag);
}  // namespace window_state_detail

// Gives the window its descriptor (replacing any other); ignored for a handle that names
// no window.
template <class T>
void SetWindowState(HWND hwnd, std::shared_ptr<T> state) {
    window_state_detail::Set(hwnd, std::move(state), &window_state_detail::kTag<T>);
}
// The window's descriptor when it is one of type T, else null.
template <class T>
std::shared_ptr<T> GetWindowState(HWND hwnd) {
    return std::static_pointer_cast<T>(window_state_detail::Get(hwnd, &window_state_detail::kTag<T>));
}
// Drops the window's descriptor of type T, if it has one.
template <class T>
void ClearWindowState(HWND hwnd) {
    if (GetWindowState<T>(hwnd))
        window_state_detail::Set(hwnd, nullptr, nullptr);
}

}  // namespace win16
