/*
 * Converts between the 32-bit pixels of a surface and the packed RGB bytes of a PNG. Writing goes
 * through libpng's row-by-row interface, where an error leaves the normal flow: OnPngError stores
 * the text and jumps back to the setjmp point in WritePng. Reading uses libpng's simplified
 * interface, whose calls return a status instead. Both directions report trouble through SetError
 * and a false result.
 */
#include "win16/gdi/png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace win16 {

namespace {

void SetError(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Must not return to libpng, hence the jump. The error pointer is the `message` string that
// WritePng passed in, so the text outlives the jump.
void OnPngError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    *text = message ? message : "libpng error";
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const Surface& surface, const std::filesystem::path& file, std::string* error) {
    // The row loop indexes by width and height alone, so the pixel count has to match them
    // exactly.
    if (surface.width <= 0 || surface.height <= 0 ||
        surface.pixels.size() != std::size_t(surface.width) * std::size_t(surface.height)) {
        SetError(error, "the surface is empty");
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        SetError(error, "cannot write " + file.string() + ": " + std::strerror(errno));
        return false;
    }
    std::string message;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        SetError(error, "out of memory");
        return false;
    }
    // Allocated before setjmp, so that a jump out of libpng never skips its destructor.
    std::vector<png_byte> row(std::size_t(surface.width) * 3);
    // setjmp gives 0 on the first pass; a libpng error below comes back here with 1.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        SetError(error, "cannot write " + file.string() + ": " + message);
        return false;
    }
    png_init_io(png, out.get());
    // Screens are mostly flat colour: fast compression is small enough and keeps a
    // screenshot well inside a frame's time.
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(surface.width), png_uint_32(surface.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.height; ++y) {
        const std::uint32_t* src = &surface.pixels[std::size_t(y) * std::size_t(surface.width)];
        for (int x = 0; x < surface.width; ++x) {
            // Red, green, blue in byte order: 0x00123456 becomes 12, 34, 56 (hex).
            row[std::size_t(x) * 3] = png_byte(src[x] >> 16);
            row[std::size_t(x) * 3 + 1] = png_byte(src[x] >> 8);
            row[std::size_t(x) * 3 + 2] = png_byte(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing here brings out errors in bytes still buffered; the deleter's fclose has no way to
    // report them.
    if (std::fflush(out.get()) != 0 || std::ferror(out.get())) {
        SetError(error, "cannot write " + file.string() + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool ReadPng(const std::filesystem::path& file, Surface& surface, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        SetError(error, "cannot read " + file.string() + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    // Set before PNG_IMAGE_SIZE, which depends on the format.
    image.format = PNG_FORMAT_RGB;
    // Checked before the buffer is allocated, which bounds it at 16384 x 16384 x 3 = 805,306,368
    // bytes.
    if (image.width > 16384 || image.height > 16384) {
        SetError(error, "image too large: " + file.string());
        png_image_free(&image);
        return false;
    }
    std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
    png_color black{0, 0, 0};
    if (!png_image_finish_read(&image, &black, buffer.data(), 0, nullptr)) {
        SetError(error, "cannot read " + file.string() + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    // The surface changes only once decoding has succeeded. A finished read has also released
    // libpng's own state, so no png_image_free follows.
    surface.Resize(int(image.width), int(image.height));
    for (std::size_t i = 0; i < surface.pixels.size(); ++i)
        surface.pixels[i] = (std::uint32_t(buffer[i * 3]) << 16) | (std::uint32_t(buffer[i * 3 + 1]) << 8) |
                            buffer[i * 3 + 2];
    return true;
}

}  // namespace win16
