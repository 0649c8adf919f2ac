#include "desktop/printer.h"

#include "win16/kernel/codepage.h"

namespace desktop {

namespace {

std::string Hex(std::uint32_t value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, unsigned(value));
    return buffer;
}

}  // namespace

std::string QuoteText(std::string_view text) {
    // Escapes are made in code page 932, a character at a time: the second byte of a
    // double-byte character may be 0x5C and must not be taken for a backslash.
    std::string out = "\"";
    std::size_t runStart = 0;
    auto flush = [&](std::size_t end) {
        out += win16::cp932::ToUtf8(text.substr(runStart, end - runStart));
    };
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (win16::cp932::IsLeadByte(c) && i + 1 < text.size()) {
            i += 2;
            continue;
        }
        const char* escape = c == '"' ? "\\\"" : c == '\\' ? "\\\\" : c == '\n' ? "\\n" : c == '\t' ? "\\t" : nullptr;
        char control[8];
        if (!escape && (c < 0x20 || c == 0x7F)) {
            // Other control bytes would break the line; written as the \xNN escape.
            std::snprintf(control, sizeof control, "\\x%02X", c);
            escape = control;
        }
        if (escape) {
            flush(i);
            out += escape;
            runStart = i + 1;
        }
        ++i;
    }
    flush(text.size());
    out += '"';
    return out;
}

std::string FormatTaskStarted(unsigned task, std::string_view module, std::string_view dosPath) {
    return "task " + std::to_string(task) + " started " + win16::cp932::ToUtf8(module) + " " +
           win16::cp932::ToUtf8(dosPath);
}

std::string FormatTaskEnded(unsigned task, std::string_view module) {
    return "task " + std::to_string(task) + " ended " + win16::cp932::ToUtf8(module);
}

std::string FormatMessageBox(std::string_view caption, std::string_view text, unsigned style) {
    // MB_ICONHAND 0x10, MB_ICONQUESTION 0x20, MB_ICONEXCLAMATION 0x30, MB_ICONASTERISK 0x40.
    static const char* const kIcons[] = {"none", "stop", "question", "exclamation", "information"};
    unsigned icon = (style >> 4) & 0xF;
    // MB_OK, MB_OKCANCEL, MB_ABORTRETRYIGNORE, MB_YESNOCANCEL, MB_YESNO, MB_RETRYCANCEL.
    static const char* const kButtons[] = {"OK", "OK,Cancel", "Abort,Retry,Ignore", "Yes,No,Cancel",
                                           "Yes,No", "Retry,Cancel"};
    unsigned buttons = style & 0xF;
    return "msgbox " + QuoteText(caption) + " " + QuoteText(text) + " " +
           (icon < 5 ? kIcons[icon] : "none") + " " + (buttons < 6 ? kButtons[buttons] : "OK");
}

std::string FormatDialog(std::string_view caption) { return "dialog " + QuoteText(caption); }

std::string FormatFileDialog(std::string_view title, std::string_view dir, std::string_view file,
                             const std::vector<std::string>& filters) {
    // The filter pairs are shown as the framework writes them: joined by '|'.
    std::string joined;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        if (i)
            joined += '|';
        joined += filters[i];
    }
    return "filedialog " + QuoteText(title) + " dir=" + QuoteText(dir) + " file=" + QuoteText(file) +
           " filter=" + QuoteText(joined);
}

std::string FormatWinHelp(std::string_view file, unsigned command, std::uint32_t data) {
    // HELP_CONTEXT 1, HELP_QUIT 2, HELP_INDEX 3, HELP_HELPONHELP 4; others by number.
    std::string name;
    switch (command) {
    case 1: name = "context"; break;
    case 2: name = "quit"; break;
    case 3: name = "index"; break;
    case 4: name = "helponhelp"; break;
    default: name = Hex(command, 4); break;
    }
    return "winhelp " + QuoteText(file) + " " + name + " " + Hex(data, 8);
}

void Printer::Line(std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), m_out);
    std::fputc('\n', m_out);
    std::fflush(m_out);
}

}  // namespace desktop
