/*
 * Turns the text of a file dialog into folder, name and filter, and a chosen path into the
 * caller's buffers and offsets. SplitTypedName first completes the text to a full path, then cuts
 * it at the last separator; AddDefaultExtension later reads the trailing dot which that step
 * leaves in the name. Searches for a backslash and cuts at a length go through CharLength, since
 * the second byte of a double-byte character can equal a backslash. Nothing here keeps state
 * between calls.
 */
#include "win16/commdlg/file_names.h"

#include "win16/kernel/codepage.h"
#include "win16/kernel/dos.h"

#include <cstring>

namespace win16::commdlg {

namespace {

bool IsLead(char c) { return cp932::IsLeadByte(static_cast<unsigned char>(c)); }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Byte length of the character at i: a lead byte with its trail counts two.
std::size_t CharLength(std::string_view text, std::size_t i) {
    // A lead byte with nothing after it counts one, so a walk by CharLength ends exactly at the
    // end of the text.
    return IsLead(text[i]) && i + 1 < text.size() ? 2 : 1;
}

// Index of the last '\' or '/' that is a character of its own (0x5C may be a trail byte),
// or npos.
std::size_t LastSeparator(std::string_view text) {
    // The walk has to start at the front: seen from the back, the 0x5C in the pair 0x83 0x5C looks
    // like a separator.
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i))
        if (IsSeparator(text[i]))
            found = i;
    return found;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The folder and a relative name, one '\\' between them.
std::string Join(std::string_view folder, std::string_view name) {
    std::string out(folder);
    // A last byte that looks like a separator may be a trail byte, so LastSeparator has to confirm
    // it. "C:\" and "A.ICO" give "C:\A.ICO"; "C:\ICONS" gets the extra backslash.
    if (out.empty() || !IsSeparator(out.back()) || LastSeparator(out) != out.size() - 1)
        out += '\\';
    out += name;
    return out;
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::vector<FilterPair> ParseFilterList(LPCSTR filter) {
    std::vector<FilterPair> pairs;
    if (!filter)
        return pairs;
    while (*filter) {
        FilterPair pair;
        pair.description = filter;
        // Steps over the text and its NUL. The list must end with an empty string, as nothing else
        // stops the loop.
        filter += pair.description.size() + 1;
        if (!*filter)
            break;
        pair.pattern = filter;
        filter += pair.pattern.size() + 1;
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

std::optional<TypedName> SplitTypedName(std::string_view current, std::string_view typed) {
    typed = Trim(typed);
    if (typed.empty() || current.size() < 2)
        return std::nullopt;
    std::string full;
    if (typed.size() >= 2 && typed[1] == ':' && IsDriveLetter(typed[0])) {
        std::string_view rest = typed.substr(2);
        bool sameDrive = dos::UpperCase(typed.substr(0, 1)) == dos::UpperCase(current.substr(0, 1));
        // "C:" alone, with "C:\ICONS" shown, becomes "C:\ICONS\" and so names that folder;
        // "D:A.ICO" becomes "D:\A.ICO".
        if (!rest.empty() && IsSeparator(rest[0]))
            full = std::string(typed);
        else
            full = Join(sameDrive ? current : typed.substr(0, 2), rest);
    } else if (IsSeparator(typed[0])) {
        full = std::string(current.substr(0, 2)) + std::string(typed);
    } else {
        full = Join(current, typed);
    }

    TypedName result;
    // Each branch above leaves a separator in the text, so one is found. Both views point into
    // full, which must stay unchanged while they are used.
    std::size_t sep = LastSeparator(full);
    std::string_view last = std::string_view(full).substr(sep + 1);
    std::string_view folder = std::string_view(full).substr(0, sep);
    if (last.empty() || last == "." || last == "..") {
        folder = full;
        last = {};
    }
    std::optional<std::string> dir = dos::Normalize(folder);
    if (!dir)
        return std::nullopt;
    result.directory = *dir;
    // Patterns are taken before the check for a valid name, which they do not have to pass.
    if (dos::HasWildcards(last)) {
        result.wildcard = true;
        result.name = std::string(last);
    } else if (!last.empty()) {
        std::string_view name = last;
        // "README." is checked as "README", but the stored name keeps its dot so that
        // AddDefaultExtension adds nothing to it.
        if (name.size() > 1 && name.back() == '.' && name.find('.') == name.size() - 1)
            name.remove_suffix(1);
        if (!dos::IsValidName(name))
            return std::nullopt;
        result.name = std::string(last);
    }
    return result;
}

std::string AddDefaultExtension(std::string_view name, LPCSTR defExt) {
    std::string out(name);
    if (!out.empty() && out.back() == '.') {
        out.pop_back();
        return out;
    }
    if (out.empty() || out.find('.') != std::string::npos || !defExt)
        return out;
    std::string_view ext(defExt);
    if (!ext.empty() && ext[0] == '.')
        ext.remove_prefix(1);
    // Three characters at most, whole.
    std::size_t taken = 0;
    // Counts characters, not bytes: "HTML" gives "HTM", while three double-byte characters take
    // six bytes.
    for (int chars = 0; chars < 3 && taken < ext.size(); ++chars)
        taken += CharLength(ext, taken);
    // A default of "" or "." leaves nothing to add, so no bare dot is appended.
    if (taken == 0)
        return out;
    out += '.';
    out += ext.substr(0, taken);
    return out;
}

std::string_view FileNameOf(std::string_view path) {
    std::size_t sep = LastSeparator(path);
    if (sep != std::string_view::npos)
        return path.substr(sep + 1);
    if (path.size() >= 2 && path[1] == ':')
        return path.substr(2);
    return path;
}

PathOffsets OffsetsOf(std::string_view path) {
    std::string_view name = FileNameOf(path);
    PathOffsets offsets;
    // The name is the tail of the path, so the difference in length is its index. "C:\ICONS\A.ICO"
    // gives 9 for the name and 11 for the extension.
    offsets.fileOffset = UINT(path.size() - name.size());
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        offsets.extensionOffset = UINT(path.size());
    else if (dot + 1 == name.size())
        offsets.extensionOffset = 0;  // a name that ends with '.', as Windows gives it
    else
        offsets.extensionOffset = UINT(offsets.fileOffset + dot + 1);
    return offsets;
}

bool StoreResult(std::string_view path, LPSTR buffer, DWORD size) {
    const std::size_t needed = path.size() + 1;
    if (!buffer)
        return false;
    if (needed > size) {
        if (size >= 2) {
            // A needed size of 300 (0x012C) is stored as 0x2C, 0x01. No terminator follows, so the
            // buffer holds no string after a failure.
            buffer[0] = char(needed & 0xFF);
            buffer[1] = char((needed >> 8) & 0xFF);
        }
        return false;
    }
    std::memcpy(buffer, path.data(), path.size());
    buffer[path.size()] = 0;
    return true;
}

std::size_t CopyTruncated(std::string_view text, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0)
        return 0;
    std::size_t n = 0;
    while (n < text.size()) {
        std::size_t len = CharLength(text, n);
        // The 1 keeps room for the terminator. With size 4, "AB" and a double-byte character stop
        // at 2, since 2 + 2 + 1 exceeds 4.
        if (n + len + 1 > size)
            break;
        n += len;
    }
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return n;
}

}  // namespace win16::commdlg
