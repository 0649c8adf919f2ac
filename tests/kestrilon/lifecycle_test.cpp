// Group windows coming and going while Kestrilon is attached, and Program Manager ending
// under it.
#include "kestrilon_fixture.h"

namespace kestest {
namespace {

// The property's name as the tests look it up in the atom table. They expect a count of 1 while
// groups are attached, however many, and 0 when none is.
const char kProperty[] = "Kestrilon:PMChild:Icon";

class Lifecycle : public KestrilonTest {
protected:
    void SetUp() override
    {
        KestrilonTest::SetUp();
        StartProgman();
        // Read between the two starts, because Kestrilon clears the class icon while groups are
        // attached; this is Program Manager's own icon.
        m_classIcon = ClassIcon();
        StartKestrilon();
        InKestrilon([&](CTestMainWnd&) { m_pmGroupProc = g_pfnGroupProc.get(); });
    }

    int Subclassed()
    {
        // If the main window is gone the value stays -1, which equals no group count.
        int n = -1;
        InKestrilon([&](CTestMainWnd&) { n = g_nSubclassed; });
        return n;
    }

    // The count of links always equals the group windows that exist, each attached once.
    void ExpectEveryGroupAttachedOnce()
    {
        std::vector<GroupInfo> groups = Groups();
        EXPECT_EQ(Subclassed(), int(groups.size()));
        int linked = 0;
        // Windows that share a title share one item, so the window counts are summed: two groups
        // named Tools give one item but add 2 here.
        for (const Item& item : Items())
            linked += item.windows;
        EXPECT_EQ(linked, int(groups.size()));
        for (const GroupInfo& g : groups)
            EXPECT_EQ(win16::DescribeWindow(g.hwnd).wndprocModule, "KESTRIL") << g.title;
        WNDPROC saved;
        // Attaching a window a second time could save Kestrilon's own procedure as the original,
        // which would then call itself. Comparing with the value from SetUp rules that out.
        InKestrilon([&](CTestMainWnd&) { saved = g_pfnGroupProc.get(); });
        EXPECT_EQ(saved, m_pmGroupProc);
    }

    bool HasItem(const std::string& title, int windows)
    {
        // False means that the title has no item or that its item has another window count, so a
        // false result for a count of 1 does not by itself show that the item is gone.
        for (const Item& item : Items())
            if (item.title == title)
                return item.windows == windows;
        return false;
    }

