/*
 * Reads the tokens by recursive descent with one token of lookahead: Peek shows the next token,
 * Next takes it, and the other token helpers build on these two. Run calls Statement until the end
 * token, and what the statements yield gathers in m_script. The position m_at and the list
 * m_tokens are shared with the expression code, which puts a macro's tokens in their place while
 * it works out a value. An error leaves by exception, so a half-read script is never returned.
 */
#include "parser.h"

#include "names.h"

#include "win16/kernel/codepage.h"
#include "win16/user/user.h"

#include <algorithm>
#include <cctype>

namespace rc {

using win16::Resource;

// The list must hold at least its closing Tok::End, as Tokenize's does: Peek and Next use the size
// less one, which would wrap round on an empty list.
Parser::Parser(std::vector<Token> tokens, std::map<std::string, Macro> macros,
               std::filesystem::path folder)
    : m_tokens(std::move(tokens)), m_macros(std::move(macros)), m_folder(std::move(folder)) {}

Script Parser::Run() {
    while (Peek().kind != Tok::End)
        Statement();
    return std::move(m_script);
}

// ---- Tokens -------------------------------------------------------------------------------

const Token& Parser::Peek() const { return m_tokens[std::min(m_at, m_tokens.size() - 1)]; }

// Stays on the end token once there, so reading on gives Tok::End again instead of running off the
// list.
const Token& Parser::Next() {
    const Token& t = Peek();
    if (m_at < m_tokens.size() - 1)
        ++m_at;
    return t;
}

bool Parser::IsName(const Token& t, std::string_view name) {
    return t.kind == Tok::Name && t.text == name;
}

bool Parser::IsPunct(const Token& t, char c) { return t.kind == Tok::Punct && t.text[0] == c; }

bool Parser::Accept(char c) {
    if (!IsPunct(Peek(), c))
        return false;
    Next();
    return true;
}

void Parser::Expect(char c) {
    if (!Accept(c))
        Fail(Peek().where, std::string("'") + c + "' expected" + Near());
}

// Describes the token still to be read, so it must be called before that token is taken. A string
// goes back to UTF-8 because its token holds code page 932.
std::string Parser::Near() const {
    const Token& t = Peek();
    if (t.kind == Tok::End)
        return " at the end of the script";
    if (t.kind == Tok::Number)
        return " before " + std::to_string(t.number);
    return " before '" + (t.kind == Tok::String ? win16::cp932::ToUtf8(t.text) : t.text) + "'";
}

bool Parser::AtBegin() const { return IsName(Peek(), "BEGIN") || IsPunct(Peek(), '{'); }
bool Parser::AtEnd() const { return IsName(Peek(), "END") || IsPunct(Peek(), '}'); }

// Whether a block goes on; a script that stops inside one is an error.
bool Parser::More() const {
    if (Peek().kind == Tok::End)
        Fail(Peek().where, "END expected at the end of the script");
    return !AtEnd();
}

void Parser::ExpectBegin() {
    if (!AtBegin())
        Fail(Peek().where, "BEGIN expected" + Near());
    Next();
}

void Parser::ExpectEnd() {
    if (!AtEnd())
        Fail(Peek().where, "END expected" + Near());
    Next();
}

std::string Parser::ExpectString() {
    if (Peek().kind != Tok::String)
        Fail(Peek().where, "a string expected" + Near());
    return Next().text;
}

// ---- Resource names and options -----------------------------------------------------------

Parser::Name Parser::ResourceName() {
    const Token& t = Peek();
    Name n;
    // A #defined name counts as a number here: with MAIN defined as 5, MAIN MENU has the id 5, and
    // without the definition the name MAIN.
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
        // Word lets negative numbers through as large values, so -1 arrives as 65535 and is
        // refused here. The NE format uses the top bit of the word to mark a number, which leaves
        // 15 bits.
        if (n.id == 0 || n.id > 0x7FFF)
            Fail(where, "a resource number must be 1 to 32767");
    }
    return n;
}

// Options apply from left to right and the last one wins: FIXED DISCARDABLE ends up moveable and
// discardable, DISCARDABLE FIXED neither. The first token that is no option ends the list and
// stays unread, so the list may be empty.
WORD Parser::LoadOptions() {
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

// Id and name are compared together, because a numbered resource has an empty name and a named one
// the id 0. Icons do not come here; Statement checks them against each other.
void Parser::Add(Resource r, const Where& where) {
    for (const Resource& o : m_script.others)
        if (o.type == r.type && o.id == r.id && o.name == r.name)
            Fail(where, "a resource of this type and name exists already");
    m_script.others.push_back(std::move(r));
}

// ---- Statements ---------------------------------------------------------------------------

void Parser::Statement() {
    // Has to come before ResourceName, which would take the word for a resource's name.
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
        for (const IconSource& i : m_script.icons)
            if (i.group.id == r.id && i.group.name == r.name)
                Fail(where, "an icon of this name exists already");
        // Only the path is kept; the pixel map is not read here. An absolute path in the script
        // replaces m_folder instead of being joined to it.
        m_script.icons.push_back({r, m_folder / ExpectString(), where});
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

void Parser::StringTable() {
    WORD flags = LoadOptions();
    // The script keeps one set of flags for all its strings, so a later table must repeat those of
    // the first; m_haveStrings tells whether there was one.
    if (m_haveStrings && flags != m_script.stringFlags)
        Fail(Peek().where, "every STRINGTABLE needs the same load options");
    m_haveStrings = true;
    m_script.stringFlags = flags;
    ExpectBegin();
    while (More()) {
        Where where = Peek().where;
        // WordValue folds -1 into 65535, so these two are the same string number and clash below.
        UINT id = WordValue("a string number");
        Accept(',');
        std::string text = ExpectString();
        // Counts bytes in code page 932, where a Japanese character can take two; a string table
        // stores each length in one byte.
        if (text.size() > 255)
            Fail(where, "a string is longer than 255 bytes");
        if (text.empty())
            Fail(where, "an empty string cannot be stored: it reads as missing");
        if (!m_script.strings.emplace(id, text).second)
            Fail(where, "string " + std::to_string(id) + " is defined twice");
    }
    ExpectEnd();
}

// ---- Menus --------------------------------------------------------------------------------

WORD Parser::MenuOptions(WORD flags) {
    // Commas between options are optional. Without one, a word counts as an option unless it opens
    // or closes a block or starts the next item, which would otherwise be swallowed; after a comma
    // an option must follow.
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

// depth is 0 for the menu itself and grows by one with each popup entered; 8 is the last value
// allowed, which also bounds the recursion.
std::vector<win16::MenuItemTemplate> Parser::MenuItems(int depth) {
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

// ---- Accelerators -------------------------------------------------------------------------

std::vector<win16::AccelEntry> Parser::Accelerators() {
    ExpectBegin();
    std::vector<win16::AccelEntry> entries;
    while (More()) {
        win16::AccelEntry e;
        const Where where = Peek().where;
        bool character = false;
        if (Peek().kind == Tok::String) {
            std::string key = Next().text;
            // ^C and ^c both give the control code 3, which is 'C' - 'A' + 1; a lone ^ is one
            // character and stands for itself.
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
        // Options may come in any order, so clashes between them are judged after the loop. ASCII
        // sets no flag, as an entry without VIRTKEY is a character code anyway.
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
        // ALT and NOINVERT are not tested, as they are accepted with both kinds of entry.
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

}  // namespace rc
