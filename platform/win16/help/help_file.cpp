/*
 * Turns the bytes of a help file into a HelpFile, or into one error with the line it was found on.
 * ParseHelpFile cuts the input at line ends and feeds a Reader one line at a time; the Reader
 * takes each as a comment, a directive or text for the topic begun last, and the first failure
 * stops the reading. Jump targets are noted on the way and looked up in Finish, since a jump may
 * lead to a later topic. The Reader needs its lines in order, numbered from 1, then Finish, and
 * Take only once Finish has reported no failure.
 */
#include "win16/help/help_file.h"

#include "win16/kernel/codepage.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace win16::help {

namespace {

// The reading steps return this in an optional: an empty one means the step succeeded, so "return
// Fail(...)" is enough to end the reading.
struct Failure {
    std::string error;
    int line = 0;
};

// A number as .topic, .contents and jumps write it: decimal, or 0x and hexadecimal digits;
// no sign, no blanks, at most 32 bits.
std::optional<DWORD> ParseContext(std::string_view text) {
    // A leading zero alone does not change the base: "010" is ten, "0x10" is sixteen. A bare "0x"
    // is too short for the prefix test, is read as decimal and fails at the x.
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    // Read into 64 bits so that a number just over 32 bits, such as 0x100000000, is seen as too
    // large instead of wrapping to 0. Comparing the end pointer refuses trailing characters.
    unsigned long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size() || value > 0xFFFFFFFFull)
        return std::nullopt;
    return DWORD(value);
}

// The word up to the first blank, and what follows the blanks after it.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
    std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos)
        return {text, {}};
    std::string_view rest = text.substr(blank);
    // With nothing but blanks left the search gives npos; the minimum turns that into the whole
    // length, so the rest becomes empty.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    return {text.substr(0, blank), rest};
}

// Holds the file as built so far, and whether the next text line continues a paragraph. After a
// failure the file may be half filled and is not to be taken.
class Reader {
public:
    std::optional<Failure> Line(std::string_view line, int number) {
        m_line = number;
        if (number == 1)
            return line == ".help 1" ? std::nullopt
                   : line.rfind(".help ", 0) == 0
                       ? Fail("help format version " + std::string(line.substr(6, 16)) + " is not known")
                       : Fail("not a help file (the first line is not \".help 1\")");
        // Checked before the line is sorted, so comments must pass too. Text, JumpEnd and LastBar
        // rely on this when they step over two bytes at a lead byte.
        for (std::size_t i = 0; i < line.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(line[i]);
            if (c == 0)
                return Fail("a NUL byte");
            if (cp932::IsLeadByte(c) && ++i >= line.size())
                return Fail("a double-byte character cut short at the end of the line");
        }
        if (!line.empty() && line[0] == ';')
            return std::nullopt;
        // Must come before the directive test: "..topic" loses one dot and becomes the text
        // ".topic".
        if (line.rfind("..", 0) == 0)
            return Text(line.substr(1));
        if (!line.empty() && line[0] == '.')
            return Directive(line);
        // Only the flag is cleared; the next text line makes the new paragraph. Several empty
        // lines in a row therefore leave no empty paragraphs, and a comment line between two text
        // lines does not part them.
        if (line.empty()) {
            m_inParagraph = false;
            return std::nullopt;
        }
        return Text(line);
    }

    std::optional<Failure> Finish() {
        if (m_file.topics.empty())
            return Fail("the file has no topic", 0);
        for (const auto& [context, line] : m_jumps)
            if (!m_file.Find(context))
                return Fail("a jump to " + Hex(context) + ", which no topic has", line);
        if (m_contentsLine) {
            if (!m_file.Find(m_file.contents))
                return Fail(".contents names " + Hex(m_file.contents) + ", which no topic has", m_contentsLine);
        } else {
            m_file.contents = m_file.topics.front().context;
        }
        return std::nullopt;
    }

