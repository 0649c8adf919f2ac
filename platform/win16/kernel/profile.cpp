// Private profile files.
//
// Where Windows versions read or write these files differently, this is what we do:
// - Quotes around a value are part of it, as in Windows 3.1 (later versions take off a pair
//   that encloses the whole value).
// - Blanks (spaces, tabs) around section names, key names and values are no part of them;
//   the default a caller passes is copied as given.
// - A value is cut to the buffer's size less one byte and terminated; a double-byte
//   character is never cut in half (its lead byte goes too).
// - A list of names that does not fit is cut to the size less two, last name shortened,
//   and ended by two zero bytes; the result is the count before them (what later versions
//   document; it keeps the list terminated at every size).
// - GetPrivateProfileInt: an empty value counts as missing; a sign is taken, a negative
//   number gives the 16 bits of its value, the number saturates at -32768 and 65535.
// - Key names are listed once per line, duplicates included; a line without '=' or with an
//   empty key is no key; ';' has no meaning of its own (such lines rarely hold '=').
// - A write that changes nothing does not touch the file.
// - Windows 3.1 writes the file at every call. A program that writes its settings in a
//   burst of calls (delete a section, then write its keys one by one) then leaves a half
//   written section on disk when the disk fills up in the middle. Here the writes of a task
//   go to the parsed copy, and the file is replaced, whole and at once, when the task gives
//   up control (waits for a message, sends to another task, yields or ends) or asks for the
//   flush (all three names NULL), whose result then tells whether the file was written. A
//   failure at that point leaves the file as it was and drops the copy, so that the next
//   read finds the file as it is on disk. Calls from the host thread, which has no message
//   loop, are written at once. Whatever a call can tell at once (a bad name, a read-only
//   file or folder, an unreadable file in the way) it still reports itself.
//   Where a failure is reported: to the caller of the flush; a write at a yield has no
//   caller to tell, so the program learns of it only by reading the file again. Its own
//   record of what changed must therefore outlive the save: Kestrilon's list stays marked
//   as changed after a save, so that the next save writes everything once more.
// - A task's reads look at the file on disk (its size, time and identity) once in each
//   stretch of running between two yields: nothing else runs meanwhile that could change
//   it. The host thread's calls between two runs of the tasks count as one stretch.
// - A program that writes a section key by key costs time linear in its keys: the index
//   of sections and keys is kept up to date by each added key, not made anew.
// - A file is read up to 64 KB, the most that Windows 3.1 holds of a profile file (one
//   segment of global memory). The limit keeps the memory and the time a read takes
//   bounded whatever sits at the name; the rest of a longer file is not read, and such a
//   file is never written, since writing it would lose its rest. A FIFO or a device is no
//   file and is not opened in a way that could wait (DOS device names name no file at all).
#include "win16/kernel/profile.h"

#include "win16/kernel/codepage.h"
#include "win16/kernel/dos.h"
#include "win16/kernel/file.h"
#include "win16/kernel/slice.h"
#include "win16/kernel/task.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace win16::profile {

namespace {

constexpr int kMaxSize = 32767;  // the largest 16-bit int
constexpr std::size_t kMaxFileSize = 65536;  // one 16-bit segment, see above

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Neither blank can be a trail byte of code page 932 (those start at 0x40), so trimming
// byte by byte never cuts a character.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Position of the first c in s that is a character of its own, not the trail byte of a
// double-byte character (']' is 0x5D, a possible trail byte).
std::size_t FindChar(std::string_view s, char c) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == c)
            return i;
        if (cp932::IsLeadByte(static_cast<unsigned char>(s[i])))
            ++i;
    }
    return std::string_view::npos;
}

// The longest prefix of at most n bytes that does not end inside a double-byte character.
std::size_t CutLength(std::string_view s, std::size_t n) {
    if (n >= s.size())
        return s.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t len = cp932::IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
        if (i + len > n)
            break;
        i += len;
    }
    return i;
}

// True when the last byte of s is a lead byte without its trail byte: whatever follows
// it in a line would be read as the rest of that character.
bool EndsInsideCharacter(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size())
        i += cp932::IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
    return i > s.size();
}

