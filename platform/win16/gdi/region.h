// A region as a list of disjoint rectangles: enough for visible regions of overlapping
// windows, update regions and clipping on a 640 x 480 screen.
#pragma once

#include "win16/types.h"

#include <vector>

namespace win16 {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect);

    bool IsEmpty() const { return m_rects.empty(); }
    const std::vector<RECT>& Rects() const { return m_rects; }
    RECT Bounds() const;  // empty rect when empty
    bool Contains(INT16 x, INT16 y) const;

    void Add(const RECT& rect);       // union
    void Subtract(const RECT& rect);
    void Subtract(const Region& other);
    void Intersect(const RECT& rect);
    void Intersect(const Region& other);
    void Offset(INT16 dx, INT16 dy);
    void Clear() { m_rects.clear(); }

    friend bool operator==(const Region& a, const Region& b);

private:
    std::vector<RECT> m_rects;
};

}  // namespace win16
