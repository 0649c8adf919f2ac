// Dialog templates 100 (About box) and 101 (icon selection): header fields, and every
// control in tab order with its id, class, style, place, size and text.
#include "res_fixture.h"

#include "res/resource.h"
#include "win16/user/resource_formats.h"

#include <gtest/gtest.h>

using res_test::Cp932;
using res_test::Data;

namespace {

// Compares the program's two dialog templates with tables written out by hand. ExpectDialog
// fetches the raw resource, has it parsed and checks the header first and then the controls,
// matching them by position. Table texts are UTF-8 and go through Cp932 before the comparison. The
// last test bypasses that conversion and compares a few texts with literal bytes, so an error in
// Cp932 cannot hide on both sides.
struct ExpectedItem {
    WORD id;
    BYTE classByte;
    DWORD style;
    INT16 x, y, cx, cy;
    const char* utf8;  // the text, when it is one
    // Zero means the control has a text, so rows without an icon can leave this out.
    WORD icon = 0;     // the icon an icon control names by number
};

struct ExpectedDialog {
    WORD number;
    DWORD style;
    INT16 x, y, cx, cy;
    const char* caption;
    WORD points;
    const char* face;
    std::vector<ExpectedItem> items;
};

// A failed ASSERT returns from this function only; the calling test carries on after it.
void ExpectDialog(const ExpectedDialog& want) {
    SCOPED_TRACE("dialog " + std::to_string(want.number));
    std::optional<win16::DialogTemplate> d = win16::ParseDialogTemplate(Data(RT_DIALOG, want.number));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->style, want.style);
    EXPECT_EQ(d->x, want.x);
    EXPECT_EQ(d->y, want.y);
    EXPECT_EQ(d->cx, want.cx);
    EXPECT_EQ(d->cy, want.cy);
    // The table has no columns for menu and class because neither dialog is expected to name one.
    EXPECT_TRUE(d->menu.Empty());
    EXPECT_EQ(d->className, "");
    EXPECT_EQ(d->caption, Cp932(want.caption));
    EXPECT_EQ(d->pointSize, want.points);
    EXPECT_EQ(d->faceName, want.face);
    // The counts must agree before the loop, which indexes both lists with the same i.
    ASSERT_EQ(d->items.size(), want.items.size());
    for (std::size_t i = 0; i < want.items.size(); ++i) {
        const ExpectedItem& w = want.items[i];
        const win16::DialogItemTemplate& item = d->items[i];
        SCOPED_TRACE("control " + std::to_string(i));
        EXPECT_EQ(item.id, w.id);
        EXPECT_EQ(item.classByte, w.classByte);
        EXPECT_EQ(item.style, w.style) << std::hex << item.style;
        EXPECT_EQ(item.x, w.x);
        EXPECT_EQ(item.y, w.y);
        EXPECT_EQ(item.cx, w.cx);
        EXPECT_EQ(item.cy, w.cy);
        // Rows with an icon have a null utf8, so they must not reach the Cp932 call in the other
        // branch.
        if (w.icon) {
            EXPECT_TRUE(item.text.isNumber);
            EXPECT_EQ(item.text.number, w.icon);
        } else {
            EXPECT_FALSE(item.text.isNumber);
            EXPECT_EQ(item.text.text, Cp932(w.utf8)) << win16::cp932::ToUtf8(item.text.text);
            // The labels enclose their key letter between the bytes 0x1E and 0x1F, so no ampersand
            // may be left in a text.
            EXPECT_EQ(item.text.text.find('&'), std::string::npos);
        }
        EXPECT_TRUE(item.extra.empty());
    }
}

// Several controls share this id, which is why controls are matched by position and not by id.
constexpr WORD kNoId = 0xFFFF;  // -1
constexpr BYTE kButton = win16::kDialogClassButton, kEdit = win16::kDialogClassEdit,
               kStatic = win16::kDialogClassStatic, kListBox = win16::kDialogClassListBox;

TEST(KestrilonDialogs, AboutBox) {
    // Pins the number itself: the lookup below uses the same constant and would still succeed if
    // header and resource were renumbered together.
    EXPECT_EQ(IDD_ABOUTBOX, 100);
    ExpectDialog({IDD_ABOUTBOX, 0x80C800C0, 16, 16, 214, 56, "バージョン情報", 10, "System",
                  {
                      {kNoId, kStatic, 0x50020003, 8, 8, 18, 20, nullptr, IDR_MAINFRAME},
                      {kNoId, kStatic, 0x50020000, 53, 6, 107, 8, "Kestrilon  Version 1.05"},
                      {kNoId, kStatic, 0x50020000, 37, 22, 140, 8, "Copyright (C) 1994 Kestrilon"},
                      {kNoId, kStatic, 0x50020003, 188, 8, 18, 20, nullptr, IDI_LOGO},
                      {IDOK, kButton, 0x50030001, 82, 38, 50, 14, "OK"},
                  }});
}

TEST(KestrilonDialogs, IconSelection) {
    EXPECT_EQ(IDD_ICONSET, 101);
    // Literals are split after \x1E because a hex escape takes in every hex digit that follows:
    // "\x1EF" would be one escape, not 0x1E and F. The face name is compared with case, so
    // "system" here differs from the About box's "System".
    ExpectDialog({IDD_ICONSET, 0x90C800C0, 16, 16, 222, 106, "アイコンの設定", 10, "system",
                  {
                      {kNoId, kStatic, 0x50020000, 4, 6, 32, 8, "ﾌｧｲﾙ(\x1E" "F\x1F" "ﾌ):"},
                      {IDC_FILE, kEdit, 0x50830080, 40, 4, 120, 12, ""},
                      {kNoId, kStatic, 0x50020000, 4, 22, 32, 8, "ｱｲｺﾝ(\x1E" "I\x1F" "ｱ):"},
                      {IDC_ICONS, kListBox, 0x50931315, 40, 20, 120, 82, ""},
                      {IDOK, kButton, 0x50030001, 168, 4, 50, 14, "OK"},
                      {IDCANCEL, kButton, 0x50010000, 168, 22, 50, 14, "ｷｬﾝｾﾙ"},
                      // The framework's help command, not an id of its own.
                      {0xE145, kButton, 0x50010000, 168, 44, 50, 14, "ヘルプ(\x1E" "H\x1F" "ﾍ)"},
                      {IDC_BROWSE, kButton, 0x50010000, 168, 66, 50, 14, "参照(\x1E" "B\x1F" "ｻ)..."},
                  }});
}

TEST(KestrilonDialogs, TextsAsStored) {
    // The two blanks before "Version", and the half-width kana of the labels as single bytes.
    std::optional<win16::DialogTemplate> about = win16::ParseDialogTemplate(Data(RT_DIALOG, IDD_ABOUTBOX));
    std::optional<win16::DialogTemplate> icons = win16::ParseDialogTemplate(Data(RT_DIALOG, IDD_ICONSET));
    ASSERT_TRUE(about && icons);
    EXPECT_EQ(about->items[1].text.text, "Kestrilon  Version 1.05");
    // Each half-width kana takes three bytes in UTF-8 but one here: the first four characters
    // become CC A7 B2 D9.
    EXPECT_EQ(icons->items[0].text.text, "\xCC\xA7\xB2\xD9(\x1E" "F\x1F\xCC):");
    EXPECT_EQ(icons->items[5].text.text, "\xB7\xAC\xDD\xBE\xD9");
}

}  // namespace
