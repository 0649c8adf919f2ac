// CCmdTarget: the base of every class that has a message map.
#pragma once

#include "afx/msgmap.h"
#include "afx/object.h"

// Filled by OnCmdMsg instead of calling the handler, to learn whether one exists (a frame
// greys the menu items that no handler takes).
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
    AFX_PTHUNK pfn = nullptr;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Routes a command (nCode CN_COMMAND) or a control notification to this object's
    // maps, most derived first. Frames and dialogs extend the route to other targets (the
    // application, a dialog's owner). With pHandlerInfo, only reports whether a handler
    // exists. TRUE when a handler was found.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The first entry in this object's maps, most derived first, that takes the message
    // (and, for WM_COMMAND, the code and id); null when none does.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
