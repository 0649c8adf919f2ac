// kestrilon-icontool: makes icon files, resource-only NE and PE files, and C++ sources of
// icon resources, from text pixel maps (see win16/shell/pixel_map.h) and .ico files.
//
//   kestrilon-icontool ico OUT.ico MAP[:FORMAT]...        FORMAT 1, 4 (default), 8, 24, 32, png
//   kestrilon-icontool ne OUT [--program] [--module NAME] [--description TEXT] [--in-order]
//                      [--no-icons] ITEM...
//   kestrilon-icontool pe OUT [--program] [--in-order] [--no-icons] ITEM...
//   kestrilon-icontool cpp OUT.cpp OUT.h FUNCTION ITEM...
//
// An ITEM is a pixel map (one icon with one image, 16 colours unless MAP:FORMAT says
// otherwise), an .ico file (one icon with all its images) or a folder of them, taken in name
// order (FOLDER:FORMAT stores every map of it so); PART+PART+... joins the images of several
// maps and .ico files into one icon. An icon's number is the number its (first) file name
// starts with ("002_mainframe.txt" is icon 2), else its position from 1; with --in-order
// every icon is numbered by its position, so that items from several folders can be mixed.
// --no-icons makes a file without any icon (no ITEM is given then).
#include "win16/shell/icon_reader.h"
#include "win16/shell/icon_writer.h"
#include "win16/shell/pixel_map.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace win16::shell;
using win16::IconImage;

