#include "iconpick/icon_list_box.h"

const SIZE CIconListBox::s_sizeMargin = {4, 4};

BEGIN_MESSAGE_MAP(CIconListBox, CListBox)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CIconListBox::CIconListBox() {}

// The icons normally went with the window (OnDestroy). At the end of the session the
// platform throws the window away without its messages; the icons go with the object then.
CIconListBox::~CIconListBox()
{
    DestroyAllIcons();
}

void CIconListBox::SetCellSize()
{
    SetColumnWidth(GetSystemMetrics(SM_CXICON) + 2 * s_sizeMargin.cx);
    // Item 0 stands for every item of a fixed-height list.
    SetItemHeight(0, UINT(GetSystemMetrics(SM_CYICON) + 2 * s_sizeMargin.cy));
    // The dialog's template makes the list with its painting off (LBS_NOREDRAW), and only
    // Fill would turn it on: a dialog whose first fill does not happen (its file is gone)
    // would show a grid that never paints, not even as empty. It is turned on here, while
    // the grid is still empty; Fill turns it off again for each refill.
    SetRedraw(TRUE);
}

void CIconListBox::DestroyAllIcons()
{
    for (HICON hIcon : m_icons)
        DestroyIcon(hIcon);
    m_icons.clear();
}

void CIconListBox::Fill(const CString& strPath)
{
    // No cell may be painted while its handle is destroyed or not yet stored.
    SetRedraw(FALSE);
    DestroyAllIcons();
    ResetContent();
    if (!strPath.IsEmpty()) {
        for (UINT nIcon = 0;; nIcon++) {
            HICON hIcon = ExtractIcon(AfxGetInstanceHandle(), strPath, nIcon);
            // 0: no icon of that index; 1: no icon file, program or library.
            if (hIcon.value() == 0 || hIcon.value() == 1)
                break;
            // The list box holds no strings: the text given is only the first item data,
            // replaced at once by the handle.
            int nIndex = AddString("");
            if (nIndex < 0 || SetItemData(nIndex, LPARAM(MAKELONG(hIcon.value(), 0))) < 0) {
                // Refused (no room): the icon belongs to no item, so it goes now, and an
                // item without its handle goes too; the grid shows what it could hold.
                if (nIndex >= 0)
                    DeleteString(UINT(nIndex));
                DestroyIcon(hIcon);
                break;
            }
            m_icons.push_back(hIcon);
        }
    }
    SetRedraw(TRUE);
    InvalidateRect(NULL, TRUE);
}

void CIconListBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
    // The height comes from SetCellSize alone.
}

void CIconListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC dc;
    dc.Attach(lpDrawItemStruct->hDC);
    RECT rect;
    CopyRect(&rect, &lpDrawItemStruct->rcItem);

    // Every request paints the whole cell, whatever its action.
    if (INT16(lpDrawItemStruct->itemID) != -1) {
        CBrush brush(GetSysColor((lpDrawItemStruct->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT
                                                                               : COLOR_WINDOW));
        dc.FillRect(&rect, &brush);
        dc.DrawIcon(rect.left + s_sizeMargin.cx, rect.top + s_sizeMargin.cy,
                    ItemIcon(LPARAM(lpDrawItemStruct->itemData)));
    }
    // Also for the empty list with the focus (item -1).
    if (lpDrawItemStruct->itemState & ODS_FOCUS)
        dc.DrawFocusRect(&rect);
    // The DC belongs to the list box's drawing request.
    dc.Detach();
}

void CIconListBox::OnDestroy()
{
    // The items themselves go with the window.
    DestroyAllIcons();
    Default();
}
