#include "win16/kernel/dos.h"

#include "win16/kernel/codepage.h"
#include "win16/kernel/slice.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <sys/stat.h>
#include <unordered_map>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace win16::dos {

namespace {

struct DriveTable {
    std::mutex lock;
    std::array<std::optional<fs::path>, 26> folders;
    std::string windowsDirectory = "C:\\WINDOWS";
    unsigned generation = 0;
};

DriveTable& Drives() {
    static DriveTable table;
    return table;
}

int DriveIndex(char letter) {
    if (letter >= 'a' && letter <= 'z')
        return letter - 'a';
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A';
    return -1;
}

constexpr bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

bool IsNameByte(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    if (cp932::IsHalfWidthKana(c))
        return true;
    switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '(': case ')':
    case '-': case '@': case '^': case '_': case '`': case '{': case '}': case '~':
        return true;
    default:
        return false;
    }
}

// Byte length of a valid part of a name (base or extension), or -1 when a byte is not
// allowed or a double-byte character is cut.
int PartLength(std::string_view part) {
    std::size_t i = 0;
    while (i < part.size()) {
        unsigned char c = static_cast<unsigned char>(part[i]);
        if (cp932::IsLeadByte(c)) {
            if (i + 1 >= part.size() || !IsTrailByte(static_cast<unsigned char>(part[i + 1])))
                return -1;
            i += 2;
        } else if (IsNameByte(c)) {
            ++i;
        } else {
            return -1;
        }
    }
    return int(i);
}

}  // namespace

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (cp932::IsLeadByte(c) && i + 1 < out.size())
            ++i;
        else if (c >= 'a' && c <= 'z')
            out[i] = char(c - 'a' + 'A');
    }
    return out;
}

namespace {

bool IsDeviceName(std::string_view base) {
    static constexpr std::string_view kDevices[] = {
        "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$",
    };
    std::string upper = UpperCase(base);
    for (std::string_view d : kDevices)
        if (upper == d)
            return true;
    return false;
}

// A parsed DOS path: drive index and the names from the root, already checked.
struct ParsedPath {
    int drive = 2;
    std::vector<std::string> names;
};

std::optional<ParsedPath> Parse(std::string_view path) {
    ParsedPath parsed;
    if (path.empty())
        return std::nullopt;
    if (path.size() >= 2 && path[1] == ':') {
        parsed.drive = DriveIndex(path[0]);
        if (parsed.drive < 0)
            return std::nullopt;
        path.remove_prefix(2);
    }
    auto isSep = [](char c) { return c == '\\' || c == '/'; };
    if (path.size() >= 2 && isSep(path[0]) && isSep(path[1]))
        return std::nullopt;  // a network name
    std::size_t i = 0;
    while (i < path.size()) {
        if (isSep(path[i])) {
            ++i;
            continue;
        }
        // A trail byte may be 0x5C, the backslash, as in the kanji 0x955C: it separates nothing.
        std::size_t end = i;
        while (end < path.size() && !isSep(path[end]))
            end += (cp932::IsLeadByte(static_cast<unsigned char>(path[end])) && end + 1 < path.size()) ? 2 : 1;
        std::string_view name = path.substr(i, end - i);
        i = end;
        if (name == ".")
            continue;
        if (name == "..") {
            if (parsed.names.empty())
                return std::nullopt;
            parsed.names.pop_back();
            continue;
        }
        if (name.size() > 1 && name.back() == '.' && name.find('.') == name.size() - 1)
            name.remove_suffix(1);  // "FOO." is FOO
        if (!IsValidName(name))
            return std::nullopt;
        parsed.names.emplace_back(UpperCase(name));
    }
    return parsed;
}

std::string Format(const ParsedPath& parsed) {
    std::string out;
    out += char('A' + parsed.drive);
    out += ":\\";
    for (std::size_t i = 0; i < parsed.names.size(); ++i) {
        if (i)
            out += '\\';
        out += parsed.names[i];
    }
    return out;
}

// ASCII that code page 932 keeps as it is (not 0x5C nor 0x7E, which some tables map to
// the yen sign and the overline): such a name needs no conversion either way.
bool IsPlainAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7D || c == 0x5C)
            return false;
    return true;
}

// The DOS name (upper case) under which a host entry is seen, or nothing.
std::optional<std::string> VisibleName(const std::string& hostName) {
    std::string dosName;
    if (IsPlainAscii(hostName))
        dosName = hostName;
    else if (!cp932::FromUtf8(hostName, dosName))
        return std::nullopt;
    if (!IsValidName(dosName))
        return std::nullopt;
    return UpperCase(dosName);
}

