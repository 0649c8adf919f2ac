#include "frame/main_frame.h"

#include "iconpick/icon_set_dlg.h"
#include "progman/group_messages.h"
#include "res/resource.h"

#include <cstdio>

namespace {

const char szSection[] = "Window";
const char szPosition[] = "Position";
const char szHide[] = "Hide";

// The record the platform knows, 22 bytes long.
static_assert(sizeof(WINDOWPLACEMENT) == 22);

}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ENDSESSION()
    ON_WM_INITMENUPOPUP()
    ON_WM_SETFOCUS()
    ON_COMMAND(ID_ICON_SETTINGS, OnIconSettings)
    ON_COMMAND(ID_ICON_DEFAULT, OnIconDefault)
    ON_COMMAND(ID_OPTION_HIDE, OnOptionHide)
    ON_MESSAGE(WM_GROUPCREATED, OnGroupCreated)
    ON_MESSAGE(WM_GROUPDESTROYED, OnGroupDestroyed)
    ON_LBN_DBLCLK(AFX_IDW_PANE_FIRST, OnIconSettings)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
    : m_rcNormal{0, 0, 0, 0}, m_bLoaded(FALSE), m_link(&m_list)
{
}

CMainFrame::~CMainFrame()
{
}

BOOL CMainFrame::CreateFrame(const CString& strClassName, int nCmdShow)
{
    CString strTitle;
    strTitle.LoadString(IDR_MAINFRAME);
    if (!Create(strClassName, strTitle, WS_OVERLAPPEDWINDOW, rectDefault, NULL,
                MAKEINTRESOURCE(IDR_MAINFRAME), 0, NULL)) {
        // The window and this object are gone already.
        return FALSE;
    }
    m_nIDHelp = IDR_MAINFRAME;
    if (!m_bHide)
        ::ShowWindow(m_hWnd, nCmdShow);
    ::UpdateWindow(m_hWnd);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    LoadAccelTable(MAKEINTRESOURCE(IDR_MAINFRAME));
    m_list.CreatePane(this);
    // The list must exist before the attachment fills it.
    if (!m_link.AttachProgman()) {
        AfxMessageBox(IDS_NO_PROGMAN, MB_OK, UINT(-1));
        return -1;
    }
    LoadPlacement();
    // The saved choices go to entries that are listed already.
    m_list.LoadGroups();
    m_bLoaded = TRUE;
    return 0;
}

void CMainFrame::OnDestroy()
{
    // Saved while the window and the list still exist, and before the entries go.
    if (m_bLoaded) {
        SavePlacement();
        m_list.SaveGroups();
    }
    m_link.DetachProgman();
    CFrameWnd::OnDestroy();
}

void CMainFrame::OnEndSession(BOOL bEnding)
{
    CFrameWnd::OnEndSession(bEnding);
    // Written whether or not the session really ends. When it is called off the window
    // stays as it is, attached.
    if (m_bLoaded) {
        SavePlacement();
        m_list.SaveGroups();
    }
    // After a real end the platform ends the task without destroying its windows: the
    // entries, which belong to the list's items, would be lost with them. They are given
    // back now, and nothing is saved again from the emptied list.
    if (bEnding) {
        m_link.DetachProgman();
        m_bLoaded = FALSE;
    }
}

void CMainFrame::OnShowWindow(BOOL bShow, UINT nStatus)
{
    Default();
    // Only a ShowWindow call counts, not an owner being minimised or restored.
    if (nStatus == 0)
        m_bHide = !bShow;
}

void CMainFrame::OnSetFocus(CWnd* pOldWnd)
{
    CFrameWnd::OnSetFocus(pOldWnd);
    m_list.SetFocus();
}

void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    // Only the first popup holds the icon commands. The accelerators Enter and Del follow
    // the same states, since the platform asks for them before it translates the keys.
    if (nIndex != 0)
        return;
    CGroupEntry* pEntry = m_list.GetEntry(-1);
    HMENU hMenu = pPopupMenu->GetSafeHmenu();
    ::EnableMenuItem(hMenu, ID_ICON_SETTINGS, MF_BYCOMMAND | (pEntry != NULL ? MF_ENABLED : MF_GRAYED));
    // A group that shows the default icon, or whose file gave no icon, has nothing to undo.
    ::EnableMenuItem(hMenu, ID_ICON_DEFAULT,
                     MF_BYCOMMAND | (pEntry != NULL && pEntry->m_hIcon ? MF_ENABLED : MF_GRAYED));
}

