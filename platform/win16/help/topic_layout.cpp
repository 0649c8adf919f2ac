/*
 * Breaks a help topic into positioned runs of text that fit a given width, and finds the
 * rectangles of its jumps. LayoutTopic turns the title and then each paragraph into units, the
 * pieces a line may break between, and a Liner places them from left to right, joining neighbours
 * into runs. Both write to one TopicLayout: a run's jump number is an index into its jumps, or -1
 * for plain text. The jump rectangles are made last, from the finished runs.
 */
#include "win16/help/topic_layout.h"

#include "win16/kernel/codepage.h"

#include <algorithm>

namespace win16::help {

namespace {

// What may not begin a line: closing brackets, the marks that end a sentence or a clause,
// the long vowel mark, the small kana; in code page 932 and as ASCII.
bool ClosesLine(std::string_view unit) {
    // Written as byte pairs because the units compared with them are code page 932 text.
    static constexpr std::string_view kDouble[] = {
        "\x81\x41", "\x81\x42", "\x81\x43", "\x81\x44", "\x81\x45", "\x81\x46", "\x81\x47",  // 、。，．・：；
        "\x81\x48", "\x81\x49", "\x81\x5b", "\x81\x6a", "\x81\x76", "\x81\x78", "\x81\x6c",  // ？！ー）」』〕
        "\x81\x72", "\x81\x74", "\x81\x7a", "\x81\x6e",                                      // 〉》】］
        "\x82\x9f", "\x82\xa1", "\x82\xa3", "\x82\xa5", "\x82\xa7", "\x82\xc1", "\x82\xe1",  // ぁぃぅぇぉっゃ
        "\x82\xe3", "\x82\xe5", "\x82\xec",                                                  // ゅょゎ
        "\x83\x40", "\x83\x42", "\x83\x44", "\x83\x46", "\x83\x48", "\x83\x62", "\x83\x83",  // ァィゥェォッャ
        "\x83\x85", "\x83\x87", "\x83\x8e",                                                  // ュョヮ
    };
    if (unit.size() == 1)
        return std::string_view(",.;:!?)]}").find(unit[0]) != std::string_view::npos;
    return std::find(std::begin(kDouble), std::end(kDouble), unit) != std::end(kDouble);
}

// Blanks vanish at the start of a line, words move to the next line whole, and a Char stands
// alone.
enum class UnitKind { Blank, Word, Char };

struct Unit {
    std::string text;
    UnitKind kind = UnitKind::Char;
    int jump = -1;
};

// A paragraph's spans as units: blanks, Latin words, and single characters otherwise.
std::vector<Unit> Units(const std::vector<HelpSpan>& spans, const std::vector<int>& jumpOfSpan) {
    // Both vectors run in parallel, one jump number for each span. Units do not cross spans, so a
    // word that is partly a jump becomes two units and may break between them.
    std::vector<Unit> units;
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const std::string& text = spans[s].text;
        for (std::size_t i = 0; i < text.size();) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            Unit unit;
            unit.jump = jumpOfSpan[s];
            if (c == ' ') {
                unit.kind = UnitKind::Blank;
                unit.text = " ";
                ++i;
            } else if (cp932::IsLeadByte(c) && i + 1 < text.size()) {
                unit.text = text.substr(i, 2);
                // Closing punctuation ends a word and becomes a unit of its own, while an opening
                // bracket stays with its word: "(a), b" gives "(a", ")", ",", a blank and "b".
                i += 2;
            } else if (c >= 0x21 && c < 0x7F && !ClosesLine(text.substr(i, 1))) {
                unit.kind = UnitKind::Word;
                std::size_t end = i;
                while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x21 &&
                       static_cast<unsigned char>(text[end]) < 0x7F && !ClosesLine(text.substr(end, 1)))
                    ++end;
                unit.text = text.substr(i, end - i);
                i = end;
            } else {
                unit.text = text.substr(i, 1);  // punctuation, half-width kana
                ++i;
            }
            units.push_back(std::move(unit));
        }
    }
    return units;
}

// Keeps the layout and the measuring function by reference; both must outlive it. Paragraph starts
// afresh at the top it is given, and Bottom is meaningful only after it.
class Liner {
public:
    Liner(TopicLayout& layout, int left, int right, int lineHeight, const MeasureText& measure)
        : m_layout(layout), m_left(left), m_right(right), m_lineHeight(lineHeight), m_measure(measure) {}

