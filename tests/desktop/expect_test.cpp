// `expect`: facts looked up in a small state object (paths, selectors, handles that lead on
// to windows, counts) and in files of a drive, each either holding or saying what was
// found instead.
#include "desktop/expect.h"
#include "desktop/script.h"

#include "win16/kernel/dos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Two top-level windows, the first with two children; two windows are titled "A".
constexpr const char* kState =
    R"({"tasks":[{"task":1,"module":"PROGMAN"},{"task":2,"module":"KESTRIL"}],"focus":11,"active":10,)"
    R"("windows":[{"hwnd":10,"class":"Main","title":"A","id":0,"iconic":false,"rect":[0,0,8,9],)"
    R"("props":{},"children":[{"hwnd":11,"class":"LISTBOX","title":"","id":5,"parent":10,)"
    R"("items":[{"text":"x","selected":false},{"text":"\u001Ey","selected":true}],"cursel":1,"children":[]},)"
    R"({"hwnd":12,"class":"Button","title":"A","id":1,"parent":10,"children":[]}]},)"
    R"({"hwnd":20,"class":"PMGroup","title":"メイン","id":0,"iconic":true,"parent":0,"children":[]}],)"
    R"("held":{"KESTRIL":{"icons":2}}})";

// Puts a line through the real script parser, so the quoting and escapes in the tables below are
// tested along with the checks. A parse error is reported with the line but does not end the test.
desktop::ExpectCommand Parse(const std::string& line) {
    desktop::Script s = desktop::ParseScript(line);
    EXPECT_EQ(s.error, "") << line;
    // The expectation above is not fatal, so this guard keeps commands[0] from being read when
    // nothing was parsed. The empty command returned then goes on to the check.
    if (s.commands.size() != 1)
        return {};
    // std::get throws if the line parsed as some other command, so the tables may hold only expect
    // lines.
    return std::get<desktop::ExpectCommand>(s.commands[0].args);
}

