/*
 * Finds icons in module resources, turns them into shared icons and keeps the display colour
 * setting that guides the choice of image. LoadIcon picks a resource list for the instance and
 * hands it to LoadIconFromResources, which matches the name, gathers the group's images and either
 * reuses a cached icon or makes one. The cache is keyed by the list's address, so
 * ReleaseResourceIcons should be called with that same list before it goes away. One mutex guards
 * the cache, while the colour setting and the lookup are atomics.
 */
#include "win16/shell/shell.h"

#include "win16/kernel/codepage.h"
#include "win16/shell/icon_reader.h"
#include "win16/shell/system_icons.h"
#include "win16/kernel/host.h"

#include <atomic>
#include <cctype>
#include <map>
#include <mutex>

namespace win16 {

namespace {

std::atomic<long> g_displayColors{16};
std::atomic<ModuleResourcesLookup> g_lookup{nullptr};

bool SameName(const Resource& r, LPCSTR name) {
    if (IS_INTRESOURCE(name))
        return r.name.empty() && r.id == WORD(std::uintptr_t(name));
    std::string_view text(name);
    if (!text.empty() && text[0] == '#') {
        // "#123" names the resource with the number 123.
        unsigned long id = 0;
        for (char c : text.substr(1)) {
            // The range test comes before the multiplication, so id stays below 655360 and cannot
            // overflow. "#70000" passes the loop as 70000 but then equals no WORD id.
            if (c < '0' || c > '9' || id > 0xFFFF)
                return false;
            id = id * 10 + unsigned(c - '0');
        }
        return text.size() > 1 && r.name.empty() && r.id == id;
    }
    if (r.name.size() != text.size())
        return false;
    // Case is ignored for ASCII letters only, never for the second byte of a double-byte
    // character.
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(r.name[i]);
        if (cp932::IsLeadByte(a)) {
            // Both bytes of a pair must match exactly, and a lead byte with nothing after it
            // matches nothing, not even itself.
            if (a != b || i + 1 == text.size() || text[i + 1] != r.name[i + 1])
                return false;
            ++i;
        } else if (std::toupper(a) != std::toupper(b)) {
            return false;
        }
    }
    return true;
}

// Shared icons made from resource lists, by list and group resource. The group's bytes
// and its images' are kept to notice a list that was replaced by another at the same address.
struct ResourceIcon {
    std::vector<BYTE> content;
    HICON icon;
    const IconObject* object;  // to know the handle still names our icon
};
std::mutex g_resourceLock;
// Callers hold g_resourceLock for as long as they use the returned map. The second half of the key
// is the index of the group within its list.
std::map<std::pair<const std::vector<Resource>*, std::size_t>, ResourceIcon>& ResourceIcons() {
    static std::map<std::pair<const std::vector<Resource>*, std::size_t>, ResourceIcon> icons;
    return icons;
}

}  // namespace

bool SetDisplayColors(long colors) {
    if (colors != 16 && colors != 256 && colors != kTrueColor)
        return false;
    g_displayColors = colors;
    return true;
}

bool SetDisplayColors(std::string_view text) {
    if (text == "16")
        return SetDisplayColors(16L);
    if (text == "256")
        return SetDisplayColors(256L);
    if (text == "true")
        return SetDisplayColors(kTrueColor);
    return false;
}

long DisplayColors() { return g_displayColors; }

void SetModuleResourcesLookup(ModuleResourcesLookup lookup) { g_lookup = lookup; }

// The lookup set by SetModuleResourcesLookup is left in place.
void ResetShell() {
    shell::ClearIconFileCache();
    {
        std::lock_guard<std::mutex> lock(g_resourceLock);
        for (auto& [key, entry] : ResourceIcons())
            if (GetIconObject(entry.icon) == entry.object)
                DestroySharedIcon(entry.icon);
        ResourceIcons().clear();
    }
    g_displayColors = 16;
}

// The first group that matches wins. Without a match, a readable group directory or a usable image
// the result is a null handle.
HICON LoadIconFromResources(const std::vector<Resource>& resources, LPCSTR name) {
    std::size_t found = resources.size();
    for (std::size_t i = 0; i < resources.size(); ++i)
        if (resources[i].type == RT_GROUP_ICON && SameName(resources[i], name)) {
            found = i;
            break;
        }
    if (found == resources.size())
        return HICON();
    const Resource& group = resources[found];
    std::optional<std::vector<WORD>> ids = shell::ParseGroupIcon(group.data);
    if (!ids)
        return HICON();
    std::vector<shell::Bytes> images;
    std::vector<BYTE> content = group.data;  // the group and its images, to compare
    // Images follow the order of the group's ids, and the first RT_ICON with a given number is
    // taken. An id without a resource is passed over, so the group can still load from the rest.
    for (WORD id : *ids)
        for (const Resource& r : resources)
            if (r.type == RT_ICON && r.name.empty() && r.id == id) {
                images.push_back(r.data);
                content.insert(content.end(), r.data.begin(), r.data.end());
                break;
            }

    std::lock_guard<std::mutex> lock(g_resourceLock);
    auto key = std::make_pair(&resources, found);
    auto& cache = ResourceIcons();
    if (auto it = cache.find(key); it != cache.end()) {
        const IconObject* object = GetIconObject(it->second.icon);
        // The colour depth is not compared: after SetDisplayColors an icon already cached keeps
        // its handle and image, and only icons made later follow the new depth.
        if (it->second.content == content && object == it->second.object)
            return it->second.icon;
        // Another list now lives at that address (a module that went away without
        // ReleaseResourceIcons), or the icon was freed by a platform reset.
        if (object == it->second.object)
            DestroySharedIcon(it->second.icon);
        cache.erase(it);
    }
    std::optional<IconImage> image =
        shell::BestImage(images, shell::DisplayBitsPerPixel(DisplayColors()));
    if (!image)
        return HICON();
    HICON icon = CreateSharedIcon(std::move(*image));
    // Only a created icon is cached, so a failed load is tried again on the next call.
    if (icon)
        cache[key] = {std::move(content), icon, GetIconObject(icon)};
    return icon;
}

void ReleaseResourceIcons(const std::vector<Resource>& resources) {
    std::lock_guard<std::mutex> lock(g_resourceLock);
    auto& cache = ResourceIcons();
    for (auto it = cache.begin(); it != cache.end();) {
        // Only the address is compared; the list's contents are not read. erase returns the next
        // entry, which keeps the loop valid while it removes several icons of one list.
        if (it->first.first == &resources) {
            if (GetIconObject(it->second.icon) == it->second.object)
                DestroySharedIcon(it->second.icon);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace win16

// With a null instance only numeric names can succeed; a string name gives a null handle.
HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    if (!instance)
        return IS_INTRESOURCE(name) ? win16::shell::SystemIcon(WORD(std::uintptr_t(name))) : HICON();
    const std::vector<win16::Resource>* resources = nullptr;
    // The pointer is read once, so the value tested is the value called even if another thread
    // changes it. An installed lookup replaces the default entirely: when it returns null,
    // ModuleOfInstance is not tried.
    if (win16::ModuleResourcesLookup lookup = win16::g_lookup) {
        resources = lookup(instance);
    } else if (const win16::ModuleDesc* module = win16::ModuleOfInstance(instance)) {
        resources = &module->resources;
    }
    return resources ? win16::LoadIconFromResources(*resources, name) : HICON();
}
