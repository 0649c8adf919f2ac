// Scenario lines: the lexer's words and strings, the commands' arguments, and the errors
// that name what is wrong.
#include "desktop/script.h"

#include <gtest/gtest.h>

namespace {

using desktop::LexLine;
using desktop::Token;

// Tokens shown as W(...) or S(...) with the code page 932 bytes in hex where not ASCII.
std::string Show(const desktop::LexedLine& lexed) {
    // A lexer error replaces the tokens, so a case that expects tokens fails with the reason in
    // view.
    if (!lexed.error.empty())
        return "error: " + lexed.error;
    std::string out;
    for (const Token& t : lexed.tokens) {
        out += t.kind == Token::Kind::Word ? "W(" : "S(";
        // A string can lex well and still have no code page 932 form, as the emoji case shows.
        // Refusing it is left to the command, which "pm new" does in the bad commands below.
        if (!t.cp932) {
            out += "<no cp932>";
        } else {
            // The bytes are taken as unsigned. A signed char would make 0x83 negative, and the
            // format would then print it as FFFFFF83.
            for (unsigned char c : *t.cp932) {
                if (c >= 0x20 && c < 0x7F) {
                    out += char(c);
                } else {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "<%02X>", c);
                    out += hex;
                }
            }
        }
        out += ")";
    }
    return out;
}

