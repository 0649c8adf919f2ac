/*
 * Builds a parent window whose procedure turns the list box's messages into text lines, and drives
 * the list with sent messages. The procedure is a plain function with no access to the fixture, so
 * both share the one Log(): a test sets its switches, acts on the list, then takes the lines.
 * SetUp clears that log and notes the GDI count; TearDown compares the count once the windows are
 * gone.
 */
#include "listbox_fixture.h"

#include <cstdio>

namespace lbtest {

ParentLog& Log() {
    // Built on first use and then kept for the whole process, so settings outlive a test unless
    // SetUp replaces them.
    static ParentLog log;
    return log;
}

namespace {

// Names are joined in the order of the table, not of the value. Bits outside the table are
// dropped, so a value with only such bits reads "0".
std::string Flags(UINT value, std::initializer_list<std::pair<UINT, const char*>> names) {
    std::string out;
    for (auto [bit, name] : names) {
        if (value & bit) {
            if (!out.empty())
                out += "|";
            out += name;
        }
    }
    return out.empty() ? "0" : out;
}

std::string NotificationName(int code) {
    switch (code) {
    case LBN_ERRSPACE: return "LBN_ERRSPACE";
    case LBN_SELCHANGE: return "LBN_SELCHANGE";
    case LBN_DBLCLK: return "LBN_DBLCLK";
    case LBN_SELCANCEL: return "LBN_SELCANCEL";
    case LBN_SETFOCUS: return "LBN_SETFOCUS";
    case LBN_KILLFOCUS: return "LBN_KILLFOCUS";
    default: return "code " + std::to_string(code);
    }
}

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ParentLog& log = Log();
    switch (msg) {
    case WM_COMMAND: {
        // Windows 3.1 form: id in wParam, the control and the code in lParam.
        int code = INT16(HIWORD(lParam));
        // The suffix " hwnd?" marks a handle that is not the child with the given id, which makes
        // an exact comparison of lines fail.
        log.lines.push_back("WM_COMMAND " + NotificationName(code) + " id=" +
                            std::to_string(wParam) +
                            (HWND(LOWORD(lParam)) == GetDlgItem(hwnd, int(wParam)) ? "" : " hwnd?"));
        // Logged first, so the line survives. The list is then destroyed inside its own
        // notification and finds its window gone when the call returns.
        if (log.destroyOnNotify && code == log.destroyOnNotify)
            DestroyWindow(HWND(LOWORD(lParam)));
        return 0;
    }
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // The line holds the height the list proposed, before the answer below replaces it.
        log.lines.push_back("WM_MEASUREITEM type=" + std::to_string(mis->CtlType) + " id=" +
                            std::to_string(mis->CtlID) + " height=" + std::to_string(mis->itemHeight));
        if (log.measureHeight)
            mis->itemHeight = log.measureHeight;
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        log.lines.push_back(DescribeDrawItem(*dis, log.recordRects));
        if (log.drawItem) {
            log.drawItem(*dis);
        } else if (log.paintItems) {
            // Item -1 stands for an empty list with the focus: there is no cell to fill, only the
            // rectangle below.
            if (dis->itemID != UINT(-1)) {
                COLORREF color = GetSysColor((dis->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW);
                HBRUSH brush = CreateSolidBrush(color);
                FillRect(dis->hDC, &dis->rcItem, brush);
                // Freed on each drawing, or TearDown's GDI count would not match.
                DeleteObject(brush);
            }
            // After the fill, which would otherwise paint over the rectangle.
            if (dis->itemState & ODS_FOCUS)
                DrawFocusRect(dis->hDC, &dis->rcItem);
        }
        return TRUE;
    }
    case WM_DELETEITEM: {
        auto* dis = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
        log.lines.push_back("WM_DELETEITEM item=" + std::to_string(dis->itemID) +
                            " data=" + std::to_string(dis->itemData));
        return TRUE;
    }
    case WM_COMPAREITEM: {
        auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        log.lines.push_back("WM_COMPAREITEM");
        // Compared rather than subtracted, so a large difference cannot overflow or lose its sign.
        return cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
    }
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        log.lines.push_back(std::string(msg == WM_VKEYTOITEM ? "WM_VKEYTOITEM" : "WM_CHARTOITEM") +
                            " " + std::to_string(wParam) + " caret=" + std::to_string(HIWORD(lParam)) +
                            (HWND(LOWORD(lParam)) == GetDlgItem(hwnd, 100) ? "" : " hwnd?"));
        // The default of -1 leaves the key to the list's own handling; an index of 0 or more names
        // the item to select.
        return log.keyToItem;
    case WM_CTLCOLOR:
        if (log.recordCtlColor && HIWORD(lParam) == CTLCOLOR_LISTBOX)
            log.lines.push_back("WM_CTLCOLOR");
        if (log.ctlColorGivesNoBrush)
            return 0;
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

std::string DescribeDrawItem(const DRAWITEMSTRUCT& dis, bool withRect) {
    // The cast to 16 bits lets the empty list's item read as -1 instead of a large unsigned
    // number.
    std::string line = "WM_DRAWITEM item=" + std::to_string(INT16(dis.itemID)) + " action=" +
                       Flags(dis.itemAction, {{ODA_DRAWENTIRE, "DRAWENTIRE"}, {ODA_SELECT, "SELECT"}, {ODA_FOCUS, "FOCUS"}}) +
                       " state=" + Flags(dis.itemState, {{ODS_SELECTED, "SELECTED"}, {ODS_FOCUS, "FOCUS"}, {ODS_DISABLED, "DISABLED"}});
    if (withRect) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, " rect=%d,%d,%d,%d", dis.rcItem.left, dis.rcItem.top,
                      dis.rcItem.right, dis.rcItem.bottom);
        line += buffer;
    }
    return line;
}

void ListBoxTest::SetUp() {
    win16::ResetPlatform();  // the built-in classes come back with the platform's own
    Log() = ParentLog{};
    WNDCLASS wc;
    wc.lpfnWndProc = WNDPROC(ParentProc);
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "LbTestParent";
    ASSERT_TRUE(RegisterClass(&wc));
    m_parent = CreateWindow("LbTestParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300,
                            HWND(), HMENU(), HINSTANCE(), nullptr);
    ASSERT_TRUE(m_parent);
    UpdateWindow(m_parent);
    // Counted after the parent exists and has painted, so only what the list and the test acquire
    // later can change it.
    m_gdiBefore = win16::HeldBy(win16::CurrentModuleName(), win16::Held::GdiObject);
}

// Destroying the parent takes the child list with it, so whatever the list frees on its way out is
// gone before the count. A test may have destroyed the parent already.
void ListBoxTest::TearDown() {
    if (IsWindow(m_parent))
        DestroyWindow(m_parent);
    // Drawing made and freed its brushes: nothing is left held.
    EXPECT_EQ(win16::HeldBy(win16::CurrentModuleName(), win16::Held::GdiObject), m_gdiBefore);
    win16::ResetPlatform();
}

HWND ListBoxTest::CreateList(DWORD style, int width, int height) {
    m_list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | style, kListX, kListY, width,
                          height, m_parent, HMENU(WORD(kListId)), HINSTANCE(), nullptr);
    return m_list;
}

