// kestrilon-rc: a small resource compiler. It reads a resource script and writes the
// resources as a C++ source (a function returning std::vector<win16::Resource>) and as a
// resource-only NE file, so that a program and its file on the sample drive carry the same
// bytes.
//
//   kestrilon-rc SCRIPT.rc [--cpp OUT.cpp FUNCTION [HEADER]] [--ne OUT.EXE]
//                [--module NAME] [--description TEXT]
//
// The script
// ----------
// Comments are // and /* */. Lines starting with '#' are directives: #include "file" (a
// path relative to the including file; of an included .h file only the directives count),
// #define NAME EXPRESSION, #undef, #ifdef, #ifndef, #if NUMBER, #else, #endif; #pragma
// is ignored. Numbers are decimal or 0x hexadecimal (a trailing L or U is ignored); an
// expression joins numbers and names with | + - and unary - ~, in parentheses if wished.
// Names are #defined names or the platform's own (WS_*, DS_*, SS_*, ES_*, BS_*, LBS_*,
// VK_*, IDOK...). BEGIN/END and { } are the same.
//
// Strings are "..." in UTF-8, written out in code page 932 (converted with iconv). Escapes:
// \t tab, \n line feed, \r, \\, \", \a (0x08, as resource scripts have it), \xNN exactly two
// hexadecimal digits (one raw byte, not converted: "\x1EF" is 0x1E then F), \NNN octal;
// "" inside a string is one double quote. No "&" is given a meaning: access keys are the
// bytes 0x1E and 0x1F that the platform's menus and controls read.
//
// Load options after a resource's type: PRELOAD, LOADONCALL, MOVEABLE, FIXED, PURE, IMPURE,
// DISCARDABLE. Without any a resource is MOVEABLE PURE; DISCARDABLE implies MOVEABLE.
//
// Resources:
//   NAME ICON [options] "pixel-map.txt"        one 32 x 32 image stored at 4 bits per pixel;
//                                              the path (ASCII) is relative to the script
//   NAME MENU [options] BEGIN items END
//       MENUITEM "text", id [, option...]     options CHECKED GRAYED INACTIVE MENUBREAK
//       MENUITEM SEPARATOR                     MENUBARBREAK HELP
//       POPUP "text" [, option...] BEGIN items END
//   NAME ACCELERATORS [options] BEGIN entries END
//       key, id [, VIRTKEY|ASCII] [, NOINVERT] [, SHIFT] [, CONTROL] [, ALT]
//       key is a virtual-key number or name with VIRTKEY, else "c" (a character) or "^C"
//       (the control character)
//   NAME DIALOG [options] x, y, cx, cy
//       STYLE expression     (default WS_POPUP | WS_BORDER | WS_SYSMENU)
//       CAPTION "text"       (adds WS_CAPTION)
//       FONT points, "face"  (adds DS_SETFONT)
//       MENU name   CLASS "name"
//   BEGIN controls END
//       CONTROL text, id, class, style, x, y, cx, cy      class BUTTON, EDIT, STATIC,
//                                                         LISTBOX, SCROLLBAR, COMBOBOX or "name"
//       LTEXT|CTEXT|RTEXT text, id, x, y, cx, cy [, style]   SS_LEFT|SS_CENTER|SS_RIGHT, WS_GROUP
//       ICON name, id, x, y [, cx, cy [, style]]             SS_ICON; the text names the icon
//       EDITTEXT id, x, y, cx, cy [, style]                  ES_LEFT, WS_BORDER, WS_TABSTOP
//       LISTBOX id, x, y, cx, cy [, style]                   LBS_NOTIFY, WS_BORDER
//       PUSHBUTTON|DEFPUSHBUTTON text, id, x, y, cx, cy [, style]
//                                                 BS_PUSHBUTTON|BS_DEFPUSHBUTTON, WS_TABSTOP
//   Every control is WS_CHILD | WS_VISIBLE besides the styles named; a style expression adds
//   to them, and NOT name removes that name's bits ("WS_TABSTOP | NOT WS_GROUP").
//   A text that is a number (an icon's) is stored as 0xFF and the number.
//   STRINGTABLE [options] BEGIN id, "text" ... END     (the comma is optional)
//
// A NAME is a number or #defined name, else a string name (stored in upper case).
//
// What comes out (binary layouts in win16/user/resource_formats.h and shell/icon_writer.h):
//   RT_GROUP_ICON and RT_ICON for the icons (images numbered from 1 in script order),
//   RT_MENU, RT_ACCELERATOR and RT_DIALOG in script order, then RT_STRING blocks in block
//   order: block n holds strings (n - 1) * 16 to (n - 1) * 16 + 15, each a count byte and
//   that many bytes (at most 255), an absent string a count of 0.
#include "win16/controls/controls.h"
#include "win16/kernel/codepage.h"
#include "win16/shell/icon_writer.h"
#include "win16/shell/pixel_map.h"
#include "win16/user/resource_formats.h"
#include "win16/user/user.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using win16::Resource;

