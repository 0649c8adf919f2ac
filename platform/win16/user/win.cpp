// Window classes and windows: creation, destruction, relations, words, text, enumeration.
#include "win16/user/internal.h"
#include "win16/user/menu_internal.h"

#include "win16/kernel/accounting.h"
#include "win16/kernel/codepage.h"
#include "win16/gdi/screen.h"

#include <algorithm>
#include <cstring>

namespace win16::user {

namespace {

// Values with a meaning of their own where a window handle goes (HWND_BOTTOM is 1,
// HWND_NOTOPMOST and HWND_TOPMOST are 0xFFFE and 0xFFFF) are held by placeholders.
std::unique_ptr<HandleTable<Window>> NewTable() {
    // Slot 0 is used up by a placeholder so that no real window gets the value of HWND_BOTTOM.
    // Get() hides entries marked reserved, so callers never see it.
    auto table = std::make_unique<HandleTable<Window>>();
    auto placeholder = std::make_unique<Window>();
    placeholder->reserved = true;
    table->Add(std::move(placeholder));  // the first value handed out is 1
    return table;
}

// Puts w in the table and returns its handle value, or 0 when the table hands out 0. The window
// passed in has to be blank: if it lands on 0xFFFE or 0xFFFF it stays there as the placeholder and
// a new blank Window is tried instead. Callers therefore fill the window in only after looking it
// up by the returned value.
WORD AddWindow(HandleTable<Window>& table, std::unique_ptr<Window> w) {
    for (;;) {
        WORD value = table.Add(std::move(w));
        if (value < 0xFFFE)
            return value;
        // Keep the special value taken by its placeholder and try the next one.
        table.Get(value)->reserved = true;
        w = std::make_unique<Window>();
    }
}

// All state shared by the functions here. The desktop sits outside the handle table, so Get()
// never returns it, and code that may meet it has to ask IsDesktop().
struct WindowManager {
    std::unique_ptr<HandleTable<Window>> table = NewTable();
    Window desktop;
    // Held by pointer so that a WindowClass keeps its address while the vector grows; every
    // Window::cls points straight at one.
    std::vector<std::unique_ptr<WindowClass>> classes;
    long classOrder = 0;
    // Rises by one with each registration. ResetClasses() leaves it and classOrder alone, so
    // numbering goes on from where it stood.
    ATOM nextClassAtom = 0xC000;
    bool systemClassesRegistered = false;
};

// A function-local static, so the state is built on the first call, whichever file makes it.
WindowManager& WM() {
    static WindowManager wm;
    return wm;
}

// Ignores case: "Button" and "BUTTON" are the same name, both for classes and for the titles
// FindWindow() compares.
bool SameName(const std::string& a, LPCSTR b) { return lstrcmpi(a.c_str(), b) == 0; }

// An instance that belongs to no task, a null one included, counts as the module now running.
std::string ModuleNameOfInstance(HINSTANCE instance) {
    if (Task* t = FindTaskByInstance(instance))
        return t->module;
    return CurrentModuleName();
}

// Finds a class by name or by atom, an atom being passed as a small integer in place of the string
// pointer. The caller's own class wins over a global one of another module, and that wins over a
// system class, whatever the order of registration. Returns null for a null name or when nothing
// matches.
WindowClass* FindClass(LPCSTR name, HINSTANCE instance) {
    if (!name)
        return nullptr;
    std::string module = ModuleNameOfInstance(instance);
    WindowClass* global = nullptr;
    WindowClass* system = nullptr;
    for (auto& c : WM().classes) {
        bool match = IS_INTRESOURCE(name) ? c->atom == ATOM(std::uintptr_t(name))
                                          : SameName(c->name, name);
        if (!match)
            continue;
        // Tested first, so a system class is only remembered here and never ends the search; a
        // later class of the caller's own can still take precedence.
        if (c->module == "SYSTEM")
            system = c.get();
        else if (c->module == module)
            return c.get();
        else if (c->global)
            global = c.get();
    }
    return global ? global : system;
}

void SendParentNotify(Window* w, UINT event) {
    // Up the chain of parents, as long as the window is a child that wants it told.
    HWND hwnd = w->hwnd;
    for (;;) {
        // Looked up anew on each round, because the parent's procedure may have destroyed windows
        // during the last Send.
        Window* cur = Get(hwnd);
        if (!cur || !IsChildWindow(cur) || (cur->exStyle & WS_EX_NOPARENTNOTIFY))
            return;
        HWND parent = cur->parent->hwnd;
        // Each ancestor is told about w, the window the event happened to, and not about the child
        // directly below that ancestor.
        Send(parent, WM_PARENTNOTIFY, event, MAKELPARAM(w->hwnd.value(), w->id));
        hwnd = parent;
    }
}

// First half of a destruction: the whole tree hears WM_DESTROY while its windows still exist.
// FreeChildrenAndSelf() does the second half.
void SendDestroyMessages(HWND hwnd) {
    // WM_DESTROY: the parent first, then its children.
    Window* w = Get(hwnd);
    if (!w)
        return;
    Send(hwnd, WM_DESTROY, 0, 0);
    // The procedure may have destroyed the window while handling the message, so the old pointer
    // cannot be used until the handle is looked up again.
    w = Get(hwnd);
    if (!w)
        return;
    // Handles are copied because a child's procedure may change the list during the walk. A handle
    // that has gone stale is dropped by the Get() at the top of the recursive call.
    std::vector<HWND> children;
    for (Window* c : w->children)
        children.push_back(c->hwnd);
    for (HWND c : children)
        SendDestroyMessages(c);
}

// Declared ahead because it and FreeChildrenAndSelf() call each other.
void FreeWindow(Window* w, bool messages);

// Frees a window and everything below it, children first. With messages false no WM_NCDESTROY is
// sent, which suits windows whose procedures must not run any more.
void FreeChildrenAndSelf(HWND hwnd, bool messages) {
    // WM_NCDESTROY: the children first, then the window itself.
    Window* w = Get(hwnd);
    if (!w)
        return;
    // Makes DestroyWindow() refuse this window if a procedure calls it from inside WM_NCDESTROY.
    w->destroying = true;
    std::vector<HWND> children;
    for (Window* c : w->children)
        children.push_back(c->hwnd);
    for (HWND c : children)
        FreeChildrenAndSelf(c, messages);
    if (messages)
        Send(hwnd, WM_NCDESTROY, 0, 0);
    // Only a window that survived its own WM_NCDESTROY is still there to be freed.
    if ((w = Get(hwnd)))
        FreeWindow(w, messages);
}

// Takes one window out of all the bookkeeping and removes it from the table. The pointer w is dead
// afterwards.
void FreeWindow(Window* w, bool messages) {
    HWND hwnd = w->hwnd;
    // Children still linked at this point, such as one created while WM_NCDESTROY was being
    // handled, go too. The list is copied because each of them unlinks itself from w->children.
    for (Window* c : std::vector<Window*>(w->children))
        FreeChildrenAndSelf(c->hwnd, messages);
    // The other parts of the window manager drop their references while the handle still resolves;
    // the table entry is removed last.
    WindowGone(hwnd);
    CaretWindowGone(hwnd);
    ClipboardWindowGone(hwnd);
    TimersWindowGone(hwnd);
    DropPostedFor(hwnd);
    // Properties left on a window are freed with it; they stay counted against whoever set
    // them, since the program that set them forgot to remove them.
    for (Property& p : w->props)
        if (p.ownAtom)
            DeleteAtomRef(p.atom, std::string());
    DestroyWindowMenus(w);
    UnlinkWindow(w);
    // This count is what lets UnregisterClass() and UnregisterModuleClasses() remove a class, so
    // it has to match the increment in CreateWindowEx().
    if (w->cls)
        --w->cls->windows;
    // Charged back to the module that created the window, which need not be the one running now.
    CountHeld(w->creator, Held::Window, -1);
    WM().table->Remove(hwnd.value());
}

}  // namespace

Window* Desktop() {
    Window& d = WM().desktop;
    if (!d.hwnd) {
        d.hwnd = HWND(WORD(0));
        d.style = WS_VISIBLE | WS_CLIPCHILDREN;
        d.title = "";
    }
    // Taken from the screen on every call, so the desktop rectangle follows a change of screen
    // size.
    const Surface& s = Screen();
    d.rect = {0, 0, INT16(s.width), INT16(s.height)};
    d.client = d.rect;
    return &d;
}

HWND DesktopHandle() { return HWND(); }
bool IsDesktop(const Window* w) { return w == &WM().desktop; }

// The one way from a handle to a Window: null for a null handle, one no longer in the table, or a
// placeholder. Any Send() can destroy windows, so code that goes on after one calls this again and
// does not keep its pointer.
Window* Get(HWND hwnd) {
    Window* w = hwnd ? WM().table->Get(hwnd.value()) : nullptr;
    return w && !w->reserved ? w : nullptr;
}

// The style bit alone is not enough. A WS_CHILD window that SetParent() moved to the desktop
// counts as top-level here.
bool IsChildWindow(const Window* w) {
    return w && (w->style & WS_CHILD) && w->parent && !IsDesktop(w->parent);
}

Window* TopLevelOf(Window* w) {
    while (w && IsChildWindow(w))
        w = w->parent;
    return w;
}

// Turns a rectangle in the parent's client coordinates into screen coordinates. It and
// ClientOrigin() call each other up the chain until they reach the desktop, whose origin is 0,0.
// With a parent whose client area starts at 100,50 on the screen, a rectangle at 10,20 ends up at
// 110,70.
RECT ToScreen(const Window* parent, RECT r) {
    if (!parent || IsDesktop(parent))
        return r;
    POINT o = ClientOrigin(parent);
    return {INT16(r.left + o.x), INT16(r.top + o.y), INT16(r.right + o.x), INT16(r.bottom + o.y)};
}

POINT ClientOrigin(const Window* w) {
    if (!w || IsDesktop(w))
        return {0, 0};
    RECT c = ToScreen(w->parent, w->client);
    return {c.left, c.top};
}

RECT WindowRectScreen(const Window* w) { return ToScreen(w->parent, w->rect); }
RECT ClientRectScreen(const Window* w) { return ToScreen(w->parent, w->client); }

// True only if the window and all its ancestors have WS_VISIBLE and the chain ends at the desktop.
// A null window, or a chain that ends in null, gives false.
bool ReallyVisible(const Window* w) {
    for (; w && !IsDesktop(w); w = w->parent)
        if (!(w->style & WS_VISIBLE))
            return false;
    return w != nullptr;
}

// A snapshot of handles, so callers can destroy windows while walking it. They have to check each
// handle with Get() first.
std::vector<HWND> AllWindows() {
    std::vector<HWND> all;
    WM().table->ForEach([&](WORD v, Window& w) {
        if (!w.reserved)
            all.push_back(HWND(v));
    });
    return all;
}

// The children list is the z-order, topmost first. Inserting after A in {A, B, C} gives {A, w, B,
// C}; a sibling that is not in the list puts w at the bottom. The window must be unlinked from its
// old parent beforehand, since that list is not touched here.
void LinkWindow(Window* w, Window* parent, HWND insertAfter) {
    w->parent = parent;
    auto& list = parent->children;
    if (insertAfter == HWND_BOTTOM) {
        list.push_back(w);
        return;
    }
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        list.insert(list.begin(), w);
        return;
    }
    auto it = std::find_if(list.begin(), list.end(), [&](Window* c) { return c->hwnd == insertAfter; });
    list.insert(it == list.end() ? list.end() : it + 1, w);
}

