// Directory lists: DOS patterns, LB_DIR with the DDL_* attributes, DlgDirList changing the
// program's current directory, DlgDirSelect turning the selection into a name for a path.
#include "win16/controls/controls.h"
#include "win16/kernel/dos.h"
#include "win16/host.h"
#include "win16/user/user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// Each row goes through MatchesPattern, which compares the part before the dot and the extension
// separately. A pattern without a dot asks for an empty extension, so "*" takes NOEXT but not
// README.TXT. An extension has to match to its end: "SETUP.EX" does not take SETUP.EXE. With
// several patterns between semicolons one match is enough, and blanks around them do not count.
TEST(DosPatterns, MatchAsDosMatchesNamesAndExtensionsApart) {
    const struct {
        const char* name;
        const char* patterns;
        bool matches;
    } cases[] = {
        {"README.TXT", "*.TXT", true},
        {"readme.txt", "*.TXT", true},  // letters without regard to case
        {"README.TXT", "*.*", true},
        {"NOEXT", "*.*", true},         // "*.*" takes names without extension too
        {"NOEXT", "*", true},
        {"README.TXT", "*", false},     // "*" only those
        {"A.ICO", "?.ICO", true},
        {"AB.ICO", "?.ICO", false},
        {"A.ICO", "??.ICO", true},      // '?' stands for none at the end of a part
        {"SETUP.EXE", "*.TXT", false},
        {"SETUP.EXE", "*.TXT;*.EXE", true},
        {"SETUP.EXE", " *.TXT ; *.EXE ", true},
        {"SETUP.EXE", "S*.E*", true},
        {"SETUP.EXE", "SETUP.EX", false},
        {"..", "*.*", true},
        {"..", "*", false},
        {"\x83\x41.TXT", "\x83\x41.*", true},   // double-byte characters byte for byte
        {"\x83\x61.TXT", "\x83\x41.*", false},  // a trail byte is no letter to fold
    };
    for (const auto& c : cases)
        EXPECT_EQ(win16::dos::MatchesPattern(c.name, c.patterns), c.matches) << c.name << " " << c.patterns;
    EXPECT_TRUE(win16::dos::HasWildcards("C:\\*.TXT"));
    EXPECT_TRUE(win16::dos::HasWildcards("A?"));
    // The second byte of this double-byte character has the code of a backslash. The path holds
    // neither '*' nor '?', so the answer has to be no.
    EXPECT_FALSE(win16::dos::HasWildcards("C:\\\x95\x5C.TXT"));
}

// A drive C: with files, a read-only one, two folders, and a drive D:.
class DirList : public ::testing::Test {
protected:
    // The files and the drive mappings have to stand before a test fills its first list, because
    // the expected names are exactly those created here. A file added here changes the tables of
    // several tests.
    void SetUp() override {
        win16::ResetPlatform();
        // mkdtemp writes the final name over the X's, so this has to be a writable array, and it
        // is read only after the call.
        char pattern[] = "/tmp/dirlist_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        fs::create_directories(m_root / "c" / "ICONS");
        fs::create_directories(m_root / "c" / "WINDOWS");
        fs::create_directories(m_root / "d");
        // "lower.txt" is to appear as LOWER.TXT, while "a long name.txt" is to appear in no list.
        // The order here is deliberately of no use to the tests: the lists are expected in
        // alphabetical order.
        for (const char* name : {"README.TXT", "NOTES.TXT", "lower.txt", "SETUP.EXE", "NOEXT", "RO.TXT",
                                 "a long name.txt"})
            std::ofstream(m_root / "c" / name) << "x";
        // This replaces all permission bits and leaves only reading by the owner, which makes
        // RO.TXT a read-only file for the DDL_READONLY rows. It comes after the file is written,
        // since opening it for output needs the write permission.
        fs::permissions(m_root / "c" / "RO.TXT", fs::perms::owner_read);
        for (const char* name : {"A.ICO", "B.ICO", "LIB.DLL"})
            std::ofstream(m_root / "c" / "ICONS" / name) << "x";
        // Mappings left over from elsewhere would show up as further drives; the tests expect
        // exactly [-c-] and [-d-], and E: to be unknown.
        win16::dos::UnmapAllDrives();
        win16::dos::MapDrive('C', m_root / "c");
        win16::dos::MapDrive('D', m_root / "d");

        WNDCLASS wc;
        wc.lpfnWndProc = WNDPROC(&DefWindowProc);
        wc.lpszClassName = "DirListParent";
        ASSERT_TRUE(RegisterClass(&wc));
        m_parent = CreateWindow("DirListParent", "", WS_POPUP, 0, 0, 300, 300, HWND(), HMENU(), HINSTANCE(), nullptr);
        m_list = MakeList(0);
        m_label = CreateWindow("STATIC", "", WS_CHILD, 0, 210, 200, 16, m_parent, HMENU(WORD(kLabelId)),
                               HINSTANCE(), nullptr);
        ASSERT_TRUE(m_list && m_label);
    }
    // Destroying the parent takes the list, the label and a test's combo box with it. The
    // temporary folder goes last, after no drive is mapped to it any more.
    void TearDown() override {
        DestroyWindow(m_parent);
        win16::ResetPlatform();
        win16::dos::UnmapAllDrives();
        fs::remove_all(m_root);
    }

