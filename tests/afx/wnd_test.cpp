// CWnd inside a running program: the handle map, attachment during creation, the routing
// of messages, commands and notifications, and owner-draw requests reaching the control.
#include "afx_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared log of the window procedures and handlers below. Tests clear it before an action and
// compare it afterwards, so it shows both which code ran and in what order.
std::string g_trace;

// Ends each entry with a space, which is why the expected strings below end with one too.
void Trace(const std::string& s) { g_trace += s + " "; }

// ---- Handle map ---------------------------------------------------------------------------

class CRecordWnd : public CWnd {
public:
    int OnCreate(LPCREATESTRUCT cs) {
        // Attached before WM_CREATE: the object is the window's permanent object.
        m_bAttachedInCreate = CWnd::FromHandlePermanent(m_hWnd) == this && m_hWnd;
        // A failure in the base class comes back as -1 before m_bFailCreate is looked at.
        if (CWnd::OnCreate(cs) == -1)
            return -1;
        // Answering -1 to WM_CREATE makes the creation fail, which is how
        // FailedCreationDetachesAndReportsFalse provokes that path.
        return m_bFailCreate ? -1 : 0;
    }
    // Counts instead of deleting, because the tests keep these objects on the stack and read the
    // count after the window has gone.
    void PostNcDestroy() override { ++m_nPostNcDestroy; }

    // Starts false, so a WM_CREATE that never reaches OnCreate shows up as a failed expectation as
    // well.
    bool m_bAttachedInCreate = false;
    bool m_bFailCreate = false;
    int m_nPostNcDestroy = 0;
    DECLARE_MESSAGE_MAP()
};

// Without this entry OnCreate would not be called, since it is an ordinary member function found
// through the map and not a virtual override.
BEGIN_MESSAGE_MAP(CRecordWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CWnd, PermanentAndTemporaryObjects) {
    // Filled in while the program runs and checked after Start has returned. The flags start at
    // the value that fails the test, so a body that stops early cannot pass.
    struct Seen {
        bool attachedInCreate = false, permanent = false, tempSame = false, tempHandle = false;
        bool tempNotPermanent = false, nullForZero = false, tempsGone = false, foreignAlive = false;
        bool attachTaken = false, attachForeign = false, attachedFound = false, detached = false;
        bool detachedOnDestroy = false;
        int postNcDestroy = 0;
        size_t tempsBefore = 0;
    } seen;
    afxtest::ResetWithModule();
    afxtest::SetBody([&seen] {
        LPCSTR cls = AfxRegisterWndClass(0);
        CRecordWnd wnd;
        wnd.CreateEx(0, cls, "Own", WS_OVERLAPPED, 0, 0, 100, 100, HWND(), HMENU(), nullptr);
        seen.attachedInCreate = wnd.m_bAttachedInCreate;
        seen.permanent = CWnd::FromHandle(wnd.m_hWnd) == &wnd;

        // A window of the same class made without an object is foreign to the map.
        HWND foreign = ::CreateWindow(cls, "Foreign", WS_OVERLAPPED, 0, 0, 50, 50, HWND(), HMENU(),
                                      AfxGetInstanceHandle(), nullptr);
        // No object owns this window, so FromHandle makes a temporary one. The next line asks
        // again and must get the same pointer, which keeps the temporary count at 1.
        CWnd* temp = CWnd::FromHandle(foreign);
        seen.tempSame = temp && CWnd::FromHandle(foreign) == temp;
        seen.tempHandle = temp && temp->m_hWnd == foreign;
        seen.tempNotPermanent = CWnd::FromHandlePermanent(foreign) == nullptr;
        // A zero handle gives a null pointer and must add nothing to the map, as the count taken
        // on the next line also shows.
        seen.nullForZero = CWnd::FromHandle(HWND()) == nullptr;
        seen.tempsBefore = AfxGetModuleState()->m_mapHWND.TemporaryCount();
        // Deletes the temporary CWnd, so temp dangles from here on. The checks that use it all
        // come before this line.
        AfxDeleteTempMaps();
        seen.tempsGone = AfxGetModuleState()->m_mapHWND.TemporaryCount() == 0;
        seen.foreignAlive = ::IsWindow(foreign);

        CWnd other;
        // The refused Attach must leave other without a window, because the next line attaches the
        // same object to foreign.
        seen.attachTaken = !other.Attach(wnd.m_hWnd);  // has a permanent object already
        seen.attachForeign = other.Attach(foreign);
        seen.attachedFound = CWnd::FromHandle(foreign) == &other;
        // The order within the expression matters: Detach has to run before the lookup that
        // expects no permanent object. The window itself survives Detach and is destroyed
        // separately.
        seen.detached = other.Detach() == foreign && !CWnd::FromHandlePermanent(foreign);
        ::DestroyWindow(foreign);

        // Destroying the window clears m_hWnd, so the handle is saved first to look it up in the
        // map afterwards.
        HWND own = wnd.m_hWnd;
        wnd.DestroyWindow();
        seen.detachedOnDestroy = !wnd.m_hWnd && !CWnd::FromHandlePermanent(own);
        seen.postNcDestroy = wnd.m_nPostNcDestroy;
        // FALSE ends the program without a message loop; the body has already done all the work.
        return FALSE;
    });
    afxtest::Start();
    EXPECT_TRUE(seen.attachedInCreate);
    EXPECT_TRUE(seen.permanent);
    EXPECT_TRUE(seen.tempSame);
    EXPECT_TRUE(seen.tempHandle);
    EXPECT_TRUE(seen.tempNotPermanent);
    EXPECT_TRUE(seen.nullForZero);
    EXPECT_EQ(seen.tempsBefore, 1u);
    EXPECT_TRUE(seen.tempsGone);
    EXPECT_TRUE(seen.foreignAlive);  // deleting a temporary object leaves the window alone
    EXPECT_TRUE(seen.attachTaken);
    EXPECT_TRUE(seen.attachForeign);
    EXPECT_TRUE(seen.attachedFound);
    EXPECT_TRUE(seen.detached);
    EXPECT_TRUE(seen.detachedOnDestroy);
    EXPECT_EQ(seen.postNcDestroy, 1);
    EXPECT_EQ(afxtest::Leftovers(), "");
}

