// The edit control (class "EDIT"), single-line.
//
// One private descriptor per window (EDIT_DESCR, kept with the window through
// window_state.h) holds the state; its text, selection and undo step are an EditText
// (edit_text.h). The EDIT_* helpers take the descriptor; every notification to the parent
// goes through EDIT_Notify. The control calls only the platform's public API.
//
// A change of the text is reported in the order of Windows: EN_MAXTEXT when input was cut
// to the limit, EN_HSCROLL when the view scrolls to keep the caret in sight, EN_UPDATE,
// then the new text is drawn (the change is shown before the next notification), then
// EN_CHANGE. WM_SETTEXT reports EN_UPDATE and EN_CHANGE as well, as Windows 3.1 does for a
// single-line edit. EM_LIMITTEXT limits what the user and EM_REPLACESEL put in, never
// WM_SETTEXT.
//
// Choices where Windows 3.1 leaves room:
// - Left and Right without Shift on a selection put the caret at its start or end.
// - Up and Down move as Left and Right do (there is one line).
// - Words for Ctrl+Left/Right and the double click are runs of one kind of character
//   (ASCII, half-width kana, double-byte) between blanks; a password is one word.
// - Without ES_AUTOHSCROLL, input that would not fit the width is refused with a beep and
//   EN_MAXTEXT; the view still scrolls to the caret when a program sets a longer text.
// - Copy and cut are refused while a password character hides the text.
#include "win16/controls/control_colors.h"
#include "win16/controls/controls.h"
#include "win16/controls/edit_text.h"
#include "win16/gdi/gdi.h"
#include "win16/kernel/global.h"
#include "win16/user/window_state.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace win16 {
namespace {

using edit::EditText;

constexpr int kMargin = 2;                 // pixels between the client edge and the text
constexpr std::size_t kMaxText = 0xFFFE;   // 16-bit positions; 0xFFFF means "the end"
constexpr std::size_t kDefaultLimit = 0x7FFF;
constexpr UINT kScrollTimer = 1;           // keeps a drag outside the control scrolling
constexpr UINT kScrollInterval = 100;      // milliseconds between steps

struct EDIT_DESCR {
    HWND self;
    HWND parent;  // notifications and WM_CTLCOLOR go there
    UINT id = 0;
    EditText text;
    std::size_t limit = kDefaultLimit;
    bool modified = false;
    char password = 0;  // the character shown for each character, 0 for none
    HFONT font;         // 0: the system font
    int line_height = 16;
    int x_offset = 0;   // pixels of text scrolled out at the left
    bool in_focus = false;
    bool captured = false;
    bool timer = false;  // kScrollTimer runs
    int drag_x = 0;     // the mouse's last client x while it drags
    // After a double click the drag extends by words, keeping the first word selected.
    bool drag_words = false;
    std::size_t word_start = 0, word_end = 0;
    BYTE pending_lead = 0;  // first byte of a double-byte character being typed

