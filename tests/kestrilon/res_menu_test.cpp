// Menu 2 and accelerator table 2, the load options of every resource, and what the module
// carries besides.
#include "res_fixture.h"

#include "res/resource.h"
#include "win16/user/resource_formats.h"
#include "win16/user/user.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

using res_test::Cp932;
using res_test::Data;

namespace {

struct FlatItem {
    int level;
    std::string text;
    WORD id;
    WORD flags;  // MF_END included
};

void Flatten(const std::vector<win16::MenuItemTemplate>& items, int level, std::vector<FlatItem>& out) {
    for (const win16::MenuItemTemplate& item : items) {
        out.push_back({level, item.text, item.id, item.flags});
        Flatten(item.items, level + 1, out);
    }
}

TEST(KestrilonMenu, ThreePopupsWithTheirItemsTextsAndCommands) {
    // The control bytes are split from the letters after them: "\x1E" "F" is 0x1E then F.
    struct Case {
        int level;
        const char* utf8;
        WORD id;
        WORD flags;
    } const cases[] = {
        {0, "ｱｲｺﾝ(\x1E" "F\x1F" "ﾌ)", 0, MF_POPUP},
        {1, "設定(\x1E" "S\x1F" "ｾ)...\tEnter", ID_ICON_SETTINGS, 0},
        {1, "デフォルトに戻す(\x1E" "D\x1F" "ﾃ)\tDel", ID_ICON_DEFAULT, 0},
        {1, "", 0, 0},  // separator
        {1, "終了(\x1E" "X\x1F" "ﾘ)", ID_APP_EXIT, MF_END},
        {0, "ｵﾌﾟｼｮﾝ(\x1E" "O\x1F" "ｵ)", 0, MF_POPUP},
        {1, "ウィンドウを隠す(\x1E" "H\x1F" "ｶ)", ID_OPTION_HIDE, MF_END},
        {0, "ﾍﾙﾌﾟ(\x1E" "H\x1F" "ﾍ)", 0, MF_POPUP | MF_END},  // in line with the others: no MF_HELP
        {1, "目次(\x1E" "C\x1F" "ﾓ)", ID_HELP_INDEX, 0},
        {1, "ヘルプの使い方(\x1E" "H\x1F" "ﾍ)", ID_HELP_USING, 0},
        {1, "", 0, 0},
        {1, "バージョン情報(\x1E" "A\x1F" "ﾊ)...", ID_APP_ABOUT, MF_END},
    };
    std::optional<std::vector<win16::MenuItemTemplate>> menu = win16::ParseMenuTemplate(Data(RT_MENU, IDR_MAINFRAME));
    ASSERT_TRUE(menu);
    std::vector<FlatItem> items;
    Flatten(*menu, 0, items);
    ASSERT_EQ(items.size(), std::size(cases));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("item " + std::to_string(i) + ": " + c.utf8);
        EXPECT_EQ(items[i].level, c.level);
        EXPECT_EQ(items[i].text, Cp932(c.utf8)) << win16::cp932::ToUtf8(items[i].text);
        EXPECT_EQ(items[i].id, c.id);
        EXPECT_EQ(items[i].flags, c.flags);  // enabled, unchecked, nothing else
        EXPECT_EQ(items[i].text.find('&'), std::string::npos);
    }
    EXPECT_EQ(ID_ICON_SETTINGS, 0x8000);
    EXPECT_EQ(ID_APP_EXIT, 0xE141);

    // The first popup's text as stored: half-width kana are single bytes, the marks are
    // inside the parentheses.
    EXPECT_EQ((*menu)[0].text, "\xB1\xB2\xBA\xDD(\x1E" "F\x1F\xCC)");
}

TEST(KestrilonAccelerators, FourEntriesWithTheirFlagsAndTheEndMark) {
    const std::vector<BYTE> expected = {
        0x03, 0x2E, 0x00, 0x01, 0x80,  // Del       ID_ICON_DEFAULT
        0x03, 0x70, 0x00, 0x45, 0xE1,  // F1        ID_HELP
        0x07, 0x70, 0x00, 0x44, 0xE1,  // Shift+F1  ID_CONTEXT_HELP
        0x83, 0x0D, 0x00, 0x00, 0x80,  // Enter     ID_ICON_SETTINGS, end of the table
    };
    std::span<const BYTE> data = Data(RT_ACCELERATOR, IDR_MAINFRAME);
    EXPECT_EQ(std::vector<BYTE>(data.begin(), data.end()), expected);

    std::optional<std::vector<win16::AccelEntry>> table = win16::ParseAcceleratorTable(data);
    ASSERT_TRUE(table);
    const struct {
        BYTE flags;
        WORD key;
        WORD command;
    } entries[] = {
        {FVIRTKEY | FNOINVERT, VK_DELETE, ID_ICON_DEFAULT},
        {FVIRTKEY | FNOINVERT, VK_F1, ID_HELP},
        {FVIRTKEY | FNOINVERT | FSHIFT, VK_F1, ID_CONTEXT_HELP},
        {FVIRTKEY | FNOINVERT | win16::kAccelEnd, VK_RETURN, ID_ICON_SETTINGS},
    };
    ASSERT_EQ(table->size(), std::size(entries));
    for (std::size_t i = 0; i < table->size(); ++i) {
        EXPECT_EQ((*table)[i].flags, entries[i].flags) << i;
        EXPECT_EQ((*table)[i].key, entries[i].key) << i;
        EXPECT_EQ((*table)[i].command, entries[i].command) << i;
    }
}

TEST(KestrilonResources, EveryResourceWithItsLoadOptions) {
    // Moveable and pure; the menu and the accelerators preloaded; all but the accelerator
    // table discardable. The images of the two icons are RT_ICON 1 and 2.
    constexpr WORD kPlain = win16::kResourceMoveable | win16::kResourcePure;
    constexpr WORD kDiscardable = kPlain | win16::kResourceDiscardable;
    const std::set<std::tuple<WORD, WORD, WORD>> expected = {
        {RT_GROUP_ICON, IDR_MAINFRAME, kDiscardable},
        {RT_GROUP_ICON, IDI_LOGO, kDiscardable},
        {RT_ICON, 1, kDiscardable},
        {RT_ICON, 2, kDiscardable},
        {RT_MENU, IDR_MAINFRAME, kDiscardable | win16::kResourcePreload},
        {RT_ACCELERATOR, IDR_MAINFRAME, kPlain | win16::kResourcePreload},
        {RT_DIALOG, IDD_ABOUTBOX, kDiscardable},
        {RT_DIALOG, IDD_ICONSET, kDiscardable},
        // String blocks: 2; 128..130; 1024; 2048..2050; 57344; 61703.
        {RT_STRING, 1, kDiscardable},
        {RT_STRING, 9, kDiscardable},
        {RT_STRING, 65, kDiscardable},
        {RT_STRING, 129, kDiscardable},
        {RT_STRING, 3585, kDiscardable},
        {RT_STRING, 3857, kDiscardable},
    };
    std::set<std::tuple<WORD, WORD, WORD>> got;
    for (const win16::Resource& r : KestrilonModuleResources()) {
        EXPECT_TRUE(r.name.empty()) << r.name;
        EXPECT_TRUE(got.insert({r.type, r.id, r.flags}).second) << "twice: " << r.type << " " << r.id;
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(KestrilonModuleResources().size(), KestrilonResources().size());
}

}  // namespace
