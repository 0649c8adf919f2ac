/*
 * Holds one AFX_MODULE_STATE per program instance and gives its handle maps the functions that
 * make and empty temporary objects.
 */
#include "afx/state.h"

#include "afx/dc.h"
#include "afx/gdiobject.h"
#include "afx/menu.h"
#include "afx/wnd.h"
#include "win16/kernel/instance.h"

namespace {

win16::Global<AFX_MODULE_STATE> g_afxState;

// A temporary object for a handle; its handle is emptied again before it is deleted.
template <class T, class H>
T* MakeTemp(H h) {
    // Running out of memory gives null here, not an exception.
    T* object = new (std::nothrow) T;
    if (object)
        object->SetTempHandle(h);
    return object;
}

template <class T>
void ClearTemp(T* object) {
    object->SetTempHandle({});
}

}  // namespace

AFX_MODULE_STATE::AFX_MODULE_STATE()
    : m_mapHWND(&MakeTemp<CWnd, HWND>, &ClearTemp<CWnd>),
      m_mapHDC(&MakeTemp<CDC, HDC>, &ClearTemp<CDC>),
      m_mapHGDIOBJ(&MakeTemp<CGdiObject, HGDIOBJ>, &ClearTemp<CGdiObject>),
      m_mapHBRUSH(&MakeTemp<CBrush, HGDIOBJ>, &ClearTemp<CBrush>),
      m_mapHMENU(&MakeTemp<CMenu, HMENU>, &ClearTemp<CMenu>) {
    m_hCurrentInstanceHandle = win16::CurrentInstanceData().Instance();
    m_hCurrentResourceHandle = m_hCurrentInstanceHandle;
}

// Defined here, where the mapped classes are complete; state.h only forward-declares them.
AFX_MODULE_STATE::~AFX_MODULE_STATE() = default;

AFX_MODULE_STATE* AfxGetModuleState() { return &g_afxState.get(); }

// Pointers to temporary objects end here, so code must not keep one across this call.
void AfxDeleteTempMaps() {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    s->m_mapHWND.DeleteTemp();
    s->m_mapHDC.DeleteTemp();
    s->m_mapHGDIOBJ.DeleteTemp();
    s->m_mapHBRUSH.DeleteTemp();
    s->m_mapHMENU.DeleteTemp();
}
