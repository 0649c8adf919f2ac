// Decoding of one icon image: a DIB (header, palette, XOR image, AND mask) or a PNG.
#include "win16/shell/byte_reader.h"
#include "win16/shell/icon_reader.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace win16::shell {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool IsPng(Bytes data) {
    return data.size() >= 8 && std::memcmp(data.data(), kPngSignature, 8) == 0;
}

std::uint32_t RowStride(std::uint32_t width, std::uint32_t bits) {
    return std::uint32_t(((std::uint64_t(width) * bits + 31) / 32) * 4);
}

// What a DIB header says, checked against the data it must be followed by.
struct DibLayout {
    int width = 0;
    int height = 0;  // of the image, half the header's
    int bitCount = 0;
    std::uint32_t paletteOffset = 0;
    std::uint32_t paletteCount = 0;
    std::uint32_t xorOffset = 0;
    std::uint32_t xorStride = 0;
    std::uint32_t andOffset = 0;
    std::uint32_t andStride = 0;
    bool hasMask = false;
};

// From the data's head (the whole header at least) and the length of the whole.
std::optional<DibLayout> ReadDibLayout(Bytes head, std::uint64_t size) {
    ByteReader r(head);
    std::uint32_t headerSize = r.U32(0);
    // BITMAPINFOHEADER and its later extensions; the header is followed by the palette.
    if (headerSize < 40 || headerSize > 124 || !r.Has(0, headerSize))
        return std::nullopt;
    std::int32_t width = r.I32(4);
    std::int32_t doubled = r.I32(8);
    std::uint16_t planes = r.U16(12);
    std::uint16_t bits = r.U16(14);
    std::uint32_t compression = r.U32(16);
    std::uint32_t used = r.U32(32);
    if (width <= 0 || width > kMaxImageSide || doubled <= 0 || doubled > 2 * kMaxImageSide ||
        planes != 1 || compression != 0)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return std::nullopt;
    DibLayout d;
    d.width = width;
    d.height = doubled / 2 ? doubled / 2 : 1;
    d.bitCount = bits;
    d.paletteOffset = headerSize;
    if (bits <= 8) {
        std::uint32_t full = 1u << bits;
        d.paletteCount = used == 0 || used > full ? full : used;
    }
    d.xorOffset = d.paletteOffset + d.paletteCount * 4;
    d.xorStride = RowStride(std::uint32_t(width), bits);
    d.andOffset = d.xorOffset + d.xorStride * std::uint32_t(d.height);
    d.andStride = RowStride(std::uint32_t(width), 1);
    if (d.andOffset > size)
        return std::nullopt;
    d.hasMask = std::uint64_t(d.andStride) * std::uint32_t(d.height) <= size - d.andOffset;
    // Only 32-bit images may do without their mask: their alpha channel stands for it.
    if (!d.hasMask && bits != 32)
        return std::nullopt;
    return d;
}

