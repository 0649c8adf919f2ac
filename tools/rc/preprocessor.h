// The first stage: a script's lines with comments removed, its directives carried out
// (#include, #define, #undef, #ifdef, #ifndef, #if NUMBER, #else, #endif, #pragma) and
// the lines that #if leaves out dropped.
#pragma once

#include "diagnostics.h"
#include "files.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rc {

struct Line {
    std::string text;
    Where where;
};

struct Macro {
    std::string text;
    Where where;
};

class Preprocessor {
public:
    explicit Preprocessor(FileReader reader) : m_reader(std::move(reader)) {}

    // Reads the file; of an included .h file (and of whatever it includes) only the
    // directives count.
    void Read(const std::filesystem::path& path, bool directivesOnly = false, int depth = 0);

    std::vector<Line> lines;
    std::map<std::string, Macro> macros;

private:
    void Directive(const std::string& text, const Where& where, const std::filesystem::path& path,
                   std::vector<bool>& active, bool directivesOnly, int depth);

    FileReader m_reader;
    int m_files = 0;
};

}  // namespace rc
