// The saved icon choices: the section "Groups" of KESTRIL.INI, read when the program starts
// and rewritten when it ends after the list or a choice changed.
#include "kestrilon_fixture.h"

#include <fstream>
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

}  // namespace
}  // namespace kestest
