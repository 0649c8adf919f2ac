// The icon selection dialog in the real program, opened on the selected group as a person
// opens it (Enter): its two states (an icon selected, or not yet) and the ways between
// them, the messages for files that fail, what OK, a double-click and Cancel leave with the
// group, and that the grid's icons go with the dialog (the platform's accounting). The
// scenarios tests/scenarios/kestrilon_icondlg_* show the same through the host.
#include "app_fixture.h"

#include "res/resource.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/codepage.h"
#include "win16/host.h"

#include <cstdlib>

namespace apptest {
namespace {

namespace fs = std::filesystem;

const char kDialogTitle[] = "\x83\x41\x83\x43\x83\x52\x83\x93\x82\xcc\x90\xdd\x92\xe8";

// Groups "Beyond" (an index beyond the gallery's icons), "Default" (no choice), "Gallery"
// (icon 3 of the gallery) and "Lost" (a file that is gone), listed in that order.
class IconDialog : public KestrilonAppTest {
protected:
    enum { kBeyond, kDefault, kGallery, kLost };

    void SetUp() override
    {
        KestrilonAppTest::SetUp();
        const char* build = std::getenv("KESTRILON_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        fs::create_directories(m_drive / "ICONS");
        for (const char* name : {"GALLERY.DLL", "KESTREL.ICO", "SMILE.ICO", "NOICONS.EXE", "NOICONS.DLL", "NOTES.TXT"})
            fs::copy_file(fs::path(build) / "drive-c" / "ICONS" / name, m_drive / "ICONS" / name);
        WriteDriveFile("WINDOWS/PROGMAN.INI",
                       "[Groups]\r\nGroup1=Gallery\r\nGroup2=Lost\r\nGroup3=Default\r\nGroup4=Beyond\r\n");
        WriteDriveFile("WINDOWS/KESTRIL.INI", "[Groups]\r\n"
                                              "Group1=\"Beyond\",C:\\ICONS\\GALLERY.DLL,99\r\n"
                                              "Group2=\"Gallery\",C:\\ICONS\\GALLERY.DLL,3\r\n"
                                              "Group3=\"Lost\",C:\\ICONS\\GONE.ICO,0\r\n");
        win16::HostEventHandlers events;
        events.fileDialog = [this](const std::string& title, const std::string& dir, const std::string& file,
                                   const std::vector<std::string>& filters) {
            m_fileDialogs.push_back({win16::cp932::ToUtf8(title), dir, file, filters});
        };
        win16::SetHostEventHandlers(std::move(events));
        StartProgman();
        StartKestrilon();
        ASSERT_TRUE(MainWindow());
    }

    void TearDown() override
    {
        KestrilonAppTest::TearDown();
        win16::SetHostEventHandlers({});
    }

    // What the open-file dialog was opened with: the folder it shows and the initial name.
    struct FileDialogSeen {
        std::string title, dir, file;
        std::vector<std::string> filters;
    };
    std::vector<FileDialogSeen> m_fileDialogs;

    static HWND FileDialog() { return TopLevel("\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x8e\x51\x8f\xc6"); }
    // Browse, as Alt+B.
    void Browse() { Press({{'B', true}}); }
    // Answers the open-file dialog as a person does: the name typed into its field, then OK.
    void ChooseInFileDialog(const std::string& path)
    {
        HWND field = GetDlgItem(FileDialog(), edt1);
        ASSERT_TRUE(field);
        SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        Press({{VK_BACK}});
        for (char c : path)
            win16::PostCharEvent(BYTE(c));
        Press({{VK_RETURN}});
    }

    HWND List() const
    {
        win16::WindowInfo main = Describe(MainWindow());
        return main.children.at(0).hwnd;
    }
    // Selects the group and presses Enter.
    void Open(int group)
    {
        SendMessage(List(), LB_SETCURSEL, WPARAM(group), 0);
        Press({{VK_RETURN}});
    }

    static HWND TopLevel(const std::string& title)
    {
        for (const win16::WindowInfo& w : win16::WindowTree())
            if (w.className == "#32770" && w.title == title)
                return w.hwnd;
        return HWND();
    }
    static HWND Dialog() { return TopLevel(kDialogTitle); }
    static HWND Box() { return TopLevel("Kestrilon"); }
    // The message box's text, as UTF-8.
    static std::string BoxText()
    {
        win16::WindowInfo box = win16::DescribeWindow(Box());
        for (const win16::WindowInfo& c : box.children)
            if (c.className == "STATIC" && !c.title.empty())
                return win16::cp932::ToUtf8(c.title);
        return "(no box)";
    }
    static HWND Item(int id) { return GetDlgItem(Dialog(), id); }

    static std::string EditText()
    {
        char text[300] = {};
        SendMessage(Item(IDC_FILE), WM_GETTEXT, WPARAM(sizeof text), reinterpret_cast<LPARAM>(text));
        return text;
    }
    static std::pair<int, int> EditSel()
    {
        LRESULT sel = SendMessage(Item(IDC_FILE), EM_GETSEL, 0, 0);
        return {LOWORD(sel), HIWORD(sel)};
    }
    static int GridCount() { return INT16(SendMessage(Item(IDC_ICONS), LB_GETCOUNT, 0, 0)); }
    static int GridSel() { return INT16(SendMessage(Item(IDC_ICONS), LB_GETCURSEL, 0, 0)); }

    // Replaces the edit's text as a person does: everything selected, then typed over (an
    // empty text: Backspace).
    void TypeFile(const std::string& text)
    {
        SendMessage(Item(IDC_FILE), EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        if (text.empty())
            Press({{VK_BACK}});
        for (char c : text)
            win16::PostCharEvent(BYTE(c));
        win16::RunUntilIdle();
    }

    static void ClickAt(POINT pt, int times)
    {
        win16::PostMouseMove(pt);
        for (int i = 0; i < times; ++i) {
            win16::PostMouseButton(win16::MouseButton::Left, true, pt);
            win16::PostMouseButton(win16::MouseButton::Left, false, pt);
        }
        win16::RunUntilIdle();
    }
    static void ClickItem(int id)
    {
        RECT rect;
        GetClientRect(Item(id), &rect);
        POINT pt{INT16(rect.right / 2), INT16(rect.bottom / 2)};
        ClientToScreen(Item(id), &pt);
        ClickAt(pt, 1);
    }

    void DoubleClickCell(int index)
    {
        RECT rect;
        SendMessage(Item(IDC_ICONS), LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&rect));
        POINT pt{INT16((rect.left + rect.right) / 2), INT16((rect.top + rect.bottom) / 2)};
        ClientToScreen(Item(IDC_ICONS), &pt);
        ClickAt(pt, 2);
    }

    // The settings after Exit: the group's line.
    std::string SavedChoice(const std::string& title)
    {
        if (MainWindow()) {
            PostMessage(MainWindow(), WM_CLOSE, 0, 0);
            win16::RunUntilIdle();
        }
        std::string settings = Settings().value_or("");
        std::size_t at = settings.find("=\"" + title + "\",");
        if (at == std::string::npos)
            return "(none)";
        std::size_t from = at + title.size() + 4;
        return settings.substr(from, settings.find("\r\n", from) - from);
    }

    static long HeldIcons() { return win16::HeldBy(kKestrilonModuleName, win16::Held::Icon); }

    // Program Manager ends while the dialog (and, after typing, its message) is open.
    void EndProgmanWithTheDialogOpen(const char* typed)
    {
        Open(kGallery);
        ASSERT_TRUE(Dialog());
        if (typed) {
            TypeFile(typed);
            Press({{VK_RETURN}});
            ASSERT_TRUE(Box());
        }
        ASSERT_TRUE(progman::Exit());
        win16::RunUntilIdle();
        EXPECT_FALSE(MainWindow());
        EXPECT_FALSE(Dialog());
        EXPECT_FALSE(Box());
        EXPECT_EQ(m_ended.size(), 2u);
        EXPECT_EQ(HeldByKestrilon(), 0);
        EXPECT_EQ(SavedChoice("Gallery"), "C:\\ICONS\\GALLERY.DLL,3");
    }

    const std::string kNotFound = "指定されたファイルが見つかりません。";
    const std::string kNoIcon = "指定されたファイルにアイコンがありません。";
};

TEST_F(IconDialog, AGroupWithoutAChoiceOpensEmpty)
{
    const long held = HeldIcons();
    Open(kDefault);
    ASSERT_TRUE(Dialog());
    EXPECT_FALSE(Box());
    EXPECT_EQ(EditText(), "");
    EXPECT_EQ(GridCount(), 0);
    EXPECT_EQ(GetFocus(), Item(IDC_FILE));

    // Into the grid with nothing named: it stays empty, without a message.
    Press({{VK_TAB}});
    EXPECT_EQ(GetFocus(), Item(IDC_ICONS));
    EXPECT_FALSE(Box());
    EXPECT_EQ(GridCount(), 0);

    Press({{VK_ESCAPE}});
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(HeldIcons(), held);
    EXPECT_EQ(SavedChoice("Default"), "(none)");
}

// The message comes while the dialog is made, before it shows; then the dialog opens with
// the path in the edit, all of it selected, and an empty grid.
TEST_F(IconDialog, AFileThatIsGoneIsSaidBeforeTheDialogShows)
{
    Open(kLost);
    ASSERT_TRUE(Box());
    EXPECT_EQ(BoxText(), kNotFound);
    ASSERT_TRUE(Dialog());
    EXPECT_FALSE(Describe(Dialog()).visible);
    Press({{VK_RETURN}});
    EXPECT_FALSE(Box());
    ASSERT_TRUE(Describe(Dialog()).visible);
    EXPECT_EQ(EditText(), "C:\\ICONS\\GONE.ICO");
    EXPECT_EQ(GetFocus(), Item(IDC_FILE));
    EXPECT_EQ(EditSel(), std::make_pair(0, 17));
    EXPECT_EQ(GridCount(), 0);
    // The grid was never filled, and paints as an empty grid all the same.
    POINT inside{100, 60};
    ClientToScreen(Item(IDC_ICONS), &inside);
    COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(win16::Screen().At(inside.x, inside.y) & 0xFFFFFF,
              (std::uint32_t(GetRValue(window)) << 16) | (std::uint32_t(GetGValue(window)) << 8) | GetBValue(window));
    Press({{VK_ESCAPE}});
    EXPECT_EQ(SavedChoice("Lost"), "C:\\ICONS\\GONE.ICO,0");
}

// An index beyond the icons: the grid is filled with nothing selected; the first OK selects
// the first icon and moves into the grid, the second closes with it.
TEST_F(IconDialog, AnIndexBeyondTheIconsWaitsForASecondOk)
{
    Open(kBeyond);
    ASSERT_TRUE(Dialog());
    EXPECT_FALSE(Box());
    EXPECT_EQ(GridCount(), 51);
    EXPECT_EQ(GridSel(), -1);
    Press({{VK_RETURN}});
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(GridSel(), 0);
    EXPECT_EQ(GetFocus(), Item(IDC_ICONS));
    Press({{VK_RETURN}});
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(SavedChoice("Beyond"), "C:\\ICONS\\GALLERY.DLL,0");
}

// A new name typed, then Enter: its icons, the first selected, the focus in the grid; a
// second Enter closes with that icon, which the group shows at once.
TEST_F(IconDialog, TypingANameAndEnterTwice)
{
    const long held = HeldIcons();
    Open(kDefault);
    TypeFile("C:\\ICONS\\KESTREL.ICO");
    EXPECT_EQ(GridCount(), 0);
    Press({{VK_RETURN}});
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(GridCount(), 1);
    EXPECT_EQ(GridSel(), 0);
    EXPECT_EQ(GetFocus(), Item(IDC_ICONS));
    EXPECT_EQ(HeldIcons(), held + 1) << "the grid's one icon";
    Press({{VK_RETURN}});
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(HeldIcons(), held + 1) << "the grid's icon gone, the group's own made";
    EXPECT_EQ(SavedChoice("Default"), "C:\\ICONS\\KESTREL.ICO,0");
}

// Typing removes the selection at once (the grid still shows the old file); Tab into the
// grid loads the typed file and selects its first icon.
TEST_F(IconDialog, TypingANameAndTab)
{
    Open(kGallery);
    EXPECT_EQ(GridCount(), 51);
    EXPECT_EQ(GridSel(), 3);
    TypeFile("C:\\ICONS\\SMILE.ICO");
    EXPECT_EQ(GridSel(), -1);
    EXPECT_EQ(GridCount(), 51);
    Press({{VK_TAB}});
    EXPECT_EQ(GetFocus(), Item(IDC_ICONS));
    EXPECT_EQ(GridCount(), 1);
    EXPECT_EQ(GridSel(), 0);
    Press({{VK_RETURN}});
    EXPECT_EQ(SavedChoice("Gallery"), "C:\\ICONS\\SMILE.ICO,0");
}

// Emptying the edit removes the selection; OK then closes with no file and no icon, and the
// group returns to Kestrilon's icon.
TEST_F(IconDialog, OkWithAnEmptyEditReturnsTheGroupToTheDefault)
{
    const long held = HeldIcons();
    Open(kGallery);
    TypeFile("");
    EXPECT_EQ(GridSel(), -1);
    Press({{VK_RETURN}});
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(HeldIcons(), held - 1);
    EXPECT_EQ(SavedChoice("Gallery"), ",-1");
}

TEST_F(IconDialog, ADoubleClickOnACellIsOk)
{
    Open(kGallery);
    DoubleClickCell(5);
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(SavedChoice("Gallery"), "C:\\ICONS\\GALLERY.DLL,5");
}

// Files that hold no icon: the message, then the dialog stays open with an empty grid and
// the focus in the edit, all of its text selected.
TEST_F(IconDialog, FilesWithoutIconsAreSaidAndLeaveTheGridEmpty)
{
    for (const char* file : {"C:\\ICONS\\NOTES.TXT", "C:\\ICONS\\NOICONS.EXE", "C:\\ICONS\\NOICONS.DLL"}) {
        SCOPED_TRACE(file);
        Open(kGallery);
        TypeFile(file);
        Press({{VK_RETURN}});
        ASSERT_TRUE(Box());
        EXPECT_EQ(BoxText(), kNoIcon);
        Press({{VK_RETURN}});
        ASSERT_TRUE(Dialog());
        EXPECT_EQ(GridCount(), 0);
        EXPECT_EQ(GridSel(), -1);
        EXPECT_EQ(GetFocus(), Item(IDC_FILE));
        EXPECT_EQ(EditSel(), std::make_pair(0, int(std::string(file).size())));
        // And so does moving into the grid; a later message gives the focus back to the
        // edit, not to the grid (which would ask again).
        Press({{VK_TAB}});
        ASSERT_TRUE(Box());
        EXPECT_EQ(BoxText(), kNoIcon);
        Press({{VK_RETURN}});
        EXPECT_EQ(GetFocus(), Item(IDC_FILE));
        Press({{VK_RETURN}});
        ASSERT_TRUE(Box());
        Press({{VK_RETURN}});
        EXPECT_FALSE(Box());
        EXPECT_EQ(GetFocus(), Item(IDC_FILE));
        Press({{VK_ESCAPE}});
        ASSERT_FALSE(Dialog());
    }
    EXPECT_EQ(SavedChoice("Gallery"), "C:\\ICONS\\GALLERY.DLL,3");
}

// A name that was never there, typed: the message, and the grid keeps what it showed.
TEST_F(IconDialog, ATypedNameThatIsGoneKeepsTheGrid)
{
    Open(kGallery);
    TypeFile("C:\\ICONS\\NOSUCH.ICO");
    Press({{VK_RETURN}});
    ASSERT_TRUE(Box());
    EXPECT_EQ(BoxText(), kNotFound);
    Press({{VK_RETURN}});
    EXPECT_EQ(GridCount(), 51);
    EXPECT_EQ(GridSel(), -1);
    EXPECT_EQ(GetFocus(), Item(IDC_FILE));
    Press({{VK_ESCAPE}});
    EXPECT_EQ(SavedChoice("Gallery"), "C:\\ICONS\\GALLERY.DLL,3");
}

// A click into the grid after a name that is gone: the message comes while the list box
// takes the focus, and the list box then goes on to select the cell under the mouse. The
// grid is empty by then, so no icon of the file before can pass for one of the name typed,
// and OK asks again rather than closing.
TEST_F(IconDialog, AClickIntoTheGridAfterANameThatIsGoneSelectsNothing)
{
    Open(kGallery);
    TypeFile("C:\\ICONS\\NOSUCH.ICO");
    RECT rect;
    SendMessage(Item(IDC_ICONS), LB_GETITEMRECT, WPARAM(4), reinterpret_cast<LPARAM>(&rect));
    POINT pt{INT16((rect.left + rect.right) / 2), INT16((rect.top + rect.bottom) / 2)};
    ClientToScreen(Item(IDC_ICONS), &pt);
    win16::PostMouseMove(pt);
    win16::PostMouseButton(win16::MouseButton::Left, true, pt);
    win16::RunUntilIdle();
    ASSERT_TRUE(Box());
    EXPECT_EQ(BoxText(), kNotFound);
    win16::PostMouseButton(win16::MouseButton::Left, false, pt);
    Press({{VK_RETURN}});
    EXPECT_FALSE(Box());
    EXPECT_EQ(GridSel(), -1);
    EXPECT_EQ(GridCount(), 0);
    EXPECT_EQ(GetFocus(), Item(IDC_FILE));

    Press({{VK_RETURN}});
    ASSERT_TRUE(Box()) << "OK closed the dialog with a file that is gone";
    EXPECT_EQ(BoxText(), kNotFound);
    Press({{VK_RETURN}, {VK_ESCAPE}});
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(SavedChoice("Gallery"), "C:\\ICONS\\GALLERY.DLL,3");
}

// Browse starts from the file last taken over, not from what was typed since: its folder,
// cut before the last backslash and never inside a double-byte character, and its name; a
// path too long for the dialog's 260-byte buffer is never cut, the dialog starts without it.
TEST_F(IconDialog, BrowseStartsFromThePathLastTakenOver)
{
    const std::string longName = "C:\\ICONS\\" + std::string(260, 'A');
    const std::string longFolder = "C:\\" + std::string(258, 'B') + "\\X.ICO";
    struct Case {
        const char* what;
        int group;
        std::string typedAndTaken;  // typed, then taken over by Tab ("" for none)
        std::string typedOnly;      // typed after that, not taken over
        std::string dir, file;
    } cases[] = {
        {"the group's file", kGallery, "", "", "C:\\ICONS", "C:\\ICONS\\GALLERY.DLL"},
        {"after typing not taken over", kGallery, "", "C:\\KESTRIL\\KESTRIL.EXE", "C:\\ICONS",
         "C:\\ICONS\\GALLERY.DLL"},
        {"a file in a root directory", kDefault, "C:\\X.ICO", "", "C:\\", "C:\\X.ICO"},
        // 0x95 0x5C is one character whose second byte is a backslash.
        {"a second byte 0x5C", kDefault, "C:\\ICONS\\A\x95\x5C", "", "C:\\ICONS", "C:\\ICONS\\A\x95\x5C"},
        {"a name too long", kDefault, longName, "", "C:\\ICONS", ""},
        {"a folder too long", kDefault, longFolder, "", "C:\\", ""},
        {"no file", kDefault, "", "", "C:\\", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.group);
        if (!c.typedAndTaken.empty()) {
            TypeFile(c.typedAndTaken);
            Press({{VK_TAB}});
            while (Box())
                Press({{VK_RETURN}});
        }
        if (!c.typedOnly.empty())
            TypeFile(c.typedOnly);
        m_fileDialogs.clear();
        Browse();
        ASSERT_TRUE(FileDialog());
        ASSERT_EQ(m_fileDialogs.size(), 1u);
        EXPECT_EQ(m_fileDialogs[0].dir, c.dir);
        EXPECT_EQ(m_fileDialogs[0].file, c.file);
        Press({{VK_ESCAPE}});
        ASSERT_FALSE(FileDialog());
        Press({{VK_ESCAPE}});
        ASSERT_FALSE(Dialog());
    }
}

// The open-file dialog's title, filter and flags: the five file types with the icon files
// first; no read-only box; a name that does not exist, or in a folder that does not, is
// refused with the dialog kept open.
TEST_F(IconDialog, BrowseAsksForAnExistingIconFile)
{
    Open(kGallery);
    Browse();
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].title, "ファイルの参照");
    std::vector<std::string> filters;
    for (const std::string& f : m_fileDialogs[0].filters)
        filters.push_back(win16::cp932::ToUtf8(f));
    EXPECT_EQ(filters, (std::vector<std::string>{"ｱｲｺﾝ ﾌｧｲﾙ", "*.ico;*.exe;*.dll", "ﾌﾟﾛｸﾞﾗﾑ (*.exe)", "*.exe",
                                                 "ﾗｲﾌﾞﾗﾘ (*.dll)", "*.dll", "ｱｲｺﾝ (*.ico)", "*.ico",
                                                 "すべてのﾌｧｲﾙ (*.*)", "*.*"}));
    win16::WindowInfo box = Describe(FileDialog());
    for (const win16::WindowInfo& c : box.children)
        if (c.className == "BUTTON" && c.id == chx1) {
            EXPECT_FALSE(c.visible) << "the read-only box";
        }
    const HWND hFileDialog = FileDialog();
    for (const char* missing : {"C:\\ICONS\\NOSUCH.ICO", "C:\\NOWHERE\\A.ICO"}) {
        SCOPED_TRACE(missing);
        ChooseInFileDialog(missing);
        // The refusal is a message box over the open-file dialog, which stays.
        win16::WindowInfo active = Describe(GetActiveWindow());
        EXPECT_EQ(active.owner, hFileDialog) << "no refusal";
        EXPECT_EQ(active.className, "#32770");
        Press({{VK_RETURN}});
        EXPECT_EQ(GetActiveWindow(), hFileDialog);
    }
    Press({{VK_ESCAPE}});
    EXPECT_EQ(GridSel(), 3);
    Press({{VK_ESCAPE}});
}

// After a successful Browse: the chosen path in the edit with the caret at its end, its
// first icon selected, the focus on OK, which looks like the default button, and Browse like
// an ordinary one. OK then closes with that icon.
TEST_F(IconDialog, ASuccessfulBrowse)
{
    Open(kGallery);
    Browse();
    ChooseInFileDialog("C:\\ICONS\\KESTREL.ICO");
    ASSERT_FALSE(FileDialog());
    EXPECT_FALSE(Box());
    EXPECT_EQ(EditText(), "C:\\ICONS\\KESTREL.ICO");
    EXPECT_EQ(EditSel(), std::make_pair(20, 20));
    EXPECT_EQ(GridCount(), 1);
    EXPECT_EQ(GridSel(), 0);
    EXPECT_EQ(GetFocus(), Item(IDOK));
    EXPECT_EQ(GetWindowLong(Item(IDOK), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLong(Item(IDC_BROWSE), GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
    Press({{VK_RETURN}});
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(SavedChoice("Gallery"), "C:\\ICONS\\KESTREL.ICO,0");
}

// A file chosen in the open-file dialog that holds no icon is still taken over: the
// message comes first, then the edit shows it and the focus ends on OK.
TEST_F(IconDialog, ABrowsedFileWithoutIconsIsTakenOverAfterTheMessage)
{
    Open(kGallery);
    Browse();
    ChooseInFileDialog("C:\\ICONS\\NOTES.TXT");
    ASSERT_TRUE(Box());
    EXPECT_EQ(BoxText(), kNoIcon);
    EXPECT_EQ(EditText(), "C:\\ICONS\\GALLERY.DLL") << "the edit shows the path after the message";
    Press({{VK_RETURN}});
    EXPECT_EQ(EditText(), "C:\\ICONS\\NOTES.TXT");
    EXPECT_EQ(GridCount(), 0);
    EXPECT_EQ(GetFocus(), Item(IDOK));
    Press({{VK_ESCAPE}});
}

// Cancel after a Browse leaves the group as it was, although the dialog's pair changed; a
// cancelled open-file dialog changes nothing in the dialog either.
TEST_F(IconDialog, CancelAfterBrowseLeavesTheGroupAsItWas)
{
    Open(kGallery);
    Browse();
    Press({{VK_ESCAPE}});
    EXPECT_EQ(EditText(), "C:\\ICONS\\GALLERY.DLL");
    EXPECT_EQ(GridSel(), 3);
    EXPECT_EQ(GetFocus(), Item(IDC_BROWSE));
    Browse();
    ChooseInFileDialog("C:\\ICONS\\SMILE.ICO");
    EXPECT_EQ(EditText(), "C:\\ICONS\\SMILE.ICO");
    ClickItem(IDCANCEL);
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(SavedChoice("Gallery"), "C:\\ICONS\\GALLERY.DLL,3");
}

// Program Manager ends while the open-file dialog is open over the icon dialog.
TEST_F(IconDialog, ProgramManagerEndsWhileTheOpenFileDialogIsOpen)
{
    Open(kGallery);
    Browse();
    ASSERT_TRUE(FileDialog());
    ASSERT_TRUE(progman::Exit());
    win16::RunUntilIdle();
    EXPECT_FALSE(MainWindow());
    EXPECT_FALSE(FileDialog());
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(m_ended.size(), 2u);
    EXPECT_EQ(HeldByKestrilon(), 0);
    EXPECT_EQ(SavedChoice("Gallery"), "C:\\ICONS\\GALLERY.DLL,3");
}

// Cancel and Escape change nothing, however far the dialog went; every icon of the grid goes
// with the dialog.
TEST_F(IconDialog, CancelChangesNothingAndLeavesNoIcon)
{
    const long held = HeldIcons();
    Open(kGallery);
    EXPECT_EQ(HeldIcons(), held + 51);
    TypeFile("C:\\ICONS\\KESTREL.ICO");
    Press({{VK_TAB}});
    EXPECT_EQ(GridCount(), 1);
    ClickItem(IDCANCEL);
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(HeldIcons(), held);
    EXPECT_EQ(SavedChoice("Gallery"), "C:\\ICONS\\GALLERY.DLL,3");
}

// While the dialog is open a group comes or goes: the list loses its selection, so the OK
// that follows applies the choice to no group; the dialog holds no reference to the entry.
TEST_F(IconDialog, AGroupCreatedOrDestroyedWhileTheDialogIsOpen)
{
    struct Case {
        const char* what;
        bool create;
    } cases[] = {{"a new group", true}, {"the group itself closed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(kDefault);
        ASSERT_TRUE(Dialog());
        if (c.create)
            ASSERT_TRUE(progman::NewGroup("Newcomer", false));
        else
            ASSERT_TRUE(progman::CloseGroup("Default"));
        win16::RunUntilIdle();
        ASSERT_TRUE(Dialog());
        TypeFile("C:\\ICONS\\KESTREL.ICO");
        Press({{VK_RETURN}, {VK_RETURN}});
        EXPECT_FALSE(Dialog());
        EXPECT_EQ(INT16(SendMessage(List(), LB_GETCURSEL, 0, 0)), -1);
    }
    EXPECT_EQ(SavedChoice("Newcomer"), ",-1");
    EXPECT_EQ(SavedChoice("Default"), "(none)");
    EXPECT_EQ(SavedChoice("Gallery"), "C:\\ICONS\\GALLERY.DLL,3");
}

// Program Manager ends while the dialog is open, or while one of its messages is: both go
// with the main window; the program saves, gives everything back and ends.
TEST_F(IconDialog, ProgramManagerEndsWhileTheDialogIsOpen)
{
    EndProgmanWithTheDialogOpen(nullptr);
}

TEST_F(IconDialog, ProgramManagerEndsWhileTheDialogsMessageIsOpen)
{
    EndProgmanWithTheDialogOpen("C:\\ICONS\\NOTES.TXT");
}

}  // namespace
}  // namespace apptest
