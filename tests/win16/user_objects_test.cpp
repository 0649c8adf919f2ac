// Classes, window words and names, properties, atoms, handles and the byte-string helpers.
#include "msg_recorder.h"

#include "win16/gdi/icon_object.h"
#include "win16/kernel/accounting.h"
#include "win16/user/window_state.h"
#include "win16/win16.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

using namespace msgtest;

LRESULT TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HICON MakeIcon() {
    win16::IconImage image;
    image.color.assign(32 * 32, 0xFF0000FF);
    image.mask.assign(32 * 32, 0);
    return win16::CreateIconFromImage(image);
}

class Objects : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        m_icon = MakeIcon();
        WNDCLASS wc;
        wc.lpfnWndProc = TestProc;
        wc.hIcon = m_icon;
        wc.lpszClassName = "GroupLikeClass";
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    void TearDown() override {
        DestroyIcon(m_icon);
        PlatformTest::TearDown();
    }
    HWND Make(DWORD style = WS_OVERLAPPEDWINDOW, HWND parent = HWND(), WORD id = 0, LPCSTR title = "t") {
        return CreateWindow("GroupLikeClass", title, style, 0, 0, 100, 100, parent, HMENU(id), HINSTANCE(), nullptr);
    }
    HICON m_icon;
};

TEST_F(Objects, GlobalAtomsAreCountedPerUse) {
    ATOM a = GlobalAddAtom("Kestrilon:PMChild:Icon");
    ASSERT_GE(a, 0xC000);
    EXPECT_EQ(GlobalAddAtom("kestrilon:pmchild:icon"), a);  // names compare without case
    EXPECT_EQ(GlobalFindAtom("Kestrilon:PMChild:Icon"), a);
    EXPECT_EQ(win16::HeldBy("SYSTEM", win16::Held::Atom), 2);
    auto atoms = win16::Atoms();
    ASSERT_EQ(atoms.size(), 1u);
    EXPECT_EQ(atoms[0].count, 2);
    EXPECT_EQ(GlobalDeleteAtom(a), 0);  // one use left
    EXPECT_EQ(GlobalFindAtom("Kestrilon:PMChild:Icon"), a);
    char name[8];
    EXPECT_EQ(GlobalGetAtomName(a, name, sizeof name), 7u);
    EXPECT_STREQ(name, "Kestril");
    EXPECT_EQ(GlobalDeleteAtom(a), 0);  // the last use: the atom is gone
    EXPECT_EQ(GlobalFindAtom("Kestrilon:PMChild:Icon"), 0);
    EXPECT_EQ(GlobalDeleteAtom(a), a);  // failure: names nothing
    EXPECT_EQ(win16::HeldBy("SYSTEM", win16::Held::Atom), 0);
    // Added again, it may get another value, and a stale value names nothing meanwhile.
    ATOM b = GlobalAddAtom("Kestrilon:PMChild:Icon");
    EXPECT_NE(b, 0);
    EXPECT_NE(b, a);
    EXPECT_EQ(GlobalGetAtomName(a, name, sizeof name), 0u);
    // Integer atoms are their own value.
    EXPECT_EQ(GlobalAddAtom("#42"), 42);
    EXPECT_EQ(GlobalAddAtom(MAKEINTATOM(7)), 7);
    GlobalDeleteAtom(b);
}

TEST_F(Objects, PropertiesByAtomAndByStringAreReplacedAndRemoved) {
    HWND hwnd = Make();
    ATOM atom = GlobalAddAtom("Kestrilon:PMChild:Icon");
    EXPECT_TRUE(SetProp(hwnd, MAKEINTATOM(atom), HANDLE(WORD(0x1111))));
    EXPECT_TRUE(SetProp(hwnd, MAKEINTATOM(atom), HANDLE(WORD(0x2222))));  // replaced, still one
    EXPECT_EQ(GetProp(hwnd, MAKEINTATOM(atom)), HANDLE(WORD(0x2222)));
    // The same property, named by its string.
    EXPECT_EQ(GetProp(hwnd, "Kestrilon:PMChild:Icon"), HANDLE(WORD(0x2222)));
    EXPECT_TRUE(SetProp(hwnd, "Other", HANDLE(WORD(5))));
    EXPECT_EQ(win16::HeldBy("SYSTEM", win16::Held::Property), 2);
    auto info = win16::DescribeWindow(hwnd);
    ASSERT_EQ(info.props.size(), 2u);
    EXPECT_EQ(info.props[0].first, "Kestrilon:PMChild:Icon");
    EXPECT_EQ(info.props[0].second, 0x2222);
    EXPECT_EQ(RemoveProp(hwnd, MAKEINTATOM(atom)), HANDLE(WORD(0x2222)));
    EXPECT_EQ(GetProp(hwnd, MAKEINTATOM(atom)), HANDLE());
    EXPECT_EQ(RemoveProp(hwnd, MAKEINTATOM(atom)), HANDLE());
    EXPECT_EQ(RemoveProp(hwnd, "Other"), HANDLE(WORD(5)));
    EXPECT_EQ(win16::HeldBy("SYSTEM", win16::Held::Property), 0);
    // The string name's own atom went with its property; the program's atom is still its.
    EXPECT_EQ(GlobalFindAtom("Other"), 0);
    EXPECT_EQ(GlobalFindAtom("Kestrilon:PMChild:Icon"), atom);
    GlobalDeleteAtom(atom);
    EXPECT_FALSE(SetProp(HWND(WORD(0x7777)), "x", HANDLE(WORD(1))));
    DestroyWindow(hwnd);
}

