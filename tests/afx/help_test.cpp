// The help commands and the command route of a modal dialog: which window gives the help
// context, what the help program is asked, the box when it cannot be started, and the way a
// dialog's unhandled commands take through its owner to the application.
#include "afx_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using afxtest::AppTrace;
using afxtest::HostTrace;
using afxtest::ID_APP_ONLY;

constexpr UINT ID_FRAME_ONLY = 0x8100;
constexpr UINT ID_OPEN_DIALOG = 0x8200;
constexpr UINT ID_DIALOG_ONLY = 0x8300;
constexpr UINT ID_BELOW_RANGE = 0x7FFF;  // handled by the frame, but outside the range
constexpr UINT ID_ABOVE_RANGE = 0xF0F0;  // likewise
constexpr WORD IDD_TEST = 101;
constexpr UINT IDC_LABEL = 100;
const char* const kHelpFile = "C:\\AFXTEST\\AFXTEST.HLP";
// "ヘルプの起動に失敗しました。"
const char* const kFailedToLaunchHelp =
    "\x83\x77\x83\x8b\x83\x76\x82\xcc\x8b\x4e\x93\xae\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5"
    "\x82\xbd\x81\x42";

std::string g_trace;
HWND g_hDlg;
int g_dialogResult = 0;
UINT g_dialogHelpId = IDD_TEST;  // the help id the next dialog gets

void Trace(const std::string& s) { g_trace += s + " "; }

std::string Hex(UINT v) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", v);
    return text;
}

std::string WinHelpLine(UINT command, DWORD data) {
    char text[64];
    std::snprintf(text, sizeof text, "|%X|%lX)", command, static_cast<unsigned long>(data));
    return std::string("winhelp(") + kHelpFile + text;
}