void UnlinkWindow(Window* w) {
    if (!w->parent)
        return;
    auto& list = w->parent->children;
    // Children are usually destroyed newest first, which sit at the end.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it == w) {
            // A reverse iterator's base() is one element further on, so the step with next() is
            // needed to erase the element it refers to and not its neighbour.
            list.erase(std::next(it).base());
            break;
        }
    w->parent = nullptr;
}

void FreeWindowSilently(Window* w) { FreeChildrenAndSelf(w->hwnd, false); }

// Only top-level windows are freed directly; their children go with them. No messages are sent.
// The new table starts handing out handles from 1 again.
void ResetWindows() {
    for (HWND h : AllWindows())
        if (Window* w = Get(h); w && (!w->parent || IsDesktop(w->parent)))
            FreeChildrenAndSelf(h, false);
    WM().table = NewTable();
    WM().desktop.children.clear();
}

WindowClass* ClassOf(HWND hwnd) {
    Window* w = Get(hwnd);
    return w ? w->cls : nullptr;
}

std::vector<WindowClass*> AllClasses() {
    std::vector<WindowClass*> all;
    for (auto& c : WM().classes)
        all.push_back(c.get());
    return all;
}

// Windows must be gone before this, as their cls pointers would otherwise be left dangling.
// Clearing the flag lets the next EnsureSystemClasses() register the system classes again.
void ResetClasses() {
    WM().classes.clear();
    WM().systemClassesRegistered = false;
}

