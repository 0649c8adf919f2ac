// The binary templates of menus, accelerator tables, dialogs and string tables: exact bytes
// of small fixtures, decoding what is encoded, and refusing damaged data.
#include "win16/user/resource_formats.h"
#include "win16/user/user.h"

#include <gtest/gtest.h>

#include <vector>

using win16::AccelEntry;
using win16::DialogItemTemplate;
using win16::DialogTemplate;
using win16::MenuItemTemplate;

namespace {

using Bytes = std::vector<BYTE>;

std::vector<MenuItemTemplate> SmallMenu() {
    MenuItemTemplate open{0, 10, "Open", {}};
    MenuItemTemplate separator{};
    MenuItemTemplate quit{MF_GRAYED, 11, "Quit", {}};
    MenuItemTemplate file{MF_POPUP, 0, "File", {open, separator, quit}};
    MenuItemTemplate help{MF_HELP, 12, "Help", {}};
    return {file, help};
}

void ExpectSameMenu(const std::vector<MenuItemTemplate>& got, const std::vector<MenuItemTemplate>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(want[i].text);
        EXPECT_EQ(got[i].flags & ~MF_END, want[i].flags & ~MF_END);
        EXPECT_EQ((got[i].flags & MF_END) != 0, i + 1 == got.size());
        EXPECT_EQ(got[i].id, want[i].id);
        EXPECT_EQ(got[i].text, want[i].text);
        ExpectSameMenu(got[i].items, want[i].items);
    }
}

TEST(ResourceFormats, MenuTemplateBytes) {
    const Bytes expected = {
        0, 0, 0, 0,                                  // version, header size
        0x10, 0x00, 'F', 'i', 'l', 'e', 0,           // popup: no id
        0x00, 0x00, 10, 0, 'O', 'p', 'e', 'n', 0,    //
        0x00, 0x00, 0, 0, 0,                         // separator: flags 0, id 0, no text
        0x81, 0x00, 11, 0, 'Q', 'u', 'i', 't', 0,    // grayed, end of the popup
        0x80, 0x40, 12, 0, 'H', 'e', 'l', 'p', 0,    // help, end of the bar
    };
    EXPECT_EQ(win16::BuildMenuTemplate(SmallMenu()), expected);

    std::optional<std::vector<MenuItemTemplate>> parsed = win16::ParseMenuTemplate(expected);
    ASSERT_TRUE(parsed);
    ExpectSameMenu(*parsed, SmallMenu());
    EXPECT_TRUE((*parsed)[0].IsPopup());
    EXPECT_TRUE((*parsed)[0].items[1].IsSeparator());
    EXPECT_FALSE((*parsed)[0].items[0].IsSeparator());
}

TEST(ResourceFormats, MenuEndMarksComeFromPositionNotFromFlags) {
    std::vector<MenuItemTemplate> items = SmallMenu();
    items[0].flags |= MF_END;            // a stray end mark on a first item is dropped
    items[0].items[2].flags &= ~MF_END;  // and the last of a level always gets one
    EXPECT_EQ(win16::BuildMenuTemplate(items), win16::BuildMenuTemplate(SmallMenu()));
}

TEST(ResourceFormats, DamagedMenuTemplatesAreRefused) {
    const Bytes good = win16::BuildMenuTemplate(SmallMenu());
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(win16::ParseMenuTemplate(std::span(good.data(), n))) << "cut at " << n;

    Bytes noEnd = good;
    noEnd[good.size() - 9] &= BYTE(~MF_END);  // the bar never ends
    EXPECT_FALSE(win16::ParseMenuTemplate(noEnd));
    Bytes version = good;
    version[0] = 1;
    EXPECT_FALSE(win16::ParseMenuTemplate(version));

    // Popups nested far deeper than any program's are damage, not a stack overflow.
    Bytes deep = {0, 0, 0, 0};
    for (int i = 0; i < 10000; ++i)
        deep.insert(deep.end(), {0x10, 0x00, 'x', 0});
    EXPECT_FALSE(win16::ParseMenuTemplate(deep));
}

