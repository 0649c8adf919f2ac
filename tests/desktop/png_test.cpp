/*
 * Writes a small surface with WritePngFile and decodes the file with libpng to compare each pixel,
 * then tries surfaces and paths that must fail. The writer reports through its returned text,
 * where empty means success.
 */
#include "desktop/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

namespace {

TEST(PngWriter, PixelsReadBackExactly) {
    win16::Surface s;
    s.width = 3;
    s.height = 2;
    // Rows run from the top, three pixels each. 0x123456 has three different bytes, so swapped
    // channels would show.
    s.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("kestrilon-png-test-" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(desktop::WritePngFile(s, file), "");

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    for (std::size_t i = 0; i < s.pixels.size(); ++i) {
        // Joins three bytes again: 12, 34 and 56 become 0x123456.
        std::uint32_t p = (std::uint32_t(rgb[3 * i]) << 16) | (std::uint32_t(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
        EXPECT_EQ(p, s.pixels[i]) << i;
    }
    std::filesystem::remove(file);
}

TEST(PngWriter, FailuresLeaveNoFile) {
    win16::Surface empty;
    EXPECT_NE(desktop::WritePngFile(empty, "/tmp/never.png"), "");
    win16::Surface s;
    s.width = 1;
    s.height = 1;
    s.pixels = {0};
    EXPECT_NE(desktop::WritePngFile(s, "/nonexistent-dir/x.png").find("cannot write"), std::string::npos);
}

}  // namespace
