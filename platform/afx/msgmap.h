// Message maps: static tables that bind window messages, commands and control
// notifications to member functions, each with a link to the base class's table.
//
//   class CMainFrame : public CFrameWnd { ... DECLARE_MESSAGE_MAP() };
//   BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
//       ON_WM_CREATE()
//       ON_COMMAND(ID_OPTION_HIDE, OnOptionHide)
//       ON_MESSAGE(WM_GROUPCREATED, OnGroupCreated)
//   END_MESSAGE_MAP()
//
// Every entry holds a small function (a "thunk") that unpacks wParam and lParam the way
// the message defines them and calls the member; the thunk is made from the member's own
// type, so a handler with the wrong signature does not compile. Which entry runs, and in
// what order the maps are searched, is decided in one place: CWnd::OnWndMsg (wnd.cpp) for
// window messages and CCmdTarget::OnCmdMsg for commands.
#pragma once

#include "afx/winconst.h"

#include <type_traits>

class CCmdTarget;
class CWnd;
class CDC;
class CMenu;

// Calls the member bound by an entry with the message's parameters; returns the result the
// window procedure gives back.
using AFX_PTHUNK = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // window message, WM_COMMAND for commands and notifications; 0 ends the table
    UINT nCode;     // WM_COMMAND: the notification code (CN_COMMAND for menus and accelerators)
    UINT nID;       // WM_COMMAND: first command or control id
    UINT nLastID;   // WM_COMMAND: last id of the range
    AFX_PTHUNK pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Marks a message handler in a class declaration; it means nothing to the compiler.
#define afx_msg

// The code a command from a menu or an accelerator carries in a map entry.
#define CN_COMMAND 0

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override;

// The table is a constant-initialised static inside a member function of the class, so
// that its entries may name protected and private handlers and so that no order of static
// construction between source files matters.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                            \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }     \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                     \
        using ThisClass [[maybe_unused]] = theClass;                                      \
        using TheBaseClass = baseClass;                                                   \
        static constexpr AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                 \
        {0, 0, 0, 0, nullptr}};                                                           \
        static constexpr AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,       \
                                                  &_messageEntries[0]};                   \
        return &messageMap;                                                               \
    }

namespace afx {

template <class T>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};

template <auto pmf>
using ClassOf = typename MemberOf<decltype(pmf)>::Class;

// The object an entry belongs to: the map of class C is only ever consulted for objects of
// class C or a class derived from it.
template <auto pmf>
ClassOf<pmf>* Target(CCmdTarget* target) {
    return static_cast<ClassOf<pmf>*>(target);
}

// Checks the handler's signature with a readable message.
template <auto pmf, class Expected>
constexpr bool HasSignature() {
    return std::is_same_v<decltype(pmf), Expected ClassOf<pmf>::*>;
}

// Parameter crackers, one per kind of handler. They live in msgthunks.h so this header
// stays readable.
}  // namespace afx

#include "afx/msgthunks.h"

// ---- Window messages ------------------------------------------------------------------
#define AFX_ON_MSG(msg, thunk, fn) {msg, 0, 0, 0, &::afx::thunk<&ThisClass::fn>},