std::optional<IconImage> DecodeDib(Bytes data) {
    std::optional<DibLayout> layout = ReadDibLayout(data, data.size());
    if (!layout)
        return std::nullopt;
    const DibLayout& d = *layout;
    ByteReader r(data);
    std::uint32_t palette[256] = {};
    for (std::uint32_t i = 0; i < d.paletteCount; ++i) {
        std::uint32_t at = d.paletteOffset + 4 * i;
        palette[i] = 0xFF000000 | (std::uint32_t(r.U8(at + 2)) << 16) |
                     (std::uint32_t(r.U8(at + 1)) << 8) | r.U8(at);
    }
    IconImage image;
    image.width = d.width;
    image.height = d.height;
    const std::size_t pixels = std::size_t(d.width) * d.height;
    image.color.resize(pixels);
    image.mask.assign(pixels, 0);
    // ReadDibLayout checked that every row of the image and of the mask lies inside.
    // Rows are stored from the bottom.
    const std::uint8_t* bytes = data.data();
    std::uint32_t alpha = 0;  // the alpha bytes of a 32-bit image, or-ed together
    for (int y = 0; y < d.height; ++y) {
        const std::uint8_t* row = bytes + d.xorOffset + std::size_t(d.height - 1 - y) * d.xorStride;
        std::uint32_t* out = &image.color[std::size_t(y) * d.width];
        switch (d.bitCount) {
        case 1:
        case 4:
        case 8: {
            const std::uint32_t bits = std::uint32_t(d.bitCount), perByte = 8 / bits;
            const std::uint32_t valueMask = (1u << bits) - 1;
            for (int x = 0; x < d.width; ++x) {
                std::uint32_t shift = 8 - bits - (std::uint32_t(x) % perByte) * bits;
                std::uint32_t index = (row[std::uint32_t(x) / perByte] >> shift) & valueMask;
                out[x] = index < d.paletteCount ? palette[index] : 0xFF000000;
            }
            break;
        }
        case 24:
            for (int x = 0; x < d.width; ++x) {
                const std::uint8_t* p = row + 3 * x;
                out[x] = 0xFF000000 | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
            }
            break;
        case 32:
            // Blue, green, red, alpha: 0xAARRGGBB read little-endian.
            for (int x = 0; x < d.width; ++x) {
                const std::uint8_t* p = row + 4 * x;
                out[x] = (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) |
                         (std::uint32_t(p[1]) << 8) | p[0];
                alpha |= out[x];
            }
            break;
        }
    }
    if (d.bitCount == 32 && (alpha >> 24) != 0) {
        // The alpha channel decides, and the AND mask is not read: a fully transparent pixel
        // is transparent for the mask too.
        image.hasAlpha = true;
        for (std::size_t i = 0; i < pixels; ++i) {
            const std::uint32_t c = image.color[i];
            const bool clear = (c >> 24) == 0;
            image.mask[i] = clear;
            image.color[i] = clear ? 0 : c;
        }
        return image;
    }
    if (!d.hasMask)
        return std::nullopt;  // only a 32-bit image with alpha values may go without
    if (d.bitCount == 32) {
        // A 32-bit image without alpha values is drawn by its mask, like the others.
        for (std::uint32_t& c : image.color)
            c |= 0xFF000000;
    }
    for (int y = 0; y < d.height; ++y) {
        const std::uint8_t* maskRow = bytes + d.andOffset + std::size_t(d.height - 1 - y) * d.andStride;
        std::uint8_t* mask = &image.mask[std::size_t(y) * d.width];
        for (int x = 0; x < d.width; x += 8) {
            const std::uint8_t bits = maskRow[x / 8];
            const int n = std::min(8, d.width - x);
            for (int k = 0; k < n; ++k)
                mask[x + k] = (bits >> (7 - k)) & 1;
        }
    }
    return image;
}

struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

std::optional<PngHeader> ReadPngHeader(Bytes data) {
    // The signature, then the IHDR chunk: length 13, "IHDR", width, height (big-endian).
    if (!IsPng(data) || data.size() < 24 || std::memcmp(data.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(data[at]) << 24) | (std::uint32_t(data[at + 1]) << 16) |
               (std::uint32_t(data[at + 2]) << 8) | data[at + 3];
    };
    PngHeader h{be32(16), be32(20)};
    if (h.width == 0 || h.height == 0 || h.width > kMaxImageSide || h.height > kMaxImageSide)
        return std::nullopt;
    return h;
}

std::optional<IconImage> DecodePng(Bytes data) {
    if (!ReadPngHeader(data))
        return std::nullopt;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size()))
        return std::nullopt;
    if (png.width == 0 || png.height == 0 || png.width > kMaxImageSide || png.height > kMaxImageSide) {
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    IconImage image;
    image.width = int(png.width);
    image.height = int(png.height);
    image.hasAlpha = true;
    const std::size_t pixels = std::size_t(image.width) * image.height;
    image.color.resize(pixels);
    image.mask.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &rgba[4 * i];
        image.mask[i] = p[3] == 0;
        image.color[i] = image.mask[i] ? 0
                                       : (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) |
                                             (std::uint32_t(p[1]) << 8) | p[2];
    }
    return image;
}

}  // namespace

std::optional<ImageInfo> ProbeImage(Bytes data) { return ProbeImage(data, data.size()); }

std::optional<ImageInfo> ProbeImage(Bytes head, std::uint64_t size) {
    if (head.size() > size)
        head = head.first(std::size_t(size));
    if (IsPng(head)) {
        std::optional<PngHeader> h = ReadPngHeader(head);
        if (!h)
            return std::nullopt;
        return ImageInfo{int(h->width), int(h->height), 32, true};
    }
    std::optional<DibLayout> d = ReadDibLayout(head, size);
    if (!d)
        return std::nullopt;
    return ImageInfo{d->width, d->height, d->bitCount, false};
}