    void Paragraph(const std::vector<Unit>& units, int top) {
        m_y = top;
        m_x = m_left;
        m_lineStart = true;
        for (std::size_t i = 0; i < units.size(); ++i) {
            const Unit& unit = units[i];
            if (unit.kind == UnitKind::Blank) {
                // Placed without a width check: a blank past the right edge does no harm, as
                // NewLine trims it when the line breaks.
                if (!m_lineStart)
                    Place(unit);
                continue;
            }
            int width = m_measure(unit.text);
            // A closing mark may hang over the edge instead of starting a line: with the right
            // edge at 100, a comma 8 wide at 96 stays and ends at 104. A unit that starts a line
            // is not moved, since a fresh line offers no more room.
            if (m_x + width > m_right && !m_lineStart && !ClosesLine(unit.text))
                NewLine();
            if (unit.kind == UnitKind::Word && m_x + width > m_right)
                PlaceBroken(unit);  // longer than a line: broken where it must
            else
                Place(unit);
        }
        m_bottom = m_y + m_lineHeight;
    }
    int Bottom() const { return m_bottom; }

private:
    void NewLine() {
        // A blank that ended the line is not kept.
        if (!m_layout.runs.empty() && m_layout.runs.back().y == m_y) {
            TopicRun& last = m_layout.runs.back();
            // Testing single bytes is enough, as the second byte of a double-byte character is
            // never 0x20.
            while (!last.text.empty() && last.text.back() == ' ') {
                last.text.pop_back();
                last.width = m_measure(last.text);
            }
        }
        m_y += m_lineHeight;
        m_x = m_left;
        m_lineStart = true;
    }
    void Place(const Unit& unit) {
        std::vector<TopicRun>& runs = m_layout.runs;
        // Two jumps side by side have different numbers, so they stay separate runs even when they
        // lead to the same topic.
        if (!m_lineStart && !runs.empty() && runs.back().jump == unit.jump && runs.back().y == m_y) {
            runs.back().text += unit.text;
            // The joined text is measured again as a whole, so the width is that of the run in one
            // piece and not a sum of parts.
            runs.back().width = m_measure(runs.back().text);
        } else {
            runs.push_back({unit.text, m_x, m_y, m_measure(unit.text), unit.jump});
        }
        m_x = runs.back().x + runs.back().width;
        m_lineStart = false;
    }
    void PlaceBroken(const Unit& unit) {
        // Words hold ASCII only, so cutting between bytes splits no character. Each line takes at
        // least one piece even if that is too wide, which keeps a very narrow window from
        // producing empty lines.
        for (char c : unit.text) {
            Unit piece{std::string(1, c), UnitKind::Char, unit.jump};
            if (m_x + m_measure(piece.text) > m_right && !m_lineStart)
                NewLine();
            Place(piece);
        }
    }

    TopicLayout& m_layout;
    int m_left, m_right, m_lineHeight;
    const MeasureText& m_measure;
    int m_x = 0, m_y = 0, m_bottom = 0;
    bool m_lineStart = true;
};

}  // namespace

TopicLayout LayoutTopic(const HelpTopic& topic, int width, int lineHeight, const MeasureText& measure) {
    TopicLayout layout;
    // Leaves at least one pixel between the margins, however small the width.
    const int right = std::max(width - kTopicMargin, kTopicMargin + 1);
    Liner liner(layout, kTopicMargin, right, lineHeight, measure);
    liner.Paragraph(Units({HelpSpan{topic.title, std::nullopt}}, {-1}), kTopicMargin);
    layout.ruleY = liner.Bottom() + kTitleRuleGap;
    int top = layout.ruleY + kParagraphGap;
    for (const HelpParagraph& paragraph : topic.paragraphs) {
        std::vector<int> jumpOfSpan;
        for (const HelpSpan& span : paragraph.spans) {
            if (!span.jump) {
                jumpOfSpan.push_back(-1);
                continue;
            }
            jumpOfSpan.push_back(int(layout.jumps.size()));
            // Added in step with the number just stored, so that number is this jump's place in
            // the list.
            layout.jumps.push_back({*span.jump, {}});
        }
        liner.Paragraph(Units(paragraph.spans, jumpOfSpan), top);
        top = liner.Bottom() + kParagraphGap;
    }
    // Waits until the runs are final, since joining and trimming change their widths. A jump
    // wrapped over two lines gets two rectangles.
    for (const TopicRun& run : layout.runs)
        if (run.jump >= 0)
            layout.jumps[std::size_t(run.jump)].rects.push_back(
                RECT{INT16(run.x), INT16(run.y), INT16(run.x + run.width), INT16(run.y + lineHeight)});
    // Takes back the gap added after the last paragraph, or after the rule when there is none, and
    // puts the bottom margin in its place.
    layout.height = top - kParagraphGap + kTopicMargin;
    return layout;
}

}  // namespace win16::help
