// Writers of icon files and of resource-only NE and PE files: what the build's tools use to
// make the sample drive, and tests to make fixtures (including broken ones).
#pragma once

#include "win16/gdi/icon_object.h"
#include "win16/kernel/module.h"

#include <filesystem>
#include <string>
#include <vector>

namespace win16::shell {

// How an image is stored: a DIB of that many bits per pixel with its AND mask, or a PNG.
enum class ImageFormat { Bpp1 = 1, Bpp4 = 4, Bpp8 = 8, Bpp24 = 24, Bpp32 = 32, Png = 0 };

struct EncodedImage {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::vector<BYTE> data;
};

// 1, 4 and 8 bits per pixel map each colour to the nearest of their palette (black and
// white; the 16 standard colours; those plus the image's own). A 32-bit DIB carries the
// alpha channel when the image has one; a PNG keeps alpha and drops inverted pixels.
EncodedImage EncodeImage(const IconImage& image, ImageFormat format);

std::vector<BYTE> WriteIcoFile(const std::vector<EncodedImage>& images);
// A group icon resource (GRPICONDIR) naming the images by their RT_ICON ids.
std::vector<BYTE> GroupIconData(const std::vector<EncodedImage>& images, const std::vector<WORD>& ids);

struct IconGroupSource {
    WORD id = 0;        // numeric name, when `name` is empty
    std::string name;   // string name
    std::vector<EncodedImage> images;
};
// One RT_GROUP_ICON per group, in order, then every image as an RT_ICON numbered from
// firstIconId up.
std::vector<Resource> MakeIconResources(const std::vector<IconGroupSource>& groups, WORD firstIconId = 1);

struct NeOptions {
    std::string module = "ICONS";
    std::string description;
    bool library = true;
};
// A resource-only NE file: resource types in the order they first appear in the list,
// resources of a type in list order.
std::vector<BYTE> WriteNeFile(const std::vector<Resource>& resources, const NeOptions& options);
// A resource-only PE (32-bit) file; the directory is sorted as the format wants (names
// first, then ids ascending), so directory order is that order.
std::vector<BYTE> WritePeFile(const std::vector<Resource>& resources, bool library = true);

bool WriteFileBytes(const std::filesystem::path& path, const std::vector<BYTE>& bytes,
                    std::string* error = nullptr);

}  // namespace win16::shell
