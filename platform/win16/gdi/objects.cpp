// Brushes, pens and the stock objects; fonts are the system font only.
#include "win16/gdi/dc.h"
#include "win16/kernel/accounting.h"
#include "win16/kernel/handle_table.h"

#include <array>
#include <memory>
#include <vector>

namespace win16::gdi {

namespace {

// The small values stay unused, so that a system colour plus one (a class background
// brush) never names an object.
HandleTable<GdiObject>& Objects() {
    static HandleTable<GdiObject> objects(kSysColorBrushLast + 1);
    return objects;
}

constexpr int kStockCount = SYSTEM_FIXED_FONT + 1;

// Stock objects live as long as the process and are nobody's: they are not counted.
const std::array<WORD, kStockCount>& StockHandles() {
    static const std::array<WORD, kStockCount> handles = [] {
        std::array<WORD, kStockCount> h{};
        auto add = [&](int index, ObjectKind kind, COLORREF color, bool null) {
            auto object = std::make_unique<GdiObject>();
            object->kind = kind;
            object->color = color;
            object->null = null;
            object->stock = true;
            object->owner = "SYSTEM";
            h[index] = Objects().Add(std::move(object));
        };
        add(WHITE_BRUSH, ObjectKind::Brush, RGB(255, 255, 255), false);
        add(LTGRAY_BRUSH, ObjectKind::Brush, RGB(192, 192, 192), false);
        add(GRAY_BRUSH, ObjectKind::Brush, RGB(128, 128, 128), false);
        add(DKGRAY_BRUSH, ObjectKind::Brush, RGB(64, 64, 64), false);
        add(BLACK_BRUSH, ObjectKind::Brush, RGB(0, 0, 0), false);
        add(NULL_BRUSH, ObjectKind::Brush, 0, true);
        add(WHITE_PEN, ObjectKind::Pen, RGB(255, 255, 255), false);
        add(BLACK_PEN, ObjectKind::Pen, RGB(0, 0, 0), false);
        add(NULL_PEN, ObjectKind::Pen, 0, true);
        // Every stock font is the one system font.
        for (int f : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                      DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT})
            add(f, ObjectKind::Font, 0, false);
        return h;
    }();
    return handles;
}

HGDIOBJ Create(GdiObject object) {
    StockHandles();  // the stock objects take the first handles
    object.owner = CurrentModuleName();
    std::string owner = object.owner;
    WORD value = Objects().Add(std::make_unique<GdiObject>(std::move(object)));
    if (value)
        CountHeld(owner, Held::GdiObject, +1);
    return HGDIOBJ(value);
}

void Adjust(HGDIOBJ h, long delta) {
    if (GdiObject* object = Objects().Get(h.value()))
        object->selections += delta;
}

}  // namespace

GdiObject* LookupObject(HGDIOBJ object) {
    StockHandles();
    return Objects().Get(object.value());
}

const GdiObject* LookupBrush(HBRUSH brush) {
    const WORD value = brush.value();
    if (value >= 1 && value <= kSysColorBrushLast) {
        // COLOR_* + 1: a brush of that system colour, as class backgrounds give it.
        static thread_local GdiObject sysColor;
        sysColor.kind = ObjectKind::Brush;
        sysColor.color = GetSysColor(value - 1);
        sysColor.stock = true;
        return &sysColor;
    }
    const GdiObject* o = LookupObject(brush);
    return o && o->kind == ObjectKind::Brush ? o : nullptr;
}

void RetainObjects(const DCState& state) {
    Adjust(state.brush, +1);
    Adjust(state.pen, +1);
    Adjust(state.font, +1);
}

void ReleaseObjects(const DCState& state) {
    Adjust(state.brush, -1);
    Adjust(state.pen, -1);
    Adjust(state.font, -1);
}

}  // namespace win16::gdi

using namespace win16::gdi;

HGDIOBJ GetStockObject(int object) {
    if (object < 0 || object >= kStockCount)
        return HGDIOBJ();
    return HGDIOBJ(StockHandles()[std::size_t(object)]);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    GdiObject brush;
    brush.kind = ObjectKind::Brush;
    brush.color = color & 0x00FFFFFF;
    return Create(std::move(brush));
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return HPEN();
    GdiObject pen;
    pen.kind = ObjectKind::Pen;
    pen.color = color & 0x00FFFFFF;
    pen.penStyle = style;
    pen.penWidth = width < 1 ? 1 : width;
    pen.null = style == PS_NULL;
    return Create(std::move(pen));
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = LookupDC(hdc);
    GdiObject* o = LookupObject(object);
    if (!dc || !o)
        return HGDIOBJ();
    HGDIOBJ* slot = o->kind == ObjectKind::Brush ? &dc->state.brush
                    : o->kind == ObjectKind::Pen ? &dc->state.pen
                                                 : &dc->state.font;
    HGDIOBJ previous = *slot;
    *slot = object;
    o->selections += 1;
    if (GdiObject* p = LookupObject(previous))
        p->selections -= 1;
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = LookupObject(object);
    if (!o)
        return FALSE;
    if (o->stock)
        return TRUE;  // deleting a stock object is harmless and does nothing
    // A selected object stays: deleting it would leave a DC drawing with a dead handle.
    if (o->selections > 0)
        return FALSE;
    auto removed = Objects().Remove(object.value());
    win16::CountHeld(removed->owner, win16::Held::GdiObject, -1);
    return TRUE;
}
