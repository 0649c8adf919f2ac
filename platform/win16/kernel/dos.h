// DOS drives and paths: programs see C:\DIR\FILE.EXT; the host maps drive letters to
// folders. Names are looked up without regard to case, host names that are not valid DOS
// names are invisible, and nothing resolves outside a drive's folder.
//
// The path rules, as the platform applies them everywhere:
// - "X:\A\B" names a file from the root of drive X. Both '\' and '/' separate names, as
//   DOS itself accepts both in its file calls. Repeated separators count as one, but a path
//   that begins with two (a network name, "\\SERVER\SHARE") names nothing.
// - A path without a drive letter ("A\B", "\A\B") and a drive-relative one ("C:A") start at
//   the root of their drive (C: when none is given): these calls know no current
//   directory, so every relative path is taken from the root. (The directory lists alone
//   take names from a program's current directory: CurrentDirectory below.)
// - "." is skipped; ".." takes off the name before it in the DOS path as written (before
//   any link is followed), and past the root names nothing.
// - Every name must be a valid DOS name: one to eight characters, optionally a dot and up
//   to three more, made of letters, digits, ! # $ % & ' ( ) - @ ^ _ ` { } ~, half-width
//   katakana and double-byte characters of code page 932 (a pair counts two). A trailing
//   dot ("FOO.") is the name without extension, as DOS has it. Longer names are refused,
//   not cut to 8.3 as DOS would: a cut name could silently name another file. Device names
//   (CON, PRN, AUX, NUL, COM1-COM4, LPT1-LPT3, CLOCK$, with any extension) name no file.
// - Letter case counts nowhere: only ASCII letters are folded, never a byte of a
//   double-byte character.
// - A host name is visible when it converts from UTF-8 to code page 932 and is a valid
//   DOS name (upper or lower case alike). When several host names differ only in case, the
//   all-upper-case one wins, otherwise the smallest in byte order, so the answer never
//   depends on the order in which the host lists a folder.
// - Symbolic links are followed, but a path that leaves the drive's folder at any step (a
//   link pointing out, even one whose target links back in) or meets a dangling link names
//   nothing.
#pragma once

#include "win16/types.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::dos {

// Maps a drive letter (either case) to a host folder, replacing an earlier mapping.
void MapDrive(char letter, const std::filesystem::path& hostFolder);
void UnmapAllDrives();
std::optional<std::filesystem::path> DriveFolder(char letter);
// Changes with every MapDrive, UnmapAllDrives and SetWindowsDirectory, so that whoever keeps
// resolved paths knows when to resolve again.
unsigned DriveGeneration();

// True when the code page 932 text is a valid DOS file name (one path component).
bool IsValidName(std::string_view name);
// ASCII letters in upper case; the bytes of double-byte characters stay as they are (a
// trail byte may well be the code of a lower-case letter).
std::string UpperCase(std::string_view text);

// The path in its one written form: drive letter, '\' separators, ASCII letters in upper
// case, "." and ".." applied ("c:/windows/../x.ini" gives "C:\X.INI"; a drive's root is
// "C:\"). Nothing when the path breaks a rule above. Does not look at the drive.
std::optional<std::string> Normalize(std::string_view dosPath);

// The host path of an existing file or folder, or nothing. The result is the canonical
// host path (links resolved). A path found is kept and given again while the drive table
// and every folder on its way stay as they were (see dos.cpp).
std::optional<std::filesystem::path> Resolve(std::string_view dosPath);
// How many look-ups of Resolve walked the folders since start: a test hook.
unsigned long ResolveWalks();
// The host path at which a file of that DOS path would be written: the existing file with
// that name (in any case), or a new upper-case name in the existing folder. Nothing when
// the folder does not exist or the name is not allowed.
std::optional<std::filesystem::path> ResolveForWrite(std::string_view dosPath);

struct FolderEntry {
    std::string name;  // the DOS name, upper case
    bool folder = false;
    bool readOnly = false;  // a file the host does not let its owner write (_A_RDONLY)
};
// What a folder holds as the DOS side sees it, by name in byte order: one entry per DOS
// name, no "." or "..", nothing that resolves outside the drive. Nothing when the path
// names no folder.
std::optional<std::vector<FolderEntry>> ListFolder(std::string_view dosPath);

// True when the DOS name (one component, any case) matches one of the patterns joined by
// ';' (blanks around each are ignored). A pattern is matched as DOS matches it: name and
// extension apart, '*' fills the rest of its part with '?', '?' stands for any character or
// for none at the end of a part, so "*.*" takes names without extension too and "*" only
// those. Letters compare without regard to case; double-byte characters byte for byte.
bool MatchesPattern(std::string_view name, std::string_view patterns);
// True when the text holds '*' or '?' outside double-byte characters.
bool HasWildcards(std::string_view text);

// The current directory of the running task, as DOS keeps one per program: a normalized
// folder ("C:\", "C:\WINDOWS"), the root of C: until the program changes it. Only the
// directory-list functions (DlgDirList, LB_DIR) take names from it; every other file call
// takes a relative path from the root (see above).
std::string CurrentDirectory();
// Makes an existing folder the task's current directory; a relative path is taken from the
// current one. False, and nothing changes, when the path names no folder.
bool SetCurrentDirectory(std::string_view dosPath);
// A path as the current directory makes it: "X:\..." stays; "\..." starts at the root of
// the current drive; "X:name" at X's root, or in the current directory when that lies on X;
// anything else in the current directory. Normalized; nothing when a rule above is broken.
std::optional<std::string> FromCurrentDirectory(std::string_view path);

// Default C:\WINDOWS. Stored normalized; false (and unchanged) for a path that breaks the
// rules above.
bool SetWindowsDirectory(std::string_view dosPath);
std::string WindowsDirectory();

}  // namespace win16::dos