// Creation is refused from inside WM_CREATE, after the object has been attached. The object must
// end up detached, with PostNcDestroy called once, just as after an ordinary destruction.
TEST(CWnd, FailedCreationDetachesAndReportsFalse) {
    struct Seen {
        BOOL created = TRUE;
        int postNcDestroy = 0;
        bool noWindow = false;
    } seen;
    afxtest::ResetWithModule();
    afxtest::SetBody([&seen] {
        CRecordWnd wnd;
        wnd.m_bFailCreate = true;
        seen.created = wnd.CreateEx(0, AfxRegisterWndClass(0), "Fails", WS_OVERLAPPED, 0, 0, 10, 10,
                                    HWND(), HMENU(), nullptr);
        seen.postNcDestroy = wnd.m_nPostNcDestroy;
        // With a null class name FindWindow goes by the title alone, so a half-created window left
        // behind would be found here.
        seen.noWindow = !wnd.m_hWnd && !::FindWindow(nullptr, "Fails");
        return FALSE;
    });
    afxtest::Start();
    EXPECT_FALSE(seen.created);
    EXPECT_EQ(seen.postNcDestroy, 1);
    EXPECT_TRUE(seen.noWindow);
    EXPECT_EQ(afxtest::Leftovers(), "");
}

// ---- Routing ------------------------------------------------------------------------------

constexpr UINT ID_TEST_COMMAND = 0x8000;
constexpr UINT IDC_CHILD = 100;
constexpr UINT WM_CHILD_MAPPED = WM_USER + 3;
constexpr UINT WM_CHILD_UNMAPPED = WM_USER + 4;

