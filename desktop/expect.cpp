/*
 * Judges one expectation of a script against the parsed state tree, or against the lines of a file
 * on a DOS drive. CheckState narrows the windows with Select, then counts them, wants none, or
 * lets PathWalker follow the path from the single one left; a check of the state itself starts the
 * walk at the root. CompareValue judges the value the walk ends on. CheckFile gets its lines from
 * ReadLines and looks for one exact line. Window pointers handed between these steps point into
 * the caller's state, which must stay unchanged until the check returns.
 */
#include "desktop/expect.h"

#include "win16/kernel/codepage.h"
#include "win16/kernel/dos.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <vector>

namespace desktop {

namespace {

// The longest value a failed expectation shows in full.
constexpr std::size_t kShownLength = 160;

std::string Shown(const JsonValue& v) {
    std::string text = ToJson(v);
    if (text.size() > kShownLength)
        text = text.substr(0, kShownLength) + "...";
    return text;
}

// Every window of the state, top-level windows and their children, depth first in z-order.
void CollectWindows(const JsonValue& windows, std::vector<const JsonValue*>& out) {
    // A parent goes in before its children, and nth counts in this order.
    for (const JsonValue& w : windows.items) {
        out.push_back(&w);
        if (const JsonValue* children = w.Member("children"))
            CollectWindows(*children, out);
    }
}

std::vector<const JsonValue*> AllWindows(const JsonValue& state) {
    std::vector<const JsonValue*> all;
    if (const JsonValue* windows = state.Member("windows"))
        CollectWindows(*windows, all);
    return all;
}

bool StringIs(const JsonValue* v, const std::string& text) {
    return v && v->kind == JsonValue::Kind::String && v->text == text;
}

// Each selector given must match, and with none given every window passes. A window without the
// member asked for is left out.
std::vector<const JsonValue*> Select(const ExpectCommand& c, const JsonValue& state) {
    std::vector<const JsonValue*> found;
    for (const JsonValue* w : AllWindows(state)) {
        if (c.title && !StringIs(w->Member("title"), *c.title))
            continue;
        if (c.className && !StringIs(w->Member("class"), *c.className))
            continue;
        if (c.id) {
            const JsonValue* id = w->Member("id");
            if (!id || id->number != *c.id)
                continue;
        }
        found.push_back(w);
    }
    // nth counts from 1 among the windows the other selectors let through, and 0 means it was not
    // given. With matches A, B and C, nth=2 leaves B and nth=4 leaves none.
    if (c.nth > 0) {
        if (std::size_t(c.nth) > found.size())
            return {};
        return {found[std::size_t(c.nth - 1)]};
    }
    return found;
}

// The selectors as a script writes them.
std::string Selectors(const ExpectCommand& c) {
    std::string d;
    auto add = [&d](const std::string& part) { d += (d.empty() ? "" : " ") + part; };
    if (c.title)
        add("\"" + *c.title + "\"");
    if (c.className)
        add("class=" + *c.className);
    if (c.id)
        add("id=" + std::to_string(*c.id));
    if (c.nth)
        add("nth=" + std::to_string(c.nth));
    return d;
}

std::string Describe(const ExpectCommand& c) { return "window " + Selectors(c); }

// A path's segments: names with [N] or [KEY=VALUE] after them, split at the dots outside
// brackets.
std::vector<std::string> Segments(const std::string& path) {
    // Starting with one empty segment lets an empty path yield the start value itself. The depth
    // keeps dots inside brackets: list[name=a.b].x splits into list[name=a.b] and x.
    std::vector<std::string> out(1);
    int depth = 0;
    for (char ch : path) {
        if (ch == '[')
            ++depth;
        else if (ch == ']')
            --depth;
        if (ch == '.' && depth == 0)
            out.emplace_back();
        else
            out.back() += ch;
    }
    return out;
}

// Members whose numbers PathWalker follows to a window. A key not listed here still reads as a
// plain number, but a path that goes on through it ends in "has no ...".
bool IsHandleKey(const std::string& key) {
    return key == "focus" || key == "active" || key == "parent" || key == "owner" ||
           key == "hwnd";
}

// Follows the path from the value; an error names the part of the path that is wrong.
class PathWalker {
public:
    // m_at may come to point at this object's own m_count, so a copied walker would still refer to
    // the first one. The state and the start value must outlive the walker.
    PathWalker(const JsonValue& state, const JsonValue& start) : m_state(state), m_at(&start) {}

