// The table of built-in control classes, registered once when the platform starts.
#include "win16/controls/controls.h"
#include "win16/kernel/instance.h"

namespace win16 {
namespace {

struct BuiltinClass {
    const char* name;
    WNDPROC_FN proc;
    UINT style;
    int cbWndExtra = 0;
};

// Every built-in class is global (any program creates it by name) and has no background
// brush: each control paints all of its client area itself.
constexpr BuiltinClass kBuiltinClasses[] = {
    {"LISTBOX", ListBoxWndProc, CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS, 2},
    {"BUTTON", ButtonWndProc, CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS},
    {"STATIC", StaticWndProc, CS_PARENTDC | CS_GLOBALCLASS},
    {"EDIT", EditWndProc, CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS},
    {"COMBOBOX", ComboBoxWndProc, CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS},
    // The dialog class paints its background itself (WM_CTLCOLOR, CTLCOLOR_DLG).
    {WC_DIALOG, DefDlgProc, CS_SAVEBITS | CS_GLOBALCLASS, DLGWINDOWEXTRA},
};

}  // namespace

void RegisterBuiltinControls() {
    // The controls' procedures belong to the system, whichever program's code runs now.
    ScopedInstanceData system(HostInstanceData());
    for (const BuiltinClass& entry : kBuiltinClasses) {
        WNDCLASS existing;
        if (GetClassInfo(HINSTANCE(), entry.name, &existing))
            continue;
        WNDCLASS wc;
        wc.style = entry.style;
        wc.lpfnWndProc = WNDPROC(entry.proc);
        wc.cbWndExtra = entry.cbWndExtra;
        wc.hInstance = HINSTANCE();
        wc.lpszClassName = entry.name;
        RegisterClass(&wc);
    }
}

}  // namespace win16
