// PROGMAN.INI and the group files it lists: read at Program Manager's start, written when a
// group changes (see group_store.h).
#include "platform/progman/group_store.h"

#include "platform/progman/progman.h"
#include "win16/gdi/icon_object.h"
#include "win16/kernel/dos.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace progman {

namespace {

// Loads the groups listed in PROGMAN.INI, writes a group back when it differs from what was last
// saved, and keeps the [Settings] values. Load fills m_saved, a table keyed by upper-case file
// path that holds each group's number, saved contents and placement; SaveIfChanged, Holds, Delete
// and WriteOrder work against it. m_fileOf remembers which path a group had at its last save, so
// that a changed path can be noticed. Numbers of groups that could not be read stay reserved in
// m_unreadable, so Load should run before anything is saved or ordered.
constexpr char kGroups[] = "Groups";
constexpr char kSettings[] = "Settings";

std::string Upper(const std::string& s) { return win16::dos::UpperCase(s); }

bool EndsWithGrp(const std::string& value) {
    // Tells a file entry from an old title-only one. The name needs at least one character before
    // the extension, so a bare ".GRP" counts as a title.
    return value.size() > 4 && Upper(value.substr(value.size() - 4)) == ".GRP";
}

std::string WindowsFolder() {
    char folder[144];
    UINT n = GetWindowsDirectory(folder, sizeof folder);
    // A result as large as the buffer or larger means the path did not fit, and the buffer is then
    // not used.
    return n < sizeof folder ? std::string(folder, n) : std::string("C:\\WINDOWS");
}

// A [Groups] value as a DOS path: a bare name lives in the Windows folder.
std::string GroupPath(const std::string& value) {
    if (value.find('\\') != std::string::npos || value.find('/') != std::string::npos ||
        value.find(':') != std::string::npos)
        return value;
    return WindowsFolder() + "\\" + value;
}

// "Group12" gives 12; anything else 0.
int GroupNumber(const char* key) {
    // The prefix is compared without regard to case, so "GROUP3" counts too; a bare "Group" has no
    // number and gives 0.
    if (std::strlen(key) <= 5 || lstrcmpi(std::string(key, 5).c_str(), "Group") != 0)
        return 0;
    int n = 0;
    for (const char* p = key + 5; *p; ++p) {
        // The limit is tested before the next digit is added, so five significant digits pass and
        // n cannot overflow: "Group99999" gives 99999, "Group100000" gives 0.
        if (*p < '0' || *p > '9' || n > 9999)
            return 0;
        n = n * 10 + (*p - '0');
    }
    return n;
}

std::string Key(int number) { return "Group" + std::to_string(number); }

std::string Profile(const char* section, const char* key) {
    char value[512];
    // A missing key reads as an empty string, and a value longer than the buffer is cut.
    int n = GetPrivateProfileString(section, key, "", value, sizeof value, kIniFile);
    return std::string(value, std::size_t(n > 0 ? n : 0));
}

// The listed groups: number and value, by number; the first line of a number wins.
std::vector<std::pair<int, std::string>> ListedGroups() {
    std::vector<char> keys(8192);
    // With no key name the call returns all key names of the section, each ended by a zero, which
    // the loop below steps through.
    int length = GetPrivateProfileString(kGroups, nullptr, "", keys.data(), int(keys.size()), kIniFile);
    std::vector<std::pair<int, std::string>> out;
    for (int at = 0; at < length && keys[std::size_t(at)];) {
        const char* key = &keys[std::size_t(at)];
        at += int(std::strlen(key)) + 1;
        int n = GroupNumber(key);
        if (n == 0)
            continue;
        std::string value = Profile(kGroups, key);
        // A line without a value is left out before duplicates are removed, so it does not take
        // the number from a later line that has one.
        if (!value.empty())
            out.emplace_back(n, value);
    }
    // The sort must be stable for the first line of a number to win, because unique keeps the
    // first of equal neighbours: 2=a, 1=b, 2=c becomes 1=b, 2=a.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.erase(std::unique(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
              out.end());
    return out;
}

