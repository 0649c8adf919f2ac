/*
 * Reads JSON text into a JsonValue tree and writes such a tree back. Reader goes through the text
 * once, recursively, with m_at as the one shared position; a failure ends the whole parse, so
 * nothing has to be rewound. Strings are copied out, so the tree does not depend on the text
 * afterwards. Write hands the tree to JsonWriter in its stored order, which drops the blanks
 * between tokens and gives equal trees equal text.
 */
#include "desktop/json_value.h"

#include "desktop/json.h"

#include <charconv>

namespace desktop {

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    std::optional<JsonValue> Document() {
        std::optional<JsonValue> value = Value(0);
        Blanks();
        // Anything but blanks after the value makes the text invalid, such as the .5 left over
        // from 1.5.
        if (!value || m_at != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    // The state object nests a few levels per window; this is far beyond it.
    static constexpr int kMaxDepth = 200;

    void Blanks() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\n' ||
                                        m_text[m_at] == '\r' || m_text[m_at] == '\t'))
            ++m_at;
    }
    bool Take(char c) {
        Blanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // Matches a prefix only: trueX leaves X behind, which the caller then refuses.
    bool Word(std::string_view word) {
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    std::optional<JsonValue> Value(int depth) {
        // The outermost value has depth 0, and depth 200 is still read; a deeper one fails the
        // text, which bounds the recursion and so the stack used.
        if (depth > kMaxDepth)
            return std::nullopt;
        Blanks();
        if (m_at >= m_text.size())
            return std::nullopt;
        JsonValue v;
        char c = m_text[m_at];
        if (c == '{') {
            ++m_at;
            v.kind = JsonValue::Kind::Object;
            if (Take('}'))
                return v;
            do {
                Blanks();
                // String does not skip blanks itself, so they are skipped first. After a comma a
                // member must follow, so {"a":1,} fails here on the brace.
                std::optional<std::string> key = String();
                if (!key || !Take(':'))
                    return std::nullopt;
                std::optional<JsonValue> member = Value(depth + 1);
                if (!member)
                    return std::nullopt;
                v.keys.push_back(std::move(*key));
                v.values.push_back(std::move(*member));
            } while (Take(','));
            if (!Take('}'))
                return std::nullopt;
        } else if (c == '[') {
            ++m_at;
            v.kind = JsonValue::Kind::Array;
            if (Take(']'))
                return v;
            do {
                std::optional<JsonValue> item = Value(depth + 1);
                if (!item)
                    return std::nullopt;
                v.items.push_back(std::move(*item));
            } while (Take(','));
            if (!Take(']'))
                return std::nullopt;
        } else if (c == '"') {
            std::optional<std::string> s = String();
            if (!s)
                return std::nullopt;
            v.kind = JsonValue::Kind::String;
            v.text = std::move(*s);
        } else if (Word("true") || Word("false")) {
            v.kind = JsonValue::Kind::Bool;
            // c was read before Word moved m_at, and here it can only begin true or false.
            v.boolean = c == 't';
        } else {
            const char* begin = m_text.data() + m_at;
            // Reads an optional minus and digits into 64 bits; a value out of range, null or
            // another word fails. A fraction or exponent stays unread, and the caller stops on it.
            auto [end, ec] = std::from_chars(begin, m_text.data() + m_text.size(), v.number);
            if (ec != std::errc() || end == begin)
                return std::nullopt;
            m_at += std::size_t(end - begin);
            v.kind = JsonValue::Kind::Number;
        }
        return v;
    }

    static void PutUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    std::optional<std::string> String() {
        if (m_at >= m_text.size() || m_text[m_at] != '"')
            return std::nullopt;
        ++m_at;
        std::string out;
        while (m_at < m_text.size()) {
            char c = m_text[m_at++];
            if (c == '"')
                return out;
            // Bytes outside escapes are copied as they are, those of UTF-8 characters included.
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size())
                return std::nullopt;
            char e = m_text[m_at++];
            switch (e) {
            case '"': case '\\': case '/': out += e; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                unsigned cp = 0;
                if (m_at + 4 > m_text.size())
                    return std::nullopt;
                auto [end, ec] = std::from_chars(m_text.data() + m_at, m_text.data() + m_at + 4, cp, 16);
                // All four characters must be hex digits: on 12G4 from_chars stops after two, and
                // the text fails.
                if (ec != std::errc() || end != m_text.data() + m_at + 4)
                    return std::nullopt;
                m_at += 4;
                PutUtf8(out, cp);
                break;
            }
            default: return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

void Write(JsonWriter& w, const JsonValue& v) {
    switch (v.kind) {
    case JsonValue::Kind::Bool: w.Bool(v.boolean); break;
    case JsonValue::Kind::Number: w.Number(v.number); break;
    case JsonValue::Kind::String: w.String(v.text); break;
    case JsonValue::Kind::Array:
        w.BeginArray();
        for (const JsonValue& item : v.items)
            Write(w, item);
        w.EndArray();
        break;
    case JsonValue::Kind::Object:
        w.BeginObject();
        // keys and values run in parallel, so whoever builds an object must keep them the same
        // length.
        for (std::size_t i = 0; i < v.keys.size(); ++i) {
            w.Key(v.keys[i]);
            Write(w, v.values[i]);
        }
        w.EndObject();
        break;
    }
}

}  // namespace

// The first of duplicate keys wins. The pointer leads into values, so it lasts only until this
// object is changed or destroyed. Values of other kinds, as Reader builds them, have no keys and
// give null.
const JsonValue* JsonValue::Member(std::string_view key) const {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return &values[i];
    return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text) { return Reader(text).Document(); }

std::string ToJson(const JsonValue& value) {
    JsonWriter w;
    Write(w, value);
    return w.Text();
}

}  // namespace desktop
