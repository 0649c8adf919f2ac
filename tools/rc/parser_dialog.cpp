// Dialog templates and their control statements.
#include "parser.h"

#include "win16/controls/controls.h"
#include "win16/user/user.h"

namespace rc {

// Takes the signed range only, unlike WordValue: 40000 would turn into -25536 in an INT16, so it
// is an error.
INT16 Parser::Coordinate() {
    Where where = Peek().where;
    std::int64_t v = Expression();
    if (v < -32768 || v > 32767)
        Fail(where, "a coordinate does not fit in 16 bits");
    return INT16(v);
}

void Parser::Rect(INT16& x, INT16& y, INT16& cx, INT16& cy) {
    x = Coordinate();
    Expect(',');
    y = Coordinate();
    Expect(',');
    cx = Coordinate();
    Expect(',');
    cy = Coordinate();
}

// Anything but a quoted string is read as an expression, so a bare name must stand for a number.
win16::ResourceName Parser::Text() {
    win16::ResourceName n;
    if (Peek().kind == Tok::String) {
        n.text = Next().text;
    } else {
        n.isNumber = true;
        n.number = WordValue("a text or number");
    }
    return n;
}

// The header lines between the rectangle and BEGIN may come in any order; when one is repeated,
// the last holds.
win16::DialogTemplate Parser::Dialog() {
    win16::DialogTemplate d;
    Rect(d.x, d.y, d.cx, d.cy);
    d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    bool captioned = false, font = false;
    while (!AtBegin()) {
        if (Peek().kind == Tok::End)
            Fail(Peek().where, "BEGIN expected at the end of the script");
        const Token& t = Next();
        if (IsName(t, "STYLE")) {
            // Starts from 0, so a STYLE line replaces the defaults above instead of adding to
            // them.
            d.style = Style(0);
        } else if (IsName(t, "CAPTION")) {
            d.caption = ExpectString();
            captioned = true;
        } else if (IsName(t, "FONT")) {
            d.pointSize = WordValue("a point size");
            Expect(',');
            d.faceName = ExpectString();
            font = true;
        } else if (IsName(t, "MENU")) {
            Name n = ResourceName();
            d.menu.isNumber = n.text.empty();
            d.menu.number = n.id;
            d.menu.text = n.text;
        } else if (IsName(t, "CLASS")) {
            d.className = ExpectString();
        } else {
            Fail(t.where, "STYLE, CAPTION, FONT, MENU, CLASS or BEGIN expected");
        }
    }
    // Added after the loop, so that a STYLE line following CAPTION or FONT cannot drop these bits.
    // DS_SETFONT says that the template holds a point size and a face name.
    if (captioned)
        d.style |= WS_CAPTION;
    if (font)
        d.style |= DS_SETFONT;
    ExpectBegin();
    while (More())
        d.items.push_back(Control());
    ExpectEnd();
    // The binary template keeps its item count in one byte.
    if (d.items.size() > 255)
        Fail(Peek().where, "a dialog holds at most 255 controls");
    return d;
}

// The statement kinds differ in which fields they have and in what order, so each branch reads its
// own and picks the class and default style; the last lines are common to them.
win16::DialogItemTemplate Parser::Control() {
    const Token& t = Next();
    if (t.kind != Tok::Name)
        Fail(t.where, "a control statement expected");
    const std::string kind = t.text;
    win16::DialogItemTemplate c;
    const DWORD base = WS_CHILD | WS_VISIBLE;
    DWORD style = base;
    auto id = [&] { c.id = WordValue("a control id"); };
    // The optional last style works on the kind's defaults, so NOT WS_TABSTOP on a PUSHBUTTON
    // takes off the bit set for it. The branches must therefore add their own bits before the
    // call.
    auto tailStyle = [&] {
        if (Accept(','))
            style = Style(style);
    };
    if (kind == "CONTROL") {
        c.text = Text();
        Expect(',');
        id();
        Expect(',');
        if (Peek().kind == Tok::String) {
            c.className = Next().text;
        } else {
            // An unquoted class must be a predefined one; a quoted one may name another class.
            const Token& cls = Next();
            if (cls.kind != Tok::Name || !win16::DialogClassByte(cls.text))
                Fail(cls.where, "a control class expected");
            c.className = cls.text;
        }
        // A class byte of 0 means no predefined class, and the script's own name is kept.
        c.classByte = win16::DialogClassByte(c.className);
        if (c.classByte)
            c.className = win16::DialogClassName(c.classByte);
        Expect(',');
        // Here the style is required and comes before the rectangle.
        style = Style(base);
        Expect(',');
        Rect(c.x, c.y, c.cx, c.cy);
    } else if (kind == "LTEXT" || kind == "CTEXT" || kind == "RTEXT") {
        c.text = Text();
        Expect(',');
        id();
        Expect(',');
        Rect(c.x, c.y, c.cx, c.cy);
        c.classByte = win16::kDialogClassStatic;
        style |= (kind == "LTEXT" ? DWORD(SS_LEFT) : kind == "CTEXT" ? DWORD(SS_CENTER) : DWORD(SS_RIGHT)) | WS_GROUP;
        tailStyle();
    } else if (kind == "ICON") {
        c.text = Text();
        Expect(',');
        id();
        Expect(',');
        c.x = Coordinate();
        Expect(',');
        c.y = Coordinate();
        c.classByte = win16::kDialogClassStatic;
        style |= DWORD(SS_ICON);
        // The size may be left out, and a style can follow only when it is given.
        if (Accept(',')) {
            c.cx = Coordinate();
            Expect(',');
            c.cy = Coordinate();
            tailStyle();
        }
    } else if (kind == "EDITTEXT" || kind == "LISTBOX") {
        // These two have no text field and begin with the id.
        id();
        Expect(',');
        Rect(c.x, c.y, c.cx, c.cy);
        if (kind == "EDITTEXT") {
            c.classByte = win16::kDialogClassEdit;
            style |= DWORD(ES_LEFT) | WS_BORDER | WS_TABSTOP;
        } else {
            c.classByte = win16::kDialogClassListBox;
            style |= DWORD(LBS_NOTIFY) | WS_BORDER;
        }
        tailStyle();
    } else if (kind == "PUSHBUTTON" || kind == "DEFPUSHBUTTON") {
        c.text = Text();
        Expect(',');
        id();
        Expect(',');
        Rect(c.x, c.y, c.cx, c.cy);
        c.classByte = win16::kDialogClassButton;
        style |= (kind == "PUSHBUTTON" ? DWORD(BS_PUSHBUTTON) : DWORD(BS_DEFPUSHBUTTON)) | WS_TABSTOP;
        tailStyle();
    } else {
        Fail(t.where, "unknown control statement " + kind);
    }
    // The kinds other than CONTROL set only the class byte and get their class name here.
    if (c.classByte)
        c.className = win16::DialogClassName(c.classByte);
    c.style = style;
    return c;
}

}  // namespace rc
