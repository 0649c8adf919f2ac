// CFile: what programs of the framework ask about files. Only the status query is needed:
// reading and writing go through the platform's own calls (profile files, ExtractIcon).
#pragma once

#include "afx/object.h"

#include <ctime>

#ifndef _MAX_PATH
#define _MAX_PATH 260
#endif

// The status of a file as CFile::GetStatus fills it.
struct CFileStatus {
    std::time_t m_ctime = 0;  // the drive keeps one time: all three are the modification's
    std::time_t m_mtime = 0;
    std::time_t m_atime = 0;
    LONG m_size = 0;          // bytes
    BYTE m_attribute = 0;     // _A_RDONLY, _A_SUBDIR, _A_ARCH ...
    char m_szFullName[_MAX_PATH] = {};  // the full DOS path, upper case
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    // TRUE when the name is a file (or folder) that exists; FALSE for a missing one and for
    // a name that is no valid DOS path. Never throws; the record is written only on TRUE.
    static BOOL GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus);
};
