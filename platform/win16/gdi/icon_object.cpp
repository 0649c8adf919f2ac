/*
 * Keeps icons in one process-wide handle table and hands out HICON values for them. Both creators
 * reject an image whose data does not fit its size, then store it either as owned, counted against
 * the current module, or as shared, counted against nobody. The shared flag decides which destroy
 * call works: DestroyIcon refuses shared icons and DestroySharedIcon refuses owned ones.
 */
#include "win16/gdi/icon_object.h"

#include "win16/kernel/accounting.h"
#include "win16/kernel/handle_table.h"

namespace win16 {

namespace {
HandleTable<IconObject>& Icons() {
    static HandleTable<IconObject> icons(2);  // 1 is ExtractIcon's "no icon file"
    return icons;
}

bool ValidImage(const IconImage& image) {
    // A negative size wraps here, but the sign tests below reject it. A 32 by 32 image needs 1024
    // entries in both vectors.
    std::size_t pixels = std::size_t(image.width) * std::size_t(image.height);
    return image.width > 0 && image.height > 0 && image.color.size() == pixels &&
           image.mask.size() == pixels;
}
}  // namespace

HICON CreateIconFromImage(IconImage image) {
    if (!ValidImage(image))
        return HICON();
    auto object = std::make_unique<IconObject>();
    object->image = std::move(image);
    object->owner = CurrentModuleName();
    // Copied because the move into the table leaves object null, and the count is raised only once
    // a handle exists.
    std::string owner = object->owner;
    WORD value = Icons().Add(std::move(object));
    if (value)
        CountHeld(owner, Held::Icon, +1);
    return HICON(value);
}

HICON CreateSharedIcon(IconImage image) {
    if (!ValidImage(image))
        return HICON();
    auto object = std::make_unique<IconObject>();
    object->image = std::move(image);
    object->shared = true;
    return HICON(Icons().Add(std::move(object)));
}

BOOL DestroySharedIcon(HICON icon) {
    IconObject* object = Icons().Get(icon.value());
    if (!object || !object->shared)
        return FALSE;
    Icons().Remove(icon.value());
    return TRUE;
}

const IconObject* GetIconObject(HICON icon) {
    return Icons().Get(icon.value());
}

std::size_t LiveIconCount() { return Icons().Count(); }

}  // namespace win16

BOOL DestroyIcon(HICON icon) {
    const win16::IconObject* shared = win16::GetIconObject(icon);
    if (!shared || shared->shared)
        return FALSE;
    // The count goes back to the module recorded at creation, whichever module is current now.
    auto object = win16::Icons().Remove(icon.value());
    win16::CountHeld(object->owner, win16::Held::Icon, -1);
    return TRUE;
}