    // Widths of characters in the current font, filled as characters are met.
    std::array<INT16, 256> single_width;
    std::unordered_map<WORD, INT16> double_width;
    // The x of every byte position of the text (a trail byte has its character's x) and
    // where characters start, for the text they were made for. A change of the text makes
    // them anew from its first changed byte on, so typing at the end costs the same for a
    // long text as for a short one; a change of the font or the password makes them whole.
    std::string layout_text;
    std::vector<int> xs;
    std::vector<char> starts;
    bool layout_dirty = true;
    // The first byte changed since the last change was drawn: only from there on is the
    // line drawn again (typing at the end draws one character, not the line).
    std::size_t changed_from = std::string::npos;
};

std::shared_ptr<EDIT_DESCR> EDIT_Find(HWND hwnd) { return GetWindowState<EDIT_DESCR>(hwnd); }

DWORD Style(const EDIT_DESCR& d) { return DWORD(GetWindowLong(d.self, GWL_STYLE)); }
bool IsReadOnly(const EDIT_DESCR& d) { return (Style(d) & ES_READONLY) != 0; }
bool AutoScrolls(const EDIT_DESCR& d) { return (Style(d) & ES_AUTOHSCROLL) != 0; }

edit::Case CaseOf(const EDIT_DESCR& d) {
    DWORD style = Style(d);
    if (style & ES_UPPERCASE)
        return edit::Case::Upper;
    if (style & ES_LOWERCASE)
        return edit::Case::Lower;
    return edit::Case::Keep;
}

void EDIT_Notify(EDIT_DESCR& d, WORD code) {
    if (d.parent && IsWindow(d.parent))
        SendMessage(d.parent, WM_COMMAND, WPARAM(d.id), MAKELPARAM(d.self.value(), code));
}

// --- Measuring --------------------------------------------------------------------------

HGDIOBJ EDIT_Font(const EDIT_DESCR& d) { return d.font ? HGDIOBJ(d.font) : GetStockObject(SYSTEM_FONT); }

void EDIT_ForgetWidths(EDIT_DESCR& d) {
    d.single_width.fill(-1);
    d.double_width.clear();
    d.layout_dirty = true;
}

void EDIT_MeasureFont(EDIT_DESCR& d) {
    EDIT_ForgetWidths(d);
    int height = ControlFontHeight(d.self, d.font);
    d.line_height = height > 0 ? height : 16;
}

// Measures the characters of `text` that are not known yet, in one DC.
void EDIT_LearnWidths(EDIT_DESCR& d, std::string_view text) {
    HDC dc;
    HGDIOBJ old;
    auto measure = [&](const char* bytes, int n) {
        if (!dc) {
            dc = GetDC(d.self);
            if (dc)
                old = SelectObject(dc, EDIT_Font(d));
        }
        return dc ? INT16(LOWORD(GetTextExtent(dc, bytes, n))) : INT16(n * 8);
    };
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = edit::CharBytes(text, i);
        auto lead = static_cast<unsigned char>(text[i]);
        if (n == 2) {
            WORD code = WORD(lead << 8 | static_cast<unsigned char>(text[i + 1]));
            if (!d.double_width.count(code))
                d.double_width[code] = measure(text.data() + i, 2);
        } else if (d.single_width[lead] < 0) {
            d.single_width[lead] = measure(text.data() + i, 1);
        }
        i += n;
    }
    if (dc) {
        SelectObject(dc, old);
        ReleaseDC(d.self, dc);
    }
}

// The width of the character at `pos` of `text` as shown (a password shows its character).
int EDIT_CharWidth(const EDIT_DESCR& d, std::string_view text, std::size_t pos) {
    if (d.password)
        return d.single_width[static_cast<unsigned char>(d.password)];
    if (edit::CharBytes(text, pos) == 2) {
        auto it = d.double_width.find(WORD(static_cast<unsigned char>(text[pos]) << 8 |
                                           static_cast<unsigned char>(text[pos + 1])));
        return it == d.double_width.end() ? 0 : it->second;
    }
    return d.single_width[static_cast<unsigned char>(text[pos])];
}

// The width `text` takes as shown.
int EDIT_TextWidth(EDIT_DESCR& d, std::string_view text) {
    EDIT_LearnWidths(d, d.password ? std::string_view(&d.password, 1) : text);
    int width = 0;
    for (std::size_t i = 0; i < text.size(); i += edit::CharBytes(text, i))
        width += EDIT_CharWidth(d, text, i);
    return width;
}

const std::vector<int>& EDIT_Layout(EDIT_DESCR& d) {
    const std::string& text = d.text.Text();
    if (!d.layout_dirty && d.layout_text == text)
        return d.xs;
    // Before the first changed byte nothing moved: the character that holds it is the first
    // to measure again.
    std::size_t from = 0;
    if (!d.layout_dirty) {
        const std::string& old = d.layout_text;
        std::size_t common = std::min(old.size(), text.size());
        from = std::size_t(std::mismatch(old.begin(), old.begin() + common, text.begin()).first - old.begin());
        while (from > 0 && !d.starts[from])
            --from;
    }
    EDIT_LearnWidths(d, d.password ? std::string_view(&d.password, 1) : std::string_view(text).substr(from));
    int x = from ? d.xs[from] : 0;
    d.xs.resize(text.size() + 1);
    d.starts.resize(text.size() + 1);
    for (std::size_t i = from; i < text.size();) {
        std::size_t n = edit::CharBytes(text, i);
        d.xs[i] = x;
        d.starts[i] = 1;
        if (n == 2) {
            d.xs[i + 1] = x;
            d.starts[i + 1] = 0;
        }
        x += EDIT_CharWidth(d, text, i);
        i += n;
    }
    d.xs[text.size()] = x;
    d.starts[text.size()] = 1;
    d.layout_text = text;
    d.layout_dirty = false;
    d.changed_from = std::min(d.changed_from, from);
    return d.xs;
}

// --- Geometry ---------------------------------------------------------------------------

struct Frame {
    RECT client;
    RECT format;  // where text is drawn: the client area less the margins, one line high
};