namespace {

// ---- Errors -------------------------------------------------------------------------------

struct Where {
    std::string file;
    int line = 0;
};

[[noreturn]] void Fail(const Where& where, const std::string& why) {
    std::cerr << "kestrilon-rc: " << where.file << ":" << where.line << ": " << why << "\n";
    std::exit(1);
}
[[noreturn]] void Fail(const std::string& why) {
    std::cerr << "kestrilon-rc: " << why << "\n";
    std::exit(1);
}

// ---- The platform's names ---------------------------------------------------------------

// Styles of the standard controls (the platform's controls define them as they come).
constexpr DWORD kSS_LEFT = 0x00, kSS_CENTER = 0x01, kSS_RIGHT = 0x02, kSS_ICON = 0x03;
constexpr DWORD kES_LEFT = 0x0000, kBS_PUSHBUTTON = 0x00, kBS_DEFPUSHBUTTON = 0x01;

std::map<std::string, long> BuiltinNames() {
    std::map<std::string, long> names = {
        {"WS_OVERLAPPED", WS_OVERLAPPED}, {"WS_POPUP", WS_POPUP}, {"WS_CHILD", WS_CHILD},
        {"WS_MINIMIZE", WS_MINIMIZE}, {"WS_VISIBLE", WS_VISIBLE}, {"WS_DISABLED", WS_DISABLED},
        {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS}, {"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
        {"WS_MAXIMIZE", WS_MAXIMIZE}, {"WS_CAPTION", WS_CAPTION}, {"WS_BORDER", WS_BORDER},
        {"WS_DLGFRAME", WS_DLGFRAME}, {"WS_VSCROLL", WS_VSCROLL}, {"WS_HSCROLL", WS_HSCROLL},
        {"WS_SYSMENU", WS_SYSMENU}, {"WS_THICKFRAME", WS_THICKFRAME}, {"WS_GROUP", WS_GROUP},
        {"WS_TABSTOP", WS_TABSTOP}, {"WS_MINIMIZEBOX", WS_MINIMIZEBOX},
        {"WS_MAXIMIZEBOX", WS_MAXIMIZEBOX}, {"WS_OVERLAPPEDWINDOW", WS_OVERLAPPEDWINDOW},
        {"WS_POPUPWINDOW", WS_POPUPWINDOW},
        {"DS_ABSALIGN", DS_ABSALIGN}, {"DS_SYSMODAL", DS_SYSMODAL}, {"DS_LOCALEDIT", DS_LOCALEDIT},
        {"DS_SETFONT", DS_SETFONT}, {"DS_MODALFRAME", DS_MODALFRAME}, {"DS_NOIDLEMSG", DS_NOIDLEMSG},
        {"SS_LEFT", kSS_LEFT}, {"SS_CENTER", kSS_CENTER}, {"SS_RIGHT", kSS_RIGHT}, {"SS_ICON", kSS_ICON},
        {"SS_BLACKRECT", 0x04}, {"SS_GRAYRECT", 0x05}, {"SS_WHITERECT", 0x06}, {"SS_BLACKFRAME", 0x07},
        {"SS_GRAYFRAME", 0x08}, {"SS_WHITEFRAME", 0x09}, {"SS_SIMPLE", 0x0B}, {"SS_LEFTNOWORDWRAP", 0x0C},
        {"SS_NOPREFIX", 0x80},
        {"ES_LEFT", kES_LEFT}, {"ES_CENTER", 0x0001}, {"ES_RIGHT", 0x0002}, {"ES_MULTILINE", 0x0004},
        {"ES_UPPERCASE", 0x0008}, {"ES_LOWERCASE", 0x0010}, {"ES_PASSWORD", 0x0020},
        {"ES_AUTOVSCROLL", 0x0040}, {"ES_AUTOHSCROLL", 0x0080}, {"ES_NOHIDESEL", 0x0100},
        {"ES_OEMCONVERT", 0x0400}, {"ES_READONLY", 0x0800}, {"ES_WANTRETURN", 0x1000},
        {"BS_PUSHBUTTON", kBS_PUSHBUTTON}, {"BS_DEFPUSHBUTTON", kBS_DEFPUSHBUTTON},
        {"BS_CHECKBOX", 0x02}, {"BS_AUTOCHECKBOX", 0x03}, {"BS_RADIOBUTTON", 0x04}, {"BS_3STATE", 0x05},
        {"BS_AUTO3STATE", 0x06}, {"BS_GROUPBOX", 0x07}, {"BS_USERBUTTON", 0x08},
        {"BS_AUTORADIOBUTTON", 0x09}, {"BS_OWNERDRAW", 0x0B}, {"BS_LEFTTEXT", 0x20},
        {"LBS_NOTIFY", LBS_NOTIFY}, {"LBS_SORT", LBS_SORT}, {"LBS_NOREDRAW", LBS_NOREDRAW},
        {"LBS_MULTIPLESEL", LBS_MULTIPLESEL}, {"LBS_OWNERDRAWFIXED", LBS_OWNERDRAWFIXED},
        {"LBS_OWNERDRAWVARIABLE", LBS_OWNERDRAWVARIABLE}, {"LBS_HASSTRINGS", LBS_HASSTRINGS},
        {"LBS_USETABSTOPS", LBS_USETABSTOPS}, {"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT},
        {"LBS_MULTICOLUMN", LBS_MULTICOLUMN}, {"LBS_WANTKEYBOARDINPUT", LBS_WANTKEYBOARDINPUT},
        {"LBS_EXTENDEDSEL", LBS_EXTENDEDSEL}, {"LBS_DISABLENOSCROLL", LBS_DISABLENOSCROLL},
        {"VK_BACK", VK_BACK}, {"VK_TAB", VK_TAB}, {"VK_RETURN", VK_RETURN}, {"VK_ESCAPE", VK_ESCAPE},
        {"VK_SPACE", VK_SPACE}, {"VK_PRIOR", VK_PRIOR}, {"VK_NEXT", VK_NEXT}, {"VK_END", VK_END},
        {"VK_HOME", VK_HOME}, {"VK_LEFT", VK_LEFT}, {"VK_UP", VK_UP}, {"VK_RIGHT", VK_RIGHT},
        {"VK_DOWN", VK_DOWN}, {"VK_INSERT", VK_INSERT}, {"VK_DELETE", VK_DELETE}, {"VK_HELP", VK_HELP},
        {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5}, {"IDYES", 6},
        {"IDNO", 7}, {"IDC_STATIC", -1},
    };
    for (int i = 1; i <= 12; ++i)
        names["VK_F" + std::to_string(i)] = VK_F1 + i - 1;
    return names;
}

// ---- Reading the script: directives and comments ----------------------------------------

struct Line {
    std::string text;
    Where where;
};

struct Macro {
    std::string text;
    Where where;
};

class Source {
public:
    std::vector<Line> lines;
    std::map<std::string, Macro> macros;

    void Read(const fs::path& path, bool directivesOnly, int depth = 0) {
        if (depth > 16)
            Fail("#include nested too deeply at " + path.string());
        std::ifstream in(path, std::ios::binary);
        if (!in)
            Fail("cannot read " + path.string());
        std::string raw;
        std::vector<bool> active{true};  // #if nesting
        bool inComment = false;
        int number = 0;
        while (std::getline(in, raw)) {
            ++number;
            if (!raw.empty() && raw.back() == '\r')
                raw.pop_back();
            Where where{path.string(), number};
            std::string text = StripComments(raw, inComment);
            std::string trimmed = Trim(text);
            if (!trimmed.empty() && trimmed[0] == '#') {
                Directive(trimmed, where, path, active, directivesOnly, depth);
                continue;
            }
            if (active.back() && !directivesOnly)
                lines.push_back({text, where});
        }
        if (active.size() != 1)
            Fail(Where{path.string(), number}, "#if without #endif");
    }

private:
    static std::string Trim(const std::string& s) {
        std::size_t b = s.find_first_not_of(" \t");
        if (b == std::string::npos)
            return {};
        std::size_t e = s.find_last_not_of(" \t");
        return s.substr(b, e - b + 1);
    }

    static std::string StripComments(const std::string& line, bool& inComment) {
        std::string out;
        bool inString = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            char c = line[i];
            if (inComment) {
                if (c == '*' && i + 1 < line.size() && line[i + 1] == '/') {
                    inComment = false;
                    ++i;
                }
                continue;
            }
            if (inString) {
                out += c;
                if (c == '\\' && i + 1 < line.size())
                    out += line[++i];
                else if (c == '"')
                    inString = false;
                continue;
            }
            if (c == '"') {
                inString = true;
                out += c;
            } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
                break;
            } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
                inComment = true;
                ++i;
                out += ' ';
            } else {
                out += c;
            }
        }
        return out;
    }

