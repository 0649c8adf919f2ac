// CFile::GetStatus on the DOS drive, and CFileDialog: what its constructor puts into
// m_ofn, the names it gives back, and a run of the real dialog.
#include "afx_fixture.h"

#include "win16/commdlg/file_names.h"
#include "win16/kernel/dos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = ::std::filesystem;

// Checks file status lookups and the file dialog against a drive C mapped to a host folder.
// DriveRoot gives that folder and needs MapTestDrive to have run first; tests create files under
// it with host paths and then use DOS names for them. The constructor and name tests build dialogs
// without showing them. The run tests open a real dialog from a frame with StartBrowsing, and then
// drive it with Press and Type.
fs::path DriveRoot() { return *win16::dos::DriveFolder('C'); }

TEST(CFileGetStatus, ExistingMissingAndInvalidNames) {
    afxtest::ResetWithModule();
    afxtest::MapTestDrive(false);
    fs::create_directories(DriveRoot() / "ICONS");
    // The temporary stream closes at the end of the statement, so the five bytes are on disk
    // before the status is asked for. The lower-case host name must still be found and reported in
    // capitals.
    std::ofstream(DriveRoot() / "ICONS" / "a.ico") << "12345";
    struct Case {
        const char* name;
        BOOL exists;
        const char* fullName;
        BYTE attribute;
        LONG size;
    } cases[] = {
        {"C:\\ICONS\\A.ICO", TRUE, "C:\\ICONS\\A.ICO", _A_ARCH, 5},
        {"c:/icons/a.ico", TRUE, "C:\\ICONS\\A.ICO", _A_ARCH, 5},
        {"\\ICONS\\A.ICO", TRUE, "C:\\ICONS\\A.ICO", _A_ARCH, 5},
        {"C:\\ICONS", TRUE, "C:\\ICONS", _A_SUBDIR, 0},
        {"C:\\ICONS\\B.ICO", FALSE, "", 0, 0},
        {"C:\\NOWHERE\\A.ICO", FALSE, "", 0, 0},
        {"D:\\A.ICO", FALSE, "", 0, 0},            // no such drive
        {"C:\\ICONS\\*.ICO", FALSE, "", 0, 0},     // a pattern is no file
        {"C:\\ICONS\\TOOLONGNAME.ICO", FALSE, "", 0, 0},
        {"C:\\ICONS\\A.ICO\\X", FALSE, "", 0, 0},
        {"\\\\SERVER\\SHARE\\A.ICO", FALSE, "", 0, 0},
        {"C:\\CON", FALSE, "", 0, 0},
        {"", FALSE, "", 0, 0},
        {nullptr, FALSE, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        CFileStatus status;
        // A marker that shows whether a failed lookup leaves the caller's structure alone.
        std::strcpy(status.m_szFullName, "untouched");
        EXPECT_EQ(CFile::GetStatus(c.name, status), c.exists);
        if (!c.exists) {
            EXPECT_STREQ(status.m_szFullName, "untouched");
            continue;
        }
        EXPECT_STREQ(status.m_szFullName, c.fullName);
        // Masked to the two bits under test, so other attribute bits don't matter.
        EXPECT_EQ(status.m_attribute & (_A_ARCH | _A_SUBDIR), c.attribute);
        EXPECT_EQ(status.m_size, c.size);
        EXPECT_NE(status.m_mtime, 0);
    }
}

// The filter of Kestrilon's Browse command: five pairs, half-width katakana included.
const char* const kFilter =
    "\xb1\xb2\xba\xdd \xcc\xa7\xb2\xd9|*.ico;*.exe;*.dll|\xcc\xdf\xdb\xb8\xde\xd7\xd1 (*.exe)|*.exe|"
    "\xd7\xb2\xcc\xde\xd7\xd8 (*.dll)|*.dll|\xb1\xb2\xba\xdd (*.ico)|*.ico|\x82\xb7\x82\xd7\x82\xc4\x82\xcc"
    "\xcc\xa7\xb2\xd9 (*.*)|*.*||";

// Copies of what m_ofn pointed to, since those buffers needn't outlive the dialog.
struct Built {
    std::vector<win16::commdlg::FilterPair> filters;
    DWORD flags = 0;
    std::string file;
    DWORD maxFile = 0;
    std::string defExt;
    bool hook = false;
    bool titleBuffer = false;
};

// Constructs a CFileDialog inside a program, as Kestrilon does, and reads m_ofn back.
Built Construct(bool appHandlesHelp, LPCSTR fileName, LPCSTR filter = kFilter) {
    afxtest::ResetWithModule();
    afxtest::MapTestDrive(false);
    afxtest::SetAppHandlesHelp(appHandlesHelp);
    Built built;
    afxtest::SetBody([&] {
        CFileDialog dlg(TRUE, "ico", fileName, 0x1804, filter);
        // Parsed back into pairs, so the checks don't depend on how the separators are stored.
        built.filters = win16::commdlg::ParseFilterList(dlg.m_ofn.lpstrFilter);
        built.flags = dlg.m_ofn.Flags;
        built.file = dlg.m_ofn.lpstrFile;
        built.maxFile = dlg.m_ofn.nMaxFile;
        // A null extension is turned into an empty one, because a std::string can't be built from
        // a null pointer.
        built.defExt = dlg.m_ofn.lpstrDefExt ? dlg.m_ofn.lpstrDefExt : "";
        built.hook = dlg.m_ofn.lpfnHook != nullptr && dlg.m_ofn.lStructSize == sizeof(OPENFILENAME);
        built.titleBuffer = dlg.m_ofn.lpstrFileTitle != nullptr && dlg.m_ofn.nMaxFileTitle > 0;
        return FALSE;
    });
    afxtest::Start();
    // Puts the setting back to true, so that a call with false doesn't carry over into later
    // tests.
    afxtest::SetAppHandlesHelp(true);
    return built;
}

TEST(CFileDialogConstructor, FilterFlagsBufferAndHook) {
    Built b = Construct(true, "C:\\ICONS\\A.ICO");
    ASSERT_EQ(b.filters.size(), 5u);
    EXPECT_EQ(b.filters[0].description, "\xb1\xb2\xba\xdd \xcc\xa7\xb2\xd9");
    EXPECT_EQ(b.filters[0].pattern, "*.ico;*.exe;*.dll");
    EXPECT_EQ(b.filters[4].pattern, "*.*");
    // The caller's flags are kept and the constructor adds its own two to them.
    EXPECT_EQ(b.flags, DWORD(0x1804 | OFN_ENABLEHOOK | OFN_SHOWHELP));
    EXPECT_EQ(b.file, "C:\\ICONS\\A.ICO");
    EXPECT_EQ(b.maxFile, 260u);
    EXPECT_EQ(b.defExt, "ico");
    EXPECT_TRUE(b.hook);
    EXPECT_TRUE(b.titleBuffer);

    // Without a handler for ID_HELP there is no Help button.
    EXPECT_EQ(Construct(false, nullptr).flags, DWORD(0x1804 | OFN_ENABLEHOOK));
    // A filter without its own ending still ends; no filter gives none.
    EXPECT_EQ(Construct(true, nullptr, "A|*.a|B|*.b").filters.size(), 2u);
    EXPECT_TRUE(Construct(true, nullptr, nullptr).filters.empty());
}

TEST(CFileDialogConstructor, TheNameIsCutToTheBufferBetweenCharacters) {
    // 258 ASCII bytes then a kanji: 260 bytes do not hold it and its terminator.
    std::string name = std::string(258, 'A') + "\x95\x5c";
    Built b = Construct(true, name.c_str());
    // A cut by bytes alone would keep 259 bytes and leave the first half of the kanji at the end.
    // The whole character goes instead, leaving 258.
    EXPECT_EQ(b.file, std::string(258, 'A'));
    // 257 bytes, two for the kanji and one for the terminator make exactly 260, so nothing is cut.
    std::string fits = std::string(257, 'A') + "\x95\x5c";
    EXPECT_EQ(Construct(true, fits.c_str()).file, fits);
}

TEST(CFileDialogNames, PathNameTitleAndExtension) {
    afxtest::ResetWithModule();
    afxtest::MapTestDrive(false);
    // The last path uses a kanji whose second byte is 0x5C, the same as a backslash, so names must
    // be split by character and not by byte. "C:\DIR.X\B" has a dot in its folder, which must not
    // be taken for an extension.
    struct Case {
        const char* path;
        const char* name;
        const char* ext;
        const char* title;
    } cases[] = {
        {"C:\\ICONS\\A.ICO", "A.ICO", "ICO", "A"},
        {"C:\\NOEXT", "NOEXT", "", "NOEXT"},
        {"C:\\DIR.X\\B", "B", "", "B"},
        {"C:\\\x95\x5c\\\x95\x5c.DLL", "\x95\x5c.DLL", "DLL", "\x95\x5c"},
    };
    afxtest::SetBody([&] {
        for (const Case& c : cases) {
            CFileDialog dlg(TRUE);
            // Stands in for the user's choice: the name is written straight into the dialog's
            // buffer and the dialog is never run.
            std::strcpy(dlg.m_ofn.lpstrFile, c.path);
            EXPECT_STREQ(dlg.GetPathName(), c.path);
            EXPECT_STREQ(dlg.GetFileName(), c.name);
            EXPECT_STREQ(dlg.GetFileExt(), c.ext);
            EXPECT_STREQ(dlg.GetFileTitle(), c.title);
        }
        return FALSE;
    });
    afxtest::Start();
}

}  // namespace

