// What the state object shows of the standard controls beyond a window's common fields:
// a list box's items and selection, a combo box's items, selection, text and whether its
// list is dropped, an edit's text and selection, a button's default state. Read by asking
// the controls, as any program would, except list boxes and combo boxes, which the
// platform describes without a message (DescribeListBox, DescribeComboBox).
#pragma once

#include "desktop/state.h"
#include "win16/host.h"

namespace desktop {

void AddControlState(WindowState& state, const win16::WindowInfo& info);

}  // namespace desktop
