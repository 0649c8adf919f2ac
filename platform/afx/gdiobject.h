// CGdiObject and CBrush: objects that own a GDI object and delete it with themselves.
#pragma once

#include "afx/object.h"
#include "afx/winconst.h"

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    // Deletes the GDI object it holds (a stock object is left alone by the platform).
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    static CGdiObject* FromHandle(HGDIOBJ hObject);
    static void DeleteTempMap();
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    void SetTempHandle(HGDIOBJ h) { m_hObject = h; }  // for the handle map
};

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    // A solid brush of that colour; the object holds none when the platform made none
    // (the framework reports no failure by throwing).
    explicit CBrush(COLORREF crColor);
    ~CBrush() override = default;

    BOOL CreateSolidBrush(COLORREF crColor);
    static CBrush* FromHandle(HBRUSH hBrush);
};