#define ON_WM_CREATE() AFX_ON_MSG(WM_CREATE, OnCreateThunk, OnCreate)
#define ON_WM_NCCREATE() AFX_ON_MSG(WM_NCCREATE, OnNcCreateThunk, OnNcCreate)
#define ON_WM_DESTROY() AFX_ON_MSG(WM_DESTROY, VoidThunk, OnDestroy)
#define ON_WM_NCDESTROY() AFX_ON_MSG(WM_NCDESTROY, VoidThunk, OnNcDestroy)
#define ON_WM_CLOSE() AFX_ON_MSG(WM_CLOSE, VoidThunk, OnClose)
#define ON_WM_PAINT() AFX_ON_MSG(WM_PAINT, VoidThunk, OnPaint)
#define ON_WM_ENDSESSION() AFX_ON_MSG(WM_ENDSESSION, BoolWParamThunk, OnEndSession)
#define ON_WM_QUERYENDSESSION() AFX_ON_MSG(WM_QUERYENDSESSION, BoolResultThunk, OnQueryEndSession)
#define ON_WM_INITMENUPOPUP() AFX_ON_MSG(WM_INITMENUPOPUP, OnInitMenuPopupThunk, OnInitMenuPopup)
#define ON_WM_INITMENU() AFX_ON_MSG(WM_INITMENU, OnInitMenuThunk, OnInitMenu)
#define ON_WM_SETFOCUS() AFX_ON_MSG(WM_SETFOCUS, WndWParamThunk, OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_ON_MSG(WM_KILLFOCUS, WndWParamThunk, OnKillFocus)
#define ON_WM_SHOWWINDOW() AFX_ON_MSG(WM_SHOWWINDOW, OnShowWindowThunk, OnShowWindow)
#define ON_WM_SIZE() AFX_ON_MSG(WM_SIZE, OnSizeThunk, OnSize)
#define ON_WM_MOVE() AFX_ON_MSG(WM_MOVE, OnMoveThunk, OnMove)
#define ON_WM_ACTIVATE() AFX_ON_MSG(WM_ACTIVATE, OnActivateThunk, OnActivate)
#define ON_WM_SYSCOMMAND() AFX_ON_MSG(WM_SYSCOMMAND, OnSysCommandThunk, OnSysCommand)
#define ON_WM_TIMER() AFX_ON_MSG(WM_TIMER, UintWParamThunk, OnTimer)
#define ON_WM_KEYDOWN() AFX_ON_MSG(WM_KEYDOWN, OnKeyThunk, OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_MSG(WM_KEYUP, OnKeyThunk, OnKeyUp)
#define ON_WM_CHAR() AFX_ON_MSG(WM_CHAR, OnKeyThunk, OnChar)
#define ON_WM_ERASEBKGND() AFX_ON_MSG(WM_ERASEBKGND, OnEraseBkgndThunk, OnEraseBkgnd)
#define ON_WM_QUERYDRAGICON() AFX_ON_MSG(WM_QUERYDRAGICON, OnQueryDragIconThunk, OnQueryDragIcon)
#define ON_WM_GETMINMAXINFO() AFX_ON_MSG(WM_GETMINMAXINFO, OnGetMinMaxInfoThunk, OnGetMinMaxInfo)
#define ON_WM_PARENTNOTIFY() AFX_ON_MSG(WM_PARENTNOTIFY, OnParentNotifyThunk, OnParentNotify)
#define ON_WM_CTLCOLOR() AFX_ON_MSG(WM_CTLCOLOR, OnCtlColorThunk, OnCtlColor)
#define ON_WM_DRAWITEM() AFX_ON_MSG(WM_DRAWITEM, OnDrawItemThunk, OnDrawItem)
#define ON_WM_MEASUREITEM() AFX_ON_MSG(WM_MEASUREITEM, OnMeasureItemThunk, OnMeasureItem)
#define ON_WM_COMPAREITEM() AFX_ON_MSG(WM_COMPAREITEM, OnCompareItemThunk, OnCompareItem)
#define ON_WM_DELETEITEM() AFX_ON_MSG(WM_DELETEITEM, OnDeleteItemThunk, OnDeleteItem)

// A message of the program's own: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(message, fn) {UINT(message), 0, 0, 0, &::afx::MessageThunk<&ThisClass::fn>},

// ---- Commands and control notifications: void fn() -----------------------------------
#define ON_COMMAND(id, fn) {WM_COMMAND, CN_COMMAND, UINT(id), UINT(id), &::afx::CommandThunk<&ThisClass::fn>},
#define ON_COMMAND_RANGE(id, idLast, fn) \
    {WM_COMMAND, CN_COMMAND, UINT(id), UINT(idLast), &::afx::CommandThunk<&ThisClass::fn>},
#define ON_CONTROL(code, id, fn) {WM_COMMAND, UINT(code), UINT(id), UINT(id), &::afx::CommandThunk<&ThisClass::fn>},

#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SELCANCEL(id, fn) ON_CONTROL(LBN_SELCANCEL, id, fn)
#define ON_LBN_SETFOCUS(id, fn) ON_CONTROL(LBN_SETFOCUS, id, fn)
#define ON_LBN_KILLFOCUS(id, fn) ON_CONTROL(LBN_KILLFOCUS, id, fn)
#define ON_LBN_ERRSPACE(id, fn) ON_CONTROL(LBN_ERRSPACE, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_EDITUPDATE(id, fn) ON_CONTROL(CBN_EDITUPDATE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_SELENDCANCEL(id, fn) ON_CONTROL(CBN_SELENDCANCEL, id, fn)
#define ON_CBN_ERRSPACE(id, fn) ON_CONTROL(CBN_ERRSPACE, id, fn)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
