/*
 * Runs a small program, CBTEST, whose dialog holds a combo box and two buttons, and drives it with
 * posted input. A test sets its wishes in Program() and then calls Start, which runs ProgramMain
 * until it is idle and takes the dialog over through s_dialog. ComboDlgProc fills the list and
 * writes what it hears back into Program(), while the recorder keeps the WM_COMMAND traffic. The
 * input helpers post events and run the system until idle, so their effects can be checked as soon
 * as they return.
 */
#include "combobox_fixture.h"

#include "win16/user/resource_formats.h"

namespace cbtest {

// One object shared by the test and the program it starts. Style and items must be set before
// Start, because the dialog reads them while it is being created.
ProgramControl& Program() {
    static ProgramControl control;
    return control;
}

namespace {

HWND s_dialog;

// Joins the names of the set bits in a fixed order: ODS_FOCUS with ODS_SELECTED gives
// "SELECTED|FOCUS". Bits outside the table are left out, and no known bit gives "0".
std::string StateNames(UINT state) {
    std::string out;
    for (auto [bit, name] : {std::pair<UINT, const char*>{ODS_SELECTED, "SELECTED"},
                             {ODS_FOCUS, "FOCUS"},
                             {ODS_DISABLED, "DISABLED"},
                             {ODS_COMBOBOXEDIT, "COMBOBOXEDIT"}}) {
        if (state & bit) {
            if (!out.empty())
                out += "|";
            out += name;
        }
    }
    return out.empty() ? "0" : out;
}

BOOL CALLBACK ComboDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ProgramControl& p = Program();
    switch (msg) {
    case WM_INITDIALOG: {
        HWND combo = GetDlgItem(hwnd, kComboId);
        for (const std::string& item : p.items)
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // The cast to INT16 makes an item number of 0xFFFF read as -1.
        p.ownerDraw.push_back("WM_MEASUREITEM item=" + std::to_string(INT16(mis->itemID)) + " type=" +
                              std::to_string(mis->CtlType) + " id=" + std::to_string(mis->CtlID));
        // A height of 0 leaves the value the control filled in.
        if (p.measureHeight)
            mis->itemHeight = p.measureHeight;
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // A wrong hwndItem adds " hwnd?" to the line, so a test that compares the text fails.
        p.ownerDraw.push_back("WM_DRAWITEM item=" + std::to_string(INT16(dis->itemID)) + " type=" +
                              std::to_string(dis->CtlType) + " id=" + std::to_string(dis->CtlID) +
                              " state=" + StateNames(dis->itemState) +
                              (dis->hwndItem == GetDlgItem(hwnd, kComboId) ? "" : " hwnd?"));
        // A picture of the item: its number's shade of green, blue when selected.
        COLORREF color = (dis->itemState & ODS_SELECTED) ? GetSysColor(COLOR_HIGHLIGHT)
                                                          : RGB(0, 40 * (INT16(dis->itemID) + 1), 0);
        // Item 0 gets green 40 and item 5 gets 240; item -1 comes out black. The brush is deleted
        // after each fill, so drawing does not add to the program's GDI objects.
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dis->hDC, &dis->rcItem, brush);
        DeleteObject(brush);
        return TRUE;
    }
    case WM_COMMAND:
        // In Win16 wParam is the control's id alone. The combo box's own notifications are left to
        // the recorder, so commands lists only the other controls.
        if (wParam != kComboId)
            p.commands.push_back(int(wParam));
        return TRUE;
    }
    return FALSE;
}

int ProgramMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    using namespace win16;
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    t.x = 10;
    t.y = 10;
    t.cx = 180;
    t.cy = 120;
    t.caption = "Combo";
    // Positions and sizes are in dialog units, which come to two pixels each here: 80 by 52 gives
    // 160 by 104.
    auto item = [](BYTE cls, WORD id, DWORD style, int x, int y, int cx, int cy, const char* text) {
        DialogItemTemplate i;
        i.classByte = cls;
        i.className = DialogClassName(cls);
        i.id = id;
        i.style = WS_CHILD | WS_VISIBLE | style;
        i.x = INT16(x);
        i.y = INT16(y);
        i.cx = INT16(cx);
        i.cy = INT16(cy);
        i.text.text = text;
        return i;
    };
    // 160 pixels wide; 104 high: the field's 22 and a list of five items.
    t.items.push_back(item(kDialogClassComboBox, kComboId, WS_TABSTOP | WS_VSCROLL | Program().comboStyle, 8, 8, 80,
                           52, ""));
    // The order of the items is the Tab order: combo box, Other, OK, and round again.
    t.items.push_back(item(kDialogClassButton, kOtherId, WS_TABSTOP | BS_PUSHBUTTON, 120, 8, 50, 14, "Other"));
    t.items.push_back(item(kDialogClassButton, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 30, 50, 14, "OK"));
    std::vector<BYTE> bytes = BuildDialogTemplate(t);
    s_dialog = CreateDialogIndirect(instance, bytes.data(), HWND(), ComboDlgProc);
    if (!s_dialog)
        return 1;
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0)) {
        // IsDialogMessage handles Tab and Enter. The window is checked for each message because a
        // test may destroy the dialog while this loop runs.
        if (IsWindow(s_dialog) && IsDialogMessage(s_dialog, &m))
            continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

}  // namespace

