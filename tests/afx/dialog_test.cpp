// CDialog run modally from a template: data exchange in both directions, OK and Cancel, the
// Help button, the program's dialog colours; and AfxMessageBox's caption, icon and owner.
#include "afx_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using afxtest::HostTrace;

// Runs modal dialogs and message boxes inside a small program and drives them with posted keys.
// CDataDlg fills its list, lets the framework do the first exchange, records the result and then
// changes the controls as a user would. While DoModal or AfxMessageBox waits, Start returns to the
// test, which can inspect the open window and post keys. Results reach the test through variables
// captured by reference, so they hold their final values once the keys have closed the window.
constexpr WORD IDD_DATA = 100;
constexpr int IDC_TEXT = 100;
constexpr int IDC_LIST = 101;
constexpr int IDC_NUMBER = 102;

win16::DialogItemTemplate Item(WORD id, BYTE cls, DWORD style, const char* text, INT16 y) {
    win16::DialogItemTemplate i;
    i.x = 4;
    i.y = y;
    i.cx = 80;
    i.cy = 12;
    i.id = id;
    // Each item starts visible, the Help button included, so a hidden Help button must have been
    // hidden by the dialog code.
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.classByte = cls;
    i.text.text = text;
    return i;
}

win16::DialogTemplate DataTemplate() {
    win16::DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 200;
    t.cy = 100;
    // Later tests find the open dialog by this caption.
    t.caption = "Data";
    t.items = {
        Item(IDC_TEXT, win16::kDialogClassStatic, 0, "from template", 4),
        Item(IDC_LIST, win16::kDialogClassListBox, WS_BORDER | WS_TABSTOP | 0x0001 /* LBS_NOTIFY */, "", 20),
        Item(IDC_NUMBER, win16::kDialogClassStatic, 0, "", 60),
        Item(IDOK, win16::kDialogClassButton, WS_TABSTOP | 0x0001 /* BS_DEFPUSHBUTTON */, "OK", 76),
        Item(IDCANCEL, win16::kDialogClassButton, WS_TABSTOP, "Cancel", 76),
        Item(WORD(ID_HELP), win16::kDialogClassButton, WS_TABSTOP, "Help", 88),
    };
    return t;
}

// A snapshot of the controls taken after the first exchange and before the dialog puts its new
// values in. The start value -2 for cursel can't be mistaken for an index or for the -1 of no
// selection.
struct Written {
    std::string text, number;
    int cursel = -2;
    bool helpVisible = false;
    bool listBound = false;
};

// The members of the dialog, its controls as the first exchange left them, and, standing in
// for the user, new values put into the controls before the dialog waits.
class CDataDlg : public CDialog {
public:
    CDataDlg() : CDialog(IDD_DATA) {}
    // Differs from the template's own text and from the later "typed", so a check can tell which
    // of the three it sees.
    CString m_strText = "initial";
    int m_nIndex = 2;
    int m_nNumber = 7;
    CListBox m_list;
    Written m_written;
    // Kept as a string so that a case can supply text that is not a number.
    std::string m_newNumberText = "42";