class CRouteDialog : public CDialog {
public:
    CRouteDialog() : CDialog(IDD_TEST) { m_nIDHelp = g_dialogHelpId; }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        g_hDlg = m_hWnd;
        return TRUE;
    }
    void OnDialogOnly() { Trace("dialog(" + Hex(ID_DIALOG_ONLY) + ")"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRouteDialog, CDialog)
    ON_COMMAND(ID_DIALOG_ONLY, OnDialogOnly)
END_MESSAGE_MAP()

class CHelpFrame : public CFrameWnd {
public:
    void OnFrameOnly() { Trace("frame(" + Hex(ID_FRAME_ONLY) + ")"); }
    void OnBelow() { Trace("frame(" + Hex(ID_BELOW_RANGE) + ")"); }
    void OnAbove() { Trace("frame(" + Hex(ID_ABOVE_RANGE) + ")"); }
    void OnOpenDialog() {
        CRouteDialog dlg;
        g_dialogResult = dlg.DoModal();
        g_hDlg = HWND();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpFrame, CFrameWnd)
    ON_COMMAND(ID_FRAME_ONLY, OnFrameOnly)
    ON_COMMAND(ID_BELOW_RANGE, OnBelow)
    ON_COMMAND(ID_ABOVE_RANGE, OnAbove)
    ON_COMMAND(ID_OPEN_DIALOG, OnOpenDialog)
END_MESSAGE_MAP()

win16::DialogTemplate RouteDialogTemplate() {
    win16::DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.x = 16;
    t.y = 16;
    t.cx = 160;
    t.cy = 60;
    t.caption = "Route";
    auto button = [](WORD id, DWORD style, const char* text, INT16 y) {
        win16::DialogItemTemplate b;
        b.x = 100;
        b.y = y;
        b.cx = 50;
        b.cy = 14;
        b.id = id;
        b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
        b.classByte = win16::kDialogClassButton;
        b.text.text = text;
        return b;
    };
    win16::DialogItemTemplate label;
    label.x = 4;
    label.y = 4;
    label.cx = 80;
    label.cy = 8;
    label.id = IDC_LABEL;
    label.style = WS_CHILD | WS_VISIBLE;
    label.classByte = win16::kDialogClassStatic;
    label.text.text = "Label";
    t.items = {label, button(IDOK, 0x0001 /* BS_DEFPUSHBUTTON */, "OK", 4),
               button(IDCANCEL, 0, "Cancel", 22), button(WORD(ID_HELP), 0, "Help", 40)};
    return t;
}

// A running program with its main frame shown and given that help id.
HWND StartWithFrame(UINT nIDHelp, bool withHelpProgram) {
    afxtest::ResetWithModule({afxtest::StringTable(AFX_IDS_APP_TITLE, "Kestrilon"),
                              afxtest::DialogResource(IDD_TEST, RouteDialogTemplate())});
    afxtest::MapTestDrive(withHelpProgram);
    g_trace.clear();
    g_hDlg = HWND();
    g_dialogResult = 0;
    g_dialogHelpId = IDD_TEST;
    HWND hFrame;
    afxtest::SetBody([&hFrame, nIDHelp] {
        auto* frame = new CHelpFrame;
        AfxGetApp()->m_pMainWnd = frame;
        if (!frame->Create(AfxRegisterWndClass(0), "Help"))
            return FALSE;
        frame->m_nIDHelp = nIDHelp;
        frame->ShowWindow(SW_SHOWNORMAL);
        hFrame = frame->m_hWnd;
        return TRUE;
    });
    afxtest::Start();
    return hFrame;
}

void Command(HWND hWnd, UINT nID) {
    ::PostMessage(hWnd, WM_COMMAND, WPARAM(nID), 0);
    win16::RunUntilIdle();
}

void CloseAndCheckNothingLeft(HWND hFrame) {
    ::PostMessage(hFrame, WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    EXPECT_EQ(afxtest::EndedTasks().size(), 1u);
    for (auto kind : {win16::Held::Window, win16::Held::Menu, win16::Held::GdiObject})
        EXPECT_EQ(win16::HeldBy("AFXTEST", kind), 0) << win16::HeldName(kind);
}

// The commands of the Help menu and F1 in the main window. With no help id, nobody answers
// WM_COMMANDHELP and the main window gets ID_DEFAULT_HELP, which opens the index.
TEST(Help, CommandsAskTheHelpProgram) {
    struct Case {
        UINT nIDHelp;
        UINT command;
        UINT helpCommand;
        DWORD data;
    };
    const Case cases[] = {
        {2, ID_HELP, HELP_CONTEXT, 0x20002},
        {2, ID_HELP_INDEX, HELP_INDEX, 0},
        {2, ID_HELP_USING, HELP_HELPONHELP, 0},
        {2, ID_DEFAULT_HELP, HELP_INDEX, 0},
        {0, ID_HELP, HELP_INDEX, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.command) + " help id " + std::to_string(c.nIDHelp));
        HWND hFrame = StartWithFrame(c.nIDHelp, true);
        ASSERT_TRUE(hFrame);
        Command(hFrame, c.command);
        EXPECT_EQ(HostTrace(), std::vector<std::string>{WinHelpLine(c.helpCommand, c.data)});
        CloseAndCheckNothingLeft(hFrame);
    }
}

// A help program that cannot be started: the framework's string 61703 in a box captioned
// with the application title, exclamation icon; the program goes on.
TEST(Help, FailureToStartTheHelpProgramIsShown) {
    HWND hFrame = StartWithFrame(2, false);
    ASSERT_TRUE(hFrame);
    Command(hFrame, ID_HELP);
    const std::vector<std::string> expected = {
        WinHelpLine(HELP_CONTEXT, 0x20002),
        std::string("msgbox(Kestrilon|") + kFailedToLaunchHelp + "|30)",
    };
    EXPECT_EQ(HostTrace(), expected);
    win16::PostKeyEvent(VK_RETURN, true);
    win16::PostKeyEvent(VK_RETURN, false);
    win16::RunUntilIdle();
    EXPECT_TRUE(afxtest::EndedTasks().empty());
    EXPECT_TRUE(::IsWindow(hFrame));
    CloseAndCheckNothingLeft(hFrame);
}

// The Help button of a modal dialog: the dialog does not handle ID_HELP, its owner neither,
// the application's OnHelp asks the dialog (the main window's last active popup) first: it
// answers with its template number; a dialog without a help id passes the question on to
// its owner, the main window.
TEST(Help, DialogHelpButtonAsksTheDialogThenItsOwner) {
    struct Case {
        UINT dialogHelpId;
        DWORD context;
    };
    const Case cases[] = {{IDD_TEST, 0x20065}, {0, 0x20002}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogHelpId);
        HWND hFrame = StartWithFrame(2, true);
        ASSERT_TRUE(hFrame);
        g_dialogHelpId = c.dialogHelpId;
        Command(hFrame, ID_OPEN_DIALOG);
        ASSERT_TRUE(g_hDlg);
        EXPECT_EQ(::GetParent(g_hDlg), hFrame);  // owned by the main window
        HWND hButton = ::GetDlgItem(g_hDlg, ID_HELP);
        ASSERT_TRUE(hButton);
        EXPECT_TRUE(::IsWindowVisible(hButton));  // the application handles ID_HELP
        ::PostMessage(g_hDlg, WM_COMMAND, WPARAM(ID_HELP), MAKELPARAM(hButton.value(), BN_CLICKED));
        win16::RunUntilIdle();
        EXPECT_EQ(HostTrace(), std::vector<std::string>{WinHelpLine(HELP_CONTEXT, c.context)});
        win16::PostKeyEvent(VK_ESCAPE, true);
        win16::PostKeyEvent(VK_ESCAPE, false);
        win16::RunUntilIdle();
        EXPECT_EQ(g_dialogResult, IDCANCEL);
        CloseAndCheckNothingLeft(hFrame);
    }
}

// F1 and Shift+F1 through the main window's accelerators: F1 is ID_HELP, the frame's help
// context; Shift+F1 is ID_CONTEXT_HELP, which no map handles, so nothing happens.
TEST(Help, F1AsksForTheMainWindowsContextAndShiftF1DoesNothing) {
    afxtest::ResetWithModule({afxtest::AccelResource(2, {{FVIRTKEY | FNOINVERT, VK_F1, WORD(ID_HELP)},
                                                         {FVIRTKEY | FNOINVERT | FSHIFT, VK_F1,
                                                          WORD(ID_CONTEXT_HELP)}})});
    afxtest::MapTestDrive(true);
    HWND hFrame;
    afxtest::SetBody([&hFrame] {
        auto* frame = new CHelpFrame;
        AfxGetApp()->m_pMainWnd = frame;
        if (!frame->Create(AfxRegisterWndClass(0), "Help"))
            return FALSE;
        frame->LoadAccelTable(MAKEINTRESOURCE(2));
        frame->m_nIDHelp = 2;
        frame->ShowWindow(SW_SHOWNORMAL);
        hFrame = frame->m_hWnd;
        return TRUE;
    });
    afxtest::Start();
    ASSERT_TRUE(hFrame);
    win16::PostKeyEvent(VK_SHIFT, true);
    win16::PostKeyEvent(VK_F1, true);
    win16::PostKeyEvent(VK_F1, false);
    win16::PostKeyEvent(VK_SHIFT, false);
    win16::RunUntilIdle();
    EXPECT_TRUE(HostTrace().empty());
    win16::PostKeyEvent(VK_F1, true);
    win16::PostKeyEvent(VK_F1, false);
    win16::RunUntilIdle();
    EXPECT_EQ(HostTrace(), std::vector<std::string>{WinHelpLine(HELP_CONTEXT, 0x20002)});
    CloseAndCheckNothingLeft(hFrame);
}

// The main window closed while a modal dialog of the program is open (Program Manager
// ending while the about box shows): the dialog goes with it, DoModal returns, the object
// is released and the program ends.
TEST(CFrameWnd, CloseWhileAModalDialogRuns) {
    HWND hFrame = StartWithFrame(2, true);
    ASSERT_TRUE(hFrame);
    Command(hFrame, ID_OPEN_DIALOG);
    HWND hDlg = g_hDlg;
    ASSERT_TRUE(hDlg);
    ::PostMessage(hFrame, WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    EXPECT_FALSE(::IsWindow(hDlg));
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(afxtest::EndedTasks().size(), 1u);
    for (auto kind : {win16::Held::Window, win16::Held::Menu, win16::Held::GdiObject})
        EXPECT_EQ(win16::HeldBy("AFXTEST", kind), 0) << win16::HeldName(kind);
}

// Commands that reach a modal dialog: its own map first; a command from 0x8000 to 0xEFFF
// it leaves goes to its owner's route (the frame, then the application); others stop.
TEST(CDialog, UnhandledCommandsGoToTheOwnerThenTheApplication) {
    struct Case {
        UINT id;
        const char* trace;
        const char* appTrace;
    };
    const Case cases[] = {
        {ID_DIALOG_ONLY, "dialog(8300) ", ""},
        {ID_FRAME_ONLY, "frame(8100) ", ""},
        {ID_APP_ONLY, "", "app(8101) "},
        {ID_BELOW_RANGE, "", ""},
        {ID_ABOVE_RANGE, "", ""},
    };
    HWND hFrame = StartWithFrame(2, true);
    ASSERT_TRUE(hFrame);
    Command(hFrame, ID_OPEN_DIALOG);
    ASSERT_TRUE(g_hDlg);
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.id));
        g_trace.clear();
        AppTrace().clear();
        Command(g_hDlg, c.id);
        EXPECT_EQ(g_trace, c.trace);
        EXPECT_EQ(AppTrace(), c.appTrace);
    }
    Command(g_hDlg, IDOK);
    EXPECT_EQ(g_dialogResult, IDOK);
    CloseAndCheckNothingLeft(hFrame);
}

}  // namespace
