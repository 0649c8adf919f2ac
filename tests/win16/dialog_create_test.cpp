// Dialogs made from templates: pixels from dialog units, the controls in template order with
// their ids, WM_INITDIALOG and the focus, the default button, failure without leftovers.
#include "dialog_fixture.h"

namespace {

using namespace dlgtest;
using win16::DialogItemTemplate;
using win16::DialogTemplate;

HWND s_dialog;
// Holds what DialogBox returned. Tests that care about the moment of return put their own value in
// first.
int s_result = 0;

std::vector<BYTE> Bytes(const DialogTemplate& t) { return win16::BuildDialogTemplate(t); }

// Both corners are converted, since GetWindowRect answers in screen coordinates while the expected
// rectangles are relative to the dialog's client area.
RECT ClientRectOf(HWND child, HWND dialog) {
    RECT r;
    GetWindowRect(child, &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ScreenToClient(dialog, &tl);
    ScreenToClient(dialog, &br);
    return RECT{tl.x, tl.y, br.x, br.y};
}

class DialogCreate : public DialogTest {
protected:
    // Some tests call this a second time to start again, so the statics are cleared here and not
    // just at their definition.
    void SetUp() override {
        DialogTest::SetUp();
        s_dialog = HWND();
        s_result = 0;
    }
    // The program runs until it is idle before this returns, so the tests look at a finished
    // dialog. The parameter travels to WM_INITDIALOG as its lParam.
    void Create(const DialogTemplate& t, LPARAM param = 0) {
        std::vector<BYTE> bytes = Bytes(t);
        Run([bytes, param](HINSTANCE instance, HWND owner) {
            s_dialog = CreateDialogIndirectParam(instance, bytes.data(), owner, TestDlgProc, param);
        });
    }
};

TEST_F(DialogCreate, AboutTemplateBecomesControlsInPixelsInTemplateOrder) {
    Create(AboutTemplate(), 7);
    ASSERT_TRUE(IsWindow(s_dialog));
    char cls[16];
    GetClassName(s_dialog, cls, sizeof cls);
    EXPECT_STREQ(cls, WC_DIALOG);

    // The client area is 214 x 56 units = 428 x 112 pixels, its corner 16, 16 units
    // (32, 32 pixels) from the corner of the owner's client area.
    RECT client;
    GetClientRect(s_dialog, &client);
    EXPECT_EQ(client.right, 428);
    EXPECT_EQ(client.bottom, 112);
    // Both client corners are turned into screen points so that their distance can be compared. It
    // is free of the widths of captions and borders.
    POINT origin{0, 0}, ownerOrigin{0, 0};
    ClientToScreen(s_dialog, &origin);
    ClientToScreen(Owner(), &ownerOrigin);
    EXPECT_EQ(origin.x, ownerOrigin.x + 32);
    EXPECT_EQ(origin.y, ownerOrigin.y + 32);
    EXPECT_FALSE(IsWindowVisible(s_dialog)) << "the template has no WS_VISIBLE";
    EXPECT_EQ(GetWindow(s_dialog, GW_OWNER), Owner());
    EXPECT_TRUE(GetWindowLong(s_dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);

    // The pixel values follow from AboutTemplate by doubling. The second static at 53, 6 with size
    // 107 x 8 becomes left 106, top 12, right 320, bottom 28. The icons would be 36 x 40 by that
    // rule, but they are expected at 32 x 32.
    struct Expected {
        int id;
        const char* cls;
        RECT rect;  // dialog client coordinates
    };
    // Icon controls take the icon's 32 x 32, whatever size the template gives them.
    const Expected kControls[] = {
        {0xFFFF, "STATIC", {16, 16, 48, 48}},
        {0xFFFF, "STATIC", {106, 12, 320, 28}},
        {0xFFFF, "STATIC", {74, 44, 354, 60}},
        {0xFFFF, "STATIC", {376, 16, 408, 48}},
        {IDOK, "BUTTON", {164, 76, 264, 104}},
    };
    std::vector<HWND> controls;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so this order equals the
    // template order only if each new control is placed under the earlier ones.
    for (HWND c = GetWindow(s_dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        controls.push_back(c);
    // Must hold before the loop, which indexes kControls by the number of windows found.
    ASSERT_EQ(controls.size(), std::size(kControls));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i));
        EXPECT_EQ(GetDlgCtrlID(controls[i]), kControls[i].id);
        GetClassName(controls[i], cls, sizeof cls);
        EXPECT_STREQ(cls, kControls[i].cls);
        RECT r = ClientRectOf(controls[i], s_dialog);
        EXPECT_EQ(r.left, kControls[i].rect.left);
        EXPECT_EQ(r.top, kControls[i].rect.top);
        EXPECT_EQ(r.right, kControls[i].rect.right);
        EXPECT_EQ(r.bottom, kControls[i].rect.bottom);
    }
    EXPECT_NE(SendMessage(controls[0], STM_GETICON, 0, 0), 0) << "icon 2 of the instance";
    EXPECT_NE(SendMessage(controls[3], STM_GETICON, 0, 0), 0) << "icon 101 of the instance";
    // Two different handles show that each control loaded the icon of its own number.
    EXPECT_NE(SendMessage(controls[0], STM_GETICON, 0, 0), SendMessage(controls[3], STM_GETICON, 0, 0));
    char text[64];
    EXPECT_EQ(GetDlgItemText(s_dialog, IDOK, text, sizeof text), 2);
    EXPECT_STREQ(text, "OK");

    // WM_INITDIALOG comes once every control exists, naming the first tab stop; answered
    // TRUE, that control gets the focus. The OK button is the default one.
    ASSERT_EQ(Log().lines.size(), 1u);
    EXPECT_EQ(Log().lines[0], "WM_INITDIALOG focus=1 param=7");
    EXPECT_EQ(GetFocus(), GetDlgItem(s_dialog, IDOK));
    // The low word is the id of the default button and the high word says that there is one.
    EXPECT_EQ(DWORD(SendMessage(s_dialog, DM_GETDEFID, 0, 0)), DWORD(MAKELONG(IDOK, DC_HASDEFID)));
    EXPECT_EQ(m_events, std::vector<std::string>{"dialog " + AboutTemplate().caption});
}

TEST_F(DialogCreate, InitDialogAnsweringFalseKeepsTheFocusItSetAndVisibleTemplatesShow) {
    // The answers are set before Create, because TestDlgProc reads them while the dialog is being
    // made. Cancel is the second tab stop, so the focus shows whether the dialog manager moved it
    // to OK after the FALSE answer.
    Log().initResult = FALSE;
    Log().initFocus = IDCANCEL;
    DialogTemplate t = ButtonsTemplate();
    t.style |= WS_VISIBLE;
    Create(t);
    ASSERT_TRUE(IsWindow(s_dialog));
    EXPECT_TRUE(IsWindowVisible(s_dialog));
    EXPECT_EQ(GetActiveWindow(), s_dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(s_dialog, IDCANCEL)) << "not moved to the first tab stop";
}

TEST_F(DialogCreate, ADialogIsKeptOnTheScreen) {
    DialogTemplate t = ButtonsTemplate();
    // DS_ABSALIGN makes the position relative to the screen of 640 x 480. At 600, 500 pixels with
    // a client area of 400 x 160, the box would pass both edges, so it is expected to be moved
    // until its right and bottom borders meet them.
    t.x = 300;  // 600 pixels: the box would leave the screen on the right
    t.y = 250;
    t.style |= DS_ABSALIGN;
    Create(t);
    ASSERT_TRUE(IsWindow(s_dialog));
    RECT r;
    GetWindowRect(s_dialog, &r);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
}

TEST_F(DialogCreate, AControlThatCannotBeMadeFailsTheDialogAndLeavesNothing) {
    DialogTemplate t = ButtonsTemplate();
    DialogItemTemplate bad = Item(0, 200, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, "");
    bad.className = "NOSUCHCLASS";
    // Placed third, so that a static and the OK button already exist when the failure comes and
    // have to be destroyed again.
    t.items.insert(t.items.begin() + 2, bad);
    std::vector<BYTE> bytes = Bytes(t);
    long windowsBefore = 0;
    HWND modeless;
    Run([&](HINSTANCE instance, HWND owner) {
        // Counted inside the program, when the owner exists but no dialog does. The same count
        // afterwards shows that neither attempt left a window behind.
        windowsBefore = win16::HeldBy("DLGTEST", win16::Held::Window);
        modeless = CreateDialogIndirect(instance, bytes.data(), owner, TestDlgProc);
        // The modal call has one more thing to undo, as it disables the owner while its box is up.
        // It reports failure with -1, where the modeless call gives a null handle.
        s_result = DialogBoxIndirect(instance, bytes.data(), owner, TestDlgProc);
    });
    EXPECT_FALSE(modeless);
    EXPECT_EQ(s_result, -1);
    EXPECT_EQ(win16::HeldBy("DLGTEST", win16::Held::Window), windowsBefore);
    EXPECT_TRUE(IsWindowEnabled(Owner())) << "the owner is given back";
    EXPECT_TRUE(Log().lines.empty()) << "no WM_INITDIALOG for a dialog that failed";
    EXPECT_TRUE(m_events.empty());
}

TEST_F(DialogCreate, ATemplatesMenuBarIsLoadedAndGoesWithTheDialog) {
    DialogTemplate t = ButtonsTemplate();
    // Number 5 is the menu that DialogTest::SetUp puts into the module.
    t.menu = win16::ResourceName{"", 5, true};
    Create(t);
    ASSERT_TRUE(IsWindow(s_dialog));
    EXPECT_TRUE(GetMenu(s_dialog));
    RECT client;
    GetClientRect(s_dialog, &client);
    // 80 units are 160 pixels. If the menu bar were not added to the window's height, it would
    // take its rows from the client area.
    EXPECT_EQ(client.bottom, 160) << "the menu bar comes on top of the template's size";
    EXPECT_GT(win16::HeldBy("DLGTEST", win16::Held::Menu), 0);
    DestroyWindow(s_dialog);
    // The program holds no menu after the dialog is gone, so destroying the window also freed the
    // menu that was loaded for it.
    EXPECT_EQ(win16::HeldBy("DLGTEST", win16::Held::Menu), 0);

    // A menu the module does not have fails the dialog.
    t.menu.number = 6;
    std::vector<BYTE> bytes = win16::BuildDialogTemplate(t);
    s_dialog = HWND(WORD(1));
    // The second part needs a new run of the program, so the platform is reset and SetUp registers
    // the module and empties the log again.
    win16::ResetPlatform();
    SetUp();
    Run([bytes](HINSTANCE instance, HWND owner) {
        s_dialog = CreateDialogIndirect(instance, bytes.data(), owner, TestDlgProc);
    });
    EXPECT_FALSE(s_dialog);
}

TEST_F(DialogCreate, TemplatesAreFoundByNameInTheInstanceModule) {
    struct Case {
        const char* what;
        LPCSTR name;
        bool found;
    };
    const Case kCases[] = {
        {"number", MAKEINTRESOURCE(100), true},
        {"#number", "#100", true},
        {"missing", MAKEINTRESOURCE(99), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        win16::ResetPlatform();
        SetUp();
        LPCSTR name = c.name;
        // 99 is neither -1 nor IDOK, so finding it unchanged after Run means that DialogBox has
        // not returned yet.
        s_result = 99;
        // Run comes back while the program still sits in the dialog's own message loop. The test
        // can then act on the open box from outside.
        Run([name](HINSTANCE instance, HWND owner) { s_result = DialogBox(instance, name, owner, TestDlgProc); });
        if (!c.found) {
            EXPECT_EQ(s_result, -1);
            EXPECT_TRUE(IsWindowEnabled(Owner()));
            continue;
        }
        EXPECT_EQ(s_result, 99) << "still running";
        HWND dialog = GetActiveWindow();
        EXPECT_NE(dialog, Owner());
        EXPECT_TRUE(IsWindowVisible(dialog)) << "DialogBox shows a template without WS_VISIBLE";
        // Return presses the default button; its WM_COMMAND makes TestDlgProc call EndDialog with
        // IDOK, and DialogBox returns that value in the program.
        Key(VK_RETURN);
        EXPECT_EQ(s_result, IDOK);
        EXPECT_FALSE(IsWindow(dialog));
    }
}

}  // namespace