TEST_F(Objects, RegisteredMessagesAreOneNumberPerNameHeldByNoProgram) {
    UINT help = RegisterWindowMessage("commdlg_help");
    ASSERT_GE(help, 0xC000);
    EXPECT_EQ(RegisterWindowMessage("COMMDLG_HELP"), help);  // names compare without case
    EXPECT_NE(RegisterWindowMessage("commdlg_FileNameOK"), help);
    EXPECT_EQ(RegisterWindowMessage(""), 0);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0);
    EXPECT_EQ(win16::HeldBy("SYSTEM", win16::Held::Atom), 0);
    auto atoms = win16::Atoms();
    ASSERT_EQ(atoms.size(), 2u);
    EXPECT_EQ(atoms[0].count, 1);  // registering again adds no use
}

TEST_F(Objects, APropertyLeftOnADestroyedWindowStaysCountedAgainstItsSetter) {
    HWND hwnd = Make();
    SetProp(hwnd, "Forgotten", HANDLE(WORD(1)));
    DestroyWindow(hwnd);
    EXPECT_EQ(win16::HeldBy("SYSTEM", win16::Held::Property), 1);
    EXPECT_EQ(GlobalFindAtom("Forgotten"), 0);
}

TEST_F(Objects, TheClassIconIsSharedBySetAndRestored) {
    HWND a = Make();
    HWND b = Make();
    EXPECT_EQ(GetClassWord(a, GCW_HICON), m_icon.value());
    // Cleared through one window, for every window of the class.
    WORD saved = SetClassWord(a, GCW_HICON, 0);
    EXPECT_EQ(saved, m_icon.value());
    EXPECT_EQ(GetClassWord(b, GCW_HICON), 0);
    auto classes = win16::Classes();
    auto it = std::find_if(classes.begin(), classes.end(), [](auto& c) { return c.name == "GroupLikeClass"; });
    ASSERT_NE(it, classes.end());
    EXPECT_EQ(it->icon, HICON());
    EXPECT_EQ(it->module, "SYSTEM");
    EXPECT_EQ(SetClassWord(b, GCW_HICON, saved), 0);
    EXPECT_EQ(GetClassWord(a, GCW_HICON), m_icon.value());
    EXPECT_EQ(SetClassWord(HWND(WORD(0x7777)), GCW_HICON, 1), 0);
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST_F(Objects, GetClassNameCopiesAtMostOneLessThanTheBuffer) {
    HWND hwnd = Make();
    struct Case {
        int size;
        int copied;
        const char* text;
    } cases[] = {
        {16, 14, "GroupLikeClass"},
        {15, 14, "GroupLikeClass"},
        {14, 13, "GroupLikeClas"},
        {8, 7, "GroupLi"},
        {1, 0, ""},
    };
    for (const Case& c : cases) {
        char buffer[32];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(GetClassName(hwnd, buffer, c.size), c.copied) << c.size;
        EXPECT_STREQ(buffer, c.text) << c.size;
        EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer, size " << c.size;
    }
    char buffer[16];
    EXPECT_EQ(GetClassName(HWND(WORD(0x7777)), buffer, 16), 0);
    DestroyWindow(hwnd);
}

TEST_F(Objects, StaleHandlesNameNothingAndValuesAreNotReusedSoon) {
    std::set<WORD> seen;
    HWND first = Make();
    HWND child = Make(WS_CHILD, first, 4);
    seen.insert(first.value());
    seen.insert(child.value());
    DestroyWindow(first);
    for (HWND stale : {first, child}) {
        EXPECT_FALSE(IsWindow(stale));
        EXPECT_EQ(GetWindowLong(stale, GWL_STYLE), 0);
        EXPECT_EQ(GetParent(stale), HWND());
        EXPECT_EQ(GetWindowTextLength(stale), 0);
        EXPECT_FALSE(ShowWindow(stale, SW_SHOW));
        EXPECT_FALSE(SetWindowPos(stale, HWND(), 0, 0, 1, 1, 0));
        EXPECT_EQ(SetFocus(stale), HWND());
        EXPECT_FALSE(EnumChildWindows(stale, [](HWND, LPARAM) -> BOOL { return TRUE; }, 0));
    }
    // No window has the value of HWND_BOTTOM (the first made after a reset would).
    EXPECT_EQ(seen.count(HWND_BOTTOM.value()), 0u);
    // A hundred newcomers later, none has taken an old value.
    for (int i = 0; i < 100; ++i) {
        HWND h = Make();
        EXPECT_TRUE(seen.insert(h.value()).second) << "value reused: " << h.value();
        DestroyWindow(h);
    }
}

TEST_F(Objects, WordsTextIdsAndRelations) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW, HWND(), 0, "Parent");
    HWND child = Make(WS_CHILD | WS_VISIBLE, parent, 0x1234, "Child");
    HWND popup = Make(WS_POPUP, child, 0, "Popup");  // owned by the child's top-level window
    EXPECT_EQ(GetDlgItem(parent, 0x1234), child);
    EXPECT_EQ(GetDlgCtrlID(child), 0x1234);
    EXPECT_EQ(GetWindowLong(child, GWL_ID), 0x1234);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), parent);
    EXPECT_EQ(GetParent(popup), parent);  // a top-level window's "parent" is its owner
    EXPECT_TRUE(IsChild(parent, child));
    EXPECT_FALSE(IsChild(child, parent));
    EXPECT_EQ(DWORD(GetWindowLong(child, GWL_STYLE)) & WS_CHILD, WS_CHILD);
    SetWindowText(child, "\x83\x4f\x83\x8b\x81\x5b\x83\x76");  // "グループ" in code page 932
    char text[16];
    EXPECT_EQ(GetWindowText(child, text, sizeof text), 8);
    EXPECT_STREQ(text, "\x83\x4f\x83\x8b\x81\x5b\x83\x76");
    EXPECT_EQ(GetWindowText(child, text, 5), 4);
    EXPECT_EQ(FindWindow("grouplikeclass", "Parent"), parent);  // class names without case
    EXPECT_EQ(FindWindow("GroupLikeClass", nullptr), popup);   // the topmost of the class
    EXPECT_EQ(FindWindow(nullptr, "Child"), HWND());            // only top-level windows
    EXPECT_EQ(FindWindow("NoSuchClass", nullptr), HWND());
    DestroyWindow(parent);
    EXPECT_FALSE(IsWindow(popup));  // owned windows go with their owner
}

