// A topic laid out for the help window: its title and paragraphs broken into lines that fit
// a width, as runs of text at pixel positions, with the rectangles of every jump (a jump
// broken over two lines has two). Japanese text breaks between any two characters, except
// before closing punctuation; Latin words break at blanks.
#pragma once

#include "win16/help/help_file.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::help {

inline constexpr int kTopicMargin = 8;      // left, right and top of the text
inline constexpr int kParagraphGap = 8;     // between paragraphs
inline constexpr int kTitleRuleGap = 4;     // from the title to the rule beneath it

struct TopicRun {
    std::string text;  // code page 932
    int x = 0, y = 0, width = 0;
    int jump = -1;     // index into TopicLayout::jumps, -1 for plain text
};

struct TopicJump {
    DWORD context = 0;
    std::vector<RECT> rects;  // one per line the jump covers
};

struct TopicLayout {
    std::vector<TopicRun> runs;  // the title's first
    std::vector<TopicJump> jumps;
    int ruleY = 0;   // the rule under the title
    int height = 0;  // of the whole text, the bottom margin included
};

// The width in pixels of a text in the window's font.
using MeasureText = std::function<int(std::string_view)>;

TopicLayout LayoutTopic(const HelpTopic& topic, int width, int lineHeight, const MeasureText& measure);

}  // namespace win16::help