Frame EDIT_Frame(const EDIT_DESCR& d) {
    Frame f;
    GetClientRect(d.self, &f.client);
    int top = std::max(0, (f.client.bottom - d.line_height) / 2);
    SetRect(&f.format, kMargin, top, std::max(kMargin, f.client.right - kMargin), top + d.line_height);
    return f;
}

int FormatWidth(const Frame& f) { return f.format.right - f.format.left; }

// The client x of a text position.
int EDIT_XOf(EDIT_DESCR& d, const Frame& f, std::size_t pos) {
    return f.format.left - d.x_offset + EDIT_Layout(d)[pos];
}

// The character boundary nearest to client x (the text's ends outside it).
std::size_t EDIT_PosFromX(EDIT_DESCR& d, const Frame& f, int x) {
    const std::vector<int>& xs = EDIT_Layout(d);
    const std::string& text = d.text.Text();
    int tx = x - f.format.left + d.x_offset;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos + edit::CharBytes(text, pos);
        if (tx < (xs[pos] + xs[next] + 1) / 2)
            break;
        pos = next;
    }
    return pos;
}

void EDIT_UpdateCaret(EDIT_DESCR& d) {
    if (!d.in_focus)
        return;
    Frame f = EDIT_Frame(d);
    SetCaretPos(EDIT_XOf(d, f, d.text.Caret()), f.format.top);
}

void EDIT_Invalidate(EDIT_DESCR& d) { InvalidateRect(d.self, nullptr, FALSE); }

// Scrolls the view so that the caret shows, by a third of the width at a time. The view
// does not go past the end of the text, except by that third while the caret stands at the
// end (typing there then scrolls now and then, not at every character). Reports
// EN_HSCROLL when it moved.
void EDIT_ScrollToCaret(EDIT_DESCR& d) {
    Frame f = EDIT_Frame(d);
    const int width = FormatWidth(f);
    const std::vector<int>& xs = EDIT_Layout(d);
    const int caret = xs[d.text.Caret()];
    const int total = xs.back();
    int most = std::max(0, total - width);
    if (caret == total && total > width)
        most += width / 3;
    // The caret may stand on the right edge of the text's width: it is drawn in the margin.
    int offset = d.x_offset;
    if (caret < offset)
        offset = std::max(0, caret - width / 3);
    else if (caret > offset + width)
        offset = caret - width + width / 3;
    offset = std::max(0, std::min(offset, most));
    if (offset == d.x_offset)
        return;
    d.x_offset = offset;
    EDIT_Invalidate(d);
    EDIT_Notify(d, EN_HSCROLL);
}

// After the caret or the selection moved (the text is the same).
void EDIT_SelectionMoved(EDIT_DESCR& d, std::size_t oldStart, std::size_t oldEnd) {
    if (d.text.SelStart() != oldStart || d.text.SelEnd() != oldEnd)
        EDIT_Invalidate(d);
    EDIT_ScrollToCaret(d);
    if (IsWindow(d.self))
        EDIT_UpdateCaret(d);
}

void EDIT_MoveCaret(EDIT_DESCR& d, std::size_t pos, bool extend) {
    std::size_t start = d.text.SelStart(), end = d.text.SelEnd();
    d.text.MoveCaret(pos, extend);
    EDIT_SelectionMoved(d, start, end);
}

// --- Changes of the text ----------------------------------------------------------------

// Called before the text changes: a selection on screen is drawn again with the text, even
// where the new text begins with the same bytes as the old.
void EDIT_BeforeChange(EDIT_DESCR& d) {
    if (d.text.HasSelection())
        d.changed_from = std::min(d.changed_from, d.text.SelStart());
}

// Reports and shows a change made to the text: EN_HSCROLL (if the view moves), EN_UPDATE,
// the new text drawn, EN_CHANGE. False when the control went during a notification.
bool EDIT_Changed(EDIT_DESCR& d, bool byUser) {
    if (byUser)
        d.modified = true;
    EDIT_Layout(d);
    const std::size_t from = std::min(d.changed_from, d.text.Length());
    d.changed_from = std::string::npos;
    EDIT_ScrollToCaret(d);  // a scroll draws everything anew
    if (!IsWindow(d.self))
        return false;
    EDIT_Notify(d, EN_UPDATE);
    if (!IsWindow(d.self))
        return false;
    Frame f = EDIT_Frame(d);
    RECT changed = f.client;
    changed.left = INT16(std::clamp(EDIT_XOf(d, f, from), 0, int(f.client.right)));
    InvalidateRect(d.self, &changed, FALSE);
    UpdateWindow(d.self);
    EDIT_UpdateCaret(d);
    EDIT_Notify(d, EN_CHANGE);
    return IsWindow(d.self);
}

