// A program with a modeless dialog holding a combo box (id 100), a push button "Other"
// (id 200) and the default OK button, for the combo box tests. The test picks the combo
// box's style and items before the program starts, then drives it through the system queue
// as a user would (the dialog's loop calls IsDialogMessage).
#pragma once

#include "msg_recorder.h"

#include "win16/controls/controls.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/accounting.h"
#include "win16/win16.h"

#include <string>
#include <vector>

namespace cbtest {

inline constexpr int kComboId = 100;
inline constexpr int kOtherId = 200;

// What the program makes and what its dialog saw. One task runs at a time, so the test
// reads and writes it between runs.
struct ProgramControl {
    DWORD comboStyle = CBS_DROPDOWNLIST;
    std::vector<std::string> items;
    UINT measureHeight = 0;  // what WM_MEASUREITEM answers (0: leaves the height)
    // One line per owner-draw request: "WM_MEASUREITEM item=-1 type=3 id=100",
    // "WM_DRAWITEM item=2 state=SELECTED|FOCUS|COMBOBOXEDIT".
    std::vector<std::string> ownerDraw;
    std::vector<int> commands;  // WM_COMMAND ids other than the combo box's
};
ProgramControl& Program();

class ComboTest : public msgtest::PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program with the combo box of Program(); returns once it is idle.
    void Start();
    HWND Dialog() const { return m_dialog; }
    HWND Combo() const { return GetDlgItem(m_dialog, kComboId); }
    HWND Other() const { return GetDlgItem(m_dialog, kOtherId); }
    // The list part: the visible popup list while dropped (found as the user sees it).
    HWND DroppedList() const;
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessage(Combo(), msg, wParam, lParam);
    }
    int CurSel() const { return INT16(WORD(Send(CB_GETCURSEL))); }
    bool Dropped() const { return Send(CB_GETDROPPEDSTATE) != 0; }
    std::string Text() const;

    // Input through the system queue, each taken in before the call returns.
    static void Key(WORD vk);
    static void AltKey(WORD vk);
    static void Char(BYTE c);
    static void Press(POINT screen);
    static void Release(POINT screen);
    static void MoveTo(POINT screen);
    static void Click(POINT screen) {
        Press(screen);
        Release(screen);
    }
    // Screen points: the combo box's button, its field, item `index` of the dropped list.
    POINT ButtonPoint() const;
    POINT FieldPoint() const;
    POINT ItemPoint(int index) const;

    // The notifications the dialog received, recorded from Start on.
    msgtest::Recorder& Recorder() { return *m_rec; }
    LPARAM Notice(int code) const { return MAKELPARAM(Combo().value(), WORD(code)); }

    HWND m_dialog;
    std::unique_ptr<msgtest::Recorder> m_rec;
};

}  // namespace cbtest