    void Directive(const std::string& text, const Where& where, const fs::path& path, std::vector<bool>& active,
                   bool directivesOnly, int depth) {
        std::istringstream in(text.substr(1));
        std::string word;
        in >> word;
        std::string rest;
        std::getline(in, rest);
        rest = Trim(rest);
        const bool on = active.back();
        if (word == "ifdef" || word == "ifndef") {
            bool defined = macros.count(rest) > 0;
            active.push_back(on && (word == "ifdef" ? defined : !defined));
        } else if (word == "if") {
            char* end = nullptr;
            long value = std::strtol(rest.c_str(), &end, 0);
            if (end == rest.c_str() || *end != 0)
                Fail(where, "#if takes a number here: " + rest);
            active.push_back(on && value != 0);
        } else if (word == "else") {
            if (active.size() < 2)
                Fail(where, "#else without #if");
            bool outer = active[active.size() - 2];
            active.back() = outer && !active.back();
        } else if (word == "endif") {
            if (active.size() < 2)
                Fail(where, "#endif without #if");
            active.pop_back();
        } else if (!on || word == "pragma") {
            // skipped
        } else if (word == "define") {
            std::size_t end = 0;
            while (end < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[end])) || rest[end] == '_'))
                ++end;
            if (end == 0)
                Fail(where, "#define without a name");
            if (end < rest.size() && rest[end] == '(')
                Fail(where, "#define with arguments is not understood");
            macros[rest.substr(0, end)] = {Trim(rest.substr(end)), where};
        } else if (word == "undef") {
            macros.erase(rest);
        } else if (word == "include") {
            if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"')
                Fail(where, "#include takes a \"file\"");
            fs::path file = path.parent_path() / rest.substr(1, rest.size() - 2);
            bool header = file.extension() == ".h" || directivesOnly;
            Read(file, header, depth + 1);
        } else {
            Fail(where, "unknown directive #" + word);
        }
    }
};

// ---- Tokens -------------------------------------------------------------------------------

enum class Tok { Name, Number, String, Punct, End };

struct Token {
    Tok kind = Tok::End;
    std::string text;   // name, punctuation, or a string's bytes in code page 932
    long number = 0;
    Where where;
};

