// Readers of icon files (.ico), NE and PE programs and libraries, on host paths.
//
// A file's icon directory is parsed once, reading only the headers and tables it needs
// (file_source.h), and cached by host path, identity, size and modification time with the
// file held open; an icon's images are read when the icon is first asked for, and its best
// image decoded once per display depth, so that reading every icon of a large library
// costs time linear in its icons and bytes in what they use. Every offset, size and count
// read from a file is checked against the file before it is used: a malformed file yields
// fewer icons, never a read outside the file or an allocation larger than the file
// justifies. A file that shrinks after it was parsed gives no image for what now lies
// past its end (0 from ExtractIcon) until the cache next looks at it.
//
// Which image of an icon is taken (ChooseImageOrder):
//   1. an image of exactly 32 x 32; else the smallest image larger than 32 x 32 each way;
//      else the largest smaller one. An image that is not 32 x 32 is scaled to it.
//   2. among images of that size, the deepest whose bits per pixel do not exceed the
//      display's (16 colours: 4, 256 colours: 8, true colour: 32); else the shallowest deeper
//      one. PNG images count as 32 bits per pixel.
//   3. among equals, the first in the file's directory.
// The bits per pixel are those of the image's own header, not those its directory claims.
// An image whose header cannot be read is passed over; when the chosen one's data does not
// decode, the next is tried, up to four. Scaling is nearest-neighbour, which keeps the
// mask's hard edges and the palette's colours. Files larger than kMaxFileSize are taken
// for files without icons.
#pragma once

#include "win16/gdi/icon_object.h"
#include "win16/shell/file_source.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace win16::shell {

using Bytes = std::span<const std::uint8_t>;

inline constexpr std::uintmax_t kMaxFileSize = 64u << 20;
inline constexpr int kMaxImageSide = 256;

enum class FileKind { NotIcons, Ico, Ne, Pe };

// Where the data of one image lies in the file.
struct ImageRef {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

// One icon: for an NE or PE file a group icon resource with its images, for an .ico file
// the whole file.
struct IconRef {
    std::vector<ImageRef> images;
};

struct IconDirectory {
    FileKind kind = FileKind::NotIcons;
    std::vector<IconRef> icons;
};

// The icons of a file. Resource groups that name no image inside the file are left out;
// NotIcons for anything that is not an icon file, NE or PE file.
IconDirectory ParseIconDirectory(ByteSource& file);
IconDirectory ParseIconDirectory(Bytes file);

// The entries of a group icon resource (GRPICONDIR): the RT_ICON ids of its images, in
// order. Nothing when the data is not a group directory.
std::optional<std::vector<WORD>> ParseGroupIcon(Bytes data);

// Facts of one image's data (a DIB with its AND mask, or a PNG), from its own header.
struct ImageInfo {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    bool png = false;
};
std::optional<ImageInfo> ProbeImage(Bytes data);
// The same from the first bytes of the data (kImageHeadBytes of them, or all there are)
// and the length of the whole.
inline constexpr std::size_t kImageHeadBytes = 124;
std::optional<ImageInfo> ProbeImage(Bytes head, std::uint64_t size);
// The image as stored; nothing when its data is malformed or too short.
std::optional<IconImage> DecodeImage(Bytes data);
IconImage ScaleImage(const IconImage& image, int width, int height);

// Bits per pixel of a display with that many colours (16, 256, kTrueColor).
int DisplayBitsPerPixel(long colors);
// Indices of `infos`, best first by the rule above.
std::vector<std::size_t> ChooseImageOrder(const std::vector<ImageInfo>& infos, int displayBits);
// The best image among those data blocks, decoded and made 32 x 32; nothing when none decodes.
std::optional<IconImage> BestImage(const std::vector<Bytes>& images, int displayBits);

// The images of one icon as BestImage needs them: each probed by its head, and read whole
// only when it is tried. Whole() gives nothing for an image that cannot be read now.
class ImageSet {
public:
    virtual ~ImageSet() = default;
    virtual std::size_t Count() const = 0;
    virtual Bytes Head(std::size_t i) = 0;  // at least kImageHeadBytes, or the whole image
    virtual std::uint64_t Size(std::size_t i) const = 0;
    virtual Bytes Whole(std::size_t i) = 0;
};
std::optional<IconImage> BestImage(ImageSet& images, int displayBits);

// A file parsed and held open, shared with the cache.
struct IconFile {
    HostFile file;
    IconDirectory directory;

    // The best image of each icon, decoded and made 32 x 32, kept for the display depth it
    // was chosen for, so that the next extraction of the icon only copies pixels.
    struct Decoded {
        bool done = false;
        std::optional<IconImage> image;  // nothing: none of its images decodes
    };
    mutable std::mutex decodedLock;
    mutable int decodedBits = 0;
    mutable std::vector<Decoded> decoded;
};

// The best image of icon `index` of the file for that display depth (BestImage), decoded
// once per file and depth.
std::optional<IconImage> DecodedIcon(const IconFile& file, std::size_t index, int displayBits);

// The file at a host path, from the cache when it is the same file (device and inode) with
// the same size and modification time; null when it cannot be read (missing, a folder,
// unreadable, larger than kMaxFileSize).
std::shared_ptr<const IconFile> OpenIconFile(const std::filesystem::path& hostPath);
void ClearIconFileCache();

// ExtractIcon's answers for a host file (see shell.h): a new icon held by the current module,
// 0, the count for index 0xFFFF, or 1.
HICON ExtractIconFromHostFile(const std::filesystem::path& hostPath, UINT index);

}  // namespace win16::shell
