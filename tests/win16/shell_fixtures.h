// Fixtures for the icon tests: small images, files written into a temporary folder.
#pragma once

#include "win16/gdi/icon_object.h"
#include "win16/kernel/slice.h"
#include "win16/shell/icon_writer.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace shell_test {

using win16::IconImage;
using win16::shell::EncodedImage;
using win16::shell::EncodeImage;
using win16::shell::ImageFormat;

// A square image of one colour with a transparent top-left pixel and an inverted one beside it.
inline IconImage Solid(std::uint32_t rgb, int size = 32) {
    IconImage image;
    image.width = image.height = size;
    image.color.assign(std::size_t(size) * size, 0xFF000000 | rgb);
    image.mask.assign(std::size_t(size) * size, 0);
    image.color[0] = 0xFF000000;
    image.mask[0] = 1;
    image.color[1] = 0xFFFFFFFF;
    image.mask[1] = 1;
    return image;
}

// The colour of an opaque pixel of an icon's image (the centre), 0xRRGGBB.
inline std::uint32_t CentreColour(const IconImage& image) {
    return image.color[std::size_t(image.height / 2) * image.width + image.width / 2] & 0xFFFFFF;
}

inline std::vector<win16::Resource> Library(const std::vector<std::uint32_t>& colours) {
    std::vector<win16::shell::IconGroupSource> groups;
    for (std::size_t i = 0; i < colours.size(); ++i)
        groups.push_back({WORD(i + 1), "", {EncodeImage(Solid(colours[i]), ImageFormat::Bpp4)}});
    return win16::shell::MakeIconResources(groups);
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrilon-shell-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path Write(const std::string& name, const std::vector<BYTE>& bytes) const {
        std::filesystem::path p = m_path / name;
        win16::shell::WriteFileBytes(p, bytes);
        win16::EndSlice();  // changed behind the platform's back: seen from the next call on
        return p;
    }

private:
    std::filesystem::path m_path;
};

inline void Put16(std::vector<BYTE>& b, std::size_t at, unsigned v) {
    b[at] = BYTE(v);
    b[at + 1] = BYTE(v >> 8);
}
inline void Put32(std::vector<BYTE>& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}
inline unsigned Get16(const std::vector<BYTE>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
inline std::uint32_t Get32(const std::vector<BYTE>& b, std::size_t at) {
    return Get16(b, at) | (std::uint32_t(Get16(b, at + 2)) << 16);
}

}  // namespace shell_test