std::string ConvertUtf8(const std::string& utf8, const Where& where) {
    std::string out;
    if (!win16::cp932::FromUtf8(utf8, out))
        Fail(where, "text has a character that code page 932 lacks: " + utf8);
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::vector<Token> Tokenize(const std::vector<Line>& lines) {
    std::vector<Token> tokens;
    for (const Line& line : lines) {
        const std::string& s = line.text;
        std::size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
                continue;
            }
            Token t;
            t.where = line.where;
            if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                std::size_t b = i;
                while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_'))
                    ++i;
                t.kind = Tok::Name;
                t.text = s.substr(b, i - b);
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                char* end = nullptr;
                t.number = long(std::strtoul(s.c_str() + i, &end, 0));
                i = std::size_t(end - s.c_str());
                while (i < s.size() && (s[i] == 'L' || s[i] == 'l' || s[i] == 'U' || s[i] == 'u'))
                    ++i;
                if (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_'))
                    Fail(line.where, "bad number");
                t.kind = Tok::Number;
            } else if (c == '"') {
                // Runs of UTF-8 are converted; escaped bytes go in as they are.
                std::string utf8;
                ++i;
                bool closed = false;
                auto flush = [&] {
                    t.text += ConvertUtf8(utf8, line.where);
                    utf8.clear();
                };
                while (i < s.size()) {
                    char d = s[i++];
                    if (d == '"') {
                        if (i < s.size() && s[i] == '"') {
                            utf8 += '"';
                            ++i;
                            continue;
                        }
                        closed = true;
                        break;
                    }
                    if (d != '\\') {
                        utf8 += d;
                        continue;
                    }
                    if (i >= s.size())
                        Fail(line.where, "a string ends in a backslash");
                    char e = s[i++];
                    char byte = 0;
                    switch (e) {
                    case 't': byte = '\t'; break;
                    case 'n': byte = '\n'; break;
                    case 'r': byte = '\r'; break;
                    case 'a': byte = '\b'; break;
                    case '\\': byte = '\\'; break;
                    case '"': byte = '"'; break;
                    case 'x': {
                        int hi = i < s.size() ? HexDigit(s[i]) : -1;
                        int lo = i + 1 < s.size() ? HexDigit(s[i + 1]) : -1;
                        if (hi < 0 || lo < 0)
                            Fail(line.where, "\\x takes exactly two hexadecimal digits");
                        byte = char(hi * 16 + lo);
                        i += 2;
                        break;
                    }
                    default:
                        if (e >= '0' && e <= '7') {
                            int value = e - '0';
                            for (int k = 0; k < 2 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++k)
                                value = value * 8 + (s[i++] - '0');
                            if (value > 0xFF)
                                Fail(line.where, "octal escape beyond a byte");
                            byte = char(value);
                        } else {
                            Fail(line.where, std::string("unknown escape \\") + e);
                        }
                    }
                    flush();
                    t.text += byte;
                }
                if (!closed)
                    Fail(line.where, "a string does not end on its line");
                flush();
                t.kind = Tok::String;
            } else if (std::string_view(",|+-()~{}").find(c) != std::string_view::npos) {
                t.kind = Tok::Punct;
                t.text = std::string(1, c);
                ++i;
            } else {
                Fail(line.where, std::string("unexpected character '") + c + "'");
            }
            tokens.push_back(std::move(t));
        }
    }
    Token end;
    end.where = lines.empty() ? Where{} : lines.back().where;
    tokens.push_back(end);
    return tokens;
}

// ---- Parsing ------------------------------------------------------------------------------

struct IconSource {
    Resource group;  // type, name and flags; the data is made later
    fs::path map;
    Where where;
};

class Compiler {
public:
    Compiler(std::vector<Token> tokens, std::map<std::string, Macro> macros, fs::path folder)
        : m_tokens(std::move(tokens)), m_macros(std::move(macros)), m_folder(std::move(folder)),
          m_builtins(BuiltinNames()) {}

    std::vector<Resource> Run() {
        while (Peek().kind != Tok::End)
            Statement();
        return Assemble();
    }

private:
    std::vector<Token> m_tokens;
    std::size_t m_at = 0;
    std::map<std::string, Macro> m_macros;
    fs::path m_folder;
    std::map<std::string, long> m_builtins;
    std::set<std::string> m_expanding;

    std::vector<IconSource> m_icons;
    std::vector<Resource> m_others;
    std::map<UINT, std::string> m_strings;
    WORD m_stringFlags = 0;
    bool m_haveStrings = false;

    // -- token helpers
    const Token& Peek(std::size_t ahead = 0) const { return m_tokens[std::min(m_at + ahead, m_tokens.size() - 1)]; }
    const Token& Next() {
        const Token& t = Peek();
        if (m_at < m_tokens.size() - 1)
            ++m_at;
        return t;
    }
    bool IsName(const Token& t, std::string_view name) const { return t.kind == Tok::Name && t.text == name; }
    bool IsPunct(const Token& t, char c) const { return t.kind == Tok::Punct && t.text[0] == c; }
    bool Accept(char c) {
        if (!IsPunct(Peek(), c))
            return false;
        Next();
        return true;
    }
    void Expect(char c) {
        if (!Accept(c))
            Fail(Peek().where, std::string("'") + c + "' expected" + Near());
    }
    std::string Near() const {
        const Token& t = Peek();
        if (t.kind == Tok::End)
            return " at the end of the script";
        if (t.kind == Tok::Number)
            return " before " + std::to_string(t.number);
        return " before '" + (t.kind == Tok::String ? win16::cp932::ToUtf8(t.text) : t.text) + "'";
    }
    bool AtBegin() const { return IsName(Peek(), "BEGIN") || IsPunct(Peek(), '{'); }
    bool AtEnd() const { return IsName(Peek(), "END") || IsPunct(Peek(), '}'); }
    // Whether a block goes on; a script that stops inside one is an error.
    bool More() const {
        if (Peek().kind == Tok::End)
            Fail(Peek().where, "END expected at the end of the script");
        return !AtEnd();
    }
    void ExpectBegin() {
        if (!AtBegin())
            Fail(Peek().where, "BEGIN expected" + Near());
        Next();
    }
    void ExpectEnd() {
        if (!AtEnd())
            Fail(Peek().where, "END expected" + Near());
        Next();
    }
    std::string ExpectString() {
        if (Peek().kind != Tok::String)
            Fail(Peek().where, "a string expected" + Near());
        return Next().text;
    }

