// Help files of any content. Properties: a file is either refused with a line inside it, or
// read with unique contexts, titled topics, contents and jumps that name topics of the
// file; and every topic read lays out below the margins, each jump with a rectangle to
// click.
#include "fuzz_check.h"

#include "win16/help/help_file.h"
#include "win16/help/topic_layout.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    win16::help::HelpFileResult read = win16::help::ParseHelpFile(bytes);
    if (!read.file) {
        FUZZ_CHECK(!read.error.empty());
        FUZZ_CHECK(read.line >= 0 && std::size_t(read.line) <= size + 1);
        return 0;
    }
    const win16::help::HelpFile& file = *read.file;
    FUZZ_CHECK(!file.topics.empty() && file.Find(file.contents));
    std::set<DWORD> contexts;
    for (const win16::help::HelpTopic& topic : file.topics) {
        FUZZ_CHECK(contexts.insert(topic.context).second);
        FUZZ_CHECK(!topic.title.empty());
        for (const win16::help::HelpParagraph& paragraph : topic.paragraphs)
            for (const win16::help::HelpSpan& span : paragraph.spans)
                FUZZ_CHECK(!span.jump || (file.Find(*span.jump) && !span.text.empty()));
    }
    auto measure = [](std::string_view text) { return int(text.size()) * 8; };
    for (int width : {40, 200, 424}) {
        for (const win16::help::HelpTopic& topic : file.topics) {
            win16::help::TopicLayout layout = win16::help::LayoutTopic(topic, width, 16, measure);
            for (const win16::help::TopicRun& run : layout.runs) {
                FUZZ_CHECK(run.x >= win16::help::kTopicMargin && run.y >= win16::help::kTopicMargin);
                FUZZ_CHECK(run.y + 16 <= layout.height);
                FUZZ_CHECK(run.jump < int(layout.jumps.size()));
            }
            for (const win16::help::TopicJump& jump : layout.jumps)
                FUZZ_CHECK(!jump.rects.empty() && file.Find(jump.context));
        }
    }
    return 0;
}
