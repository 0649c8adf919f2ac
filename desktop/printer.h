// The lines the host prints as things happen. Texts inside the platform are code page 932;
// everything printed is UTF-8, with bytes that do not convert shown as \xNN.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// A code page 932 text as a quoted UTF-8 string, escaped as scenario strings are written
// (\" \\ \n \t), so that a printed text reads back as the same script string.
std::string QuoteText(std::string_view cp932);

std::string FormatTaskStarted(unsigned task, std::string_view module, std::string_view dosPath);
std::string FormatTaskEnded(unsigned task, std::string_view module);
// style: the MB_* flags of MessageBox.
std::string FormatMessageBox(std::string_view caption, std::string_view text, unsigned style);
std::string FormatDialog(std::string_view caption);
// filters: the open-file dialog's filter strings in order (description, pattern, ...).
std::string FormatFileDialog(std::string_view title, std::string_view dir, std::string_view file,
                             const std::vector<std::string>& filters);
std::string FormatWinHelp(std::string_view file, unsigned command, std::uint32_t data);

// Writes whole lines, flushed at once so that the order with standard error holds.
class Printer {
public:
    explicit Printer(std::FILE* out) : m_out(out) {}
    void Line(std::string_view utf8);

private:
    std::FILE* m_out;
};

}  // namespace desktop