    // -- numbers and expressions
    bool IsValueName(const std::string& name) const { return m_macros.count(name) || m_builtins.count(name); }

    long MacroValue(const std::string& name, const Where& where) {
        if (auto b = m_builtins.find(name); b != m_builtins.end() && !m_macros.count(name))
            return b->second;
        const Macro& m = m_macros.at(name);
        if (!m_expanding.insert(name).second)
            Fail(where, name + " is defined through itself");
        std::vector<Token> tokens = Tokenize({{m.text, m.where}});
        std::swap(tokens, m_tokens);
        std::size_t at = m_at;
        m_at = 0;
        if (Peek().kind == Tok::End)
            Fail(m.where, name + " has no value");
        long value = Expression();
        if (Peek().kind != Tok::End)
            Fail(m.where, name + " is not a plain expression");
        std::swap(tokens, m_tokens);
        m_at = at;
        m_expanding.erase(name);
        return value;
    }

    long Primary() {
        const Token& t = Next();
        if (t.kind == Tok::Number)
            return t.number;
        if (t.kind == Tok::Name) {
            if (!IsValueName(t.text))
                Fail(t.where, "unknown name " + t.text);
            return MacroValue(t.text, t.where);
        }
        if (IsPunct(t, '(')) {
            long v = Expression();
            Expect(')');
            return v;
        }
        if (IsPunct(t, '-'))
            return -Primary();
        if (IsPunct(t, '~'))
            return ~Primary();
        Fail(t.where, "a number expected" + std::string(t.kind == Tok::String ? ", not a string" : ""));
    }

    long Expression() {
        long value = Primary();
        for (;;) {
            if (Accept('|'))
                value |= Primary();
            else if (Accept('+'))
                value += Primary();
            else if (Accept('-'))
                value -= Primary();
            else
                return value;
        }
    }

    WORD Word(long value, const Where& where, const char* what) {
        if (value < -32768 || value > 0xFFFF)
            Fail(where, std::string(what) + " does not fit in 16 bits");
        return WORD(value);
    }
    WORD WordValue(const char* what) {
        Where where = Peek().where;
        return Word(Expression(), where, what);
    }

    // A style: the defaults, then names and numbers joined by |, NOT removing bits.
    DWORD Style(DWORD value) {
        do {
            if (IsName(Peek(), "NOT")) {
                Next();
                value &= ~DWORD(Primary());
            } else {
                value |= DWORD(Primary());
            }
        } while (Accept('|'));
        return value;
    }

    // -- resource names and options
    struct Name {
        WORD id = 0;
        std::string text;
    };
    Name ResourceName() {
        const Token& t = Peek();
        Name n;
        if (t.kind == Tok::Name && !IsValueName(t.text)) {
            n.text = t.text;
            for (char& c : n.text)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            Next();
        } else if (t.kind == Tok::String) {
            n.text = Next().text;
            for (char& c : n.text)
                c = char(std::toupper(static_cast<unsigned char>(c)));
        } else {
            Where where = t.where;
            n.id = Word(Expression(), where, "a resource number");
            if (n.id == 0 || n.id > 0x7FFF)
                Fail(where, "a resource number must be 1 to 32767");
        }
        return n;
    }

    WORD LoadOptions() {
        WORD flags = win16::kResourceMoveable | win16::kResourcePure;
        for (;;) {
            const Token& t = Peek();
            if (IsName(t, "PRELOAD"))
                flags |= win16::kResourcePreload;
            else if (IsName(t, "LOADONCALL"))
                flags &= WORD(~win16::kResourcePreload);
            else if (IsName(t, "MOVEABLE"))
                flags |= win16::kResourceMoveable;
            else if (IsName(t, "FIXED"))
                flags &= WORD(~(win16::kResourceMoveable | win16::kResourceDiscardable));
            else if (IsName(t, "PURE"))
                flags |= win16::kResourcePure;
            else if (IsName(t, "IMPURE"))
                flags &= WORD(~win16::kResourcePure);
            else if (IsName(t, "DISCARDABLE"))
                flags |= win16::kResourceDiscardable | win16::kResourceMoveable;
            else
                return flags;
            Next();
        }
    }

    void Add(Resource r, const Where& where) {
        for (const Resource& o : m_others)
            if (o.type == r.type && o.id == r.id && o.name == r.name)
                Fail(where, "a resource of this type and name exists already");
        m_others.push_back(std::move(r));
    }

    // -- statements
    void Statement() {
        if (IsName(Peek(), "STRINGTABLE")) {
            Next();
            StringTable();
            return;
        }
        Where where = Peek().where;
        Name name = ResourceName();
        const Token& type = Next();
        if (type.kind != Tok::Name)
            Fail(type.where, "a resource type expected");
        Resource r;
        r.id = name.id;
        r.name = name.text;
        if (type.text == "ICON") {
            r.type = RT_GROUP_ICON;
            r.flags = LoadOptions();
            for (const IconSource& i : m_icons)
                if (i.group.id == r.id && i.group.name == r.name)
                    Fail(where, "an icon of this name exists already");
            m_icons.push_back({r, m_folder / ExpectString(), where});
        } else if (type.text == "MENU") {
            r.type = RT_MENU;
            r.flags = LoadOptions();
            r.data = win16::BuildMenuTemplate(MenuItems(0));
            Add(std::move(r), where);
        } else if (type.text == "ACCELERATORS") {
            r.type = RT_ACCELERATOR;
            r.flags = LoadOptions();
            r.data = win16::BuildAcceleratorTable(Accelerators());
            Add(std::move(r), where);
        } else if (type.text == "DIALOG") {
            r.type = RT_DIALOG;
            r.flags = LoadOptions();
            r.data = win16::BuildDialogTemplate(Dialog());
            Add(std::move(r), where);
        } else {
            Fail(type.where, "unknown resource type " + type.text);
        }
    }

