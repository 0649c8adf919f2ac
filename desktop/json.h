// A small JSON writer: compact output, keys in the order written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view utf8);
    JsonWriter& String(std::string_view utf8);
    JsonWriter& Number(std::int64_t value);
    JsonWriter& Bool(bool value);

    // The text written so far; whole once every object and array is closed.
    const std::string& Text() const { return m_out; }
    bool Complete() const { return m_stack.empty() && !m_out.empty(); }

private:
    void BeforeValue();
    void Quote(std::string_view utf8);

    std::string m_out;
    struct Level {
        bool object;
        bool first;
    };
    std::vector<Level> m_stack;
    bool m_afterKey = false;
};

}  // namespace desktop