    // Serves both directions, and its order decides what a failed read leaves behind. With "4x2"
    // in the number control, OK first reads "typed" and index 1, then fails at the last exchange,
    // so m_nNumber keeps its 7.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_TEXT, m_strText);
        DDX_Control(pDX, IDC_LIST, m_list);
        DDX_LBIndex(pDX, IDC_LIST, m_nIndex);
        DDX_Text(pDX, IDC_NUMBER, m_nNumber);
    }
    BOOL OnInitDialog() override {
        // The list must be filled before the base class call, because the first exchange selects
        // item 2 and an empty list has none.
        for (LPCSTR s : {"zero", "one", "two", "three"})
            ::SendDlgItemMessage(m_hWnd, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        // Performs the first exchange, members to controls. The snapshot has to follow it, and the
        // new values have to follow the snapshot.
        CDialog::OnInitDialog();
        char text[64];
        ::GetDlgItemText(m_hWnd, IDC_TEXT, text, int(sizeof text));
        m_written.text = text;
        ::GetDlgItemText(m_hWnd, IDC_NUMBER, text, int(sizeof text));
        m_written.number = text;
        // Through INT16 an answer of "no selection" becomes -1 even if it arrives as 0xFFFF.
        m_written.cursel = int(INT16(::SendDlgItemMessage(m_hWnd, IDC_LIST, LB_GETCURSEL, 0, 0)));
        // The dialog itself is not shown yet: the button's own style tells.
        m_written.helpVisible = (::GetWindowLong(::GetDlgItem(m_hWnd, ID_HELP), GWL_STYLE) & WS_VISIBLE) != 0;
        m_written.listBound = m_list.m_hWnd == ::GetDlgItem(m_hWnd, IDC_LIST) &&
                              CWnd::FromHandlePermanent(m_list.m_hWnd) == &m_list;
        ::SetDlgItemText(m_hWnd, IDC_TEXT, "typed");
        ::SendDlgItemMessage(m_hWnd, IDC_LIST, LB_SETCURSEL, 1, 0);
        ::SetDlgItemText(m_hWnd, IDC_NUMBER, m_newNumberText.c_str());
        return TRUE;
    }
};

// What is left after the dialog has closed, copied out because the dialog object lives inside the
// program's body.
struct DialogRun {
    int result = 0;
    std::string text;
    int index = 0, number = 0;
    Written written;
    bool listDetached = false;
};

// Runs the dialog in a program whose InitInstance returns once the dialog is closed by the
// keys given (pressed after the dialog waits).
DialogRun RunDataDialog(const std::string& numberText, std::vector<WORD> keys) {
    afxtest::ResetWithModule({afxtest::DialogResource(IDD_DATA, DataTemplate())});
    DialogRun run;
    afxtest::SetBody([&] {
        CDataDlg dlg;
        dlg.m_newNumberText = numberText;
        // Doesn't return until a key closes the dialog. If the keys left it open, the fields of
        // the result would keep their defaults.
        run.result = dlg.DoModal();
        run.text = static_cast<LPCSTR>(dlg.m_strText);
        run.index = dlg.m_nIndex;
        run.number = dlg.m_nNumber;
        run.written = dlg.m_written;
        // Read while the dialog object still exists: closing the window must have cleared both
        // handles, not the destructors.
        run.listDetached = !dlg.m_list.m_hWnd && !dlg.m_hWnd;
        return FALSE;
    });
    afxtest::Start();
    // Each key is handled to the end before the next is posted, so in the "bad number" case Enter
    // has already failed when Escape arrives.
    for (WORD vk : keys) {
        win16::PostKeyEvent(vk, true);
        win16::PostKeyEvent(vk, false);
        win16::RunUntilIdle();
    }
    return run;
}