    void StringTable() {
        WORD flags = LoadOptions();
        if (m_haveStrings && flags != m_stringFlags)
            Fail(Peek().where, "every STRINGTABLE needs the same load options");
        m_haveStrings = true;
        m_stringFlags = flags;
        ExpectBegin();
        while (More()) {
            Where where = Peek().where;
            UINT id = WordValue("a string number");
            Accept(',');
            std::string text = ExpectString();
            if (text.size() > 255)
                Fail(where, "a string is longer than 255 bytes");
            if (text.empty())
                Fail(where, "an empty string cannot be stored: it reads as missing");
            if (!m_strings.emplace(id, text).second)
                Fail(where, "string " + std::to_string(id) + " is defined twice");
        }
        ExpectEnd();
    }

    WORD MenuOptions(WORD flags) {
        while (Accept(',') || (Peek().kind == Tok::Name && !AtEnd() && !IsName(Peek(), "MENUITEM") &&
                               !IsName(Peek(), "POPUP") && !AtBegin())) {
            const Token& t = Next();
            if (IsName(t, "CHECKED"))
                flags |= MF_CHECKED;
            else if (IsName(t, "GRAYED"))
                flags |= MF_GRAYED;
            else if (IsName(t, "INACTIVE"))
                flags |= MF_DISABLED;
            else if (IsName(t, "MENUBREAK"))
                flags |= MF_MENUBREAK;
            else if (IsName(t, "MENUBARBREAK"))
                flags |= MF_MENUBARBREAK;
            else if (IsName(t, "HELP"))
                flags |= MF_HELP;
            else
                Fail(t.where, "unknown menu option " + t.text);
        }
        return flags;
    }

    std::vector<win16::MenuItemTemplate> MenuItems(int depth) {
        if (depth > 8)
            Fail(Peek().where, "popups nested too deeply");
        ExpectBegin();
        std::vector<win16::MenuItemTemplate> items;
        while (More()) {
            const Token& t = Next();
            win16::MenuItemTemplate item;
            if (IsName(t, "MENUITEM")) {
                if (IsName(Peek(), "SEPARATOR")) {
                    Next();
                } else {
                    item.text = ExpectString();
                    Expect(',');
                    item.id = WordValue("a command");
                    item.flags = MenuOptions(0);
                }
            } else if (IsName(t, "POPUP")) {
                item.text = ExpectString();
                item.flags = MenuOptions(MF_POPUP);
                item.items = MenuItems(depth + 1);
            } else {
                Fail(t.where, "MENUITEM or POPUP expected");
            }
            items.push_back(std::move(item));
        }
        if (items.empty())
            Fail(Peek().where, "a menu or popup without items");
        ExpectEnd();
        return items;
    }

    std::vector<win16::AccelEntry> Accelerators() {
        ExpectBegin();
        std::vector<win16::AccelEntry> entries;
        while (More()) {
            win16::AccelEntry e;
            const Where where = Peek().where;
            bool character = false;
            if (Peek().kind == Tok::String) {
                std::string key = Next().text;
                if (key.size() == 2 && key[0] == '^' && std::isalpha(static_cast<unsigned char>(key[1])))
                    e.key = WORD(std::toupper(static_cast<unsigned char>(key[1])) - 'A' + 1);
                else if (key.size() == 1)
                    e.key = BYTE(key[0]);
                else
                    Fail(where, "an accelerator key is one character or ^ and a letter");
                character = true;
            } else {
                e.key = WordValue("a key");
            }
            Expect(',');
            e.command = WordValue("a command");
            bool virtkey = false, ascii = false;
            while (Accept(',')) {
                const Token& t = Next();
                if (IsName(t, "VIRTKEY"))
                    virtkey = true;
                else if (IsName(t, "ASCII"))
                    ascii = true;
                else if (IsName(t, "NOINVERT"))
                    e.flags |= FNOINVERT;
                else if (IsName(t, "SHIFT"))
                    e.flags |= FSHIFT;
                else if (IsName(t, "CONTROL"))
                    e.flags |= FCONTROL;
                else if (IsName(t, "ALT"))
                    e.flags |= FALT;
                else
                    Fail(t.where, "unknown accelerator option " + t.text);
            }
            if (virtkey && (ascii || character))
                Fail(where, "a VIRTKEY entry takes a virtual-key number, not a character");
            if (!virtkey && (e.flags & (FSHIFT | FCONTROL)))
                Fail(where, "SHIFT and CONTROL go with VIRTKEY entries only");
            if (virtkey)
                e.flags |= FVIRTKEY;
            entries.push_back(e);
        }
        if (entries.empty())
            Fail(Peek().where, "an accelerator table without entries");
        ExpectEnd();
        return entries;
    }

