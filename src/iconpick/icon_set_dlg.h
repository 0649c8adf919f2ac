// The icon selection dialog: the user names a file (an icon file, a program or a library)
// and picks one of its icons for one group. It starts from the group's choice and, closed
// with OK, leaves the new choice in m_strPath and m_nIndex.
//
// The grid's selection keeps the edit and the grid in step: any change of the edit's text
// removes it, and OK, or moving into the grid, while nothing is selected and a file is named
// loads that file's icons and selects the first instead of closing the dialog.
#pragma once

#include "afx/afxwin.h"
#include "groups/group_entry.h"
#include "iconpick/icon_list_box.h"

class CIconSetDlg : public CDialog {
public:
    // Copies the entry's choice; the dialog keeps no reference to the entry.
    CIconSetDlg(CWnd* pParent, CGroupEntry* pEntry);
    ~CIconSetDlg() override;

    CEdit m_edit;          // IDC_FILE
    CIconListBox m_list;   // IDC_ICONS
    CString m_strPath;     // as last exchanged with IDC_FILE; empty: no file
    int m_nIndex;          // the selected cell, which is the icon's index in the file; -1: none

    // Shows the icons of m_strPath and selects cell m_nIndex. FALSE, after a message, when
    // the file does not exist or holds no icon; an empty path is no error.
    BOOL ValidateAndFill();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnChangeFile();
    afx_msg void OnDblclkIcons();
    afx_msg void OnSetfocusIcons();
    afx_msg void OnBrowse();

    DECLARE_MESSAGE_MAP()
};