// A control class of "the platform's": its own procedure answers 40 + the message offset.
LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    // The two private messages get distinct answers: offset 3 gives 43 and offset 4 gives 44. The
    // result alone therefore proves that this procedure was reached.
    if (msg == WM_CHILD_MAPPED || msg == WM_CHILD_UNMAPPED) {
        Trace("child-proc(" + std::to_string(msg - WM_USER) + ")");
        return 40 + (msg - WM_USER);
    }
    return ::DefWindowProc(hwnd, msg, w, l);
}

class CNotifyChild : public CWnd {
public:
    // Called for a notification that arrived at the parent, before the parent's own message map is
    // searched. TRUE ends the routing there; FALSE lets the parent's handlers have it.
    BOOL OnChildNotify(UINT message, WPARAM w, LPARAM l, LRESULT* pResult) override {
        if (message != WM_COMMAND)
            return FALSE;
        // The notification code sits in the high word of lParam, with the control's handle in the
        // low word. INT16 prints the code as a signed number.
        Trace("child-notify(" + std::to_string(INT16(HIWORD(l))) + ")");
        return HIWORD(l) == 99;  // the control keeps code 99 for itself
    }
    LRESULT OnMapped(WPARAM, LPARAM) {
        Trace("child-map");
        // Default passes the message being handled on to the control's original procedure. For
        // WM_CHILD_MAPPED that returns 43, so the sender gets 143.
        return Default() + 100;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifyChild, CWnd)
    ON_MESSAGE(WM_CHILD_MAPPED, OnMapped)
END_MESSAGE_MAP()

class CTraceBase : public CWnd {
public:
    // Logs only the width, which is enough to show that the arguments came through from the
    // derived handler unchanged.
    void OnSize(UINT, int cx, int) { Trace("base-size(" + std::to_string(cx) + ")"); }
    void OnShowWindow(BOOL bShow, UINT) { Trace("base-show(" + std::to_string(bShow) + ")"); }
    void OnBaseCommand() { Trace("base-command"); }
    DECLARE_MESSAGE_MAP()
};

// The lookup for a CTraceWnd comes here when its own map has no entry. Its OnSize and command
// entries hide the ones here, while WM_SHOWWINDOW is found only here.
BEGIN_MESSAGE_MAP(CTraceBase, CWnd)
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_COMMAND(ID_TEST_COMMAND, OnBaseCommand)
END_MESSAGE_MAP()

class CTraceWnd : public CTraceBase {
public:
    void OnSize(UINT nType, int cx, int cy) {
        Trace("derived-size");
        // The derived map entry hides the base's, so CTraceBase::OnSize runs only because of this
        // explicit call.
        CTraceBase::OnSize(nType, cx, cy);
    }
    void OnTestCommand() { Trace("command"); }
    void OnChildDblClk() { Trace("dblclk"); }
    // Doubles wParam so that the test can see the handler's return value reach the sender: 21
    // comes back as 42.
    LRESULT OnPrivate(WPARAM w, LPARAM) {
        Trace("private");
        return LRESULT(w) * 2;
    }
    DECLARE_MESSAGE_MAP()
};

// Naming CTraceBase as the base class links the two maps; a message not listed here goes on to
// that one.
BEGIN_MESSAGE_MAP(CTraceWnd, CTraceBase)
    ON_WM_SIZE()
    ON_COMMAND(ID_TEST_COMMAND, OnTestCommand)
    ON_LBN_DBLCLK(IDC_CHILD, OnChildDblClk)
    ON_MESSAGE(WM_USER + 1, OnPrivate)
END_MESSAGE_MAP()

TEST(CWnd, RoutingOrder) {
    struct Step {
        std::string trace;
        LRESULT result;
    };
    std::vector<Step> steps;
    afxtest::ResetWithModule();
    afxtest::SetBody([&steps] {
        WNDCLASS wc;
        wc.lpfnWndProc = WNDPROC(&ChildProc);
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "AfxTestChild";
        ::RegisterClass(&wc);

        CTraceWnd parent;
        parent.CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                        HWND(), HMENU(), nullptr);
        CNotifyChild child;
        child.Create("AfxTestChild", "", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, IDC_CHILD);
        HWND c = child.m_hWnd;
        // The argument is evaluated before the lambda runs, so the trace stored here already holds
        // what the sent message caused. Clearing it gives the next step an empty log.
        auto step = [&steps](LRESULT r) {
            steps.push_back({g_trace, r});
            g_trace.clear();
        };
        // Drops anything logged while the two windows were created, so the first step records its
        // own message alone.
        g_trace.clear();
        step(parent.SendMessage(WM_COMMAND, ID_TEST_COMMAND, 0));
        step(parent.SendMessage(WM_COMMAND, ID_TEST_COMMAND, MAKELPARAM(0, 1)));  // accelerator
        // Imitates a notification from the control: the handle in the low word and the code in the
        // high word. The parent uses the handle to find the child object and ask it first.
        step(parent.SendMessage(WM_COMMAND, IDC_CHILD, MAKELPARAM(c.value(), LBN_DBLCLK)));
        step(parent.SendMessage(WM_COMMAND, IDC_CHILD, MAKELPARAM(c.value(), 99)));
        // The child declines this code and the parent has no entry for it, so the child's own line
        // is the whole trace.
        step(parent.SendMessage(WM_COMMAND, IDC_CHILD, MAKELPARAM(c.value(), LBN_SELCHANGE)));
        step(parent.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(150, 80)));
        step(parent.SendMessage(WM_USER + 1, 21, 0));
        // Sends WM_SHOWWINDOW indirectly. Only its trace matters, so the step records a plain 0 as
        // the result.
        parent.ShowWindow(SW_SHOW);
        step(0);
        step(child.SendMessage(WM_CHILD_MAPPED));
        step(child.SendMessage(WM_CHILD_UNMAPPED));
        step(parent.SendMessage(WM_USER + 2, 0, 0));  // nothing maps it: DefWindowProc
        // Takes the child window with it while both objects are still in scope, so the child is
        // detached before its destructor runs.
        parent.DestroyWindow();
        return FALSE;
    });
    afxtest::Start();
    // One entry for each step call above, in the same order; a new step needs an entry at the same
    // position.
    const Step want[] = {
        {"command ", 0},                        // the derived entry hides the base's
        {"command ", 0},
        {"child-notify(2) dblclk ", 0},         // the control sees its notification first
        {"child-notify(99) ", 0},               // and may keep it
        {"child-notify(1) ", 0},                // no map takes it
        {"derived-size base-size(150) ", 0},
        {"private ", 42},
        {"base-show(1) ", 0},                   // only the base maps WM_SHOWWINDOW
        {"child-map child-proc(3) ", 143},      // Default() is the control's own procedure
        {"child-proc(4) ", 44},                 // subclassed: unmapped messages reach it too
        {"", 0},
    };
    // An assertion that stops the test, because the loop below indexes want by the number of
    // recorded steps.
    ASSERT_EQ(steps.size(), std::size(want));
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].trace, want[i].trace) << "step " << i;
        EXPECT_EQ(steps[i].result, want[i].result) << "step " << i;
    }
    EXPECT_EQ(afxtest::Leftovers(), "");
}