    // Each segment takes its name step first, then its brackets from left to right. In focus.title
    // the first step stops on a handle number, and the second turns that number into its window
    // before it looks up title.
    std::string Walk(const std::string& path) {
        std::vector<std::string> segments = Segments(path);
        for (std::size_t s = 0; s < segments.size(); ++s) {
            const std::string& segment = segments[s];
            std::size_t bracket = segment.find('[');
            std::string name = segment.substr(0, bracket);
            if (!name.empty()) {
                if (std::string error = Name(name); !error.empty())
                    return error;
                // Extended only after a step succeeds, so an error names the last part reached:
                // windows[3] on two windows gives "windows has 2 entries, no [3]".
                m_walked += (s == 0 ? "" : ".") + name;
            }
            while (bracket != std::string::npos) {
                std::size_t close = segment.find(']', bracket);
                if (close == std::string::npos)
                    return "a '[' without ']' in " + segment;
                if (std::string error = Index(segment.substr(bracket + 1, close - bracket - 1));
                    !error.empty())
                    return error;
                m_walked += segment.substr(bracket, close - bracket + 1);
                bracket = close + 1 < segment.size() ? close + 1 : std::string::npos;
                if (bracket != std::string::npos && segment[bracket] != '[')
                    return "'" + segment.substr(bracket) + "' after ']' in " + segment;
            }
        }
        return {};
    }

    const JsonValue& Value() const { return m_at ? *m_at : m_count; }

private:
    std::string Name(const std::string& name) {
        // A window handle leads on to that window's fields.
        if (m_at->kind == JsonValue::Kind::Number && IsHandleKey(m_lastKey)) {
            // The handle is looked up only when a further name is asked for, so a path that ends
            // at focus yields the number, 0 included.
            if (m_at->number == 0)
                return m_walked + " is 0: no window";
            for (const JsonValue* w : AllWindows(m_state)) {
                const JsonValue* hwnd = w->Member("hwnd");
                if (hwnd && hwnd->number == m_at->number) {
                    m_at = w;
                    break;
                }
            }
            if (m_at->kind != JsonValue::Kind::Object)
                return m_walked + " names no window";
        }
        if (m_at->kind == JsonValue::Kind::Object) {
            if (const JsonValue* member = m_at->Member(name)) {
                m_at = member;
                m_lastKey = name;
                return {};
            }
        }
        // Reached only when no member has that name, so an object's own count member wins over the
        // number of its entries.
        if (name == "count" &&
            (m_at->kind == JsonValue::Kind::Array || m_at->kind == JsonValue::Kind::Object)) {
            m_count.kind = JsonValue::Kind::Number;
            m_count.number = std::int64_t(m_at->kind == JsonValue::Kind::Array ? m_at->items.size()
                                                                              : m_at->keys.size());
            m_at = &m_count;
            // An empty key marks a number that is no handle, so a later name is not looked up in a
            // window.
            m_lastKey.clear();
            return {};
        }
        return (m_walked.empty() ? std::string("the state") : m_walked) + " has no " + name;
    }

    std::string Index(const std::string& inside) {
        if (m_at->kind != JsonValue::Kind::Array)
            return (m_walked.empty() ? std::string("the state") : m_walked) + " is not a list";
        // Without '=' the text is a position, counted from 0, unlike nth. from_chars takes no sign
        // or blank here and must use the whole text, so [], [-1] and [1x] are bad indexes.
        std::size_t equals = inside.find('=');
        if (equals == std::string::npos) {
            std::size_t n = 0;
            auto [end, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), n);
            if (ec != std::errc() || end != inside.data() + inside.size())
                return "bad index [" + inside + "]";
            if (n >= m_at->items.size())
                return m_walked + " has " + std::to_string(m_at->items.size()) + " entries, no [" +
                       inside + "]";
            m_at = &m_at->items[n];
            m_lastKey.clear();
            return {};
        }
        // The one entry whose KEY is VALUE (a string's text, or a number, as JSON writes it).
        const std::string key = inside.substr(0, equals), value = inside.substr(equals + 1);
        const JsonValue* found = nullptr;
        int matches = 0;
        for (const JsonValue& item : m_at->items) {
            // Items without the key are passed over. Both the string "5" and the number 5 match
            // [id=5].
            const JsonValue* member = item.Member(key);
            if (member && (StringIs(member, value) ||
                           (member->kind != JsonValue::Kind::String && ToJson(*member) == value))) {
                found = &item;
                ++matches;
            }
        }
        // Two matches fail just as none does; taking the first could let a check pass on the wrong
        // entry.
        if (matches != 1)
            return m_walked + " has " + std::to_string(matches) + " entries with " + key + "=" + value;
        m_at = found;
        m_lastKey.clear();
        return {};
    }