TEST(ResourceFormats, AcceleratorTableBytes) {
    const std::vector<AccelEntry> entries = {
        {FVIRTKEY | FNOINVERT, VK_DELETE, 0x8001},
        {FVIRTKEY | FSHIFT, VK_F1, 0xE144},
        {0, 'a', 0x1234},
    };
    const Bytes expected = {
        0x03, 0x2E, 0x00, 0x01, 0x80,  //
        0x05, 0x70, 0x00, 0x44, 0xE1,  //
        0x80, 0x61, 0x00, 0x34, 0x12,  // the end mark on the last entry only
    };
    EXPECT_EQ(win16::BuildAcceleratorTable(entries), expected);

    std::optional<std::vector<AccelEntry>> parsed = win16::ParseAcceleratorTable(expected);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 3u);
    EXPECT_EQ((*parsed)[1].flags, FVIRTKEY | FSHIFT);
    EXPECT_EQ((*parsed)[1].key, VK_F1);
    EXPECT_EQ((*parsed)[1].command, 0xE144);
    EXPECT_EQ((*parsed)[2].flags, win16::kAccelEnd);

    // What follows the end mark is not part of the table; a table without one is damaged.
    Bytes trailing = expected;
    trailing.insert(trailing.end(), {1, 2, 3, 4, 5});
    ASSERT_TRUE(win16::ParseAcceleratorTable(trailing));
    EXPECT_EQ(win16::ParseAcceleratorTable(trailing)->size(), 3u);
    Bytes noEnd = expected;
    noEnd[10] = 0;
    EXPECT_FALSE(win16::ParseAcceleratorTable(noEnd));
    for (std::size_t n = 0; n < expected.size(); ++n)
        EXPECT_FALSE(win16::ParseAcceleratorTable(std::span(expected.data(), n))) << "cut at " << n;
}

TEST(ResourceFormats, DialogTemplateBytes) {
    DialogTemplate d;
    d.style = WS_POPUP | DS_SETFONT;
    d.x = 1;
    d.y = 2;
    d.cx = 300;
    d.cy = -4;
    d.caption = "Hi";
    d.pointSize = 10;
    d.faceName = "Sys";
    DialogItemTemplate icon;
    icon.x = 5;
    icon.y = 6;
    icon.cx = 7;
    icon.cy = 8;
    icon.id = 0xFFFF;
    icon.style = WS_CHILD | 3;
    icon.classByte = win16::kDialogClassStatic;
    icon.text = {"", 2, true};
    d.items.push_back(icon);
    const Bytes expected = {
        0x40, 0x00, 0x00, 0x80,                    // style
        1,                                         // items
        1, 0, 2, 0, 0x2C, 0x01, 0xFC, 0xFF,        // x, y, cx, cy
        0,                                         // no menu
        0,                                         // no class
        'H', 'i', 0,                               // caption
        10, 0, 'S', 'y', 's', 0,                   // font
        5, 0, 6, 0, 7, 0, 8, 0, 0xFF, 0xFF,        // item position, size, id -1
        0x03, 0x00, 0x00, 0x40,                    // style
        0x82,                                      // STATIC
        0xFF, 2, 0,                                // text: icon number 2
        0,                                         // no creation data
    };
    EXPECT_EQ(win16::BuildDialogTemplate(d), expected);

    std::optional<DialogTemplate> parsed = win16::ParseDialogTemplate(expected);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->style, d.style);
    EXPECT_EQ(parsed->cx, 300);
    EXPECT_EQ(parsed->cy, -4);
    EXPECT_TRUE(parsed->menu.Empty());
    EXPECT_EQ(parsed->caption, "Hi");
    EXPECT_EQ(parsed->pointSize, 10);
    EXPECT_EQ(parsed->faceName, "Sys");
    ASSERT_EQ(parsed->items.size(), 1u);
    EXPECT_EQ(parsed->items[0].id, 0xFFFF);
    EXPECT_EQ(parsed->items[0].className, "STATIC");
    EXPECT_EQ(parsed->items[0].text, (win16::ResourceName{"", 2, true}));

    for (std::size_t n = 0; n < expected.size(); ++n)
        EXPECT_FALSE(win16::ParseDialogTemplate(std::span(expected.data(), n))) << "cut at " << n;
}

