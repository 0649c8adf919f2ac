// A small MDI program driven through the system queue, as a person drives one: a frame
// with a menu bar ("File", "Window"), its MDI client and three children, A, B and C (C
// active and on top), plus a second top-level window that is hidden until a test shows it.
// The program runs its own message loop with TranslateMDISysAccel in a task of its own;
// the test, on the host thread, posts mouse and key events and looks at the result.
//
//   client (0, 0) .. frame's client
//     A  (0, 0)   240 x 160
//     B  (120, 80) 240 x 160   overlaps A's bottom right quarter
//     C  (300, 20) 240 x 160   overlaps B's right part
#pragma once

#include "msg_recorder.h"

#include "win16/win16.h"

#include <string>

namespace mdiapp {

inline constexpr UINT kFirstChild = 500;
inline constexpr UINT kCmdFileNew = 100;
inline constexpr UINT kCmdWindowTile = 200;

// What a child's procedure answers to WM_MOUSEACTIVATE; 0 passes it to DefMDIChildProc.
extern LRESULT g_childMouseActivate;
// Commands the frame got (WM_COMMAND ids), in order.
extern std::vector<WPARAM> g_frameCommands;

class MdiApp : public msgtest::PlatformTest {
protected:
    void SetUp() override;

    // Screen point of a child's client coordinates, or of its caption's middle.
    static POINT InClient(HWND hwnd, int x, int y);
    static POINT OnCaption(HWND hwnd);
    static POINT OnIcon(HWND hwnd);
    static void Click(POINT p);
    static void DoubleClick(POINT p);
    // Presses and releases a key, with Ctrl or Alt held around it when asked.
    static void Key(WORD vk, WORD modifier = 0);

    static HWND ActiveChild();
    static HWND TopChild();  // first in the client's z-order
    std::string Name(HWND hwnd) const;

    HWND m_frame, m_client, m_a, m_b, m_c, m_other;
};

}  // namespace mdiapp
