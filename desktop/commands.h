// The commands of scenario scripts, parsed from a line's words into typed arguments.
// Every check that needs no running desktop happens here, so that a script with a bad line
// fails before it changes anything.
#pragma once

#include "desktop/keys.h"
#include "desktop/script_lexer.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace desktop {

// OpenTest: the host's test program of the open-file dialog (opentest.h).
enum class Program { Progman, Kestrilon, OpenTest };

struct StartCommand {
    Program program = Program::Progman;
    std::optional<std::string> dosPath;  // code page 932; none: the program's default path
    int show = 1;
};

enum class PmAction { New, Close, Rename, Minimize, Restore, Arrange, Exit };

struct PmCommand {
    PmAction action = PmAction::New;
    std::string title;     // code page 932
    std::string newTitle;  // rename only
    int ordinal = 1;       // the K-th window with that title, from 1
    bool minimized = false;  // new only
};

struct KeyCommand {
    std::vector<KeyChord> keys;
};

struct TypeCommand {
    std::string text;  // code page 932
};

struct ClickCommand {
    bool doubleClick = false;
    std::optional<unsigned> hwnd;  // client coordinates of that window when given
    std::optional<int> x, y;       // screen coordinates, or client ones with a window
};

struct DragCommand {
    std::optional<unsigned> hwnd;  // both points in client coordinates of that window when given
    int x = 0, y = 0;              // where the left button goes down
    int x2 = 0, y2 = 0;            // where it comes up
};

enum class Button { Ok, Cancel, Yes, No };

struct AnswerCommand {
    Button button = Button::Ok;
};

struct FileDialogCommand {
    std::optional<std::string> path;  // code page 932; none: press Cancel
};

struct EndSessionCommand {
    bool cancel = false;
};

struct ScreenshotCommand {
    std::string file;  // a host path, as written
};

struct StateCommand {};

// A fact about the desktop, checked now; a fact that does not hold fails the script.
//   expect PATH [not] VALUE                 a field of the state object (is, is not VALUE)
//   expect window SELECTOR... PATH [not] VALUE   a field of the one window the selectors pick
//   expect window SELECTOR... missing       no window matches
//   expect windows SELECTOR... N            N windows match
//   expect file "DOSPATH" has|lacks "LINE"  the file has (lacks) that line; or: missing
// See docs/scenarios.md for paths and selectors.
struct ExpectCommand {
    enum class Target { State, Window, Windows, File };
    Target target = Target::State;
    // Window selectors: the title (UTF-8), class=NAME, id=N, nth=K (the K-th match).
    std::optional<std::string> title;
    std::optional<std::string> className;
    std::optional<int> id;
    int nth = 0;
    bool missing = false;  // window ... missing, file ... missing
    int count = 0;         // windows ... N
    std::string path;      // dotted, with [N] and [KEY=VALUE]
    std::string value;     // UTF-8 as written
    bool valueQuoted = false;
    bool negated = false;  // PATH not VALUE
    // File: the DOS path and the line, code page 932.
    std::string file;
    bool lacks = false;
    std::string line;
};

struct WaitCommand {
    unsigned milliseconds = 0;  // of the desktop's clock, timers running as they fall due
};

using CommandArgs = std::variant<StartCommand, PmCommand, KeyCommand, TypeCommand, ClickCommand,
                                 DragCommand, AnswerCommand, FileDialogCommand, EndSessionCommand,
                                 ScreenshotCommand, StateCommand, WaitCommand, ExpectCommand>;

struct Command {
    int line = 0;
    CommandArgs args;
};

struct ParsedCommand {
    std::optional<CommandArgs> args;  // none for an empty line
    std::string error;                // empty when the line made sense
};

// Parses one lexed line; the first word names the command.
ParsedCommand ParseCommand(const std::vector<Token>& tokens);

}  // namespace desktop