// The host name of a DOS name, when it converts both ways without loss.
std::optional<std::string> HostName(const std::string& dosName) {
    if (IsPlainAscii(dosName))
        return dosName;
    std::string utf8 = cp932::ToUtf8(dosName);
    std::string back;
    if (!cp932::FromUtf8(utf8, back) || back != dosName)
        return std::nullopt;
    return utf8;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The host entry of folder for an upper-case DOS name: the upper-case spelling when it
// exists, otherwise the smallest host name that is seen as this DOS name.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& dosName) {
    std::optional<std::string> upper = HostName(dosName);
    if (!upper)
        return std::nullopt;
    fs::path direct = folder / *upper;
    if (Exists(direct))
        return direct;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return std::nullopt;
    std::optional<std::string> best;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            return std::nullopt;
        std::string name = it->path().filename().string();
        if (best && name >= *best)
            continue;
        std::optional<std::string> seen = VisibleName(name);
        if (seen && *seen == dosName)
            best = std::move(name);
    }
    if (!best)
        return std::nullopt;
    return folder / *best;
}

bool Within(const fs::path& p, const fs::path& root) {
    const std::string& ps = p.native();
    const std::string& rs = root.native();
    if (ps.size() < rs.size() || ps.compare(0, rs.size(), rs) != 0)
        return false;
    return ps.size() == rs.size() || rs.back() == '/' || ps[rs.size()] == '/';
}

// Canonical form of p when it exists and lies inside root.
std::optional<fs::path> Confine(const fs::path& p, const fs::path& root) {
    std::error_code ec;
    fs::path canonical = fs::canonical(p, ec);
    if (ec || !Within(canonical, root))
        return std::nullopt;
    return canonical;
}

std::optional<fs::path> MappedFolder(int drive) {
    DriveTable& table = Drives();
    std::lock_guard guard(table.lock);
    return table.folders[std::size_t(drive)];
}

std::optional<fs::path> CanonicalRoot(const std::optional<fs::path>& folder) {
    if (!folder)
        return std::nullopt;
    std::error_code ec;
    fs::path root = fs::canonical(*folder, ec);
    if (ec || !fs::is_directory(root, ec))
        return std::nullopt;
    return root;
}

std::optional<fs::path> CanonicalRoot(int drive) { return CanonicalRoot(MappedFolder(drive)); }

// ---- Resolved paths, kept while the folders they pass through stay as they were --------
//
// A path found once is kept with the identity and modification time of every folder it
// was looked up in (the drive's own folder by its mapped path). A name in a folder can
// only come, go or change its host spelling with a change of that folder's modification
// time, so while none of them changed, and the drive table neither, the walk would give
// the same answer. A walk that met a link is not kept: a link's target may change without
// any folder on the way changing. A task checks a kept path once per slice
// (kernel/slice.h), the host at every look-up.

struct FolderStamp {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    long long mtimeNs = 0;
};

long long NanoSeconds(const struct timespec& t) { return (long long)t.tv_sec * 1000000000LL + t.tv_nsec; }

std::optional<FolderStamp> StampOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FolderStamp{path, st.st_dev, st.st_ino, NanoSeconds(st.st_mtim)};
}

bool StillTheSame(const FolderStamp& stamp) {
    std::optional<FolderStamp> now = StampOf(stamp.path);
    return now && now->dev == stamp.dev && now->ino == stamp.ino && now->mtimeNs == stamp.mtimeNs;
}

// True when a change of the folder after `before` (a reading of the file system's coarse
// clock, taken before the folder's stamp) is sure to give it another modification time: it
// was last changed in an earlier tick. A folder changed in this tick could change again
// within it and keep its time. File systems that keep whole seconds only (the nanoseconds
// are 0) need two seconds.
bool Settled(const FolderStamp& stamp, long long before) {
    long long margin = stamp.mtimeNs % 1000000000LL == 0 ? 2000000000LL : 0;
    return stamp.mtimeNs + margin < before;
}

long long CoarseNow() {
    struct timespec t;
    ::clock_gettime(CLOCK_REALTIME_COARSE, &t);
    return NanoSeconds(t);
}

struct ResolvedPath {
    unsigned generation = 0;
    unsigned long slice = 0;  // the slice that last checked it, 0: none
    fs::path host;
    std::vector<FolderStamp> folders;
};

struct PathCache {
    std::mutex lock;
    std::unordered_map<std::string, ResolvedPath> paths;  // by the DOS path as given
    unsigned long walks = 0;
};

PathCache& Paths() {
    static PathCache cache;
    return cache;
}

