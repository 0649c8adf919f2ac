// Drawing of dialogs and their controls: WM_CTLCOLOR's brush and colours, the static
// control's alignments and access-key marks, and golden images of a dialog with icons,
// text and a default button, and of a message box.
#include "dialog_fixture.h"
#include "gdi_test_util.h"

#include <set>

namespace {

using namespace dlgtest;
using win16::DialogTemplate;

HWND s_dialog;
int s_result = 0;

constexpr std::uint32_t kWhite = 0xFFFFFF;

// Drops the top byte of the pixel so that colours compare as plain 24-bit values.
std::uint32_t ScreenAt(int x, int y) { return win16::Screen().At(x, y) & 0xFFFFFF; }

// Columns [first, last] of the screen rectangle holding pixels other than `background`.
std::pair<int, int> InkColumns(const RECT& r, std::uint32_t background, int* count = nullptr) {
    // Columns are visited from left to right, so the first hit fixes the left edge and the latest
    // hit is the right edge. Without ink both stay -1, which callers test before using them.
    int first = -1, last = -1, n = 0;
    for (int x = r.left; x < r.right; ++x)
        for (int y = r.top; y < r.bottom; ++y)
            if (ScreenAt(x, y) != background) {
                if (first < 0)
                    first = x;
                last = x;
                ++n;
            }
    if (count)
        *count = n;
    return {first, last};
}

class DialogDraw : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        s_dialog = HWND();
        s_result = 0;
    }
    // The brush is made before the dialog, so that it is there for the first WM_CTLCOLOR that
    // TestDlgProc answers. The extra ShowWindow is needed for templates without WS_VISIBLE, such
    // as AboutTemplate.
    void OpenModeless(const DialogTemplate& t, bool grey) {
        std::vector<BYTE> bytes = win16::BuildDialogTemplate(t);
        Run([bytes, grey](HINSTANCE instance, HWND owner) {
            if (grey)
                Log().dialogBrush = CreateSolidBrush(kGrey);
            s_dialog = CreateDialogIndirect(instance, bytes.data(), owner, TestDlgProc);
            ShowWindow(s_dialog, SW_SHOWNORMAL);
        });
        ASSERT_TRUE(IsWindow(s_dialog));
    }
    // The index counts from 0 in template order and must be below the number of controls, as the
    // walk doesn't check for the end.
    RECT ScreenRectOf(int index) const {
        HWND c = GetWindow(s_dialog, GW_CHILD);
        for (int i = 0; i < index; ++i)
            c = GetWindow(c, GW_HWNDNEXT);
        RECT r;
        GetWindowRect(c, &r);
        return r;
    }
};

TEST_F(DialogDraw, TheDialogProceduresBrushPaintsTheDialogAndItsControls) {
    OpenModeless(AboutTemplate(), true);
    RECT client;
    GetClientRect(s_dialog, &client);
    // A point near the corner, clear of the first control, which starts at 16, 16.
    POINT corner{2, 2};
    ClientToScreen(s_dialog, &corner);
    EXPECT_EQ(ScreenAt(corner.x, corner.y), 0xC0C0C0u) << "the dialog";
    RECT text = ScreenRectOf(1);
    EXPECT_EQ(ScreenAt(text.right - 1, text.bottom - 1), 0xC0C0C0u) << "behind a text";
    RECT ok = ScreenRectOf(4);
    EXPECT_EQ(ScreenAt(ok.left, ok.top), 0xC0C0C0u) << "a button's cut corner";
    // Painting may ask for the same kind several times, so the repeats are folded into a set. It
    // must hold exactly the dialog, the static and the button kinds.
    std::set<int> kinds(Log().ctlColors.begin(), Log().ctlColors.end());
    EXPECT_EQ(kinds, (std::set<int>{CTLCOLOR_DLG, CTLCOLOR_STATIC, CTLCOLOR_BTN}));
    // Black text on the grey: the text's ink is black.
    int ink = 0;
    InkColumns(text, 0xC0C0C0, &ink);
    // Without this the loop below would also pass for a text that was not drawn at all.
    EXPECT_GT(ink, 0);
    for (int x = text.left; x < text.right; ++x)
        for (int y = text.top; y < text.bottom; ++y)
            ASSERT_TRUE(ScreenAt(x, y) == 0xC0C0C0u || ScreenAt(x, y) == 0u) << x << "," << y;
}

TEST_F(DialogDraw, WithoutAnAnswerDialogsAreWhite) {
    OpenModeless(AboutTemplate(), false);
    POINT corner{2, 2};
    ClientToScreen(s_dialog, &corner);
    EXPECT_EQ(ScreenAt(corner.x, corner.y), kWhite);
    RECT text = ScreenRectOf(1);
    EXPECT_EQ(ScreenAt(text.right - 1, text.bottom - 1), kWhite);
}

