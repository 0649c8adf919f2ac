// Host files read for ExtractIcon, and the cache of their parsed directories and decoded
// images.
#include "win16/shell/icon_reader.h"

#include "win16/kernel/slice.h"
#include "win16/shell/shell.h"

#include <sys/stat.h>

#include <algorithm>
#include <list>
#include <mutex>

namespace win16::shell {

namespace {

struct CacheEntry {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec mtime {};
    std::shared_ptr<const IconFile> file;
    unsigned long slice = 0;  // the slice that last found it unchanged, 0: none
};

bool Unchanged(const CacheEntry& entry, const struct stat& st) {
    return entry.device == st.st_dev && entry.inode == st.st_ino && entry.size == st.st_size &&
           entry.mtime.tv_sec == st.st_mtim.tv_sec && entry.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

// A few recently read files, the most recent first, each held open, together holding at
// most kCacheBytes of parsed directories and decoded images.
constexpr std::size_t kCacheEntries = 8;
constexpr std::uintmax_t kCacheBytes = 64u << 20;

std::mutex g_cacheLock;
std::list<CacheEntry>& Cache() {
    static std::list<CacheEntry> cache;
    return cache;
}

// What a parsed file keeps in memory, about: its image references and a decoded 32 x 32
// image per icon.
std::uintmax_t Footprint(const IconFile& file) {
    std::uintmax_t bytes = 0;
    for (const IconRef& icon : file.directory.icons)
        bytes += sizeof(IconRef) + icon.images.size() * sizeof(ImageRef) + 32 * 32 * 5;
    return bytes;
}

std::shared_ptr<const IconFile> ReadDirectory(const std::filesystem::path& path, struct stat& st) {
    HostFile host = HostFile::Open(path, st);
    if (!host.IsOpen() || host.size() > kMaxFileSize)
        return nullptr;
    auto file = std::make_shared<IconFile>();
    file->file = std::move(host);
    FileSource source(file->file);
    file->directory = ParseIconDirectory(source);
    return file;
}

// The images of one icon, read in as few reads as pay here, where a system call costs as
// much as copying some kilobytes: every image's head, with the images small enough read
// whole beside it, merged into one read where they lie close together. A larger image is
// read whole only when it is tried.
class FileImages : public ImageSet {
public:
    FileImages(const HostFile& file, const std::vector<ImageRef>& refs) : m_file(file), m_refs(refs) {
        m_slots.resize(refs.size());
        std::vector<std::size_t> order(refs.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
            m_slots[i].length = refs[i].size <= kWholeUpTo ? refs[i].size
                                                           : std::min<std::uint32_t>(refs[i].size, kImageHeadBytes);
        }
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return refs[a].offset < refs[b].offset; });
        // Spans of the file to read, each with the images whose heads it holds.
        struct Span {
            std::uint64_t start = 0, end = 0;
            std::size_t first = 0, count = 0;  // into `order`
        };
        std::vector<Span> spans;
        spans.reserve(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            const ImageRef& ref = refs[order[k]];
            const std::uint64_t end = std::uint64_t(ref.offset) + m_slots[order[k]].length;
            if (!spans.empty() && ref.offset <= spans.back().end + kGap &&
                end - spans.back().start <= kLongestSpan) {
                spans.back().end = std::max(spans.back().end, end);
                ++spans.back().count;
            } else {
                spans.push_back({ref.offset, end, k, 1});
            }
        }
        std::uint64_t total = 0;
        for (const Span& span : spans)
            total += span.end - span.start;
        m_buffer = std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t(total));
        std::uint64_t at = 0;
        for (const Span& span : spans) {
            const std::uint64_t length = span.end - span.start;
            const bool read = m_file.ReadAt(span.start, {m_buffer.get() + at, std::size_t(length)});
            m_failed = m_failed || !read;
            for (std::size_t k = span.first; k < span.first + span.count; ++k) {
                Slot& slot = m_slots[order[k]];
                slot.read = read;
                slot.data = m_buffer.get() + at + (refs[order[k]].offset - span.start);
            }
            at += length;
        }
    }

    // Whether a read came short: the file changed since it was parsed, or cannot be read.
    bool Failed() const { return m_failed; }