BOOL CALLBACK Collect(HWND hwnd, LPARAM lParam) {
    auto* list = reinterpret_cast<std::vector<HWND>*>(lParam);
    list->push_back(hwnd);
    return list->size() < 4 ? TRUE : FALSE;
}

TEST_F(Objects, EnumChildWindowsWalksDescendantsInOrderUntilTheCallbackStops) {
    HWND parent = Make();
    HWND a = Make(WS_CHILD, parent, 1);
    HWND a1 = Make(WS_CHILD, a, 11);
    HWND b = Make(WS_CHILD, parent, 2);
    HWND c = Make(WS_CHILD, parent, 3);
    Make(WS_CHILD, parent, 4);
    std::vector<HWND> list;
    EXPECT_TRUE(EnumChildWindows(parent, Collect, LPARAM(&list)));
    // Creation order (each new child goes below its siblings), a child's own children
    // right after it; stopped by the callback after four.
    EXPECT_EQ(list, (std::vector<HWND>{a, a1, b, c}));
    DestroyWindow(parent);
}

TEST_F(Objects, ByteStringHelpersKeepDoubleByteCharactersWhole) {
    struct Case {
        const char* a;
        const char* b;
        int cmp;
        int cmpi;
    } cases[] = {
        {"MDIClient", "MDIClient", 0, 0},
        {"MDIClient", "mdiclient", -1, 0},
        {"PMGroup", "PMGroupX", -1, -1},
        {"b", "a", 1, 1},
        // 0x83 0x61 is a katakana whose trail byte is 'a': it must not fold to 'A'.
        {"\x83\x61", "\x83\x41", 1, 1},
        {"\xb1", "\xb1", 0, 0},  // half-width katakana are single bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lstrcmp(c.a, c.b), c.cmp) << c.a << " " << c.b;
        EXPECT_EQ(lstrcmpi(c.a, c.b), c.cmpi) << c.a << " " << c.b;
    }
    char buf[32];
    lstrcpy(buf, "\x83\x4f");
    lstrcat(buf, "ab");
    EXPECT_EQ(lstrlen(buf), 4);
    EXPECT_EQ(AnsiNext(buf), buf + 2);
    EXPECT_EQ(AnsiPrev(buf, buf + 2), buf);
    char upper[] = "a\x83\x61z";
    AnsiUpper(upper);
    EXPECT_STREQ(upper, "A\x83\x61Z");
    EXPECT_EQ(wsprintf(buf, "%d-%s-%u", -5, "x", 7u), 6);
    EXPECT_STREQ(buf, "-5-x-7");
    // LONG and DWORD are 32 bits: %ld and %lu take them as they are.
    EXPECT_EQ(wsprintf(buf, "%ld/%lu/%lx", LONG(-70000), DWORD(4000000000u), DWORD(0xBEEF)), 22);
    EXPECT_STREQ(buf, "-70000/4000000000/beef");
}

}  // namespace