std::vector<int> Numbers(const std::string& text) {
    std::vector<int> out;
    std::istringstream in(text);
    int n;
    // Reading stops at the first thing that is not an int: "3 1 x 2" gives 3 and 1.
    while (in >> n)
        out.push_back(n);
    return out;
}

// What a group file holds, but the window's place and the icon bits (which follow from the
// icon's path and index): compared after every change, so it must be cheap.
std::string Contents(const ProgramGroup& group) {
    // The zero after each text keeps neighbours apart, so "ab", "c" and "a", "bc" differ. It also
    // means the result is at least one byte long, which lets SaveIfChanged use an empty string for
    // "matches nothing".
    std::string out = group.title;
    out += '\0';
    for (const ProgramItem& item : group.items) {
        for (const std::string* s : {&item.title, &item.commandLine, &item.workingDir, &item.iconPath}) {
            out += *s;
            out += '\0';
        }
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "%u %d %d %d %d", unsigned(item.hotKey), item.runMinimized ? 1 : 0,
                      item.iconIndex, item.position.x, item.position.y);
        out += numbers;
        out += '\0';
    }
    return out;
}

bool SamePlacement(const GroupPlacement& a, const GroupPlacement& b) {
    return a.showCmd == b.showCmd && a.normal == b.normal && a.iconPosition == b.iconPosition;
}

}  // namespace

std::string GroupProblemText(const GroupLoadProblem& problem) {
    // Missing has a message of its own; the other errors share the second one.
    if (problem.error == GroupFileError::Missing)
        // "グループ ファイル X が見つかりません。"
        return "\x83\x4f\x83\x8b\x81\x5b\x83\x76 \x83\x74\x83\x40\x83\x43\x83\x8b " + problem.file +
               " \x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x42";
    // "グループ ファイル X は無効か、壊れています。"
    return "\x83\x4f\x83\x8b\x81\x5b\x83\x76 \x83\x74\x83\x40\x83\x43\x83\x8b " + problem.file +
           " \x82\xcd\x96\xb3\x8c\xf8\x82\xa9\x81\x41\x89\xf3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x42";
}

// ---- The contents ------------------------------------------------------------------------

GroupFile ToGroupFile(const ProgramGroup& group) {
    // The display fields keep their defaults of 1 plane and 4 bits, which is the format
    // GroupIconFromImage produces.
    GroupFile file;
    file.title = group.title;
    file.showCommand = group.placement.showCmd;
    file.normal = group.placement.normal;
    file.minimized = group.placement.iconPosition;
    for (const ProgramItem& item : group.items) {
        GroupFileItem out;
        out.title = item.title;
        out.command = item.commandLine;
        out.directory = item.workingDir;
        out.hotkey = item.hotKey;
        out.minimized = item.runMinimized;
        out.iconPath = item.iconPath;
        out.iconIndex = WORD(item.iconIndex);
        out.position = item.position;
        // An item without an icon, or whose handle gives no icon object, is stored without
        // bitmaps.
        if (const win16::IconObject* icon = item.icon ? win16::GetIconObject(item.icon.Get()) : nullptr)
            out.icon = GroupIconFromImage(icon->image);
        file.items.push_back(std::move(out));
    }
    return file;
}

ProgramGroup FromGroupFile(const GroupFile& file, HINSTANCE instance) {
    ProgramGroup group;
    group.title = file.title;
    group.placement.showCmd = file.showCommand;
    group.placement.normal = file.normal;
    group.placement.iconPosition = file.minimized;
    for (const GroupFileItem& in : file.items) {
        ProgramItem item;
        item.title = in.title;
        item.commandLine = in.command;
        item.workingDir = in.directory;
        item.hotKey = in.hotkey;
        item.runMinimized = in.minimized;
        item.iconPath = in.iconPath;
        item.iconIndex = in.iconIndex;
        item.position = in.position;
        // The handle is null when the file held no bitmaps or holds them in several planes; the
        // item then still has its path and index.
        item.icon.Reset(CreateIconFromGroupIcon(instance, in.icon));
        group.items.push_back(std::move(item));
    }
    return group;
}

// ---- The store ---------------------------------------------------------------------------

