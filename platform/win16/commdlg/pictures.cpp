/*
 * Draws the pictures from rows of text, one letter a pixel, looking each letter up as a colour and
 * setting it directly in the caller's DC. DrawPicture picks the table and skips the dots; ColourOf
 * turns the remaining letters into colours. Nothing is kept between calls.
 */
#include "win16/commdlg/pictures.h"

#include "win16/gdi/gdi.h"

namespace win16::commdlg {

namespace {

// One character a pixel: '.' is left as it is (the item's background), the others are
// colours of the 16-colour palette.
using PixelRows = const char* const[kPictureSize];

// Yellow and white alternate along each row and swap from one row to the next, which reads as pale
// yellow without needing a colour outside the palette.
const PixelRows kOpenFolder = {
    "................", "................", "................", ".KKKK...........",
    "KYWYWK..........", "KWYWYKKKKKKK....", "KYWYWYWYWYWK....", "KWYKKKKKKKKKKK..",
    "KYKYYYYYYYYYYK..", "KWKYYYYYYYYYK...", "KKYYYYYYYYYYK...", "KKYYYYYYYYYK....",
    "KYYYYYYYYYYK....", "KKKKKKKKKKK.....", "................", "................",
};

const PixelRows kClosedFolder = {
    "................", "................", "................", ".KKKK...........",
    "KWYWYK..........", "KYWYWYKKKKKKK...", "KWYWYWYWYWYWK...", "KYWYWYWYWYWYK...",
    "KWYWYWYWYWYWK...", "KYWYWYWYWYWYK...", "KWYWYWYWYWYWK...", "KYWYWYWYWYWYK...",
    "KWYWYWYWYWYWK...", "KKKKKKKKKKKKK...", "................", "................",
};

const PixelRows kDrive = {
    "................", "................", "................", "................",
    "................", "..KKKKKKKKKKKK..", ".KWWWWWWWWWWWGK.", ".KWGGGGGGGGGGGK.",
    ".KWGGGGGGGGGGGK.", ".KWGGGGGGGGLLGK.", ".KWGGGGGGGGGGGK.", ".KGGGGGGGGGGGGK.",
    "..KKKKKKKKKKKK..", "................", "................", "................",
};

// The default grey catches a letter without a case of its own; the three tables use none, and dots
// are filtered out by the caller.
COLORREF ColourOf(char c) {
    switch (c) {
    case 'K': return RGB(0, 0, 0);
    case 'W': return RGB(255, 255, 255);
    case 'Y': return RGB(255, 255, 0);
    case 'G': return RGB(192, 192, 192);
    case 'L': return RGB(0, 255, 0);
    default: return RGB(128, 128, 128);
    }
}

}  // namespace

// (x, y) is the picture's top left corner. With kDrive drawn at (100, 50), the two L letters in
// row 9, columns 11 and 12, become green pixels at (111, 59) and (112, 59).
void DrawPicture(HDC dc, int x, int y, Picture picture) {
    const PixelRows& rows = picture == Picture::OpenFolder     ? kOpenFolder
                            : picture == Picture::ClosedFolder ? kClosedFolder
                                                               : kDrive;
    for (int row = 0; row < kPictureSize; ++row)
        for (int col = 0; col < kPictureSize; ++col)
            if (char c = rows[row][col]; c != '.')
                SetPixel(dc, x + col, y + row, ColourOf(c));
}

}  // namespace win16::commdlg
