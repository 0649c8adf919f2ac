/*
 * Turns a parsed script into one ordered resource list. Pixel maps are fetched through the reader,
 * parsed and encoded by Icon, and an unusable one goes to Fail with the icon's script position.
 * The parser's other resources are copied unchanged, and strings are packed last.
 */
#include "assembler.h"

#include "win16/shell/icon_writer.h"
#include "win16/shell/pixel_map.h"
#include "win16/user/user.h"

#include <optional>

namespace rc {

using win16::Resource;

namespace {

// One 32 x 32 image from its pixel map, stored at 4 bits per pixel.
win16::shell::IconGroupSource Icon(const IconSource& icon, const FileReader& reader) {
    std::optional<std::string> text = reader(icon.map);
    if (!text)
        Fail(icon.where, "cannot read " + icon.map.string());
    std::string error;
    std::optional<win16::IconImage> image = win16::shell::ParsePixelMap(*text, &error);
    if (!image)
        Fail(icon.where, icon.map.string() + ": " + error);
    if (image->width != 32 || image->height != 32)
        Fail(icon.where, icon.map.string() + ": an icon is 32 x 32 pixels");
    win16::shell::IconGroupSource g;
    g.id = icon.group.id;
    g.name = icon.group.name;
    // Exactly one image per group: the flag copying in Assemble counts on it.
    g.images = {win16::shell::EncodeImage(*image, win16::shell::ImageFormat::Bpp4)};
    return g;
}

}  // namespace

std::vector<Resource> Assemble(const Script& script, const FileReader& reader) {
    std::vector<Resource> out;
    std::vector<win16::shell::IconGroupSource> groups;
    for (const IconSource& icon : script.icons)
        groups.push_back(Icon(icon, reader));
    if (!groups.empty()) {
        std::vector<Resource> icons = win16::shell::MakeIconResources(groups);
        // Groups come first, then one image per group in the same order.
        const std::size_t n = script.icons.size();
        // With 3 icons, entries 0 to 2 are groups and 3 to 5 images, so entry 4 takes the flags of
        // icon 4 - 3 = 1.
        for (std::size_t i = 0; i < icons.size(); ++i)
            icons[i].flags = script.icons[i < n ? i : i - n].group.flags;
        out.insert(out.end(), icons.begin(), icons.end());
    }
    out.insert(out.end(), script.others.begin(), script.others.end());
    std::map<WORD, std::vector<std::string>> blocks;
    for (const auto& [id, text] : script.strings) {
        // String 40 goes to block 40 / 16 + 1 = 3, slot 40 % 16 = 8; the map keeps blocks in
        // ascending order.
        std::vector<std::string>& block = blocks[WORD(id / 16 + 1)];
        // Repeating this for a block that already holds strings keeps them.
        block.resize(16);
        block[id % 16] = text;
    }
    for (const auto& [number, texts] : blocks) {
        Resource r;
        r.type = RT_STRING;
        r.id = number;
        r.flags = script.stringFlags;
        for (const std::string& text : texts) {
            r.data.push_back(BYTE(text.size()));
            r.data.insert(r.data.end(), text.begin(), text.end());
        }
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace rc