// ---- Owner draw ---------------------------------------------------------------------------

constexpr UINT IDC_LIST = 0xE900;

// Stands for an owner-drawn list: asks its parent for the item height while it is being
// created, as the platform's list box does.
LRESULT CALLBACK OwnerDrawProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    // The request goes out while CreateEx is still running, so it tests whether the parent can
    // already find the control's object at that point.
    if (msg == WM_CREATE) {
        MEASUREITEMSTRUCT mis;
        mis.CtlType = ODT_LISTBOX;
        mis.CtlID = UINT(::GetDlgCtrlID(hwnd));
        // A height that differs from the 32 CTestList gives, so the logged value tells whether the
        // control's answer was written back into this structure.
        mis.itemHeight = 16;
        ::SendMessage(::GetParent(hwnd), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        Trace("height(" + std::to_string(mis.itemHeight) + ")");
    }
    return ::DefWindowProc(hwnd, msg, w, l);
}

// Each override logs its call, and the two that produce an answer give a recognisable one: a
// height of 32 and the difference of the item values.
class CTestList : public CListBox {
public:
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        // The suffix records whether m_hWnd was set when the request arrived, which separates a
        // request made during creation from one that came too early for the object.
        Trace(std::string("measure") + (m_hWnd ? "(attached)" : "(unattached)"));
        mis->itemHeight = 32;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        // INT16 turns the item number 0xFFFF or UINT(-1), meaning no item, into -1 in the log.
        Trace("draw(" + std::to_string(INT16(dis->itemID)) + "," + std::to_string(dis->itemState) + ")");
    }
    int CompareItem(LPCOMPAREITEMSTRUCT cis) override {
        Trace("compare");
        return int(cis->itemID1) - int(cis->itemID2);
    }
    void DeleteItem(LPDELETEITEMSTRUCT dis) override { Trace("delete(" + std::to_string(dis->itemID) + ")"); }
};

