/*
 * Builds JSON text by appending to one string, with a stack that keeps for each open level whether
 * it is an object and whether it is still empty. Each value goes through BeforeValue, which writes
 * the comma between array items; in an object Key writes the comma and the colon. Calls must nest
 * properly, with a key before each value of an object; only asserts check this, so a build with
 * NDEBUG does not.
 */
#include "desktop/json.h"

#include "desktop/script_lexer.h"

#include <cassert>
#include <cstdio>

namespace desktop {

// A value after a key takes no comma, since Key has dealt with it. In [1,2] the first call only
// clears first, and the second adds the comma.
void JsonWriter::BeforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_stack.empty()) {
        assert(!m_stack.back().object && "a value in an object needs a key");
        if (!m_stack.back().first)
            m_out += ',';
        m_stack.back().first = false;
    }
}

void JsonWriter::Quote(std::string_view s) {
    m_out += '"';
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            m_out += '\\';
            m_out += char(c);
        } else if (c == '\n') {
            m_out += "\\n";
        } else if (c == '\t') {
            m_out += "\\t";
        } else if (c == '\r') {
            m_out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", c);
            m_out += buffer;
        } else if (c >= 0x80) {
            // Whole UTF-8 characters pass; a stray byte is shown as the text \xNN.
            std::size_t len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
            // The lead byte sets the length: 0xE3 asks for three bytes. When these are not valid
            // or run past the end, this one byte is escaped and the next is judged afresh.
            if (len > 1 && i + len <= s.size() && IsValidUtf8(s.substr(i, len))) {
                m_out.append(s.substr(i, len));
                i += len;
                continue;
            }
            char buffer[8];
            // The output gets two backslashes, which a JSON reader turns back into one, so byte
            // 0x83 reads back as the four characters \x83.
            std::snprintf(buffer, sizeof buffer, "\\\\x%02X", c);
            m_out += buffer;
        } else {
            m_out += char(c);
        }
        ++i;
    }
    m_out += '"';
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    m_out += '{';
    m_stack.push_back({true, true});
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    assert(!m_stack.empty() && m_stack.back().object && !m_afterKey);
    m_stack.pop_back();
    m_out += '}';
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    m_out += '[';
    m_stack.push_back({false, true});
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    assert(!m_stack.empty() && !m_stack.back().object);
    m_stack.pop_back();
    m_out += ']';
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view utf8) {
    assert(!m_stack.empty() && m_stack.back().object && !m_afterKey);
    if (!m_stack.back().first)
        m_out += ',';
    m_stack.back().first = false;
    Quote(utf8);
    m_out += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
    BeforeValue();
    Quote(utf8);
    return *this;
}

JsonWriter& JsonWriter::Number(std::int64_t value) {
    BeforeValue();
    m_out += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    m_out += value ? "true" : "false";
    return *this;
}

}  // namespace desktop