std::vector<ProgramGroup> GroupStore::Load(std::vector<GroupLoadProblem>& problems,
                                           const std::function<ProgramGroup(const std::string&)>& titled) {
    std::vector<std::pair<int, std::string>> listed = ListedGroups();
    // Order= first, the rest by number.
    std::vector<std::pair<int, std::string>> ordered;
    // An entry is taken out of `listed` once placed, so a number repeated in Order= counts once
    // and an unknown one is ignored. Groups 1, 2 and 3 with the order "3 1" come out as 3, 1, 2.
    for (int n : Numbers(Profile(kSettings, "Order"))) {
        auto it = std::find_if(listed.begin(), listed.end(), [n](const auto& e) { return e.first == n; });
        if (it != listed.end()) {
            ordered.push_back(*it);
            listed.erase(it);
        }
    }
    ordered.insert(ordered.end(), listed.begin(), listed.end());

    std::vector<ProgramGroup> groups;
    for (const auto& [number, value] : ordered) {
        // A value that is no file name is the title of a group without a file yet; its items come
        // from `titled`, if given.
        if (!EndsWithGrp(value)) {
            ProgramGroup group = titled ? titled(value) : ProgramGroup{};
            group.title = value;
            // As such entries always opened: the first group open, the others minimised.
            group.placement.showCmd = groups.empty() ? SW_SHOWNORMAL : SW_SHOWMINIMIZED;
            group.file = NewFileName(value);
            // Recorded as saved although no file exists, so nothing is written until the group
            // changes. The entry must be made before the next NewFileName call, or two groups with
            // like titles could get the same name.
            m_saved[Upper(group.file)] = Saved{number, Contents(group), group.placement, {}};
            groups.push_back(std::move(group));
            continue;
        }
        std::string path = GroupPath(value);
        GroupFileRead read = ReadGroupFile(path);
        if (!read.group) {
            problems.push_back(GroupLoadProblem{path, read.error});
            // Keeping the number stops FreeNumber from giving it to a new group, which would
            // overwrite the line in PROGMAN.INI that still names this file.
            m_unreadable.push_back(number);
            continue;
        }
        ProgramGroup group = FromGroupFile(*read.group, HINSTANCE());
        group.file = path;
        // The final true marks the file as one that exists on disk, which allows Delete to remove
        // it.
        m_saved[Upper(path)] = Saved{number, Contents(group), group.placement, {}, true};
        groups.push_back(std::move(group));
    }
    return groups;
}

// Takes the group's present state as the saved one without writing anything; a later SaveIfChanged
// writes once it differs. An existing entry keeps its number.
void GroupStore::Adopt(ProgramGroup& group) {
    if (group.file.empty())
        group.file = NewFileName(group.title);
    Saved& saved = m_saved[Upper(group.file)];
    saved.contents = Contents(group);
    saved.placement = group.placement;
}

GroupStore::Saved* GroupStore::Find(const std::string& file) {
    auto it = m_saved.find(Upper(file));
    return it == m_saved.end() ? nullptr : &it->second;
}

