/*
 * Unpacks a surface's pixels into three bytes each and writes them as a PNG. WritePngFile checks
 * the size, fills an RGB buffer with a table of row pointers, lets WriteRows drive libpng on a
 * ".partial" file, and renames that file to the target once it is closed.
 */
#include "desktop/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

namespace desktop {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; nothing with a destructor lives inside that frame.
bool WriteRows(std::FILE* f, int width, int height, std::vector<png_bytep>& rows, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) {
        error = "libpng failed to start";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // A libpng error in any call below jumps back to this test with a non-zero result, so one
    // block cleans up for both a missing info struct and a failed write.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng failed to write";
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string WritePngFile(const win16::Surface& surface, const std::filesystem::path& file) {
    // The product is taken in size_t, since two large int sides could overflow.
    if (surface.width <= 0 || surface.height <= 0 ||
        surface.pixels.size() != std::size_t(surface.width) * std::size_t(surface.height))
        return "the screen has no pixels";
    std::vector<png_byte> data(std::size_t(surface.width) * std::size_t(surface.height) * 3);
    std::vector<png_bytep> rows(std::size_t(surface.height));
    for (int y = 0; y < surface.height; ++y) {
        png_bytep row = data.data() + std::size_t(y) * std::size_t(surface.width) * 3;
        rows[std::size_t(y)] = row;
        for (int x = 0; x < surface.width; ++x) {
            std::uint32_t p = surface.At(x, y);
            // The casts keep the low byte: 0x00112233 becomes 0x11, 0x22, 0x33.
            row[3 * x] = png_byte(p >> 16);
            row[3 * x + 1] = png_byte(p >> 8);
            row[3 * x + 2] = png_byte(p);
        }
    }
    std::filesystem::path partial = file;
    partial += ".partial";
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(partial.c_str(), "wb"));
    if (!f)
        return "cannot write " + file.string();
    std::string error;
    bool ok = WriteRows(f.get(), surface.width, surface.height, rows, error);
    // Closing flushes buffered bytes and can fail itself, on a full disk for example, so its
    // result counts too. It stands first in the expression to run even after a failed write, and
    // release() prevents a second close.
    ok = std::fclose(f.release()) == 0 && ok;
    std::error_code ec;
    if (ok)
        std::filesystem::rename(partial, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(partial, ec);
        return "cannot write " + file.string() + (error.empty() ? "" : ": " + error);
    }
    return {};
}

}  // namespace desktop