// Puts `input` in place of the selection as typing, a paste or EM_REPLACESEL do: its first
// line, case folded, cut to the limit (and without ES_AUTOHSCROLL to the width) at a
// character boundary. A cut reports EN_MAXTEXT, and beeps for the user.
void EDIT_Replace(EDIT_DESCR& d, std::string_view input, edit::Change kind, bool byUser) {
    std::string folded;
    try {
        folded = edit::FoldCase(edit::FirstLine(input), CaseOf(d));
    } catch (const std::bad_alloc&) {
        EDIT_Notify(d, EN_ERRSPACE);
        return;
    }
    const std::size_t kept = d.text.Length() - (d.text.SelEnd() - d.text.SelStart());
    const std::size_t room = kept < d.limit ? d.limit - kept : 0;
    std::string_view insert = edit::FitInsert(folded, room);
    bool cut = insert.size() < edit::FitInsert(folded, folded.size()).size();
    if (!AutoScrolls(d) && !insert.empty()) {
        const std::string& text = d.text.Text();
        std::size_t start = d.text.SelStart(), end = d.text.SelEnd();
        int width = EDIT_TextWidth(d, std::string_view(text).substr(0, start)) +
                    EDIT_TextWidth(d, std::string_view(text).substr(end));
        const int room_x = FormatWidth(EDIT_Frame(d));
        std::size_t fits = 0;
        for (std::size_t i = 0; i < insert.size();) {
            std::size_t n = edit::CharBytes(insert, i);
            width += d.password ? EDIT_CharWidth(d, insert, i) : EDIT_TextWidth(d, insert.substr(i, n));
            if (width > room_x)
                break;
            i += n;
            fits = i;
        }
        if (fits < insert.size()) {
            insert = insert.substr(0, fits);
            cut = true;
        }
    }
    if (cut) {
        if (byUser)
            MessageBeep(0);
        EDIT_Notify(d, EN_MAXTEXT);
        if (!IsWindow(d.self))
            return;
    }
    if (insert.empty() && !d.text.HasSelection())
        return;
    try {
        EDIT_BeforeChange(d);
        d.text.ReplaceSelection(insert, kind);
    } catch (const std::bad_alloc&) {
        EDIT_Notify(d, EN_ERRSPACE);
        return;
    }
    EDIT_Changed(d, true);
}

void EDIT_Delete(EDIT_DESCR& d, bool forward) {
    if (IsReadOnly(d))
        return;
    EDIT_BeforeChange(d);
    if (d.text.Delete(forward))
        EDIT_Changed(d, true);
}

LRESULT EDIT_SetText(EDIT_DESCR& d, const char* text) {
    std::string_view value = text && !IS_INTRESOURCE(text) ? std::string_view(text) : std::string_view();
    bool fits = true;
    EDIT_BeforeChange(d);
    try {
        std::string_view kept = edit::FitInsert(value, kMaxText);
        fits = kept.size() == value.size();
        d.text.SetText(edit::FoldCase(kept, CaseOf(d)));
    } catch (const std::bad_alloc&) {
        d.text.SetText({});
        fits = false;
    }
    d.modified = false;
    d.x_offset = 0;
    if (!fits)
        EDIT_Notify(d, EN_ERRSPACE);
    if (!IsWindow(d.self))
        return FALSE;
    EDIT_Changed(d, false);
    return fits ? TRUE : FALSE;
}

LRESULT EDIT_GetText(EDIT_DESCR& d, WPARAM size, char* buffer) {
    if (!buffer || size == 0)
        return 0;
    std::string_view kept = edit::FitInsert(d.text.Text(), std::size_t(size) - 1);
    std::memcpy(buffer, kept.data(), kept.size());
    buffer[kept.size()] = 0;
    return LRESULT(kept.size());
}

// EM_SETSEL in the Windows 3.1 form: start in the low word, end in the high word, 0xFFFF
// for the end; a start of 0xFFFF only removes the selection. A single-line edit selects
// from the lower position to the higher whatever the order, with the caret at the higher.
void EDIT_SetSel(EDIT_DESCR& d, WORD start, WORD end) {
    std::size_t oldStart = d.text.SelStart(), oldEnd = d.text.SelEnd();
    if (start == 0xFFFF) {
        d.text.MoveCaret(d.text.Caret(), false);
    } else {
        std::size_t s = start, e = end == 0xFFFF ? d.text.Length() : std::size_t(end);
        d.text.SetSelection(std::min(s, e), std::max(s, e));
    }
    EDIT_SelectionMoved(d, oldStart, oldEnd);
}