TEST(ResourceFormats, DialogTemplatesWithNamesAndWithoutFont) {
    DialogTemplate d;
    d.style = WS_POPUP | WS_CAPTION;  // no DS_SETFONT: no font fields are written or read
    d.menu = {"", 7, true};
    d.className = "MyDlg";
    d.caption = "\x83\x77\x83\x8B\x83\x76";  // code page 932 bytes pass as they are
    d.pointSize = 99;                         // ignored without DS_SETFONT
    d.faceName = "ignored";
    DialogItemTemplate custom;
    custom.className = "MyControl";
    custom.text = {"text", 0, false};
    custom.extra = {9, 8, 7};
    DialogItemTemplate byName;
    byName.className = "listbox";  // a predefined class given by name keeps its name
    d.items = {custom, byName};

    Bytes bytes = win16::BuildDialogTemplate(d);
    std::optional<DialogTemplate> parsed = win16::ParseDialogTemplate(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->menu, (win16::ResourceName{"", 7, true}));
    EXPECT_EQ(parsed->className, "MyDlg");
    EXPECT_EQ(parsed->caption, d.caption);
    EXPECT_EQ(parsed->pointSize, 0);
    EXPECT_EQ(parsed->faceName, "");
    ASSERT_EQ(parsed->items.size(), 2u);
    EXPECT_EQ(parsed->items[0].classByte, 0);
    EXPECT_EQ(parsed->items[0].className, "MyControl");
    EXPECT_EQ(parsed->items[0].text.text, "text");
    EXPECT_EQ(parsed->items[0].extra, (Bytes{9, 8, 7}));
    EXPECT_EQ(parsed->items[1].className, "listbox");
    EXPECT_EQ(parsed->items[1].classByte, win16::kDialogClassListBox);

    // A named menu is a string; the item count byte cannot claim more items than there are.
    d.menu = {"MAINMENU", 0, false};
    parsed = win16::ParseDialogTemplate(win16::BuildDialogTemplate(d));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->menu.text, "MAINMENU");
    Bytes more = win16::BuildDialogTemplate(d);
    more[4] = 3;
    EXPECT_FALSE(win16::ParseDialogTemplate(more));
}

TEST(ResourceFormats, ClassNamesAndBytes) {
    const struct {
        BYTE classByte;
        const char* name;
    } cases[] = {
        {0x80, "BUTTON"}, {0x81, "EDIT"}, {0x82, "STATIC"}, {0x83, "LISTBOX"}, {0x84, "SCROLLBAR"}, {0x85, "COMBOBOX"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(win16::DialogClassName(c.classByte), c.name);
        EXPECT_EQ(win16::DialogClassByte(c.name), c.classByte);
    }
    EXPECT_EQ(win16::DialogClassByte("Button"), 0x80);
    EXPECT_EQ(win16::DialogClassByte("BUTTONS"), 0);
    EXPECT_STREQ(win16::DialogClassName(0x86), "");
}

TEST(ResourceFormats, StringTableLookUp) {
    // Block 2 holds strings 16..31: 17 is "ab", 20 is "c", every other slot empty.
    win16::Resource block;
    block.type = RT_STRING;
    block.id = 2;
    block.data = {0, 2, 'a', 'b', 0, 0, 1, 'c', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    win16::Resource other = block;
    other.type = RT_MENU;
    other.id = 1;
    std::vector<win16::Resource> resources = {other, block};

    const struct {
        UINT id;
        std::optional<std::string> text;
    } cases[] = {
        {17, "ab"}, {20, "c"}, {16, std::nullopt}, {31, std::nullopt}, {1, std::nullopt}, {33, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(win16::FindStringResource(resources, c.id), c.text) << c.id;

    // A count that runs past the block's end is damage: nothing is read beyond it.
    resources[1].data = {0, 200, 'a'};
    EXPECT_EQ(win16::FindStringResource(resources, 17), std::nullopt);
    EXPECT_EQ(win16::FindStringResource(resources, 16), std::nullopt);
}

}  // namespace
