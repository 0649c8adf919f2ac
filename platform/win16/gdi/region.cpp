/*
 * Does set arithmetic on point sets by cutting rectangles into smaller ones. Add and Subtract both
 * rest on AppendDifference, while the Intersect overloads clip rectangle against rectangle. Each
 * operation leaves the list free of overlaps and of empty rectangles as long as it started so, and
 * Area, IsEmpty and the comparison rely on that. Neighbouring pieces are not merged, so the same
 * point set can be held as different lists.
 */
#include "win16/gdi/region.h"

#include <algorithm>

namespace win16 {

namespace {

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT Intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return Empty(r) ? RECT{} : r;
}

// Appends the parts of `r` that lie outside `cut` (at most four bands).
void AppendDifference(const RECT& r, const RECT& cut, std::vector<RECT>& out) {
    // With r = {0,0,10,10} and cut = {2,3,5,6}, the bands are {0,0,10,3} above, {0,6,10,10} below,
    // {0,3,2,6} left and {5,3,10,6} right. Above and below take the full width and the sides only
    // the rows of the cut, so the bands never overlap.
    RECT i = Intersection(r, cut);
    if (Empty(i)) {
        out.push_back(r);
        return;
    }
    if (r.top < i.top)
        out.push_back({r.left, r.top, r.right, i.top});
    if (i.bottom < r.bottom)
        out.push_back({r.left, i.bottom, r.right, r.bottom});
    if (r.left < i.left)
        out.push_back({r.left, i.top, i.left, i.bottom});
    if (i.right < r.right)
        out.push_back({i.right, i.top, r.right, i.bottom});
}

// A plain sum is the true area only because the rectangles are disjoint.
long Area(const std::vector<RECT>& rects) {
    long area = 0;
    for (const RECT& r : rects)
        area += long(r.right - r.left) * (r.bottom - r.top);
    return area;
}

}  // namespace

Region::Region(const RECT& rect) {
    if (!Empty(rect))
        m_rects.push_back(rect);
}

RECT Region::Bounds() const {
    if (m_rects.empty())
        return {};
    // Starts from a real member; an all-zero start would pull the bounds towards (0,0).
    RECT b = m_rects.front();
    for (const RECT& r : m_rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::Contains(INT16 x, INT16 y) const {
    return std::any_of(m_rects.begin(), m_rects.end(), [&](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

void Region::Add(const RECT& rect) {
    if (Empty(rect))
        return;
    // Keep the rectangles disjoint: add only the parts not covered yet.
    std::vector<RECT> pieces{rect};
    // Each existing rectangle cuts the pieces left by the ones before it; what survives them all
    // is new area.
    for (const RECT& existing : m_rects) {
        std::vector<RECT> next;
        for (const RECT& p : pieces)
            AppendDifference(p, existing, next);
        pieces.swap(next);
        if (pieces.empty())
            return;
    }
    m_rects.insert(m_rects.end(), pieces.begin(), pieces.end());
}

void Region::Subtract(const RECT& rect) {
    if (Empty(rect))
        return;
    std::vector<RECT> next;
    next.reserve(m_rects.size());
    for (const RECT& r : m_rects)
        AppendDifference(r, rect, next);
    m_rects.swap(next);
}

void Region::Subtract(const Region& other) {
    for (const RECT& r : other.m_rects)
        Subtract(r);
}

void Region::Intersect(const RECT& rect) {
    std::vector<RECT> next;
    for (const RECT& r : m_rects) {
        RECT i = Intersection(r, rect);
        if (!Empty(i))
            next.push_back(i);
    }
    m_rects.swap(next);
}

// Pairs of disjoint lists give disjoint overlaps, so the results need no further cutting. An empty
// `other` empties this region.
void Region::Intersect(const Region& other) {
    std::vector<RECT> next;
    for (const RECT& a : m_rects)
        for (const RECT& b : other.m_rects) {
            RECT i = Intersection(a, b);
            if (!Empty(i))
                next.push_back(i);
        }
    m_rects.swap(next);
}

// Moving all the rectangles alike keeps them disjoint while no edge wraps at 16 bits.
void Region::Offset(INT16 dx, INT16 dy) {
    for (RECT& r : m_rects) {
        r.left = INT16(r.left + dx);
        r.right = INT16(r.right + dx);
        r.top = INT16(r.top + dy);
        r.bottom = INT16(r.bottom + dy);
    }
}

bool operator==(const Region& a, const Region& b) {
    // Same point set: equal areas and nothing of one outside the other.
    if (Area(a.m_rects) != Area(b.m_rects))
        return false;
    // Subtract changes its object, so it works on a copy. With equal areas, nothing of `a` outside
    // `b` also means nothing of `b` outside `a`, so one direction is enough.
    Region rest = a;
    rest.Subtract(b);
    return rest.IsEmpty();
}

}  // namespace win16