std::optional<IconImage> DecodeImage(Bytes data) {
    return IsPng(data) ? DecodePng(data) : DecodeDib(data);
}

IconImage ScaleImage(const IconImage& image, int width, int height) {
    // Nearest neighbour: it keeps the mask's hard edges and the palette's colours.
    IconImage out;
    out.width = width;
    out.height = height;
    out.hasAlpha = image.hasAlpha;
    out.color.resize(std::size_t(width) * height);
    out.mask.resize(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        int sy = int(std::int64_t(y) * image.height / height);
        for (int x = 0; x < width; ++x) {
            int sx = int(std::int64_t(x) * image.width / width);
            std::size_t from = std::size_t(sy) * image.width + sx;
            std::size_t to = std::size_t(y) * width + x;
            out.color[to] = image.color[from];
            out.mask[to] = image.mask[from];
        }
    }
    return out;
}

int DisplayBitsPerPixel(long colors) {
    if (colors <= 16)
        return 4;
    if (colors <= 256)
        return 8;
    return 32;
}

std::vector<std::size_t> ChooseImageOrder(const std::vector<ImageInfo>& infos, int displayBits) {
    constexpr int kWanted = 32;
    auto sizeRank = [&](const ImageInfo& i) -> long {
        if (i.width == kWanted && i.height == kWanted)
            return 0;
        long area = long(i.width) * i.height;
        if (i.width >= kWanted && i.height >= kWanted)
            return 1 + area;           // smallest larger first
        return (1L << 20) - area;      // then largest smaller
    };
    auto depthRank = [&](const ImageInfo& i) -> int {
        return i.bitCount <= displayBits ? displayBits - i.bitCount : 64 + i.bitCount;
    };
    // Ranks before positions: a stable order by rank.
    std::vector<std::tuple<long, int, std::size_t>> keys(infos.size());
    for (std::size_t k = 0; k < infos.size(); ++k)
        keys[k] = {sizeRank(infos[k]), depthRank(infos[k]), k};
    std::sort(keys.begin(), keys.end());
    std::vector<std::size_t> order(infos.size());
    for (std::size_t k = 0; k < keys.size(); ++k)
        order[k] = std::get<2>(keys[k]);
    return order;
}

namespace {

class BlockImages : public ImageSet {
public:
    explicit BlockImages(const std::vector<Bytes>& images) : m_images(images) {}
    std::size_t Count() const override { return m_images.size(); }
    Bytes Head(std::size_t i) override { return m_images[i]; }
    std::uint64_t Size(std::size_t i) const override { return m_images[i].size(); }
    Bytes Whole(std::size_t i) override { return m_images[i]; }

private:
    const std::vector<Bytes>& m_images;
};

}  // namespace

std::optional<IconImage> BestImage(const std::vector<Bytes>& images, int displayBits) {
    BlockImages set(images);
    return BestImage(set, displayBits);
}

std::optional<IconImage> BestImage(ImageSet& images, int displayBits) {
    std::vector<ImageInfo> infos;
    std::vector<std::size_t> usable;
    infos.reserve(images.Count());
    usable.reserve(images.Count());
    for (std::size_t i = 0; i < images.Count(); ++i) {
        if (std::optional<ImageInfo> info = ProbeImage(images.Head(i), images.Size(i))) {
            infos.push_back(*info);
            usable.push_back(i);
        }
    }
    // A damaged file may list thousands of images whose headers pass and whose data does
    // not: a few attempts, best first, are enough for any real icon.
    constexpr int kAttempts = 4;
    int attempts = 0;
    for (std::size_t k : ChooseImageOrder(infos, displayBits)) {
        if (attempts++ == kAttempts)
            break;
        Bytes data = images.Whole(usable[k]);
        if (data.empty())
            continue;  // the file changed since it was parsed
        std::optional<IconImage> image = DecodeImage(data);
        if (!image)
            continue;
        if (image->width != 32 || image->height != 32)
            return ScaleImage(*image, 32, 32);
        return image;
    }
    return std::nullopt;
}

}  // namespace win16::shell