    HICON m_classIcon;
    WNDPROC m_pmGroupProc;
};

TEST_F(Lifecycle, CreationIsPostedAndDestructionSentWhileTheWindowExists)
{
    std::vector<std::string> seen;
    // A post is noted when it is queued, a destruction when the main window's procedure is called.
    // The window's existence is sampled inside that call, since the handler can only restore a
    // window that is still there.
    int cookie = win16::AddTraceHook([&](const win16::TraceEvent& e) {
        if (e.message == WM_GROUPCREATED && e.kind == win16::TraceEvent::Kind::Post)
            seen.push_back("created posted");
        if (e.message == WM_GROUPDESTROYED && e.kind == win16::TraceEvent::Kind::Call && e.hwnd == MainWindow())
            seen.push_back(std::string("destroyed sent=") + (e.sent ? "1" : "0") +
                           " alive=" + (IsWindow(HWND(e.wParam)) ? "1" : "0"));
    });
    ASSERT_TRUE(progman::NewGroup("Tools", false));
    EXPECT_TRUE(HasItem("Tools", 1));
    ExpectEveryGroupAttachedOnce();
    ASSERT_TRUE(progman::CloseGroup("Tools"));
    win16::RemoveTraceHook(cookie);
    EXPECT_FALSE(HasItem("Tools", 1));
    EXPECT_EQ(seen, (std::vector<std::string>{"created posted", "destroyed sent=1 alive=1"}));
    ExpectEveryGroupAttachedOnce();
}

TEST_F(Lifecycle, AGroupDestroyedBeforeItsPostedCreationIsHandledLeavesTheListAlone)
{
    std::vector<Item> before = Items();
    InKestrilon([&](CTestMainWnd&) {
        // Created and destroyed while this task is busy: the creation notice waits in the
        // queue, the destruction notice is handled at once.
        MDICREATESTRUCT mcs{};
        mcs.szClass = "PMGroup";
        mcs.szTitle = "Ghost";
        for (const win16::TaskInfo& t : win16::Tasks())
            if (t.module == "PROGMAN")
                mcs.hOwner = t.instance;
        mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
        // The new window's handle is in the low word of the result. The window is owned by Program
        // Manager's instance, although this task asks for it.
        HWND ghost = HWND(WORD(SendMessage(Client(), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs))));
        ASSERT_TRUE(ghost);
        SendMessage(Client(), WM_MDIDESTROY, ghost.value(), 0);
        EXPECT_FALSE(IsWindow(ghost));
    });
    // InKestrilon has let the desktop run idle, so the waiting creation notice has been handled by
    // now, for a handle that names nothing.
    EXPECT_EQ(Items(), before);
    ExpectEveryGroupAttachedOnce();
    EXPECT_EQ(AtomCount(kProperty), 1);
}

TEST_F(Lifecycle, ARenamedGroupIsStillReleasedWhenItIsDestroyed)
{
    ASSERT_TRUE(progman::NewGroup("Tools", false));
    ASSERT_TRUE(progman::NewGroup("Tools", false));
    ASSERT_TRUE(progman::RenameGroup("Tools", "Werkzeug", 2));
    // The item keeps its old title and both windows.
    EXPECT_TRUE(HasItem("Tools", 2));
    EXPECT_FALSE(HasItem("Werkzeug", 1));

    // The closed window bears a title that no item has, so its link has to be found by handle; a
    // search by title would leave the count of Tools at 2.
    ASSERT_TRUE(progman::CloseGroup("Werkzeug"));
    EXPECT_TRUE(HasItem("Tools", 1));
    ExpectEveryGroupAttachedOnce();

    // The last window of an entry, renamed, takes the entry and its item with it.
    ASSERT_TRUE(progman::RenameGroup("Tools", "Outils"));
    ASSERT_TRUE(progman::CloseGroup("Outils"));
    EXPECT_FALSE(HasItem("Tools", 1));
    ExpectEveryGroupAttachedOnce();
}

TEST_F(Lifecycle, TheLastGroupGoingGivesTheAtomAndClassIconBackAndTheNextTakesThemAgain)
{
    for (const std::string& title : {kMain, kAccessories, kGames, kStartup})
        ASSERT_TRUE(progman::CloseGroup(title));
    // With the four default groups closed nothing is attached, and what the groups shared has to
    // be as it was before Kestrilon started.
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(Subclassed(), 0);
    EXPECT_EQ(AtomCount(kProperty), 0);
    EXPECT_EQ(ClassIcon(), m_classIcon);

    ASSERT_TRUE(progman::NewGroup("Second", true));
    EXPECT_TRUE(HasItem("Second", 1));
    EXPECT_EQ(AtomCount(kProperty), 1);
    // With a null class icon the system leaves the painting of a minimised window to its
    // procedure, which is what lets Kestrilon draw an icon of its own.
    EXPECT_FALSE(ClassIcon());
    ExpectEveryGroupAttachedOnce();

    PostMessage(MainWindow(), WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    EXPECT_EQ(ClassIcon(), m_classIcon);
    EXPECT_EQ(AtomCount(kProperty), 0);
    // The group outlives Kestrilon, so it needs its old procedure back; otherwise its messages
    // would go to a program that has ended.
    EXPECT_EQ(win16::DescribeWindow(Group("Second")).wndprocModule, "PROGMAN");
}

TEST_F(Lifecycle, OnlyGroupWindowsThatExistAndAreNotAttachedAreAttached)
{
    std::vector<Item> before = Items();
    HWND games = Group(kGames);
    // These calls bypass the notices, so AddGroupWindow's own checks have to turn down each of the
    // three handles.
    InKestrilon([&](CTestMainWnd& w) {
        w.m_list.AddGroupWindow(games);            // attached already
        w.m_list.AddGroupWindow(HWND(WORD(0xFFF0)));  // names nothing
        w.m_list.AddGroupWindow(w.m_list.m_hWnd);  // a window, but no group window
    });
    EXPECT_EQ(Items(), before);
    ExpectEveryGroupAttachedOnce();

    // A child of another class under the client is reported, and refused.
    HWND other;
    InKestrilon([&](CTestMainWnd&) {
        // Creating a WS_CHILD window sends WM_PARENTNOTIFY to its parent, so Kestrilon's client
        // procedure hears of this list box too and must tell it from a group by its class.
        other = CreateWindow("LISTBOX", "Stranger", WS_CHILD, 0, 0, 10, 10, Client(), HMENU(), HINSTANCE(), nullptr);
    });
    ASSERT_TRUE(IsWindow(other));
    EXPECT_EQ(Items(), before);
    EXPECT_EQ(win16::DescribeWindow(other).wndprocModule, "SYSTEM");
    // Its destruction is notified as well, for a window that never had a link.
    InKestrilon([&](CTestMainWnd&) { DestroyWindow(other); });
    EXPECT_EQ(Items(), before);
    ExpectEveryGroupAttachedOnce();
}

TEST_F(Lifecycle, ProgramManagerEndingClosesAndDetachesBeforeItsClientSeesDestroy)
{
    WNDPROC pmClientProc;
    // Taken while Kestrilon is attached. The client's WM_DESTROY can reach the replacement
    // procedure first, and this address lets the hook pick out the call of Program Manager's own.
    InKestrilon([&](CTestMainWnd&) { pmClientProc = g_pfnClientProc.get(); });
    HWND client = Client();
    // The hook writes to the same log as the main window, so one comparison shows the order of
    // events across both programs.
    int cookie = win16::AddTraceHook([&](const win16::TraceEvent& e) {
        if (e.kind == win16::TraceEvent::Kind::Call && e.hwnd == client && e.message == WM_DESTROY &&
            e.procedure == pmClientProc.value())
            m_events.push_back("progman client WM_DESTROY");
    });
    ASSERT_TRUE(progman::Exit());
    win16::RemoveTraceHook(cookie);
    EXPECT_EQ(m_events, (std::vector<std::string>{"main WM_CLOSE", "main detached", "progman client WM_DESTROY"}));
    EXPECT_FALSE(MainWindow());
    // Both tasks have ended, Program Manager and Kestrilon with it.
    EXPECT_EQ(m_ended.size(), 2u);
    for (win16::Held kind : {win16::Held::Window, win16::Held::Icon, win16::Held::Property, win16::Held::Atom})
        EXPECT_EQ(Held("KESTRIL", kind), 0) << win16::HeldName(kind);
    EXPECT_EQ(AtomCount(kProperty), 0);
}

}  // namespace
}  // namespace kestest
