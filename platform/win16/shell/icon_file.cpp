// Host files read for ExtractIcon, and the cache of their parsed directories and decoded
// images.
#include "win16/shell/icon_reader.h"

#include "win16/kernel/slice.h"
#include "win16/shell/shell.h"

#include <sys/stat.h>

#include <fstream>
#include <list>
#include <mutex>

namespace win16::shell {

namespace {

struct CacheEntry {
    std::string path;
    off_t size = 0;
    struct timespec mtime {};
    std::shared_ptr<const IconFile> file;
    unsigned long slice = 0;  // the task slice that last found it unchanged, 0: none
};

// A few recently read files, the most recent first, holding at most kCacheBytes of data.
constexpr std::size_t kCacheEntries = 8;
constexpr std::uintmax_t kCacheBytes = 64u << 20;

std::mutex g_cacheLock;
std::list<CacheEntry>& Cache() {
    static std::list<CacheEntry> cache;
    return cache;
}

std::shared_ptr<const IconFile> ReadWhole(const std::filesystem::path& path, off_t size) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    auto file = std::make_shared<IconFile>();
    file->bytes.resize(std::size_t(size));
    in.read(reinterpret_cast<char*>(file->bytes.data()), size);
    // A file that shrank meanwhile is read as far as it goes.
    file->bytes.resize(std::size_t(in.gcount()));
    file->directory = ParseIconDirectory(file->bytes);
    return file;
}

}  // namespace

std::shared_ptr<const IconFile> OpenIconFile(const std::filesystem::path& hostPath) {
    // A file that the running task found unchanged in this slice is taken as it is: nothing
    // else runs before the task yields (kernel/slice.h). The host looks every time.
    const unsigned long slice = CurrentSlice();
    if (slice != 0) {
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
        if (it->size == st.st_size && it->mtime.tv_sec == st.st_mtim.tv_sec &&
            it->mtime.tv_nsec == st.st_mtim.tv_nsec) {
            it->slice = slice;
            cache.splice(cache.begin(), cache, it);
            return cache.front().file;
        }
        cache.erase(it);
        break;
    }
    std::shared_ptr<const IconFile> file = ReadWhole(hostPath, st.st_size);
    if (!file)
        return nullptr;
    cache.push_front({key, st.st_size, st.st_mtim, file, slice});
    std::uintmax_t bytes = 0;
    std::size_t kept = 0;
    for (auto it = cache.begin(); it != cache.end();) {
        std::uintmax_t size = it->file->bytes.size();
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
        std::vector<Bytes> images;
        for (const ImageRef& ref : icons[index].images)
            images.push_back(file.Image(ref));
        slot.image = BestImage(images, displayBits);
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