void CMainFrame::OnIconSettings()
{
    CGroupEntry* pEntry = m_list.GetEntry(-1);
    if (pEntry == NULL)
        return;
    // The dialog copies the entry's choice and keeps no reference to it: a group that comes
    // or goes while it is open clears the list's selection, and the choice reaches no entry.
    CIconSetDlg dlg(this, pEntry);
    HWND hWnd = m_hWnd;
    int nResult = dlg.DoModal();
    // Program Manager may end while the dialog is open: the main window and its list are
    // destroyed inside the dialog's modal loop, and neither is touched afterwards.
    if (!IsStillMainWindow(hWnd))
        return;
    if (nResult == IDOK) {
        IconChoice choice;
        choice.m_strPath = dlg.m_strPath;
        choice.m_nIndex = INT16(dlg.m_nIndex);
        m_list.SetCurrentIcon(&choice);
    }
}

void CMainFrame::OnIconDefault()
{
    // Program Manager may end while the prompt is open: the main window and its list are
    // destroyed inside its modal loop. Whatever the answer, neither is touched afterwards.
    HWND hWnd = m_hWnd;
    int nAnswer = AfxMessageBox(IDS_RESTORE_DEFAULT, MB_OKCANCEL, UINT(-1));
    if (!IsStillMainWindow(hWnd))
        return;
    if (nAnswer == IDOK)
        m_list.SetCurrentIcon(NULL);
}

BOOL CMainFrame::IsStillMainWindow(HWND hWnd) const
{
    return ::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this;
}

void CMainFrame::OnOptionHide()
{
    ::ShowWindow(m_hWnd, SW_HIDE);
}

LRESULT CMainFrame::OnGroupCreated(WPARAM wParam, LPARAM)
{
    m_list.AddGroupWindow(HWND(wParam));
    return 0;
}

LRESULT CMainFrame::OnGroupDestroyed(WPARAM wParam, LPARAM)
{
    m_list.RemoveGroupWindow(HWND(wParam));
    return 0;
}

void CMainFrame::LoadPlacement()
{
    CString strText = AfxGetApp()->GetProfileString(szSection, szPosition);

    // Read as 16-bit unsigned numbers: the file holds the bit patterns of the signed
    // coordinates, so 65526 comes back as -10. Fields that convert are kept even when
    // fewer than four do, so that a damaged value is rewritten at the next save.
    unsigned int n[4] = {0, 0, 0, 0};
    int nFields = std::sscanf(strText, "%u,%u,%u,%u", &n[0], &n[1], &n[2], &n[3]);
    INT16* pField[4] = {&m_rcNormal.left, &m_rcNormal.top, &m_rcNormal.right, &m_rcNormal.bottom};
    for (int i = 0; i < nFields && i < 4; ++i)
        *pField[i] = INT16(WORD(n[i]));

    if (nFields == 4) {
        // A window whose top left corner lies within one icon of the right or lower
        // screen edge, or beyond it, is pulled back with its size kept.
        int maxLeft = GetSystemMetrics(SM_CXSCREEN) - GetSystemMetrics(SM_CXICON);
        int maxTop = GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYICON);
        if (m_rcNormal.left >= maxLeft) {
            m_rcNormal.right = INT16(m_rcNormal.right + (maxLeft - m_rcNormal.left));
            m_rcNormal.left = INT16(maxLeft);
        }
        if (m_rcNormal.top >= maxTop) {
            m_rcNormal.bottom = INT16(m_rcNormal.bottom + (maxTop - m_rcNormal.top));
            m_rcNormal.top = INT16(maxTop);
        }

        WINDOWPLACEMENT wp;
        wp.length = sizeof(WINDOWPLACEMENT);
        wp.flags = 0;
        wp.showCmd = SW_HIDE;  // not shown yet: CreateFrame shows it
        wp.ptMinPosition.x = -1;
        wp.ptMinPosition.y = -1;
        wp.ptMaxPosition.x = -1;
        wp.ptMaxPosition.y = -1;
        wp.rcNormalPosition = m_rcNormal;
        SetWindowPlacement(&wp);
    }

    m_bHide = BOOL(AfxGetApp()->GetProfileInt(szSection, szHide, 0));
}

void CMainFrame::SavePlacement()
{
    WINDOWPLACEMENT wp;
    wp.length = sizeof(WINDOWPLACEMENT);
    GetWindowPlacement(&wp);
    // An unchanged position is left as the file has it.
    if (!EqualRect(&wp.rcNormalPosition, &m_rcNormal)) {
        const RECT& rc = wp.rcNormalPosition;
        char szText[24];
        std::snprintf(szText, sizeof szText, "%u,%u,%u,%u", unsigned(WORD(rc.left)),
                      unsigned(WORD(rc.top)), unsigned(WORD(rc.right)),
                      unsigned(WORD(rc.bottom)));
        AfxGetApp()->WriteProfileString(szSection, szPosition, szText);
    }
    AfxGetApp()->WriteProfileInt(szSection, szHide, m_bHide);
}