bool HasLineBreak(const char* s) { return s && std::strpbrk(s, "\r\n") != nullptr; }

struct Line {
    enum class Kind : unsigned char { Other, Section, Key };
    std::string text;   // the line's bytes without its line end
    Kind kind = Kind::Other;
    std::string name;   // section or key name as written, blanks trimmed
    std::string value;  // a key's value, blanks trimmed
    bool blank = false;
};

Line ParseLine(std::string text) {
    Line line;
    line.text = std::move(text);
    std::string_view t = Trim(line.text);
    line.blank = t.empty();
    if (!t.empty() && t.front() == '[') {
        std::string_view rest = t.substr(1);
        std::size_t close = FindChar(rest, ']');
        line.kind = Line::Kind::Section;
        line.name = std::string(Trim(rest.substr(0, close)));
        return line;
    }
    std::size_t eq = t.find('=');  // '=' (0x3D) is never a trail byte
    if (eq != std::string_view::npos) {
        std::string_view key = Trim(t.substr(0, eq));
        if (!key.empty()) {
            line.kind = Line::Kind::Key;
            line.name = std::string(key);
            // Quotes around a value are part of it, as Windows 3.1 keeps them (later
            // versions take off a pair that encloses the whole value). Blanks before and
            // after the value are not part of it, in every version.
            line.value = std::string(Trim(t.substr(eq + 1)));
        }
    }
    return line;
}

// `name` upper-cased equals `upper`, without making the upper-case copy.
bool SameUpperCase(std::string_view name, std::string_view upper) {
    if (name.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (cp932::IsLeadByte(c) && i + 1 < name.size()) {
            if (name[i] != upper[i] || name[i + 1] != upper[i + 1])
                return false;
            ++i;
        } else if (char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) != upper[i]) {
            return false;
        }
    }
    return true;
}

// A parsed file: its lines in order and an index of the first section of every name and
// the first key of every name in it.
class IniFile {
public:
    struct Section {
        std::size_t header = 0;  // line of "[name]"
        std::size_t end = 0;     // the next section's header, or the end of the file
        std::unordered_map<std::string, std::size_t> keys;  // upper-case name -> first line
        bool duplicates = false;  // some name is the name of more than one of its lines
    };

    void Parse(std::string_view bytes) {
        m_lines.clear();
        std::size_t start = 0;
        while (start < bytes.size()) {
            std::size_t nl = bytes.find('\n', start);
            std::size_t end = nl == std::string_view::npos ? bytes.size() : nl;
            std::string_view text = bytes.substr(start, end - start);
            if (!text.empty() && text.back() == '\r')
                text.remove_suffix(1);
            m_lines.push_back(ParseLine(std::string(text)));
            start = nl == std::string_view::npos ? bytes.size() : nl + 1;
        }
        Reindex();
    }

    std::string Serialize() const {
        std::string out;
        for (const Line& line : m_lines) {
            out += line.text;
            out += "\r\n";
        }
        return out;
    }

    const Section* FindSection(std::string_view name) const {
        auto it = m_sectionIndex.find(dos::UpperCase(name));
        return it == m_sectionIndex.end() ? nullptr : &m_sections[it->second];
    }
    const Line* FindKey(std::string_view section, std::string_view key) const {
        const Section* s = FindSection(section);
        if (!s)
            return nullptr;
        auto it = s->keys.find(dos::UpperCase(key));
        return it == s->keys.end() ? nullptr : &m_lines[it->second];
    }
    // Every section header, first ones of a name only.
    std::vector<std::string_view> SectionNames() const {
        std::vector<std::string_view> names;
        for (const Section& s : m_sections)
            if (m_sectionIndex.at(dos::UpperCase(m_lines[s.header].name)) == std::size_t(&s - m_sections.data()))
                names.push_back(m_lines[s.header].name);
        return names;
    }
    // Every key line of the section in file order, duplicates included.
    std::vector<std::string_view> KeyNames(const Section& s) const {
        std::vector<std::string_view> names;
        for (std::size_t i = s.header + 1; i < s.end; ++i)
            if (m_lines[i].kind == Line::Kind::Key)
                names.push_back(m_lines[i].name);
        return names;
    }

