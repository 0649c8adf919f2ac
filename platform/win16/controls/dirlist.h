// What the directory lists show (LB_DIR, DlgDirList), apart from any window; the combo
// box's CB_DIR goes through its list's LB_DIR.
#pragma once

#include "win16/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16 {

// A path taken apart: the folder it names (normalized, from the current directory)
// and the patterns for names in it ("*.*" when the path names the folder alone).
struct DirPath {
    std::string folder;
    std::string patterns;
};
// Nothing when the path cannot name a folder.
std::optional<DirPath> DIRLIST_Parse(std::string_view path);

// The names LB_DIR adds for the DDL_* attributes, in the order added: files by name, then
// folders as "[NAME]" ("[..]" first below the root), then every mapped drive as "[-c-]".
// Files are read-write ones unless DDL_EXCLUSIVE, read-only ones with DDL_READONLY, all of
// them with DDL_ARCHIVE (the drives keep no archive bit: every file counts as archived);
// no file is hidden or a system file. Folders and files alike must match the patterns.
// Nothing when the folder does not exist.
std::optional<std::vector<std::string>> DIRLIST_Names(UINT attributes, std::string_view path);

}  // namespace win16