    std::size_t Count() const override { return m_refs.size(); }
    std::uint64_t Size(std::size_t i) const override { return m_refs[i].size; }
    Bytes Head(std::size_t i) override {
        const Slot& slot = m_slots[i];
        return slot.read ? Bytes(slot.data, slot.length) : Bytes();
    }
    Bytes Whole(std::size_t i) override {
        Slot& slot = m_slots[i];
        if (!slot.read)
            return {};
        if (slot.length < m_refs[i].size) {
            auto whole = std::make_unique_for_overwrite<std::uint8_t[]>(m_refs[i].size);
            if (!m_file.ReadAt(m_refs[i].offset, {whole.get(), m_refs[i].size})) {
                m_failed = true;
                return {};
            }
            slot.data = whole.get();
            slot.length = m_refs[i].size;
            m_whole.push_back(std::move(whole));
        }
        return Bytes(slot.data, slot.length);
    }

private:
    // A read costs about as much as copying 5 KB: images up to 4.5 KB (every 32 x 32 image
    // up to 32 bits per pixel) come with the heads, and heads less than 4 KB apart share a read.
    static constexpr std::uint32_t kWholeUpTo = 4608;
    static constexpr std::uint64_t kGap = 4u << 10;
    static constexpr std::uint64_t kLongestSpan = 1u << 20;

    struct Slot {
        const std::uint8_t* data = nullptr;
        std::uint32_t length = 0;
        bool read = false;
    };
    const HostFile& m_file;
    const std::vector<ImageRef>& m_refs;
    std::vector<Slot> m_slots;
    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::vector<std::unique_ptr<std::uint8_t[]>> m_whole;
    bool m_failed = false;
};

}  // namespace

std::shared_ptr<const IconFile> OpenIconFile(const std::filesystem::path& hostPath) {
    // A file found unchanged in this slice is taken as it is: nothing else runs before the
    // task yields, or before the host runs the tasks again (kernel/slice.h).
    const unsigned long slice = CurrentSlice();
    {
        std::lock_guard<std::mutex> lock(g_cacheLock);
        auto& cache = Cache();
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            if (it->slice == slice && it->path == hostPath.native()) {
                cache.splice(cache.begin(), cache, it);
                return cache.front().file;
            }
        }
    }
    struct stat st {};
    if (::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        std::uintmax_t(st.st_size) > kMaxFileSize)
        return nullptr;
    const std::string key = hostPath.string();
    std::lock_guard<std::mutex> lock(g_cacheLock);
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->path != key)
            continue;
        if (Unchanged(*it, st)) {
            it->slice = slice;
            cache.splice(cache.begin(), cache, it);
            return cache.front().file;
        }
        cache.erase(it);
        break;
    }
    // The entry records what was opened, which may be newer than what stat saw.
    std::shared_ptr<const IconFile> file = ReadDirectory(hostPath, st);
    if (!file)
        return nullptr;
    cache.push_front({key, st.st_dev, st.st_ino, st.st_size, st.st_mtim, file, slice});
    std::uintmax_t bytes = 0;
    std::size_t kept = 0;
    for (auto it = cache.begin(); it != cache.end();) {
        std::uintmax_t size = Footprint(*it->file);
        if (kept < kCacheEntries && (kept == 0 || bytes + size <= kCacheBytes)) {
            bytes += size;
            ++kept;
            ++it;
        } else {
            it = cache.erase(it);
        }
    }
    return file;
}

void ClearIconFileCache() {
    std::lock_guard<std::mutex> lock(g_cacheLock);
    Cache().clear();
}

std::optional<IconImage> DecodedIcon(const IconFile& file, std::size_t index, int displayBits) {
    const auto& icons = file.directory.icons;
    if (index >= icons.size())
        return std::nullopt;
    std::lock_guard<std::mutex> lock(file.decodedLock);
    if (file.decodedBits != displayBits || file.decoded.size() != icons.size()) {
        file.decoded.assign(icons.size(), {});
        file.decodedBits = displayBits;
    }
    IconFile::Decoded& slot = file.decoded[index];
    if (!slot.done) {
        FileImages images(file.file, icons[index].images);
        std::optional<IconImage> image = BestImage(images, displayBits);
        if (images.Failed())
            return image;  // not kept: the next look at the file decides
        slot.image = std::move(image);
        slot.done = true;
    }
    return slot.image;
}

HICON ExtractIconFromHostFile(const std::filesystem::path& hostPath, UINT index) {
    std::shared_ptr<const IconFile> file = OpenIconFile(hostPath);
    if (!file || file->directory.kind == FileKind::NotIcons)
        return HICON(WORD(1));
    const auto& icons = file->directory.icons;
    if (index == 0xFFFF)
        return HICON(WORD(icons.size() < 0xFFFF ? icons.size() : 0xFFFE));
    if (index >= icons.size())
        return HICON();
    std::optional<IconImage> image = DecodedIcon(*file, index, DisplayBitsPerPixel(DisplayColors()));
    if (!image)
        return HICON();
    return CreateIconFromImage(std::move(*image));
}

}  // namespace win16::shell