void ComboTest::SetUp() {
    PlatformTest::SetUp();
    win16::SetScreenSize(640, 480);
    // Program() outlives each test, so it is reset here, and s_dialog with it; otherwise settings
    // or a handle from the previous test would carry over.
    Program() = ProgramControl{};
    Program().items = {"apple", "banana", "cherry", "date", "elder", "fig", "grape", "kiwi"};
    s_dialog = HWND();
}

void ComboTest::TearDown() {
    // The recorder goes first, so it is no longer watching when the dialog is destroyed.
    m_rec.reset();
    if (IsWindow(m_dialog)) {
        DestroyWindow(m_dialog);
        win16::RunUntilIdle();
    }
    PlatformTest::TearDown();
}

void ComboTest::Start() {
    ASSERT_TRUE(win16::RegisterModule(win16::ModuleDesc{"CBTEST", {}, ProgramMain}));
    m_rec = std::make_unique<msgtest::Recorder>();
    ASSERT_NE(win16::StartProgram("CBTEST", "C:\\CBTEST.EXE", SW_SHOWNORMAL), 0);
    // Once the system is idle, ProgramMain has created the dialog and waits for messages, so
    // s_dialog can be read.
    win16::RunUntilIdle();
    m_dialog = s_dialog;
    ASSERT_TRUE(IsWindow(m_dialog));
    ASSERT_TRUE(IsWindow(Combo()));
    m_rec->Watch(m_dialog);
    m_rec->MarkParent(m_dialog);
    m_rec->Only(WM_COMMAND);
    // Tests start from an empty record, without the notifications of the dialog's creation.
    m_rec->Clear();
}

HWND ComboTest::DroppedList() const {
    win16::ComboBoxInfo info;
    // The list window exists while closed, so visibility is what tells that it is dropped. The
    // list of a CBS_SIMPLE box is always visible and is returned too.
    if (!win16::DescribeComboBox(Combo(), info) || !IsWindowVisible(info.list))
        return HWND();
    return info.list;
}

std::string ComboTest::Text() const {
    char buffer[256] = {};
    GetWindowText(Combo(), buffer, sizeof buffer);
    return buffer;
}

void ComboTest::Key(WORD vk) {
    win16::PostKeyEvent(vk, true);
    win16::PostKeyEvent(vk, false);
    win16::RunUntilIdle();
}

void ComboTest::AltKey(WORD vk) {
    // Alt goes down first and up last, so the key arrives while Alt is held.
    win16::PostKeyEvent(VK_MENU, true);
    win16::PostKeyEvent(vk, true);
    win16::PostKeyEvent(vk, false);
    win16::PostKeyEvent(VK_MENU, false);
    win16::RunUntilIdle();
}

void ComboTest::Char(BYTE c) {
    win16::PostCharEvent(c);
    win16::RunUntilIdle();
}

void ComboTest::Press(POINT screen) {
    // The mouse is moved there first, then pressed. The button stays down until Release, which
    // lets tests run the clock in between.
    win16::PostMouseMove(screen);
    win16::PostMouseButton(win16::MouseButton::Left, true, screen);
    win16::RunUntilIdle();
}

void ComboTest::Release(POINT screen) {
    win16::PostMouseMove(screen);
    win16::PostMouseButton(win16::MouseButton::Left, false, screen);
    win16::RunUntilIdle();
}

void ComboTest::MoveTo(POINT screen) {
    win16::PostMouseMove(screen);
    win16::RunUntilIdle();
}

POINT ComboTest::ButtonPoint() const {
    RECT r;
    GetWindowRect(Combo(), &r);
    // Eight pixels in from the right edge lies on the arrow button.
    return POINT{INT16(r.right - 8), INT16((r.top + r.bottom) / 2)};
}

POINT ComboTest::FieldPoint() const {
    RECT r;
    GetWindowRect(Combo(), &r);
    // The middle is taken of the whole window. A CBS_SIMPLE box keeps its 104 pixels, so the
    // point, 52 down, would fall below the field.
    return POINT{INT16(r.left + 20), INT16((r.top + r.bottom) / 2)};
}

// The item must be scrolled into view: with item 1 at the top, items 1 to 5 can be clicked. The
// rectangle is in the list's client coordinates, hence the conversion to the screen.
POINT ComboTest::ItemPoint(int index) const {
    HWND list = DroppedList();
    EXPECT_TRUE(list) << "no dropped list";
    RECT item{};
    SendMessage(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    POINT p{INT16(item.left + 10), INT16((item.top + item.bottom) / 2)};
    ClientToScreen(list, &p);
    return p;
}

}  // namespace cbtest
