// CreateIcon: an icon from a program's own mask and image bits.
#include "win16/gdi/icon_object.h"
#include "win16/shell/pixel_map.h"
#include "win16/shell/shell.h"

// Unpacks the caller's two packed bitmaps into one mask value and one 32-bit colour per pixel,
// then hands both arrays to CreateIconFromImage. Unsupported arguments give a default HICON before
// any bits are read. Both buffers must hold height full rows at the padded stride, as no length is
// passed.
HICON CreateIcon(HINSTANCE instance, int width, int height, BYTE planes, BYTE bitsPixel,
                 const void* andBits, const void* xorBits) {
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || planes != 1 || !andBits || !xorBits)
        return HICON();
    if (bitsPixel != 1 && bitsPixel != 4 && bitsPixel != 24 && bitsPixel != 32)
        return HICON();
    // Windows 3.1 bitmap rows are padded to an even number of bytes.
    auto stride = [](int w, int bits) { return std::size_t((w * bits + 15) / 16 * 2); };
    // A 17-pixel mask row takes (17 + 15) / 16 * 2 = 4 bytes.
    const std::size_t andStride = stride(width, 1), xorStride = stride(width, bitsPixel);
    const auto* mask = static_cast<const BYTE*>(andBits);
    const auto* bits = static_cast<const BYTE*>(xorBits);
    const auto& palette = win16::shell::StandardPalette();
    win16::IconImage image;
    image.width = width;
    image.height = height;
    image.color.resize(std::size_t(width) * height);
    image.mask.resize(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const BYTE* m = mask + std::size_t(y) * andStride;
        const BYTE* row = bits + std::size_t(y) * xorStride;
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            // The leftmost pixel is the high bit: x = 10 reads byte 1, shifted right by 5.
            image.mask[i] = (m[x / 8] >> (7 - x % 8)) & 1;
            std::uint32_t rgb = 0;
            switch (bitsPixel) {
            case 1: rgb = (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFF : 0; break;
            // Even x takes the high nibble, odd x the low one.
            case 4: rgb = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F]; break;
            case 24: rgb = (std::uint32_t(row[3 * x + 2]) << 16) | (row[3 * x + 1] << 8) | row[3 * x]; break;
            case 32: rgb = (std::uint32_t(row[4 * x + 2]) << 16) | (row[4 * x + 1] << 8) | row[4 * x]; break;
            }
            // The top byte is 0xFF even where the mask is set; a 32-bit source's fourth byte is
            // ignored.
            image.color[i] = 0xFF000000 | rgb;
        }
    }
    return win16::CreateIconFromImage(std::move(image));
}
