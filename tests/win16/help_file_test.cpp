// The help file reader: what a good file gives, and every kind of damage reported with its
// line instead of a file shown half.
#include "win16/help/help_file.h"

#include <gtest/gtest.h>

namespace {

using win16::help::HelpFile;
using win16::help::HelpSpan;
using win16::help::ParseHelpFile;

// Double-byte characters whose second byte looks like ASCII that matters to the reader:
// ポ ends in a bar, ボ in an opening brace, マ in a closing one, ソ in a backslash.
#define ICON "\x83\x41\x83\x43\x83\x52\x83\x93"  // アイコン
#define PO "\x83\x7C"                            // ポ, second byte '|'
#define BO "\x83\x7B"                            // ボ, second byte '{'
#define MA "\x83\x7D"                            // マ, second byte '}'
#define SO "\x83\x5C"                            // ソ, second byte '\'

TEST(HelpFileReader, AGoodFileGivesItsTopicsParagraphsAndJumps) {
    const char* text =
        ".help 1\r\n"
        "; a comment\r\n"
        ".title Kestrilon " ICON "\r\n"
        ".contents 0x20002\r\n"
        ".topic 1 " ICON "\r\n"
        "First line, \r\n"
        "joined; {" ICON " " PO "|0x20002} and {{braces}}.\r\n"
        "\r\n"
        "..dot and " BO MA SO " text\r\n"
        ".topic 131074 Main\n"  // LF alone will do
        "{a|b|1}\n"
        "{" BO MA "|1}\n";
    auto result = ParseHelpFile(text);
    ASSERT_TRUE(result.file) << result.error << " at line " << result.line;
    const HelpFile& f = *result.file;
    EXPECT_EQ(f.title, "Kestrilon " ICON);
    EXPECT_EQ(f.contents, 0x20002u);
    ASSERT_EQ(f.topics.size(), 2u);
    EXPECT_EQ(f.topics[0].context, 1u);
    EXPECT_EQ(f.topics[0].title, ICON);
    ASSERT_EQ(f.topics[0].paragraphs.size(), 2u);
    EXPECT_EQ(f.topics[0].paragraphs[0].spans,
              (std::vector<HelpSpan>{{"First line, joined; ", std::nullopt},
                                     {ICON " " PO, 0x20002u},
                                     {" and {braces}.", std::nullopt}}));
    EXPECT_EQ(f.topics[0].paragraphs[1].spans, (std::vector<HelpSpan>{{".dot and " BO MA SO " text", std::nullopt}}));
    EXPECT_EQ(f.topics[1].context, 0x20002u);
    // The last bar ends the text: a bar may stand in a jump's text; so may characters
    // whose second bytes are braces.
    EXPECT_EQ(f.topics[1].paragraphs[0].spans, (std::vector<HelpSpan>{{"a|b", 1u}, {BO MA, 1u}}));
    EXPECT_EQ(f.Find(0x20002), &f.topics[1]);
    EXPECT_EQ(f.Find(7), nullptr);
    EXPECT_EQ(f.IndexOf(1), 0);
    EXPECT_EQ(f.topics[0].PlainText(), "First line, joined; " ICON " " PO " and {braces}.\r\n.dot and " BO MA SO " text\r\n");

    // Without .contents the first topic is the contents.
    auto plain = ParseHelpFile(".help 1\n.topic 0x10 T\nx\n");
    ASSERT_TRUE(plain.file) << plain.error;
    EXPECT_EQ(plain.file->contents, 0x10u);
    EXPECT_EQ(plain.file->title, "");
}

TEST(HelpFileReader, DamageIsReportedWithItsLine) {
    struct Case {
        std::string text;
        int line;
        const char* mentions;
    } cases[] = {
        {"", 0, "empty"},
        {"MZ\x90\x00", 1, "not a help file"},
        {"[OPTIONS]\r\nTITLE=x\r\n", 1, "not a help file"},
        {".help 2\n.topic 1 T\n", 1, "version 2"},
        {".help 1\n", 0, "no topic"},
        {".help 1\n; only a comment\n", 0, "no topic"},
        {".help 1\ntext\n.topic 1 T\n", 2, "before the first topic"},
        {".help 1\n.topic T\n", 2, "context number"},
        {".help 1\n.topic 1\n", 2, "no title"},
        {".help 1\n.topic -1 T\n", 2, "context number"},
        {".help 1\n.topic 0x100000000 T\n", 2, "context number"},
        {".help 1\n.topic 99999999999 T\n", 2, "context number"},
        {".help 1\n.topic 0x T\n", 2, "context number"},
        {".help 1\n.topic 1 A\n.topic 0x1 B\n", 3, "second topic"},
        {".help 1\n.topic 1 A\n.title late\n", 3, "after the first topic"},
        {".help 1\n.title a\n.title b\n.topic 1 A\n", 3, "second .title"},
        {".help 1\n.title\n.topic 1 A\n", 2, "no text"},
        {".help 1\n.contents 2\n.topic 1 A\n", 2, "no topic has"},
        {".help 1\n.contents x\n.topic 1 A\n", 2, "context number"},
        {".help 1\n.topic 1 A\n.bold x\n", 3, "unknown line .bold"},
        {".help 1\n.topic 1 A\nsee {here|2}\n", 3, "no topic has"},
        {".help 1\n.topic 1 A\nsee {here|x}\n", 3, "no context number"},
        {".help 1\n.topic 1 A\nsee {here}\n", 3, "without its context"},
        {".help 1\n.topic 1 A\nsee {|1}\n", 3, "without text"},
        {".help 1\n.topic 1 A\nsee {  |1}\n", 3, "without text"},
        {".help 1\n.topic 1 A\nsee {here|1\n}\n", 3, "not closed"},
        {".help 1\n.topic 1 A\nsee {a{b|1}\n", 3, "not closed"},
        {".help 1\n.topic 1 A\nstray } here\n", 3, "outside a jump"},
        // A double-byte character whose second byte would be the line end is cut short.
        {".help 1\n.topic 1 A\ntext \x83\n", 3, "cut short"},
        {".help 1\n.topic 1 \x83\n", 2, "cut short"},
        {".help 1\n.topic 1 A\n\x83", 3, "cut short"},
        {std::string(".help 1\n.topic 1 A\nnul\0byte\n", 27), 3, "NUL"},
        {std::string(".help 1\n.title a\0b\n.topic 1 A\n", 30), 2, "NUL"},
    };
    for (const Case& c : cases) {
        auto result = ParseHelpFile(c.text);
        EXPECT_FALSE(result.file) << c.text;
        EXPECT_EQ(result.line, c.line) << c.text << " -> " << result.error;
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << c.text << " -> " << result.error;
    }

    std::string huge = ".help 1\n.topic 1 A\n" + std::string(win16::help::kMaxHelpFileSize, 'x');
    auto tooLarge = ParseHelpFile(huge);
    EXPECT_FALSE(tooLarge.file);
    EXPECT_NE(tooLarge.error.find("larger than"), std::string::npos);
}

}  // namespace