// --- The clipboard ----------------------------------------------------------------------

bool EDIT_Hidden(const EDIT_DESCR& d) { return d.password != 0; }

void EDIT_Copy(EDIT_DESCR& d) {
    if (!d.text.HasSelection() || EDIT_Hidden(d))
        return;
    std::string_view selected = std::string_view(d.text.Text()).substr(d.text.SelStart(),
                                                                      d.text.SelEnd() - d.text.SelStart());
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(selected.size() + 1));
    if (!data) {
        EDIT_Notify(d, EN_ERRSPACE);
        return;
    }
    if (char* bytes = static_cast<char*>(GlobalLock(data))) {
        std::memcpy(bytes, selected.data(), selected.size());
        bytes[selected.size()] = 0;
        GlobalUnlock(data);
    }
    if (!OpenClipboard(d.self)) {
        GlobalFree(data);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_TEXT, ToHandle(data)))
        GlobalFree(data);
    CloseClipboard();
}

void EDIT_Paste(EDIT_DESCR& d) {
    if (IsReadOnly(d) || !IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(d.self))
        return;
    std::string text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        HGLOBAL memory(data);
        if (const char* bytes = static_cast<const char*>(GlobalLock(memory))) {
            DWORD size = GlobalSize(memory);
            text.assign(bytes, strnlen(bytes, size));
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    EDIT_Replace(d, text, edit::Change::Other, true);
}

void EDIT_Clear(EDIT_DESCR& d) {
    if (IsReadOnly(d) || !d.text.HasSelection())
        return;
    EDIT_BeforeChange(d);
    d.text.ReplaceSelection({}, edit::Change::Other);
    EDIT_Changed(d, true);
}

void EDIT_Cut(EDIT_DESCR& d) {
    if (IsReadOnly(d) || EDIT_Hidden(d))
        return;
    EDIT_Copy(d);
    EDIT_Clear(d);
}

void EDIT_Undo(EDIT_DESCR& d) {
    if (IsReadOnly(d))
        return;
    EDIT_BeforeChange(d);
    if (d.text.Undo())
        EDIT_Changed(d, true);
}

// --- Painting ---------------------------------------------------------------------------

// The bytes shown for text [start, end): the text itself or one password character each.
std::string EDIT_Shown(const EDIT_DESCR& d, std::size_t start, std::size_t end) {
    const std::string& text = d.text.Text();
    if (!d.password)
        return text.substr(start, end - start);
    std::string shown;
    for (std::size_t i = start; i < end; i += edit::CharBytes(text, i))
        shown += d.password;
    return shown;
}

void EDIT_PaintRun(EDIT_DESCR& d, HDC dc, const Frame& f, std::size_t start, std::size_t end) {
    if (start >= end)
        return;
    RECT r;
    SetRect(&r, std::max<int>(f.format.left, EDIT_XOf(d, f, start)), f.format.top,
            std::min<int>(f.format.right, EDIT_XOf(d, f, end)), f.format.bottom);
    if (r.left >= r.right)
        return;
    std::string shown = EDIT_Shown(d, start, end);
    ExtTextOut(dc, EDIT_XOf(d, f, start), f.format.top, ETO_OPAQUE | ETO_CLIPPED, &r, shown.c_str(),
               UINT(shown.size()), nullptr);
}

void EDIT_Paint(EDIT_DESCR& d) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(d.self, &ps);
    if (!dc)
        return;
    Frame f = EDIT_Frame(d);
    int saved = SaveDC(dc);
    SelectObject(dc, EDIT_Font(d));
    HBRUSH background = ControlColors(d.parent, d.self, dc, CTLCOLOR_EDIT);
    FillRect(dc, &f.client, background);
    if (!IsWindowEnabled(d.self))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, OPAQUE);

    // Only the characters in sight are drawn.
    const std::vector<int>& xs = EDIT_Layout(d);
    const std::string& text = d.text.Text();
    std::size_t first = std::size_t(std::upper_bound(xs.begin(), xs.end(), d.x_offset) - xs.begin());
    first = first == 0 ? 0 : first - 1;
    while (first > 0 && !d.starts[first])
        --first;
    std::size_t last = std::size_t(std::lower_bound(xs.begin(), xs.end(), d.x_offset + FormatWidth(f)) - xs.begin());
    last = std::min(text.size(), last);
    last += edit::CharBytes(text, last);
    while (last < text.size() && !d.starts[last])
        ++last;

    bool showSel = d.text.HasSelection() && (d.in_focus || (Style(d) & ES_NOHIDESEL));
    std::size_t selStart = showSel ? std::clamp(d.text.SelStart(), first, last) : last;
    std::size_t selEnd = showSel ? std::clamp(d.text.SelEnd(), first, last) : last;
    EDIT_PaintRun(d, dc, f, first, selStart);
    if (selStart < selEnd) {
        COLORREF bk = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        COLORREF fg = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        EDIT_PaintRun(d, dc, f, selStart, selEnd);
        SetBkColor(dc, bk);
        SetTextColor(dc, fg);
    }
    EDIT_PaintRun(d, dc, f, selEnd, last);
    RestoreDC(dc, saved);
    EndPaint(d.self, &ps);
}