constexpr std::size_t kMaxResolvedPaths = 4096;

// Follows the first count names from the root; the canonical host path reached, never
// outside the root. With `stamps`: the stamp of every folder searched, taken before it was
// searched; it is emptied when the walk meets a link.
std::optional<fs::path> Walk(const fs::path& root, const std::vector<std::string>& names, std::size_t count,
                             std::vector<FolderStamp>* stamps = nullptr) {
    fs::path current = root;
    for (std::size_t i = 0; i < count; ++i) {
        if (stamps && i > 0) {
            if (std::optional<FolderStamp> stamp = StampOf(current.native()))
                stamps->push_back(std::move(*stamp));
            else
                stamps = nullptr;
        }
        std::optional<fs::path> entry = FindEntry(current, names[i]);
        if (!entry)
            return std::nullopt;
        // Confine at every step, so that a link out of the drive is never searched.
        std::optional<fs::path> confined = Confine(*entry, root);
        if (!confined)
            return std::nullopt;
        if (stamps && *confined != *entry) {
            stamps->clear();
            stamps = nullptr;
        }
        current = *confined;
    }
    return current;
}

// A walk from the root of the drive, kept when it can be.
std::optional<fs::path> WalkAndKeep(std::string_view dosPath, unsigned generation, unsigned long slice) {
    std::optional<ParsedPath> parsed = Parse(dosPath);
    if (!parsed)
        return std::nullopt;
    const long long before = CoarseNow();
    std::optional<fs::path> mapped = MappedFolder(parsed->drive);
    std::optional<FolderStamp> rootStamp = mapped ? StampOf(mapped->native()) : std::nullopt;
    std::optional<fs::path> root = CanonicalRoot(mapped);
    if (!root)
        return std::nullopt;
    std::vector<FolderStamp> stamps;
    if (rootStamp)
        stamps.push_back(std::move(*rootStamp));
    std::optional<fs::path> host = Walk(*root, parsed->names, parsed->names.size(), &stamps);
    // A drive folder reached through a link is never kept (see above).
    std::string mappedName = mapped->native();
    while (mappedName.size() > 1 && mappedName.back() == '/')
        mappedName.pop_back();
    bool keep = host && !stamps.empty() && root->native() == mappedName;
    for (const FolderStamp& stamp : stamps)
        keep = keep && Settled(stamp, before);
    PathCache& cache = Paths();
    std::lock_guard guard(cache.lock);
    ++cache.walks;
    if (keep) {
        if (cache.paths.size() >= kMaxResolvedPaths)
            cache.paths.clear();  // a program that makes up names as it goes
        cache.paths.insert_or_assign(std::string(dosPath), ResolvedPath{generation, slice, *host, std::move(stamps)});
    }
    return host;
}

}  // namespace

void MapDrive(char letter, const fs::path& hostFolder) {
    int index = DriveIndex(letter);
    if (index < 0)
        return;
    std::error_code ec;
    fs::path absolute = fs::absolute(hostFolder, ec);
    if (ec)
        absolute = hostFolder;
    DriveTable& table = Drives();
    std::lock_guard guard(table.lock);
    table.folders[std::size_t(index)] = absolute.lexically_normal();
    ++table.generation;
}

void UnmapAllDrives() {
    DriveTable& table = Drives();
    std::lock_guard guard(table.lock);
    for (auto& folder : table.folders)
        folder.reset();
    ++table.generation;
}

unsigned DriveGeneration() {
    DriveTable& table = Drives();
    std::lock_guard guard(table.lock);
    return table.generation;
}

std::optional<fs::path> DriveFolder(char letter) {
    int index = DriveIndex(letter);
    if (index < 0)
        return std::nullopt;
    DriveTable& table = Drives();
    std::lock_guard guard(table.lock);
    return table.folders[std::size_t(index)];
}

bool IsValidName(std::string_view name) {
    std::size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    if (dot != std::string_view::npos && ext.empty())
        return false;  // a trailing dot belongs to no stored name
    if (ext.find('.') != std::string_view::npos)
        return false;
    int baseLength = PartLength(base);
    int extLength = PartLength(ext);
    if (baseLength < 1 || baseLength > 8 || extLength < 0 || extLength > 3)
        return false;
    return !IsDeviceName(base);
}

std::optional<std::string> Normalize(std::string_view dosPath) {
    std::optional<ParsedPath> parsed = Parse(dosPath);
    if (!parsed)
        return std::nullopt;
    return Format(*parsed);
}