    // Puts a list of another style in place of the present one. The old list is destroyed first
    // because both carry kListId, the id by which DlgDirList and DlgDirSelect find their list.
    HWND MakeList(DWORD style) {
        if (m_list)
            DestroyWindow(m_list);
        m_list = CreateWindow("LISTBOX", "", WS_CHILD | style, 0, 0, 200, 200, m_parent, HMENU(WORD(kListId)),
                              HINSTANCE(), nullptr);
        return m_list;
    }
    Names Items() const {
        Names out;
        int count = int(SendMessage(m_list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXT is given no buffer size, so every item has to fit in 64 bytes with its
            // terminator; DOS names in brackets stay far below that.
            char text[64] = {};
            SendMessage(m_list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            out.emplace_back(text);
        }
        return out;
    }
    // LB_DIR adds to what the list holds, so the list is emptied first and each call can be judged
    // alone. The cast keeps the low 16 bits and extends their sign: 0xFFFF becomes -1 and compares
    // equal to LB_ERR.
    LRESULT Dir(UINT attributes, const char* path) {
        SendMessage(m_list, LB_RESETCONTENT, 0, 0);
        return INT16(WORD(SendMessage(m_list, LB_DIR, attributes, reinterpret_cast<LPARAM>(path))));
    }
    std::string Label() const {
        char text[64] = {};
        GetWindowText(m_label, text, sizeof text);
        return text;
    }

    // The ids must differ from 0, which tells DlgDirList that there is no such control, and from
    // 99, which the tests use for a control that does not exist.
    static constexpr int kListId = 10;
    static constexpr int kLabelId = 11;
    static constexpr int kComboId = 12;
    fs::path m_root;
    HWND m_parent;
    HWND m_list;
    HWND m_label;
};

// Without DDL_EXCLUSIVE the attributes add to the ordinary read-write files; with it only entries
// having the attribute are taken. The DDL_ARCHIVE row lists all four text files, so the read-only
// one counts as an archive file too.
TEST_F(DirList, LbDirAddsWhatTheAttributesAndPatternsTake) {
    const struct {
        UINT attributes;
        const char* path;
        Names names;
    } cases[] = {
        // Read-write files by default; a host name that is no DOS name is not seen.
        {0, "C:\\*.TXT", {"LOWER.TXT", "NOTES.TXT", "README.TXT"}},
        {DDL_READONLY, "C:\\*.TXT", {"LOWER.TXT", "NOTES.TXT", "README.TXT", "RO.TXT"}},
        {DDL_READONLY | DDL_EXCLUSIVE, "C:\\*.TXT", {"RO.TXT"}},
        {DDL_ARCHIVE | DDL_EXCLUSIVE, "C:\\*.TXT", {"LOWER.TXT", "NOTES.TXT", "README.TXT", "RO.TXT"}},
        {DDL_HIDDEN | DDL_SYSTEM | DDL_EXCLUSIVE, "C:\\*.*", {}},
        {0, "C:\\*", {"NOEXT"}},
        // Folders in brackets after the files; the root has no "[..]".
        {DDL_DIRECTORY, "c:/*.*",
         {"LOWER.TXT", "NOEXT", "NOTES.TXT", "README.TXT", "SETUP.EXE", "[ICONS]", "[WINDOWS]"}},
        {DDL_DIRECTORY | DDL_EXCLUSIVE, "C:\\ICONS\\*.*", {"[..]"}},
        {DDL_DIRECTORY | DDL_EXCLUSIVE, "C:\\I*", {"[ICONS]"}},  // folders match the pattern too
        {DDL_DRIVES | DDL_EXCLUSIVE, "*.*", {"[-c-]", "[-d-]"}},
        {0, "C:\\ICONS\\*.ICO;*.DLL", {"A.ICO", "B.ICO", "LIB.DLL"}},
        {0, "C:\\ICONS", {"A.ICO", "B.ICO", "LIB.DLL"}},  // a folder alone: all of it
        {0, "ICONS\\?.ICO", {"A.ICO", "B.ICO"}},          // from the current directory, C:\ .
        {0, "", {"LOWER.TXT", "NOEXT", "NOTES.TXT", "README.TXT", "SETUP.EXE"}},
    };
    for (const auto& c : cases) {
        LRESULT last = Dir(c.attributes, c.path);
        EXPECT_EQ(Items(), c.names) << c.path << " " << std::hex << c.attributes;
        // In an unsorted list the last name added is also the last item: three names give index 2.
        // When nothing matches the result is LB_ERR, not 0, which would mean a first item.
        EXPECT_EQ(last, c.names.empty() ? LB_ERR : LRESULT(c.names.size() - 1)) << c.path;
    }
    // A folder that does not exist, or a name no DOS path has: nothing, LB_ERR.
    for (const char* bad : {"C:\\NOPE\\*.*", "E:\\*.*", "C:\\TOOLONGNAME\\*.*", "\\\\SERVER\\*.*"}) {
        // E: is not mapped, and TOOLONGNAME has eleven letters where a DOS name has at most eight
        // before the dot.
        EXPECT_EQ(Dir(DDL_DIRECTORY, bad), LB_ERR) << bad;
        EXPECT_EQ(Items(), Names{}) << bad;
    }
}

TEST_F(DirList, SortedListsPlaceEachNameAndLbAddFileJoinsTheFiles) {
    MakeList(LBS_SORT);
    LRESULT last = Dir(DDL_DIRECTORY | DDL_DRIVES, "C:\\ICONS\\*.*");
    const Names sorted = Items();
    // Three files, the parent folder and two drives.
    ASSERT_EQ(sorted.size(), 6u);
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LE(lstrcmpi(sorted[i - 1].c_str(), sorted[i].c_str()), 0) << sorted[i];
    // Sorting may put [-d-] anywhere, so its place is looked up; the returned index is that of the
    // item added last, not the count less one.
    EXPECT_EQ(last, std::find(sorted.begin(), sorted.end(), "[-d-]") - sorted.begin());  // the last added
    // No file C.ICO was created in the fixture: LB_ADDFILE takes the name without the file having
    // to exist.
    EXPECT_GE(INT16(WORD(SendMessage(m_list, LB_ADDFILE, 0, reinterpret_cast<LPARAM>("C.ICO")))), 0);
    Names withFile = Items();
    EXPECT_EQ(withFile.size(), 7u);
    for (std::size_t i = 1; i < withFile.size(); ++i)
        EXPECT_LE(lstrcmpi(withFile[i - 1].c_str(), withFile[i].c_str()), 0) << withFile[i];

    MakeList(0);
    Dir(DDL_DIRECTORY, "C:\\*.EXE");
    // No folder matches *.EXE, so SETUP.EXE stands alone at index 0 and the new name follows it at
    // 1.
    EXPECT_EQ(INT16(WORD(SendMessage(m_list, LB_ADDFILE, 0, reinterpret_cast<LPARAM>("NEW.TXT")))), 1);
    EXPECT_EQ(Items(), (Names{"SETUP.EXE", "NEW.TXT"}));
    Dir(DDL_DIRECTORY, "C:\\*.*");
    SendMessage(m_list, LB_ADDFILE, 0, reinterpret_cast<LPARAM>("NEW.TXT"));
    // Five files take the indexes 0 to 4. The new name goes in at 5, after the files but before
    // the folders, and moves [ICONS] to 6.
    EXPECT_EQ(Items()[5], "NEW.TXT");
    EXPECT_EQ(Items()[6], "[ICONS]");

    // A list without strings has no names to hold.
    MakeList(LBS_OWNERDRAWFIXED);
    // The style lacks LBS_HASSTRINGS, so the items would be plain values.
    EXPECT_EQ(Dir(0, "C:\\*.*"), LB_ERR);
    EXPECT_EQ(SendMessage(m_list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(DirList, DlgDirListChangesTheCurrentDirectoryAndShowsIt) {
    EXPECT_EQ(win16::dos::CurrentDirectory(), "C:\\");
    const struct {
        const char* path;
        UINT attributes;
        const char* pathAfter;
        const char* current;
        Names names;
    } steps[] = {
        // Every folder and drive is listed, whatever the pattern says of files.
        {"C:\\ICONS\\*.ICO", DDL_DIRECTORY | DDL_DRIVES, "*.ICO", "C:\\ICONS",
         {"A.ICO", "B.ICO", "[..]", "[-c-]", "[-d-]"}},
        {"..\\*.TXT", DDL_DIRECTORY, "*.TXT", "C:\\",
         {"LOWER.TXT", "NOTES.TXT", "README.TXT", "[ICONS]", "[WINDOWS]"}},
        {"windows", DDL_DIRECTORY | DDL_EXCLUSIVE, "*.*", "C:\\WINDOWS", {"[..]"}},
        {"\\ICONS\\*.DLL", 0, "*.DLL", "C:\\ICONS", {"LIB.DLL"}},
        // The pattern does not fit where "D:" was: the path is left as it was.
        {"D:", DDL_DRIVES, "D:", "D:\\", {"[-c-]", "[-d-]"}},
        {"C:*.EXE", 0, "*.EXE", "C:\\", {"SETUP.EXE"}},
    };
    for (const auto& s : steps) {
        char path[64];
        // DlgDirList writes the bare pattern back into the path, so it needs a writable copy. A
        // path without a pattern, such as "windows", comes back as "*.*".
        std::strcpy(path, s.path);
        EXPECT_EQ(DlgDirList(m_parent, path, kListId, kLabelId, s.attributes), TRUE) << s.path;
        EXPECT_STREQ(path, s.pathAfter) << s.path;
        EXPECT_EQ(win16::dos::CurrentDirectory(), s.current) << s.path;
        EXPECT_EQ(Label(), s.current) << s.path;
        EXPECT_EQ(Items(), s.names) << s.path;
    }
    // A bad path changes nothing: neither the directory, nor the list, nor the path.
    for (const char* bad : {"C:\\NOPE\\*.*", "C:\\README.TXT\\*.*", "E:", "C:\\TOOLONGNAME\\*.*"}) {
        char path[64];
        std::strcpy(path, bad);
        EXPECT_EQ(DlgDirList(m_parent, path, kListId, kLabelId, DDL_DIRECTORY), FALSE) << bad;
        EXPECT_STREQ(path, bad);
        EXPECT_EQ(win16::dos::CurrentDirectory(), "C:\\") << bad;
        // SETUP.EXE is what the last good step listed; the list was not emptied before the path
        // was found to be bad.
        EXPECT_EQ(Items(), (Names{"SETUP.EXE"})) << bad;
    }
    // Without a list only the directory changes; a missing list is an error.
    char path[64] = "C:\\ICONS";
    EXPECT_EQ(DlgDirList(m_parent, path, 0, kLabelId, 0), TRUE);
    EXPECT_EQ(Label(), "C:\\ICONS");
    EXPECT_EQ(Items(), (Names{"SETUP.EXE"}));
    std::strcpy(path, "C:\\");
    EXPECT_EQ(DlgDirList(m_parent, path, 99, 0, 0), FALSE);
    EXPECT_EQ(win16::dos::CurrentDirectory(), "C:\\ICONS");
}

// The brackets are removed and the name is made ready to have a pattern appended: a folder gets a
// backslash, a drive a colon. The result is TRUE for a folder or drive and FALSE for a file, so
// FALSE alone does not mean failure.
TEST_F(DirList, DlgDirSelectGivesTheSelectionAsANameForAPath) {
    char path[64] = "C:\\ICONS\\*.ICO";
    ASSERT_TRUE(DlgDirList(m_parent, path, kListId, 0, DDL_DIRECTORY | DDL_DRIVES));
    const struct {
        const char* item;
        const char* name;
        BOOL place;
    } cases[] = {
        {"A.ICO", "A.ICO", FALSE},
        {"[..]", "..\\", TRUE},
        {"[-d-]", "d:", TRUE},
    };
    for (const auto& c : cases) {
        // Starting at -1 searches from the top of the list, whatever the previous row selected.
        SendMessage(m_list, LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(c.item));
        char out[128] = "untouched";
        EXPECT_EQ(DlgDirSelect(m_parent, out, kListId), c.place) << c.item;
        EXPECT_STREQ(out, c.name) << c.item;
    }
    // The list is filled again from the root, because [ICONS] is not listed while C:\ICONS is the
    // current directory.
    std::strcpy(path, "C:\\*.*");
    ASSERT_TRUE(DlgDirList(m_parent, path, kListId, 0, DDL_DIRECTORY | DDL_EXCLUSIVE));
    SendMessage(m_list, LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("[ICONS]"));
    char out[128] = "untouched";
    EXPECT_TRUE(DlgDirSelect(m_parent, out, kListId));
    EXPECT_STREQ(out, "ICONS\\");
    // Without a selection nothing is written.
    SendMessage(m_list, LB_SETCURSEL, WPARAM(-1), 0);
    std::strcpy(out, "untouched");
    EXPECT_FALSE(DlgDirSelect(m_parent, out, kListId));
    EXPECT_STREQ(out, "untouched");
    EXPECT_FALSE(DlgDirSelect(m_parent, out, 99));
}

// The combo box forms follow the same rules as the list box ones, with the items read through the
// CB_ messages.
TEST_F(DirList, TheComboBoxFormsFillAndReadADropDownList) {
    HWND combo = CreateWindow("COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 230, 200, 100, m_parent,
                              HMENU(WORD(kComboId)), HINSTANCE(), nullptr);
    ASSERT_TRUE(combo);
    auto items = [combo] {
        Names out;
        int count = int(SendMessage(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[64] = {};
            SendMessage(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            out.emplace_back(text);
        }
        return out;
    };
    char path[64] = "C:\\ICONS\\*.ICO";
    EXPECT_TRUE(DlgDirListComboBox(m_parent, path, kComboId, kLabelId, DDL_DIRECTORY));
    EXPECT_STREQ(path, "*.ICO");
    EXPECT_EQ(Label(), "C:\\ICONS");
    EXPECT_EQ(items(), (Names{"A.ICO", "B.ICO", "[..]"}));
    // Filled again, the old items go first; the drives alone, as a drive list has them.
    std::strcpy(path, "*.*");
    EXPECT_TRUE(DlgDirListComboBox(m_parent, path, kComboId, 0, DDL_DRIVES | DDL_EXCLUSIVE));
    EXPECT_EQ(items(), (Names{"[-c-]", "[-d-]"}));
    char out[128] = "untouched";
    EXPECT_FALSE(DlgDirSelectComboBox(m_parent, out, kComboId));  // nothing selected
    EXPECT_STREQ(out, "untouched");
    // Index 1 is [-d-] in the list just filled.
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    EXPECT_TRUE(DlgDirSelectComboBox(m_parent, out, kComboId));
    EXPECT_STREQ(out, "d:");
    std::strcpy(path, "C:\\NOPE\\*.*");
    EXPECT_FALSE(DlgDirListComboBox(m_parent, path, kComboId, 0, DDL_DRIVES));
    // The two drives are still there: a failed call leaves the items and the directory alone.
    EXPECT_EQ(items().size(), 2u);
    EXPECT_EQ(win16::dos::CurrentDirectory(), "C:\\ICONS");
}

// Each program has a current directory of its own, as DOS keeps one per program.
std::string s_taskDirectory;

// Runs as a program of its own and leaves the directory it sees in s_taskDirectory, where the test
// reads it after the program has ended.
int PASCAL ChangeDirMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    win16::dos::SetCurrentDirectory("C:\\WINDOWS");
    s_taskDirectory = win16::dos::CurrentDirectory();
    return 0;
}

TEST_F(DirList, EachProgramHasItsOwnCurrentDirectory) {
    ASSERT_TRUE(win16::dos::SetCurrentDirectory("icons"));
    // Cleared so that the later comparison can succeed only if the program really ran.
    s_taskDirectory.clear();
    ASSERT_TRUE(win16::RegisterModule(win16::ModuleDesc{"CHDIR", {}, &ChangeDirMain}));
    ASSERT_NE(win16::StartProgram("CHDIR", "C:\\CHDIR.EXE", 1), 0);
    win16::RunUntilIdle();
    EXPECT_EQ(s_taskDirectory, "C:\\WINDOWS");
    // The program's change to C:\WINDOWS did not reach the directory set by the test itself.
    EXPECT_EQ(win16::dos::CurrentDirectory(), "C:\\ICONS");
    EXPECT_FALSE(win16::dos::SetCurrentDirectory("C:\\README.TXT"));  // a file is no folder
    EXPECT_EQ(win16::dos::CurrentDirectory(), "C:\\ICONS");
    // A reset takes the current directory back to the root of C:, which is where the other tests
    // expect to start.
    win16::ResetPlatform();
    EXPECT_EQ(win16::dos::CurrentDirectory(), "C:\\");
}

}  // namespace