    HelpFile Take() { return std::move(m_file); }

private:
    std::optional<Failure> Directive(std::string_view line) {
        auto [word, rest] = SplitWord(line);
        if (word == ".topic") {
            // The second split parts number and title: "0x10 First page" gives "0x10" and "First
            // page", whose inner blank stays.
            auto [number, title] = SplitWord(rest);
            std::optional<DWORD> context = ParseContext(number);
            if (!context)
                return Fail(".topic wants a context number, not \"" + std::string(number) + "\"");
            if (title.empty())
                return Fail(".topic " + std::string(number) + " has no title");
            if (m_file.Find(*context))
                return Fail("a second topic with the context " + Hex(*context));
            m_file.topics.push_back(HelpTopic{*context, std::string(title), {}});
            // Without this, the first text line would look for a paragraph to continue in a topic
            // that has none yet.
            m_inParagraph = false;
            return std::nullopt;
        }
        if (word == ".title" || word == ".contents") {
            if (!m_file.topics.empty())
                return Fail(std::string(word) + " after the first topic");
            if (word == ".title") {
                if (!m_file.title.empty())
                    return Fail("a second .title");
                if (rest.empty())
                    return Fail(".title has no text");
                m_file.title = std::string(rest);
                return std::nullopt;
            }
            if (m_contentsLine)
                return Fail("a second .contents");
            std::optional<DWORD> context = ParseContext(rest);
            if (!context)
                return Fail(".contents wants a context number, not \"" + std::string(rest) + "\"");
            m_file.contents = *context;
            m_contentsLine = m_line;
            return std::nullopt;
        }
        return Fail("unknown line " + std::string(word) + " (text that starts with a dot is written with two)");
    }

    // A line of text: plain runs and {TEXT|CONTEXT} jumps, double-byte characters kept whole.
    std::optional<Failure> Text(std::string_view line) {
        if (m_file.topics.empty())
            return Fail("text before the first topic");
        HelpTopic& topic = m_file.topics.back();
        if (!m_inParagraph) {
            topic.paragraphs.emplace_back();
            m_inParagraph = true;
        }
        // The reference stays valid for the whole line, since no paragraph is added below this
        // point.
        std::vector<HelpSpan>& spans = topic.paragraphs.back().spans;
        std::string plain;
        // Moves the collected plain text into the spans. It extends a plain span left by the line
        // before, so the lines "ab" and "cd" become one span "abcd"; after a jump it starts a new
        // one.
        auto flush = [&] {
            if (plain.empty())
                return;
            if (!spans.empty() && !spans.back().jump)
                spans.back().text += plain;
            else
                spans.push_back({plain, std::nullopt});
            plain.clear();
        };
        for (std::size_t i = 0; i < line.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(line[i]);
            if (cp932::IsLeadByte(c)) {
                plain.append(line.substr(i, 2));  // whole: Line() checked it
                // The second byte is skipped here because it can have the value of a brace, which
                // would otherwise open or close a jump.
                ++i;
            } else if (c == '{' && i + 1 < line.size() && line[i + 1] == '{') {
                plain += '{';
                ++i;
            } else if (c == '}' && i + 1 < line.size() && line[i + 1] == '}') {
                plain += '}';
                ++i;
            } else if (c == '}') {
                return Fail("a } outside a jump (a brace itself is written }})");
            } else if (c == '{') {
                std::optional<std::size_t> end = JumpEnd(line, i + 1);
                if (!end)
                    return Fail("a jump that is not closed on its line");
                // For "see {Index|0x20}" the brace is at 4 and the end at 15, so the body is the
                // 10 bytes "Index|0x20"; its bar at 5 parts the text "Index" from context 32.
                std::string_view body = line.substr(i + 1, *end - i - 1);
                std::optional<std::size_t> bar = LastBar(body);
                if (!bar)
                    return Fail("a jump without its context ({TEXT|CONTEXT})");
                std::optional<DWORD> context = ParseContext(body.substr(*bar + 1));
                if (!context)
                    return Fail("a jump to \"" + std::string(body.substr(*bar + 1)) + "\", which is no context number");
                if (body.substr(0, *bar).find_first_not_of(' ') == std::string_view::npos)
                    return Fail("a jump without text");
                // The plain text before the jump has to go in first, or the spans would change
                // their order.
                flush();
                spans.push_back({std::string(body.substr(0, *bar)), *context});
                m_jumps.emplace_back(*context, m_line);
                // Leaves i on the closing brace; the loop's own step then moves past it.
                i = *end;
            } else {
                plain += char(c);
            }
        }
        flush();
        return std::nullopt;
    }

