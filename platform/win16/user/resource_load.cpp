// LoadString, FindResource, LoadResource, LockResource, FreeResource and SizeofResource over
// the resources of a registered module.
#include "win16/kernel/codepage.h"
#include "win16/kernel/handle_table.h"
#include "win16/kernel/host.h"
#include "win16/user/resource_formats.h"
#include "win16/user/user.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace win16 {

namespace {

// A found resource. It names the module by name and the resource by its place, and is
// checked against the module again on every use, so that a handle that outlives its module
// (a platform reset between tests) names nothing.
struct FoundResource {
    std::string module;
    std::size_t index = 0;
    WORD type = 0;
    WORD id = 0;
    std::string name;
    WORD loaded = 0;  // its HGLOBAL while loaded
};

struct LoadedResource {
    WORD found = 0;  // its HRSRC
    int count = 0;   // LoadResource calls not yet freed
};

HandleTable<FoundResource>& Found() {
    static HandleTable<FoundResource> table;
    return table;
}
HandleTable<LoadedResource>& Loaded() {
    static HandleTable<LoadedResource> table;
    return table;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A name as FindResource takes it: a number (MAKEINTRESOURCE or "#123") or a string.
struct Wanted {
    WORD id = 0;
    std::string name;
};

std::optional<Wanted> ParseWanted(LPCSTR text) {
    if (!text)
        return std::nullopt;
    Wanted w;
    if (IS_INTRESOURCE(text)) {
        w.id = WORD(std::uintptr_t(text));
        if (w.id == 0)
            return std::nullopt;
        return w;
    }
    if (text[0] == '#') {
        char* end = nullptr;
        unsigned long n = std::strtoul(text + 1, &end, 10);
        if (end == text + 1 || *end != 0 || n == 0 || n > 0xFFFF)
            return std::nullopt;
        w.id = WORD(n);
        return w;
    }
    w.name = Upper(text);
    return w;
}

bool Matches(const Resource& r, WORD type, const Wanted& name) {
    if (r.type != type)
        return false;
    return name.name.empty() ? r.name.empty() && r.id == name.id : r.name == name.name;
}

const Resource* Resolve(const FoundResource& f) {
    const ModuleDesc* module = FindModule(f.module);
    if (!module || f.index >= module->resources.size())
        return nullptr;
    const Resource& r = module->resources[f.index];
    if (r.type != f.type || r.id != f.id || r.name != f.name)
        return nullptr;
    return &r;
}

const Resource* ResolveFound(HRSRC handle) {
    const FoundResource* f = Found().Get(handle.value());
    return f ? Resolve(*f) : nullptr;
}

}  // namespace

}  // namespace win16

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = 0;
    const win16::ModuleDesc* module = win16::ModuleOfInstance(instance);
    if (!module)
        return 0;
    std::optional<std::string> text = win16::FindStringResource(module->resources, id);
    if (!text)
        return 0;
    std::size_t count = 0;
    const std::size_t room = std::size_t(size - 1);
    while (count < text->size()) {
        std::size_t step = win16::cp932::IsLeadByte(static_cast<unsigned char>((*text)[count])) ? 2 : 1;
        if (count + step > room || count + step > text->size())
            break;
        count += step;
    }
    std::memcpy(buffer, text->data(), count);
    buffer[count] = 0;
    return int(count);
}

HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
    const win16::ModuleDesc* module = win16::ModuleOfInstance(instance);
    std::optional<win16::Wanted> wantedName = win16::ParseWanted(name);
    std::optional<win16::Wanted> wantedType = win16::ParseWanted(type);
    // Types are numbers here: every resource the platform knows has an RT_* number.
    if (!module || !wantedName || !wantedType || !wantedType->name.empty())
        return HRSRC();
    for (std::size_t i = 0; i < module->resources.size(); ++i) {
        const win16::Resource& r = module->resources[i];
        if (!win16::Matches(r, wantedType->id, *wantedName))
            continue;
        // The same resource gives the same handle, as its place in the module's table does.
        WORD existing = 0;
        win16::Found().ForEach([&](WORD value, const win16::FoundResource& f) {
            if (!existing && f.module == module->name && f.index == i && win16::Resolve(f) == &r)
                existing = value;
        });
        if (existing)
            return HRSRC(existing);
        auto f = std::make_unique<win16::FoundResource>();
        f->module = module->name;
        f->index = i;
        f->type = r.type;
        f->id = r.id;
        f->name = r.name;
        return HRSRC(win16::Found().Add(std::move(f)));
    }
    return HRSRC();
}

HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource) {
    win16::FoundResource* f = win16::Found().Get(resource.value());
    if (!f || !win16::Resolve(*f))
        return HGLOBAL();
    const win16::ModuleDesc* module = win16::ModuleOfInstance(instance);
    if (module && module->name != f->module)
        return HGLOBAL();  // a handle found in another module
    if (win16::LoadedResource* l = win16::Loaded().Get(f->loaded); l && l->found == resource.value()) {
        ++l->count;
        return HGLOBAL(f->loaded);
    }
    auto l = std::make_unique<win16::LoadedResource>();
    l->found = resource.value();
    l->count = 1;
    f->loaded = win16::Loaded().Add(std::move(l));
    return HGLOBAL(f->loaded);
}

const void* LockResource(HGLOBAL loaded) {
    const win16::LoadedResource* l = win16::Loaded().Get(loaded.value());
    if (!l)
        return nullptr;
    const win16::Resource* r = win16::ResolveFound(HRSRC(l->found));
    if (!r)
        return nullptr;
    // An empty resource still has an address, distinct from failure.
    static const BYTE kNothing = 0;
    return r->data.empty() ? &kNothing : r->data.data();
}

// Windows 3.1 answers FALSE when the resource was freed, TRUE when the handle names nothing.
BOOL FreeResource(HGLOBAL loaded) {
    win16::LoadedResource* l = win16::Loaded().Get(loaded.value());
    if (!l)
        return TRUE;
    if (--l->count == 0) {
        if (win16::FoundResource* f = win16::Found().Get(l->found); f && f->loaded == loaded.value())
            f->loaded = 0;
        win16::Loaded().Remove(loaded.value());
    }
    return FALSE;
}

DWORD SizeofResource(HINSTANCE, HRSRC resource) {
    const win16::Resource* r = win16::ResolveFound(resource);
    return r ? DWORD(r->data.size()) : 0;
}
