// The record of one group title: its icon choice, the icon extracted from it, and the links
// of the group windows that bear the title.
#pragma once

#include "groups/icon_choice.h"
#include "progman/group_window_link.h"

class CGroupEntry : public IconChoice {
public:
    CGroupEntry();
    ~CGroupEntry();
    CGroupEntry(const CGroupEntry&) = delete;
    CGroupEntry& operator=(const CGroupEntry&) = delete;

    // The entry's own icon, or the application icon when it has none.
    HICON GetIcon() const;
    // Takes the choice (null: the default icon), replaces the icon and shows it in every
    // window of the entry.
    void SetIcon(const IconChoice* pChoice);
    // The settings file's text form: "PATH,INDEX".
    void SetIconFromText(const CString& strText);
    void FormatIconText(CString& strText) const;

    int AttachWindow(HWND hWnd) { return m_windows.AttachWindow(hWnd, this); }
    // TRUE when the entry has no window left.
    BOOL DetachWindow(HWND hWnd);
    void DetachAllWindows() { m_windows.DetachAll(); }

    HICON m_hIcon;
    CGroupWindowArray m_windows;
};
