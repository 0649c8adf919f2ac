// CString::LoadString: the program's string table first, then the framework's own strings,
// which every program of the framework carries as if they were in its own table.
#include "afx/afxres.h"
#include "afx/string.h"
#include "afx/winapp.h"

#include <cstring>

namespace {

struct FrameworkString {
    UINT id;
    const char* text;  // code page 932
};

// "ヘルプの起動に失敗しました。"
constexpr FrameworkString kFrameworkStrings[] = {
    {AFX_IDP_FAILED_TO_LAUNCH_HELP,
     "\x83\x77\x83\x8b\x83\x76\x82\xcc\x8b\x4e\x93\xae\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc"
     "\x82\xb5\x82\xbd\x81\x42"},
};

}  // namespace

LPCSTR AfxFrameworkString(UINT nID) {
    for (const FrameworkString& s : kFrameworkStrings)
        if (s.id == nID)
            return s.text;
    return nullptr;
}

BOOL CString::LoadString(UINT nID) {
    // A string table entry holds at most 255 bytes.
    char buffer[256];
    int n = ::LoadString(AfxGetResourceHandle(), nID, buffer, int(sizeof buffer));
    if (n > 0) {
        *this = CString(buffer, n);
        return TRUE;
    }
    if (LPCSTR text = AfxFrameworkString(nID)) {
        *this = text;
        return TRUE;
    }
    Empty();
    return FALSE;
}