TEST(CDialog, DoModalExchangesDataBothWays) {
    struct Case {
        const char* name;
        const char* numberText;
        std::vector<WORD> keys;
        int result;
        const char* text;
        int index, number;
    };
    // The cancelled case returns the members' start values, while "bad number" returns a mix: the
    // members read before the failure stay changed even though Cancel closes the dialog.
    const Case cases[] = {
        // OK reads every control back.
        {"ok", "42", {VK_RETURN}, IDOK, "typed", 1, 42},
        // Cancel reads nothing.
        {"cancel", "42", {VK_ESCAPE}, IDCANCEL, "initial", 2, 7},
        // A number that does not read keeps the dialog open at OK; Cancel then closes it.
        {"bad number", "4x2", {VK_RETURN, VK_ESCAPE}, IDCANCEL, "typed", 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRun run = RunDataDialog(c.numberText, c.keys);
        // The snapshot precedes the new values and the keys, so these four checks are the same for
        // all cases.
        EXPECT_EQ(run.written.text, "initial");  // the first exchange wrote the members
        EXPECT_EQ(run.written.number, "7");
        EXPECT_EQ(run.written.cursel, 2);
        EXPECT_TRUE(run.written.listBound);
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(run.text, c.text);
        EXPECT_EQ(run.index, c.index);
        EXPECT_EQ(run.number, c.number);
        EXPECT_TRUE(run.listDetached);
        // One ended task shows that the keys closed the dialog and the program ran to its end.
        EXPECT_EQ(afxtest::EndedTasks().size(), 1u);
        EXPECT_EQ(win16::HeldBy("AFXTEST", win16::Held::Window), 0);
    }
}

TEST(CDialog, HelpButtonShownOnlyWhenTheApplicationHandlesHelp) {
    for (bool handles : {true, false}) {
        SCOPED_TRACE(handles);
        afxtest::ResetWithModule({afxtest::DialogResource(IDD_DATA, DataTemplate())});
        afxtest::SetAppHandlesHelp(handles);
        Written written;
        afxtest::SetBody([&] {
            CDataDlg dlg;
            dlg.DoModal();
            // Copied before the dialog object goes out of scope.
            written = dlg.m_written;
            return FALSE;
        });
        afxtest::Start();
        win16::PostKeyEvent(VK_ESCAPE, true);
        win16::PostKeyEvent(VK_ESCAPE, false);
        win16::RunUntilIdle();
        EXPECT_EQ(written.helpVisible, handles);
    }
}

// With the program's dialog colours set, the dialog, its static texts and buttons and a
// message box take them; a list box gets the platform's. The brush is freed at the program's end.
TEST(CWinApp, DialogColorsAnswerCtlColor) {
    // One answer to WM_CTLCOLOR: the kind asked for, whether the brush returned is the program's
    // own, and the colours left in the device context.
    struct Seen {
        UINT kind;
        bool appBrush;
        COLORREF text, back;
    };
    std::vector<Seen> before, after;
    afxtest::ResetWithModule({afxtest::DialogResource(IDD_DATA, DataTemplate())});
    class CColorDlg : public CDataDlg {
    public:
        std::vector<Seen>* m_seen = nullptr;
        // Sends the colour messages to itself, one per kind, and then ends the dialog, so this
        // test needs no keys.
        BOOL OnInitDialog() override {
            CDataDlg::OnInitDialog();
            HDC hdc = ::GetDC(m_hWnd);
            // The colours are set to odd values before each message, so what is read back can't be
            // left over from the kind before.
            for (UINT kind : {CTLCOLOR_DLG, CTLCOLOR_STATIC, CTLCOLOR_BTN, CTLCOLOR_MSGBOX, CTLCOLOR_LISTBOX}) {
                ::SetTextColor(hdc, RGB(1, 2, 3));
                ::SetBkColor(hdc, RGB(4, 5, 6));
                // The window named in the message fits the kind: the dialog for itself and for the
                // message box kind, the list for a list box, and the static text for the other
                // two.
                HWND from = kind == CTLCOLOR_DLG || kind == CTLCOLOR_MSGBOX ? m_hWnd
                            : kind == CTLCOLOR_LISTBOX                     ? ::GetDlgItem(m_hWnd, IDC_LIST)
                                                                           : ::GetDlgItem(m_hWnd, IDC_TEXT);
                // The 16-bit form of the message: the window handle in the low word of the last
                // parameter and the kind in the high word.
                LRESULT brush = ::SendMessage(m_hWnd, WM_CTLCOLOR, WPARAM(hdc.value()), MAKELPARAM(from.value(), kind));
                CWinApp* app = AfxGetApp();
                // The null test comes first because, before any colours are set, a zero answer
                // would equal the null brush handle and count as a match.
                m_seen->push_back({kind, app->m_hDlgBkBrush && WORD(brush) == app->m_hDlgBkBrush.value(),
                                   ::GetTextColor(hdc), ::GetBkColor(hdc)});
            }
            ::ReleaseDC(m_hWnd, hdc);
            EndDialog(IDOK);
            return TRUE;
        }
    };
    afxtest::SetBody([&] {
        CColorDlg first;
        first.m_seen = &before;
        first.DoModal();
        // Background first, then text. The first dialog has already closed, so its answers show
        // the state without program colours.
        AfxGetApp()->SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
        CColorDlg second;
        second.m_seen = &after;
        second.DoModal();
        return FALSE;
    });
    afxtest::Start();
    // Both sizes are asserted because the loop below indexes the two vectors together.
    ASSERT_EQ(before.size(), 5u);
    ASSERT_EQ(after.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(after[i].kind);
        EXPECT_FALSE(before[i].appBrush);
        if (after[i].kind == CTLCOLOR_LISTBOX) {
            EXPECT_FALSE(after[i].appBrush);
            // For the list box the platform's colour is not fixed here, just that it isn't the
            // program's grey.
            EXPECT_NE(after[i].back, RGB(192, 192, 192));
        } else {
            EXPECT_TRUE(after[i].appBrush);
            EXPECT_EQ(after[i].text, RGB(0, 0, 0));
            EXPECT_EQ(after[i].back, RGB(192, 192, 192));
        }
    }
    EXPECT_EQ(win16::HeldBy("AFXTEST", win16::Held::GdiObject), 0);
}

// AfxMessageBox: the caption is the application title, MB_OK and MB_OKCANCEL boxes without
// an icon get the exclamation mark, others keep what they have; the answer is returned.
TEST(AfxMessageBox, CaptionIconAndAnswer) {
    // The type passed in, the type expected on screen with any added icon, the key that closes the
    // box and the answer it should give.
    struct Case {
        UINT type;
        UINT shown;
        WORD key;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION, VK_RETURN, IDOK},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION, VK_ESCAPE, IDCANCEL},
        {MB_OKCANCEL | MB_ICONQUESTION, MB_OKCANCEL | MB_ICONQUESTION, VK_RETURN, IDOK},
        {MB_OK | MB_ICONSTOP, MB_OK | MB_ICONSTOP, VK_RETURN, IDOK},
        {MB_YESNO, MB_YESNO, VK_RETURN, IDYES},
        {MB_YESNOCANCEL, MB_YESNOCANCEL, VK_ESCAPE, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The prompt is passed as an identifier, so the program needs a string table holding it
        // besides the one for the title.
        afxtest::ResetWithModule({afxtest::StringTable(AFX_IDS_APP_TITLE, "Kestrilon"),
                                  afxtest::StringTable(2048, "Prompt")});
        int answer = 0;
        afxtest::SetBody([&] {
            answer = AfxMessageBox(2048, c.type, UINT(-1));
            return FALSE;
        });
        afxtest::Start();
        win16::PostKeyEvent(c.key, true);
        win16::PostKeyEvent(c.key, false);
        win16::RunUntilIdle();
        char style[16];
        // The trace shows the type in plain upper-case hexadecimal. MB_OK gains
        // MB_ICONEXCLAMATION, 0x30, so the first case expects "msgbox(Kestrilon|Prompt|30)".
        std::snprintf(style, sizeof style, "%X", c.shown);
        EXPECT_EQ(HostTrace(), std::vector<std::string>{std::string("msgbox(Kestrilon|Prompt|") + style + ")"});
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(afxtest::EndedTasks().size(), 1u);
    }
}