void EnsureSystemClasses() {
    if (WM().systemClassesRegistered)
        return;
    // Set before registering, because RegisterClass() calls this function too and would otherwise
    // recurse without end.
    WM().systemClassesRegistered = true;
    ScopedInstanceData host(HostInstanceData());
    RegisterSystemClasses();
}

// Returns a pointer into w->props, not a copy, or null if the window has no property under that
// atom.
const Property* FindProperty(const Window* w, ATOM atom) {
    for (const Property& p : w->props)
        if (p.atom == atom)
            return &p;
    return nullptr;
}

// Classes that still have windows are kept, since those windows point at them.
void UnregisterModuleClasses(const std::string& module) {
    auto& classes = WM().classes;
    classes.erase(std::remove_if(classes.begin(), classes.end(),
                                 [&](auto& c) { return c->module == module && c->windows == 0; }),
                  classes.end());
}

}  // namespace win16::user

using namespace win16;
using namespace win16::user;

// ---- classes --------------------------------------------------------------------------

ATOM RegisterClass(const WNDCLASS* wc) {
    // The name has to be a real, non-empty string: an atom is something this function gives out,
    // not something it accepts.
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName)
        return 0;
    EnsureSystemClasses();
    std::string module = ModuleNameOfInstance(wc->hInstance);
    // A program may have a class of its own under a system class's name: its own classes
    // are found first.
    for (auto& c : WM().classes)
        if (SameName(c->name, wc->lpszClassName) &&
            (c->module == module || (c->global && c->module != "SYSTEM")))
            return 0;
    auto c = std::make_unique<WindowClass>();
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    // A negative size counts as none. Without this the conversion to size_t below would ask for an
    // enormous block.
    c->cbClsExtra = std::max(0, wc->cbClsExtra);
    c->cbWndExtra = std::max(0, wc->cbWndExtra);
    c->hInstance = wc->hInstance;
    c->hIcon = wc->hIcon;
    c->hCursor = wc->hCursor;
    c->hbrBackground = wc->hbrBackground;
    // A numeric resource identifier is kept as text, so 5 becomes "#5", the form in which resource
    // functions accept a number as a string. CreateWindowEx() can then pass either kind to
    // LoadMenu() as a string.
    if (wc->lpszMenuName)
        c->menuName = IS_INTRESOURCE(wc->lpszMenuName)
                          ? "#" + std::to_string(std::uintptr_t(wc->lpszMenuName))
                          : std::string(wc->lpszMenuName);
    c->module = module;
    c->global = (wc->style & CS_GLOBALCLASS) != 0;
    c->atom = WM().nextClassAtom++;
    c->extra.assign(std::size_t(c->cbClsExtra), 0);
    c->order = WM().classOrder++;
    ATOM atom = c->atom;
    WM().classes.push_back(std::move(c));
    return atom;
}