// Returns true when the file is up to date or was written, false when writing failed or is held
// back after a failure. `placement` says whether a moved window alone is reason to write; `retry`
// lifts the hold.
bool GroupStore::SaveIfChanged(ProgramGroup& group, bool placement, bool retry) {
    if (group.file.empty())
        group.file = NewFileName(group.title);
    const std::string key = Upper(group.file);
    // Groups are recognised by address here, so a renamed path is noticed only while the
    // ProgramGroup object stays where it was.
    if (auto it = m_fileOf.find(&group); it != m_fileOf.end() && it->second != key) {
        // Given another file: the entry moves along, and the new file is written at once.
        auto old = m_saved.find(it->second);
        // An entry already present under the new path is left alone. Otherwise the number moves
        // along, so the same GroupN line will name the new file; the cleared contents match no
        // group and force the write.
        if (old != m_saved.end() && !m_saved.count(key)) {
            Saved moved = old->second;
            moved.contents.clear();
            m_saved.erase(old);
            m_saved[key] = moved;
        }
    }
    m_fileOf[&group] = key;
    Saved* saved = Find(group.file);
    std::string contents = Contents(group);
    if (saved && saved->contents == contents && (!placement || SamePlacement(saved->placement, group.placement)))
        return true;
    // A disk that refused these contents is not asked again after every message.
    if (saved && !retry && !saved->failed.empty() && saved->failed == contents)
        return false;
    // When placement is not asked for, the file keeps the position saved last: after a window move
    // and a title change, only the new title is written.
    const GroupPlacement where = placement || !saved ? group.placement : saved->placement;
    GroupFile file = ToGroupFile(group);
    file.showCommand = where.showCmd;
    file.normal = where.normal;
    file.minimized = where.iconPosition;
    if (!WriteGroupFile(group.file, file)) {
        // Remembers what was refused, so the next attempt waits for other contents or for `retry`.
        // This may create the entry, which then has no number yet.
        m_saved[key].failed = contents;
        return false;
    }
    Saved& entry = m_saved[key];
    entry.failed.clear();
    entry.onDisk = true;
    entry.contents = contents;
    entry.placement = where;
    // A number is drawn only once the file exists, so a failed write leaves no line in [Groups]
    // pointing at nothing.
    if (entry.number == 0)
        entry.number = FreeNumber();
    // Listed under its number with its path (a title-only entry becomes a file's).
    WritePrivateProfileString(kGroups, Key(entry.number).c_str(), group.file.c_str(), kIniFile);
    return true;
}

// Compares contents only: a moved group window does not count, and a group without an entry is not
// held.
bool GroupStore::Holds(const ProgramGroup& group) const {
    auto it = m_saved.find(Upper(group.file));
    return it != m_saved.end() && it->second.contents == Contents(group);
}

void GroupStore::Delete(const ProgramGroup& group) {
    if (group.file.empty())
        return;
    auto it = m_saved.find(Upper(group.file));
    if (it == m_saved.end())
        return;
    // A null value removes the whole key from the section.
    if (it->second.number != 0)
        WritePrivateProfileString(kGroups, Key(it->second.number).c_str(), nullptr, kIniFile);
    // A file this session never read nor wrote is not its to remove.
    const bool onDisk = it->second.onDisk;
    m_saved.erase(it);
    const std::string key = Upper(group.file);
    // Without this, a later group created at the same address would look like this one with a new
    // path.
    std::erase_if(m_fileOf, [&](const auto& e) { return e.second == key; });
    if (std::optional<std::filesystem::path> host = onDisk ? win16::dos::Resolve(group.file) : std::nullopt) {
        // With an error code, a failed removal is ignored instead of throwing; the group is no
        // longer listed either way.
        std::error_code ec;
        std::filesystem::remove(*host, ec);
    }
}

// The lowest number from 1 up that is free among unreadable groups, this session's entries and the
// lines now in PROGMAN.INI: with 1, 2 and 4 taken it gives 3.
int GroupStore::FreeNumber() const {
    std::vector<int> used = m_unreadable;
    for (const auto& [file, saved] : m_saved)
        used.push_back(saved.number);
    for (const auto& [n, value] : ListedGroups())
        used.push_back(n);
    int n = 1;
    while (std::find(used.begin(), used.end(), n) != used.end())
        ++n;
    return n;
}

// Up to eight letters and digits of the title ("GROUP" when it has none), made unique
// with a number among the files on the drive and those of this session.
std::string GroupStore::NewFileName(const std::string& title) const {
    std::string base;
    for (std::size_t i = 0; i < title.size() && base.size() < 8; ++i) {
        unsigned char c = static_cast<unsigned char>(title[i]);
        // These ranges are the lead bytes of code page 932. Skipping the trail byte matters
        // because it can have the value of an ASCII letter and would otherwise end up in the name.
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            ++i;  // a double-byte character: its trail byte is no letter
            continue;
        }
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            base += char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    if (base.empty())
        base = "GROUP";
    const std::string folder = WindowsFolder() + "\\";
    for (int n = 0; n < 100000; ++n) {
        std::string name = base;
        if (n > 0) {
            std::string digits = std::to_string(n);
            // The number replaces the end of a long name to stay within eight characters: MAINTOOL
            // is followed by MAINTOO1 and later MAINTO10, while APPS simply becomes APPS1.
            name = base.substr(0, 8 - std::min<std::size_t>(8, digits.size())) + digits;
        }
        std::string path = folder + name + ".GRP";
        // Both tests are needed: a group of this session may have a name but no file yet, and a
        // file on the drive may belong to no group here.
        if (m_saved.count(Upper(path)) == 0 && !win16::dos::Resolve(path))
            return path;
    }
    return folder + base + ".GRP";
}