// Records when an owner-draw request gets the default processing.
class CDefaultRecorder : public CWnd {
public:
    // Reached when no handler or control took the message. It then goes on to CWnd, so recording
    // changes nothing in the outcome.
    LRESULT DefWindowProc(UINT message, WPARAM w, LPARAM l) override {
        if (message == WM_DRAWITEM || message == WM_MEASUREITEM)
            Trace("default");
        return CWnd::DefWindowProc(message, w, l);
    }
};

TEST(CListBox, OwnerDrawRequestsReachTheControlsVirtuals) {
    std::vector<std::string> traces;
    std::vector<LRESULT> results;
    afxtest::ResetWithModule();
    afxtest::SetBody([&] {
        WNDCLASS wc;
        wc.lpfnWndProc = WNDPROC(&OwnerDrawProc);
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "AfxOwnerDraw";
        ::RegisterClass(&wc);

        CDefaultRecorder parent;
        parent.CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                        HWND(), HMENU(), nullptr);
        CTestList list;
        g_trace.clear();
        // The qualified call picks CWnd's Create, which accepts a class name, so the CListBox
        // object gets a window of the test's own class.
        list.CWnd::Create("AfxOwnerDraw", "", WS_VISIBLE, CRect(0, 0, 100, 100), &parent, IDC_LIST);
        auto step = [&](LRESULT r) {
            traces.push_back(g_trace);
            results.push_back(r);
            g_trace.clear();
        };
        // Records what the creation itself logged, which is the exchange about the item height.
        step(0);

        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = IDC_LIST;
        dis.itemID = UINT(-1);
        dis.itemState = ODS_FOCUS;
        // Sent to the parent, but this handle names the control whose DrawItem should run.
        dis.hwndItem = list.m_hWnd;
        step(parent.SendMessage(WM_DRAWITEM, IDC_LIST, reinterpret_cast<LPARAM>(&dis)));
        COMPAREITEMSTRUCT cis;
        cis.CtlType = ODT_LISTBOX;
        cis.hwndItem = list.m_hWnd;
        cis.itemID1 = 1;
        cis.itemID2 = 4;
        // The handler's own value must come back as the message result: 1 - 4 gives -3, and not
        // just TRUE.
        step(parent.SendMessage(WM_COMPAREITEM, IDC_LIST, reinterpret_cast<LPARAM>(&cis)));
        DELETEITEMSTRUCT del;
        del.CtlType = ODT_LISTBOX;
        del.itemID = 7;
        del.hwndItem = list.m_hWnd;
        step(parent.SendMessage(WM_DELETEITEM, IDC_LIST, reinterpret_cast<LPARAM>(&del)));
        MEASUREITEMSTRUCT mis;
        mis.CtlType = ODT_LISTBOX;
        // This structure has no window handle field, so the control has to be found by its ID.
        mis.CtlID = IDC_LIST;
        step(parent.SendMessage(WM_MEASUREITEM, IDC_LIST, reinterpret_cast<LPARAM>(&mis)));
        // Sends nothing: the trace stays empty and the result column carries the height, 32, that
        // MeasureItem wrote into mis.
        step(LRESULT(mis.itemHeight));

        // A request from a window without an object gets the default processing.
        HWND bare = ::CreateWindow("AfxOwnerDraw", "", WS_CHILD, 0, 0, 5, 5, parent.m_hWnd,
                                   HMENU(WORD(7)), AfxGetInstanceHandle(), nullptr);
        // The bare window asked for its height while it was being created, and that was logged. It
        // is dropped here so that the next step shows the draw request alone.
        g_trace.clear();
        dis.hwndItem = bare;
        dis.CtlID = 7;
        step(parent.SendMessage(WM_DRAWITEM, 7, reinterpret_cast<LPARAM>(&dis)));
        parent.DestroyWindow();
        return FALSE;
    });
    afxtest::Start();
    const char* wantTraces[] = {
        // The control's object is attached before the list's own WM_CREATE asks for the
        // height, and the height it gives is what the list sees.
        "measure(attached) height(32) ",
        "draw(-1,16) ",
        "compare ",
        "delete(7) ",
        "measure(attached) ",
        "",
        "default ",
    };
    // The owner-draw messages answer TRUE once a handler ran, as the framework's did.
    const LRESULT wantResults[] = {0, TRUE, -3, TRUE, TRUE, 32, TRUE};
    // Each step call adds to both vectors, so checking the length of one covers the other.
    ASSERT_EQ(traces.size(), std::size(wantTraces));
    for (size_t i = 0; i < traces.size(); ++i) {
        EXPECT_EQ(traces[i], wantTraces[i]) << "step " << i;
        EXPECT_EQ(results[i], wantResults[i]) << "step " << i;
    }
    EXPECT_EQ(afxtest::Leftovers(), "");
}