    // Edits; each returns whether the file changed.
    bool DeleteSection(std::string_view name) {
        std::string upper = dos::UpperCase(name);
        std::vector<Line> kept;
        bool inside = false;
        bool changed = false;
        for (Line& line : m_lines) {
            if (line.kind == Line::Kind::Section)
                inside = dos::UpperCase(line.name) == upper;
            if (inside)
                changed = true;
            else
                kept.push_back(std::move(line));
        }
        m_lines = std::move(kept);
        Reindex();
        return changed;
    }
    bool DeleteKey(std::string_view section, std::string_view key) {
        const Section* s = FindSection(section);
        if (!s)
            return false;
        std::string upper = dos::UpperCase(key);
        const std::size_t in = std::size_t(s - m_sections.data());
        if (!s->duplicates) {
            // The one line of that name is the one the index gives.
            auto it = s->keys.find(upper);
            if (it == s->keys.end())
                return false;
            const std::size_t at = it->second;
            m_lines.erase(m_lines.begin() + std::ptrdiff_t(at));
            UnshiftIndex(in, at);
            m_sections[in].keys.erase(upper);
            return true;
        }
        const std::size_t header = s->header, end = s->end;
        bool changed = false;
        for (std::size_t i = end; i-- > header + 1;) {
            if (m_lines[i].kind == Line::Kind::Key && SameUpperCase(m_lines[i].name, upper)) {
                m_lines.erase(m_lines.begin() + std::ptrdiff_t(i));
                UnshiftIndex(in, i);
                changed = true;
            }
        }
        if (changed)
            m_sections[in].keys.erase(upper);  // every line of that name is gone
        return changed;
    }
    bool SetKey(std::string_view section, std::string_view key, std::string_view value) {
        std::string text(key);
        text.append(1, '=').append(value);
        if (const Section* s = FindSection(section)) {
            auto it = s->keys.find(dos::UpperCase(key));
            if (it != s->keys.end()) {
                if (m_lines[it->second].text == text)
                    return false;
                // Same name but for letter case: the index stays as it is.
                m_lines[it->second] = ParseLine(std::move(text));
            } else {
                // After the last line of the section that is not blank, so that the blank
                // line that parts it from the next section stays where it is.
                std::size_t at = s->end;
                while (at > s->header + 1 && m_lines[at - 1].blank)
                    --at;
                m_lines.insert(m_lines.begin() + std::ptrdiff_t(at), ParseLine(std::move(text)));
                ShiftIndex(std::size_t(s - m_sections.data()), at);
            }
        } else {
            if (!m_lines.empty() && !m_lines.back().blank)
                m_lines.push_back(ParseLine(std::string()));
            std::string header(1, '[');
            header.append(section).push_back(']');
            m_lines.push_back(ParseLine(std::move(header)));
            m_lines.push_back(ParseLine(std::move(text)));
            IndexNewSection(m_lines.size() - 2);
        }
        return true;
    }

private:
    // A key line inserted at `at` in section number `in`, after every key line of it: the
    // index is brought up to date in place, not made anew, so that a program writing a
    // section key by key costs time linear in its keys, not quadratic.
    void ShiftIndex(std::size_t in, std::size_t at) {
        for (std::size_t n = 0; n < m_sections.size(); ++n) {
            Section& s = m_sections[n];
            if (n > in) {
                ++s.header;
                for (auto& [name, line] : s.keys)
                    ++line;
            }
            if (s.end >= at)
                ++s.end;
        }
        m_sections[in].keys.emplace(dos::UpperCase(m_lines[at].name), at);
    }
    // The line at `at` of section number `in` was removed: the opposite of ShiftIndex, for a
    // program deleting keys one by one.
    void UnshiftIndex(std::size_t in, std::size_t at) {
        for (std::size_t n = 0; n < m_sections.size(); ++n) {
            Section& s = m_sections[n];
            if (n > in) {
                --s.header;
                for (auto& [name, line] : s.keys)
                    --line;
            } else if (n == in) {
                for (auto& [name, line] : s.keys)
                    if (line > at)
                        --line;
            }
            if (s.end > at)
                --s.end;
        }
    }
    // "[name]" and one key line appended at `header`: the file's last section.
    void IndexNewSection(std::size_t header) {
        if (!m_sections.empty())
            m_sections.back().end = header;
        m_sections.push_back(Section{header, m_lines.size(), {}});
        m_sections.back().keys.emplace(dos::UpperCase(m_lines[header + 1].name), header + 1);
        m_sectionIndex.emplace(dos::UpperCase(m_lines[header].name), m_sections.size() - 1);
    }

