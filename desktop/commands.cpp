/*
 * Turns the tokens of one script line into a typed command, or into an error message. ParseCommand
 * looks the first word up in a table and gives the parser found there an argument reader. The
 * parser takes tokens from left to right, fills a command of its own and assigns it to the output
 * only once the whole line has been accepted. Failures are recorded in the reader, which adds the
 * command's usage, and ParseCommand copies that text into its result. No state is kept from one
 * line to the next.
 */
#include "desktop/commands.h"

#include <charconv>

namespace desktop {

namespace {

// Reads a command's arguments one by one, remembering the first thing that went wrong.
class Args {
public:
    // Keeps a reference to the tokens, so it must not outlive them. ParseCommand uses it only
    // within one call.
    Args(const std::vector<Token>& tokens, std::string usage) : m_tokens(tokens), m_usage(std::move(usage)) {}

    bool AtEnd() const { return m_next >= m_tokens.size(); }
    // Take never moves past the end and m_next starts at 1, so this cannot wrap as long as there
    // is at least one token, which ParseCommand ensures.
    std::size_t Left() const { return m_tokens.size() - m_next; }
    const Token* Peek() const { return AtEnd() ? nullptr : &m_tokens[m_next]; }
    const Token* PeekAt(std::size_t ahead) const {
        return m_next + ahead < m_tokens.size() ? &m_tokens[m_next + ahead] : nullptr;
    }
    bool PeekWord(const char* word) const {
        const Token* t = Peek();
        return t && t->kind == Token::Kind::Word && t->text == word;
    }

    // A string or word converted to code page 932.
    bool Text(std::string& out, const char* what) {
        const Token* t = Take(what);
        if (!t)
            return false;
        if (!t->cp932)
            return Fail(std::string(what) + " has a character that code page 932 lacks");
        out = *t->cp932;
        return true;
    }
    // A quoted string converted to code page 932.
    bool String(std::string& out, const char* what) {
        const Token* t = Peek();
        // A missing token gets past this test, and Text then reports it as missing rather than as
        // the wrong kind.
        if (t && t->kind != Token::Kind::String)
            return Fail(std::string(what) + " must be a quoted string, not " + t->text);
        return Text(out, what);
    }
    // Reads an unquoted decimal number from min to max, both included. It writes out before it
    // checks the range, so the value means nothing after a false.
    bool Int(int& out, const char* what, int min, int max) {
        const Token* t = Take(what);
        if (!t)
            return false;
        // A quoted "5" is refused although its digits are fine. A number too large for int fails
        // in ToInt and gets this message, not the one about the range.
        if (!ToInt(t->text, out) || t->kind != Token::Kind::Word)
            return Fail(std::string(what) + " must be a number, not " + Shown(*t));
        if (out < min || out > max)
            return Fail(std::string(what) + " must lie between " + std::to_string(min) + " and " +
                        std::to_string(max));
        return true;
    }
    // Returns the next token and steps past it, or records an error and returns null at the end.
    // The argument is only a label for that error and is not compared with the token, so callers
    // check a keyword with PeekWord first.
    const Token* Take(const char* what) {
        if (AtEnd()) {
            Fail(std::string("missing ") + what);
            return nullptr;
        }
        return &m_tokens[m_next++];
    }
    // Succeeds only when every token has been used; otherwise it names the first one left over.
    bool End() {
        if (!AtEnd())
            return Fail("unexpected " + Shown(m_tokens[m_next]));
        return true;
    }
    // Returns false in every case, so that a parser can report and give up in one statement. A
    // later reason does not replace an earlier one.
    bool Fail(std::string reason) {
        if (m_error.empty())
            m_error = reason + " (usage: " + m_usage + ")";
        return false;
    }
    const std::string& Error() const { return m_error; }

