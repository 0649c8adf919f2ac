// Message-sequence testing in the manner of a conformance suite: one recorder fed by the
// platform's trace hook logs every message delivered to a window procedure, and a test
// compares the whole log with an expected sequence written as a static table, printing
// both sides when they differ.
//
//   static const msgtest::Expected kCreateChild[] = {
//       {WM_NCCREATE, msgtest::sent}, ...
//       {WM_PARENTNOTIFY, msgtest::sent | msgtest::parent | msgtest::wparam, WM_CREATE},
//   };
//   msgtest::Recorder rec;
//   rec.MarkParent(parent);
//   ... CreateWindow(...) ...
//   EXPECT_TRUE(rec.Matches(kCreateChild, "create child"));
#pragma once

#include "win16/host.h"
#include "win16/user/user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace msgtest {

enum Flags : unsigned {
    sent = 0x01,        // delivered through SendMessage (or a platform send)
    posted = 0x02,      // taken from a queue and dispatched
    parent = 0x04,      // delivered to a window marked as the parent
    defwinproc = 0x08,  // sent while DefWindowProc was running
    optional = 0x10,    // may be missing
    wparam = 0x20,      // compare wParam
    lparam = 0x40,      // compare lParam
};

struct Expected {
    UINT message = 0;
    unsigned flags = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    HWND hwnd{};  // the window that gets it; 0: any watched window
};

struct Recorded {
    HWND hwnd;
    UINT message = 0;
    unsigned flags = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class Recorder {
public:
    Recorder() {
        m_cookie = win16::AddTraceHook([this](const win16::TraceEvent& e) { OnEvent(e); });
    }
    ~Recorder() { win16::RemoveTraceHook(m_cookie); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Only these windows are recorded (all windows when none is named).
    void Watch(HWND hwnd) { m_watch.insert(hwnd.value()); }
    // Messages to this window carry the `parent` flag.
    void MarkParent(HWND hwnd) {
        m_parents.insert(hwnd.value());
        if (!m_watch.empty())
            Watch(hwnd);
    }
    void Ignore(UINT message) { m_ignore.insert(message); }
    // Records only these messages (every message when none is named).
    void Only(UINT message) { m_only.insert(message); }
    void Clear() { m_log.clear(); }
    const std::vector<Recorded>& Log() const { return m_log; }

    // Compares the whole log with the expected table, then clears the log.
    template <std::size_t N>
    ::testing::AssertionResult Matches(const Expected (&expected)[N], const char* context) {
        return Matches(std::vector<Expected>(expected, expected + N), context);
    }

    ::testing::AssertionResult Matches(const std::vector<Expected>& expected, const char* context) {
        std::vector<Recorded> actual = m_log;
        m_log.clear();
        std::size_t e = 0, a = 0;
        std::string why;
        while (e < expected.size() && a < actual.size()) {
            const Expected& x = expected[e];
            const Recorded& r = actual[a];
            std::string diff = Compare(x, r);
            if (diff.empty()) {
                ++e;
                ++a;
            } else if (x.flags & optional) {
                ++e;
            } else {
                why = "at expected " + std::to_string(e) + ", actual " + std::to_string(a) + ": " + diff;
                break;
            }
        }
        while (why.empty() && e < expected.size() && (expected[e].flags & optional))
            ++e;
        if (why.empty() && e < expected.size())
            why = "missing " + win16::MessageName(expected[e].message) + " at expected " + std::to_string(e);
        if (why.empty() && a < actual.size())
            why = "unexpected " + win16::MessageName(actual[a].message) + " at actual " + std::to_string(a);
        if (why.empty())
            return ::testing::AssertionSuccess();
        std::ostringstream out;
        out << context << ": " << why << "\n  expected:\n";
        for (const Expected& x : expected)
            out << "    " << Describe(x.message, x.flags, x.wParam, x.lParam, x.hwnd) << "\n";
        out << "  actual:\n";
        for (const Recorded& r : actual)
            out << "    " << Describe(r.message, r.flags, r.wParam, r.lParam, r.hwnd) << "\n";
        return ::testing::AssertionFailure() << out.str();
    }

    static std::string Describe(UINT message, unsigned flags, WPARAM wParam, LPARAM lParam, HWND hwnd) {
        std::string s = win16::MessageName(message);
        char buf[96];
        std::snprintf(buf, sizeof buf, " wp=%04x lp=%08lx", unsigned(wParam), long(lParam & 0xFFFFFFFF));
        s += buf;
        if (flags & sent) s += " sent";
        if (flags & posted) s += " posted";
        if (flags & parent) s += " parent";
        if (flags & defwinproc) s += " defwinproc";
        if (flags & optional) s += " optional";
        if (hwnd) s += " hwnd=" + std::to_string(hwnd.value());
        return s;
    }

private:
    void OnEvent(const win16::TraceEvent& e) {
        if (e.kind != win16::TraceEvent::Kind::Call || e.passedOn)
            return;
        if (m_ignore.count(e.message))
            return;
        if (!m_only.empty() && !m_only.count(e.message))
            return;
        if (!m_watch.empty() && !m_watch.count(e.hwnd.value()))
            return;
        Recorded r;
        r.hwnd = e.hwnd;
        r.message = e.message;
        r.wParam = e.wParam;
        r.lParam = e.lParam;
        r.flags = e.sent ? sent : posted;
        if (e.fromDefWindowProc)
            r.flags |= defwinproc;
        if (m_parents.count(e.hwnd.value()))
            r.flags |= parent;
        m_log.push_back(r);
    }

    static std::string Compare(const Expected& x, const Recorded& r) {
        if (x.message != r.message)
            return "message " + win16::MessageName(r.message) + " instead of " + win16::MessageName(x.message);
        unsigned kinds = sent | posted | parent | defwinproc;
        if ((x.flags & kinds) != (r.flags & kinds))
            return "flags of " + win16::MessageName(r.message);
        if ((x.flags & wparam) && x.wParam != r.wParam)
            return "wParam of " + win16::MessageName(r.message);
        if ((x.flags & lparam) && x.lParam != r.lParam)
            return "lParam of " + win16::MessageName(r.message);
        if (x.hwnd && x.hwnd != r.hwnd)
            return "window of " + win16::MessageName(r.message);
        return {};
    }

    int m_cookie = 0;
    std::set<WORD> m_watch;
    std::set<WORD> m_parents;
    std::set<UINT> m_ignore;
    std::set<UINT> m_only;
    std::vector<Recorded> m_log;
};

// Each test starts with a clean platform and leaves none of its objects behind.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { win16::ResetPlatform(); }
    void TearDown() override { win16::ResetPlatform(); }
};

}  // namespace msgtest
