#include "win16/kernel/dos.h"
#include "win16/kernel/slice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using win16::dos::IsValidName;
using win16::dos::Normalize;
using win16::dos::Resolve;
using win16::dos::ResolveForWrite;

namespace {

// A drive C: with a few folders, names the DOS side may and may not see, and links that try
// to leave the drive. "outside" sits beside the drive's folder.
class DosDrive : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/dos_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_base = pattern;
        m_root = m_base / "drive-c";
        fs::create_directories(m_root / "WINDOWS" / "SYSTEM");
        fs::create_directories(m_root / "ICONS");
        fs::create_directories(m_base / "outside");
        Touch(m_base / "outside" / "SECRET.TXT");
        Touch(m_root / "AUTOEXEC.BAT");
        Touch(m_root / "WINDOWS" / "WIN.INI");
        Touch(m_root / "WINDOWS" / "progman.ini");
        Touch(m_root / "WINDOWS" / "LongFileName.txt");
        Touch(m_root / "WINDOWS" / "bad name.txt");
        Touch(m_root / "WINDOWS" / "A+B.TXT");
        Touch(m_root / "WINDOWS" / "CON");
        Touch(m_root / "WINDOWS" / "TRAIL.");
        Touch(m_root / "WINDOWS" / "caf\xE9.TXT");  // not UTF-8
        Touch(m_root / "WINDOWS" / "ｱｲｺﾝ.ICO");
        Touch(m_root / "WINDOWS" / "表示.ICO");
        Touch(m_root / "WINDOWS" / "DUP.TXT");
        Touch(m_root / "WINDOWS" / "dup.txt");
        Touch(m_root / "WINDOWS" / "x.txt");
        Touch(m_root / "WINDOWS" / "X.txt");
        fs::create_directory_symlink("../../outside", m_root / "ICONS" / "OUT");
        // A sibling whose name begins with the drive's: outside all the same.
        fs::create_directories(m_base / "drive-c2");
        Touch(m_base / "drive-c2" / "NEAR.TXT");
        fs::create_symlink("../../drive-c2/NEAR.TXT", m_root / "ICONS" / "NEAR.TXT");
        fs::create_directory_symlink("../WINDOWS", m_root / "ICONS" / "IN");
        fs::create_symlink("../../outside/SECRET.TXT", m_root / "ICONS" / "ESC.ICO");
        fs::create_symlink("../WINDOWS/WIN.INI", m_root / "ICONS" / "WIN.LNK");
        fs::create_symlink("NOWHERE.ICO", m_root / "ICONS" / "DANGLE.ICO");
        win16::dos::UnmapAllDrives();
        win16::dos::MapDrive('c', m_root);
    }
    void TearDown() override {
        win16::dos::UnmapAllDrives();
        fs::remove_all(m_base);
    }
    static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
    std::optional<fs::path> Host(const char* relative) {
        if (!relative)
            return std::nullopt;
        fs::path root = fs::canonical(m_root);
        return *relative ? root / relative : root;
    }

    fs::path m_base;
    fs::path m_root;
};

TEST(DosNames, ValidNamesFollowEightDotThree) {
    struct Case {
        const char* name;
        bool valid;
    } const cases[] = {
        {"WIN.INI", true},
        {"win.ini", true},
        {"A", true},
        {"ABCDEFGH.IJK", true},
        {"ABCDEFGHI", false},       // base too long
        {"ABC.DEFG", false},        // extension too long
        {"A.B.C", false},
        {".INI", false},
        {"", false},
        {"TRAIL.", false},          // a stored name has no trailing dot
        {"BAD NAME", false},
        {"A+B", false},
        {"A*", false},
        {"A?", false},
        {"!#$%&'()", true},
        {"-@^_`{}~", true},
        {"CON", false},
        {"nul.txt", false},         // a device, whatever the extension
        {"COM5", true},             // no such device
        {"\xB1\xB2\xBA\xDD.ICO", true},          // half-width katakana, one byte each
        {"\x95\x5C\x8E\xA6.ICO", true},          // kanji whose trail byte is 0x5C
        {"ABCDEF\x83\x41", true},                // a pair counts two: eight in all
        {"ABCDEFG\x83\x41", false},              // nine
        {"AB\x83", false},                       // a cut pair
        {"\x83\x41.I\x83\x41", true},
        {"\x80X", false},                        // not a character of code page 932
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidName(c.name), c.valid) << c.name;
}

