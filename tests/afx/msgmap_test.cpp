// Message maps without windows: which entry a message, command or notification finds, in
// which order the maps of a class chain are searched, and how each kind of handler gets
// its parameters unpacked.
#include "afx/cmdtarget.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_trace;

class CBaseTarget : public CCmdTarget {
public:
    void OnBase100() { g_trace += "base100 "; }
    void OnBase101() { g_trace += "base101 "; }
    void OnSize(UINT nType, int cx, int cy) {
        g_trace += "base-size(" + std::to_string(nType) + "," + std::to_string(cx) + "," +
                   std::to_string(cy) + ") ";
    }
    LRESULT OnUser5(WPARAM w, LPARAM l) {
        g_trace += "user5(" + std::to_string(w) + "," + std::to_string(l) + ") ";
        return 55;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
    ON_COMMAND(100, OnBase100)
    ON_COMMAND(101, OnBase101)
    ON_WM_SIZE()
    ON_MESSAGE(WM_USER + 5, OnUser5)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
protected:
    // Handlers may be protected or private: the map is a member of the class.
    void OnDerived100() { g_trace += "derived100 "; }
    void OnRange() { g_trace += "range "; }
    void OnListDblClk() { g_trace += "dblclk "; }
    void OnButton() { g_trace += "button "; }
    int OnCreate(LPCREATESTRUCT cs) {
        g_trace += std::string("create(") + cs->lpszName + ") ";
        return -1;
    }
    void OnShowWindow(BOOL bShow, UINT nStatus) {
        g_trace += "show(" + std::to_string(bShow) + "," + std::to_string(nStatus) + ") ";
    }
    void OnEndSession(BOOL bEnding) { g_trace += "endsession(" + std::to_string(bEnding) + ") "; }
    BOOL OnQueryEndSession() { return TRUE; }
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis) {
        g_trace += "drawitem(" + std::to_string(nIDCtl) + "," + std::to_string(dis->itemID) + ") ";
    }
    int OnCompareItem(int, LPCOMPAREITEMSTRUCT cis) { return int(cis->itemID1) - int(cis->itemID2); }
    LRESULT OnPrivate(WPARAM, LPARAM) { return -7; }

private:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
    ON_COMMAND(100, OnDerived100)
    ON_COMMAND_RANGE(200, 209, OnRange)
    ON_LBN_DBLCLK(300, OnListDblClk)
    ON_BN_CLICKED(301, OnButton)
    ON_WM_CREATE()
    ON_WM_SHOWWINDOW()
    ON_WM_ENDSESSION()
    ON_WM_QUERYENDSESSION()
    ON_WM_DRAWITEM()
    ON_WM_COMPAREITEM()
    ON_MESSAGE(WM_USER + 9, OnPrivate)
END_MESSAGE_MAP()

BOOL Command(CCmdTarget& t, UINT id, int code = CN_COMMAND) { return t.OnCmdMsg(id, code, nullptr); }

TEST(MessageMap, CommandsFindTheMostDerivedEntryFirst) {
    struct Case {
        UINT id;
        int code;
        BOOL handled;
        const char* trace;
    };
    const Case cases[] = {
        {100, CN_COMMAND, TRUE, "derived100 "},  // the derived entry hides the base one
        {101, CN_COMMAND, TRUE, "base101 "},     // only the base has it
        {200, CN_COMMAND, TRUE, "range "},
        {209, CN_COMMAND, TRUE, "range "},
        {210, CN_COMMAND, FALSE, ""},
        {199, CN_COMMAND, FALSE, ""},
        {300, LBN_DBLCLK, TRUE, "dblclk "},
        {300, LBN_SELCHANGE, FALSE, ""},         // the code must match too
        {300, CN_COMMAND, FALSE, ""},
        {301, BN_CLICKED, TRUE, "button "},      // BN_CLICKED is 0, as a menu command
        {301, CN_COMMAND, TRUE, "button "},
        {999, CN_COMMAND, FALSE, ""},
    };
    CDerivedTarget target;
    for (const Case& c : cases) {
        g_trace.clear();
        EXPECT_EQ(Command(target, c.id, c.code), c.handled) << c.id << "/" << c.code;
        EXPECT_EQ(g_trace, c.trace) << c.id << "/" << c.code;
    }
    // The base class alone knows only its own entries.
    CBaseTarget base;
    g_trace.clear();
    EXPECT_TRUE(Command(base, 100));
    EXPECT_FALSE(Command(base, 200));
    EXPECT_EQ(g_trace, "base100 ");
}

TEST(MessageMap, HandlerInfoReportsWithoutCalling) {
    CDerivedTarget target;
    AFX_CMDHANDLERINFO info;
    g_trace.clear();
    EXPECT_TRUE(target.OnCmdMsg(101, CN_COMMAND, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_NE(info.pfn, nullptr);
    EXPECT_EQ(g_trace, "");
    AFX_CMDHANDLERINFO none;
    EXPECT_FALSE(target.OnCmdMsg(999, CN_COMMAND, &none));
    EXPECT_EQ(none.pfn, nullptr);
}

LRESULT Dispatch(CCmdTarget& t, UINT message, WPARAM w, LPARAM l, bool* found = nullptr) {
    const AFX_MSGMAP_ENTRY* e = t.FindMessageEntry(message, 0, 0);
    if (found)
        *found = e != nullptr;
    return e ? e->pfn(&t, w, l) : 0;
}

TEST(MessageMap, WindowMessagesAreUnpackedAsTheirMessageDefinesThem) {
    CDerivedTarget target;
    CREATESTRUCT cs;
    cs.lpszName = "Kestrilon";
    DRAWITEMSTRUCT dis;
    dis.itemID = 3;
    COMPAREITEMSTRUCT cis;
    cis.itemID1 = 5;
    cis.itemID2 = 2;
    struct Case {
        UINT message;
        WPARAM w;
        LPARAM l;
        LRESULT result;
        const char* trace;
    };
    const Case cases[] = {
        {WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs), -1, "create(Kestrilon) "},
        // WM_SIZE: the width and height are signed 16-bit words of lParam.
        {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 0xFFF6), 0, "base-size(2,640,-10) "},
        {WM_SHOWWINDOW, FALSE, MAKELPARAM(SW_PARENTCLOSING, 0), 0, "show(0,1) "},
        {WM_ENDSESSION, TRUE, 0, 0, "endsession(1) "},
        {WM_QUERYENDSESSION, 0, 0, TRUE, ""},
        {WM_DRAWITEM, 0xE900, reinterpret_cast<LPARAM>(&dis), TRUE, "drawitem(59648,3) "},
        {WM_COMPAREITEM, 1, reinterpret_cast<LPARAM>(&cis), 3, ""},
        {WM_USER + 5, 7, -2, 55, "user5(7,-2) "},
        {WM_USER + 9, 0, 0, -7, ""},
    };
    for (const Case& c : cases) {
        g_trace.clear();
        bool found = false;
        EXPECT_EQ(Dispatch(target, c.message, c.w, c.l, &found), c.result) << c.message;
        EXPECT_TRUE(found) << c.message;
        EXPECT_EQ(g_trace, c.trace) << c.message;
    }
    bool found = true;
    Dispatch(target, WM_PAINT, 0, 0, &found);
    EXPECT_FALSE(found);
    // WM_COMMAND entries are found only with their code and id.
    EXPECT_EQ(target.FindMessageEntry(WM_COMMAND, CN_COMMAND, 5), nullptr);
}

// A second class on the same base that takes one of the base's messages itself.
class CSiblingTarget : public CBaseTarget {
public:
    LRESULT OnSibling5(WPARAM, LPARAM) {
        g_trace += "sibling5 ";
        return 66;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSiblingTarget, CBaseTarget)
    ON_MESSAGE(WM_USER + 5, OnSibling5)
END_MESSAGE_MAP()

// Answers are remembered per class: one class's answer must never serve another of the
// same chain, also after many other messages have pushed answers out.
TEST(MessageMap, RememberedAnswersStayWithTheirClass) {
    CBaseTarget base;
    CDerivedTarget derived;
    CSiblingTarget sibling;
    struct Case {
        CCmdTarget* target;
        UINT message;
        bool found;
        LRESULT result;
    };
    const Case cases[] = {
        {&sibling, WM_USER + 5, true, 66}, {&base, WM_USER + 5, true, 55},
        {&derived, WM_USER + 5, true, 55}, {&derived, WM_USER + 9, true, -7},
        {&base, WM_USER + 9, false, 0},    {&sibling, WM_USER + 9, false, 0},
        {&sibling, WM_PAINT, false, 0},    {&derived, WM_PAINT, false, 0},
    };
    auto check = [&](int round) {
        for (const Case& c : cases) {
            bool found = !c.found;
            EXPECT_EQ(Dispatch(*c.target, c.message, 0, 0, &found), c.result)
                << "round " << round << " message " << c.message;
            EXPECT_EQ(found, c.found) << "round " << round << " message " << c.message;
        }
    };
    for (int round = 0; round < 3; ++round) {
        check(round);
        // Fill the remembered answers with messages none of the classes takes.
        for (UINT m = WM_USER + 100; m < WM_USER + 0x3000; ++m)
            for (CCmdTarget* t : {static_cast<CCmdTarget*>(&base), static_cast<CCmdTarget*>(&derived),
                                  static_cast<CCmdTarget*>(&sibling)})
                ASSERT_EQ(t->FindMessageEntry(m, 0, 0), nullptr) << m;
        check(round);
    }
}

}  // namespace