// --- Keyboard and mouse -----------------------------------------------------------------

bool KeyDown(int vk) { return GetKeyState(vk) < 0; }

std::size_t EDIT_WordLeft(const EDIT_DESCR& d, std::size_t pos) { return d.password ? 0 : d.text.WordLeft(pos); }
std::size_t EDIT_WordRight(const EDIT_DESCR& d, std::size_t pos) {
    return d.password ? d.text.Length() : d.text.WordRight(pos);
}

bool EDIT_KeyDown(EDIT_DESCR& d, WPARAM vk) {
    const bool shift = KeyDown(VK_SHIFT), ctrl = KeyDown(VK_CONTROL);
    const std::size_t caret = d.text.Caret();
    switch (vk) {
    case VK_LEFT:
    case VK_UP:
        if (ctrl)
            EDIT_MoveCaret(d, EDIT_WordLeft(d, caret), shift);
        else if (!shift && d.text.HasSelection())
            EDIT_MoveCaret(d, d.text.SelStart(), false);
        else
            EDIT_MoveCaret(d, d.text.Prev(caret), shift);
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        if (ctrl)
            EDIT_MoveCaret(d, EDIT_WordRight(d, caret), shift);
        else if (!shift && d.text.HasSelection())
            EDIT_MoveCaret(d, d.text.SelEnd(), false);
        else
            EDIT_MoveCaret(d, d.text.Next(caret), shift);
        return true;
    case VK_HOME:
        EDIT_MoveCaret(d, 0, shift);
        return true;
    case VK_END:
        EDIT_MoveCaret(d, d.text.Length(), shift);
        return true;
    case VK_DELETE:
        if (shift)
            EDIT_Cut(d);
        else
            EDIT_Delete(d, true);
        return true;
    case VK_INSERT:
        if (shift)
            EDIT_Paste(d);
        else if (ctrl)
            EDIT_Copy(d);
        return true;
    }
    return false;
}

void EDIT_Char(EDIT_DESCR& d, WPARAM wParam) {
    BYTE ch = BYTE(wParam);
    // A double-byte character comes as two messages, lead byte first.
    if (d.pending_lead) {
        BYTE lead = d.pending_lead;
        d.pending_lead = 0;
        if (ch >= 0x40 && ch != 0x7F) {
            char pair[2] = {char(lead), char(ch)};
            if (IsReadOnly(d))
                MessageBeep(0);
            else
                EDIT_Replace(d, std::string_view(pair, 2), edit::Change::Typing, true);
            return;
        }
    }
    switch (ch) {
    case 0x03:  // Ctrl+C
        EDIT_Copy(d);
        return;
    case 0x16:  // Ctrl+V
        EDIT_Paste(d);
        return;
    case 0x18:  // Ctrl+X
        EDIT_Cut(d);
        return;
    case 0x1A:  // Ctrl+Z
        EDIT_Undo(d);
        return;
    case '\b':
        EDIT_Delete(d, false);
        return;
    }
    if (ch < 0x20 || ch == 0x7F)
        return;
    if (IsDBCSLeadByte(ch)) {
        d.pending_lead = ch;
        return;
    }
    if (IsReadOnly(d)) {
        MessageBeep(0);
        return;
    }
    char one = char(ch);
    EDIT_Replace(d, std::string_view(&one, 1), edit::Change::Typing, true);
}

void EDIT_ReleaseMouse(EDIT_DESCR& d) {
    if (d.timer) {
        KillTimer(d.self, kScrollTimer);
        d.timer = false;
    }
    if (d.captured) {
        d.captured = false;
        if (GetCapture() == d.self)
            ReleaseCapture();
    }
}

