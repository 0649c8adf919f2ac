/*
 * Ties GDI handles to the objects that own them through the module state's handle maps. Attach
 * enters an object as permanent and Detach removes it; the destructor and DeleteObject both go
 * through Detach. Owned brushes sit in the general map m_mapHGDIOBJ, while m_mapHBRUSH supplies
 * temporary CBrush objects.
 */
#include "afx/gdiobject.h"

#include "afx/state.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
    return AfxGetModuleState()->m_mapHGDIOBJ.FromHandle(hObject);
}

void CGdiObject::DeleteTempMap() {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    s->m_mapHGDIOBJ.DeleteTemp();
    s->m_mapHBRUSH.DeleteTemp();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    // A handle may have only one owner, otherwise two destructors would delete the same GDI
    // object.
    if (!hObject || m_hObject || s->m_mapHGDIOBJ.LookupPermanent(hObject))
        return FALSE;
    m_hObject = hObject;
    s->m_mapHGDIOBJ.SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    if (h)
        AfxGetModuleState()->m_mapHGDIOBJ.RemovePermanent(h, this);
    m_hObject = HGDIOBJ();
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    // Detach runs first, so the map no longer names this object once the platform is free to reuse
    // the handle value.
    return ::DeleteObject(Detach());
}

CBrush::CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    return Attach(::CreateSolidBrush(crColor));
}

CBrush* CBrush::FromHandle(HBRUSH hBrush) {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    if (CGdiObject* p = s->m_mapHGDIOBJ.LookupPermanent(hBrush))
        if (p->IsKindOf(RUNTIME_CLASS(CBrush)))
            return static_cast<CBrush*>(p);
    return s->m_mapHBRUSH.FromHandle(hBrush);
}