// The class name is built from the arguments in hexadecimal, so equal arguments give an equal name
// and the class need not be registered again.
TEST(AfxRegisterWndClass, NameFromTheValuesAndOneRegistration) {
    struct {
        std::string plain, styled, withIcon, again;
        size_t classesAfter = 0, classesBefore = 0;
        bool framework = false;
    } seen;
    afxtest::ResetWithModule();
    afxtest::SetBody([&seen] {
        // A baseline, because other classes may be registered already; the test checks the
        // difference.
        seen.classesBefore = win16::Classes().size();
        seen.plain = AfxRegisterWndClass(0);
        // CS_DBLCLKS is 8 and CS_HREDRAW is 2; together they are 10, the "a" in the expected name.
        seen.styled = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW);
        // With an icon given, the name lists all four values: style, cursor, brush and icon, here
        // 0:0:0:1a2.
        seen.withIcon = AfxRegisterWndClass(0, HCURSOR(), HBRUSH(), HICON(WORD(0x1A2)));
        seen.again = AfxRegisterWndClass(0, HCURSOR(), HBRUSH(), HICON(WORD(0x1A2)));
        seen.classesAfter = win16::Classes().size();
        // A window of such a class belongs to its object from its creation.
        CRecordWnd wnd;
        wnd.CreateEx(0, seen.plain.c_str(), "", WS_OVERLAPPED, 0, 0, 10, 10, HWND(), HMENU(), nullptr);
        seen.framework = wnd.m_bAttachedInCreate;
        wnd.DestroyWindow();
        return FALSE;
    });
    afxtest::Start();
    EXPECT_EQ(seen.plain, "Afx:0");
    EXPECT_EQ(seen.styled, "Afx:a");
    EXPECT_EQ(seen.withIcon, "Afx:0:0:0:1a2");
    EXPECT_EQ(seen.again, seen.withIcon);
    // Three for four calls: plain, styled and withIcon each add one class.
    EXPECT_EQ(seen.classesAfter, seen.classesBefore + 3);  // the repeated call registers nothing
    EXPECT_TRUE(seen.framework);
    EXPECT_EQ(afxtest::Leftovers(), "");
}

