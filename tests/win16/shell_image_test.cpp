// Pixel maps, image encodings read back, and the choice among an icon's images.
#include "shell_fixtures.h"

#include "win16/shell/icon_reader.h"
#include "win16/shell/pixel_map.h"

#include <gtest/gtest.h>

using namespace shell_test;
using namespace win16::shell;

// The input is four lines, of which the first is a comment and gives no row, so the map is 3 x 2.
// Colours and mask run row by row from the top: the dot is pixel 2, black with its mask set, and
// the tilde is pixel 3, white with its mask set. Black K and the dot share the colour 0xFF000000,
// so it is the mask alone that tells them apart.
TEST(ShellPixelMap, LettersTransparentAndInvertedPixels) {
    std::optional<IconImage> image = ParsePixelMap("# comment\nKW.\n~Rg\n");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    const std::vector<std::uint32_t> colours = {0xFF000000, 0xFFFFFFFF, 0xFF000000,
                                                0xFFFFFFFF, 0xFFFF0000, 0xFF008000};
    const std::vector<std::uint8_t> mask = {0, 0, 1, 1, 0, 0};
    EXPECT_EQ(image->color, colours);
    EXPECT_EQ(image->mask, mask);
}

// A refusal is an empty optional plus a message, and both are checked. The message is searched for
// a fragment, so text around the reason may change, while the row number, the pixel count and the
// quoted letter must stay as they are here.
TEST(ShellPixelMap, RefusesMalformedMaps) {
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"", "no rows"},
        {"# only a comment\n", "no rows"},
        {"KK\nK\n", "row 2 has 1 pixels"},
        {"KZ\n", "unknown pixel 'Z'"},
        {"", "larger than 256"},  // the text is set below: it must outlive the table
    };
    // 257 pixels is one more than the 256 named in the expected message. The table holds a bare
    // pointer into this string, so the string must not be changed or moved while the loop below
    // runs.
    std::string long_row(257, 'K');
    cases[4].text = long_row.c_str();
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParsePixelMap(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

// Every stored form reads back as the image it was made from (to the precision of its
// palette); transparent and inverted pixels keep their mask.
TEST(ShellImage, EveryFormatReadsBack) {
    struct Case {
        ImageFormat format;
        std::uint32_t colour;    // colour written
        std::uint32_t expected;  // colour read back
        int bits;
    } cases[] = {
        {ImageFormat::Bpp1, 0xF0F0F0, 0xFFFFFF, 1},
        {ImageFormat::Bpp4, 0x008080, 0x008080, 4},
        {ImageFormat::Bpp4, 0x107F7F, 0x008080, 4},  // nearest of the 16
        {ImageFormat::Bpp8, 0x123456, 0x123456, 8},
        {ImageFormat::Bpp24, 0x123456, 0x123456, 24},
        {ImageFormat::Bpp32, 0x123456, 0x123456, 32},
        {ImageFormat::Png, 0x123456, 0x123456, 32},
    };
    // The probe and the decoder are run on the same bytes, so depth and size are known to agree
    // with what then decodes. In an icon's bitmap the header height counts colour rows and mask
    // rows together, 64 for this image; the probe has to report 32.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.format));
        IconImage source = Solid(c.colour);
        EncodedImage encoded = EncodeImage(source, c.format);
        std::optional<ImageInfo> info = ProbeImage(encoded.data);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->bitCount, c.bits);
        EXPECT_EQ(info->width, 32);
        EXPECT_EQ(info->height, 32);
        std::optional<IconImage> image = DecodeImage(encoded.data);
        ASSERT_TRUE(image);
        EXPECT_EQ(CentreColour(*image), c.expected);
        // Pixel 0 is the transparent corner that Solid makes, and pixel 5 is plain colour, so both
        // values of the mask are seen to survive.
        EXPECT_EQ(image->mask[0], 1);
        EXPECT_EQ(image->mask[5], 0);
        // A PNG carries transparency as alpha and has no separate mask to invert with, so pixel 1
        // is left unchecked for that format.
        if (c.format != ImageFormat::Png) {
            // Inverted: mask set over a white image.
            EXPECT_EQ(image->mask[1], 1);
            EXPECT_EQ(image->color[1] & 0xFFFFFF, 0xFFFFFFu);
            // This holds for Bpp32 as well: a source without alpha must not come back with it
            // merely because the stored pixels have a fourth byte.
            EXPECT_FALSE(image->hasAlpha);
        }
    }
}

TEST(ShellImage, AlphaChannelOf32BitImagesAndPngs) {
    IconImage source = Solid(0x336699);
    source.hasAlpha = true;
    // Pixel 40 is row 1, column 8, clear of the two special pixels. Its neighbour 41 stays opaque,
    // which shows that alpha is kept per pixel.
    source.color[40] = 0x80336699;  // half transparent
    for (ImageFormat format : {ImageFormat::Bpp32, ImageFormat::Png}) {
        std::optional<IconImage> image = DecodeImage(EncodeImage(source, format).data);
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->hasAlpha);
        EXPECT_EQ(image->color[40], 0x80336699u);
        EXPECT_EQ(image->color[41], 0xFF336699u);
        EXPECT_EQ(image->mask[0], 1);
        // The source held 0xFF000000 here with its mask set. With an alpha channel the transparent
        // pixel is stored with alpha 0 and reads back as 0 throughout.
        EXPECT_EQ(image->color[0], 0u);
    }
}