// Results are not checked. A list without LBS_HASSTRINGS stores the pointer itself as item data,
// so the texts must outlive such a list.
void ListBoxTest::AddStrings(HWND list, const std::vector<const char*>& texts) {
    for (const char* text : texts)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

std::string ListBoxTest::Text(int index) {
    LRESULT length = Send(LB_GETTEXTLEN, WPARAM(index));
    if (length < 0)
        return "<LB_ERR>";
    // One byte more for the terminator, cut off again below: "Abc" has length 3, needs 4 bytes and
    // returns 3.
    std::string text(std::size_t(length) + 1, '\0');
    EXPECT_EQ(SendText(LB_GETTEXT, WPARAM(index), text.data()), length);
    text.resize(std::size_t(length));
    return text;
}

// Sent straight to the list, so its response, notifications included, is complete on return,
// wherever the real mouse is.
void ListBoxTest::Click(int x, int y) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y)));
    Send(WM_LBUTTONUP, 0, MAKELPARAM(WORD(x), WORD(y)));
}

// The order Windows uses: down, up, double click, up. The leading click can select the cell, so
// LBN_SELCHANGE may come before LBN_DBLCLK.
void ListBoxTest::DoubleClick(int x, int y) {
    Click(x, y);
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y)));
    Send(WM_LBUTTONUP, 0, MAKELPARAM(WORD(x), WORD(y)));
}

std::vector<std::string> ListBoxTest::TakeLog() {
    std::vector<std::string> lines;
    // Only the lines are taken; the log's switches stay as the test set them.
    lines.swap(Log().lines);
    return lines;
}

std::uint32_t ListBoxTest::Pixel(int x, int y) const {
    POINT p{INT16(x), INT16(y)};
    // Screen() is addressed in screen coordinates. With the parent at (0, 0) and a borderless list
    // at (10, 10), client point (5, 3) is screen pixel (15, 13). Pending painting does not show
    // until UpdateWindow has run.
    ClientToScreen(m_list, &p);
    return win16::Screen().At(p.x, p.y);
}

}  // namespace lbtest
