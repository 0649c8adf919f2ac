// The third stage: the tokens as resource statements. Menus, accelerator tables and dialogs
// are built into their binary templates here; icons and strings are collected for the
// assembler.
//
// Expressions nest (parentheses, unary operators, names whose values are expressions) at
// most kMaxNesting deep, so that no script can run the compiler out of stack; their values
// are 64-bit and an operation that leaves that range is an error, as is a value that does
// not fit where it goes (16 bits for numbers and coordinates, 32 for styles).
#pragma once

#include "lexer.h"
#include "preprocessor.h"
#include "script.h"

#include "win16/user/resource_formats.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

class Parser {
public:
    // Deeper than any script writes, and far below what the stack holds.
    static constexpr int kMaxNesting = 100;

    Parser(std::vector<Token> tokens, std::map<std::string, Macro> macros,
           std::filesystem::path folder);

    Script Run();

private:
    // Tokens.
    const Token& Peek() const;
    const Token& Next();
    static bool IsName(const Token& t, std::string_view name);
    static bool IsPunct(const Token& t, char c);
    bool Accept(char c);
    void Expect(char c);
    std::string Near() const;
    bool AtBegin() const;
    bool AtEnd() const;
    bool More() const;
    void ExpectBegin();
    void ExpectEnd();
    std::string ExpectString();

    // Numbers and expressions (expression.cpp).
    bool IsValueName(const std::string& name) const;
    std::int64_t MacroValue(const std::string& name, const Where& where);
    std::int64_t Primary();
    std::int64_t Expression();
    static WORD Word(std::int64_t value, const Where& where, const char* what);
    WORD WordValue(const char* what);
    DWORD Style(DWORD value);

    // Resource names, options and statements.
    struct Name {
        WORD id = 0;
        std::string text;
    };
    Name ResourceName();
    WORD LoadOptions();
    void Add(win16::Resource r, const Where& where);
    void Statement();
    void StringTable();
    WORD MenuOptions(WORD flags);
    std::vector<win16::MenuItemTemplate> MenuItems(int depth);
    std::vector<win16::AccelEntry> Accelerators();

    // Dialogs (parser_dialog.cpp).
    INT16 Coordinate();
    void Rect(INT16& x, INT16& y, INT16& cx, INT16& cy);
    win16::ResourceName Text();
    win16::DialogTemplate Dialog();
    win16::DialogItemTemplate Control();

    std::vector<Token> m_tokens;
    std::size_t m_at = 0;
    std::map<std::string, Macro> m_macros;
    std::filesystem::path m_folder;
    std::set<std::string> m_expanding;
    std::map<std::string, std::int64_t> m_values;  // of the #defined names used so far
    int m_nesting = 0;

    Script m_script;
    bool m_haveStrings = false;
};

}  // namespace rc
