#include "groups/group_list.h"

#include <memory>
#include <new>

const SIZE CGroupListBox::s_sizeMargin = {4, 0};

BEGIN_MESSAGE_MAP(CGroupListBox, CListBox)
END_MESSAGE_MAP()

CGroupListBox::CGroupListBox() : m_bModified(FALSE) {}

// Entries are released by FreeAllEntries and RemoveGroupWindow, never here.
CGroupListBox::~CGroupListBox() {}

BOOL CGroupListBox::CreatePane(CWnd* pParentWnd)
{
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT |
                    LBS_HASSTRINGS | LBS_OWNERDRAWFIXED | LBS_SORT | LBS_NOTIFY;
    RECT rect = {0, 0, 0, 0};
    return Create(dwStyle, rect, pParentWnd, AFX_IDW_PANE_FIRST) != 0;
}

void CGroupListBox::ReadWindowTitle(HWND hWnd, CString& strTitle)
{
    int nLength = ::GetWindowTextLength(hWnd);
    ::GetWindowText(hWnd, strTitle.GetBufferSetLength(nLength), nLength + 1);
    strTitle.ReleaseBuffer();
}

CGroupEntry* CGroupListBox::FindEntry(LPCSTR lpszTitle) const
{
    auto it = m_mapTitles.find(lpszTitle);
    return it == m_mapTitles.end() ? NULL : it->second;
}

int CGroupListBox::FindTitle(LPCSTR lpszTitle)
{
    CGroupEntry* pEntry = FindEntry(lpszTitle);
    if (pEntry == NULL)
        return -1;
    // The list box finds texts without regard to case, going round from the start given:
    // the item of the title is the one among those that holds its entry.
    int nFirst = FindStringExact(-1, lpszTitle);
    for (int i = nFirst; i != LB_ERR;) {
        if (GetItemDataPtr(i) == pEntry)
            return i;
        i = FindStringExact(i, lpszTitle);
        if (i == nFirst)
            break;
    }
    return -1;
}

void CGroupListBox::GetTitle(int nIndex, CString& strTitle)
{
    int nLength = GetTextLen(nIndex);
    GetText(nIndex, strTitle.GetBufferSetLength(nLength));
    strTitle.ReleaseBuffer(nLength);
}

CGroupEntry* CGroupListBox::GetEntry(int nIndex)
{
    if (nIndex == -1)
        nIndex = GetCurSel();
    if (nIndex == -1)
        return NULL;
    return static_cast<CGroupEntry*>(GetItemDataPtr(nIndex));
}

void CGroupListBox::AddGroupWindow(HWND hWnd)
{
    // A posted creation notice can name a window that is gone already, a window that is
    // attached must never be attached again, and the client window reports children of
    // any class: each would put a procedure other than Program Manager's group window
    // procedure into g_pfnGroupProc, which every group window then passes its messages to.
    if (!::IsWindow(hWnd) || !IsProgmanGroupWindow(hWnd) || IsGroupWindowAttached(hWnd))
        return;

    try {
        CString strTitle;
        ReadWindowTitle(hWnd, strTitle);
        int nIndex = FindTitle(strTitle);
        if (nIndex != -1) {
            GetEntry(nIndex)->AttachWindow(hWnd);
            return;
        }
        // Until the item holds it, the entry is ours: any failure below gives the window back.
        std::unique_ptr<CGroupEntry> pEntry(new CGroupEntry);
        pEntry->AttachWindow(hWnd);
        auto slot = m_mapTitles.emplace(static_cast<LPCSTR>(strTitle), pEntry.get()).first;
        int nSelected = GetCurSel();
        SetCurSel(-1);
        nIndex = AddString(strTitle);
        if (nIndex < 0) {  // the list is out of space
            m_mapTitles.erase(slot);
            SetCurSel(nSelected);
            return;
        }
        SetItemDataPtr(nIndex, pEntry.release());
        m_bModified = TRUE;
    } catch (const std::bad_alloc&) {
        // Out of memory: the window stays as Program Manager has it.
    }
}