namespace {

TEST_F(Objects, ZOrderActivationAndTheLastActivePopup) {
    HWND a = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND b = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND c = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    auto order = [] {
        std::vector<HWND> list;
        for (HWND h = GetTopWindow(HWND()); h; h = GetWindow(h, GW_HWNDNEXT))
            list.push_back(h);
        return list;
    };
    EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));
    BringWindowToTop(a);
    EXPECT_EQ(order(), (std::vector<HWND>{a, c, b}));
    EXPECT_EQ(GetActiveWindow(), a);
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));
    SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // just below b
    EXPECT_EQ(order(), (std::vector<HWND>{b, c, a}));

    // An owned popup, once active, is its owner's last active popup, until it goes.
    HWND popup = Make(WS_POPUP | WS_VISIBLE, b);
    EXPECT_EQ(GetActiveWindow(), popup);
    EXPECT_EQ(GetLastActivePopup(b), popup);
    SetActiveWindow(a);
    EXPECT_EQ(GetLastActivePopup(b), popup);
    EXPECT_EQ(GetLastActivePopup(c), c);
    DestroyWindow(popup);
    EXPECT_EQ(GetLastActivePopup(b), b);

    // Hiding the active window activates the next one that can be.
    SetActiveWindow(b);
    EnableWindow(c, FALSE);
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), a);  // c is disabled
    EXPECT_EQ(SetActiveWindow(HWND(WORD(0x7777))), HWND());
}

TEST_F(Objects, WindowsFoundByPoint) {
    HWND frame = CreateWindow("GroupLikeClass", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, HWND(), HMENU(),
                              HINSTANCE(), nullptr);
    HWND left = Make(WS_CHILD | WS_VISIBLE, frame, 1);
    MoveWindow(left, 0, 0, 50, 50, FALSE);
    HWND hidden = Make(WS_CHILD, frame, 2);
    MoveWindow(hidden, 60, 0, 50, 50, FALSE);
    HWND disabled = Make(WS_CHILD | WS_VISIBLE | WS_DISABLED, frame, 3);
    MoveWindow(disabled, 120, 0, 50, 50, FALSE);
    struct Case {
        POINT screen;
        HWND expected;
    } cases[] = {
        {{110, 110}, left},
        {{170, 110}, frame},  // the hidden child is skipped
        {{230, 110}, frame},  // and so is the disabled one
        {{250, 250}, frame},
        {{50, 50}, HWND()},   // the desktop
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowFromPoint(c.screen), c.expected) << c.screen.x << "," << c.screen.y;
    // ChildWindowFromPoint takes client coordinates and sees hidden and disabled children.
    EXPECT_EQ(ChildWindowFromPoint(frame, POINT{70, 10}), hidden);
    EXPECT_EQ(ChildWindowFromPoint(frame, POINT{130, 10}), disabled);
    EXPECT_EQ(ChildWindowFromPoint(frame, POINT{150, 150}), frame);
    EXPECT_EQ(ChildWindowFromPoint(frame, POINT{500, 10}), HWND());
    DestroyWindow(frame);
}

}  // namespace

namespace {

struct FirstState {
    int value = 0;
};
struct SecondState {
    int value = 0;
};

TEST_F(Objects, WindowStateIsTypedAndGoesWithItsWindow) {
    HWND hwnd = Make();
    auto first = std::make_shared<FirstState>();
    first->value = 7;
    win16::SetWindowState(hwnd, first);
    ASSERT_EQ(win16::GetWindowState<FirstState>(hwnd), first);
    EXPECT_EQ(win16::GetWindowState<SecondState>(hwnd), nullptr);  // another class's type

    win16::ClearWindowState<SecondState>(hwnd);  // not its type: kept
    EXPECT_EQ(win16::GetWindowState<FirstState>(hwnd), first);

    std::weak_ptr<FirstState> watch = first;
    first.reset();
    DestroyWindow(hwnd);
    EXPECT_TRUE(watch.expired());  // freed with the window
    EXPECT_EQ(win16::GetWindowState<FirstState>(hwnd), nullptr);

    win16::SetWindowState(hwnd, std::make_shared<FirstState>());  // a stale handle: ignored
    EXPECT_EQ(win16::GetWindowState<FirstState>(hwnd), nullptr);
}

}  // namespace
