/*
 * Runs a small Win16 program whose window hosts the edit under test, and turns test calls into
 * messages to that window or events in the system queue. The window procedure collects
 * notifications and a host handler counts beeps, both in file-level variables that Take and
 * TakeBeeps drain. The input helpers post events and then run the tasks until idle, so results can
 * be read as soon as a helper returns. SetUp must come first, as it starts the program and finds
 * its window; Make must precede any call that uses the edit.
 */
#include "edit_fixture.h"

#include "win16/gdi/screen.h"
#include "win16/kernel/accounting.h"
#include "win16/host.h"

#include <sstream>

namespace edittest {
namespace {

// Must be sent, not posted: the request lives on the stack of EditTest::Make and is gone once that
// returns.
constexpr UINT kMake = WM_USER + 50;      // lParam: MakeRequest*
constexpr UINT kSetBrush = WM_USER + 51;  // wParam: 1 makes a brush of colour lParam, 0 frees it

struct MakeRequest {
    DWORD style;
    const char* text;
    int width;
    int height;
};

// Only one task runs at a time: the host reads these between runs.
std::vector<std::string> s_notices;
int s_beeps = 0;
// SetUp does not reset this; TearDown clears it through kSetBrush, so the next test starts without
// a brush.
HBRUSH s_brush;  // what the parent answers to CTLCOLOR_EDIT, when set
COLORREF s_brushColor = 0;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kMake: {
        const auto* r = reinterpret_cast<const MakeRequest*>(lParam);
        // The old edit goes first so that kEditId names one child: WM_COMMAND looks up the
        // expected sender by that id.
        if (HWND old = GetDlgItem(hwnd, kEditId))
            DestroyWindow(old);
        HWND edit = CreateWindow("EDIT", r->text, r->style | WS_CHILD | WS_VISIBLE, kEditX, kEditY, r->width,
                                 r->height, hwnd, HMENU(WORD(kEditId)),
                                 HINSTANCE(WORD(GetWindowWord(hwnd, GWW_HINSTANCE))), nullptr);
        return edit.value();
    }
    case kSetBrush:
        if (s_brush)
            DeleteObject(s_brush);
        s_brush = wParam ? CreateSolidBrush(COLORREF(lParam)) : HBRUSH();
        s_brushColor = COLORREF(lParam);
        return 0;
    case WM_CTLCOLOR:
        // The high word of lParam is the control type. Other types, and an edit while no brush is
        // set, get the default colours from DefWindowProc.
        if (s_brush && HIWORD(lParam) == CTLCOLOR_EDIT) {
            SetBkColor(HDC(WORD(wParam)), s_brushColor);
            SetTextColor(HDC(WORD(wParam)), RGB(0, 0, 128));
            return s_brush.value();
        }
        break;
    // A notice from a window other than the current edit gets " hwnd?" appended, so it cannot
    // equal the plain name a test expects.
    case WM_COMMAND:
        // The Windows 3.1 form: the id in wParam, the control and the code in lParam.
        if (wParam == kEditId)
            s_notices.push_back(NotificationName(HIWORD(lParam)) +
                                (HWND(LOWORD(lParam)) == GetDlgItem(hwnd, kEditId) ? "" : " hwnd?"));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int ProgramMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "EditParent";
    if (!RegisterClass(&wc))
        return 1;
    // SetUp finds the window by this class and title, so the strings must match there. The default
    // 200 by 24 edit at 10,10 ends at 210,34, well inside 320 by 80.
    HWND hwnd = CreateWindow("EditParent", "edit", WS_POPUP, 0, 0, 320, 80, HWND(), HMENU(), instance, nullptr);
    ShowWindow(hwnd, cmdShow);
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

WORD KeyCode(std::string_view name) {
    static const struct {
        const char* name;
        WORD vk;
    } kNames[] = {{"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Up", VK_UP},       {"Down", VK_DOWN},
                  {"Home", VK_HOME}, {"End", VK_END},     {"Del", VK_DELETE},  {"Back", VK_BACK},
                  {"Ins", VK_INSERT}, {"Tab", VK_TAB},    {"Enter", VK_RETURN}};
    for (const auto& k : kNames)
        if (name == k.name)
            return k.vk;
    // Virtual-key codes of letters and digits equal their uppercase ASCII codes: "z" and "Z" both
    // give 0x5A, and neither implies Shift.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return WORD(std::toupper(static_cast<unsigned char>(name[0])));
    // FAIL would return without a value, which this function cannot do; the failure is recorded
    // and the caller goes on with code 0.
    ADD_FAILURE() << "no key " << name;
    return 0;
}

}  // namespace

std::string NotificationName(int code) {
    switch (code) {
    case EN_SETFOCUS: return "EN_SETFOCUS";
    case EN_KILLFOCUS: return "EN_KILLFOCUS";
    case EN_CHANGE: return "EN_CHANGE";
    case EN_UPDATE: return "EN_UPDATE";
    case EN_ERRSPACE: return "EN_ERRSPACE";
    case EN_MAXTEXT: return "EN_MAXTEXT";
    case EN_HSCROLL: return "EN_HSCROLL";
    default: return "code " + std::to_string(code);
    }
}

void EditTest::SetUp() {
    PlatformTest::SetUp();
    // A derived fixture must change m_screen before this runs, for example in its constructor.
    win16::SetScreenSize(m_screen.cx, m_screen.cy);
    s_notices.clear();
    s_beeps = 0;
    win16::HostEventHandlers handlers;
    handlers.beep = [](UINT) { ++s_beeps; };
    win16::SetHostEventHandlers(handlers);
    ASSERT_TRUE(win16::RegisterModule(win16::ModuleDesc{"EDITTEST", {}, ProgramMain}));
    m_task = win16::StartProgram("EDITTEST", "C:\\EDITTEST.EXE", SW_SHOWNORMAL);
    ASSERT_NE(m_task, 0);
    // The program has to reach its message loop before FindWindow can find the window.
    win16::RunUntilIdle();
    m_parent = FindWindow("EditParent", "edit");
    ASSERT_TRUE(m_parent);
}

void EditTest::TearDown() {
    SendMessage(m_parent, kSetBrush, 0, 0);
    // Whatever the edit drew and measured, the program holds no GDI object now.
    EXPECT_EQ(win16::HeldBy("EDITTEST", win16::Held::GdiObject), 0);
    win16::SetHostEventHandlers({});
    PlatformTest::TearDown();
}

HWND EditTest::Make(DWORD style, const char* text, int width, int height) {
    MakeRequest request{style, text, width, height};
    m_edit = HWND(WORD(SendMessage(m_parent, kMake, 0, reinterpret_cast<LPARAM>(&request))));
    win16::RunUntilIdle();
    // Drops the notices of destroying the old edit and creating the new one; beeps are not
    // dropped.
    Take();
    return m_edit;
}

void EditTest::Keys(std::string_view names) {
    std::istringstream words{std::string(names)};
    std::string word;
    while (words >> word) {
        std::vector<WORD> mods;
        // Prefixes are stripped in any order. "Ctrl+Shift+Left" posts Ctrl, Shift and Left down,
        // then Left, Ctrl and Shift up.
        for (;;) {
            if (word.rfind("Shift+", 0) == 0) {
                mods.push_back(VK_SHIFT);
                word.erase(0, 6);
            } else if (word.rfind("Ctrl+", 0) == 0) {
                mods.push_back(VK_CONTROL);
                word.erase(0, 5);
            } else {
                break;
            }
        }
        WORD vk = KeyCode(word);
        for (WORD m : mods)
            win16::PostKeyEvent(m, true);
        win16::PostKeyEvent(vk, true);
        win16::PostKeyEvent(vk, false);
        for (WORD m : mods)
            win16::PostKeyEvent(m, false);
        win16::RunUntilIdle();
    }
}

void EditTest::Type(std::string_view bytes) {
    // The whole string is queued before the tasks run, so both bytes of a double-byte character
    // wait side by side.
    for (char c : bytes)
        win16::PostCharEvent(BYTE(c));
    win16::RunUntilIdle();
}

POINT EditTest::Screen(int x) const {
    RECT client;
    GetClientRect(m_edit, &client);
    POINT p{INT16(x), INT16(client.bottom / 2)};
    ClientToScreen(m_edit, &p);
    return p;
}

void EditTest::Button(bool down, POINT at) {
    win16::PostMouseMove(at);
    win16::PostMouseButton(win16::MouseButton::Left, down, at);
    win16::RunUntilIdle();
}

void EditTest::Click(int x, bool shift) {
    // Each click is a new one, never the second half of a double click.
    win16::AdvanceClock(2 * win16::kDoubleClickTime);
    // Shift is queued ahead of the press and released after the button, so the whole click sees it
    // held.
    if (shift)
        win16::PostKeyEvent(VK_SHIFT, true);
    Button(true, Screen(x));
    Button(false, Screen(x));
    if (shift)
        win16::PostKeyEvent(VK_SHIFT, false);
    win16::RunUntilIdle();
}

void EditTest::DoubleClick(int x) {
    // The clock moves only before the pair: the first press cannot join an earlier click, while
    // the second stays close to the first.
    win16::AdvanceClock(2 * win16::kDoubleClickTime);
    for (int i = 0; i < 2; ++i) {
        Button(true, Screen(x));
        Button(false, Screen(x));
    }
}

void EditTest::Drag(int fromX, int toX) {
    win16::AdvanceClock(2 * win16::kDoubleClickTime);
    Button(true, Screen(fromX));
    const int step = fromX < toX ? 4 : -4;
    // Drag(3, 27) moves through 7, 11, 15, 19 and 23; the release then brings its own move to 27.
    // Equal ends give no steps between.
    for (int x = fromX + step; step > 0 ? x < toX : x > toX; x += step) {
        win16::PostMouseMove(Screen(x));
        win16::RunUntilIdle();
    }
    Button(false, Screen(toX));
}

void EditTest::SetParentBrush(COLORREF color) {
    SendMessage(m_parent, kSetBrush, 1, LPARAM(color));
    // The edit asks for its colours when it paints, so the new brush shows only after a repaint.
    InvalidateRect(m_edit, nullptr, TRUE);
    win16::RunUntilIdle();
}

win16::EditInfo EditTest::Info() const {
    win16::EditInfo info;
    EXPECT_TRUE(win16::DescribeEdit(m_edit, info));
    return info;
}

std::vector<std::string> EditTest::Take() {
    std::vector<std::string> out;
    out.swap(s_notices);
    return out;
}

int EditTest::TakeBeeps() {
    int n = s_beeps;
    s_beeps = 0;
    return n;
}

}  // namespace edittest
