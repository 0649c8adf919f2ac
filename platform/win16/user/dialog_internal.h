// What the message box shares with the dialog manager: creation from a decoded template and
// the modal loop. Programs use the public calls of user.h.
#pragma once

#include "win16/user/resource_formats.h"
#include "win16/user/user.h"

#include <memory>

namespace win16::dialog {

// The system font's base units: a dialog unit is a quarter of the width and an eighth of
// the height of its average character.
inline constexpr int kBaseUnitX = 8;
inline constexpr int kBaseUnitY = 16;
inline constexpr int UnitsToPixelsX(int x) { return x * kBaseUnitX / 4; }
inline constexpr int UnitsToPixelsY(int y) { return y * kBaseUnitY / 8; }

struct CreateOptions {
    bool modal = false;     // disables the owner; DialogBox runs the loop
    bool announce = true;   // tells the host that a dialog opened (not for message boxes)
};

// Makes the dialog and its controls, sends WM_INITDIALOG and shows it when its style has
// WS_VISIBLE. 0 when the class or a control cannot be made (nothing is left behind).
HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate& tmpl, HWND owner,
                        DLGPROC proc, LPARAM initParam, const CreateOptions& options);

// Runs the modal loop (modal_loop.h) of a dialog made with `modal` until EndDialog, then
// destroys it, enables its owner again and activates it. 0 when the loop ended without
// EndDialog. `filter` is what the message-filter hooks are told the loop is.
int RunModal(HWND dialog, int filter = MSGF_DIALOGBOX);

// Moves the focus to a control as the keyboard does: the default push button look follows
// the focus, an edit control's text is selected.
void SetDialogFocus(HWND dialog, HWND control);

// What a box built on the dialog manager (the message box) keeps per window: held by the
// dialog's descriptor and freed with it. Null for a window that is no dialog.
void SetDialogExtension(HWND dialog, std::shared_ptr<void> data);
std::shared_ptr<void> GetDialogExtension(HWND dialog);

}  // namespace win16::dialog
