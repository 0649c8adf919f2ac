// Numbers, names and expressions: | + - between primaries, unary - and ~, parentheses, and
// names that stand for the platform's constants or for #defined expressions.
#include "parser.h"

#include "names.h"

#include <limits>

namespace rc {

namespace {

// Counts one level of nesting for as long as it lives.
class NestingLevel {
public:
    NestingLevel(int& nesting, const Where& where) : m_nesting(nesting) {
        if (++m_nesting > Parser::kMaxNesting) {
            --m_nesting;
            Fail(where, "an expression nested more than " + std::to_string(Parser::kMaxNesting) +
                            " levels deep");
        }
    }
    ~NestingLevel() { --m_nesting; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    int& m_nesting;
};

[[noreturn]] void Overflow(const Where& where) {
    Fail(where, "the expression's value does not fit in 64 bits");
}

}  // namespace

bool Parser::IsValueName(const std::string& name) const {
    return m_macros.count(name) || BuiltinNames().count(name);
}

std::int64_t Parser::MacroValue(const std::string& name, const Where& where) {
    const auto& builtins = BuiltinNames();
    if (auto b = builtins.find(name); b != builtins.end() && !m_macros.count(name))
        return b->second;
    // A name's value is worked out once: names defined through names, each used twice, would
    // otherwise take time exponential in their depth.
    if (auto known = m_values.find(name); known != m_values.end())
        return known->second;
    const Macro& m = m_macros.at(name);
    if (!m_expanding.insert(name).second)
        Fail(where, name + " is defined through itself");
    std::vector<Token> tokens = Tokenize({{m.text, m.where}});
    std::swap(tokens, m_tokens);
    std::size_t at = m_at;
    m_at = 0;
    if (Peek().kind == Tok::End)
        Fail(m.where, name + " has no value");
    std::int64_t value = Expression();
    if (Peek().kind != Tok::End)
        Fail(m.where, name + " is not a plain expression");
    std::swap(tokens, m_tokens);
    m_at = at;
    m_expanding.erase(name);
    m_values.emplace(name, value);
    return value;
}

std::int64_t Parser::Primary() {
    const Token& t = Next();
    // Every recursion of the expression parser passes here.
    NestingLevel level(m_nesting, t.where);
    if (t.kind == Tok::Number)
        return t.number;
    if (t.kind == Tok::Name) {
        if (!IsValueName(t.text))
            Fail(t.where, "unknown name " + t.text);
        return MacroValue(t.text, t.where);
    }
    if (IsPunct(t, '(')) {
        std::int64_t v = Expression();
        Expect(')');
        return v;
    }
    if (IsPunct(t, '-')) {
        const Where where = t.where;
        std::int64_t v = Primary();
        if (v == std::numeric_limits<std::int64_t>::min())
            Overflow(where);
        return -v;
    }
    if (IsPunct(t, '~'))
        return ~Primary();
    Fail(t.where, "a number expected" + std::string(t.kind == Tok::String ? ", not a string" : ""));
}

std::int64_t Parser::Expression() {
    std::int64_t value = Primary();
    for (;;) {
        const Where where = Peek().where;
        std::int64_t result = 0;
        if (Accept('|')) {
            value |= Primary();
        } else if (Accept('+')) {
            if (__builtin_add_overflow(value, Primary(), &result))
                Overflow(where);
            value = result;
        } else if (Accept('-')) {
            if (__builtin_sub_overflow(value, Primary(), &result))
                Overflow(where);
            value = result;
        } else {
            return value;
        }
    }
}

WORD Parser::Word(std::int64_t value, const Where& where, const char* what) {
    if (value < -32768 || value > 0xFFFF)
        Fail(where, std::string(what) + " does not fit in 16 bits");
    return WORD(value);
}

WORD Parser::WordValue(const char* what) {
    Where where = Peek().where;
    return Word(Expression(), where, what);
}

// A style: the defaults, then names and numbers joined by |, NOT removing bits. A part
// may be negative (~WS_GROUP) but must fit in 32 bits.
DWORD Parser::Style(DWORD value) {
    do {
        const bool remove = IsName(Peek(), "NOT");
        if (remove)
            Next();
        const Where where = Peek().where;
        const std::int64_t part = Primary();
        if (part < std::numeric_limits<std::int32_t>::min() ||
            part > std::numeric_limits<std::uint32_t>::max())
            Fail(where, "a style does not fit in 32 bits");
        if (remove)
            value &= ~DWORD(part);
        else
            value |= DWORD(part);
    } while (Accept('|'));
    return value;
}

}  // namespace rc