// Subclassing a window made without the framework, and giving it back.
TEST(CWnd, SubclassAndUnsubclass) {
    struct {
        BOOL subclassed = FALSE;
        std::string whileSubclassed, afterwards;
        LRESULT resultWhile = 0, resultAfter = 0;
        bool procBack = false, detached = false;
    } seen;
    afxtest::ResetWithModule();
    afxtest::SetBody([&seen] {
        WNDCLASS wc;
        wc.lpfnWndProc = WNDPROC(&ChildProc);
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "AfxTestChild";
        ::RegisterClass(&wc);
        HWND parent = ::CreateWindow("AfxTestChild", "", WS_OVERLAPPED, 0, 0, 50, 50, HWND(), HMENU(),
                                     AfxGetInstanceHandle(), nullptr);
        HWND child = ::CreateWindow("AfxTestChild", "", WS_CHILD, 0, 0, 5, 5, parent,
                                    HMENU(WORD(IDC_CHILD)), AfxGetInstanceHandle(), nullptr);
        // Kept so that the test can tell whether UnsubclassWindow put exactly this procedure back.
        LONG original = ::GetWindowLong(child, GWL_WNDPROC);
        CNotifyChild object;
        // Finds the child by its ID within the parent, which has no object of its own and is
        // passed as a temporary one from FromHandle.
        seen.subclassed = object.SubclassDlgItem(IDC_CHILD, CWnd::FromHandle(parent));
        g_trace.clear();
        seen.resultWhile = ::SendMessage(child, WM_CHILD_MAPPED, 0, 0);
        seen.whileSubclassed = g_trace;
        // UnsubclassWindow must run first, since the two checks after it look at the state it
        // leaves. The window itself lives on.
        seen.detached = object.UnsubclassWindow() == child && !object.m_hWnd &&
                        !CWnd::FromHandlePermanent(child);
        seen.procBack = ::GetWindowLong(child, GWL_WNDPROC) == original;
        g_trace.clear();
        // The same message as before now gets 43 instead of 143, because the object's map no
        // longer stands before ChildProc.
        seen.resultAfter = ::SendMessage(child, WM_CHILD_MAPPED, 0, 0);
        seen.afterwards = g_trace;
        ::DestroyWindow(parent);
        return FALSE;
    });
    afxtest::Start();
    EXPECT_TRUE(seen.subclassed);
    EXPECT_EQ(seen.whileSubclassed, "child-map child-proc(3) ");
    EXPECT_EQ(seen.resultWhile, 143);
    EXPECT_TRUE(seen.detached);
    EXPECT_TRUE(seen.procBack);
    EXPECT_EQ(seen.afterwards, "child-proc(3) ");
    EXPECT_EQ(seen.resultAfter, 43);
    EXPECT_EQ(afxtest::Leftovers(), "");
}