    const JsonValue& m_state;
    const JsonValue* m_at;
    JsonValue m_count;
    // The member name that led to m_at; empty at the start and after an index or count.
    std::string m_lastKey;
    std::string m_walked;
};

// A string matches by its text whether or not the script quoted the value; other kinds match only
// unquoted, by their compact JSON. So 5 fits both the number 5 and the string "5", while a quoted
// "5" fits just the string.
std::string CompareValue(const ExpectCommand& c, const JsonValue& got, const std::string& what) {
    bool same = got.kind == JsonValue::Kind::String ? got.text == c.value
                                                    : !c.valueQuoted && ToJson(got) == c.value;
    if (same != c.negated)
        return {};
    std::string wanted = c.valueQuoted ? "\"" + c.value + "\"" : c.value;
    if (c.negated)
        return what + " is " + wanted;
    return what + " is " + Shown(got) + ", not " + wanted;
}

// A malformed path is an error, but a file that is not there is not: exists turns false, no line
// is added and the caller decides what that means.
std::string ReadLines(const std::string& dosPath, std::vector<std::string>& lines, bool& exists) {
    std::optional<std::string> normal = win16::dos::Normalize(dosPath);
    if (!normal)
        return win16::cp932::ToUtf8(dosPath) + " is not a valid DOS path";
    std::optional<std::filesystem::path> host = win16::dos::Resolve(*normal);
    std::error_code ec;
    exists = host && std::filesystem::is_regular_file(*host, ec);
    if (!exists)
        return {};
    std::ifstream in(*host, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (!in && !in.eof())
        return "cannot read " + win16::cp932::ToUtf8(*normal);
    std::size_t start = 0;
    // Splits at \n and drops one \r at a line's end. A final newline opens no further line:
    // "a\r\n\r\nb\n" gives a, an empty line and b.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return {};
}

}  // namespace

std::string CheckState(const ExpectCommand& c, const JsonValue& state) {
    const JsonValue* start = &state;
    std::string what = c.path;
    if (c.target != ExpectCommand::Target::State) {
        std::vector<const JsonValue*> found = Select(c, state);
        if (c.target == ExpectCommand::Target::Windows) {
            if (int(found.size()) == c.count)
                return {};
            return std::to_string(found.size()) + " windows match " + Selectors(c) + ", not " +
                   std::to_string(c.count);
        }
        // Decided before the test for exactly one window, since no match is the success here and
        // one or more matches are the failure.
        if (c.missing) {
            if (found.empty())
                return {};
            return Describe(c) + " exists";
        }
        if (found.size() != 1)
            return (found.empty() ? std::string("no") : std::to_string(found.size())) + " windows match " +
                   Selectors(c);
        start = found.front();
        what = Describe(c) + " " + c.path;
    }
    PathWalker walker(state, *start);
    if (std::string error = walker.Walk(c.path); !error.empty())
        return c.target == ExpectCommand::Target::State ? error : Describe(c) + ": " + error;
    return CompareValue(c, walker.Value(), what);
}

std::string CheckFile(const ExpectCommand& c) {
    std::vector<std::string> lines;
    bool exists = false;
    // A malformed path fails the check even when the file is expected to be missing.
    if (std::string error = ReadLines(c.file, lines, exists); !error.empty())
        return error;
    const std::string shown = win16::cp932::ToUtf8(c.file);
    if (c.missing)
        return exists ? shown + " exists" : std::string();
    // Asked before the search result is used, so a missing file fails a lacks check too instead of
    // passing for want of the line.
    if (!exists)
        return shown + " is missing";
    bool has = false;
    // The line must be equal as a whole, compared as raw bytes; only the messages are turned into
    // UTF-8.
    for (const std::string& line : lines)
        has = has || line == c.line;
    if (has != c.lacks)
        return {};
    return shown + (c.lacks ? " has the line \"" : " has no line \"") + win16::cp932::ToUtf8(c.line) + "\"";
}

}  // namespace desktop