TEST_F(DialogDraw, StaticTextAlignsAndDrawsAccessKeyMarksAsUnderlines) {
    DialogTemplate t = ButtonsTemplate();
    t.items.clear();
    // 50 units = 100 pixels wide; "Ab" is 16 pixels.
    const struct {
        DWORD style;
        const char* text;
    } kStatics[] = {
        {SS_LEFT, "Ab"},
        {SS_CENTER, "Ab"},
        {SS_RIGHT, "Ab"},
        {SS_LEFT, "\x1E" "Ab"},
        {SS_LEFT | SS_NOPREFIX, "\x1E" "Ab"},
    };
    int y = 4;
    for (const auto& s : kStatics) {
        t.items.push_back(Item(win16::kDialogClassStatic, 0xFFFF, WS_CHILD | WS_VISIBLE | s.style, 4, y, 50, 8, s.text));
        // A step of 10 units is 20 pixels and each control is 16 high, so no control's ink falls
        // into the rectangle of the next.
        y += 10;
    }
    OpenModeless(t, false);
    int inks[std::size(kStatics)];
    std::pair<int, int> columns[std::size(kStatics)];
    RECT rects[std::size(kStatics)];
    for (std::size_t i = 0; i < std::size(kStatics); ++i) {
        rects[i] = ScreenRectOf(int(i));
        columns[i] = InkColumns(rects[i], kWhite, &inks[i]);
        ASSERT_GE(columns[i].first, 0) << i;
    }
    EXPECT_LT(columns[0].first - rects[0].left, 4) << "left";
    // Adding 1 turns the last inked column into an exclusive edge, like the right side of a RECT.
    // The tolerance of 2 pixels allows for blank columns within the letters.
    EXPECT_NEAR((columns[1].first + columns[1].second + 1) / 2.0, (rects[1].left + rects[1].right) / 2.0, 2.0)
        << "centred";
    EXPECT_GT(columns[2].second, rects[2].right - 4) << "right";
    // The mark is not drawn; the letter after it is underlined.
    EXPECT_EQ(columns[3].first - rects[3].left, columns[0].first - rects[0].left);
    // Equal left and right edges show that the mark takes no room, and the larger pixel count next
    // is the underline.
    EXPECT_EQ(columns[3].second - rects[3].left, columns[0].second - rects[0].left);
    EXPECT_GT(inks[3], inks[0]);
    EXPECT_NE(inks[4], inks[3]) << "SS_NOPREFIX draws the mark as it is";
}

TEST_F(DialogDraw, GoldenDialogWithIconsTextAndDefaultButton) {
    std::vector<BYTE> bytes = win16::BuildDialogTemplate(AboutTemplate());
    Run([bytes](HINSTANCE instance, HWND owner) {
        Log().dialogBrush = CreateSolidBrush(kGrey);
        // This doesn't return until the dialog ends, so the golden image is taken with the box
        // still open. The brush is deleted after Return closes it, and the count of GDI objects
        // must then be 0.
        s_result = DialogBoxIndirect(instance, bytes.data(), owner, TestDlgProc);
        DeleteObject(Log().dialogBrush);
    });
    gdi_test::ExpectMatchesGolden(win16::Screen(), "dialog_about");
    Key(VK_RETURN);
    EXPECT_EQ(s_result, IDOK);
    EXPECT_EQ(win16::HeldBy("DLGTEST", win16::Held::GdiObject), 0);
}

TEST_F(DialogDraw, GoldenMessageBox) {
    Run([](HINSTANCE, HWND owner) {
        // The message box has no procedure of the test behind it; the grey comes from OwnerProc,
        // which answers WM_CTLCOLOR with this brush.
        Log().ownerBrush = CreateSolidBrush(kGrey);
        // プログラムマネージャが起動していません。
        s_result = MessageBox(owner,
                              "\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x83\x7d\x83\x6c\x81\x5b\x83\x57\x83\x83"
                              "\x82\xaa\x8b\x4e\x93\xae\x82\xb5\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1\x81\x42",
                              "Kestrilon", MB_OKCANCEL | MB_ICONEXCLAMATION);
        DeleteObject(Log().ownerBrush);
    });
    gdi_test::ExpectMatchesGolden(win16::Screen(), "dialog_msgbox");
    Key(VK_TAB);  // the focus and the default look move to Cancel
    gdi_test::ExpectMatchesGolden(win16::Screen(), "dialog_msgbox_cancel_focused");
    // Return takes the button that has the focus, so the result is IDCANCEL although OK was the
    // default when the box opened.
    Key(VK_RETURN);
    EXPECT_EQ(s_result, IDCANCEL);
}

}  // namespace
