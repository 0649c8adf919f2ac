/*
 * Answers a file status query by asking the DOS layer about the name and copying its record into
 * the caller's structure.
 */
#include "afx/file.h"

#include "win16/kernel/dos.h"
#include "win16/kernel/file.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFile, CObject)

BOOL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus) {
    if (!lpszFileName || !*lpszFileName)
        return FALSE;
    win16::dos::FileStatus status;
    // The final NUL is copied too, so a 260-byte field takes a name of at most 259 bytes.
    if (!win16::dos::Stat(lpszFileName, status) || status.fullName.size() >= sizeof rStatus.m_szFullName)
        return FALSE;
    rStatus.m_ctime = rStatus.m_mtime = rStatus.m_atime = status.modified;
    rStatus.m_size = LONG(status.size);
    rStatus.m_attribute = status.attributes;
    std::memcpy(rStatus.m_szFullName, status.fullName.c_str(), status.fullName.size() + 1);
    return TRUE;
}
