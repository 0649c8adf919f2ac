// Every message that reaches an attached group window or the client window goes on to
// Program Manager's own procedure exactly once, with its arguments unchanged, and its
// result comes back unchanged; only the three that GroupWndProc draws itself while the
// window is minimised stop there.
#include "kestrilon_fixture.h"

#include <map>

namespace kestest {
namespace {

// Watches the calls of one replacement procedure and of the procedure it replaced.
class PassThroughChecker {
public:
    PassThroughChecker(DWORD replacement, DWORD original) : m_replacement(replacement), m_original(original)
    {
        m_cookie = win16::AddTraceHook([this](const win16::TraceEvent& e) { OnEvent(e); });
    }
    ~PassThroughChecker() { win16::RemoveTraceHook(m_cookie); }

    struct Seen {
        UINT message;
        bool iconic;
        int passes;         // calls of the original with the same arguments, directly inside
        bool sameResult;    // the replacement returned what the original returned
    };
    const std::vector<Seen>& Log() const { return m_log; }

private:
    struct Frame {
        DWORD procedure;
        HWND hwnd;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool iconic = false;
        int passes = 0;
        LRESULT innerResult = 0;
    };

    void OnEvent(const win16::TraceEvent& e)
    {
        // Tasks nest their calls independently (a modal loop may switch tasks mid-call).
        std::vector<Frame>& stack = m_stacks[e.task];
        if (e.kind == win16::TraceEvent::Kind::Call) {
            Frame f{e.procedure, e.hwnd, e.message, e.wParam, e.lParam};
            if (f.procedure == m_replacement)
                f.iconic = IsIconic(e.hwnd);
            if (!stack.empty()) {
                Frame& top = stack.back();
                if (top.procedure == m_replacement && f.procedure == m_original && f.hwnd == top.hwnd &&
                    f.message == top.message && f.wParam == top.wParam && f.lParam == top.lParam)
                    ++top.passes;
            }
            stack.push_back(f);
        } else if (e.kind == win16::TraceEvent::Kind::Return && !stack.empty()) {
            Frame f = stack.back();
            stack.pop_back();
            if (f.procedure == m_original && !stack.empty() && stack.back().procedure == m_replacement)
                stack.back().innerResult = e.result;
            if (f.procedure == m_replacement)
                m_log.push_back({f.message, f.iconic, f.passes, f.passes == 0 || e.result == f.innerResult});
        }
    }

    DWORD m_replacement;
    DWORD m_original;
    int m_cookie;
    std::map<int, std::vector<Frame>> m_stacks;
    std::vector<Seen> m_log;
};

bool HandledWhileIconic(UINT message)
{
    return message == WM_PAINT || message == WM_ERASEBKGND;
}

class PassThrough : public KestrilonTest {
protected:
    void SetUp() override
    {
        KestrilonTest::SetUp();
        StartProgman();
        StartKestrilon();
        InKestrilon([&](CTestMainWnd&) {
            m_groupProc = WNDPROC(GroupWndProc).value();
            m_pmGroupProc = g_pfnGroupProc.get().value();
            m_clientProc = WNDPROC(ClientWndProc).value();
            m_pmClientProc = g_pfnClientProc.get().value();
        });
        ASSERT_NE(m_pmGroupProc, 0u);
        ASSERT_NE(m_pmClientProc, 0u);
    }

    // Everything a user and the program do to group windows in a session.
    void Exercise()
    {
        ASSERT_TRUE(progman::NewGroup("Tools", false));
        ASSERT_TRUE(progman::MinimizeGroup("Tools"));
        ASSERT_TRUE(progman::MinimizeGroup(kMain));
        ASSERT_TRUE(progman::ArrangeIcons());
        ASSERT_TRUE(progman::RenameGroup("Tools", "Werkzeug"));
        InKestrilon([&](CTestMainWnd&) {
            HWND group = Group(kGames);
            char buffer[32];
            SendMessage(group, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
            SendMessage(group, WM_GETTEXTLENGTH, 0, 0);
            SendMessage(group, WM_USER + 50, 0x1234, 0x56789ABC);
            SendMessage(Client(), WM_USER + 51, 0x4321, 0x0BADF00D);
            SendMessage(Client(), WM_MDIGETACTIVE, 0, 0);
        });
        ASSERT_TRUE(progman::RestoreGroup(kMain));
        ASSERT_TRUE(progman::CloseGroup("Werkzeug"));
    }

    DWORD m_groupProc = 0, m_pmGroupProc = 0, m_clientProc = 0, m_pmClientProc = 0;
};

TEST_F(PassThrough, GroupWindowsPassEveryMessageOnOnceExceptTheIconDrawing)
{
    PassThroughChecker checker(m_groupProc, m_pmGroupProc);
    Exercise();
    ASSERT_FALSE(checker.Log().empty());
    int drawnHere = 0;
    std::set<UINT> kinds;
    for (const PassThroughChecker::Seen& s : checker.Log()) {
        SCOPED_TRACE(win16::MessageName(s.message) + (s.iconic ? " iconic" : ""));
        kinds.insert(s.message);
        if (s.message == WM_QUERYDRAGICON || (s.iconic && HandledWhileIconic(s.message))) {
            EXPECT_EQ(s.passes, 0);
            ++drawnHere;
        } else {
            EXPECT_EQ(s.passes, 1);
            EXPECT_TRUE(s.sameResult);
        }
    }
    EXPECT_GT(drawnHere, 0);  // the minimised windows were painted by the replacement
    EXPECT_GT(kinds.size(), 10u);
    EXPECT_TRUE(kinds.count(WM_USER + 50));
}

TEST_F(PassThrough, TheClientWindowPassesEveryMessageOnOnce)
{
    PassThroughChecker checker(m_clientProc, m_pmClientProc);
    Exercise();
    std::set<UINT> kinds;
    for (const PassThroughChecker::Seen& s : checker.Log()) {
        SCOPED_TRACE(win16::MessageName(s.message));
        kinds.insert(s.message);
        EXPECT_EQ(s.passes, 1);
        EXPECT_TRUE(s.sameResult);
    }
    EXPECT_TRUE(kinds.count(WM_PARENTNOTIFY));
    EXPECT_TRUE(kinds.count(WM_USER + 51));
    EXPECT_TRUE(kinds.count(WM_MDIGETACTIVE));
}

}  // namespace
}  // namespace kestest
