/*
 * Checks the JSON text of the desktop's state by exact comparison, with no session running. The
 * first test drives JsonWriter directly for commas, nesting and escapes. The second fills a
 * DesktopState by hand and compares what StateToJson makes of it with one string put together from
 * pieces. The order of keys and the leaving out of unset fields are therefore fixed here, and a
 * change to either needs the expected text changed too.
 */
#include "desktop/json.h"
#include "desktop/state.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonWriter, NestingCommasAndEscapes) {
    desktop::JsonWriter w;
    w.BeginObject()
        .Key("a").Number(-1)
        .Key("b").BeginArray().Bool(true).Bool(false).BeginObject().EndObject().BeginArray().EndArray().EndArray()
        .Key("q\"").String("x\\y\n\t\r\x01\x7F é 日")
        .Key("bad").String("\xFF\xE3\x81")
        .EndObject();
    EXPECT_TRUE(w.Complete());
    EXPECT_EQ(w.Text(),
              "{\"a\":-1,\"b\":[true,false,{},[]],\"q\\\"\":\"x\\\\y\\n\\t\\r\\u0001\\u007F é 日\","
              "\"bad\":\"\\\\xFF\\\\xE3\\\\x81\"}");
}

TEST(StateJson, TheWholeShape) {
    desktop::DesktopState s;
    s.screenWidth = 640;
    s.screenHeight = 480;
    s.tasks.push_back({1, "PROGMAN", "C:\\WINDOWS\\PROGMAN.EXE"});
    s.focus = 12;
    s.active = 10;

    desktop::WindowState group;
    group.hwnd = 12;
    group.className = "PMGroup";
    group.title = "\x83\x81\x83\x43\x83\x93";  // メイン
    // Printed in decimal, 65280, while the style is printed as a hexadecimal string.
    group.id = 0xFF00;
    group.task = 1;
    group.parent = 11;
    group.rect = {10, 20, 46, 56};
    group.client = {10, 20, 46, 56};
    group.visible = true;
    group.iconic = true;
    group.style = 0x56CF0000;
    group.wndproc = "KESTRIL";
    group.props = {{"Kestrilon:PMChild:Icon", 40}};

    desktop::WindowState list;
    list.hwnd = 20;
    list.className = "ListBox";
    // A text item, and an item of an owner-drawn list without strings: its data instead.
    list.items = std::vector<desktop::ListItemState>{{"a", {0, 0, 10, 16}, true},
                                                     {"", {0, 16, 10, 32}, false, 4660}};
    list.cursel = 0;
    desktop::WindowState edit;
    edit.hwnd = 21;
    edit.className = "Edit";
    edit.editText = "abc";
    edit.sel = {1, 3};
    desktop::WindowState button;
    button.hwnd = 22;
    button.className = "Button";
    button.defaultButton = true;

    desktop::WindowState frame;
    frame.hwnd = 10;
    frame.className = "Progman";
    // The list holds copies, so the children have to be filled in before this line.
    frame.children = {group, list, edit, button};
    // Exit has no items of its own, so its JSON has no items key; 0x64 comes out as 100.
    desktop::MenuItemState popup{"File", 0, false, false, {{"Exit", 0x64, true, true, {}}}};
    frame.menu = std::vector<desktop::MenuItemState>{popup};
    s.windows.push_back(frame);
    s.classes.push_back({"PMGroup", "PROGMAN", 0});
    s.atoms.push_back({"Kestrilon:PMChild:Icon", 2});
    // Six counts for seven keys, in the order windows, icons, properties, atoms, menus, gdi,
    // global; the last is left to its default of 0.
    s.held["KESTRIL"] = {0, 1, 3, 1, 0, 0};

    std::string window12 =
        "{\"hwnd\":12,\"class\":\"PMGroup\",\"title\":\"メイン\",\"id\":65280,\"task\":1,\"parent\":11,"
        "\"owner\":0,\"rect\":[10,20,46,56],\"client\":[10,20,46,56],\"visible\":true,\"iconic\":true,"
        "\"enabled\":true,\"style\":\"0x56CF0000\",\"wndproc\":\"KESTRIL\","
        "\"props\":{\"Kestrilon:PMChild:Icon\":40},\"children\":[]}";
    // The fields that the frame, list, edit and button leave at their defaults; enabled is the one
    // that defaults to true.
    std::string plain = "\"id\":0,\"task\":0,\"parent\":0,\"owner\":0,\"rect\":[0,0,0,0],\"client\":[0,0,0,0],"
                        "\"visible\":false,\"iconic\":false,\"enabled\":true,\"style\":\"0x00000000\","
                        "\"wndproc\":\"\",\"props\":{}";
    // Fields that only some windows have stand between props and children, and an item with data
    // shows it in place of its text.
    std::string expected =
        "{\"screen\":{\"w\":640,\"h\":480},"
        "\"tasks\":[{\"task\":1,\"module\":\"PROGMAN\",\"path\":\"C:\\\\WINDOWS\\\\PROGMAN.EXE\"}],"
        "\"focus\":12,\"active\":10,"
        "\"windows\":[{\"hwnd\":10,\"class\":\"Progman\",\"title\":\"\"," + plain +
        ",\"menu\":[{\"text\":\"File\",\"id\":0,\"grayed\":false,\"checked\":false,"
        "\"items\":[{\"text\":\"Exit\",\"id\":100,\"grayed\":true,\"checked\":true}]}],"
        "\"children\":[" + window12 +
        ",{\"hwnd\":20,\"class\":\"ListBox\",\"title\":\"\"," + plain +
        ",\"items\":[{\"text\":\"a\",\"rect\":[0,0,10,16],\"selected\":true},"
        "{\"data\":4660,\"rect\":[0,16,10,32],\"selected\":false}],\"cursel\":0,\"children\":[]}"
        ",{\"hwnd\":21,\"class\":\"Edit\",\"title\":\"\"," + plain +
        ",\"text\":\"abc\",\"sel\":[1,3],\"children\":[]}"
        ",{\"hwnd\":22,\"class\":\"Button\",\"title\":\"\"," + plain +
        ",\"default\":true,\"children\":[]}]}],"
        "\"classes\":[{\"name\":\"PMGroup\",\"module\":\"PROGMAN\",\"icon\":0}],"
        "\"atoms\":[{\"name\":\"Kestrilon:PMChild:Icon\",\"count\":2}],"
        "\"held\":{\"KESTRIL\":{\"windows\":0,\"icons\":1,\"properties\":3,\"atoms\":1,\"menus\":0,\"gdi\":0,\"global\":0}}}";
    EXPECT_EQ(desktop::StateToJson(s), expected);
}

}  // namespace