std::optional<fs::path> Resolve(std::string_view dosPath) {
    const unsigned generation = DriveGeneration();
    const unsigned long slice = CurrentSlice();
    {
        PathCache& cache = Paths();
        std::lock_guard guard(cache.lock);
        auto it = cache.paths.find(std::string(dosPath));
        if (it != cache.paths.end() && it->second.generation == generation) {
            ResolvedPath& kept = it->second;
            if (kept.slice == slice)
                return kept.host;
            if (std::all_of(kept.folders.begin(), kept.folders.end(), StillTheSame)) {
                kept.slice = slice;
                return kept.host;
            }
        }
        if (it != cache.paths.end())
            cache.paths.erase(it);
    }
    return WalkAndKeep(dosPath, generation, slice);
}

unsigned long ResolveWalks() {
    PathCache& cache = Paths();
    std::lock_guard guard(cache.lock);
    return cache.walks;
}

std::optional<fs::path> ResolveForWrite(std::string_view dosPath) {
    std::optional<ParsedPath> parsed = Parse(dosPath);
    if (!parsed || parsed->names.empty())
        return std::nullopt;
    std::optional<fs::path> root = CanonicalRoot(parsed->drive);
    if (!root)
        return std::nullopt;
    std::optional<fs::path> folder = Walk(*root, parsed->names, parsed->names.size() - 1);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec))
        return std::nullopt;
    const std::string& name = parsed->names.back();
    if (std::optional<fs::path> entry = FindEntry(*folder, name))
        return Confine(*entry, *root);  // a dangling link or one pointing out: nothing
    std::optional<std::string> hostName = HostName(name);
    if (!hostName)
        return std::nullopt;
    return *folder / *hostName;
}

std::optional<std::vector<FolderEntry>> ListFolder(std::string_view dosPath) {
    std::optional<ParsedPath> parsed = Parse(dosPath);
    if (!parsed)
        return std::nullopt;
    std::optional<fs::path> root = CanonicalRoot(parsed->drive);
    if (!root)
        return std::nullopt;
    std::optional<fs::path> folder = Walk(*root, parsed->names, parsed->names.size());
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec))
        return std::nullopt;
    // One pass over the host folder picks, for every DOS name, the host entry that a
    // look-up of that name finds (FindEntry's rule: the upper-case spelling, else the
    // smallest host name), so that a folder of thousands of files is read once. The folder
    // is canonical and inside the drive: only links need resolving to be confined.
    struct Choice {
        std::string hostName;
        bool upperSpelling = false;
        bool link = false;
        bool folder = false;
        bool readOnly = false;  // its owner may not write it
    };
    std::map<std::string, Choice> chosen;
    for (fs::directory_iterator it(*folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string hostName = it->path().filename().string();
        std::optional<std::string> seen = VisibleName(hostName);
        if (!seen)
            continue;
        std::optional<std::string> upper = HostName(*seen);
        const bool isUpper = upper && *upper == hostName;
        auto [slot, added] = chosen.try_emplace(std::move(*seen));
        Choice& c = slot->second;
        if (!added && (c.upperSpelling || (!isUpper && hostName >= c.hostName)))
            continue;
        std::error_code statusError;
        c.hostName = std::move(hostName);
        c.upperSpelling = isUpper;
        c.link = it->is_symlink(statusError);
        c.folder = !c.link && it->is_directory(statusError);
        c.readOnly = !c.link && (it->status(statusError).permissions() & fs::perms::owner_write) == fs::perms::none;
    }
    std::vector<FolderEntry> entries;
    entries.reserve(chosen.size());
    for (const auto& [name, c] : chosen) {
        bool isFolder = c.folder;
        bool readOnly = c.readOnly;
        if (c.link) {
            std::optional<fs::path> confined = Confine(*folder / c.hostName, *root);
            if (!confined)
                continue;
            isFolder = fs::is_directory(*confined, ec);
            readOnly = (fs::status(*confined, ec).permissions() & fs::perms::owner_write) == fs::perms::none;
        }
        FolderEntry e{name, isFolder};
        e.readOnly = !isFolder && readOnly;
        entries.push_back(std::move(e));
    }
    return entries;
}

bool SetWindowsDirectory(std::string_view dosPath) {
    std::optional<std::string> normal = Normalize(dosPath);
    if (!normal)
        return false;
    DriveTable& table = Drives();
    std::lock_guard guard(table.lock);
    table.windowsDirectory = *normal;
    ++table.generation;
    return true;
}

std::string WindowsDirectory() {
    DriveTable& table = Drives();
    std::lock_guard guard(table.lock);
    return table.windowsDirectory;
}

}  // namespace win16::dos
