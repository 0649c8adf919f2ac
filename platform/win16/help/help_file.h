// Help files (.HLP) as this platform's help program reads them: a text format of our own,
// in code page 932, lines ended by CR LF or LF.
//
//   .help 1                 the first line: the format and its version
//   .title TEXT             optional, before the first topic: the help window's caption
//   .contents CONTEXT       optional, before the first topic: the topic that HELP_INDEX
//                           (the 目次 button) shows; the first topic when none is named
//   .topic CONTEXT TITLE    starts a topic. CONTEXT is the number that HELP_CONTEXT asks
//                           for, decimal or 0x hexadecimal, 32 bits, once in a file;
//                           TITLE is not empty
//   ; TEXT                  a comment, anywhere
//   any other line          text of the current topic. Lines next to each other make one
//                           paragraph (joined without a blank, as Japanese text wants it;
//                           end a line with a blank where words must stay apart); an empty
//                           line ends the paragraph. {TEXT|CONTEXT} is a jump to the topic
//                           CONTEXT of the same file; "{{" and "}}" are the braces
//                           themselves; a line that starts with "." or ";" as text is
//                           written with one more "." in front.
//
// Topics keep their order in the file: the << and >> buttons step through it. Reading is
// strict: anything out of place is an error naming its line, so that a damaged file is
// reported instead of shown half. The reader looks at every byte once and keeps at most
// kMaxHelpFileSize of them.
#pragma once

#include "win16/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::help {

inline constexpr std::size_t kMaxHelpFileSize = 1024 * 1024;

// A run of text, plain or a jump.
struct HelpSpan {
    std::string text;            // code page 932
    std::optional<DWORD> jump;   // the context it jumps to
    bool operator==(const HelpSpan&) const = default;
};

struct HelpParagraph {
    std::vector<HelpSpan> spans;
    bool operator==(const HelpParagraph&) const = default;
};

struct HelpTopic {
    DWORD context = 0;
    std::string title;
    std::vector<HelpParagraph> paragraphs;
    // The topic's text without jumps marked, paragraphs ended by CR LF (for the clipboard).
    std::string PlainText() const;
};

struct HelpFile {
    std::string title;  // empty when the file names none
    DWORD contents = 0;
    std::vector<HelpTopic> topics;

    // The topic of a context, or null.
    const HelpTopic* Find(DWORD context) const;
    // Its position among the topics, or -1.
    int IndexOf(DWORD context) const;
};

struct HelpFileResult {
    std::optional<HelpFile> file;
    std::string error;  // when there is no file: what is wrong, in English
    int line = 0;       // and on which line (1 for the first; 0 for the file as a whole)
};

HelpFileResult ParseHelpFile(std::string_view bytes);

}  // namespace win16::help
