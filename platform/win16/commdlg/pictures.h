// The small pictures of the open-file dialog's lists: open and closed folders for the
// directory list, a fixed disk for the drives. 16 x 16 pixels each, drawn straight into the
// item's DC, so they hold no GDI object.
#pragma once

#include "win16/types.h"

namespace win16::commdlg {

enum class Picture { OpenFolder, ClosedFolder, Drive };

inline constexpr int kPictureSize = 16;

void DrawPicture(HDC dc, int x, int y, Picture picture);

}  // namespace win16::commdlg