    // The whole string must be one decimal number: "-12" gives -12, while "12px", "+5", an empty
    // string and a value beyond int all fail.
    static bool ToInt(const std::string& s, int& out) {
        const char* b = s.data();
        const char* e = b + s.size();
        if (b != e && *b == '+')
            return false;
        auto [p, ec] = std::from_chars(b, e, out);
        return ec == std::errc() && p == e && b != e;
    }
    // Puts the quotes back around a string, so that a message tells "12" from 12.
    static std::string Shown(const Token& t) {
        return t.kind == Token::Kind::String ? "\"" + t.text + "\"" : t.text;
    }

private:
    const std::vector<Token>& m_tokens;
    // Token 0 is the command's name, which ParseCommand has already matched.
    std::size_t m_next = 1;
    std::string m_usage;
    std::string m_error;
};

using Parser = bool (*)(Args&, CommandArgs&);

// After the program, as and show may come in either order, each at most once.
bool ParseStart(Args& a, CommandArgs& out) {
    StartCommand c;
    const Token* name = a.Take("program name");
    if (!name)
        return false;
    if (name->text == "progman")
        c.program = Program::Progman;
    else if (name->text == "kestrilon")
        c.program = Program::Kestrilon;
    else if (name->text == "opentest")
        c.program = Program::OpenTest;
    else
        return a.Fail("unknown program " + Args::Shown(*name));
    bool seenAs = false, seenShow = false;
    while (!a.AtEnd()) {
        if (a.PeekWord("as") && !seenAs) {
            a.Take("as");
            std::string path;
            if (!a.Text(path, "DOS path"))
                return false;
            c.dosPath = path;
            seenAs = true;
        } else if (a.PeekWord("show") && !seenShow) {
            a.Take("show");
            if (!a.Int(c.show, "show command", 0, 9))
                return false;
            seenShow = true;
        } else {
            // Tokens are left at this point, so End is bound to fail. An unknown word and a second
            // as or show are both reported as unexpected.
            return a.End();
        }
    }
    out = c;
    return true;
}

// Each action reads just the arguments it knows, and the shared End below refuses the rest, so
// that arrange followed by a title fails.
bool ParsePm(Args& a, CommandArgs& out) {
    PmCommand c;
    const Token* action = a.Take("Program Manager action");
    if (!action)
        return false;
    const std::string& name = action->text;
    if (name == "new") {
        c.action = PmAction::New;
        if (!a.String(c.title, "title"))
            return false;
        if (a.PeekWord("minimized")) {
            a.Take("minimized");
            c.minimized = true;
        }
    } else if (name == "close" || name == "minimize" || name == "restore" || name == "rename") {
        c.action = name == "close" ? PmAction::Close : name == "minimize" ? PmAction::Minimize
                 : name == "restore" ? PmAction::Restore : PmAction::Rename;
        if (!a.String(c.title, "title"))
            return false;
        if (c.action == PmAction::Rename && !a.String(c.newTitle, "new title"))
            return false;
        // The number may be left out, and ordinal then keeps its default of 1.
        if (!a.AtEnd() && !a.Int(c.ordinal, "window number", 1, 32767))
            return false;
    } else if (name == "arrange") {
        c.action = PmAction::Arrange;
    } else if (name == "exit") {
        c.action = PmAction::Exit;
    } else {
        return a.Fail("unknown Program Manager action " + Args::Shown(*action));
    }
    if (!a.End())
        return false;
    out = c;
    return true;
}

bool ParseKey(Args& a, CommandArgs& out) {
    KeyCommand c;
    if (a.AtEnd())
        return a.Fail("missing key name");
    while (!a.AtEnd()) {
        // Cannot be null, because the loop has just checked that a token is left.
        const Token* t = a.Take("key name");
        std::optional<KeyChord> chord;
        // Only words are looked up. A quoted string leaves chord empty and is refused as an
        // unknown key.
        if (t->kind == Token::Kind::Word)
            chord = ParseKeyChord(t->text);
        if (!chord)
            return a.Fail("unknown key " + Args::Shown(*t) + "; the keys are " + KeyNamesText());
        c.keys.push_back(*chord);
    }
    out = c;
    return true;
}

bool ParseType(Args& a, CommandArgs& out) {
    TypeCommand c;
    if (!a.String(c.text, "text") || !a.End())
        return false;
    out = c;
    return true;
}

// An optional `#HWND` first: false after a bad one.
bool WindowArgument(Args& a, std::optional<unsigned>& hwnd) {
    const Token* t = a.Peek();
    // Anything other than a word of # and at least one more character stays in place for the
    // caller. That counts as success, with hwnd left empty.
    if (!t || t->kind != Token::Kind::Word || t->text.size() <= 1 || t->text[0] != '#')
        return true;
    a.Take("window");
    int value = 0;
    // Accepts #1 to #65535, the nonzero 16-bit values; #0 and #12x fail.
    if (!Args::ToInt(t->text.substr(1), value) || value < 1 || value > 65535)
        return a.Fail("bad window handle " + t->text);
    hwnd = unsigned(value);
    return true;
}

bool ParseClick(Args& a, CommandArgs& out, bool doubleClick) {
    ClickCommand c;
    c.doubleClick = doubleClick;
    if (!WindowArgument(a, c.hwnd))
        return false;
    // A window alone is enough, and x and y then stay empty to show that no point was given.
    // Without a window both coordinates are required.
    if (c.hwnd && a.AtEnd()) {
        out = c;
        return true;
    }
    int x = 0, y = 0;
    // The limits are those of a signed 16-bit integer, so negative positions are accepted.
    if (!a.Int(x, "X", -32768, 32767) || !a.Int(y, "Y", -32768, 32767) || !a.End())
        return false;
    c.x = x;
    c.y = y;
    out = c;
    return true;
}

bool ParseDrag(Args& a, CommandArgs& out) {
    DragCommand c;
    if (!WindowArgument(a, c.hwnd))
        return false;
    // Unlike a click, a drag needs all its coordinates even when a window is given.
    if (!a.Int(c.x, "X", -32768, 32767) || !a.Int(c.y, "Y", -32768, 32767) ||
        !a.Int(c.x2, "X2", -32768, 32767) || !a.Int(c.y2, "Y2", -32768, 32767) || !a.End())
        return false;
    out = c;
    return true;
}

bool ParseAnswer(Args& a, CommandArgs& out) {
    AnswerCommand c;
    const Token* t = a.Take("button");
    if (!t)
        return false;
    // The match is exact, including case: ok is an unknown button.
    if (t->text == "OK")
        c.button = Button::Ok;
    else if (t->text == "Cancel")
        c.button = Button::Cancel;
    else if (t->text == "Yes")
        c.button = Button::Yes;
    else if (t->text == "No")
        c.button = Button::No;
    else
        return a.Fail("unknown button " + Args::Shown(*t));
    if (!a.End())
        return false;
    out = c;
    return true;
}

bool ParseFileDialog(Args& a, CommandArgs& out) {
    FileDialogCommand c;
    // Only the bare word means the Cancel button and leaves path empty; "cancel" in quotes is read
    // as a path.
    if (a.PeekWord("cancel")) {
        a.Take("cancel");
    } else {
        std::string path;
        if (!a.String(path, "DOS path"))
            return false;
        c.path = path;
    }
    if (!a.End())
        return false;
    out = c;
    return true;
}

bool ParseEndSession(Args& a, CommandArgs& out) {
    EndSessionCommand c;
    if (a.PeekWord("cancel")) {
        a.Take("cancel");
        c.cancel = true;
    }
    if (!a.End())
        return false;
    out = c;
    return true;
}

bool ParseScreenshot(Args& a, CommandArgs& out) {
    ScreenshotCommand c;
    const Token* t = a.Take("file name");
    if (!t || !a.End())
        return false;
    // A host path cannot hold a zero byte, and an empty one names no file.
    if (t->text.empty() || t->text.find('\0') != std::string::npos)
        return a.Fail("bad file name");
    c.file = t->text;
    out = c;
    return true;
}

bool ParseState(Args& a, CommandArgs& out) {
    if (!a.End())
        return false;
    out = StateCommand{};
    return true;
}

bool ParseWait(Args& a, CommandArgs& out) {
    int ms = 0;
    // An hour at most: a script that means longer has a typing error.
    if (!a.Int(ms, "milliseconds", 0, 3600000) || !a.End())
        return false;
    out = WaitCommand{unsigned(ms)};
    return true;
}

// Window selectors: "TITLE", class=NAME or class "NAME", id=N, nth=K.
bool ParseSelectors(Args& a, ExpectCommand& c) {
    bool any = false;
    // Takes selectors in any order and stops at the first token that is not one, leaving it for
    // the caller as a path, a count or the word missing. A second title is an error, while a
    // repeated class, id or nth replaces the earlier one.
    while (const Token* t = a.Peek()) {
        // Tested first, so a quoted string is a title even when its text looks like id=5.
        if (t->kind == Token::Kind::String) {
            if (c.title)
                return a.Fail("two titles");
            c.title = t->text;
        } else if (t->text.rfind("class=", 0) == 0 && t->text.size() > 6) {
            c.className = t->text.substr(6);
        } else if (t->kind == Token::Kind::Word && t->text == "class" && a.Left() >= 3 &&
                   a.PeekAt(1)->kind == Token::Kind::String) {
            // class "NAME" for a name that a word cannot hold ("#32770"); with nothing
            // after the name, "class" is the path and the name its value.
            a.Take("class");
            // Only peeks at the name, because the Take that ends every round of the loop consumes
            // it. The test for three tokens ensures that it exists.
            c.className = a.Peek()->text;
        } else if (t->text.rfind("id=", 0) == 0) {
            int id = 0;
            if (!Args::ToInt(t->text.substr(3), id) || id < 0 || id > 65535)
                return a.Fail("bad id in " + t->text);
            c.id = id;
        } else if (t->text.rfind("nth=", 0) == 0) {
            if (!Args::ToInt(t->text.substr(4), c.nth) || c.nth < 1)
                return a.Fail("bad window number in " + t->text);
        } else {
            break;
        }
        a.Take("selector");
        any = true;
    }
    if (!any)
        return a.Fail("missing window selector");
    return true;
}

// Reads the last part of an expect line, up to its end, for both state and window facts.
bool ParsePathAndValue(Args& a, ExpectCommand& c) {
    const Token* path = a.Take("path");
    if (!path)
        return false;
    if (path->kind != Token::Kind::Word)
        return a.Fail("the path must be a word, not " + Args::Shown(*path));
    c.path = path->text;
    // Counts as a negation only when exactly one token follows it. In "expect PATH not 5" two
    // tokens are left here, so the value is 5, negated; in "expect PATH not" one is left, and the
    // value is the word not itself.
    if (a.PeekWord("not") && a.Left() == 2) {
        a.Take("not");
        c.negated = true;
    }
    const Token* value = a.Take("value");
    if (!value)
        return false;
    c.value = value->text;
    // Remembers the quotes, since the text alone no longer tells "1" from 1.
    c.valueQuoted = value->kind == Token::Kind::String;
    return a.End();
}

bool ParseExpect(Args& a, CommandArgs& out) {
    ExpectCommand c;
    // As bare words, window, windows and file choose the target. Any other first token is the path
    // of a state fact, the default target.
    if (a.PeekWord("window") || a.PeekWord("windows")) {
        c.target = a.PeekWord("window") ? ExpectCommand::Target::Window : ExpectCommand::Target::Windows;
        // Steps past either word, window or windows.
        a.Take("window");
        if (!ParseSelectors(a, c))
            return false;
        if (c.target == ExpectCommand::Target::Windows) {
            // Zero is a valid count.
            if (!a.Int(c.count, "number of windows", 0, 65535) || !a.End())
                return false;
        } else if (a.PeekWord("missing")) {
            a.Take("missing");
            c.missing = true;
            if (!a.End())
                return false;
        } else if (!ParsePathAndValue(a, c)) {
            return false;
        }
    } else if (a.PeekWord("file")) {
        a.Take("file");
        c.target = ExpectCommand::Target::File;
        if (!a.String(c.file, "DOS path"))
            return false;
        if (a.PeekWord("missing")) {
            a.Take("missing");
            c.missing = true;
        } else if (a.PeekWord("has") || a.PeekWord("lacks")) {
            // Has to be read before the Take below, which moves past the word whether it is has or
            // lacks.
            c.lacks = a.PeekWord("lacks");
            a.Take("has");
            if (!a.String(c.line, "line"))
                return false;
        } else {
            return a.Fail("has, lacks or missing expected");
        }
        if (!a.End())
            return false;
    } else if (!ParsePathAndValue(a, c)) {
        return false;
    }
    out = c;
    return true;
}

// One row per command. The usage text ends up in every error that the row's parser reports.
struct CommandDef {
    const char* name;
    const char* usage;
    Parser parse;
};

// ParseCommand takes the first row whose name matches, so names must be unique. A parser that
// returns false must have called Fail, directly or through the reader; otherwise its line would
// come back with neither arguments nor an error, just like an empty one.
const CommandDef kCommands[] = {
    {"start", "start progman|kestrilon|opentest [as DOSPATH] [show N]", ParseStart},
    {"pm", "pm new \"TITLE\" [minimized] | pm close|minimize|restore \"TITLE\" [K] | "
           "pm rename \"TITLE\" \"NEW\" [K] | pm arrange | pm exit", ParsePm},
    {"key", "key NAME...", ParseKey},
    {"type", "type \"TEXT\"", ParseType},
    {"click", "click X Y | click #HWND [X Y]",
     [](Args& a, CommandArgs& out) { return ParseClick(a, out, false); }},
    {"dblclick", "dblclick X Y | dblclick #HWND [X Y]",
     [](Args& a, CommandArgs& out) { return ParseClick(a, out, true); }},
    {"drag", "drag X Y X2 Y2 | drag #HWND X Y X2 Y2", ParseDrag},
    {"answer", "answer OK|Cancel|Yes|No", ParseAnswer},
    {"filedialog", "filedialog \"DOSPATH\" | filedialog cancel", ParseFileDialog},
    {"end-session", "end-session [cancel]", ParseEndSession},
    {"screenshot", "screenshot FILE", ParseScreenshot},
    {"state", "state", ParseState},
    {"wait", "wait MS", ParseWait},
    {"expect", "expect PATH [not] VALUE | expect window SELECTOR... PATH [not] VALUE | "
               "expect window SELECTOR... missing | expect windows SELECTOR... N | "
               "expect file \"DOSPATH\" has|lacks \"LINE\" | expect file \"DOSPATH\" missing",
     ParseExpect},
};

}  // namespace

// No tokens give a result with neither arguments nor an error. Otherwise exactly one of the two is
// set.
ParsedCommand ParseCommand(const std::vector<Token>& tokens) {
    ParsedCommand result;
    if (tokens.empty())
        return result;
    const Token& head = tokens.front();
    for (const CommandDef& def : kCommands) {
        if (head.kind != Token::Kind::Word || head.text != def.name)
            continue;
        Args args(tokens, def.usage);
        // Starts out as a default StartCommand, the variant's first alternative, so it may be
        // passed on only when the parser returns true.
        CommandArgs parsed;
        if (def.parse(args, parsed))
            result.args = std::move(parsed);
        else
            result.error = args.Error();
        return result;
    }
    // A quoted first token ends up here too, even if it spells a command's name. There is no usage
    // to add, as no row matched.
    result.error = "unknown command " + Args::Shown(head);
    return result;
}

}  // namespace desktop
