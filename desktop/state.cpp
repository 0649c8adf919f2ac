/*
 * Turns a DesktopState into JSON text. One writer is handed by reference through the helpers, and
 * each appends its part where the writer stands, so the order of calls is the order of the fields
 * and every Begin needs its End. Session prints the result for `state` and parses it again for
 * `expect`, so renaming a field here also changes the paths that scenarios check.
 */
#include "desktop/state.h"

#include "desktop/json.h"
#include "win16/kernel/codepage.h"

#include <cstdio>

namespace desktop {

namespace {

// JSON text has to be UTF-8, so code page 932 bytes must not reach the writer unconverted.
void Text(JsonWriter& w, const char* key, const std::string& cp932) {
    w.Key(key).String(win16::cp932::ToUtf8(cp932));
}

// The four numbers are edges, not a size: [10,20,110,70] is 100 wide and 50 high.
void WriteRect(JsonWriter& w, const char* key, const Rect& r) {
    w.Key(key).BeginArray();
    for (int v : r)
        w.Number(v);
    w.EndArray();
}

// Writes only the array, so the caller must have written its key first.
void WriteMenu(JsonWriter& w, const std::vector<MenuItemState>& items) {
    w.BeginArray();
    for (const MenuItemState& item : items) {
        w.BeginObject();
        Text(w, "text", item.text);
        w.Key("id").Number(item.id);
        w.Key("grayed").Bool(item.grayed);
        w.Key("checked").Bool(item.checked);
        // An item without a popup has no "items" field at all, which also ends the recursion.
        if (!item.items.empty()) {
            w.Key("items");
            WriteMenu(w, item.items);
        }
        w.EndObject();
    }
    w.EndArray();
}

void WriteWindow(JsonWriter& w, const WindowState& win) {
    w.BeginObject();
    w.Key("hwnd").Number(win.hwnd);
    Text(w, "class", win.className);
    Text(w, "title", win.title);
    w.Key("id").Number(win.id);
    w.Key("task").Number(win.task);
    w.Key("parent").Number(win.parent);
    w.Key("owner").Number(win.owner);
    WriteRect(w, "rect", win.rect);
    WriteRect(w, "client", win.client);
    w.Key("visible").Bool(win.visible);
    w.Key("iconic").Bool(win.iconic);
    w.Key("enabled").Bool(win.enabled);
    char style[16];
    // A string, because JSON has no hexadecimal numbers. The text takes 11 bytes with its end,
    // well within the buffer.
    std::snprintf(style, sizeof style, "0x%08X", unsigned(win.style));
    w.Key("style").String(style);
    Text(w, "wndproc", win.wndproc);
    w.Key("props").BeginObject();
    for (const auto& [name, value] : win.props)
        w.Key(win16::cp932::ToUtf8(name)).Number(value);
    w.EndObject();
    // Tests whether the window has a list, not whether the list holds anything: an empty list box
    // still gets "items": [] and its "cursel".
    if (win.items) {
        w.Key("items").BeginArray();
        for (const ListItemState& item : *win.items) {
            w.BeginObject();
            if (item.data)
                w.Key("data").Number(*item.data);
            else
                Text(w, "text", item.text);
            WriteRect(w, "rect", item.rect);
            w.Key("selected").Bool(item.selected);
            w.EndObject();
        }
        w.EndArray();
        w.Key("cursel").Number(win.cursel);
    }
    // An edit and a combo box share the key "text", so a window may carry only one of editText and
    // comboText, or the key would appear twice.
    if (win.editText) {
        Text(w, "text", *win.editText);
        w.Key("sel").BeginArray().Number(win.sel.first).Number(win.sel.second).EndArray();
    }
    if (win.comboText)
        Text(w, "text", *win.comboText);
    // Asks whether the value is present; a closed combo box still prints false.
    if (win.dropped)
        w.Key("dropped").Bool(*win.dropped);
    if (win.defaultButton)
        w.Key("default").Bool(*win.defaultButton);
    if (win.menu) {
        w.Key("menu");
        WriteMenu(w, *win.menu);
    }
    // Written even when empty, unlike the optional fields above.
    w.Key("children").BeginArray();
    for (const WindowState& child : win.children)
        WriteWindow(w, child);
    w.EndArray();
    w.EndObject();
}

}  // namespace

std::string StateToJson(const DesktopState& s) {
    JsonWriter w;
    w.BeginObject();
    w.Key("screen").BeginObject().Key("w").Number(s.screenWidth).Key("h").Number(s.screenHeight).EndObject();
    w.Key("tasks").BeginArray();
    for (const TaskState& t : s.tasks) {
        w.BeginObject().Key("task").Number(t.task);
        Text(w, "module", t.module);
        Text(w, "path", t.path);
        w.EndObject();
    }
    w.EndArray();
    w.Key("focus").Number(s.focus);
    w.Key("active").Number(s.active);
    w.Key("windows").BeginArray();
    for (const WindowState& win : s.windows)
        WriteWindow(w, win);
    w.EndArray();
    w.Key("classes").BeginArray();
    for (const ClassState& c : s.classes) {
        w.BeginObject();
        Text(w, "name", c.name);
        Text(w, "module", c.module);
        w.Key("icon").Number(c.icon);
        w.EndObject();
    }
    w.EndArray();
    w.Key("atoms").BeginArray();
    for (const AtomState& a : s.atoms) {
        w.BeginObject();
        Text(w, "name", a.name);
        w.Key("count").Number(a.count);
        w.EndObject();
    }
    w.EndArray();
    w.Key("held").BeginObject();
    // Kinds with a count of zero are written too, so a path to any kind exists for each listed
    // module.
    for (const auto& [module, counts] : s.held) {
        w.Key(win16::cp932::ToUtf8(module)).BeginObject();
        for (int k = 0; k < win16::kHeldKinds; ++k)
            w.Key(win16::HeldName(win16::Held(k))).Number(counts[std::size_t(k)]);
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    return w.Text();
}

}  // namespace desktop