    // The closing brace of a jump whose text starts at `from`, skipping double-byte
    // characters, whose second byte may be a brace or a bar.
    static std::optional<std::size_t> JumpEnd(std::string_view line, std::size_t from) {
        for (std::size_t i = from; i < line.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(line[i]);
            // An opening brace ends the search without a result, so jumps cannot be nested and
            // their text cannot hold a brace, not even a doubled one.
            if (cp932::IsLeadByte(c))
                ++i;
            else if (c == '}')
                return i;
            else if (c == '{')
                return std::nullopt;
        }
        return std::nullopt;
    }
    // The last bar counts, so a jump's text may hold bars itself: "A|B|5" shows "A|B" and leads to
    // context 5.
    static std::optional<std::size_t> LastBar(std::string_view body) {
        std::optional<std::size_t> bar;
        for (std::size_t i = 0; i < body.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(body[i]);
            if (cp932::IsLeadByte(c))
                ++i;
            else if (c == '|')
                bar = i;
        }
        return bar;
    }

    std::optional<Failure> Fail(std::string error) { return Fail(std::move(error), m_line); }
    static std::optional<Failure> Fail(std::string error, int line) { return Failure{std::move(error), line}; }
    static std::string Hex(DWORD value) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%lX", static_cast<unsigned long>(value));
        return text;
    }

    HelpFile m_file;
    int m_line = 0;
    int m_contentsLine = 0;
    bool m_inParagraph = false;
    std::vector<std::pair<DWORD, int>> m_jumps;  // context, line: checked once all topics are read
};

}  // namespace

std::string HelpTopic::PlainText() const {
    std::string text;
    for (const HelpParagraph& p : paragraphs) {
        for (const HelpSpan& s : p.spans)
            text += s.text;
        text += "\r\n";
    }
    return text;
}

// The pointer leads into the topics vector and is good only until that vector changes or the
// HelpFile goes away.
const HelpTopic* HelpFile::Find(DWORD context) const {
    int i = IndexOf(context);
    return i < 0 ? nullptr : &topics[std::size_t(i)];
}

int HelpFile::IndexOf(DWORD context) const {
    // A linear search for the first match; in a file that was parsed it is the only one, as the
    // Reader refuses a repeated context.
    for (std::size_t i = 0; i < topics.size(); ++i)
        if (topics[i].context == context)
            return int(i);
    return -1;
}

HelpFileResult ParseHelpFile(std::string_view bytes) {
    HelpFileResult result;
    if (bytes.size() > kMaxHelpFileSize) {
        result.error = "the file is larger than " + std::to_string(kMaxHelpFileSize) + " bytes";
        return result;
    }
    Reader reader;
    int number = 0;
    std::optional<Failure> failure;
    while (!failure && !bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // A last line without a line end is taken whole. A line end at the very end of the file
        // does not produce one more empty line.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        failure = reader.Line(line, ++number);
    }
    if (!failure && number == 0)
        failure = Failure{"the file is empty", 0};
    if (!failure)
        failure = reader.Finish();
    if (failure) {
        result.error = failure->error;
        result.line = failure->line;
        return result;
    }
    // Set only here, so an empty file member is how a caller tells failure.
    result.file = reader.Take();
    return result;
}

}  // namespace win16::help