namespace {

[[noreturn]] void Fail(const std::string& why) {
    std::cerr << "kestrilon-icontool: " << why << "\n";
    std::exit(1);
}

std::vector<BYTE> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Fail("cannot read " + path.string());
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

IconImage ReadMap(const fs::path& path) {
    std::vector<BYTE> bytes = ReadBytes(path);
    std::string error;
    std::optional<IconImage> image =
        ParsePixelMap(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error);
    if (!image)
        Fail(path.string() + ": " + error);
    return *image;
}

ImageFormat ParseFormat(const std::string& text) {
    if (text == "1") return ImageFormat::Bpp1;
    if (text == "4") return ImageFormat::Bpp4;
    if (text == "8") return ImageFormat::Bpp8;
    if (text == "24") return ImageFormat::Bpp24;
    if (text == "32") return ImageFormat::Bpp32;
    if (text == "png") return ImageFormat::Png;
    Fail("unknown image format " + text);
}

struct NamedGroup {
    std::string stem;  // file name without extension and number, for C++ names
    IconGroupSource group;
};

std::vector<EncodedImage> ImagesOfIco(const fs::path& path) {
    std::vector<BYTE> bytes = ReadBytes(path);
    IconDirectory dir = ParseIconDirectory(bytes);
    if (dir.kind != FileKind::Ico)
        Fail(path.string() + " is no icon file");
    std::vector<EncodedImage> images;
    for (const ImageRef& ref : dir.icons[0].images) {
        Bytes data = Bytes(bytes).subspan(ref.offset, ref.size);
        std::optional<ImageInfo> info = ProbeImage(data);
        if (!info)
            Fail(path.string() + ": an image that cannot be read");
        images.push_back({info->width, info->height, info->bitCount, {data.begin(), data.end()}});
    }
    return images;
}

bool HasExtension(const fs::path& path, std::string_view wanted) {
    std::string ext = path.extension().string();
    for (char& ch : ext)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return ext == wanted;
}

// A map or an .ico file, with the format its map is stored in.
struct Part {
    fs::path path;
    ImageFormat format = ImageFormat::Bpp4;
};

// "PATH" or "PATH:FORMAT" (a colon followed by no slash, so that "C:/x" stays a path).
Part ParsePart(const std::string& text) {
    Part part{text};
    if (std::size_t colon = text.rfind(':'); colon != std::string::npos && colon + 1 < text.size() &&
                                              text.find('/', colon) == std::string::npos) {
        part.path = text.substr(0, colon);
        part.format = ParseFormat(text.substr(colon + 1));
    }
    return part;
}

std::vector<EncodedImage> ImagesOf(const Part& part) {
    if (HasExtension(part.path, ".ico"))
        return ImagesOfIco(part.path);
    IconImage image = ReadMap(part.path);
    if (part.format == ImageFormat::Png || part.format == ImageFormat::Bpp32)
        image.hasAlpha = true;  // the mask becomes the alpha channel
    return {EncodeImage(image, part.format)};
}

// One icon per map or .ico file (a folder gives each of its files), or per joined item.
std::vector<std::vector<Part>> ExpandItems(const std::vector<std::string>& items) {
    std::vector<std::vector<Part>> icons;
    for (const std::string& item : items) {
        if (item.find('+') != std::string::npos) {
            std::vector<Part> joined;
            std::stringstream parts(item);
            for (std::string text; std::getline(parts, text, '+');)
                joined.push_back(ParsePart(text));
            icons.push_back(std::move(joined));
            continue;
        }
        Part part = ParsePart(item);
        if (!fs::is_directory(part.path)) {
            icons.push_back({part});
            continue;
        }
        std::vector<fs::path> inside;
        for (const auto& e : fs::directory_iterator(part.path))
            if (e.is_regular_file() && (HasExtension(e.path(), ".txt") || HasExtension(e.path(), ".ico")))
                inside.push_back(e.path());
        std::sort(inside.begin(), inside.end());
        for (const fs::path& file : inside)
            icons.push_back({Part{file, part.format}});
    }
    return icons;
}

std::vector<NamedGroup> ReadItems(const std::vector<std::string>& items, bool inOrder = false,
                                  bool allowNone = false) {
    std::vector<std::vector<Part>> icons = ExpandItems(items);
    std::vector<NamedGroup> groups;
    std::set<WORD> used;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const fs::path& first = icons[i].front().path;
        std::string stem = first.stem().string();
        WORD id = WORD(i + 1);
        std::size_t digits = 0;
        while (digits < stem.size() && std::isdigit(static_cast<unsigned char>(stem[digits])))
            ++digits;
        if (digits > 0) {
            if (!inOrder)
                id = WORD(std::stoul(stem.substr(0, digits)));
            stem = stem.substr(digits);
            if (!stem.empty() && (stem[0] == '_' || stem[0] == '-'))
                stem = stem.substr(1);
        }
        if (id == 0 || id > 0x7FFF || !used.insert(id).second)
            Fail(first.string() + ": icon number " + std::to_string(id) + " is zero, too large or taken");
        NamedGroup g;
        g.stem = stem;
        g.group.id = id;
        for (const Part& part : icons[i]) {
            std::vector<EncodedImage> images = ImagesOf(part);
            g.group.images.insert(g.group.images.end(), images.begin(), images.end());
        }
        groups.push_back(std::move(g));
    }
    if (groups.empty() && !allowNone)
        Fail("no icons given");
    if (!groups.empty() && allowNone)
        Fail("--no-icons with icons given");
    return groups;
}

std::vector<win16::Resource> Resources(const std::vector<NamedGroup>& groups) {
    std::vector<IconGroupSource> sources;
    for (const NamedGroup& g : groups)
        sources.push_back(g.group);
    return MakeIconResources(sources);
}

void Write(const fs::path& path, const std::vector<BYTE>& bytes) {
    std::string error;
    if (!WriteFileBytes(path, bytes, &error))
        Fail(error);
}