// The caret follows a drag. Outside the text's width the caret steps one character past
// the edge (scrolling the view), and the timer keeps stepping while the mouse stays out.
void EDIT_Drag(EDIT_DESCR& d, int x) {
    Frame f = EDIT_Frame(d);
    d.drag_x = x;
    std::size_t pos;
    bool outside = true;
    if (x < f.format.left)
        pos = d.text.Prev(EDIT_PosFromX(d, f, f.format.left));
    else if (x >= f.format.right)
        pos = d.text.Next(EDIT_PosFromX(d, f, f.format.right - 1));
    else {
        pos = EDIT_PosFromX(d, f, x);
        outside = false;
    }
    if (d.drag_words) {
        std::size_t oldStart = d.text.SelStart(), oldEnd = d.text.SelEnd();
        auto [start, end] = d.text.WordAt(pos);
        if (pos < d.word_start)
            d.text.SetSelection(d.word_end, start);
        else
            d.text.SetSelection(d.word_start, std::max(d.word_end, pos > start ? end : start));
        EDIT_SelectionMoved(d, oldStart, oldEnd);
    } else {
        EDIT_MoveCaret(d, pos, true);
    }
    if (!IsWindow(d.self))
        return;
    if (outside && !d.timer)
        d.timer = SetTimer(d.self, kScrollTimer, kScrollInterval, nullptr) != 0;
    else if (!outside && d.timer) {
        KillTimer(d.self, kScrollTimer);
        d.timer = false;
    }
}

void EDIT_ButtonDown(EDIT_DESCR& d, UINT msg, WPARAM keys, int x) {
    if (!d.in_focus) {
        SetFocus(d.self);
        if (!IsWindow(d.self))
            return;
    }
    Frame f = EDIT_Frame(d);
    std::size_t pos = EDIT_PosFromX(d, f, x);
    std::size_t oldStart = d.text.SelStart(), oldEnd = d.text.SelEnd();
    if (msg == WM_LBUTTONDBLCLK && !(keys & MK_SHIFT)) {
        auto [start, end] = d.password ? std::pair<std::size_t, std::size_t>(0, d.text.Length())
                                       : d.text.WordAt(pos);
        d.text.SetSelection(start, end);
        d.drag_words = !d.password;
        d.word_start = start;
        d.word_end = end;
    } else {
        d.text.MoveCaret(pos, (keys & MK_SHIFT) != 0);
        d.drag_words = false;
    }
    EDIT_SelectionMoved(d, oldStart, oldEnd);
    if (!IsWindow(d.self))
        return;
    d.captured = true;
    SetCapture(d.self);
}

// --- Creation ---------------------------------------------------------------------------

LRESULT EDIT_Create(HWND hwnd, const CREATESTRUCT* cs) {
    auto descr = std::make_shared<EDIT_DESCR>();
    EDIT_DESCR& d = *descr;
    d.self = hwnd;
    d.parent = GetParent(hwnd);
    d.id = UINT(GetWindowWord(hwnd, GWW_ID));
    SetWindowState(hwnd, descr);
    if (Style(d) & ES_PASSWORD)
        d.password = '*';
    EDIT_MeasureFont(d);
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
        std::string_view value = edit::FitInsert(cs->lpszName, kMaxText);
        d.text.SetText(edit::FoldCase(value, CaseOf(d)));
    }
    return 0;
}

}  // namespace

LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE)
        return EDIT_Create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
    std::shared_ptr<EDIT_DESCR> descr = EDIT_Find(hwnd);
    if (!descr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    EDIT_DESCR& d = *descr;

    switch (msg) {
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT:
        return EDIT_SetText(d, reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
        return EDIT_GetText(d, wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH:
        return LRESULT(d.text.Length());

    case EM_GETSEL:
        return LRESULT(MAKELONG(WORD(d.text.SelStart()), WORD(d.text.SelEnd())));
    case EM_SETSEL:
        EDIT_SetSel(d, LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case EM_REPLACESEL:
        EDIT_Replace(d, lParam ? reinterpret_cast<const char*>(lParam) : "", edit::Change::Other, false);
        return 0;
    case EM_LIMITTEXT:
        d.limit = wParam ? std::min<std::size_t>(wParam, kMaxText) : kMaxText;
        return 0;
    case EM_LINELENGTH:
        return LRESULT(d.text.Length());  // one line: its length, whatever the index
    case EM_GETLINE: {
        // The buffer's first word holds its size; the line is copied without a zero.
        char* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer)
            return 0;
        WORD size;
        std::memcpy(&size, buffer, sizeof size);
        std::string_view kept = edit::FitInsert(d.text.Text(), size);
        std::memcpy(buffer, kept.data(), kept.size());
        return LRESULT(kept.size());
    }
    case EM_GETLINECOUNT:
        return 1;
    case EM_LINEINDEX:
    case EM_LINEFROMCHAR:
    case EM_GETFIRSTVISIBLELINE:
        return 0;
    case EM_GETMODIFY:
        return d.modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        d.modified = wParam != 0;
        return 0;
    case EM_CANUNDO:
        return d.text.CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        if (IsReadOnly(d) || !d.text.CanUndo())
            return FALSE;
        EDIT_Undo(d);
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        d.text.EmptyUndo();
        return 0;
    case EM_SETPASSWORDCHAR: {
        d.password = char(BYTE(wParam));
        DWORD style = Style(d);
        SetWindowLong(hwnd, GWL_STYLE, LONG(d.password ? style | ES_PASSWORD : style & ~ES_PASSWORD));
        d.layout_dirty = true;
        EDIT_ScrollToCaret(d);
        EDIT_Invalidate(d);
        EDIT_UpdateCaret(d);
        return 0;
    }
    case EM_GETPASSWORDCHAR:
        return BYTE(d.password);
    case EM_SETREADONLY: {
        DWORD style = Style(d);
        SetWindowLong(hwnd, GWL_STYLE, LONG(wParam ? style | ES_READONLY : style & ~ES_READONLY));
        return TRUE;
    }
    case EM_GETRECT: {
        if (RECT* rect = reinterpret_cast<RECT*>(lParam))
            *rect = EDIT_Frame(d).format;
        return 0;
    }

    case WM_CUT:
        EDIT_Cut(d);
        return 0;
    case WM_COPY:
        EDIT_Copy(d);
        return 0;
    case WM_PASTE:
        EDIT_Paste(d);
        return 0;
    case WM_CLEAR:
        EDIT_Clear(d);
        return 0;

    case WM_SETFONT:
        d.font = HFONT(wParam);
        EDIT_MeasureFont(d);
        if (d.in_focus) {
            DestroyCaret();
            CreateCaret(hwnd, HBITMAP(), GetSystemMetrics(SM_CXBORDER), d.line_height);
            EDIT_UpdateCaret(d);
            ShowCaret(hwnd);
        }
        if (LOWORD(lParam))
            EDIT_Invalidate(d);
        return 0;
    case WM_GETFONT:
        return d.font.value();

    case WM_SETFOCUS:
        d.in_focus = true;
        CreateCaret(hwnd, HBITMAP(), GetSystemMetrics(SM_CXBORDER), d.line_height);
        EDIT_UpdateCaret(d);
        ShowCaret(hwnd);
        if (d.text.HasSelection() && !(Style(d) & ES_NOHIDESEL))
            EDIT_Invalidate(d);
        EDIT_Notify(d, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        d.in_focus = false;
        d.pending_lead = 0;
        EDIT_ReleaseMouse(d);
        HideCaret(hwnd);
        DestroyCaret();
        if (d.text.HasSelection() && !(Style(d) & ES_NOHIDESEL))
            EDIT_Invalidate(d);
        EDIT_Notify(d, EN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        if (EDIT_KeyDown(d, wParam))
            return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR:
        EDIT_Char(d, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        EDIT_ButtonDown(d, msg, wParam, INT16(LOWORD(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        if (d.captured)
            EDIT_Drag(d, INT16(LOWORD(lParam)));
        return 0;
    case WM_TIMER:
        if (wParam == kScrollTimer && d.captured)
            EDIT_Drag(d, d.drag_x);
        return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        EDIT_ReleaseMouse(d);
        return 0;

    case WM_SIZE:
        EDIT_ScrollToCaret(d);
        EDIT_Invalidate(d);
        EDIT_UpdateCaret(d);
        return 0;
    case WM_PAINT:
        EDIT_Paint(d);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills every pixel
    case WM_ENABLE:
        EDIT_Invalidate(d);
        return 0;
    case WM_NCDESTROY:
        EDIT_ReleaseMouse(d);
        ClearWindowState<EDIT_DESCR>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

bool DescribeEdit(HWND hwnd, EditInfo& info) {
    std::shared_ptr<EDIT_DESCR> d = EDIT_Find(hwnd);
    if (!d)
        return false;
    info = EditInfo{};
    info.text = d->text.Text();
    info.selStart = int(d->text.SelStart());
    info.selEnd = int(d->text.SelEnd());
    info.caret = int(d->text.Caret());
    info.scroll = d->x_offset;
    info.modified = d->modified;
    return true;
}

}  // namespace win16
