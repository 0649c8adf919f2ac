// The icon grid of the icon selection dialog: a multi-column owner-drawn list box that
// shows every icon of one file as a cell, in the order of the file, so that a cell's index
// is the icon's index in the file. The grid extracts the icons, owns their handles and
// destroys them again; it knows nothing of groups.
#pragma once

#include "afx/afxwin.h"

#include <vector>

class CIconListBox : public CListBox {
public:
    CIconListBox();
    ~CIconListBox() override;

    // Column width and item height: the system icon size plus the margins; the empty grid
    // paints from then on. Called once, after the list box is attached and before the first
    // Fill.
    void SetCellSize();
    // The icons of the file in place of what the grid showed; an empty path leaves it empty.
    void Fill(const CString& strPath);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    // Space around the icon on each side of a cell, horizontally and vertically.
    static const SIZE s_sizeMargin;

protected:
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    static HICON ItemIcon(LPARAM dwItemData) { return HICON(LOWORD(dwItemData)); }
    void DestroyAllIcons();

    // The handles the items hold, also known apart from the window, which may go without
    // its last messages.
    std::vector<HICON> m_icons;
};