TEST(DosNames, NormalizeSpellsOnePathOneWay) {
    struct Case {
        const char* path;
        const char* normal;  // nullptr: refused
    } const cases[] = {
        {"C:\\WINDOWS\\WIN.INI", "C:\\WINDOWS\\WIN.INI"},
        {"c:/windows/win.ini", "C:\\WINDOWS\\WIN.INI"},
        {"WINDOWS\\WIN.INI", "C:\\WINDOWS\\WIN.INI"},   // no current directory: from C:'s root
        {"\\WINDOWS\\WIN.INI", "C:\\WINDOWS\\WIN.INI"},
        {"d:win.ini", "D:\\WIN.INI"},                    // drive-relative: from that root
        {"C:\\", "C:\\"},
        {"C:", "C:\\"},
        {"C:\\WINDOWS\\\\SYSTEM\\", "C:\\WINDOWS\\SYSTEM"},
        {"C:\\WINDOWS\\.\\..\\ICONS\\X.ICO", "C:\\ICONS\\X.ICO"},
        {"C:\\WINDOWS\\FOO.", "C:\\WINDOWS\\FOO"},      // a trailing dot: no extension
        {"C:\\..", nullptr},
        {"", nullptr},
        {"C:\\WINDOWS\\..\\..\\ETC", nullptr},
        {"\\\\SERVER\\SHARE\\X", nullptr},
        {"1:\\X", nullptr},
        {"C:\\LONGFILENAME.TXT", nullptr},              // refused, not cut to 8.3
        {"C:\\WINDOWS\\*.INI", nullptr},
        {"C:\\DEV\\CON", nullptr},
        {"C:\\\x95\x5C\\X", "C:\\\x95\x5C\\X"},          // 0x5C inside a kanji is no separator
        {"C:\\\x83\x63.ico", "C:\\\x83\x63.ICO"},        // trail byte 'c' is not folded
    };
    for (const Case& c : cases) {
        std::optional<std::string> normal = Normalize(c.path);
        if (c.normal) {
            ASSERT_TRUE(normal.has_value()) << c.path;
            EXPECT_EQ(*normal, c.normal) << c.path;
        } else {
            EXPECT_FALSE(normal.has_value()) << c.path << " gave " << *normal;
        }
    }
}

TEST_F(DosDrive, ResolvesWithoutRegardToCaseAndHidesInvalidNames) {
    struct Case {
        const char* path;
        const char* host;  // relative to the drive's folder; nullptr: nothing
    } const cases[] = {
        {"C:\\WINDOWS\\WIN.INI", "WINDOWS/WIN.INI"},
        {"c:\\windows\\win.ini", "WINDOWS/WIN.INI"},
        {"C:\\WINDOWS\\PROGMAN.INI", "WINDOWS/progman.ini"},
        {"C:/Windows/Progman.Ini", "WINDOWS/progman.ini"},
        {"AUTOEXEC.BAT", "AUTOEXEC.BAT"},
        {"C:\\", ""},
        {"C:\\WINDOWS\\SYSTEM", "WINDOWS/SYSTEM"},
        {"C:\\WINDOWS\\\xB1\xB2\xBA\xDD.ICO", "WINDOWS/ｱｲｺﾝ.ICO"},
        {"C:\\WINDOWS\\\x95\x5C\x8E\xA6.ico", "WINDOWS/表示.ICO"},
        // Several host names for one DOS name: upper case first, then byte order.
        {"C:\\WINDOWS\\dup.txt", "WINDOWS/DUP.TXT"},
        {"C:\\WINDOWS\\x.TXT", "WINDOWS/X.txt"},
        // Host names that are no DOS names are not there.
        {"C:\\WINDOWS\\LONGFILE.TXT", nullptr},
        {"C:\\WINDOWS\\LONGFILENAME.TXT", nullptr},
        {"C:\\WINDOWS\\TRAIL", nullptr},
        {"C:\\WINDOWS\\CON", nullptr},
        {"C:\\WINDOWS\\A+B.TXT", nullptr},
        {"C:\\WINDOWS\\CAF\xE9.TXT", nullptr},
        // Missing files and folders, unmapped drives.
        {"C:\\WINDOWS\\NONE.INI", nullptr},
        {"C:\\NOFOLDER\\WIN.INI", nullptr},
        {"C:\\WINDOWS\\WIN.INI\\X", nullptr},
        {"D:\\WINDOWS\\WIN.INI", nullptr},
        // Escapes: ".." past the root, links that point out, links that point nowhere.
        {"C:\\..\\outside\\SECRET.TXT", nullptr},
        {"C:\\WINDOWS\\..\\..\\OUTSIDE\\SECRET.TXT", nullptr},
        {"C:\\ICONS\\OUT\\SECRET.TXT", nullptr},
        {"C:\\ICONS\\OUT", nullptr},
        {"C:\\ICONS\\ESC.ICO", nullptr},
        {"C:\\ICONS\\NEAR.TXT", nullptr},
        {"C:\\ICONS\\DANGLE.ICO", nullptr},
        // Links that stay inside the drive are followed.
        {"C:\\ICONS\\IN\\WIN.INI", "WINDOWS/WIN.INI"},
        {"C:\\ICONS\\WIN.LNK", "WINDOWS/WIN.INI"},
        {"C:\\ICONS\\IN\\..\\AUTOEXEC.BAT", nullptr},  // ".." is taken on the DOS path: C:\ICONS\AUTOEXEC.BAT
    };
    for (const Case& c : cases) {
        std::optional<fs::path> host = Resolve(c.path);
        std::optional<fs::path> expected = Host(c.host);
        if (expected)
            EXPECT_EQ(host, expected->lexically_normal()) << c.path;
        else
            EXPECT_FALSE(host.has_value()) << c.path << " gave " << *host;
    }
}