int CGroupListBox::FindItemLinking(HWND hWnd)
{
    int nCount = GetCount();
    for (int i = 0; i < nCount; i++)
        if (GetEntry(i)->m_windows.IndexOf(hWnd) != -1)
            return i;
    return -1;
}

void CGroupListBox::DeleteItemAndEntry(int nIndex, CGroupEntry* pEntry)
{
    CString strTitle;
    GetTitle(nIndex, strTitle);
    auto it = m_mapTitles.find(static_cast<LPCSTR>(strTitle));
    if (it != m_mapTitles.end() && it->second == pEntry)
        m_mapTitles.erase(it);
    SetCurSel(-1);
    DeleteString(nIndex);
    m_bModified = TRUE;
    delete pEntry;
}

void CGroupListBox::RemoveGroupWindow(HWND hWnd)
{
    CString strTitle;
    ReadWindowTitle(hWnd, strTitle);
    int nIndex = FindTitle(strTitle);
    CGroupEntry* pEntry = nIndex != -1 ? GetEntry(nIndex) : NULL;

    // A window renamed while it was linked sits under its old title: find its link there,
    // so that no link outlives its window.
    if (pEntry == NULL || pEntry->m_windows.IndexOf(hWnd) == -1) {
        int nLinking = FindItemLinking(hWnd);
        if (nLinking != -1) {
            nIndex = nLinking;
            pEntry = GetEntry(nIndex);
        }
    }
    if (pEntry == NULL)
        return;
    if (!pEntry->DetachWindow(hWnd))
        return;
    DeleteItemAndEntry(nIndex, pEntry);
}

void CGroupListBox::SetCurrentIcon(const IconChoice* pChoice)
{
    int nIndex = GetCurSel();
    if (nIndex == -1)
        return;
    GetEntry(nIndex)->SetIcon(pChoice);
    m_bModified = TRUE;
    RECT rect;
    GetItemRect(GetCurSel(), &rect);
    InvalidateRect(&rect, FALSE);
}

void CGroupListBox::FreeAllEntries()
{
    for (int i = 0; i < GetCount(); i++) {
        CGroupEntry* pEntry = GetEntry(i);
        pEntry->DetachAllWindows();
        delete pEntry;
    }
    // No item may point at a deleted entry.
    ResetContent();
    m_mapTitles.clear();
}

void CGroupListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = UINT(GetSystemMetrics(SM_CYICON) + 2 * s_sizeMargin.cy);
}

void CGroupListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC dc;
    dc.Attach(lpDrawItemStruct->hDC);
    RECT rect;
    CopyRect(&rect, &lpDrawItemStruct->rcItem);

    if (INT16(lpDrawItemStruct->itemID) != -1) {
        if (lpDrawItemStruct->itemState & ODS_SELECTED) {
            dc.SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
            dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            dc.SetBkColor(GetSysColor(COLOR_WINDOW));
            dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        }
        CString strText;
        GetTitle(INT16(lpDrawItemStruct->itemID), strText);
        CSize sizeText = dc.GetTextExtent(strText, strText.GetLength());

        int x = rect.left + GetSystemMetrics(SM_CXICON) + 2 * s_sizeMargin.cx;
        int y = rect.top + (rect.bottom - rect.top - sizeText.cy + 1) / 2;
        dc.ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &rect, strText, strText.GetLength(), NULL);

        CGroupEntry* pEntry = reinterpret_cast<CGroupEntry*>(lpDrawItemStruct->itemData);
        dc.DrawIcon(rect.left + s_sizeMargin.cx, rect.top + s_sizeMargin.cy, pEntry->GetIcon());
    }
    if (lpDrawItemStruct->itemState & ODS_FOCUS)
        dc.DrawFocusRect(&rect);
    dc.Detach();
}
