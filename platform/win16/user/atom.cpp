// The global atom table (shared by all programs, counted per use) and window properties.
#include "win16/user/internal.h"

#include "win16/kernel/accounting.h"

#include <cstdlib>
#include <cstring>
#include <map>

namespace win16::user {

namespace {

// Gives names 16-bit atoms with a use count, and hangs handles on windows with atoms as keys.
// Integer atoms, below 0xC000, are computed from the "#123" form and have no table entry; string
// atoms are stored from 0xC000 up. GlobalAddAtom and GlobalDeleteAtom pass the current module's
// name, so its held count moves with the atom's; RegisterWindowMessage and SetProp pass an empty
// one and charge no module. A property set by string keeps one reference on its atom until
// RemoveProp gives it back.
struct AtomEntry {
    std::string name;
    int count = 0;
};

struct AtomTable {
    std::map<ATOM, AtomEntry> atoms;
    // One below the first string atom: AddAtomRef steps before it tests, so the first name gets
    // 0xC000.
    ATOM cursor = 0xBFFF;
};

AtomTable& Atoms() {
    static AtomTable table;
    return table;
}

// "#123" names the integer atom 123.
bool IntegerAtom(const std::string& name, ATOM& atom) {
    if (name.size() < 2 || name[0] != '#')
        return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(name.c_str() + 1, &end, 10);
    // "#0", "#49152" (0xC000) and "#12x" fail here, and the callers then treat them as ordinary
    // strings.
    if (*end || v == 0 || v >= 0xC000)
        return false;
    atom = ATOM(v);
    return true;
}

}  // namespace

ATOM FindAtom(const std::string& name) {
    ATOM integer;
    if (IntegerAtom(name, integer))
        return integer;
    // Case is ignored, so "Foo" and "FOO" share one atom, which keeps the spelling it was first
    // added with.
    for (auto& [atom, e] : Atoms().atoms)
        if (lstrcmpi(e.name.c_str(), name.c_str()) == 0)
            return atom;
    return 0;
}

ATOM AddAtomRef(const std::string& name, const std::string& module) {
    ATOM integer;
    if (IntegerAtom(name, integer))
        return integer;
    if (name.empty() || name.size() > 255)
        return 0;
    ATOM atom = FindAtom(name);
    if (!atom) {
        auto& t = Atoms();
        // 0xC000 to 0xFFFF holds 0x4000 values; refusing a full table is what guarantees that the
        // search below ends.
        if (t.atoms.size() >= 0x4000)
            return 0;
        // A deleted atom's value comes back only after the others have been handed out.
        do {
            t.cursor = ATOM(t.cursor + 1);
            // After 0xFFFF the 16-bit cursor wraps to 0, which this lifts back to 0xC000.
            if (t.cursor < 0xC000)
                t.cursor = 0xC000;
        } while (t.atoms.count(t.cursor));
        atom = t.cursor;
        t.atoms[atom].name = name;
    }
    ++Atoms().atoms[atom].count;
    if (!module.empty())
        CountHeld(module, Held::Atom, +1);
    return atom;
}

bool DeleteAtomRef(ATOM atom, const std::string& module) {
    // Integer atoms carry no count: deleting one succeeds and changes nothing, and only 0 fails.
    if (atom < 0xC000)
        return atom != 0;
    auto it = Atoms().atoms.find(atom);
    if (it == Atoms().atoms.end())
        return false;
    if (--it->second.count == 0)
        Atoms().atoms.erase(it);
    if (!module.empty())
        CountHeld(module, Held::Atom, -1);
    return true;
}

std::string AtomName(ATOM atom) {
    if (atom && atom < 0xC000)
        return "#" + std::to_string(atom);
    auto it = Atoms().atoms.find(atom);
    return it == Atoms().atoms.end() ? std::string() : it->second.name;
}

void ResetAtoms() { Atoms() = AtomTable(); }

}  // namespace win16