// Refuses while any window of the class exists, and for system classes at all times.
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    WindowClass* c = FindClass(className, instance);
    if (!c || c->windows > 0 || c->module == "SYSTEM")
        return FALSE;
    auto& classes = WM().classes;
    // c came out of this same list, so the search always finds it and erase never gets end().
    classes.erase(std::find_if(classes.begin(), classes.end(), [&](auto& p) { return p.get() == c; }));
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc) {
    EnsureSystemClasses();
    WindowClass* c = FindClass(className, instance);
    if (!c || !wc)
        return FALSE;
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->cbClsExtra;
    wc->cbWndExtra = c->cbWndExtra;
    wc->hInstance = c->hInstance;
    wc->hIcon = c->hIcon;
    wc->hCursor = c->hCursor;
    wc->hbrBackground = c->hbrBackground;
    wc->lpszMenuName = nullptr;
    // Points into the class itself, so the string lasts only as long as the class stays
    // registered.
    wc->lpszClassName = c->name.c_str();
    return TRUE;
}

// Named values have negative indexes, and those from 0 up address the class's extra bytes. A word
// must fit whole: with 4 extra bytes, index 2 is the last that works.
WORD GetClassWord(HWND hwnd, int index) {
    WindowClass* c = ClassOf(hwnd);
    if (!c)
        return 0;
    switch (index) {
    case GCW_HICON: return c->hIcon.value();
    case GCW_HCURSOR: return c->hCursor.value();
    case GCW_HBRBACKGROUND: return c->hbrBackground.value();
    case GCW_STYLE: return c->style;
    case GCW_CBWNDEXTRA: return WORD(c->cbWndExtra);
    case GCW_CBCLSEXTRA: return WORD(c->cbClsExtra);
    case GCW_HMODULE: return c->hInstance.value();
    case GCW_ATOM: return c->atom;
    }
    // Low byte first: the bytes 0x34, 0x12 read as 0x1234.
    if (index >= 0 && std::size_t(index) + 2 <= c->extra.size())
        return WORD(c->extra[std::size_t(index)] | (c->extra[std::size_t(index) + 1] << 8));
    return 0;
}

WORD SetClassWord(HWND hwnd, int index, WORD value) {
    WindowClass* c = ClassOf(hwnd);
    if (!c)
        return 0;
    // The return value is the previous word, so it is read before anything changes. Only the four
    // indexes in the switch and the extra bytes can be written; for others nothing changes and 0
    // is returned.
    WORD old = GetClassWord(hwnd, index);
    switch (index) {
    case GCW_HICON: c->hIcon = HICON(value); return old;
    case GCW_HCURSOR: c->hCursor = HCURSOR(value); return old;
    case GCW_HBRBACKGROUND: c->hbrBackground = HBRUSH(value); return old;
    case GCW_STYLE: c->style = value; return old;
    }
    if (index >= 0 && std::size_t(index) + 2 <= c->extra.size()) {
        c->extra[std::size_t(index)] = LOBYTE(value);
        c->extra[std::size_t(index) + 1] = HIBYTE(value);
        return old;
    }
    return 0;
}

LONG GetClassLong(HWND hwnd, int index) {
    WindowClass* c = ClassOf(hwnd);
    if (!c)
        return 0;
    if (index == GCL_WNDPROC)
        return LONG(c->proc);
    if (index >= 0 && std::size_t(index) + 4 <= c->extra.size()) {
        DWORD v = 0;
        std::memcpy(&v, &c->extra[std::size_t(index)], 4);
        return LONG(v);
    }
    // Whatever is not the procedure or four whole extra bytes is read as a word. With 4 extra
    // bytes, index 2 cannot give a long but still gives the word in bytes 2 and 3.
    return LONG(GetClassWord(hwnd, index));
}

LONG SetClassLong(HWND hwnd, int index, LONG value) {
    WindowClass* c = ClassOf(hwnd);
    if (!c)
        return 0;
    LONG old = GetClassLong(hwnd, index);
    if (index == GCL_WNDPROC) {
        // Affects only windows created from now on. Existing ones carry their own copy of the
        // procedure, taken in CreateWindowEx().
        c->proc = WNDPROC(value);
        return old;
    }
    if (index >= 0 && std::size_t(index) + 4 <= c->extra.size()) {
        std::memcpy(&c->extra[std::size_t(index)], &value, 4);
        return old;
    }
    // Falls back to a word as GetClassLong() does, so the upper half of the value is dropped.
    return LONG(SetClassWord(hwnd, index, WORD(value)));
}

