// DOS wildcard patterns and the current directory of a program (dos.h).
#include "win16/kernel/codepage.h"
#include "win16/kernel/dos.h"
#include "win16/kernel/task.h"

#include <system_error>

namespace win16::dos {

namespace {

// One part of a name (the name or the extension) in the fixed width DOS compares: the
// characters, padded with blanks; a pattern's '*' fills the rest with '?'.
std::string Field(std::string_view part, std::size_t width, bool pattern) {
    std::string out;
    for (std::size_t i = 0; i < part.size() && out.size() < width; ++i) {
        if (pattern && part[i] == '*') {
            out.append(width - out.size(), '?');
            break;
        }
        out += part[i];
    }
    // Blanks pad names and patterns alike. A '?' accepts a blank too, which is how it can stand
    // for no character at the end of a part.
    out.resize(width, ' ');
    return out;
}

std::pair<std::string_view, std::string_view> Split(std::string_view name) {
    // Without a dot the extension is empty and becomes three blanks. That is why "*" refuses
    // "A.TXT": its blanks do not equal "TXT".
    std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

bool MatchesOne(const std::string& name, std::string_view pattern) {
    auto [nameBase, nameExt] = Split(name);
    auto [patBase, patExt] = Split(pattern);
    const std::string n = Field(nameBase, 8, false) + Field(nameExt, 3, false);
    // Both strings are 8 + 3 = 11 characters long, so one index serves both. "A?.TXT" takes
    // "A.TXT" and "AB.TXT" but not "ABC.TXT", whose 'C' meets a blank.
    const std::string p = Field(patBase, 8, true) + Field(patExt, 3, true);
    for (std::size_t i = 0; i < n.size(); ++i)
        if (p[i] != '?' && p[i] != n[i])
            return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// A folder and a relative path under it, with one separator between.
std::string Join(const std::string& folder, std::string_view rest) {
    if (!folder.empty() && folder.back() == '\\')
        return folder + std::string(rest);
    return folder + "\\" + std::string(rest);
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view patterns) {
    // MatchesOne compares bytes as they are, so both sides are folded here. The folded patterns
    // need a variable of their own, because `rest` is only a view into them.
    const std::string upperName = UpperCase(name);
    const std::string upperPatterns = UpperCase(patterns);
    std::string_view rest = upperPatterns;
    while (true) {
        std::size_t semicolon = rest.find(';');
        std::string_view one = Trim(rest.substr(0, semicolon));
        // Empty patterns are passed over, so an empty list matches nothing.
        if (!one.empty() && MatchesOne(upperName, one))
            return true;
        if (semicolon == std::string_view::npos)
            return false;
        rest.remove_prefix(semicolon + 1);
    }
}

bool HasWildcards(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (cp932::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            ++i;
            continue;
        }
        if (text[i] == '*' || text[i] == '?')
            return true;
    }
    return false;
}

std::string CurrentDirectory() { return CurrentTask().currentDirectory; }

std::optional<std::string> FromCurrentDirectory(std::string_view path) {
    const std::string current = CurrentDirectory();
    std::string joined;
    if (path.size() >= 2 && path[1] == ':') {
        std::string_view rest = path.substr(2);
        bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
        // The stored directory is normalized, so only the given letter needs folding. With
        // C:\WINDOWS current, "c:a.txt" gives "C:\WINDOWS\A.TXT" and "D:A.TXT" gives "D:\A.TXT".
        bool sameDrive = UpperCase(path.substr(0, 1)) == current.substr(0, 1);
        if (absolute)
            joined = std::string(path);
        else if (!sameDrive)
            joined = std::string(path.substr(0, 2)) + "\\" + std::string(rest);
        else
            joined = Join(current, rest);
    } else if (!path.empty() && (path[0] == '\\' || path[0] == '/')) {
        joined = current.substr(0, 2) + std::string(path);
    } else {
        joined = Join(current, path);
    }
    return Normalize(joined);
}

bool SetCurrentDirectory(std::string_view dosPath) {
    std::optional<std::string> full = FromCurrentDirectory(dosPath);
    if (!full)
        return false;
    std::optional<std::filesystem::path> host = Resolve(*full);
    std::error_code ec;
    // Resolve finds files as well as folders, hence the second test; the error code keeps a
    // failing look-up from throwing.
    if (!host || !std::filesystem::is_directory(*host, ec))
        return false;
    CurrentTask().currentDirectory = *full;
    return true;
}

}  // namespace win16::dos
