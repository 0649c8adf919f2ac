// JSON read back into a tree: what `expect` looks into is the state object exactly as
// `state` prints it, so the two can never name different fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct JsonValue {
    enum class Kind { Bool, Number, String, Array, Object };
    Kind kind = Kind::Number;
    bool boolean = false;
    std::int64_t number = 0;
    std::string text;                                      // a string, UTF-8
    std::vector<JsonValue> items;                          // an array
    // An object's members in written order, keys and values apart (a vector of pairs would
    // need the type complete here).
    std::vector<std::string> keys;
    std::vector<JsonValue> values;

    const JsonValue* Member(std::string_view key) const;
};

// The value of a JSON text with integer numbers and no nulls (all the state object has),
// or nothing when the text is not one.
std::optional<JsonValue> ParseJson(std::string_view text);

// Compact JSON of the value, as JsonWriter writes it.
std::string ToJson(const JsonValue& value);

}  // namespace desktop
