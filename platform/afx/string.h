// CString: a byte string in code page 932, with the interface programs of the time use.
//
// Texts are bytes; a double-byte character is two of them. Searching (Find, ReverseFind,
// FindOneOf) and case changes step over double-byte characters as units, so that the
// trail byte of a character is never taken for a single-byte character of its own (a
// trail byte can be 0x5C, the backslash). Comparisons are byte-wise, unsigned, as lstrcmp
// compares. Lengths and positions are byte counts. When memory cannot be had the string
// throws CMemoryException and stays as it was.
#pragma once

#include "afx/object.h"

class CString {
public:
    CString();
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(char ch, int nRepeat = 1);
    CString(LPCSTR psz);              // null gives the empty string
    CString(LPCSTR pch, int nLength);
    ~CString();

    int GetLength() const { return m_nDataLength; }
    BOOL IsEmpty() const { return m_nDataLength == 0; }
    void Empty();

    char GetAt(int nIndex) const;
    char operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, char ch);
    operator LPCSTR() const { return m_pchData ? m_pchData : ""; }

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(char ch);
    CString& operator=(LPCSTR psz);

    CString& operator+=(const CString& other);
    CString& operator+=(char ch);
    CString& operator+=(LPCSTR psz);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, char ch);
    friend CString operator+(char ch, const CString& b);
    friend CString operator+(const CString& a, LPCSTR b);
    friend CString operator+(LPCSTR a, const CString& b);

    // <0, 0, >0 by unsigned bytes, as lstrcmp.
    int Compare(LPCSTR psz) const;
    // As Compare, with Latin letters of single-byte characters folded to upper case.
    int CompareNoCase(LPCSTR psz) const;
    int Collate(LPCSTR psz) const { return Compare(psz); }

    // Substrings; counts and positions are clamped to the string.
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR pszCharSet) const;
    CString SpanExcluding(LPCSTR pszCharSet) const;

    // Latin letters only; double-byte characters are left alone.
    void MakeUpper();
    void MakeLower();
    // Reverses by characters, keeping each double-byte character in its byte order.
    void MakeReverse();

    // Byte position of the first or last character equal to ch, or -1. A trail byte is
    // never matched.
    int Find(char ch) const;
    int ReverseFind(char ch) const;
    // Position of the first occurrence of the substring starting on a character boundary.
    int Find(LPCSTR pszSub) const;
    int FindOneOf(LPCSTR pszCharSet) const;

    // Direct access to the bytes: the buffer holds at least nMinBufLength bytes plus the
    // terminating zero. ReleaseBuffer ends the access, taking the length from the zero
    // byte (-1) or as given.
    LPSTR GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);
    LPSTR GetBufferSetLength(int nNewLength);
    void FreeExtra();

    // The string of that number from the program's string table; FALSE (and the empty
    // string) when the table has none.
    // The program's string nID, else the framework's own string of that number.
    BOOL LoadString(UINT nID);

private:
    void AllocCopy(CString& dest, int nCopyLen, int nCopyIndex) const;
    void AssignCopy(LPCSTR pch, int nLength);
    void ConcatInPlace(LPCSTR pch, int nLength);
    void Reserve(int nLength);  // at least nLength bytes plus the zero; keeps the text

    char* m_pchData = nullptr;
    int m_nDataLength = 0;
    int m_nAllocLength = 0;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCSTR b);
bool operator==(LPCSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCSTR b);
bool operator!=(LPCSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCSTR b);
bool operator<(LPCSTR a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, LPCSTR b);
bool operator>(LPCSTR a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, LPCSTR b);
bool operator<=(LPCSTR a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, LPCSTR b);
bool operator>=(LPCSTR a, const CString& b);

// The framework's own string nID (code page 932), or null when it has none.
LPCSTR AfxFrameworkString(UINT nID);