TEST(ScriptLexer, WordsStringsEscapesAndComments) {
    // A '#' starts a comment unless a number alone follows it and it is not first on the line:
    // "#12" after click is a handle, "#12x" is not. In the converted title, イ is the bytes 83 43,
    // and the second is printable, so it shows as C.
    struct Case {
        const char* line;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"   \t ", ""},
        {"# only a comment", ""},
        {"state", "W(state)"},
        {"  click\t10   20 ", "W(click)W(10)W(20)"},
        {"pm new \"A B\"", "W(pm)W(new)S(A B)"},
        {"type \"\"", "W(type)S()"},
        {"type \"q\\\"b\\\\s\\nn\\tt\"", "W(type)S(q\"b\\s<0A>n<09>t)"},
        {"type \"\\x83\\x5C\"", "W(type)S(<83>\\)"},                      // raw bytes stay raw
        {"type \"\\xfF\"", "W(type)S(<FF>)"},
        {"pm new \"メイン\"", "W(pm)W(new)S(<83><81><83>C<83><93>)"},      // converted
        {"pm new \"ｱ\"", "W(pm)W(new)S(<B1>)"},                            // half-width kana: one byte
        {"pm new \"a # b\" # comment", "W(pm)W(new)S(a # b)"},
        {"state# comment", "W(state)"},
        {"pm new \"x\"# comment", "W(pm)W(new)S(x)"},
        {"click #12 3 4", "W(click)W(#12)W(3)W(4)"},
        {"click #12x", "W(click)"},                                          // not a handle: a comment
        {"#12 looks like a handle but starts the line", ""},
        {"type \"😀\"", "W(type)S(<no cp932>)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(LexLine(c.line)), c.expected) << c.line;
}

TEST(ScriptLexer, MalformedLinesSayWhy) {
    // The second row ends in an escaped quote, which does not close the string. The third ends
    // right after a backslash, which gets its own message because there is nothing left to escape.
    struct Case {
        const char* line;
        const char* mentions;
    } cases[] = {
        {"pm new \"abc", "missing closing quote"},
        {"pm new \"abc\\\"", "missing closing quote"},
        {"pm new \"abc\\", "backslash ends the line"},
        {"type \"\\q\"", "bad escape \\q"},
        {"type \"\\é\"", "bad escape \\é"},
        {"type \"\\x4\"", "bad escape \\x"},
        {"type \"\\xZZ\"", "bad escape \\x"},
        {"pm new \"a\"\"b\"", "followed by a blank"},
        {"pm new ab\"c\"", "quote inside a word"},
        {"state \xC3", "not valid UTF-8"},
        {"state \xC0\x80", "not valid UTF-8"},      // overlong
        {"state \xED\xA0\x80", "not valid UTF-8"},  // surrogate
    };
    for (const Case& c : cases) {
        auto lexed = LexLine(c.line);
        EXPECT_NE(lexed.error.find(c.mentions), std::string::npos) << c.line << " -> " << lexed.error;
    }
}

// Parses a line that must give exactly one command. It uses EXPECT because ASSERT cannot return
// from a function with a result, and falls back to a default value so that an empty list is not
// indexed. If the line gives another kind of command than the caller asks for, std::get throws and
// the test fails.
desktop::CommandArgs ParseOne(const char* line) {
    desktop::Script s = desktop::ParseScript(line);
    EXPECT_EQ(s.error, "") << line;
    EXPECT_EQ(s.commands.size(), 1u) << line;
    return s.commands.empty() ? desktop::CommandArgs{} : s.commands[0].args;
}

TEST(ScriptCommands, ArgumentsAreParsed) {
    using namespace desktop;
    // With nothing else on the line, the program gets no path of its own and the show command 1.
    auto start = std::get<StartCommand>(ParseOne("start progman"));
    EXPECT_EQ(start.program, Program::Progman);
    EXPECT_FALSE(start.dosPath);
    EXPECT_EQ(start.show, 1);
    // A bare word keeps its backslashes as they are. The quoted path in the next case needs each
    // one doubled, because strings go through the escapes.
    start = std::get<StartCommand>(ParseOne("start kestrilon show 7 as C:\\KESTRIL\\K2.EXE"));
    EXPECT_EQ(start.program, Program::Kestrilon);
    EXPECT_EQ(start.dosPath, "C:\\KESTRIL\\K2.EXE");
    EXPECT_EQ(start.show, 7);
    start = std::get<StartCommand>(ParseOne("start progman as \"C:\\\\WINDOWS\\\\P.EXE\""));
    EXPECT_EQ(start.dosPath, "C:\\WINDOWS\\P.EXE");

    auto pm = std::get<PmCommand>(ParseOne("pm new \"ゲーム\" minimized"));
    EXPECT_EQ(pm.action, PmAction::New);
    // The title is UTF-8 in the script but is kept as code page 932: ゲ is 83 51, ー is 81 5B and ム
    // is 83 80.
    EXPECT_EQ(pm.title, "\x83\x51\x81\x5B\x83\x80");
    EXPECT_TRUE(pm.minimized);
    pm = std::get<PmCommand>(ParseOne("pm rename \"A\" \"B\" 2"));
    EXPECT_EQ(pm.action, PmAction::Rename);
    EXPECT_EQ(pm.title, "A");
    EXPECT_EQ(pm.newTitle, "B");
    EXPECT_EQ(pm.ordinal, 2);
    pm = std::get<PmCommand>(ParseOne("pm minimize \"A\""));
    EXPECT_EQ(pm.action, PmAction::Minimize);
    // Without a number, the first group with that title is meant, so counting starts at 1.
    EXPECT_EQ(pm.ordinal, 1);
    EXPECT_EQ(std::get<PmCommand>(ParseOne("pm arrange")).action, PmAction::Arrange);
    EXPECT_EQ(std::get<PmCommand>(ParseOne("pm exit")).action, PmAction::Exit);

    // Names are matched in any case. A lone letter gives the upper-case key code without Shift, so
    // "a" and "A" are the same key.
    auto key = std::get<KeyCommand>(ParseOne("key Alt+F4 shift+tab a 7 Ctrl+Shift+Del"));
    ASSERT_EQ(key.keys.size(), 5u);
    EXPECT_EQ(key.keys[0], (KeyChord{0x73, false, false, true}));
    EXPECT_EQ(key.keys[1], (KeyChord{0x09, true, false, false}));
    EXPECT_EQ(key.keys[2], (KeyChord{'A', false, false, false}));
    EXPECT_EQ(key.keys[3], (KeyChord{'7', false, false, false}));
    EXPECT_EQ(key.keys[4], (KeyChord{0x2E, true, true, false}));

    // Negative coordinates are valid, so the minus sign must not be taken for an option or a bad
    // number.
    auto click = std::get<ClickCommand>(ParseOne("dblclick -5 479"));
    EXPECT_TRUE(click.doubleClick);
    EXPECT_FALSE(click.hwnd);
    EXPECT_EQ(click.x, -5);
    EXPECT_EQ(click.y, 479);
    click = std::get<ClickCommand>(ParseOne("click #300"));
    EXPECT_FALSE(click.doubleClick);
    EXPECT_EQ(click.hwnd, 300u);
    // The point stays unset and not 0,0, so whoever runs the command can tell "no point given"
    // from the client area's corner.
    EXPECT_FALSE(click.x);
    click = std::get<ClickCommand>(ParseOne("click #300 4 5"));
    EXPECT_EQ(click.hwnd, 300u);
    EXPECT_EQ(click.x, 4);

    auto drag = std::get<DragCommand>(ParseOne("drag 10 -20 300 479"));
    EXPECT_FALSE(drag.hwnd);
    // Comparing the four numbers as one vector shows all of them when one is wrong, which makes
    // swapped ends easy to see.
    EXPECT_EQ((std::vector<int>{drag.x, drag.y, drag.x2, drag.y2}), (std::vector<int>{10, -20, 300, 479}));
    drag = std::get<DragCommand>(ParseOne("drag #7 1 2 3 4"));
    EXPECT_EQ(drag.hwnd, 7u);
    EXPECT_EQ((std::vector<int>{drag.x, drag.y, drag.x2, drag.y2}), (std::vector<int>{1, 2, 3, 4}));

    EXPECT_EQ(std::get<AnswerCommand>(ParseOne("answer Yes")).button, Button::Yes);
    // The bare word cancel is told from a path by having no quotes, and it leaves the path unset.
    EXPECT_FALSE(std::get<FileDialogCommand>(ParseOne("filedialog cancel")).path);
    EXPECT_EQ(std::get<FileDialogCommand>(ParseOne("filedialog \"C:\\\\ICONS\\\\A.ICO\"")).path,
              "C:\\ICONS\\A.ICO");
    EXPECT_TRUE(std::get<EndSessionCommand>(ParseOne("end-session cancel")).cancel);
    EXPECT_FALSE(std::get<EndSessionCommand>(ParseOne("end-session")).cancel);
    // A host path stays UTF-8.
    EXPECT_EQ(std::get<ScreenshotCommand>(ParseOne("screenshot \"out/画面.png\"")).file, "out/画面.png");
    // The command has no arguments to compare, so only its kind is checked.
    EXPECT_TRUE(std::holds_alternative<StateCommand>(ParseOne("state")));
    EXPECT_EQ(std::get<WaitCommand>(ParseOne("wait 250")).milliseconds, 250u);
    // Zero is the lowest wait allowed; the bad commands below try -1 and 3600001, just outside the
    // range.
    EXPECT_EQ(std::get<WaitCommand>(ParseOne("wait 0")).milliseconds, 0u);
}

TEST(ScriptCommands, BadCommandsSayWhy) {
    // The fragments tell apart the ways a line can fail: an argument that is absent, one too many,
    // one of the wrong form and one out of range. Number rows step just past a limit where they
    // can, such as show 10 for 0 to 9. Button names are matched exactly, so "ok" is refused
    // although key names ignore case. The handle 70000 does not fit in 16 bits, and 0 is no
    // window.
    struct Case {
        const char* line;
        const char* mentions;
    } cases[] = {
        {"bogus 1 2", "unknown command bogus"},
        {"\"state\"", "unknown command \"state\""},
        {"start", "missing program name"},
        {"start notepad", "unknown program notepad"},
        {"start progman show", "missing show command"},
        {"start progman show x", "must be a number"},
        {"start progman show 10", "between 0 and 9"},
        {"start progman show 1 show 2", "unexpected show"},
        {"start progman extra", "unexpected extra"},
        {"pm", "missing Program Manager action"},
        {"pm open \"A\"", "unknown Program Manager action open"},
        {"pm new", "missing title"},
        {"pm new A", "quoted string"},
        {"pm new \"A\" maximized", "unexpected maximized"},
        {"pm close \"A\" 0", "between 1 and"},
        {"pm close \"A\" 1 2", "unexpected 2"},
        {"pm rename \"A\"", "missing new title"},
        {"pm arrange now", "unexpected now"},
        {"pm new \"😀\"", "code page 932 lacks"},
        {"key", "missing key name"},
        {"key Enter Bogus", "unknown key Bogus"},
        {"key F13", "unknown key F13"},
        {"key F0", "unknown key F0"},
        {"key Shift+", "unknown key Shift+"},
        {"key Shift+Shift+A", "unknown key"},
        {"key Hyper+A", "unknown key"},
        {"key \"Enter\"", "unknown key \"Enter\""},
        {"type", "missing text"},
        {"type \"a\" \"b\"", "unexpected \"b\""},
        {"click", "missing X"},
        {"click 10", "missing Y"},
        {"click 1 2 3", "unexpected 3"},
        {"click 40000 2", "between -32768 and 32767"},
        {"click #0", "bad window handle"},
        {"click #70000", "bad window handle"},
        {"click #5 1", "missing Y"},
        {"drag 1 2 3", "missing Y2"},
        {"drag #5", "missing X"},
        {"drag #0 1 2 3 4", "bad window handle"},
        {"drag 1 2 3 4 5", "unexpected 5"},
        {"drag 1 2 3 40000", "between -32768 and 32767"},
        {"answer Maybe", "unknown button Maybe"},
        {"answer ok", "unknown button ok"},
        {"filedialog", "missing DOS path"},
        {"end-session now", "unexpected now"},
        {"screenshot", "missing file name"},
        {"screenshot \"\"", "bad file name"},
        {"state now", "unexpected now"},
        {"wait", "missing milliseconds"},
        {"wait -1", "between 0 and 3600000"},
        {"wait 3600001", "between 0 and 3600000"},
        {"wait 1.5", "must be a number"},
        {"wait 5 6", "unexpected 6"},
        {"expect", "missing path"},
        {"expect tasks.count", "missing value"},
        {"expect tasks.count 2 3", "unexpected 3"},
        {"expect \"tasks\" 2", "the path must be a word"},
        {"expect window iconic true", "missing window selector"},
        {"expect window \"A\" \"B\" iconic true", "two titles"},
        {"expect window id=x iconic true", "bad id in id=x"},
        {"expect window \"A\" nth=0 iconic true", "bad window number"},
        {"expect window \"A\" missing now", "unexpected now"},
        {"expect windows \"A\" many", "must be a number"},
        {"expect file A.INI missing", "quoted string"},
        {"expect file \"A.INI\" contains \"x\"", "has, lacks or missing expected"},
        {"expect file \"A.INI\" has", "missing line"},
    };
    for (const Case& c : cases) {
        desktop::Script s = desktop::ParseScript(c.line);
        EXPECT_EQ(s.errorLine, 1) << c.line;
        EXPECT_NE(s.error.find(c.mentions), std::string::npos) << c.line << " -> " << s.error;
    }
}

TEST(ScriptCommands, ErrorsNameTheLineAndNothingIsKept) {
    desktop::Script ok = desktop::ParseScript("\xEF\xBB\xBFstate\r\n\n# note\r\nstart progman\n  \nstate");
    EXPECT_EQ(ok.error, "");
    ASSERT_EQ(ok.commands.size(), 3u);
    EXPECT_EQ(ok.commands[0].line, 1);
    EXPECT_EQ(ok.commands[1].line, 4);
    EXPECT_EQ(ok.commands[2].line, 6);

    desktop::Script bad = desktop::ParseScript("state\nstart progman\n\npm new \"open\nstate\n");
    EXPECT_EQ(bad.errorLine, 4);
    EXPECT_NE(bad.error.find("missing closing quote"), std::string::npos);
    EXPECT_TRUE(bad.commands.empty());

    // The length is given because a view made from the literal alone would stop at the NUL, after
    // 9 bytes. Twelve bytes reach to the "e" behind it.
    desktop::Script nul = desktop::ParseScript(std::string_view("state\nsta\0te\n", 12));
    EXPECT_EQ(nul.errorLine, 2);
    EXPECT_NE(nul.error.find("NUL"), std::string::npos);
}

}  // namespace

