// The saved icon choices: the section "Groups" of KESTRIL.INI, read when the program starts
// and rewritten when it ends after the list or a choice changed.
#include "kestrilon_fixture.h"

#include "app_fixture.h"
#include "res/resource.h"
#include "win16/kernel/codepage.h"
#include "win16/shell/icon_reader.h"
#include "win16/shell/shell.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace kestest {
namespace {

namespace fs = std::filesystem;

class Settings : public KestrilonTest {
protected:
    fs::path Ini() const { return m_drive / "WINDOWS" / "KESTRIL.INI"; }

    void WriteIni(const std::string& text) { std::ofstream(Ini(), std::ios::binary) << text; }
    std::string ReadIni() const
    {
        std::ifstream in(Ini(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteProgmanIni(const std::vector<std::string>& titles)
    {
        std::ofstream ini(m_drive / "WINDOWS" / "PROGMAN.INI", std::ios::binary);
        ini << "[Groups]\r\n";
        for (std::size_t i = 0; i < titles.size(); ++i)
            ini << "Group" << i + 1 << "=" << titles[i] << "\r\n";
    }
    void Start(const std::vector<std::string>& groups)
    {
        WriteProgmanIni(groups);
        StartProgman();
        StartKestrilon();
    }
    void Close()
    {
        PostMessage(MainWindow(), WM_CLOSE, 0, 0);
        win16::RunUntilIdle();
    }

    struct Choice {
        std::string title;
        std::string path;
        int index;
        bool operator==(const Choice&) const = default;
    };
    std::vector<Choice> Choices()
    {
        std::vector<Choice> choices;
        InKestrilon([&](CTestMainWnd& w) {
            for (int i = 0; i < w.m_list.GetCount(); i++) {
                CString title;
                w.m_list.GetTitle(i, title);
                CGroupEntry* e = w.m_list.GetEntry(i);
                choices.push_back({LPCSTR(title), LPCSTR(e->m_strPath), e->m_nIndex});
            }
        });
        return choices;
    }
    BOOL Modified()
    {
        BOOL b = FALSE;
        InKestrilon([&](CTestMainWnd& w) { b = w.m_list.m_bModified; });
        return b;
    }
    void SetModified()
    {
        InKestrilon([&](CTestMainWnd& w) { w.m_list.m_bModified = TRUE; });
    }
};

// Titles of the example: Games, Main, アクセサリ, スタートアップ (code page 932).
const std::string kExample =
    "[Window]\r\nPosition=112,84,432,356\r\nHide=0\r\n\r\n[Groups]\r\n"
    "Group1=\"Games\",C:\\ICONS\\GAMES.ICO,0\r\n"
    "Group2=\"Main\",C:\\WINDOWS\\PROGMAN.EXE,2\r\n"
    "Group3=\"" + kAccessories + "\",C:\\WINDOWS\\MORICONS.DLL,12\r\n"
    "Group4=\"" + kStartup + "\",,-1\r\n";

TEST_F(Settings, TheExampleFileIsAppliedAndWrittenBackByteForByte)
{
    WriteIni(kExample);
    Start({"Games", "Main", kAccessories, kStartup});
    EXPECT_EQ(Choices(), (std::vector<Choice>{{"Games", "C:\\ICONS\\GAMES.ICO", 0},
                                              {"Main", "C:\\WINDOWS\\PROGMAN.EXE", 2},
                                              {kAccessories, "C:\\WINDOWS\\MORICONS.DLL", 12},
                                              {kStartup, "", -1}}));
    EXPECT_FALSE(Modified());
    SetModified();
    Close();
    EXPECT_EQ(ReadIni(), kExample);
}

TEST_F(Settings, TextFormsOfAChoice)
{
    Start({"Games"});
    struct Case {
        const char* text;
        const char* path;
        int index;
        const char* formatted;
    };
    const Case cases[] = {
        {"C:\\WINDOWS\\MORICONS.DLL,12", "C:\\WINDOWS\\MORICONS.DLL", 12, "C:\\WINDOWS\\MORICONS.DLL,12"},
        {",-1", "", -1, ",-1"},
        {"X.ICO", "X.ICO", 0, "X.ICO,0"},
        {"X.ICO,3,7", "X.ICO", 3, "X.ICO,3"},
        {"X.ICO, 3", "X.ICO", 3, "X.ICO,3"},
        {"X.ICO,abc", "X.ICO", 0, "X.ICO,0"},
        {"X\x81,3", "X\x81", 3, "X\x81,3"},  // a stray lead byte before the comma
        // The 16-bit range and beyond: a number that does not fit names no icon.
        {"X.ICO,32767", "X.ICO", 32767, "X.ICO,32767"},
        {"X.ICO,-32768", "X.ICO", -32768, "X.ICO,-32768"},
        {"X.ICO,-5", "X.ICO", -5, "X.ICO,-5"},
        {"X.ICO,32768", "X.ICO", -1, "X.ICO,-1"},
        {"X.ICO,65538", "X.ICO", -1, "X.ICO,-1"},
        {"X.ICO,2147483647", "X.ICO", -1, "X.ICO,-1"},
        {"X.ICO,99999999999999999999", "X.ICO", -1, "X.ICO,-1"},
        {"X.ICO,-40000", "X.ICO", -1, "X.ICO,-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InKestrilon([&](CTestMainWnd& w) {
            CGroupEntry* entry = w.m_list.GetEntry(0);
            entry->SetIconFromText(c.text);
            EXPECT_STREQ(entry->m_strPath, c.path);
            EXPECT_EQ(entry->m_nIndex, c.index);
            CString formatted;
            entry->FormatIconText(formatted);
            EXPECT_STREQ(formatted, c.formatted);
        });
    }
}

TEST_F(Settings, KeysAndValuesThatAreSkipped)
{
    WriteIni("[Groups]\r\n"
             "Group1=Games,A.ICO,1\r\n"           // no opening quote
             "Group2=\"Games,A.ICO,2\r\n"         // no closing quote
             "Group3=\"Games\"\r\n"               // nothing after the title
             "Group4=\"Games\",\r\n"              // nothing after the comma
             "Group5=\"Games\"A.ICO,5\r\n"        // no comma after the title
             "group6=\"Games\",A.ICO,6\r\n"       // the prefix in lower case
             "Grp7=\"Games\",A.ICO,7\r\n"         // shorter than the prefix
             "Group8=\"Nobody\",A.ICO,8\r\n"      // a title that is not listed
             "GroupA=\"Main\",B.ICO,1\r\n"        // any name that begins with the prefix
             "Groups=\"Tools\",C.ICO,1\r\n"
             "Group9=\"Tools\",D.ICO,2\r\n"       // a later line for a title wins,
             "Group10=\"Tools\",E.ICO\r\n"        // this one, with index 0
             "Group11=\"Tools\"\r\n");            // skipped: E.ICO stands
    Start({"Games", "Main", "Tools"});
    EXPECT_EQ(Choices(), (std::vector<Choice>{{"Games", "", -1}, {"Main", "B.ICO", 1}, {"Tools", "E.ICO", 0}}));
    EXPECT_FALSE(Modified());
    // Without a change the file stays as it is, keys it does not read included.
    std::string before = ReadIni();
    Close();
    EXPECT_EQ(ReadIni(), before);
}

TEST_F(Settings, TitlesWithQuotesCommasAndBlanksRoundTrip)
{
    const std::vector<std::string> titles = {"Say \"hi\", ok", " padded ", "games", "Games"};
    Start(titles);
    InKestrilon([&](CTestMainWnd& w) {
        for (int i = 0; i < w.m_list.GetCount(); i++) {
            IconChoice choice;
            choice.m_strPath = "C:\\X.ICO";
            choice.m_nIndex = INT16(i);
            w.m_list.SetCurSel(i);
            w.m_list.SetCurrentIcon(&choice);
        }
    });
    std::vector<Choice> saved = Choices();
    Close();
    EXPECT_NE(ReadIni().find("=\"Say \"hi\", ok\",C:\\X.ICO,"), std::string::npos);

    // The next run reads every title back whole, with its own choice.
    ASSERT_TRUE(progman::Exit());
    StartProgman();
    StartKestrilon();
    EXPECT_EQ(Choices(), saved);
}

TEST_F(Settings, AFirstRunWithoutChangesWritesNoGroups)
{
    Start({"Games"});
    // Attaching at start-up fills the list, which the load then marks as unchanged.
    EXPECT_FALSE(Modified());
    Close();
    EXPECT_FALSE(fs::exists(Ini()));
}

TEST_F(Settings, ARunWithAChangeWritesExactlyTheGroupsThatExist)
{
    WriteIni("[Groups]\r\nGroup1=\"Ghost\",G.ICO,1\r\nGroup2=\"Games\",A.ICO,4\r\nOther=1\r\n");
    Start({"Games"});
    ASSERT_TRUE(progman::NewGroup("Main", false));
    Close();
    EXPECT_EQ(ReadIni(), "[Groups]\r\nGroup1=\"Games\",A.ICO,4\r\nGroup2=\"Main\",,-1\r\n");
}

TEST_F(Settings, AValueLongerThan259CharactersIsReadWhole)
{
    std::string path = "C:\\" + std::string(300, 'P') + ".ICO";
    WriteIni("[Groups]\r\nGroup1=\"Games\"," + path + ",5\r\n");
    Start({"Games"});
    EXPECT_EQ(Choices(), (std::vector<Choice>{{"Games", path, 5}}));
    SetModified();
    Close();
    EXPECT_EQ(ReadIni(), "[Groups]\r\nGroup1=\"Games\"," + path + ",5\r\n");
}

TEST_F(Settings, ATitleWithALineBreakIsLeftOutAndTheKeysStayNumbered)
{
    WriteIni("[Window]\r\nHide=0\r\n");
    Start({"Alpha", "Games", "Zeta"});
    ASSERT_TRUE(progman::NewGroup("Ha\r\nLines", false));  // sorts between Games and Zeta
    ASSERT_EQ(Choices().size(), 4u);
    Close();
    EXPECT_EQ(ReadIni(), "[Window]\r\nHide=0\r\n\r\n[Groups]\r\n"
                         "Group1=\"Alpha\",,-1\r\nGroup2=\"Games\",,-1\r\nGroup3=\"Zeta\",,-1\r\n");
}

// ---- Saved lines read by the real program ----------------------------------------------

// Code page 932: ア, メ.
const std::string kA = "\x83\x41";
const std::string kMe = "\x83\x81";

// Kestrilon itself (CGroupIconApp and its CMainFrame) started against Program Manager's
// groups, with icon files of the sample drive, some of them under double-byte names.
class SavedLines : public apptest::KestrilonAppTest {
protected:
    void SetUp() override
    {
        KestrilonAppTest::SetUp();
        fs::path sample = fs::path(KESTRILON_BUILD_DIR) / "drive-c";
        fs::create_directories(m_drive / "ICONS");
        // Host names are UTF-8; the DOS side sees them as ICONS\アアアア and ICONS\アアアア.DLL.
        fs::copy_file(sample / "ICONS" / "KESTREL.ICO", m_drive / "ICONS" / "KESTREL.ICO");
        fs::copy_file(sample / "ICONS" / "KESTREL.ICO", m_drive / "ICONS" / "アアアア");
        fs::copy_file(sample / "WINDOWS" / "MORICONS.DLL", m_drive / "WINDOWS" / "MORICONS.DLL");
        fs::copy_file(sample / "WINDOWS" / "MORICONS.DLL", m_drive / "ICONS" / "アアアア.DLL");
    }

    // The image the file's icon at that index gives, as ExtractIcon would make it.
    static std::optional<win16::IconImage> FileIcon(const fs::path& host, int index)
    {
        std::shared_ptr<const win16::shell::IconFile> file = win16::shell::OpenIconFile(host);
        if (!file || index < 0)
            return std::nullopt;
        return win16::shell::DecodedIcon(*file, std::size_t(index),
                                         win16::shell::DisplayBitsPerPixel(win16::DisplayColors()));
    }

    HWND List() const
    {
        win16::WindowInfo main = Describe(MainWindow());
        return main.children.size() == 1 ? main.children[0].hwnd : HWND();
    }
    std::vector<std::string> ListTitles() const
    {
        std::vector<std::string> titles;
        HWND list = List();
        for (int i = 0; i < int(SendMessage(list, LB_GETCOUNT, 0, 0)); i++) {
            std::string text(std::size_t(SendMessage(list, LB_GETTEXTLEN, WPARAM(i), 0)), '\0');
            SendMessage(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
            titles.push_back(text);
        }
        return titles;
    }
    HICON ApplicationIcon() const
    {
        std::string className = Describe(MainWindow()).className;
        for (const win16::ClassInfo& c : win16::Classes())
            if (c.name == className)
                return c.icon;
        return HICON();
    }
};

struct SavedLine {
    const char* what;
    std::string title;
    std::string value;               // as the file holds it
    std::size_t length;              // of the value
    std::vector<std::size_t> leads;  // lead bytes in the value that a cut there would split
    std::string path;                // the choice read back
    int index;
    std::string icon;                // the file below the drive that gives the icon shown;
                                     // empty: the application icon
};

// `"TITLE",C:\ICONS`, then for each lead position separators up to it and a double-byte
// folder name that ".." takes off again, then separators and `\FILE` and the tail, so
// that the value is `length` bytes long. Repeated separators count as one.
std::string PaddedValue(const std::string& title, const std::vector<std::size_t>& leads,
                        const std::string& file, const std::string& tail, std::size_t length)
{
    std::string value = "\"" + title + "\",C:\\ICONS";
    for (std::size_t lead : leads) {
        value.append(lead - 1 - value.size(), '\\');
        value += "\\" + kA + "\\..";
    }
    value.append(length - value.size() - 1 - file.size() - tail.size(), '\\');
    return value + "\\" + file + tail;
}

SavedLine Padded(const char* what, const std::string& title, const std::vector<std::size_t>& leads,
                 const std::string& file, const std::string& tail, std::size_t length, int index,
                 const std::string& icon)
{
    std::string value = PaddedValue(title, leads, file, tail, length);
    std::string path = value.substr(title.size() + 3, length - title.size() - 3 - tail.size());
    std::vector<std::size_t> all = leads;
    if (tail.empty())
        all.push_back(length - 2);  // the file name's last character ends the value
    return {what, title, value, length, all, path, index, icon};
}

// A double-byte character begins at that position, the text read from its start.
bool IsLeadAt(const std::string& text, std::size_t at)
{
    std::size_t i = 0;
    while (i < at)
        i += win16::cp932::IsLeadByte((unsigned char)text[i]) ? 2 : 1;
    return i == at && at + 1 < text.size() && win16::cp932::IsLeadByte((unsigned char)text[at]);
}

std::vector<SavedLine> SavedLineCases()
{
    const std::string kA4 = kA + kA + kA + kA;
    const std::string t240(240, 'T');
    std::string longTitle = "a";  // "a" and 140 メ: 281 bytes
    for (int i = 0; i < 140; i++)
        longTitle += kMe;
    return {
        Padded("258 bytes, a double-byte character last", "Row258", {}, kA4, "", 258, 0, "ICONS/アアアア"),
        Padded("259 bytes, the buffer filled to its last byte", "Row259", {}, kA4, "", 259, 0, "ICONS/アアアア"),
        Padded("260 bytes, the cut splitting the last character", "Row260", {}, kA4, "", 260, 0, "ICONS/アアアア"),
        Padded("600 bytes, a character across the first two cuts", "Row600", {258, 518}, kA4 + ".DLL", ",7", 600, 7,
               "ICONS/アアアア.DLL"),
        {"the cut splitting the path of a long title's value", t240,
         "\"" + t240 + "\",C:\\ICONS\\" + kA4 + ".DLL,5", 266, {258}, "C:\\ICONS\\" + kA4 + ".DLL", 5,
         "ICONS/アアアア.DLL"},
        {"the cut splitting the title", longTitle, "\"" + longTitle + "\",C:\\ICONS\\KESTREL.ICO,0", 306, {258},
         "C:\\ICONS\\KESTREL.ICO", 0, "ICONS/KESTREL.ICO"},
        {"a title that ends in a lead byte", "X\x81", "\"X\x81\",C:\\ICONS\\KESTREL.ICO,0", 27, {},
         "C:\\ICONS\\KESTREL.ICO", 0, "ICONS/KESTREL.ICO"},
        {"quotes and commas in the title", "Say \"hi\", ok", "\"Say \"hi\", ok\",C:\\WINDOWS\\MORICONS.DLL,3", 40, {},
         "C:\\WINDOWS\\MORICONS.DLL", 3, "WINDOWS/MORICONS.DLL"},
        {"a path that ends in a lead byte", "Games", "\"Games\",C:\\ICONS\\X\x81,3", 21, {}, "C:\\ICONS\\X\x81", 3, ""},
    };
}

TEST_F(SavedLines, AreReadWholeAppliedAndWrittenBackByteForByte)
{
    const std::vector<SavedLine> lines = SavedLineCases();
    std::string ini = "[Groups]\r\n";
    std::string progmanIni = "[Groups]\r\nGroup1=Main\r\n";
    int n = 0;
    for (const SavedLine& line : lines) {
        SCOPED_TRACE(line.what);
        ASSERT_EQ(line.value.size(), line.length);
        for (std::size_t lead : line.leads)
            ASSERT_TRUE(IsLeadAt(line.value, lead)) << lead;
        ini += "Group" + std::to_string(++n) + "=" + line.value + "\r\n";
        if (line.title.size() < 256)  // Program Manager reads titles of 255 bytes at most
            progmanIni += "Group" + std::to_string(n + 1) + "=" + line.title + "\r\n";
    }
    WriteDriveFile("WINDOWS/KESTRIL.INI", ini);
    WriteDriveFile("WINDOWS/PROGMAN.INI", progmanIni);
    StartProgman();
    for (const SavedLine& line : lines) {
        if (line.title.size() >= 256) {
            ASSERT_TRUE(progman::NewGroup(line.title, true));
        }
    }
    // The first group opens restored; minimised it covers none of the others.
    ASSERT_TRUE(progman::MinimizeGroup("Main"));
    ASSERT_TRUE(progman::ArrangeIcons());
    StartKestrilon();
    ASSERT_TRUE(MainWindow());
    Command(ID_OPTION_HIDE);  // so that it covers no group window
    HICON appIcon = ApplicationIcon();
    ASSERT_TRUE(appIcon);

    std::vector<win16::WindowInfo> groups = GroupWindows();
    for (const SavedLine& line : lines) {
        SCOPED_TRACE(line.what);
        const win16::WindowInfo* group = nullptr;
        for (const win16::WindowInfo& g : groups)
            if (g.title == line.title)
                group = &g;
        ASSERT_TRUE(group);
        HICON shown;
        for (const auto& [name, value] : group->props)
            if (name == "Kestrilon:PMChild:Icon")
                shown = HICON(value);
        ASSERT_TRUE(shown);
        if (line.icon.empty()) {
            EXPECT_EQ(shown, appIcon);
        } else {
            std::optional<win16::IconImage> want = FileIcon(m_drive / line.icon, line.index);
            ASSERT_TRUE(want);
            const win16::IconObject* got = win16::GetIconObject(shown);
            ASSERT_TRUE(got);
            EXPECT_FALSE(got->shared) << "the application icon, not the file's";
            EXPECT_EQ(got->image.color, want->color);
            EXPECT_EQ(got->image.mask, want->mask);
        }
        ASSERT_TRUE(group->iconic);
        EXPECT_TRUE(kestest::ShowsIcon(shown, group->rect.left + 2, group->rect.top + 2));
    }

    // A new group changes the list; at the end the section is written anew.
    ASSERT_TRUE(progman::NewGroup("New", true));
    std::vector<std::string> titles = ListTitles();
    ASSERT_EQ(titles.size(), lines.size() + 2);
    PostMessage(MainWindow(), WM_CLOSE, 0, 0);
    win16::RunUntilIdle();

    std::string expected = "[Groups]\r\n";
    n = 0;
    for (const std::string& title : titles) {
        std::string choice = ",-1";
        for (const SavedLine& line : lines)
            if (line.title == title)
                choice = line.path + "," + std::to_string(line.index);
        expected += "Group" + std::to_string(++n) + "=\"" + title + "\"," + choice + "\r\n";
    }
    std::string file = Settings().value_or("(no file)");
    std::size_t at = file.find("[Groups]\r\n");
    ASSERT_NE(at, std::string::npos) << file;
    EXPECT_EQ(file.substr(at), expected);
}

}  // namespace
}  // namespace kestest