// ---- [Settings] --------------------------------------------------------------------------

Options GroupStore::ReadOptions() {
    Options options;
    // The defaults built into Options serve as fallback, so a missing key leaves its setting
    // unchanged.
    options.saveSettings = GetPrivateProfileInt(kSettings, "SaveSettings", options.saveSettings, kIniFile) != 0;
    options.minimizeOnRun = GetPrivateProfileInt(kSettings, "MinOnRun", options.minimizeOnRun, kIniFile) != 0;
    options.autoArrange = GetPrivateProfileInt(kSettings, "AutoArrange", options.autoArrange, kIniFile) != 0;
    return options;
}

void GroupStore::WriteOptions(const Options& options) {
    WritePrivateProfileString(kSettings, "SaveSettings", options.saveSettings ? "1" : "0", kIniFile);
    WritePrivateProfileString(kSettings, "MinOnRun", options.minimizeOnRun ? "1" : "0", kIniFile);
    WritePrivateProfileString(kSettings, "AutoArrange", options.autoArrange ? "1" : "0", kIniFile);
}

void GroupStore::SaveOptionsIfChanged(const Options& options) {
    // The first call compares with what PROGMAN.INI says, so unchanged options cause no write even
    // at the start.
    if (!m_options)
        m_options = ReadOptions();
    if (m_options->autoArrange == options.autoArrange && m_options->minimizeOnRun == options.minimizeOnRun &&
        m_options->saveSettings == options.saveSettings)
        return;
    WriteOptions(options);
    m_options = options;
}

bool GroupStore::ReadWindow(RECT& rect, int& showCmd) {
    std::vector<int> v = Numbers(Profile(kSettings, "Window"));
    // Expects left, top, right, bottom and show command, with a rectangle that is not empty, such
    // as "20 20 500 400 1". On false, rect and showCmd stay as the caller set them.
    if (v.size() != 5 || v[2] <= v[0] || v[3] <= v[1])
        return false;
    // Coordinates are narrowed to 16 bits below; a larger value would turn into another position
    // instead of being refused.
    for (int n : v)
        if (n < -32768 || n > 32767)
            return false;
    rect = RECT{INT16(v[0]), INT16(v[1]), INT16(v[2]), INT16(v[3])};
    showCmd = v[4];
    return true;
}

void GroupStore::WriteWindow(const RECT& rect, int showCmd) {
    char text[64];
    // Same order as ReadWindow expects. Five numbers of up to 11 characters with four spaces and
    // the terminator take 60 bytes, so the text fits.
    std::snprintf(text, sizeof text, "%d %d %d %d %d", rect.left, rect.top, rect.right, rect.bottom, showCmd);
    WritePrivateProfileString(kSettings, "Window", text, kIniFile);
}

void GroupStore::WriteOrder(const std::vector<const ProgramGroup*>& groups) {
    std::string order;
    auto add = [&](int n) {
        // Number 0 means the group has no line in [Groups] yet, so there is nothing to refer to.
        if (n == 0)
            return;
        if (!order.empty())
            order += ' ';
        order += std::to_string(n);
    };
    for (const ProgramGroup* group : groups)
        if (const Saved* saved = group->file.empty() ? nullptr : Find(group->file))
            add(saved->number);
    // Unreadable groups go last but stay in the list: groups 3 and 1 with an unreadable 5 give "3
    // 1 5".
    for (int n : m_unreadable)
        add(n);
    WritePrivateProfileString(kSettings, "Order", order.c_str(), kIniFile);
}

}  // namespace progman
