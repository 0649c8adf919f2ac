// The owner-draw requests a parent receives for a list box or combo box, handed to the
// control object's virtual DrawItem, MeasureItem, CompareItem and DeleteItem (its
// OnChildNotify calls this first).
#pragma once

#include "afx/winconst.h"

// TRUE when the message was one of the four, with *pResult the answer for the parent.
template <class TControl>
BOOL AfxDispatchOwnerDraw(TControl& control, UINT message, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_DRAWITEM:
        control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        *pResult = TRUE;
        return TRUE;
    case WM_MEASUREITEM:
        control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        *pResult = TRUE;
        return TRUE;
    case WM_COMPAREITEM:
        *pResult = control.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        control.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        *pResult = TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}
