// CPoint, CSize and CRect: the platform's POINT, SIZE and RECT with constructors and the
// usual helpers. Coordinates stay 16-bit, as on the platform.
#pragma once

#include "win16/types.h"

// Adds no data to SIZE, and the SIZE constructor converts implicitly, so the two types mix freely.
class CSize : public SIZE {
public:
    constexpr CSize() = default;
    // INT16 keeps the low 16 bits: 40000 is stored as -25536.
    constexpr CSize(int x, int y) : SIZE{INT16(x), INT16(y)} {}
    constexpr CSize(SIZE s) : SIZE(s) {}
    // The low word is the width and the high word the height, as GetTextExtent returns.
    constexpr explicit CSize(DWORD packed) : SIZE{INT16(LOWORD(packed)), INT16(HIWORD(packed))} {}
};

class CPoint : public POINT {
public:
    constexpr CPoint() = default;
    constexpr CPoint(int x, int y) : POINT{INT16(x), INT16(y)} {}
    constexpr CPoint(POINT p) : POINT(p) {}
    // The sum is formed as int and then narrowed, so moving x = 32767 by 1 wraps to -32768.
    void Offset(int dx, int dy) {
        x = INT16(x + dx);
        y = INT16(y + dy);
    }
};

// Right and bottom are exclusive edges throughout. Nothing here sorts the edges, so a rectangle
// may be inverted.
class CRect : public RECT {
public:
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : RECT{INT16(l), INT16(t), INT16(r), INT16(b)} {}
    constexpr CRect(const RECT& r) : RECT(r) {}
    constexpr CRect(POINT topLeft, SIZE size)
        : RECT{topLeft.x, topLeft.y, INT16(topLeft.x + size.cx), INT16(topLeft.y + size.cy)} {}

    // The difference is an int and can exceed 16 bits: edges -30000 and 30000 give 60000. Size()
    // narrows it again.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    // Inverted rectangles count as empty too. {5, 5, 5, 5} is empty but not null, as IsRectNull
    // wants four zeros.
    constexpr BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // {0, 0, 10, 10} contains (9, 9) but not (10, 10).
    constexpr BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { *this = CRect(); }
    void OffsetRect(int dx, int dy) {
        left = INT16(left + dx);
        right = INT16(right + dx);
        top = INT16(top + dy);
        bottom = INT16(bottom + dy);
    }
    // Each side moves, so dx = 2 widens by 4. Negative values shrink and can invert the rectangle.
    void InflateRect(int dx, int dy) {
        left = INT16(left - dx);
        right = INT16(right + dx);
        top = INT16(top - dy);
        bottom = INT16(bottom + dy);
    }
    // Lets a CRect go straight to functions that take a RECT pointer; they then write into this
    // object.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};