namespace {

// A program whose frame opens a CFileDialog as Kestrilon's Browse does.
constexpr UINT ID_BROWSE = 0x8400;
// The results are kept outside the frame's handler, because the dialog there is local and gone
// when the test looks.
int g_browseResult = 0;
CString g_browsePath;
CString g_browseTitle;
std::vector<std::string> g_events;

class CBrowseFrame : public CFrameWnd {
public:
    // Waits inside DoModal until the test's keys close the dialog, then copies the names out,
    // after Cancel as well as after OK.
    void OnBrowse() {
        CFileDialog dlg(TRUE, "ico", nullptr, 0x1804, "Icons|*.ico|All|*.*||", this);
        dlg.m_ofn.lpstrInitialDir = "C:\\ICONS";
        g_browseResult = dlg.DoModal();
        g_browsePath = dlg.GetPathName();
        g_browseTitle = dlg.GetFileTitle();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBrowseFrame, CFrameWnd)
    ON_COMMAND(ID_BROWSE, OnBrowse)
END_MESSAGE_MAP()

HWND StartBrowsing() {
    afxtest::ResetWithModule({afxtest::StringTable(AFX_IDS_APP_TITLE, "Kestrilon")});
    afxtest::MapTestDrive(true);
    fs::create_directories(DriveRoot() / "ICONS");
    std::ofstream(DriveRoot() / "ICONS" / "HEART.ICO") << "x";
    // Cleared so that the result of an earlier test can't satisfy this one.
    g_browseResult = 0;
    g_browsePath.Empty();
    HWND hFrame;
    afxtest::SetBody([&hFrame] {
        auto* frame = new CBrowseFrame;
        AfxGetApp()->m_pMainWnd = frame;
        if (!frame->Create(AfxRegisterWndClass(0), "Browse"))
            return FALSE;
        // Gives the frame a help context of its own, so a request made for the frame would not
        // look like the one expected for the dialog.
        frame->m_nIDHelp = 2;
        frame->ShowWindow(SW_SHOWNORMAL);
        hFrame = frame->m_hWnd;
        // Keeps the program in its message loop, which the posted command below needs.
        return TRUE;
    });
    afxtest::Start();
    ::PostMessage(hFrame, WM_COMMAND, ID_BROWSE, 0);
    // Returns with the dialog open and waiting, since nothing has closed it yet.
    win16::RunUntilIdle();
    return hFrame;
}

void Press(WORD vk) {
    win16::PostKeyEvent(vk, true);
    win16::PostKeyEvent(vk, false);
    win16::RunUntilIdle();
}

void Type(const char* text) {
    // The cast to BYTE further down keeps characters above 0x7F from turning negative.
    for (const char* p = text; *p; ++p)
        win16::PostCharEvent(BYTE(*p));
    win16::RunUntilIdle();
}

TEST(CFileDialogRun, ChoosesAFileAndAsksForItsOwnHelp) {
    HWND hFrame = StartBrowsing();
    // The dialog took the activation from the frame when it opened, so this is how the test gets
    // hold of it.
    HWND hDlg = ::GetActiveWindow();
    ASSERT_NE(hDlg, hFrame);
    // The application handles ID_HELP: the Help button shows, and its press asks the help
    // program for the file dialog's own context through the framework.
    HWND hHelp = ::GetDlgItem(hDlg, pshHelp);
    ASSERT_TRUE(hHelp);
    EXPECT_TRUE(::IsWindowVisible(hHelp));
    // Emptied first, so that the count of one below covers this request alone.
    afxtest::HostTrace().clear();
    ::SendMessage(hDlg, WM_COMMAND, pshHelp, MAKELPARAM(hHelp.value(), BN_CLICKED));
    win16::RunUntilIdle();
    ASSERT_EQ(afxtest::HostTrace().size(), 1u);
    // Matches just the end of the entry, leaving the part in front of the command and context
    // open.
    EXPECT_NE(afxtest::HostTrace()[0].find("|1|27004)"), std::string::npos) << afxtest::HostTrace()[0];
    // F1 in the dialog asks the same, through the framework's message filter.
    afxtest::HostTrace().clear();
    Press(VK_F1);
    ASSERT_EQ(afxtest::HostTrace().size(), 1u);
    EXPECT_NE(afxtest::HostTrace()[0].find("|1|27004)"), std::string::npos) << afxtest::HostTrace()[0];

    // Neither folder nor extension is typed. The initial folder C:\ICONS and the extension of the
    // one file there complete the name to C:\ICONS\HEART.ICO.
    Type("heart");
    Press(VK_RETURN);
    EXPECT_EQ(g_browseResult, IDOK);
    EXPECT_STREQ(g_browsePath, "C:\\ICONS\\HEART.ICO");
    EXPECT_STREQ(g_browseTitle, "HEART");
    ::PostMessage(hFrame, WM_CLOSE, 0, 0);
    // The frame has to close and the program end before anything left over can be counted.
    win16::RunUntilIdle();
    EXPECT_EQ(afxtest::Leftovers(), "");
}

TEST(CFileDialogRun, CancelGivesIdCancel) {
    HWND hFrame = StartBrowsing();
    ASSERT_NE(::GetActiveWindow(), hFrame);
    Press(VK_ESCAPE);
    EXPECT_EQ(g_browseResult, IDCANCEL);
    // The handler assigns the path after Cancel too, so the empty string comes from the dialog and
    // not just from the earlier clearing.
    EXPECT_STREQ(g_browsePath, "");
    ::PostMessage(hFrame, WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    EXPECT_EQ(afxtest::Leftovers(), "");
}

}  // namespace