class CAskDlg : public CDataDlg {
public:
    // Posts the command rather than sending it, so that OnAsk runs from the dialog's message loop,
    // after this method has returned and not in the middle of the dialog's setup.
    BOOL OnInitDialog() override {
        CDataDlg::OnInitDialog();
        ::PostMessage(m_hWnd, WM_COMMAND, 0x8400, 0);
        return TRUE;
    }
    void OnAsk() { AfxMessageBox("Text in dialog"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAskDlg, CDataDlg)
    ON_COMMAND(0x8400, OnAsk)
END_MESSAGE_MAP()

// The box belongs to the main window's last active popup: the main window itself, or the
// dialog open in it.
TEST(AfxMessageBox, OwnedByTheMainWindowsLastActivePopup) {
    for (bool inDialog : {false, true}) {
        SCOPED_TRACE(inDialog);
        afxtest::ResetWithModule({afxtest::DialogResource(IDD_DATA, DataTemplate())});
        struct {
            HWND main, dialog, owner;
        } seen;
        afxtest::SetBody([&] {
            // Allocated without a matching delete: a frame window deletes itself when
            // DestroyWindow has finished.
            auto* frame = new CFrameWnd;
            // AfxMessageBox looks for its owner starting from this window, so it is set before any
            // box opens.
            AfxGetApp()->m_pMainWnd = frame;
            if (!frame->Create(AfxRegisterWndClass(0), "Main"))
                return FALSE;
            frame->ShowWindow(SW_SHOWNORMAL);
            seen.main = frame->m_hWnd;
            if (inDialog) {
                CAskDlg dlg;
                dlg.DoModal();
            } else {
                AfxMessageBox("Text");
            }
            frame->DestroyWindow();
            return FALSE;
        });
        afxtest::Start();
        // The box is captioned with the application title, the executable's file title here.
        seen.owner = ::GetWindow(::FindWindow(nullptr, "AFXTEST"), GW_OWNER);
        // Null when the box was opened straight from the frame, as no dialog exists then.
        seen.dialog = ::FindWindow(nullptr, "Data");
        if (inDialog) {
            EXPECT_TRUE(seen.dialog);
            EXPECT_EQ(seen.owner, seen.dialog);
        } else {
            EXPECT_EQ(seen.owner, seen.main);
        }
        // With the dialog open two rounds are needed, one for the box and one for the dialog;
        // without it, one. The limit of three keeps a window that won't close from hanging the
        // test.
        for (int i = 0; i < 3 && afxtest::EndedTasks().empty(); ++i) {
            win16::PostKeyEvent(VK_ESCAPE, true);
            win16::PostKeyEvent(VK_ESCAPE, false);
            win16::RunUntilIdle();
        }
        EXPECT_EQ(afxtest::EndedTasks().size(), 1u);
        EXPECT_EQ(win16::HeldBy("AFXTEST", win16::Held::Window), 0);
    }
}

}  // namespace

namespace {

// What the user sees: with the program's colours set, a message box of the program and a
// dialog of the program are painted light grey, as the platform leaves them white without.
TEST(CWinApp, DialogColorsPaintMessageBoxesAndDialogs) {
    // Covers both window kinds with and without program colours, so the white cases show that the
    // grey comes from SetDialogBkColor.
    struct Case {
        bool setColors;
        bool dialog;
        COLORREF expected;
    };
    const Case cases[] = {
        {true, false, RGB(192, 192, 192)},
        {true, true, RGB(192, 192, 192)},
        {false, false, RGB(255, 255, 255)},
        {false, true, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog ? "dialog" : "box") + (c.setColors ? " grey" : " plain"));
        afxtest::ResetWithModule({afxtest::DialogResource(IDD_DATA, DataTemplate())});
        afxtest::SetBody([&c] {
            auto* frame = new CFrameWnd;
            AfxGetApp()->m_pMainWnd = frame;
            if (!frame->Create(AfxRegisterWndClass(0), "Main"))
                return FALSE;
            frame->ShowWindow(SW_SHOWNORMAL);
            if (c.setColors)
                AfxGetApp()->SetDialogBkColor();
            if (c.dialog) {
                // The plain base class does for this test, which looks at the background and
                // exchanges no data.
                CDialog dlg(IDD_DATA);
                dlg.DoModal();
            } else {
                AfxMessageBox("Text");
            }
            frame->DestroyWindow();
            return FALSE;
        });
        afxtest::Start();
        HWND shown = ::FindWindow(nullptr, c.dialog ? "Data" : "AFXTEST");
        // The pixel has to be read now, while the body still waits in the open window; the Escape
        // below ends it.
        ASSERT_TRUE(shown);
        HDC hdc = ::GetDC(shown);
        COLORREF corner = ::GetPixel(hdc, 1, 1);  // background, away from any control
        ::ReleaseDC(shown, hdc);
        EXPECT_EQ(corner, c.expected);
        win16::PostKeyEvent(VK_ESCAPE, true);
        win16::PostKeyEvent(VK_ESCAPE, false);
        win16::RunUntilIdle();
        EXPECT_EQ(afxtest::EndedTasks().size(), 1u);
        // Holds in the grey cases too, so the program's brush is gone once the program has ended.
        EXPECT_EQ(win16::HeldBy("AFXTEST", win16::Held::GdiObject), 0);
    }
}

}  // namespace
