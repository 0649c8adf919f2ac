// A program with one parent window for the edit control tests: the parent makes the edit
// the test asks for and writes down every notification it hears from it, and the test
// drives it through the system queue (keys, characters, the mouse) as a user would.
#pragma once

#include "msg_recorder.h"

#include "win16/controls/controls.h"
#include "win16/gdi/gdi.h"
#include "win16/win16.h"

#include <string>
#include <string_view>
#include <vector>

namespace edittest {

inline constexpr int kEditId = 100;
inline constexpr int kEditX = 10;  // the edit's corner in the parent's client area
inline constexpr int kEditY = 10;

class EditTest : public msgtest::PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A child edit of the parent with that style (WS_CHILD and WS_VISIBLE are added) and
    // window size, holding `text`; it replaces the previous one.
    HWND Make(DWORD style, const char* text, int width = 200, int height = 24);

    // Keys through the system queue, blank-separated: "Home Shift+Left Ctrl+Right Del".
    // Names: Left Right Up Down Home End Del Back Ins Tab, a letter or digit; with Shift+,
    // Ctrl+ (both may be given).
    void Keys(std::string_view names);
    // Characters as the keyboard sends them: one WM_CHAR per byte.
    void Type(std::string_view bytes);
    // The mouse at a client x of the edit, in its vertical middle.
    void Click(int x, bool shift = false);
    void DoubleClick(int x);
    void Drag(int fromX, int toX);  // press, move, release

    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessage(m_edit, msg, wParam, lParam); }
    LRESULT SendText(UINT msg, const char* text) { return Send(msg, 0, reinterpret_cast<LPARAM>(text)); }
    // The parent answers WM_CTLCOLOR for the edit with a brush of that colour, the text
    // background in it and the text dark blue; the edit is drawn again.
    void SetParentBrush(COLORREF color);
    win16::EditInfo Info() const;
    // The parent's notifications since the last call, e.g. "EN_CHANGE", emptied.
    std::vector<std::string> Take();
    int TakeBeeps();

    HWND m_parent;
    HWND m_edit;
    int m_task = 0;
    SIZE m_screen{640, 480};  // a fixture may want a smaller screen, for golden images

private:
    POINT Screen(int x) const;
    void Button(bool down, POINT at);
};

std::string NotificationName(int code);

}  // namespace edittest