int GetClassName(HWND hwnd, LPSTR buffer, int count) {
    WindowClass* c = ClassOf(hwnd);
    if (!c || !buffer || count <= 0)
        return 0;
    // One place is kept for the terminating zero: "BUTTON" into a buffer of 5 gives "BUTT" and
    // returns 4.
    int n = std::min<int>(int(c->name.size()), count - 1);
    std::memcpy(buffer, c->name.data(), std::size_t(n));
    buffer[n] = 0;
    return n;
}

// ---- creation and destruction ---------------------------------------------------------

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                          instance, param);
}

// Builds the window, links it in, then sends the creation messages in order: WM_GETMINMAXINFO for
// some styles, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE. A procedure may destroy
// the window in any of them, so the handle is looked up again after each, and a null handle is
// returned if it is gone.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param) {
    EnsureSystemClasses();
    WindowClass* cls = FindClass(className, instance);
    if (!cls)
        return HWND();
    Window* parentWnd = Desktop();
    HWND owner;
    // A child needs an existing parent. For other windows the parent argument is optional and
    // names an owner, while the real parent is the desktop.
    if (style & WS_CHILD) {
        parentWnd = Get(parent);
        if (!parentWnd)
            return HWND();
    } else if (parent) {
        Window* p = Get(parent);
        if (!p)
            return HWND();
        // Owners are top-level windows: passing a button in a dialog makes the dialog the owner.
        owner = TopLevelOf(p)->hwnd;
    }
    bool child = (style & WS_CHILD) != 0;
    DefaultPlacement(child, x, y, width, height);
    // A top-level window without a menu of its own gets its class's, loaded for it.
    if (!child && !menu && !cls->menuName.empty())
        menu = LoadMenu(instance, cls->menuName.c_str());

    WORD value = AddWindow(*WM().table, std::make_unique<Window>());
    // The table gave out no handle. Nothing has been counted or linked yet, so there is nothing to
    // undo.
    if (!value)
        return HWND();
    Window* w = WM().table->Get(value);
    HWND hwnd(value);
    w->hwnd = hwnd;
    w->cls = cls;
    ++cls->windows;
    DWORD initial = style;
    // The window starts hidden and at normal size, whatever was asked for, so the creation
    // messages reach it in that state. The three bits are kept in initial and acted on at the end.
    w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w->exStyle = exStyle;
    w->proc = cls->proc;
    w->owner = owner;
    // One field for two uses: the control's number for a child, the menu handle for a top-level
    // window.
    w->id = menu.value();
    w->hInstance = instance;
    w->task = CurrentTask().number;
    w->creator = CurrentModuleName();
    w->rect = {INT16(x), INT16(y), INT16(x + width), INT16(y + height)};
    w->client = w->rect;
    w->normal = w->rect;
    w->extra.assign(std::size_t(cls->cbWndExtra), 0);
    w->lastActivePopup = hwnd;
    CountHeld(w->creator, Held::Window, +1);
    // Children go to the bottom, so the list holds them in order of creation; a new top-level
    // window goes on top of the others.
    LinkWindow(w, parentWnd, child ? HWND_BOTTOM : HWND_TOP);

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    // The procedure sees the style as requested, including the visible, minimize and maximize bits
    // that w->style lacks at this moment.
    cs.style = LONG(initial);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    // Asked only of windows with a sizing border and of overlapped ones, meaning neither popup nor
    // child.
    if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
        MINMAXINFO info;
        const Surface& s = Screen();
        info.ptMaxSize = {INT16(s.width), INT16(s.height)};
        info.ptMaxTrackSize = info.ptMaxSize;
        Send(hwnd, WM_GETMINMAXINFO, 0, LPARAM(&info));
    }
    if (!Get(hwnd))
        return HWND();
    if (!Send(hwnd, WM_NCCREATE, 0, LPARAM(&cs))) {
        // The window refused to be created. It is taken away without WM_DESTROY or WM_NCDESTROY,
        // unlike a failure in WM_CREATE, which goes through DestroyWindow().
        if ((w = Get(hwnd)))
            FreeChildrenAndSelf(hwnd, false);
        return HWND();
    }
    if (!(w = Get(hwnd)))
        return HWND();
    // The procedure gets the window rectangle and turns it into the client rectangle, still in the
    // parent's coordinates. It works on a copy, as the window itself may be destroyed meanwhile.
    RECT r = w->rect;
    Send(hwnd, WM_NCCALCSIZE, FALSE, LPARAM(&r));
    if (!(w = Get(hwnd)))
        return HWND();
    w->client = r;
    if (Send(hwnd, WM_CREATE, 0, LPARAM(&cs)) == -1) {
        DestroyWindow(hwnd);
        return HWND();
    }
    if (!(w = Get(hwnd)))
        return HWND();
    // The size messages, as CreateWindow sent them on Windows 3.1.
    w->sizeSent = true;
    // Carries the size of the client area, not of the window: a client rectangle from 10,30 to
    // 210,130 is sent as 200 by 100.
    Send(hwnd, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(WORD(w->client.right - w->client.left), WORD(w->client.bottom - w->client.top)));
    if (!(w = Get(hwnd)))
        return HWND();
    Send(hwnd, WM_MOVE, 0, MAKELPARAM(WORD(w->client.left), WORD(w->client.top)));
    if (!(w = Get(hwnd)))
        return HWND();
    SendParentNotify(w, WM_CREATE);
    if (!(w = Get(hwnd)))
        return HWND();
    if (initial & (WS_MINIMIZE | WS_MAXIMIZE))
        MinMaximizeAtCreation(w, initial);
    // If both bits are set, minimize wins. Showing comes last, once the window has its final
    // state.
    if ((w = Get(hwnd)) && (initial & WS_VISIBLE))
        ShowWindow(hwnd, (initial & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                         : (initial & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                   : SW_SHOW);
    // Showing sends messages as well, so the window may be gone even now.
    return Get(hwnd) ? hwnd : HWND();
}

// Takes a window down in steps: tell the parents, hide, destroy owned windows, give up activation
// and focus, send WM_DESTROY down the tree, then free it from the leaves up. Each step can run
// program code, so the handle is checked between them. If the window vanished on the way the
// result is still TRUE, as it is destroyed.
BOOL DestroyWindow(HWND hwnd) {
    Window* w = Get(hwnd);
    if (!w || w->destroying)
        return FALSE;
    // A procedure that calls DestroyWindow() again on this window during the steps below gets
    // FALSE and does not start a second round.
    w->destroying = true;
    bool child = IsChildWindow(w);
    // The parent hears of it while the child still exists.
    SendParentNotify(w, WM_DESTROY);
    if (!(w = Get(hwnd)))
        return TRUE;
    if (w->style & WS_VISIBLE) {
        if (child)
            ShowWindow(hwnd, SW_HIDE);
        else
            SetWindowPos(hwnd, HWND(), 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
    if (!(w = Get(hwnd)))
        return TRUE;
    // Owned windows go before their owner.
    if (!child)
        for (HWND other : AllWindows())
            if (Window* o = Get(other); o && o->owner == hwnd && !o->destroying)
                DestroyWindow(other);
    if (!Get(hwnd))
        return TRUE;
    // Activation moves on before the focus is looked at, since activating another window may
    // already have moved the focus.
    if (hwnd == ActiveWindow())
        ActivateOtherThan(hwnd);
    if (Get(hwnd)) {
        HWND focus = FocusWindow();
        // The focus may sit on a descendant, which is about to go as well. A child hands it to its
        // parent; a top-level window leaves it with nobody.
        if (focus && (focus == hwnd || IsChild(hwnd, focus)))
            SetFocus(child ? GetParent(hwnd) : HWND());
    }
    SendDestroyMessages(hwnd);
    FreeChildrenAndSelf(hwnd, true);
    return TRUE;
}

// ---- state and relations --------------------------------------------------------------

BOOL IsWindow(HWND hwnd) { return Get(hwnd) ? TRUE : FALSE; }
BOOL IsWindowVisible(HWND hwnd) { return ReallyVisible(Get(hwnd)) ? TRUE : FALSE; }

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = Get(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = Get(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = Get(hwnd);
    return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

// Climbs through real parents only. A window is not its own child, and an owned window is not a
// child of its owner.
BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = Get(hwnd);
    while (w && IsChildWindow(w)) {
        w = w->parent;
        if (w->hwnd == parent)
            return TRUE;
    }
    return FALSE;
}

// Returns whether the window was disabled before the call, not whether the call worked. Without a
// change of state no message is sent.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = Get(hwnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        Send(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        // Sent while the window is still enabled, so it can end a mouse capture or menu before
        // input stops.
        Send(hwnd, WM_CANCELMODE, 0, 0);
        if (!(w = Get(hwnd)))
            return wasDisabled;
        w->style |= WS_DISABLED;
        HWND focus = FocusWindow();
        // A disabled window takes no keyboard input, so neither it nor anything inside it may keep
        // the focus.
        if (focus && (focus == hwnd || IsChild(hwnd, focus)))
            SetFocus(HWND());
        Send(hwnd, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

// For a window that is not a child this gives the owner, which may be null.
HWND GetParent(HWND hwnd) {
    Window* w = Get(hwnd);
    if (!w)
        return HWND();
    return IsChildWindow(w) ? w->parent->hwnd : w->owner;
}

// Moves a window under another parent, or to the desktop for a null one, and returns the former
// parent. Null stands both for a refusal and for a window that was on the desktop. The style is
// left as it is, WS_CHILD included.
HWND SetParent(HWND child, HWND newParent) {
    Window* w = Get(child);
    Window* p = newParent ? Get(newParent) : Desktop();
    if (!w || !p)
        return HWND();
    for (Window* a = p; a && !IsDesktop(a); a = a->parent)
        if (a == w)
            return HWND();  // a window cannot become its own descendant
    HWND old = IsDesktop(w->parent) ? HWND() : w->parent->hwnd;
    bool visible = (w->style & WS_VISIBLE) != 0;
    // Hidden at the old place and shown again at the new one, so that both get redrawn.
    if (visible)
        ShowWindow(child, SW_HIDE);
    if (!(w = Get(child)))
        return old;
    UnlinkWindow(w);
    LinkWindow(w, p, HWND_TOP);
    if (visible)
        ShowWindow(child, SW_SHOW);
    return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = Get(hwnd);
    if (!w)
        return HWND();
    if (relation == GW_OWNER)
        return w->owner;
    if (relation == GW_CHILD)
        return w->children.empty() ? HWND() : w->children.front()->hwnd;
    // Top-level windows are children of the desktop, so the same list serves them. In {A, B, C},
    // next of B is C and previous is A; past either end the result is null.
    auto& list = w->parent->children;
    auto it = std::find(list.begin(), list.end(), w);
    switch (relation) {
    case GW_HWNDFIRST: return list.front()->hwnd;
    case GW_HWNDLAST: return list.back()->hwnd;
    case GW_HWNDNEXT: return it + 1 == list.end() ? HWND() : (*(it + 1))->hwnd;
    case GW_HWNDPREV: return it == list.begin() ? HWND() : (*(it - 1))->hwnd;
    }
    return HWND();
}

HWND GetTopWindow(HWND hwnd) {
    Window* w = hwnd ? Get(hwnd) : Desktop();
    return w && !w->children.empty() ? w->children.front()->hwnd : HWND();
}

HWND GetNextWindow(HWND hwnd, UINT relation) { return GetWindow(hwnd, relation); }
HWND GetDesktopWindow() { return HWND(); }

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = Get(dialog);
    if (!w)
        return HWND();
    for (Window* c : w->children)
        if (c->id == WORD(id))
            return c->hwnd;
    return HWND();
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = Get(hwnd);
    return w && IsChildWindow(w) ? int(w->id) : 0;
}

HTASK GetWindowTask(HWND hwnd) {
    Window* w = Get(hwnd);
    return w ? HTASK(WORD(w->task)) : HTASK();
}

// Looks at top-level windows from the top down. A null argument matches anything; the class may be
// given as a name or an atom.
HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    for (Window* w : Desktop()->children) {
        if (className && !(IS_INTRESOURCE(className) ? w->cls->atom == ATOM(std::uintptr_t(className))
                                                     : SameName(w->cls->name, className)))
            continue;
        if (windowName && !SameName(w->title, windowName))
            continue;
        return w->hwnd;
    }
    return HWND();
}

namespace {

// Windows may come and go while a callback runs: walk a snapshot, skipping the gone.
bool EnumChildren(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    Window* p = Get(parent);
    if (!p)
        return true;
    std::vector<HWND> list;
    list.reserve(p->children.size());
    for (Window* c : p->children)
        list.push_back(c->hwnd);
    for (HWND h : list) {
        if (!Get(h))
            continue;
        if (!proc(h, lParam))
            return false;
        if (!EnumChildren(h, proc, lParam))
            return false;
    }
    return true;
}

}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc || !Get(parent))
        return FALSE;
    // The result is ignored: a callback that stops early does not make the call fail.
    EnumChildren(parent, proc, lParam);
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    // 0xFFFF stands for the windows of every task.
    return EnumTaskWindows(HTASK(WORD(0xFFFF)), proc, lParam);
}

BOOL EnumTaskWindows(HTASK task, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc)
        return FALSE;
    // Collected before the first callback, so a callback may create or destroy windows freely.
    // Windows created meanwhile are not visited.
    std::vector<HWND> list;
    for (Window* w : Desktop()->children)
        if (task.value() == 0xFFFF || w->task == task.value())
            list.push_back(w->hwnd);
    for (HWND h : list)
        if (Get(h) && !proc(h, lParam))
            break;
    return TRUE;
}

