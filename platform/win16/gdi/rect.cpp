// The rectangle helpers. Results are kept in 16 bits as on Windows 3.1.
#include "win16/gdi/gdi.h"

#include <algorithm>

namespace {
// Keeps the low 16 bits, so results wrap: 32760 + 10 = 32770 becomes -32766.
INT16 I16(int v) { return INT16(v); }
// Reversed edges count as empty too, not just equal ones.
bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }
}  // namespace

void SetRect(RECT* rect, int left, int top, int right, int bottom) {
    *rect = RECT{I16(left), I16(top), I16(right), I16(bottom)};
}

void SetRectEmpty(RECT* rect) { *rect = RECT{}; }

void CopyRect(RECT* dst, const RECT* src) { *dst = *src; }

BOOL EqualRect(const RECT* a, const RECT* b) { return *a == *b ? TRUE : FALSE; }

BOOL IsRectEmpty(const RECT* rect) { return Empty(*rect) ? TRUE : FALSE; }

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
    // Built in a local first, so `dst` may be the same rectangle as `a` or `b`. Rectangles that
    // only touch do not intersect: right edge 10 against left edge 10 leaves left == right.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (Empty(r)) {
        *dst = RECT{};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

// Gives the bounding box, which may cover points in neither input: {0,0,10,10} and {20,20,30,30}
// give {0,0,30,30}.
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
    // An empty rectangle adds nothing to the union.
    if (Empty(*a) && Empty(*b)) {
        *dst = RECT{};
        return FALSE;
    }
    if (Empty(*a)) {
        *dst = *b;
        return TRUE;
    }
    if (Empty(*b)) {
        *dst = *a;
        return TRUE;
    }
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    return TRUE;
}

void OffsetRect(RECT* rect, int dx, int dy) {
    rect->left = I16(rect->left + dx);
    rect->right = I16(rect->right + dx);
    rect->top = I16(rect->top + dy);
    rect->bottom = I16(rect->bottom + dy);
}

// Negative amounts shrink. {0,0,10,10} with dx = -6 gets left 6 and right 4, which IsRectEmpty
// reports as empty.
void InflateRect(RECT* rect, int dx, int dy) {
    rect->left = I16(rect->left - dx);
    rect->right = I16(rect->right + dx);
    rect->top = I16(rect->top - dy);
    rect->bottom = I16(rect->bottom + dy);
}

// Right and bottom are exclusive: {0,0,10,10} holds (9,9) but not (10,9).
BOOL PtInRect(const RECT* rect, POINT p) {
    return p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}