// The message loop offers every message to the window objects from the target up its
// parents before dispatching it; one that takes it keeps it from the window.
class CKeyWnd : public CWnd {
public:
    explicit CKeyWnd(const char* name, UINT eats) : m_name(name), m_nEats(eats) {}
    // Logs before it decides, so the window that takes the key also appears in the trace. Other
    // messages, the key release among them, pass unlogged.
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message != WM_KEYDOWN)
            return FALSE;
        Trace(m_name + "-pre(" + std::to_string(pMsg->wParam) + ")");
        return pMsg->wParam == m_nEats;
    }
    void OnKeyDown(UINT nChar, UINT, UINT) {
        Trace(m_name + "-key(" + std::to_string(nChar) + ")");
        // The key goes to the child, whose parent is the main window. Destroying that also
        // destroys the child's window in the middle of its own handler, which works because the
        // child object is not deleted with its window.
        if (nChar == 'Q')
            GetParent()->DestroyWindow();  // ends the program
    }
    // The main object frees itself. The child object stays, so the test can read its m_hWnd
    // afterwards and must delete it.
    void PostNcDestroy() override {
        if (m_name == "main")
            delete this;
    }
    std::string m_name;
    UINT m_nEats;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeyWnd, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST(CWinApp, MessageLoopAsksPreTranslateMessageUpTheParents) {
    CKeyWnd* child = nullptr;
    afxtest::ResetWithModule();
    afxtest::SetBody([&child] {
        CKeyWnd* main = new CKeyWnd("main", VK_F1);
        AfxGetApp()->m_pMainWnd = main;
        main->CreateEx(0, AfxRegisterWndClass(0), "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                       200, 200, HWND(), HMENU(), nullptr);
        child = new CKeyWnd("child", VK_F2);
        child->Create(AfxRegisterWndClass(0), "", WS_VISIBLE, CRect(0, 0, 50, 50), main, 1);
        // Key messages go to the window with the focus, so each one starts at the child and is
        // then offered to the main window.
        child->SetFocus();
        return TRUE;
    });
    afxtest::Start();
    // The traces show the key codes: VK_F1 is 112, VK_F2 is 113 and 'A' is 65. A key that is taken
    // has no "-key" entry, as it was not dispatched.
    const struct {
        WORD key;
        const char* trace;
    } cases[] = {
        {VK_F1, "child-pre(112) main-pre(112) "},               // the main window keeps F1
        {VK_F2, "child-pre(113) "},                             // the child keeps F2
        {'A', "child-pre(65) main-pre(65) child-key(65) "},    // nobody: dispatched
    };
    for (const auto& c : cases) {
        g_trace.clear();
        win16::PostKeyEvent(c.key, true);
        win16::PostKeyEvent(c.key, false);
        win16::RunUntilIdle();
        EXPECT_EQ(g_trace, c.trace) << c.key;
    }
    // Posted without a release, since handling the press already ends the program.
    win16::PostKeyEvent('Q', true);
    win16::RunUntilIdle();
    EXPECT_EQ(afxtest::EndedTasks().size(), 1u);  // the main window's end ended the loop
    EXPECT_EQ(child->m_hWnd, HWND());            // destroyed with its parent, and detached
    delete child;
    EXPECT_EQ(afxtest::Leftovers(), "");
}

// The owner of a modal box: the top-level window, then the popup that was active in it last.
TEST(CWnd, SafeOwnerIsTheLastActivePopupOfTheTopLevelWindow) {
    struct {
        bool noMain = false, mainItself = false, fromChild = false, popup = false, topOfChild = false;
    } seen;
    afxtest::ResetWithModule();
    afxtest::SetBody([&seen] {
        // Asked before m_pMainWnd is set, when there is no window to start from.
        seen.noMain = CWnd::GetSafeOwner() == nullptr;
        CWnd main;
        AfxGetApp()->m_pMainWnd = &main;
        LPCSTR cls = AfxRegisterWndClass(0);
        main.CreateEx(0, cls, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, HWND(), HMENU(),
                      nullptr);
        CWnd child;
        child.Create(cls, "", WS_VISIBLE, CRect(0, 0, 20, 20), &main, 5);
        // Makes the main window the last active one, so that it is its own answer while no popup
        // exists.
        main.SetActiveWindow();
        seen.mainItself = CWnd::GetSafeOwner() == &main;
        seen.topOfChild = child.GetTopLevelParent() == &main;
        CWnd popup;
        // Passing the main window's handle makes it the popup's owner, which ties the popup to it
        // in the search for the last active one.
        popup.CreateEx(0, cls, "Popup", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, main.m_hWnd, HMENU(), nullptr);
        popup.SetActiveWindow();
        seen.popup = CWnd::GetSafeOwner() == &popup;
        // Starting from the child, the search climbs to the main window and from there reaches the
        // popup, the same answer as with no argument.
        seen.fromChild = CWnd::GetSafeOwner(&child) == &popup;
        popup.DestroyWindow();
        main.DestroyWindow();
        return FALSE;
    });
    afxtest::Start();
    EXPECT_TRUE(seen.noMain);
    EXPECT_TRUE(seen.mainItself);
    EXPECT_TRUE(seen.topOfChild);
    EXPECT_TRUE(seen.popup);
    EXPECT_TRUE(seen.fromChild);
    EXPECT_EQ(afxtest::Leftovers(), "");
}

}  // namespace