    INT16 Coordinate() {
        Where where = Peek().where;
        long v = Expression();
        if (v < -32768 || v > 32767)
            Fail(where, "a coordinate does not fit in 16 bits");
        return INT16(v);
    }
    void Rect(INT16& x, INT16& y, INT16& cx, INT16& cy) {
        x = Coordinate();
        Expect(',');
        y = Coordinate();
        Expect(',');
        cx = Coordinate();
        Expect(',');
        cy = Coordinate();
    }

    win16::ResourceName Text() {
        win16::ResourceName n;
        if (Peek().kind == Tok::String) {
            n.text = Next().text;
        } else {
            n.isNumber = true;
            n.number = WordValue("a text or number");
        }
        return n;
    }

    win16::DialogTemplate Dialog() {
        win16::DialogTemplate d;
        Rect(d.x, d.y, d.cx, d.cy);
        d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
        bool captioned = false, font = false;
        while (!AtBegin()) {
            if (Peek().kind == Tok::End)
                Fail(Peek().where, "BEGIN expected at the end of the script");
            const Token& t = Next();
            if (IsName(t, "STYLE")) {
                d.style = Style(0);
            } else if (IsName(t, "CAPTION")) {
                d.caption = ExpectString();
                captioned = true;
            } else if (IsName(t, "FONT")) {
                d.pointSize = WordValue("a point size");
                Expect(',');
                d.faceName = ExpectString();
                font = true;
            } else if (IsName(t, "MENU")) {
                Name n = ResourceName();
                d.menu.isNumber = n.text.empty();
                d.menu.number = n.id;
                d.menu.text = n.text;
            } else if (IsName(t, "CLASS")) {
                d.className = ExpectString();
            } else {
                Fail(t.where, "STYLE, CAPTION, FONT, MENU, CLASS or BEGIN expected");
            }
        }
        if (captioned)
            d.style |= WS_CAPTION;
        if (font)
            d.style |= DS_SETFONT;
        ExpectBegin();
        while (More())
            d.items.push_back(Control());
        ExpectEnd();
        if (d.items.size() > 255)
            Fail(Peek().where, "a dialog holds at most 255 controls");
        return d;
    }

    win16::DialogItemTemplate Control() {
        const Token& t = Next();
        if (t.kind != Tok::Name)
            Fail(t.where, "a control statement expected");
        const std::string kind = t.text;
        win16::DialogItemTemplate c;
        const DWORD base = WS_CHILD | WS_VISIBLE;
        DWORD style = base;
        auto id = [&] { c.id = WordValue("a control id"); };
        auto tailStyle = [&] {
            if (Accept(','))
                style = Style(style);
        };
        if (kind == "CONTROL") {
            c.text = Text();
            Expect(',');
            id();
            Expect(',');
            if (Peek().kind == Tok::String) {
                c.className = Next().text;
            } else {
                const Token& cls = Next();
                if (cls.kind != Tok::Name || !win16::DialogClassByte(cls.text))
                    Fail(cls.where, "a control class expected");
                c.className = cls.text;
            }
            c.classByte = win16::DialogClassByte(c.className);
            if (c.classByte)
                c.className = win16::DialogClassName(c.classByte);
            Expect(',');
            style = Style(base);
            Expect(',');
            Rect(c.x, c.y, c.cx, c.cy);
        } else if (kind == "LTEXT" || kind == "CTEXT" || kind == "RTEXT") {
            c.text = Text();
            Expect(',');
            id();
            Expect(',');
            Rect(c.x, c.y, c.cx, c.cy);
            c.classByte = win16::kDialogClassStatic;
            style |= (kind == "LTEXT" ? kSS_LEFT : kind == "CTEXT" ? kSS_CENTER : kSS_RIGHT) | WS_GROUP;
            tailStyle();
        } else if (kind == "ICON") {
            c.text = Text();
            Expect(',');
            id();
            Expect(',');
            c.x = Coordinate();
            Expect(',');
            c.y = Coordinate();
            c.classByte = win16::kDialogClassStatic;
            style |= kSS_ICON;
            if (Accept(',')) {
                c.cx = Coordinate();
                Expect(',');
                c.cy = Coordinate();
                tailStyle();
            }
        } else if (kind == "EDITTEXT" || kind == "LISTBOX") {
            id();
            Expect(',');
            Rect(c.x, c.y, c.cx, c.cy);
            if (kind == "EDITTEXT") {
                c.classByte = win16::kDialogClassEdit;
                style |= kES_LEFT | WS_BORDER | WS_TABSTOP;
            } else {
                c.classByte = win16::kDialogClassListBox;
                style |= DWORD(LBS_NOTIFY) | WS_BORDER;
            }
            tailStyle();
        } else if (kind == "PUSHBUTTON" || kind == "DEFPUSHBUTTON") {
            c.text = Text();
            Expect(',');
            id();
            Expect(',');
            Rect(c.x, c.y, c.cx, c.cy);
            c.classByte = win16::kDialogClassButton;
            style |= (kind == "PUSHBUTTON" ? kBS_PUSHBUTTON : kBS_DEFPUSHBUTTON) | WS_TABSTOP;
            tailStyle();
        } else {
            Fail(t.where, "unknown control statement " + kind);
        }
        if (c.classByte)
            c.className = win16::DialogClassName(c.classByte);
        c.style = style;
        return c;
    }

