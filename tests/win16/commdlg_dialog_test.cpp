// The open-file dialog inside a program: its errors before any window, its controls and
// their contents, the hook's view of it, what it leaves behind, and a golden image.
#include "dialog_fixture.h"
#include "gdi_test_util.h"

#include "win16/kernel/dos.h"
#include "win16/host.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace dlgtest;

// A drive C: with C:\ICONS (three icons, a program, a text and two folders).
class CommdlgDialog : public DialogTest {
protected:
    // Each test gets its own temporary folder, mapped as C:, and handlers that turn host events
    // into text lines in m_events. File names are created in mixed case on purpose of comparison:
    // the lists are expected to show them in lower case.
    void SetUp() override {
        DialogTest::SetUp();
        char pattern[] = "/tmp/commdlg_test_XXXXXX";
        m_root = mkdtemp(pattern);
        fs::create_directories(m_root / "ICONS" / "MORE");
        fs::create_directories(m_root / "ICONS" / "OLD");
        for (const char* name : {"HEART.ICO", "STAR.ICO", "globe.ico", "TOOL.EXE", "README.TXT"})
            std::ofstream(m_root / "ICONS" / name) << "x";
        // Mappings are dropped first, so C: is the one drive left; the drive count of 1 expected
        // in cmb2 depends on it.
        win16::dos::UnmapAllDrives();
        win16::dos::MapDrive('C', m_root);
        win16::HostEventHandlers events;
        events.fileDialog = [this](const std::string& title, const std::string& dir, const std::string& file,
                                   const std::vector<std::string>& filters) {
            std::string line = "filedialog " + title + " dir=" + dir + " file=" + file + " filter=";
            // Filter strings arrive as alternating descriptions and patterns, and each one is
            // closed by "|", so two filters give four fields and a trailing bar.
            for (const std::string& f : filters)
                line += f + "|";
            m_events.push_back(line);
        };
        events.messageBox = [this](const std::string& caption, const std::string&, UINT) {
            m_events.push_back("msgbox " + caption);
        };
        win16::SetHostEventHandlers(std::move(events));
    }
    // The base class ends its part before the drives are unmapped and the folder is deleted. The
    // error_code overload keeps a failed delete from throwing.
    void TearDown() override {
        DialogTest::TearDown();
        win16::dos::UnmapAllDrives();
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // Runs GetOpenFileName in the program; the dialog waits for input on return.
    void Open(DWORD flags, DWORD maxFile = 260, LPOFNHOOKPROC hook = nullptr) {
        m_maxFile = maxFile;
        // flags and hook are captured by value because Open returns while the program is still
        // inside GetOpenFileName. The structure, buffer and results are members for the same
        // reason: the test reads them after the dialog ends.
        Run([this, flags, hook](HINSTANCE, HWND owner) {
            std::memset(m_file, 0, sizeof m_file);
            m_ofn = OPENFILENAME();
            m_ofn.lStructSize = sizeof m_ofn;
            m_ofn.hwndOwner = owner;
            // Pairs of description and pattern, ended by an empty string. nFilterIndex counts
            // pairs from 1, so 1 picks "Icons".
            m_ofn.lpstrFilter = "Icons\0*.ico;*.exe\0All\0*.*\0\0";
            m_ofn.nFilterIndex = 1;
            m_ofn.lpstrFile = m_file;
            m_ofn.nMaxFile = m_maxFile;
            m_ofn.lpstrInitialDir = "c:\\icons";
            m_ofn.lpstrDefExt = "ico";
            // Passing a hook is enough: its flag is added here.
            m_ofn.Flags = flags | (hook ? OFN_ENABLEHOOK : 0);
            m_ofn.lpfnHook = hook;
            // Blocks until the dialog closes, so the lines below run only then, and m_done staying
            // false means that the dialog has not returned.
            m_result = GetOpenFileName(&m_ofn);
            m_error = CommDlgExtendedError();
            m_done = true;
        });
    }
    // Relies on the dialog being the active window. While a message box is up it must be dismissed
    // first, or TypeName and ListItems would address the wrong window.
    HWND Dialog() const { return GetActiveWindow(); }
    std::vector<std::string> ListItems(int id) const {
        std::vector<std::string> items;
        HWND list = GetDlgItem(Dialog(), id);
        int n = int(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // LB_GETTEXT takes no buffer size, so listed names must stay below 64 bytes.
            char text[64] = {};
            SendMessage(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        return items;
    }
    // Replaces the whole name field and presses OK. The text decides what follows: a pattern
    // filters, a folder is entered, a file name ends the dialog if it is accepted.
    void TypeName(const char* text) {
        SetDlgItemText(Dialog(), edt1, text);
        Click(GetDlgItem(Dialog(), IDOK));
    }

    fs::path m_root;
    char m_file[300] = {};
    DWORD m_maxFile = 260;
    OPENFILENAME m_ofn;
    // Starts at neither TRUE nor FALSE, so EXPECT_FALSE cannot pass when the call has not
    // returned.
    BOOL m_result = -1;
    DWORD m_error = 0;
    bool m_done = false;
};

TEST_F(CommdlgDialog, BadStructuresFailBeforeAnyWindow) {
    // One row per refusal: the structure size, whether lpstrFile is given, the flags, and the
    // extended error expected. A size one byte too large is refused just as zero is.
    struct Case {
        DWORD size;
        bool file;
        DWORD flags;
        DWORD error;
    } cases[] = {
        {0, true, 0, CDERR_STRUCTSIZE},
        {sizeof(OPENFILENAME) + 1, true, 0, CDERR_STRUCTSIZE},
        {sizeof(OPENFILENAME), false, 0, CDERR_INITIALIZATION},
        {sizeof(OPENFILENAME), true, OFN_ENABLEHOOK, CDERR_NOHOOK},
        {sizeof(OPENFILENAME), true, OFN_ENABLETEMPLATE, CDERR_FINDRESFAILURE},
    };
    // Capturing locals by reference works here because these calls fail without waiting for input,
    // so the body ends before Run returns.
    Run([&](HINSTANCE instance, HWND owner) {
        for (const Case& c : cases) {
            char file[16] = {};
            OPENFILENAME ofn;
            ofn.lStructSize = c.size;
            ofn.hwndOwner = owner;
            ofn.hInstance = instance;
            ofn.lpstrFile = c.file ? file : nullptr;
            ofn.nMaxFile = sizeof file;
            ofn.Flags = c.flags;
            // Set for every row, but it matters only in the one with OFN_ENABLETEMPLATE, where the
            // lookup of this name has to fail.
            ofn.lpTemplateName = "NOSUCH";
            EXPECT_FALSE(GetOpenFileName(&ofn));
            EXPECT_EQ(CommDlgExtendedError(), c.error) << c.size << " " << c.flags;
        }
    });
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(win16::HeldBy("DLGTEST", win16::Held::Window), 1);  // the owner only
}

TEST_F(CommdlgDialog, ShowsTheFolderItsFilterAndDrives) {
    Open(OFN_HIDEREADONLY);
    ASSERT_EQ(m_events.size(), 1u);
    // The folder was given as "c:\\icons" and is reported in upper case; the file is empty because
    // m_file was cleared.
    EXPECT_EQ(m_events[0], "filedialog \x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0\x8a\x4a\x82\xad dir=C:\\ICONS file= "
                           "filter=Icons|*.ico;*.exe|All|*.*|");
    // README.TXT is absent as it matches neither pattern. Names come in lower case and sorted,
    // whatever their case on disk.
    EXPECT_EQ(ListItems(lst1), (std::vector<std::string>{"globe.ico", "heart.ico", "star.ico", "tool.exe"}));
    // The path from the root down to the current folder comes first, then its subfolders. The
    // selected index 1 is therefore "icons", the current folder.
    EXPECT_EQ(ListItems(lst2), (std::vector<std::string>{"c:\\", "icons", "more", "old"}));
    EXPECT_EQ(SendDlgItemMessage(Dialog(), lst2, LB_GETCURSEL, 0, 0), 1);
    char text[64];
    GetDlgItemText(Dialog(), stc1, text, sizeof text);
    EXPECT_STREQ(text, "c:\\icons");
    GetDlgItemText(Dialog(), edt1, text, sizeof text);
    EXPECT_STREQ(text, "*.ico;*.exe");
    EXPECT_EQ(SendDlgItemMessage(Dialog(), cmb2, CB_GETCOUNT, 0, 0), 1);
    // The read-only box is hidden by OFN_HIDEREADONLY, the Help button because OFN_SHOWHELP was
    // not given.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(Dialog(), chx1)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(Dialog(), psh15)));
    EXPECT_EQ(GetFocus(), GetDlgItem(Dialog(), edt1));

    // A pattern typed and OK: the new filter, the dialog stays.
    TypeName("*.txt");
    EXPECT_EQ(ListItems(lst1), std::vector<std::string>{"readme.txt"});
    // A folder typed: into it.
    TypeName("more");
    EXPECT_EQ(ListItems(lst2), (std::vector<std::string>{"c:\\", "icons", "more"}));
    TypeName("..\\..");
    // Two levels up from C:\ICONS\MORE is the root, so the next name typed has to start with
    // "icons\\".
    EXPECT_EQ(ListItems(lst2), (std::vector<std::string>{"c:\\", "icons"}));
    // A file without extension gets the default one.
    TypeName("icons\\heart");
    ASSERT_TRUE(m_done);
    EXPECT_TRUE(m_result);
    EXPECT_STREQ(m_file, "C:\\ICONS\\HEART.ICO");
    // "C:\ICONS\" is 9 characters, so the name starts at offset 9; "HEART." takes 6 more, which
    // puts the extension at 15.
    EXPECT_EQ(m_ofn.nFileOffset, 9);
    EXPECT_EQ(m_ofn.nFileExtension, 15);
    // Only the owner window remains, and no GDI object: the dialog released what it made.
    EXPECT_EQ(win16::HeldBy("DLGTEST", win16::Held::Window), 1);
    EXPECT_EQ(win16::HeldBy("DLGTEST", win16::Held::GdiObject), 0);
}

TEST_F(CommdlgDialog, MustExistRefusesAndTooSmallBufferFails) {
    // The buffer size of 12 plays no part until a name is accepted; the two refusals before that
    // come from the must-exist flags.
    Open(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, 12);
    TypeName("nothere.ico");
    EXPECT_FALSE(m_done);
    EXPECT_EQ(m_events.back(), "msgbox \x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0\x8a\x4a\x82\xad");
    Key(VK_RETURN);  // the box goes, the dialog stays
    TypeName("nowhere\\a.ico");
    EXPECT_FALSE(m_done);
    Key(VK_RETURN);
    TypeName("heart.ico");  // C:\ICONS\HEART.ICO needs 19 bytes
    ASSERT_TRUE(m_done);
    EXPECT_FALSE(m_result);
    EXPECT_EQ(m_error, DWORD(FNERR_BUFFERTOOSMALL));
    // On this error the buffer holds the size needed instead of a name, as a 16-bit value with the
    // low byte first. It is 18 characters and the terminator, 19. The BYTE casts prevent sign
    // extension.
    EXPECT_EQ(BYTE(m_file[0]) | (BYTE(m_file[1]) << 8), 19);
    EXPECT_EQ(m_file[2], 0);
}

// nFilterIndex 0 starts with the user's own pattern; a pattern typed later is kept there
// for the next call, after the description.
TEST_F(CommdlgDialog, TheCustomFilterIsUsedAndKept) {
    // Description and pattern share one writable buffer: "Mine" and its terminator take 5 bytes,
    // so the pattern starts at custom + 5. The spare room up to 32 bytes lets a longer pattern be
    // stored.
    static char custom[32] = "Mine\0*.txt\0";
    Run([this](HINSTANCE, HWND owner) {
        m_ofn = OPENFILENAME();
        m_ofn.lStructSize = sizeof m_ofn;
        m_ofn.hwndOwner = owner;
        m_ofn.lpstrFilter = "Icons\0*.ico\0\0";
        m_ofn.lpstrCustomFilter = custom;
        m_ofn.nMaxCustFilter = sizeof custom;
        m_ofn.nFilterIndex = 0;
        m_ofn.lpstrFile = m_file;
        m_ofn.nMaxFile = sizeof m_file;
        m_ofn.lpstrInitialDir = "C:\\ICONS";
        m_result = GetOpenFileName(&m_ofn);
        m_done = true;
    });
    EXPECT_EQ(ListItems(lst1), std::vector<std::string>{"readme.txt"});
    TypeName("*.exe");
    EXPECT_EQ(ListItems(lst1), std::vector<std::string>{"tool.exe"});
    // Checked while the dialog is still open: the pattern is stored when it is applied, and the
    // description before it is left alone.
    EXPECT_STREQ(custom, "Mine");
    EXPECT_STREQ(custom + 5, "*.exe");
    Key(VK_ESCAPE);
    EXPECT_TRUE(m_done);
}

// A folder that names nothing falls back to C:\, and without C: to the first drive mapped.
TEST_F(CommdlgDialog, StartsWhereItCan) {
    // Replaces the C: made by SetUp, so the folder that Open asks for cannot be found. E: is the
    // ICONS folder itself, which is why its root lists the icons.
    win16::dos::UnmapAllDrives();
    win16::dos::MapDrive('E', m_root / "ICONS");
    win16::dos::MapDrive('F', m_root);
    Open(0);  // from c:\icons, which is no more
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_NE(m_events[0].find(" dir=E:\\ "), std::string::npos) << m_events[0];
    EXPECT_EQ(SendDlgItemMessage(Dialog(), cmb2, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendDlgItemMessage(Dialog(), cmb2, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(ListItems(lst1), (std::vector<std::string>{"globe.ico", "heart.ico", "star.ico", "tool.exe"}));
    Key(VK_ESCAPE);
    EXPECT_TRUE(m_done);
}

// Without an initial folder the dialog starts in the program's current directory, which it
// leaves as it was.
TEST_F(CommdlgDialog, FollowsTheProgramsCurrentDirectory) {
    // Written by the program when the dialog ends, after Run has returned, and read by the test
    // after Esc.
    static std::string after;
    for (DWORD flags : {DWORD(0), DWORD(OFN_NOCHANGEDIR)}) {
        SCOPED_TRACE(flags);
        // Events add up over both passes, and each pass expects exactly one.
        m_events.clear();
        Run([this, flags](HINSTANCE, HWND owner) {
            win16::dos::SetCurrentDirectory("C:\\ICONS\\MORE");
            m_ofn = OPENFILENAME();
            m_ofn.lStructSize = sizeof m_ofn;
            m_ofn.hwndOwner = owner;
            m_ofn.lpstrFile = m_file;
            m_ofn.nMaxFile = sizeof m_file;
            m_ofn.Flags = flags;
            m_result = GetOpenFileName(&m_ofn);
            after = win16::dos::CurrentDirectory();
        });
        ASSERT_EQ(m_events.size(), 1u);
        EXPECT_NE(m_events[0].find(" dir=C:\\ICONS\\MORE "), std::string::npos) << m_events[0];
        // Moves the dialog to C:\ICONS before it is cancelled, so an unchanged directory
        // afterwards shows that it was kept or put back, with and without OFN_NOCHANGEDIR.
        TypeName("..");
        Key(VK_ESCAPE);
        EXPECT_EQ(after, "C:\\ICONS\\MORE");
        // The owner is closed and the message processed before the next pass runs the program
        // again.
        PostMessage(Owner(), WM_CLOSE, 0, 0);
        win16::RunUntilIdle();
    }
}

// Global because the hook is a plain function with no context of its own. It must be cleared
// before a run, since its length also decides the hook's answer to FILEOKSTRING.
std::vector<std::string> g_hookLog;

UINT CALLBACK RecordingHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        // The dialog has filled its lists before the hook's WM_INITDIALOG.
        int files = int(SendDlgItemMessage(hwnd, lst1, LB_GETCOUNT, 0, 0));
        // " ofn" is added when lParam leads to the caller's structure with its default extension,
        // as Open sets it.
        g_hookLog.push_back("init files=" + std::to_string(files) +
                            (reinterpret_cast<OPENFILENAME*>(lParam)->lpstrDefExt ? " ofn" : ""));
        return TRUE;
    }
    // Cancel is swallowed every time, so a dialog with this hook has to be ended through OK.
    if (msg == WM_COMMAND && wParam == IDCANCEL) {
        g_hookLog.push_back("cancel taken");
        return TRUE;  // the dialog never sees it
    }
    // The message number is registered at run time, so it is looked up by its string. lpstrFile
    // already holds the full path at this point.
    if (msg == RegisterWindowMessage(FILEOKSTRING)) {
        g_hookLog.push_back(std::string("fileok ") + reinterpret_cast<OPENFILENAME*>(lParam)->lpstrFile);
        // Nonzero refuses the file. With the init and cancel lines logged before, the first file
        // makes the size 3 and is refused; the second makes it 4 and is accepted. Another log line
        // earlier would shift this.
        return g_hookLog.size() < 4;  // refuses the first one
    }
    return FALSE;
}

TEST_F(CommdlgDialog, TheHookSeesMessagesFirst) {
    g_hookLog.clear();
    Open(OFN_HIDEREADONLY, 260, &RecordingHook);
    Click(GetDlgItem(Dialog(), IDCANCEL));
    EXPECT_FALSE(m_done);
    TypeName("star.ico");
    EXPECT_FALSE(m_done);  // refused by the hook
    TypeName("heart.ico");
    ASSERT_TRUE(m_done);
    EXPECT_STREQ(m_file, "C:\\ICONS\\HEART.ICO");
    const std::vector<std::string> expected = {"init files=4 ofn", "cancel taken", "fileok C:\\ICONS\\STAR.ICO",
                                               "fileok C:\\ICONS\\HEART.ICO"};
    EXPECT_EQ(g_hookLog, expected);
}

TEST_F(CommdlgDialog, GoldenOpenFileDialog) {
    Open(OFN_SHOWHELP);
    // The image is taken while the dialog is open, with the Help button and the read-only box both
    // showing.
    gdi_test::ExpectMatchesGolden(win16::Screen(), "commdlg_open");
    Click(GetDlgItem(Dialog(), IDCANCEL));
    ASSERT_TRUE(m_done);
    EXPECT_FALSE(m_result);
    // Cancelling returns FALSE with error 0, which tells it apart from a failed call.
    EXPECT_EQ(m_error, 0u);
}

}  // namespace
