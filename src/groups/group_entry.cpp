#include "groups/group_entry.h"

#include "res/resource.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

CGroupEntry::CGroupEntry() : m_hIcon()
{
    m_nIndex = -1;
}

CGroupEntry::~CGroupEntry()
{
    // The windows let go of the icon before it is destroyed.
    m_windows.DetachAll();
    if (m_hIcon)
        DestroyIcon(m_hIcon);
}

HICON CGroupEntry::GetIcon() const
{
    if (m_hIcon)
        return m_hIcon;
    return LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
}

void CGroupEntry::SetIcon(const IconChoice* pChoice)
{
    if (pChoice != NULL) {
        m_strPath = pChoice->m_strPath;
        m_nIndex = pChoice->m_nIndex;
    } else {
        m_strPath.Empty();
        m_nIndex = -1;
    }
    if (m_hIcon) {
        DestroyIcon(m_hIcon);
        m_hIcon = 0;
    }
    // A negative index would ask ExtractIcon for the number of icons, which is no icon:
    // such a choice (from a hand-edited settings file) shows the application icon.
    if (!m_strPath.IsEmpty() && m_nIndex >= 0) {
        m_hIcon = ExtractIcon(AfxGetInstanceHandle(), m_strPath, UINT(m_nIndex));
        if (m_hIcon.value() == 1)  // not an icon file
            m_hIcon = 0;
    }
    m_windows.ReapplyIcon();
}

// The index as atoi reads it (blanks, a sign, the digits that follow), kept to the 16 bits
// that the entry holds: a number beyond them, which only a file edited by hand can give,
// names no icon rather than the icon its low bits would happen to name.
static INT16 IndexFromText(LPCSTR pszText)
{
    long nValue = strtol(pszText, NULL, 10);
    if (nValue < -32768 || nValue > 32767)
        return -1;
    return INT16(nValue);
}

void CGroupEntry::SetIconFromText(const CString& strText)
{
    IconChoice choice;
    // The comma by byte, as it is never the second byte of a character: a path that ends
    // in a stray lead byte keeps its index.
    LPCSTR pszText = strText;
    const char* pComma = strchr(pszText, ',');
    if (pComma == NULL) {
        choice.m_strPath = strText;
        choice.m_nIndex = IndexFromText(pszText);
    } else {
        choice.m_strPath = strText.Left(int(pComma - pszText));
        choice.m_nIndex = IndexFromText(pComma + 1);
    }
    SetIcon(&choice);
}

void CGroupEntry::FormatIconText(CString& strText) const
{
    char szIndex[8];
    snprintf(szIndex, sizeof szIndex, "%d", int(m_nIndex));
    strText = m_strPath;
    strText += ',';
    strText += szIndex;
}

BOOL CGroupEntry::DetachWindow(HWND hWnd)
{
    int nIndex = m_windows.IndexOf(hWnd);
    if (nIndex != -1)
        m_windows.DetachAt(nIndex);
    return m_windows.GetSize() == 0;
}
