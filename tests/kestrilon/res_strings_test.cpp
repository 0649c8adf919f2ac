/*
 * Unpacks Kestrilon's string blocks into a map from string number to code page 932 bytes and
 * compares them with texts kept here in UTF-8. The decoder reports a malformed block itself while
 * it reads, so a test that calls it checks the layout as well as the texts. The same numbers then
 * go through KestrilonString, which has to give the same bytes as the blocks. A last test looks at
 * the block numbers alone.
 */
#include "res/resource.h"
#include "res/strings.h"

#include "win16/kernel/codepage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Decodes RT_STRING blocks the way LoadString reads them: block n, slot k is string
// (n - 1) * 16 + k, a count byte and the bytes. Every byte of a block must be used.
std::map<unsigned, std::string> DecodeStringTable(const std::vector<win16::Resource>& resources) {
    std::map<unsigned, std::string> strings;
    for (const win16::Resource& r : resources) {
        EXPECT_EQ(r.type, RT_STRING);
        EXPECT_TRUE(r.name.empty());
        EXPECT_GE(r.id, 1);
        std::size_t at = 0;
        for (unsigned slot = 0; slot < 16; ++slot) {
            // Unused slots need their zero count byte too, so a block that ends before its
            // sixteenth slot is reported.
            if (at >= r.data.size()) {
                ADD_FAILURE() << "block " << r.id << " ends at slot " << slot;
                break;
            }
            std::size_t length = r.data[at++];
            if (length == 0)
                continue;
            EXPECT_LE(at + length, r.data.size());
            // Block 9, slot 2 gives (9 - 1) * 16 + 2 = 130, which is IDS_BROWSE_FILTER.
            unsigned id = (unsigned(r.id) - 1) * 16 + slot;
            EXPECT_FALSE(strings.count(id)) << id;
            strings[id] = std::string(r.data.begin() + std::ptrdiff_t(at), r.data.begin() + std::ptrdiff_t(at + length));
            at += length;
        }
        EXPECT_EQ(at, r.data.size()) << "block " << r.id;
    }
    return strings;
}

TEST(KestrilonStrings, EveryStringHasItsExactBytesAndNoOtherExists) {
    struct Case {
        unsigned id;
        const char* utf8;
    } const cases[] = {
        {IDR_MAINFRAME, "Kestrilon"},
        {IDS_BROWSE_TITLE, "ファイルの参照"},
        {IDS_BROWSE_DEFEXT, "ico"},
        {IDS_BROWSE_FILTER,
         "ｱｲｺﾝ ﾌｧｲﾙ|*.ico;*.exe;*.dll|ﾌﾟﾛｸﾞﾗﾑ (*.exe)|*.exe|ﾗｲﾌﾞﾗﾘ (*.dll)|*.dll|ｱｲｺﾝ (*.ico)|*.ico|"
         "すべてのﾌｧｲﾙ (*.*)|*.*||"},
        {IDS_RESTORE_DEFAULT, "デフォルトのアイコンに戻します。"},
        {IDS_NO_PROGMAN, "プログラムマネージャが起動していません。"},
        {IDS_FILE_NOT_FOUND, "指定されたファイルが見つかりません。"},
        {IDS_NO_ICON, "指定されたファイルにアイコンがありません。"},
        {AFX_IDS_APP_TITLE, "Kestrilon"},
        {AFX_IDP_FAILED_TO_LAUNCH_HELP, "ヘルプの起動に失敗しました。"},
    };
    std::map<unsigned, std::string> table = DecodeStringTable(KestrilonStringResources());
    // This has to come before the loop: table[c.id] adds an empty entry for a missing number and
    // would change the size.
    EXPECT_EQ(table.size(), std::size(cases));
    for (const Case& c : cases) {
        std::string expected;
        ASSERT_TRUE(win16::cp932::FromUtf8(c.utf8, expected)) << c.id;
        EXPECT_EQ(table[c.id], expected) << c.id << " reads " << win16::cp932::ToUtf8(table[c.id]);
        // Stops the test on null, from which the std::string below must not be built.
        ASSERT_NE(KestrilonString(UINT(c.id)), nullptr) << c.id;
        EXPECT_EQ(std::string(KestrilonString(UINT(c.id))), expected) << c.id;
        EXPECT_EQ(expected.find('&'), std::string::npos) << c.id;
    }
    EXPECT_EQ(KestrilonString(3), nullptr);

    // Half-width katakana are single bytes; the filter ends with two bars.
    const std::string& filter = table[IDS_BROWSE_FILTER];
    EXPECT_EQ(filter.substr(0, 9), "\xB1\xB2\xBA\xDD \xCC\xA7\xB2\xD9");
    // The text has 110 characters; the four of すべての take two bytes each, which makes 114.
    EXPECT_EQ(filter.size(), 114u);
    EXPECT_EQ(filter.substr(filter.size() - 2), "||");
}

TEST(KestrilonStrings, BlocksAreNumberedByTheirFirstString) {
    // Kept in the order delivered, so the comparison also requires ascending blocks without
    // repeats.
    std::vector<unsigned> blocks;
    for (const win16::Resource& r : KestrilonStringResources())
        blocks.push_back(r.id);
    // 2 -> 1; 128..130 -> 9; 1024 -> 65; 2048..2050 -> 129; 57344 -> 3585; 61703 -> 3857.
    EXPECT_EQ(blocks, (std::vector<unsigned>{1, 9, 65, 129, 3585, 3857}));
}

}  // namespace
