// Choosing an icon for the selected group: what the entry keeps, what its windows and its
// item show, and what the platform's accounting says afterwards.
#include "kestrilon_fixture.h"

#include "win16/gdi/icon_object.h"

#include <fstream>

namespace kestest {
namespace {

namespace fs = std::filesystem;

class SetIcon : public KestrilonTest {
protected:
    void SetUp() override
    {
        KestrilonTest::SetUp();
        // Icon files from the sample drive, and a file that is none.
        fs::path sample = fs::path(KESTRILON_BUILD_DIR) / "drive-c";
        fs::create_directories(m_drive / "ICONS");
        fs::copy_file(sample / "ICONS" / "KESTREL.ICO", m_drive / "ICONS" / "KESTREL.ICO");
        fs::copy_file(sample / "WINDOWS" / "MORICONS.DLL", m_drive / "WINDOWS" / "MORICONS.DLL");
        std::ofstream(m_drive / "WINDOWS" / "README.TXT") << "not an icon file\r\n";

        StartProgman();
        ASSERT_TRUE(progman::NewGroup(kGames, true));  // a second window with that title
        ASSERT_TRUE(progman::MinimizeGroup(kGames));
        StartKestrilon();
        m_heldBefore = Held("KESTRIL", win16::Held::Icon);
    }

    // Selects the item of a title; -1 when there is none.
    int Select(CTestMainWnd& w, const std::string& title)
    {
        int index = w.m_list.FindTitle(title.c_str());
        w.m_list.SetCurSel(index);
        return index;
    }

    long m_heldBefore = 0;
};

struct Case {
    const char* name;
    const char* path;  // null: the default icon
    INT16 index;
    bool extracts;     // an icon of the file's own is shown
};

const Case kCases[] = {
    {"icon file", "C:\\ICONS\\KESTREL.ICO", 0, true},
    {"library index", "C:\\WINDOWS\\MORICONS.DLL", 3, true},
    {"library index beyond its icons", "C:\\WINDOWS\\MORICONS.DLL", 999, false},
    {"missing file", "C:\\ICONS\\MISSING.ICO", 0, false},
    {"file that is no icon file", "C:\\WINDOWS\\README.TXT", 0, false},
    {"negative index with a path", "C:\\WINDOWS\\MORICONS.DLL", -1, false},
    {"null: the default icon", nullptr, -1, false},
};

TEST_F(SetIcon, EachKindOfChoice)
{
    HWND first = Group(kGames, 1);
    HWND second = Group(kGames, 2);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CString path;
        INT16 index = 0;
        HICON entryIcon, shown;
        BOOL modified = FALSE;
        InKestrilon([&](CTestMainWnd& w) {
            ASSERT_NE(Select(w, kGames), -1);
            w.m_list.m_bModified = FALSE;
            IconChoice choice;
            if (c.path) {
                choice.m_strPath = c.path;
                choice.m_nIndex = c.index;
            }
            w.m_list.SetCurrentIcon(c.path ? &choice : nullptr);
            CGroupEntry* entry = w.m_list.GetEntry(-1);
            path = entry->m_strPath;
            index = entry->m_nIndex;
            entryIcon = entry->m_hIcon;
            shown = entry->GetIcon();
            modified = w.m_list.m_bModified;
        });
        // The choice stays as made, whether or not the file gave an icon.
        EXPECT_EQ(std::string(LPCSTR(path)), c.path ? c.path : "");
        EXPECT_EQ(index, c.path ? c.index : -1);
        EXPECT_EQ(bool(entryIcon), c.extracts);
        EXPECT_TRUE(modified);
        EXPECT_EQ(Held("KESTRIL", win16::Held::Icon), m_heldBefore + (c.extracts ? 1 : 0));

        // Both windows of the title carry it, and the minimised one shows it.
        for (HWND hwnd : {first, second}) {
            bool found = false;
            for (const auto& [name, value] : win16::DescribeWindow(hwnd).props)
                if (name == "Kestrilon:PMChild:Icon") {
                    found = true;
                    EXPECT_EQ(value, shown.value());
                }
            EXPECT_TRUE(found);
        }
        win16::WindowInfo iconic = win16::DescribeWindow(first);
        ASSERT_TRUE(iconic.iconic);
        EXPECT_TRUE(ShowsIcon(shown, iconic.rect.left + 2, iconic.rect.top + 2));
    }
}

TEST_F(SetIcon, WithoutASelectionNothingChanges)
{
    InKestrilon([&](CTestMainWnd& w) {
        w.m_list.SetCurSel(-1);
        w.m_list.m_bModified = FALSE;
        IconChoice choice;
        choice.m_strPath = "C:\\ICONS\\KESTREL.ICO";
        choice.m_nIndex = 0;
        w.m_list.SetCurrentIcon(&choice);
        EXPECT_FALSE(w.m_list.m_bModified);
        EXPECT_EQ(w.m_list.GetEntry(-1), nullptr);
        for (int i = 0; i < w.m_list.GetCount(); i++)
            EXPECT_TRUE(w.m_list.GetEntry(i)->m_strPath.IsEmpty());
    });
    EXPECT_EQ(Held("KESTRIL", win16::Held::Icon), m_heldBefore);
}

TEST_F(SetIcon, ExtractedIconsAreDestroyedWithTheirEntry)
{
    InKestrilon([&](CTestMainWnd& w) {
        Select(w, kMain);
        IconChoice choice;
        choice.m_strPath = "C:\\WINDOWS\\MORICONS.DLL";
        choice.m_nIndex = 1;
        w.m_list.SetCurrentIcon(&choice);
    });
    EXPECT_EQ(Held("KESTRIL", win16::Held::Icon), m_heldBefore + 1);
    ASSERT_TRUE(progman::CloseGroup(kMain));  // its only window: the entry goes
    EXPECT_EQ(Held("KESTRIL", win16::Held::Icon), m_heldBefore);
}

}  // namespace
}  // namespace kestest
