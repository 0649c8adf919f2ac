// PNG files of surfaces: a lossless round trip, and failures reported as failures.
#include "win16/gdi/png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Writes surfaces to PNG files, reads them back and compares, then provokes failures in both
// directions. Files go into a temporary folder named after the process id, so test runs side by
// side do not share files. Each test removes that whole folder when it reaches its end.
fs::path TempFile(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("kestrilon-png-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

TEST(GdiPng, RoundTripKeepsEveryPixel) {
    win16::Surface s;
    s.Resize(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            s.At(x, y) = std::uint32_t(x * 0x330000 + y * 0x005500 + (x ^ y) * 0x21);
    s.At(4, 2) = 0xFFFFFF;
    fs::path file = TempFile("round.png");
    std::string error;
    ASSERT_TRUE(win16::WritePng(s, file, &error)) << error;
    win16::Surface back;
    ASSERT_TRUE(win16::ReadPng(file, back, &error)) << error;
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_TRUE(back.pixels == s.pixels);
    fs::remove_all(file.parent_path());
}

TEST(GdiPng, FailuresSayWhy) {
    win16::Surface s;
    s.Resize(2, 2);
    std::string error;
    EXPECT_FALSE(win16::WritePng(s, "/nonexistent-folder/x.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
    win16::Surface empty;
    // Cleared first, or the message from the previous failure would satisfy the check below.
    error.clear();
    EXPECT_FALSE(win16::WritePng(empty, TempFile("empty.png"), &error));
    EXPECT_FALSE(error.empty());

    // Not a PNG, and a PNG cut short: read failures, the surface untouched.
    fs::path junk = TempFile("junk.png");
    std::ofstream(junk) << "not a png at all";
    fs::path cut = TempFile("cut.png");
    ASSERT_TRUE(win16::WritePng(s, cut, &error));
    // Half the file still has the PNG signature, so the reader must notice the damage further in.
    fs::resize_file(cut, fs::file_size(cut) / 2);
    for (const fs::path& bad : {junk, cut, TempFile("missing.png")}) {
        win16::Surface out;
        out.Resize(1, 1, 0x123456);
        error.clear();
        EXPECT_FALSE(win16::ReadPng(bad, out, &error)) << bad;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.width, 1);
    }
    fs::remove_all(junk.parent_path());
}

}  // namespace