// ---- text and words -------------------------------------------------------------------

int GetWindowText(HWND hwnd, LPSTR buffer, int count) {
    if (!Get(hwnd) || !buffer || count <= 0)
        return 0;
    // Asked of the window's procedure and not read from the title, so a window that keeps its text
    // elsewhere can answer for itself.
    return int(Send(hwnd, WM_GETTEXT, WPARAM(count), LPARAM(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    if (!Get(hwnd))
        return 0;
    return int(Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

void SetWindowText(HWND hwnd, LPCSTR text) {
    if (Get(hwnd))
        Send(hwnd, WM_SETTEXT, 0, LPARAM(text));
}

LONG GetWindowLong(HWND hwnd, int index) {
    Window* w = Get(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_WNDPROC: return LONG(w->proc);
    case GWL_STYLE: return LONG(w->style);
    case GWL_EXSTYLE: return LONG(w->exStyle);
    case GWW_ID: return w->id;
    case GWW_HINSTANCE: return w->hInstance.value();
    case GWW_HWNDPARENT: return GetParent(hwnd).value();
    }
    // All four bytes must lie inside the extra bytes; with 6 of them, index 2 is the last that
    // works. They are copied with memcpy because the offset need not be aligned.
    if (index >= 0 && std::size_t(index) + 4 <= w->extra.size()) {
        LONG v = 0;
        std::memcpy(&v, &w->extra[std::size_t(index)], 4);
        return v;
    }
    return 0;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = Get(hwnd);
    if (!w)
        return 0;
    // Read before the switch overwrites it, since the caller gets the previous value, as when a
    // program puts its own procedure on a window and keeps the old one to call.
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_WNDPROC: w->proc = WNDPROC(value); return old;
    case GWL_STYLE: w->style = DWORD(value); return old;
    case GWL_EXSTYLE: w->exStyle = DWORD(value); return old;
    case GWW_ID: w->id = WORD(value); return old;
    case GWW_HINSTANCE: w->hInstance = HINSTANCE(WORD(value)); return old;
    }
    if (index >= 0 && std::size_t(index) + 4 <= w->extra.size()) {
        std::memcpy(&w->extra[std::size_t(index)], &value, 4);
        return old;
    }
    return 0;
}

LONG SetWindowLong(HWND hwnd, int index, WNDPROC proc) {
    return SetWindowLong(hwnd, index, LONG(proc));
}

// Extra bytes come first. A named index goes through GetWindowLong() and keeps its low 16 bits.
WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = Get(hwnd);
    if (!w)
        return 0;
    if (index >= 0 && std::size_t(index) + 2 <= w->extra.size())
        return WORD(w->extra[std::size_t(index)] | (w->extra[std::size_t(index) + 1] << 8));
    return WORD(GetWindowLong(hwnd, index));
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = Get(hwnd);
    if (!w)
        return 0;
    if (index >= 0 && std::size_t(index) + 2 <= w->extra.size()) {
        WORD old = GetWindowWord(hwnd, index);
        w->extra[std::size_t(index)] = LOBYTE(value);
        w->extra[std::size_t(index) + 1] = HIBYTE(value);
        return old;
    }
    // Only these two named values are a word wide and may be set here. Other named indexes change
    // nothing and return 0.
    if (index == GWW_ID || index == GWW_HINSTANCE)
        return WORD(SetWindowLong(hwnd, index, LONG(value)));
    return 0;
}

// ---- the end of a task ----------------------------------------------------------------

namespace win16 {

// The order matters: windows are destroyed while their procedures can still be called, the queues
// are emptied after that because destruction may add to them, and classes go only when no window
// uses them. The procedures are forgotten last.
void UserTaskEnding(Task& task) {
    // Its windows go the ordinary way (the programs of other tasks whose procedures sit
    // on them hear of it), top-level and foreign-parented roots first.
    for (HWND h : AllWindows()) {
        Window* w = Get(h);
        if (!w || w->task != task.number)
            continue;
        // A child whose parent belongs to the same task goes when that parent does. One inside
        // another task's window has to be destroyed by itself.
        if (IsChildWindow(w) && w->parent->task == task.number)
            continue;
        DestroyWindow(h);
    }
    task.posted.clear();
    task.input.clear();
    TimersTaskEnding(task);
    // Instances of one program share its classes, which are registered under the module name, so
    // they stay until the last instance ends.
    bool lastInstance = true;
    for (Task* other : AllTasks())
        lastInstance = lastInstance && (other == &task || other->module != task.module);
    if (lastInstance)
        UnregisterModuleClasses(task.module);
    ForgetProceduresOf(task.data.get());
}

// Like UserTaskEnding() but without messages: no procedure of the windows is called. The same
// choice of roots applies, and Get() skips windows already freed along with an earlier one.
void UserDiscardTaskWindows(Task& task) {
    for (HWND h : AllWindows()) {
        Window* w = Get(h);
        if (w && w->task == task.number && !(IsChildWindow(w) && w->parent->task == task.number))
            FreeWindowSilently(w);
    }
    task.posted.clear();
    task.input.clear();
}

// The window may have gone between the sending and the delivery; the sender then gets 0.
LRESULT UserDeliverSent(const SentMessage& message) {
    Window* w = Get(message.hwnd);
    if (!w)
        return 0;
    return CallProcedure(w->proc, message.hwnd, message.message, message.wParam, message.lParam,
                         true);
}

namespace {

// The kernel ends tasks and hands them messages sent across tasks; these are the window
// manager's part in that. This file holds the window table, so whatever uses windows links
// it, and the hooks are in place before main.
[[maybe_unused]] const bool g_taskHooks = [] {
    SetTaskHooks({UserTaskEnding, UserDeliverSent, UserDiscardTaskWindows});
    return true;
}();

}  // namespace

void UserResetState() {
    // Tasks that would not end were dropped without the usual farewell.
    ForgetInstanceOwners();
    // Comes before the other resets because freeing windows still touches classes, atoms, menus,
    // the caret, the clipboard and timers.
    ResetWindows();
    ResetClasses();
    ResetAtoms();
    ResetWinpos();
    ResetInput();
    ResetProcedures();
    ResetMenus();
    ResetHooks();
    ResetCaret();
    ResetClipboard();
    ResetTimers();
}

}  // namespace win16