namespace {

}  // namespace

namespace {

// Lines made of the characters that matter to the lexer, in every order a seeded generator
// gives: the parser must answer each with commands or an error, never read out of bounds
// (the sanitizers watch), and an error always names line 1 of a one-line script.
TEST(ScriptRobustness, ArbitraryLinesNeverBreakTheParser) {
    // Whole words are mixed with broken bits, such as half an escape or the first byte of a longer
    // UTF-8 character. Joined at random, they can complete or spoil each other. None holds a line
    // feed, so each joined text stays one line.
    static const char* const kPieces[] = {
        "\"", "\\", "\\x", "\\x4", "\\xZ", "\\n", "#", "#12", " ", "\t", "pm", "new", "start", "key",
        "click", "Shift+", "+", "-", "9", "99999", "\xE3\x81\x82", "\xE3", "\xF0\x9F\x98\x80", "\r", "a",
        "show", "as", "state", "type", "\"x\"", "\0",
    };
    // A fixed seed gives the same lines on every run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // The unsigned product wraps at 32 bits, which is well defined. The result comes from the
        // upper bits, because the low bits of such a generator repeat after a short cycle. It lies
        // between 0 and 32767.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 5000; ++round) {
        std::string line;
        int pieces = int(next() % 8) + 1;
        for (int i = 0; i < pieces; ++i) {
            const char* piece = kPieces[next() % (sizeof kPieces / sizeof *kPieces)];
            // The last piece is a lone NUL, which as a C string looks empty. It is recognised by
            // its first byte and added as a string of length one, or it would vanish from the
            // line.
            line += *piece ? std::string(piece) : std::string(1, '\0');
        }
        desktop::Script s = desktop::ParseScript(line);
        if (s.error.empty()) {
            // No command at all is also right, when the pieces make only blanks or a comment.
            EXPECT_LE(s.commands.size(), 1u) << line;
        } else {
            EXPECT_EQ(s.errorLine, 1) << line;
            EXPECT_TRUE(s.commands.empty()) << line;
        }
    }
}

}  // namespace