TEST_F(DosDrive, ResolveForWriteFindsTheFileOrAnUpperCaseNewName) {
    struct Case {
        const char* path;
        const char* host;
    } const cases[] = {
        {"C:\\WINDOWS\\PROGMAN.INI", "WINDOWS/progman.ini"},  // the existing file, in its case
        {"c:\\windows\\kestril.ini", "WINDOWS/KESTRIL.INI"},  // a new file: upper case
        {"KESTRIL.INI", "KESTRIL.INI"},
        {"C:\\ICONS\\IN\\NEW.INI", "WINDOWS/NEW.INI"},
        {"C:\\WINDOWS\\\xB1\xB2.INI", "WINDOWS/ｱｲ.INI"},
        {"C:\\NOFOLDER\\NEW.INI", nullptr},
        {"C:\\WINDOWS\\WIN.INI\\NEW.INI", nullptr},
        {"C:\\", nullptr},
        {"C:\\WINDOWS\\LONGFILENAME.INI", nullptr},
        {"C:\\ICONS\\OUT\\NEW.INI", nullptr},
        {"C:\\ICONS\\ESC.ICO", nullptr},
        {"C:\\ICONS\\DANGLE.ICO", nullptr},   // writing would create a file the link names
        {"C:\\..\\NEW.INI", nullptr},
        {"D:\\NEW.INI", nullptr},
    };
    for (const Case& c : cases) {
        std::optional<fs::path> host = ResolveForWrite(c.path);
        std::optional<fs::path> expected = Host(c.host);
        if (expected)
            EXPECT_EQ(host, expected->lexically_normal()) << c.path;
        else
            EXPECT_FALSE(host.has_value()) << c.path << " gave " << *host;
    }
}

TEST_F(DosDrive, ListsWhatTheDosSideSees) {
    struct Case {
        const char* path;
        std::vector<std::pair<std::string, bool>> entries;  // name, folder
    } const cases[] = {
        {"C:\\", {{"AUTOEXEC.BAT", false}, {"ICONS", true}, {"WINDOWS", true}}},
        {"c:/windows",
         {{"DUP.TXT", false}, {"PROGMAN.INI", false}, {"SYSTEM", true}, {"WIN.INI", false}, {"X.TXT", false},
          {"\x95\x5C\x8E\xA6.ICO", false}, {"\xB1\xB2\xBA\xDD.ICO", false}}},
        // Links out of the drive and dangling ones are left out; links inside show.
        {"C:\\ICONS", {{"IN", true}, {"WIN.LNK", false}}},
        {"C:\\WINDOWS\\SYSTEM", {}},
    };
    for (const Case& c : cases) {
        std::optional<std::vector<win16::dos::FolderEntry>> listed = win16::dos::ListFolder(c.path);
        ASSERT_TRUE(listed.has_value()) << c.path;
        std::vector<std::pair<std::string, bool>> got;
        for (const auto& e : *listed)
            got.emplace_back(e.name, e.folder);
        EXPECT_EQ(got, c.entries) << c.path;
    }
    for (const char* missing : {"C:\\NOFOLDER", "C:\\AUTOEXEC.BAT", "C:\\ICONS\\OUT", "C:\\..", "D:\\"})
        EXPECT_FALSE(win16::dos::ListFolder(missing).has_value()) << missing;
}

