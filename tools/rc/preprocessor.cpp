/*
 * Turns a script into numbered lines and a table of macros. Read takes a file line by line, strips
 * comments, and hands each line that starts with # to Directive, which updates the stack of #if
 * states, edits the macros or calls Read again for an #include. That recursion puts an included
 * file's lines in place, ahead of the rest of the file that includes it. Lines, macros and the
 * file count are shared by the whole tree of includes, while the #if stack and comment state
 * belong to one file.
 */
#include "preprocessor.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

namespace rc {

namespace {

// Includes deeper than this are a loop rather than a program's headers; more files than
// this (a file that includes itself twice reads 2^16 files before the depth stops it) are
// one too.
constexpr int kMaxIncludeDepth = 16;
constexpr int kMaxFiles = 256;

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// inComment carries an open block comment from one line to the next, so lines must be passed in
// order. A string's state starts afresh on each line.
std::string StripComments(const std::string& line, bool& inComment) {
    std::string out;
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inComment) {
            if (c == '*' && i + 1 < line.size() && line[i + 1] == '/') {
                inComment = false;
                ++i;
            }
            continue;
        }
        if (inString) {
            // Copying an escaped character along with its backslash keeps \" from ending the
            // string, so a // after it is still text.
            out += c;
            if (c == '\\' && i + 1 < line.size())
                out += line[++i];
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            break;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
            inComment = true;
            ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void Preprocessor::Read(const fs::path& path, bool directivesOnly, int depth) {
    if (depth > kMaxIncludeDepth)
        Fail("#include nested too deeply at " + path.string());
    // The depth limits one chain of includes; this count limits the whole tree, and a file
    // included twice counts twice.
    if (++m_files > kMaxFiles)
        Fail("more than " + std::to_string(kMaxFiles) + " files read: " + path.string());
    std::optional<std::string> file = m_reader(path);
    if (!file)
        Fail("cannot read " + path.string());
    std::istringstream in(*file);
    std::string raw;
    // The bottom entry stands for the file itself, so back() is valid outside any #if and a size
    // of 1 at the end means all are closed.
    std::vector<bool> active{true};  // #if nesting
    bool inComment = false;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        Where where{path.string(), number};
        // Skipped lines are stripped too, since a block comment may open or close in them.
        std::string text = StripComments(raw, inComment);
        std::string trimmed = Trim(text);
        if (!trimmed.empty() && trimmed[0] == '#') {
            Directive(trimmed, where, path, active, directivesOnly, depth);
            continue;
        }
        if (active.back() && !directivesOnly)
            lines.push_back({text, where});
    }
    if (active.size() != 1)
        Fail(Where{path.string(), number}, "#if without #endif");
}

void Preprocessor::Directive(const std::string& text, const Where& where, const fs::path& path,
                             std::vector<bool>& active, bool directivesOnly, int depth) {
    std::istringstream in(text.substr(1));
    std::string word;
    in >> word;
    std::string rest;
    std::getline(in, rest);
    rest = Trim(rest);
    // Conditionals are handled before this is tested, so that those inside a skipped part still
    // pair up with their #endif.
    const bool on = active.back();
    if (word == "ifdef" || word == "ifndef") {
        bool defined = macros.count(rest) > 0;
        active.push_back(on && (word == "ifdef" ? defined : !defined));
    } else if (word == "if") {
        char* end = nullptr;
        errno = 0;
        long value = std::strtol(rest.c_str(), &end, 0);
        if (end == rest.c_str() || *end != 0)
            Fail(where, "#if takes a number here: " + rest);
        if (errno == ERANGE)
            Fail(where, "#if takes a number that fits in 64 bits: " + rest);
        active.push_back(on && value != 0);
    } else if (word == "else") {
        if (active.size() < 2)
            Fail(where, "#else without #if");
        // Inside a skipped #if the stack may be true, false, false; the outer false keeps #else
        // from switching the inner part on.
        bool outer = active[active.size() - 2];
        active.back() = outer && !active.back();
    } else if (word == "endif") {
        if (active.size() < 2)
            Fail(where, "#endif without #if");
        active.pop_back();
    } else if (!on || word == "pragma") {
        // skipped
    } else if (word == "define") {
        std::size_t end = 0;
        while (end < rest.size() &&
               (std::isalnum(static_cast<unsigned char>(rest[end])) || rest[end] == '_'))
            ++end;
        if (end == 0)
            Fail(where, "#define without a name");
        // Only a parenthesis touching the name means arguments; #define A (1) gives A the text
        // (1).
        if (end < rest.size() && rest[end] == '(')
            Fail(where, "#define with arguments is not understood");
        macros[rest.substr(0, end)] = {Trim(rest.substr(end)), where};
    } else if (word == "undef") {
        macros.erase(rest);
    } else if (word == "include") {
        if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"')
            Fail(where, "#include takes a \"file\"");
        fs::path file = path.parent_path() / rest.substr(1, rest.size() - 2);
        bool header = file.extension() == ".h" || directivesOnly;
        Read(file, header, depth + 1);
    } else {
        Fail(where, "unknown directive #" + word);
    }
}

}  // namespace rc