    void Reindex() {
        m_sections.clear();
        m_sectionIndex.clear();
        Section* current = nullptr;
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            const Line& line = m_lines[i];
            if (line.kind == Line::Kind::Section) {
                if (current)
                    current->end = i;
                m_sections.push_back(Section{i, m_lines.size(), {}});
                current = &m_sections.back();
                m_sectionIndex.emplace(dos::UpperCase(line.name), m_sections.size() - 1);
            } else if (line.kind == Line::Kind::Key && current) {
                if (!current->keys.emplace(dos::UpperCase(line.name), i).second)  // keeps the first
                    current->duplicates = true;
            }
        }
    }

    std::vector<Line> m_lines;
    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_sectionIndex;
};

struct FileIdentity {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

FileIdentity IdentityOf(const struct stat& st) {
    return FileIdentity{st.st_dev, st.st_ino, st.st_size,
                        (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

struct CachedFile {
    unsigned generation = 0;
    unsigned long checked = 0;  // the task slice in which a task last found it unchanged
    fs::path host;
    FileIdentity identity;
    IniFile file;
    bool cut = false;    // the file is longer than the limit: read in part, never written
    bool dirty = false;  // changed since it was read or written: to be written back
    bool made = false;   // new, not yet on disk: its host path is made canonical once written
};

struct Cache {
    std::mutex lock;
    std::unordered_map<std::string, CachedFile> files;  // by normalized DOS path
    // File arguments as programs pass them, and the normalized paths they stand for.
    std::unordered_map<std::string, std::pair<unsigned, std::string>> paths;
    unsigned long diskReads = 0;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The DOS path of a profile file argument: a bare name lives in the Windows directory.
std::optional<std::string> NormalizeProfilePath(LPCSTR fileName) {
    std::string_view name(fileName);
    bool bare = FindChar(name, '\\') == std::string_view::npos && name.find('/') == std::string_view::npos &&
                name.find(':') == std::string_view::npos;
    if (bare)
        return dos::Normalize(dos::WindowsDirectory() + "\\" + std::string(name));
    return dos::Normalize(name);
}

// The same, remembered for the arguments seen before, as long as the drives and the Windows
// directory stay as they were. The cache's lock must be held.
const std::string* ProfilePath(Cache& cache, LPCSTR fileName) {
    if (!fileName || !*fileName)
        return nullptr;
    unsigned generation = dos::DriveGeneration();
    auto it = cache.paths.find(fileName);
    if (it != cache.paths.end() && it->second.first == generation)
        return &it->second.second;
    std::optional<std::string> normal = NormalizeProfilePath(fileName);
    if (!normal)
        return nullptr;
    if (cache.paths.size() > 256)
        cache.paths.clear();  // a program that makes up names as it goes
    return &(cache.paths[fileName] = {generation, std::move(*normal)}).second;
}

// The cached file (nullptr when it does not exist), parsed anew unless the file on disk is
// still the one that was parsed. The cache's lock must be held.
CachedFile* Load(Cache& cache, const std::string& dosPath) {
    unsigned generation = dos::DriveGeneration();
    // A file that the task found unchanged in this slice is not looked at again before the
    // slice ends (kernel/slice.h).
    const unsigned long slice = CurrentSlice();
    auto it = cache.files.find(dosPath);
    if (it != cache.files.end() && it->second.dirty)
        return &it->second;  // the disk has not seen this task's changes yet
    if (it != cache.files.end() && it->second.generation == generation) {
        if (it->second.checked == slice)
            return &it->second;
        struct stat st;
        if (::stat(it->second.host.c_str(), &st) == 0 && IdentityOf(st) == it->second.identity) {
            it->second.checked = slice;
            return &it->second;
        }
    }
    if (it != cache.files.end())
        cache.files.erase(it);
    std::optional<fs::path> host = dos::Resolve(dosPath);
    if (!host)
        return nullptr;
    CachedFile cached;
    std::string bytes;
    struct stat st;
    dos::HostRead read = dos::ReadHostFile(*host, kMaxFileSize, bytes, st);
    if (read == dos::HostRead::Failed)
        return nullptr;
    cached.identity = IdentityOf(st);
    cached.cut = read == dos::HostRead::Cut;
    ++cache.diskReads;
    cached.generation = generation;
    cached.checked = slice;
    cached.host = *host;
    cached.file.Parse(bytes);
    return &cache.files.insert_or_assign(dosPath, std::move(cached)).first->second;
}

// Writes the parsed copy to its file, whole. On failure the file stays as it was and the
// copy is dropped, so that the next read takes the file as it is on disk. The cache's lock
// must be held; the copy may be gone afterwards.
bool WriteOut(Cache& cache, const std::string& dosPath) {
    auto it = cache.files.find(dosPath);
    if (it == cache.files.end() || !it->second.dirty)
        return true;
    CachedFile& cached = it->second;
    struct stat st;
    if (!dos::ReplaceHostFile(cached.host, cached.file.Serialize()) || ::stat(cached.host.c_str(), &st) != 0) {
        cache.files.erase(it);
        return false;
    }
    cached.identity = IdentityOf(st);
    cached.dirty = false;
    if (cached.made) {
        std::error_code ec;
        fs::path canonical = fs::canonical(cached.host, ec);
        if (!ec)
            cached.host = canonical;
        cached.generation = dos::DriveGeneration();
        cached.made = false;
    }
    return true;
}

bool WriteOutAll(Cache& cache) {
    std::vector<std::string> dirty;
    for (const auto& [path, cached] : cache.files)
        if (cached.dirty)
            dirty.push_back(path);
    bool ok = true;
    for (const std::string& path : dirty)
        ok = WriteOut(cache, path) && ok;
    return ok;
}

// Applies edit to the file (an empty one when it does not exist) and writes the result
// when it changed: at once from the host thread, else when the task gives up control.
template <class Edit>
BOOL Rewrite(LPCSTR fileName, Edit edit) {
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    const std::string* dosPath = ProfilePath(cache, fileName);
    if (!dosPath)
        return FALSE;
    CachedFile* current = Load(cache, *dosPath);
    CachedFile created;
    if (!current) {
        if (dos::Resolve(*dosPath))
            return FALSE;  // there but unreadable (a folder, no permission): never replace it
        std::optional<fs::path> host = dos::ResolveForWrite(*dosPath);
        if (!host)
            return FALSE;
        created.host = *host;
        created.made = true;
        current = &created;
    }
    if (current->cut || !dos::CanReplaceHostFile(current->host))
        return FALSE;
    if (!edit(current->file))
        return TRUE;  // nothing to write: the file stays untouched
    current->dirty = true;
    if (current == &created)
        current = &cache.files.insert_or_assign(*dosPath, std::move(created)).first->second;
    if (&CurrentTask() == &HostTask())
        return WriteOut(cache, *dosPath);
    return TRUE;
}

// Copies text cut to the buffer (size - 1 bytes at most, never half a character) and
// terminates it; the count copied.
int CopyValue(std::string_view text, LPSTR buffer, int size) {
    std::size_t n = CutLength(text, std::size_t(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return int(n);
}

// A list of names, each ended by a zero byte and the list by another. When it does not
// fit, it is cut to size - 2 bytes (the last name shortened, never inside a character)
// and ended by two zero bytes, and the result is the count before them: the rule that
// later Windows versions document, which keeps the list terminated at every size.
int CopyList(const std::vector<std::string_view>& names, LPSTR buffer, int size) {
    std::string list;
    for (std::string_view name : names) {
        list += name;
        list += '\0';
    }
    if (list.size() + 1 <= std::size_t(size)) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        if (list.empty() && size >= 2)
            buffer[1] = '\0';  // an empty list reads as "\0\0" too, for readers that expect two
        return int(list.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t n = CutLength(list, std::size_t(size - 2));
    std::memcpy(buffer, list.data(), n);
    buffer[n] = '\0';
    buffer[n + 1] = '\0';
    return int(n);
}

}  // namespace

unsigned long DiskReads() {
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    return cache.diskReads;
}

bool WriteBack() {
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    EndSlice();
    return WriteOutAll(cache);
}

void FlushCache() {
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    WriteOutAll(cache);
    cache.files.clear();
    cache.paths.clear();
}

}  // namespace win16::profile

using namespace win16::profile;

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR fileName) {
    if (!buffer || size <= 0)
        return 0;
    size = std::min(size, kMaxSize);
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    const std::string* dosPath = ProfilePath(cache, fileName);
    CachedFile* cached = dosPath ? Load(cache, *dosPath) : nullptr;
    const IniFile* file = cached ? &cached->file : nullptr;
    if (!section)
        return CopyList(file ? file->SectionNames() : std::vector<std::string_view>(), buffer, size);
    // Names are looked up without their blanks, as they are stored.
    std::string_view sectionName = Trim(section);
    if (!key) {
        const IniFile::Section* s = file ? file->FindSection(sectionName) : nullptr;
        return CopyList(s ? file->KeyNames(*s) : std::vector<std::string_view>(), buffer, size);
    }
    const Line* line = file ? file->FindKey(sectionName, Trim(key)) : nullptr;
    // The default is copied as it is given: no blanks are taken off it.
    return CopyValue(line ? std::string_view(line->value) : std::string_view(defaultValue ? defaultValue : ""),
                     buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
    if (!section || !key)
        return UINT(defaultValue);
    char value[64];
    if (GetPrivateProfileString(section, key, "", value, sizeof value, fileName) == 0)
        return UINT(defaultValue);  // a missing key, and an empty value, give the default
    // Blanks, then an optional sign and the digits that follow; no digits give 0. A
    // negative number comes back as the 16 bits of its value, as the 16-bit kernel gives it
    // (later versions document 0 for it); the number saturates at -32768 and 65535.
    const char* p = value;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        n = std::min(n * 10 + (*p - '0'), 100000L);
    if (negative)
        n = -n;
    n = std::clamp(n, -32768L, 65535L);
    return UINT(n & 0xFFFF);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    if (!section) {
        // All NULL: the flush of later versions. The task's changes are written now, and
        // the parsed copy is forgotten.
        Cache& cache = TheCache();
        std::lock_guard guard(cache.lock);
        const std::string* dosPath = ProfilePath(cache, fileName);
        if (key || value || !dosPath)
            return FALSE;
        bool written = WriteOut(cache, *dosPath);
        cache.files.erase(*dosPath);
        return written;
    }
    // A name or value with a line break would add lines of its own to the file; a section
    // holding ']' or a key holding '=' would read back as another name.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        return FALSE;
    std::string_view sectionName = Trim(section);
    if (FindChar(sectionName, ']') != std::string_view::npos || EndsInsideCharacter(sectionName))
        return FALSE;  // "[\x83]" would read as a section named after the character 0x835D
    if (!key)
        return Rewrite(fileName, [&](IniFile& file) { return file.DeleteSection(sectionName); });
    std::string_view keyName = Trim(key);
    if (keyName.empty() || keyName.find('=') != std::string_view::npos || keyName.front() == '[')
        return FALSE;
    if (!value)
        return Rewrite(fileName, [&](IniFile& file) { return file.DeleteKey(sectionName, keyName); });
    std::string_view text(value);
    return Rewrite(fileName, [&](IniFile& file) { return file.SetKey(sectionName, keyName, text); });
}

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, "WIN.INI");
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
    return GetPrivateProfileInt(section, key, defaultValue, "WIN.INI");
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileString(section, key, value, "WIN.INI");
}