namespace win16 {
// A snapshot in ascending atom order; the user:: prefix below picks the table accessor instead of
// this function.
std::vector<AtomInfo> Atoms() {
    std::vector<AtomInfo> list;
    for (auto& [atom, e] : user::Atoms().atoms)
        list.push_back({atom, e.name, e.count});
    return list;
}
}  // namespace win16

using namespace win16;
using namespace win16::user;

namespace {

// MAKEINTATOM(123) becomes "#123", which IntegerAtom turns back into 123, so both kinds of name
// take one path.
std::string NameOf(LPCSTR name) {
    return IS_INTRESOURCE(name) ? "#" + std::to_string(std::uintptr_t(name)) : std::string(name);
}

}  // namespace

ATOM GlobalAddAtom(LPCSTR name) {
    if (!name)
        return 0;
    return AddAtomRef(NameOf(name), CurrentModuleName());
}

ATOM GlobalDeleteAtom(ATOM atom) {
    // 0 means success; a failed delete hands the atom back.
    return DeleteAtomRef(atom, CurrentModuleName()) ? 0 : atom;
}

ATOM GlobalFindAtom(LPCSTR name) { return name ? FindAtom(NameOf(name)) : 0; }

UINT RegisterWindowMessage(LPCSTR name) {
    if (!name || IS_INTRESOURCE(name) || !*name)
        return 0;
    // Registered once for the session and held by no program: a message number stays valid
    // for every window that learned it.
    if (ATOM atom = FindAtom(name); atom >= 0xC000)
        return atom;
    return AddAtomRef(name, std::string());
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int count) {
    std::string name = AtomName(atom);
    if (name.empty() || !buffer || count <= 0)
        return 0;
    // Leaves room for the terminator: "Hello" with a count of 4 gives "Hel" and returns 3.
    std::size_t n = std::min<std::size_t>(name.size(), std::size_t(count) - 1);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = 0;
    return UINT(n);
}

// ---- properties -----------------------------------------------------------------------

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
    Window* w = Get(hwnd);
    if (!w || !name)
        return FALSE;
    // Only looks the name up, so replacing an existing property's value takes no second reference.
    ATOM atom = IS_INTRESOURCE(name) ? ATOM(std::uintptr_t(name)) : FindAtom(name);
    if (atom)
        for (Property& p : w->props)
            if (p.atom == atom) {
                p.data = data;  // replaces the value; still one property
                return TRUE;
            }
    Property p;
    if (!IS_INTRESOURCE(name)) {
        p.atom = AddAtomRef(name, std::string());
        p.ownAtom = true;
    } else {
        p.atom = atom;
    }
    // Adding fails for an empty name, one over 255 characters or a full table; nothing has been
    // counted yet.
    if (!p.atom)
        return FALSE;
    p.data = data;
    p.setter = CurrentModuleName();
    CountHeld(p.setter, Held::Property, +1);
    w->props.push_back(p);
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
    Window* w = Get(hwnd);
    if (!w || !name)
        return HANDLE();
    ATOM atom = IS_INTRESOURCE(name) ? ATOM(std::uintptr_t(name)) : FindAtom(name);
    const Property* p = atom ? FindProperty(w, atom) : nullptr;
    return p ? p->data : HANDLE();
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
    Window* w = Get(hwnd);
    if (!w || !name)
        return HANDLE();
    ATOM atom = IS_INTRESOURCE(name) ? ATOM(std::uintptr_t(name)) : FindAtom(name);
    if (!atom)
        return HANDLE();
    for (auto it = w->props.begin(); it != w->props.end(); ++it) {
        if (it->atom != atom)
            continue;
        // Copied first, because erase invalidates the iterator and the setter and atom are still
        // needed.
        Property p = *it;
        w->props.erase(it);
        // Credits the module that set the property, whichever one removes it.
        CountHeld(p.setter, Held::Property, -1);
        if (p.ownAtom)
            DeleteAtomRef(p.atom, std::string());
        return p.data;
    }
    return HANDLE();
}