// Paths are followed step by step, and a number that is a window handle can be walked through. For
// focus.parent.title, focus is 11, the list box; its parent is 10, whose title is "A". Handle 0
// stands for no window, which is why parent.title fails for the PMGroup window.
TEST(Expect, FactsOfTheStateHoldOrSayWhatWasFound) {
    std::optional<desktop::JsonValue> state = desktop::ParseJson(kState);
    // Fatal, because the loop dereferences the state for each case.
    ASSERT_TRUE(state);
    const struct {
        const char* line;
        const char* failure;  // empty: the fact holds
    } cases[] = {
        {"expect tasks.count 2", ""},
        {"expect tasks[1].module KESTRIL", ""},
        {"expect tasks[module=KESTRIL].task 2", ""},
        {"expect tasks[task=1].module \"PROGMAN\"", ""},
        {"expect held.KESTRIL.icons 2", ""},
        {"expect held.count 1", ""},
        {"expect focus.class LISTBOX", ""},             // a handle leads on to its window
        {"expect focus.parent.title A", ""},
        {"expect active.rect [0,0,8,9]", ""},            // a list as JSON
        {"expect window class=Main props {}", ""},
        {"expect window \"メイン\" iconic true", ""},
        {"expect window class=LISTBOX items[1].text \"\\x1Ey\"", ""},
        {"expect window class=LISTBOX items[text=x].selected false", ""},
        {"expect window \"A\" class=Button id 1", ""},
        {"expect window \"A\" nth=2 class Button", ""},   // tree order: parent, then children
        {"expect window id=5 cursel 1", ""},
        {"expect window \"Gone\" missing", ""},
        {"expect windows \"A\" 2", ""},
        {"expect windows class=PMGroup 1", ""},
        {"expect windows class \"PMGroup\" 1", ""},
        {"expect window \"メイン\" class \"PMGroup\"", ""},  // the last string is a value
        {"expect tasks.count not 3", ""},
        {"expect window \"メイン\" title not Main", ""},
        {"expect tasks.count not 2", "tasks.count is 2"},
        {"expect tasks.count 3", "tasks.count is 2, not 3"},
        {"expect tasks[2].module X", "tasks has 2 entries, no [2]"},
        {"expect tasks[module=X].task 1", "tasks has 0 entries with module=X"},
        {"expect tasks.name X", "tasks has no name"},
        {"expect nothing 1", "the state has no nothing"},
        {"expect focus 12", "focus is 11, not 12"},
        {"expect window \"メイン\" iconic false", "window \"メイン\" iconic is true, not false"},
        {"expect window \"メイン\" title \"Main\"", "window \"メイン\" title is \"メイン\", not \"Main\""},
        {"expect window \"A\" iconic false", "2 windows match \"A\""},
        {"expect window \"Gone\" iconic false", "no windows match \"Gone\""},
        {"expect window \"A\" nth=3 id 0", "no windows match \"A\" nth=3"},
        {"expect window \"A\" missing", "window \"A\" exists"},
        {"expect windows \"A\" 1", "2 windows match \"A\", not 1"},
        {"expect window class=PMGroup parent.title A", "window class=PMGroup: parent is 0: no window"},
        {"expect window class=Main rect [0,0,8,8]", "is [0,0,8,9], not [0,0,8,8]"},
        {"expect window class=Main iconic \"false\"", "iconic is false, not \"false\""},  // a string is not a bool
        {"expect window class=Main title[0] A", "title is not a list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Indexes in brackets count from 0, while nth counts from 1. "A" matches windows 10 and 12
        // in tree order, so nth=2 is the button 12, nth=3 finds nothing, and without nth a fact
        // about "A" is refused as ambiguous.
        std::string failure = desktop::CheckState(Parse(c.line), *state);
        // The empty case needs its own exact comparison: searching for an empty string succeeds in
        // any text, so a fact that wrongly failed would pass the find below.
        if (*c.failure == 0)
            EXPECT_EQ(failure, "");
        else
            EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    }
}

// Lines are compared whole and with case, without their CR LF, and after conversion from the code
// page; the path is found whatever its case. So kestril.ini opens KESTRIL.INI, but "[groups]" does
// not match "[Groups]".
TEST(Expect, LinesOfAFileOnADrive) {
    fs::path dir = fs::temp_directory_path() / ("kestrilon-expect-test-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by a run that broke off is cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir / "WINDOWS");
    // CR LF line ends, code page 932 ("メイン"), no line break at the end.
    std::ofstream(dir / "WINDOWS" / "KESTRIL.INI", std::ios::binary)
        << "[Groups]\r\nGroup1=\"\x83\x81\x83\x43\x83\x93\",C:\\A.ICO,0\r\nlast";
    // The mapping is shared by the whole process and must be in place before CheckFile looks up a
    // path on C:.
    win16::dos::MapDrive('C', dir);
    const struct {
        const char* line;
        const char* failure;
    } cases[] = {
        {"expect file \"C:\\\\windows\\\\kestril.ini\" has \"[Groups]\"", ""},
        {"expect file \"C:\\\\WINDOWS\\\\KESTRIL.INI\" has \"Group1=\\\"メイン\\\",C:\\\\A.ICO,0\"", ""},
        {"expect file \"C:\\\\WINDOWS\\\\KESTRIL.INI\" has \"last\"", ""},
        {"expect file \"C:\\\\WINDOWS\\\\KESTRIL.INI\" lacks \"[Window]\"", ""},
        {"expect file \"C:\\\\WINDOWS\\\\NONE.INI\" missing", ""},
        {"expect file \"C:\\\\WINDOWS\\\\KESTRIL.INI\" has \"[groups]\"", "has no line \"[groups]\""},
        {"expect file \"C:\\\\WINDOWS\\\\KESTRIL.INI\" lacks \"last\"", "has the line \"last\""},
        {"expect file \"C:\\\\WINDOWS\\\\KESTRIL.INI\" missing", "KESTRIL.INI exists"},
        {"expect file \"C:\\\\WINDOWS\\\\NONE.INI\" has \"x\"", "NONE.INI is missing"},
        {"expect file \"C:\\\\WINDOWS\" has \"x\"", "is missing"},  // a folder is no file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Backslashes are halved twice: four in the C++ source are two in the script line, and the
        // script parser makes them the single one of the DOS path.
        std::string failure = desktop::CheckFile(Parse(c.line));
        if (*c.failure == 0)
            EXPECT_EQ(failure, "");
        else
            EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    }
    // Unmapped before the folder goes, so that no later test in this process finds C: leading to a
    // removed folder.
    win16::dos::UnmapAllDrives();
    fs::remove_all(dir);
}

// The written text is not compared with kState itself, since spacing and escapes may differ there.
// Writing, parsing and writing again must instead give the same text twice.
TEST(Expect, TheStateReadsBackAsItWasWritten) {
    std::optional<desktop::JsonValue> state = desktop::ParseJson(kState);
    ASSERT_TRUE(state);
    // Written again, it is the same text but for the escapes the writer chooses.
    std::optional<desktop::JsonValue> again = desktop::ParseJson(desktop::ToJson(*state));
    ASSERT_TRUE(again);
    EXPECT_EQ(desktop::ToJson(*again), desktop::ToJson(*state));
    // The control character 0x1E has to leave as an escape, as JSON does not allow it raw inside a
    // string.
    EXPECT_NE(desktop::ToJson(*state).find("\"\\u001Ey\""), std::string::npos);
    // In order: no value at all, an unclosed object, a member without a value, a trailing comma,
    // text after a complete value, an unknown escape and a literal cut short. Each must give no
    // value rather than a partial one.
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "{\"a\":1} x", "\"\\q\"", "nul"})
        EXPECT_FALSE(desktop::ParseJson(bad)) << bad;
}

}  // namespace