TEST(ShellImage, MalformedImageDataIsRefused) {
    std::vector<BYTE> good = EncodeImage(Solid(0x808080), ImageFormat::Bpp4).data;
    // Copies the good image and overwrites one little-endian field, so a case is refused for that
    // field alone. The offsets are those of a BITMAPINFOHEADER: 0 its size, 4 width, 8 height, 14
    // bits per pixel, 16 compression.
    auto with = [&](std::size_t at, std::uint32_t value, int width) {
        std::vector<BYTE> b = good;
        if (width == 2)
            Put16(b, at, value);
        else
            Put32(b, at, value);
        return b;
    };
    // The cuts follow the layout of a 32 x 32 bitmap: the first 40 bytes are the header, and the
    // last 128 are the AND mask, 32 rows of 4 bytes. The height of -64 is the usual doubled 64
    // with its sign turned.
    struct Case {
        const char* what;
        std::vector<BYTE> data;
    } cases[] = {
        {"empty", {}},
        {"header only", std::vector<BYTE>(good.begin(), good.begin() + 40)},
        {"no AND mask", std::vector<BYTE>(good.begin(), good.end() - 128)},
        {"huge width", with(4, 100000, 4)},
        {"negative height", with(8, std::uint32_t(-64), 4)},
        {"5 bits per pixel", with(14, 5, 2)},
        {"compressed", with(16, 1, 4)},
        {"header size past the data", with(0, 0x7FFFFFFF, 4)},
        {"PNG of 100000 x 1", [] {
             std::vector<BYTE> png = EncodeImage(Solid(0x808080), ImageFormat::Png).data;
             // The width of a PNG is big-endian at byte 16, after the 8-byte signature and the
             // length and type of the first chunk. 0x000186A0 is 100000.
             png[16] = 0; png[17] = 1; png[18] = 0x86; png[19] = 0xA0;
             return png;
         }()},
        {"truncated PNG", [] {
             std::vector<BYTE> png = EncodeImage(Solid(0x808080), ImageFormat::Png).data;
             png.resize(png.size() / 2);
             return png;
         }()},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(DecodeImage(c.data)) << c.what;
}

// The choice among the images of one icon, for each display depth.
TEST(ShellImage, ChoiceBySizeThenDepth) {
    const std::vector<ImageInfo> set = {
        {16, 16, 4, false}, {32, 32, 1, false}, {32, 32, 4, false},
        {32, 32, 8, false}, {48, 48, 32, true}, {32, 32, 32, false},
    };
    // Three of the four 32 x 32 images compete by depth, and the deepest one the display can show
    // wins: 4 bits gives index 2, 8 bits index 3, 32 bits index 5. The 48 x 48 image loses on size
    // even at 32 bits.
    EXPECT_EQ(ChooseImageOrder(set, 4).front(), 2u);
    EXPECT_EQ(ChooseImageOrder(set, 8).front(), 3u);
    EXPECT_EQ(ChooseImageOrder(set, 32).front(), 5u);
    // No 32 x 32: the smallest larger, then the largest smaller; depth above the display
    // only when nothing fits under it.
    const std::vector<ImageInfo> noExact = {{16, 16, 4, false}, {64, 64, 8, false}, {48, 48, 8, false},
                                            {24, 24, 4, false}};
    // Size goes before depth: 48 and 64 come first although their 8 bits exceed the display's 4,
    // and the 4-bit images of 24 and 16 follow.
    EXPECT_EQ(ChooseImageOrder(noExact, 4), (std::vector<std::size_t>{2, 1, 3, 0}));
    const std::vector<ImageInfo> deep = {{32, 32, 32, false}, {32, 32, 8, false}};
    // Both images are deeper than the display, so the one closer to it, 8 bits at index 1, goes
    // first.
    EXPECT_EQ(ChooseImageOrder(deep, 4).front(), 1u);
}

TEST(ShellImage, BestImageScalesToIconSize) {
    IconImage small = Solid(0xFF0000, 16);
    std::vector<BYTE> data = EncodeImage(small, ImageFormat::Bpp4).data;
    std::optional<IconImage> image = BestImage({data}, 4);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    // Each source pixel becomes a 2 x 2 block: the transparent corner and the inverted pixel.
    EXPECT_EQ(image->mask[0], 1);
    // Output pixel (x, y) comes from source pixel (x / 2, y / 2). Indexes 0, 1 and 32 all fall on
    // source pixel 0, index 2 on the inverted source pixel 1, and index 4 on the plain source
    // pixel 2.
    EXPECT_EQ(image->mask[1], 1);
    EXPECT_EQ(image->mask[32], 1);
    EXPECT_EQ(image->color[0] & 0xFFFFFF, 0u);
    EXPECT_EQ(image->color[2] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image->mask[4], 0);
    EXPECT_EQ(CentreColour(*image), 0xFF0000u);
}

TEST(ShellImage, BestImageSkipsImagesThatDoNotDecode) {
    std::vector<BYTE> broken = EncodeImage(Solid(0x0000FF), ImageFormat::Png).data;
    broken.resize(60);  // header intact, data cut
    std::vector<BYTE> good = EncodeImage(Solid(0x00FF00, 16), ImageFormat::Bpp4).data;
    // The broken image is 32 x 32 and so is preferred to the 16 x 16 one. Green in the result
    // shows that a failed decode moves on to the next image in the order; with nothing left, or
    // nothing given, there is no image.
    std::optional<IconImage> image = BestImage({broken, good}, 32);
    ASSERT_TRUE(image);
    EXPECT_EQ(CentreColour(*image), 0x00FF00u);
    EXPECT_FALSE(BestImage({broken}, 32));
    EXPECT_FALSE(BestImage({}, 32));
}
