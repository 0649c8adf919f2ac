/*
 * Wraps device context calls as members that pass m_hDC to the platform function of the same name.
 * The module state's handle map ties an HDC to its CDC: Attach enters the pair, Detach removes it,
 * and FromHandle looks it up. CPaintDC and CClientDC obtain their DC and attach it when
 * constructed, and detach it before giving it back. The :: prefix on the calls is needed, because
 * the members hide the global functions.
 */
#include "afx/dc.h"

#include "afx/gdiobject.h"
#include "afx/state.h"
#include "afx/wnd.h"

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)

CDC* CDC::FromHandle(HDC hDC) { return AfxGetModuleState()->m_mapHDC.FromHandle(hDC); }

CDC* AfxDCFromHandle(HDC hDC) { return CDC::FromHandle(hDC); }

// Pointers that FromHandle returned for handles without an attached CDC must not be kept past this
// call.
void CDC::DeleteTempMap() { AfxGetModuleState()->m_mapHDC.DeleteTemp(); }

BOOL CDC::Attach(HDC hDC) {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    // Keeps the pairing one to one: a CDC that holds a handle must be detached first, and a handle
    // with a permanent object cannot get a second.
    if (!hDC || m_hDC || s->m_mapHDC.LookupPermanent(hDC))
        return FALSE;
    m_hDC = hDC;
    s->m_mapHDC.SetPermanent(hDC, this);
    return TRUE;
}

// Ends the pairing but does not release the DC; the returned handle is the caller's to give back.
HDC CDC::Detach() {
    HDC h = m_hDC;
    if (h)
        AfxGetModuleState()->m_mapHDC.RemovePermanent(h, this);
    m_hDC = HDC();
    return h;
}

COLORREF CDC::SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
COLORREF CDC::SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
// The number returned identifies the saved state for RestoreDC, which also takes -1 for the latest
// one.
int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    if (!pObject)
        return nullptr;
    // The result stands for the object selected before. Select it back before deleting pObject,
    // since a GDI object must not be deleted while a DC holds it.
    return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->m_hObject));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    if (!pBrush)
        return nullptr;
    // Going through CBrush keeps the type, so the old brush can be passed back to this overload
    // without a cast.
    return CBrush::FromHandle(::SelectObject(m_hDC, pBrush->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
    return CSize(::GetTextExtent(m_hDC, lpszString, nCount));
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* lpMetrics) const { return ::GetTextMetrics(m_hDC, lpMetrics); }

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount) {
    return ::TextOut(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount,
                     int* lpDxWidths) {
    return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

// With DT_CALCRECT the platform writes the measured size into lpRect and draws nothing, hence the
// non-const pointer.
int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    // A null brush draws nothing.
    if (pBrush)
        ::FillRect(m_hDC, lpRect, pBrush->m_hObject);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
    if (pBrush)
        ::FrameRect(m_hDC, lpRect, pBrush->m_hObject);
}

void CDC::InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }

CPoint CDC::MoveTo(int x, int y) {
    DWORD old = ::MoveTo(m_hDC, x, y);
    // Each word is a signed coordinate: 0xFFFB000A gives x 10 and y -5, where without INT16 y
    // would be 65531.
    return CPoint(INT16(LOWORD(old)), INT16(HIWORD(old)));
}

BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

// The clip region can only shrink here; bracket the call with SaveDC and RestoreDC to get the old
// one back.
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
    // The map entry goes before EndPaint, because the platform may hand out the same handle value
    // again once the DC is released.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

// A null pWnd gives a null window, for which GetDC returns the DC of the whole screen.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : HWND()) {
    Attach(::GetDC(m_hWnd));
}

// Detach runs first, as an argument, so the handle has left the map by the time it is released.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
