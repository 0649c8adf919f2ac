// CString::LoadString, reading the program's string table.
//
// FIXME: the platform has no LoadString yet; until it does, the framework reads the string
// table resource itself. Windows 3.1's format: strings in blocks of 16, block (id / 16) + 1,
// each string a length byte followed by that many bytes.
#include "afx/string.h"
#include "afx/winapp.h"
#include "win16/kernel/module.h"
#include "win16/user/platform.h"

#include <cstring>

namespace {

bool FindString(HINSTANCE instance, UINT nID, const BYTE*& text, int& length) {
    const win16::ModuleDesc* module = win16::ModuleOfInstance(instance);
    if (!module)
        return false;
    const WORD block = WORD((nID >> 4) + 1);
    for (const win16::Resource& r : module->resources) {
        if (r.type != RT_STRING || r.id != block)
            continue;
        std::size_t pos = 0;
        for (UINT i = 0; i < 16 && pos < r.data.size(); ++i) {
            std::size_t n = r.data[pos];
            if (pos + 1 + n > r.data.size())
                return false;  // a damaged table
            if (i == (nID & 15)) {
                text = r.data.data() + pos + 1;
                length = int(n);
                return n > 0;
            }
            pos += 1 + n;
        }
        return false;
    }
    return false;
}

}  // namespace

BOOL CString::LoadString(UINT nID) {
    const BYTE* text = nullptr;
    int length = 0;
    if (!FindString(AfxGetResourceHandle(), nID, text, length)) {
        Empty();
        return FALSE;
    }
    *this = CString(reinterpret_cast<LPCSTR>(text), length);
    return TRUE;
}
