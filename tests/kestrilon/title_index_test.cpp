// The list's index of titles, beside the list box that stores the items: as groups come,
// go and are renamed, every look-up by title answers what a walk of the items would.
#include "kestrilon_fixture.h"

#include "platform/progman/control.h"

#include <algorithm>

namespace kestest {
namespace {

class TitleIndex : public KestrilonTest {
protected:
    // For every item: its own title finds it and its entry, and a title that differs from
    // it only in case finds it only when that title has an item of its own.
    void ExpectIndexMatchesItems(const std::vector<std::string>& absent)
    {
        InKestrilon([&](CTestMainWnd& w) {
            for (int i = 0; i < w.m_list.GetCount(); i++) {
                CString strTitle;
                w.m_list.GetTitle(i, strTitle);
                EXPECT_EQ(w.m_list.FindTitle(strTitle), i) << static_cast<LPCSTR>(strTitle);
                EXPECT_EQ(w.m_list.FindEntry(strTitle), w.m_list.GetEntry(i)) << static_cast<LPCSTR>(strTitle);
            }
            for (const std::string& title : absent) {
                EXPECT_EQ(w.m_list.FindTitle(title.c_str()), -1) << title;
                EXPECT_EQ(w.m_list.FindEntry(title.c_str()), nullptr) << title;
            }
        });
    }
};

TEST_F(TitleIndex, FollowsGroupsThatComeGoAndAreRenamed)
{
    StartProgman();
    ASSERT_TRUE(progman::NewGroup("Tools", false));
    ASSERT_TRUE(progman::NewGroup("TOOLS", false));  // an item of its own (lstrcmp)
    StartKestrilon();
    ExpectIndexMatchesItems({"tools", "Gone"});

    // The last window of a title goes: its item and index entry with it; the title that
    // differs in case stays.
    ASSERT_TRUE(progman::CloseGroup("TOOLS"));
    win16::RunUntilIdle();
    ExpectIndexMatchesItems({"TOOLS"});
    // Back again: a new item and entry.
    ASSERT_TRUE(progman::NewGroup("TOOLS", false));
    win16::RunUntilIdle();
    ExpectIndexMatchesItems({"tools"});

    // A renamed window stays under its old title; when it goes, its item goes with it.
    ASSERT_TRUE(progman::NewGroup("Tools", false));
    ASSERT_TRUE(progman::RenameGroup("Tools", "Werkzeug"));
    win16::RunUntilIdle();
    ExpectIndexMatchesItems({"Werkzeug"});
    ASSERT_TRUE(progman::CloseGroup("Werkzeug"));
    ASSERT_TRUE(progman::CloseGroup("Tools"));
    win16::RunUntilIdle();
    ExpectIndexMatchesItems({"Tools", "Werkzeug"});

    // Kestrilon ends and starts again: the list is filled anew.
    ASSERT_TRUE(progman::NewGroup("Werkzeug", false));
    PostMessage(MainWindow(), WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    StartKestrilon();
    ExpectIndexMatchesItems({"Tools", "tools"});
    const std::vector<Item> items = Items();
    EXPECT_TRUE(std::find(items.begin(), items.end(), Item{"TOOLS", 1}) != items.end());
    EXPECT_TRUE(std::find(items.begin(), items.end(), Item{"Werkzeug", 1}) != items.end());
}

}  // namespace
}  // namespace kestest