    // -- output
    std::vector<Resource> Assemble() {
        std::vector<Resource> out;
        std::vector<win16::shell::IconGroupSource> groups;
        for (const IconSource& icon : m_icons) {
            std::ifstream in(icon.map, std::ios::binary);
            if (!in)
                Fail(icon.where, "cannot read " + icon.map.string());
            std::string text((std::istreambuf_iterator<char>(in)), {});
            std::string error;
            std::optional<win16::IconImage> image = win16::shell::ParsePixelMap(text, &error);
            if (!image)
                Fail(icon.where, icon.map.string() + ": " + error);
            if (image->width != 32 || image->height != 32)
                Fail(icon.where, icon.map.string() + ": an icon is 32 x 32 pixels");
            win16::shell::IconGroupSource g;
            g.id = icon.group.id;
            g.name = icon.group.name;
            g.images = {win16::shell::EncodeImage(*image, win16::shell::ImageFormat::Bpp4)};
            groups.push_back(std::move(g));
        }
        if (!groups.empty()) {
            std::vector<Resource> icons = win16::shell::MakeIconResources(groups);
            // Groups come first, then one image per group in the same order.
            for (std::size_t i = 0; i < icons.size(); ++i)
                icons[i].flags = m_icons[i < m_icons.size() ? i : i - m_icons.size()].group.flags;
            out.insert(out.end(), icons.begin(), icons.end());
        }
        out.insert(out.end(), m_others.begin(), m_others.end());
        std::map<WORD, std::vector<std::string>> blocks;
        for (const auto& [id, text] : m_strings) {
            std::vector<std::string>& block = blocks[WORD(id / 16 + 1)];
            block.resize(16);
            block[id % 16] = text;
        }
        for (const auto& [number, texts] : blocks) {
            Resource r;
            r.type = RT_STRING;
            r.id = number;
            r.flags = m_stringFlags;
            for (const std::string& text : texts) {
                r.data.push_back(BYTE(text.size()));
                r.data.insert(r.data.end(), text.begin(), text.end());
            }
            out.push_back(std::move(r));
        }
        return out;
    }
};

// ---- Writing ------------------------------------------------------------------------------

void PutIfChanged(const fs::path& path, const std::string& text) {
    // An unchanged file is left alone, so that what depends on it is not rebuilt.
    std::ifstream old(path, std::ios::binary);
    std::string was((std::istreambuf_iterator<char>(old)), {});
    if (old && was == text)
        return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        Fail("cannot write " + path.string());
}

const char* TypeName(WORD type) {
    switch (type) {
    case RT_ICON: return "RT_ICON";
    case RT_MENU: return "RT_MENU";
    case RT_DIALOG: return "RT_DIALOG";
    case RT_STRING: return "RT_STRING";
    case RT_ACCELERATOR: return "RT_ACCELERATOR";
    case RT_GROUP_ICON: return "RT_GROUP_ICON";
    default: return nullptr;
    }
}

std::string CppSource(const std::vector<Resource>& resources, const std::string& function, const std::string& header,
                      const fs::path& script) {
    std::ostringstream c;
    c << "// Generated by kestrilon-rc from " << script.filename().string() << "; do not edit.\n";
    if (!header.empty())
        c << "#include \"" << header << "\"\n";
    c << "#include \"win16/kernel/module.h\"\n\n#include <vector>\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < resources.size(); ++i) {
        c << "const unsigned char kData" << i << "[] = {";
        for (std::size_t k = 0; k < resources[i].data.size(); ++k)
            c << (k % 16 == 0 ? "\n    " : " ") << "0x" << std::hex << std::uppercase << (resources[i].data[k] >> 4)
              << (resources[i].data[k] & 15) << std::dec << std::nouppercase << ",";
        if (resources[i].data.empty())
            c << "0";
        c << "\n};\n";
    }
    c << "\n}  // namespace\n\nstd::vector<win16::Resource> " << function << "() {\n"
      << "    std::vector<win16::Resource> r;\n";
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const Resource& res = resources[i];
        const char* type = TypeName(res.type);
        std::string name;
        for (char ch : res.name)
            name += (ch == '"' || ch == '\\') ? std::string("\\") + ch : std::string(1, ch);
        c << "    r.push_back({" << (type ? type : std::to_string(res.type)) << ", " << res.id << ", \"" << name
          << "\", {kData" << i << ", kData" << i << " + " << res.data.size() << "}, 0x" << std::hex << res.flags
          << std::dec << "});\n";
    }
    c << "    return r;\n}\n";
    return c.str();
}

void Usage() {
    std::cerr << "usage: kestrilon-rc SCRIPT.rc [--cpp OUT.cpp FUNCTION [HEADER]] [--ne OUT.EXE]\n"
                 "                   [--module NAME] [--description TEXT]\n";
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        Usage();
    fs::path script = args[0];
    fs::path cpp, ne;
    std::string function, header;
    win16::shell::NeOptions options;
    options.library = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--cpp" && i + 2 < args.size()) {
            cpp = args[++i];
            function = args[++i];
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                header = args[++i];
        } else if (args[i] == "--ne" && i + 1 < args.size()) {
            ne = args[++i];
        } else if (args[i] == "--module" && i + 1 < args.size()) {
            options.module = args[++i];
        } else if (args[i] == "--description" && i + 1 < args.size()) {
            options.description = args[++i];
        } else {
            Usage();
        }
    }
    Source source;
    source.Read(script, false);
    Compiler compiler(Tokenize(source.lines), source.macros, script.parent_path());
    std::vector<Resource> resources = compiler.Run();
    if (!cpp.empty())
        PutIfChanged(cpp, CppSource(resources, function, header, script));
    if (!ne.empty()) {
        std::string error;
        if (!win16::shell::WriteFileBytes(ne, win16::shell::WriteNeFile(resources, options), &error))
            Fail(error);
    }
    return 0;
}
