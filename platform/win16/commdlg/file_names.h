// The open-file dialog's rules for names, apart from any window: the filter list, what a
// typed name means, the default extension and the result's offsets and buffers (patterns
// are matched by dos::MatchesPattern). Texts are code page 932; a double-byte character is never split.
#pragma once

#include "win16/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::commdlg {

struct FilterPair {
    std::string description;
    std::string pattern;  // one or more patterns joined by ';'
};

// The pairs of a NUL-separated list ending with an empty string. A description without
// its pattern ends the list. Null gives none.
std::vector<FilterPair> ParseFilterList(LPCSTR filter);

// A typed name as the dialog understands it, taken against the directory it shows.
struct TypedName {
    std::string directory;  // normalized DOS folder the name lies in ("C:\ICONS", "C:\")
    std::string name;       // the last part as typed, "" when the text names a folder
    bool wildcard = false;  // the last part is a pattern: the new filter
};
// Nothing when the text cannot name anything on a DOS drive. A leading "X:" without '\'
// starts at X's root, or at `current` when it lies on X; "\..." at the current drive's
// root; anything else in `current`. A trailing '\' names a folder.
std::optional<TypedName> SplitTypedName(std::string_view current, std::string_view typed);

// The name with ".EXT" added when it has no extension, as Windows 3.1 adds the default
// extension (its first three characters, no more); a name ending with '.' asks for no
// extension and loses the dot. An empty or null default changes nothing but the dot.
std::string AddDefaultExtension(std::string_view name, LPCSTR defExt);

// Offsets of the file name and of its extension in a full path: nFileExtension is the
// index after the last '.' of the name, or the index of the terminator when it has none.
struct PathOffsets {
    UINT fileOffset = 0;
    UINT extensionOffset = 0;
};
PathOffsets OffsetsOf(std::string_view path);
// The name after the last '\' (or ':' when there is none).
std::string_view FileNameOf(std::string_view path);

// Writes the path and its terminator when they fit in `size` bytes. When they do not, the
// first two bytes (when there are two) get the size needed, low byte first, and nothing
// else is written: false, the case of FNERR_BUFFERTOOSMALL.
bool StoreResult(std::string_view path, LPSTR buffer, DWORD size);
// Copies at most size - 1 bytes and the terminator, cut before a double-byte character
// that does not fit whole. Nothing for a null buffer or size 0. Returns the bytes copied.
std::size_t CopyTruncated(std::string_view text, LPSTR buffer, DWORD size);

}  // namespace win16::commdlg