std::string Identifier(const std::string& text) {
    std::string out;
    for (char c : text)
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

void WriteCpp(const fs::path& cpp, const fs::path& header, const std::string& function,
              const std::vector<NamedGroup>& groups) {
    std::ostringstream h;
    h << "// Generated by kestrilon-icontool from pixel maps; do not edit.\n#pragma once\n\n"
      << "#include \"win16/kernel/module.h\"\n\n#include <vector>\n\n";
    // ProgmanIconResources numbers its icons kProgmanIcon_<name of the pixel map>.
    std::string prefix = Identifier(function);
    if (prefix.size() > 9 && prefix.ends_with("Resources"))
        prefix.resize(prefix.size() - 9);
    h << "// Icon numbers (RT_GROUP_ICON ids) of " << function << "().\nenum : WORD {\n";
    for (const NamedGroup& g : groups)
        h << "    k" << prefix << "_" << Identifier(g.stem) << " = " << g.group.id << ",\n";
    h << "};\n\n// The icons as RT_GROUP_ICON and RT_ICON resources in their binary form.\n"
      << "std::vector<win16::Resource> " << function << "();\n";

    std::ostringstream c;
    c << "// Generated by kestrilon-icontool from pixel maps; do not edit.\n"
      << "#include \"" << header.filename().string() << "\"\n\n";
    std::vector<win16::Resource> resources = Resources(groups);
    for (std::size_t i = 0; i < resources.size(); ++i) {
        c << "static const unsigned char kData" << i << "[] = {";
        for (std::size_t k = 0; k < resources[i].data.size(); ++k)
            c << (k % 24 == 0 ? "\n    " : "") << unsigned(resources[i].data[k]) << ",";
        c << "\n};\n";
    }
    c << "\nstd::vector<win16::Resource> " << function << "() {\n    std::vector<win16::Resource> r;\n";
    for (std::size_t i = 0; i < resources.size(); ++i)
        c << "    r.push_back({" << resources[i].type << ", " << resources[i].id << ", \"\", {kData" << i
          << ", kData" << i << " + sizeof kData" << i << "}});\n";
    c << "    return r;\n}\n";
    auto put = [](const fs::path& path, const std::string& text) {
        // Leave an unchanged file alone, so that what depends on it is not rebuilt.
        std::ifstream old(path, std::ios::binary);
        std::string was((std::istreambuf_iterator<char>(old)), {});
        if (was == text)
            return;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out)
            Fail("cannot write " + path.string());
    };
    put(header, h.str());
    put(cpp, c.str());
}

void Usage() {
    std::cerr << "usage: kestrilon-icontool ico OUT.ico MAP[:1|4|8|24|32|png]...\n"
                 "       kestrilon-icontool ne OUT [--program] [--module NAME] [--description TEXT]\n"
                 "                          [--in-order] [--no-icons] ITEM...\n"
                 "       kestrilon-icontool pe OUT [--program] [--in-order] [--no-icons] ITEM...\n"
                 "       kestrilon-icontool cpp OUT.cpp OUT.h FUNCTION ITEM...\n";
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 3)
        Usage();
    const std::string command = args[0];
    const fs::path out = args[1];
    if (command == "ico") {
        std::vector<EncodedImage> images;
        for (std::size_t i = 2; i < args.size(); ++i) {
            Part part = ParsePart(args[i]);
            if (HasExtension(part.path, ".ico"))
                Fail(args[i] + ": an icon file's images are taken by ne, pe and cpp only");
            std::vector<EncodedImage> more = ImagesOf(part);
            images.insert(images.end(), more.begin(), more.end());
        }
        Write(out, WriteIcoFile(images));
    } else if (command == "ne" || command == "pe") {
        NeOptions options;
        std::vector<std::string> items;
        bool inOrder = false;
        bool noIcons = false;
        for (std::size_t i = 2; i < args.size(); ++i) {
            if (args[i] == "--program")
                options.library = false;
            else if (args[i] == "--in-order")
                inOrder = true;
            else if (args[i] == "--no-icons")
                noIcons = true;
            else if (args[i] == "--module" && i + 1 < args.size())
                options.module = args[++i];
            else if (args[i] == "--description" && i + 1 < args.size())
                options.description = args[++i];
            else
                items.push_back(args[i]);
        }
        std::vector<win16::Resource> resources = Resources(ReadItems(items, inOrder, noIcons));
        Write(out, command == "ne" ? WriteNeFile(resources, options) : WritePeFile(resources, options.library));
    } else if (command == "cpp") {
        if (args.size() < 5)
            Usage();
        WriteCpp(out, args[2], args[3], ReadItems({args.begin() + 4, args.end()}));
    } else {
        Usage();
    }
    return 0;
}
