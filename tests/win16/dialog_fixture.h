// A program for the dialog and message box tests: its task makes a main window (the owner)
// and then runs the test's body, which may sit in a modal loop while the test drives the
// keyboard and the mouse from outside.
#pragma once

#include "msg_recorder.h"

#include "win16/controls/controls.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/accounting.h"
#include "win16/user/resource_formats.h"
#include "win16/win16.h"

#include <functional>
#include <string>
#include <vector>

namespace dlgtest {

// The about box's template: two icon controls ("#2" and "#101"), two texts and the default
// OK button, in dialog units.
win16::DialogTemplate AboutTemplate();
// A dialog with a text, an edit-less row of buttons: OK (default), Cancel, and two more.
win16::DialogTemplate ButtonsTemplate();
win16::DialogItemTemplate Item(BYTE classByte, WORD id, DWORD style, int x, int y, int cx, int cy,
                               std::string text);

// What the test's dialog procedure saw, one line a message ("WM_INITDIALOG focus=1 param=7",
// "WM_COMMAND 2", "WM_CTLCOLOR 6").
struct DialogLog {
    std::vector<std::string> lines;
    std::vector<int> ctlColors;        // the CTLCOLOR_* kinds the dialog was asked
    std::vector<int> ownerCtlColors;   // ... and the owner
    HBRUSH dialogBrush;                // answered to WM_CTLCOLOR when set (dialog procedure)
    HBRUSH ownerBrush;                 // answered to WM_CTLCOLOR when set (owner window)
    BOOL initResult = TRUE;            // what WM_INITDIALOG answers
    int initFocus = 0;                 // WM_INITDIALOG gives this control the focus itself
    bool endOnCommand = true;          // EndDialog(id) for every WM_COMMAND
    std::vector<UINT> ownerMessages;   // WM_QUERYENDSESSION, WM_ENDSESSION, WM_USER + 5
};
DialogLog& Log();

BOOL CALLBACK TestDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

inline constexpr COLORREF kGrey = RGB(192, 192, 192);
inline constexpr UINT kPing = WM_USER + 5;  // the owner answers 42
// Sent to the owner: it destroys its open dialog, or ends it with EndDialog(wParam).
inline constexpr UINT kDestroyPopup = WM_USER + 6;
inline constexpr UINT kEndPopup = WM_USER + 7;

class DialogTest : public msgtest::PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program; its task makes and shows the owner, then runs `body`. Returns
    // once every task is idle (the body may still be inside a modal loop).
    void Run(std::function<void(HINSTANCE instance, HWND owner)> body);
    HWND Owner() const;
    bool TaskRunning() const;

    // Input through the system queue, each taken in before the call returns.
    void Key(WORD vk, bool shift = false, bool alt = false);
    void ClickAt(POINT screen);
    void Click(HWND control);  // at its centre
    // The active window's child with that id, as the host's `answer` finds its button.
    HWND ActiveChild(int id) const;
    std::vector<win16::WindowInfo> ActiveChildren() const;

    std::vector<std::string> m_events;  // the host's lines: "dialog CAPTION", "msgbox ..."
    int m_task = 0;
};

}  // namespace dlgtest