// A path found is kept while the drive table and the folders on its way stay as they were;
// each change below must be seen by the next look-up. The folders' times are first set an
// hour back, so that the kept paths are trusted and a change gives them a time of now.
TEST_F(DosDrive, KeptPathsFollowChangesOfTheirFolders) {
    Touch(m_root / "WINDOWS" / "SYSTEM" / "X.DLL");
    fs::create_directories(m_base / "other" / "WINDOWS");
    Touch(m_base / "other" / "WINDOWS" / "WIN.INI");
    const auto settle = [this] {
        const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
        fs::last_write_time(m_root, past);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_root))
            if (entry.is_directory() && !entry.is_symlink())
                fs::last_write_time(entry.path(), past);
    };
    struct Case {
        const char* what;
        const char* path;
        const char* before;  // relative to the drive's folder; nullptr: nothing
        std::function<void()> change;
        const char* after;
    } const cases[] = {
        {"a better spelling comes", "C:\\WINDOWS\\PROGMAN.INI", "WINDOWS/progman.ini",
         [this] { Touch(m_root / "WINDOWS" / "PROGMAN.INI"); }, "WINDOWS/PROGMAN.INI"},
        {"the file goes", "C:\\WINDOWS\\PROGMAN.INI", "WINDOWS/PROGMAN.INI",
         [this] { fs::remove(m_root / "WINDOWS" / "PROGMAN.INI"); }, "WINDOWS/progman.ini"},
        {"a folder renamed", "C:\\WINDOWS\\SYSTEM\\X.DLL", "WINDOWS/SYSTEM/X.DLL",
         [this] { fs::rename(m_root / "WINDOWS" / "SYSTEM", m_root / "WINDOWS" / "SYS"); }, nullptr},
        {"renamed back", "C:\\WINDOWS\\SYS\\X.DLL", "WINDOWS/SYS/X.DLL",
         [this] { fs::rename(m_root / "WINDOWS" / "SYS", m_root / "WINDOWS" / "SYSTEM"); }, nullptr},
        {"a folder replaced by a link out of the drive", "C:\\WINDOWS\\SYSTEM\\X.DLL", "WINDOWS/SYSTEM/X.DLL",
         [this] {
             fs::rename(m_root / "WINDOWS" / "SYSTEM", m_base / "outside" / "SYSTEM");
             fs::create_directory_symlink("../../outside/SYSTEM", m_root / "WINDOWS" / "SYSTEM");
         },
         nullptr},
        {"the drive mapped elsewhere", "C:\\WINDOWS\\WIN.INI", "WINDOWS/WIN.INI",
         [this] { win16::dos::MapDrive('C', m_base / "other"); }, "../other/WINDOWS/WIN.INI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.path);
        settle();
        std::optional<fs::path> expected = Host(c.before);
        EXPECT_EQ(Resolve(c.path), expected ? std::optional(expected->lexically_normal()) : std::nullopt);
        const unsigned long walks = win16::dos::ResolveWalks();
        EXPECT_EQ(Resolve(c.path), expected ? std::optional(expected->lexically_normal()) : std::nullopt);
        if (expected) {
            EXPECT_EQ(win16::dos::ResolveWalks(), walks) << "the second look-up was not kept";
        }
        c.change();
        win16::EndSlice();  // the change was made behind the platform's back
        expected = Host(c.after);
        EXPECT_EQ(Resolve(c.path), expected ? std::optional(expected->lexically_normal()) : std::nullopt);
    }
}

TEST_F(DosDrive, DrivesAndTheWindowsDirectory) {
    EXPECT_EQ(win16::dos::WindowsDirectory(), "C:\\WINDOWS");
    EXPECT_TRUE(win16::dos::SetWindowsDirectory("c:/win31/"));
    EXPECT_EQ(win16::dos::WindowsDirectory(), "C:\\WIN31");
    EXPECT_FALSE(win16::dos::SetWindowsDirectory("C:\\..\\X"));
    EXPECT_EQ(win16::dos::WindowsDirectory(), "C:\\WIN31");
    EXPECT_TRUE(win16::dos::SetWindowsDirectory("C:\\WINDOWS"));

    // A second letter for a folder inside the first sees only its own part.
    win16::dos::MapDrive('D', m_root / "WINDOWS");
    EXPECT_EQ(Resolve("D:\\WIN.INI"), Host("WINDOWS/WIN.INI"));
    EXPECT_FALSE(Resolve("D:\\..\\AUTOEXEC.BAT"));
    EXPECT_EQ(win16::dos::DriveFolder('d'), (m_root / "WINDOWS").lexically_normal());

    // A drive whose folder is gone names nothing; mapping again replaces the folder.
    win16::dos::MapDrive('E', m_base / "missing");
    EXPECT_FALSE(Resolve("E:\\"));
    win16::dos::MapDrive('E', m_base / "outside");
    EXPECT_EQ(Resolve("e:\\secret.txt"), fs::canonical(m_base / "outside" / "SECRET.TXT"));
    EXPECT_FALSE(win16::dos::DriveFolder('?'));
}

}  // namespace
