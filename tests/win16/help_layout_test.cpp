// How the help window breaks a topic into lines: Latin words at blanks, Japanese between any
// two characters but never before closing punctuation, words longer than a line where they
// must; a jump broken over two lines has a rectangle on each.
#include "win16/help/topic_layout.h"

#include <gtest/gtest.h>

namespace {

using win16::help::HelpParagraph;
using win16::help::HelpSpan;
using win16::help::HelpTopic;
using win16::help::LayoutTopic;
using win16::help::TopicLayout;

// The system font's widths: 8 pixels a byte, so 16 for a double-byte character.
int Measure(std::string_view text) { return int(text.size()) * 8; }

constexpr int kLine = 16;

// The text lines of the paragraphs (the title's line left out), runs joined with '|'.
std::vector<std::string> Lines(const TopicLayout& layout) {
    std::vector<std::string> lines;
    int lastY = -1;
    for (std::size_t i = 1; i < layout.runs.size(); ++i) {
        const auto& run = layout.runs[i];
        if (run.y != lastY)
            lines.emplace_back();
        else
            lines.back() += "|";
        lines.back() += run.text;
        lastY = run.y;
    }
    return lines;
}

HelpTopic Topic(std::vector<HelpSpan> spans) { return HelpTopic{1, "T", {HelpParagraph{std::move(spans)}}}; }

#define A "\x82\xa0"  // あ
#define MARU "\x81\x42"  // 。
#define TSU "\x82\xc1"   // っ

TEST(HelpLayout, LinesBreakWhereTheTextAllows) {
    // 16 bytes fit: the width less the two margins of 8.
    constexpr int kWidth = 16 * 8 + 16;
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"words at blanks", "one two three four five", {"one two three", "four five"}},
        {"a blank at the break is dropped", "abcdefgh abcdefg xy", {"abcdefgh abcdefg", "xy"}},
        {"Japanese anywhere", A A A A A A A A A A, {A A A A A A A A, A A}},
        {"no line starts with a full stop", A A A A A A A A MARU A, {A A A A A A A A MARU, A}},
        {"nor with a small kana", A A A A A A A A TSU A, {A A A A A A A A TSU, A}},
        {"a word longer than a line", "abcdefghijklmnopqrstu v", {"abcdefghijklmnop", "qrstu v"}},
        {"Latin after Japanese breaks before the word", A A A A A A A "abcd", {A A A A A A A, "abcd"}},
    };
    for (const Case& c : cases) {
        TopicLayout layout = LayoutTopic(Topic({{c.text, std::nullopt}}), kWidth, kLine, Measure);
        EXPECT_EQ(Lines(layout), c.lines) << c.name;
        for (const auto& run : layout.runs)
            EXPECT_LE(run.x + run.width, kWidth - 8 + (run.text.ends_with(MARU) || run.text.ends_with(TSU) ? 16 : 0)) << c.name << ": " << run.text;
    }
}

TEST(HelpLayout, AJumpOverTwoLinesHasARectangleOnEach) {
    constexpr int kWidth = 16 * 8 + 16;
    TopicLayout layout =
        LayoutTopic(Topic({{"see ", std::nullopt}, {"the other topic", 7u}, {" now", std::nullopt}}), kWidth, kLine,
                    Measure);
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"see |the other", "topic| now"}));
    ASSERT_EQ(layout.jumps.size(), 1u);
    EXPECT_EQ(layout.jumps[0].context, 7u);
    ASSERT_EQ(layout.jumps[0].rects.size(), 2u);
    const RECT& a = layout.jumps[0].rects[0];
    const RECT& b = layout.jumps[0].rects[1];
    // "the other" after "see " on the first line; "topic" from the margin on the second.
    EXPECT_EQ(a.left, 8 + 4 * 8);
    EXPECT_EQ(a.right, 8 + 13 * 8);
    EXPECT_EQ(b.left, 8);
    EXPECT_EQ(b.right, 8 + 5 * 8);
    EXPECT_EQ(b.top, a.top + kLine);
    EXPECT_EQ(b.bottom - b.top, kLine);
    // Below the title, its rule and the gap; the height covers the last line and the margin.
    EXPECT_GT(a.top, layout.ruleY);
    EXPECT_EQ(layout.height, b.bottom + 8);
}

}  // namespace
