/*
 * Keeps a code page 932 text in one owned heap buffer and builds assignment, joining, slicing,
 * searching and comparison on it. Assignment and appending meet in AssignCopy and ConcatInPlace,
 * which write into spare capacity or fill a fresh string and move it in. A null buffer means
 * empty, with both counts zero; otherwise the buffer has m_nAllocLength + 1 bytes and, except
 * while a caller is writing through GetBuffer, a zero byte at m_nDataLength. Scans run forward
 * from the first byte in CharLen steps, because a trail byte cannot be recognised on its own.
 */
#include "afx/string.h"

#include "win16/kernel/codepage.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace {

// Null counts as length 0, so assigning it empties the string and appending it does nothing.
int SafeStrlen(LPCSTR psz) { return psz ? int(std::strlen(psz)) : 0; }

// Length in bytes of the character that starts at p (1 or 2); a lead byte at the end of
// the text counts as a single byte.
int CharLen(const char* p, const char* end) {
    // Without the cast a signed char such as 0x83 would reach IsLeadByte as a negative number. p
    // must be below end and on a character boundary, or a trail byte may be taken for a lead byte.
    return (win16::cp932::IsLeadByte(static_cast<unsigned char>(*p)) && p + 1 < end) ? 2 : 1;
}

int CompareBytes(LPCSTR a, LPCSTR b) {
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    // Testing *x alone suffices: if b ends first, its zero byte differs from *x and stops the
    // loop. "ab" against "abc" gives 0 - 99 = -99.
    while (*x && *x == *y) {
        ++x;
        ++y;
    }
    return int(*x) - int(*y);
}

// Steps through the set by characters too, so that a single byte cannot match half of a
// double-byte member. The set must not be null; callers pass "" instead.
bool InCharSet(const char* p, int len, LPCSTR set) {
    const char* end = set + std::strlen(set);
    for (const char* q = set; q < end; q += CharLen(q, end)) {
        int n = CharLen(q, end);
        if (n == len && std::memcmp(p, q, std::size_t(n)) == 0)
            return true;
    }
    return false;
}

}  // namespace

CString::CString() = default;

CString::CString(const CString& other) { AssignCopy(other.m_pchData, other.m_nDataLength); }

CString::CString(CString&& other) noexcept
    : m_pchData(other.m_pchData), m_nDataLength(other.m_nDataLength), m_nAllocLength(other.m_nAllocLength) {
    // Both objects would delete the same buffer if other kept its pointer. Cleared like this,
    // other is a valid empty string.
    other.m_pchData = nullptr;
    other.m_nDataLength = other.m_nAllocLength = 0;
}

CString::CString(char ch, int nRepeat) {
    if (nRepeat > 0) {
        Reserve(nRepeat);
        std::memset(m_pchData, ch, std::size_t(nRepeat));
        m_nDataLength = nRepeat;
        m_pchData[nRepeat] = '\0';
    }
}

CString::CString(LPCSTR psz) { AssignCopy(psz, SafeStrlen(psz)); }

// The length is taken as given, so zero bytes inside the range are copied as text. A negative
// length counts as 0.
CString::CString(LPCSTR pch, int nLength) { AssignCopy(pch, pch ? std::max(nLength, 0) : 0); }

CString::~CString() { delete[] m_pchData; }

void CString::Reserve(int nLength) {
    // The pointer test makes Reserve(0) allocate one byte for a string without a buffer, so that
    // GetBuffer(0) still has a terminated buffer to return.
    if (nLength <= m_nAllocLength && m_pchData)
        return;
    // Both kinds of failure end as a null pointer, tested before a member changes; the old text
    // therefore survives the exception.
    char* data = AfxAllocationFails() ? nullptr : new (std::nothrow) char[std::size_t(nLength) + 1];
    if (!data)
        AfxThrowMemoryException();
    if (m_nDataLength)
        std::memcpy(data, m_pchData, std::size_t(m_nDataLength));
    data[m_nDataLength] = '\0';
    delete[] m_pchData;
    m_pchData = data;
    m_nAllocLength = nLength;
}

void CString::AssignCopy(LPCSTR pch, int nLength) {
    // Assigning nothing gives the buffer back instead of keeping its capacity. It also means that
    // a null pch never reaches the copying below.
    if (nLength == 0) {
        Empty();
        return;
    }
    if (nLength > m_nAllocLength) {
        // A fresh buffer first, so that the text stays as it was when memory runs out and
        // so that pch may point into this string.
        CString fresh;
        fresh.Reserve(nLength);
        std::memcpy(fresh.m_pchData, pch, std::size_t(nLength));
        fresh.m_pchData[nLength] = '\0';
        fresh.m_nDataLength = nLength;
        *this = std::move(fresh);
        return;
    }
    // pch may lie inside this buffer, hence memmove: assigning "abcdef" from its own byte 2 moves
    // the 4 bytes "cdef" to the front.
    std::memmove(m_pchData, pch, std::size_t(nLength));
    m_nDataLength = nLength;
    m_pchData[nLength] = '\0';
}

void CString::ConcatInPlace(LPCSTR pch, int nLength) {
    if (nLength <= 0)
        return;
    int total = m_nDataLength + nLength;
    // The new buffer gets exactly the total length, without slack, so appending single bytes to a
    // full string reallocates and copies each time.
    if (total > m_nAllocLength) {
        CString fresh;
        fresh.Reserve(total);
        std::memcpy(fresh.m_pchData, m_pchData ? m_pchData : "", std::size_t(m_nDataLength));
        // The old buffer lives until the move below, which lets pch point into this string, as in
        // s += s.
        std::memcpy(fresh.m_pchData + m_nDataLength, pch, std::size_t(nLength));
        fresh.m_nDataLength = total;
        fresh.m_pchData[total] = '\0';
        *this = std::move(fresh);
        return;
    }
    std::memmove(m_pchData + m_nDataLength, pch, std::size_t(nLength));
    m_nDataLength = total;
    m_pchData[total] = '\0';
}

// Frees the capacity as well, so pointers obtained earlier from GetBuffer or the LPCSTR conversion
// become invalid.
void CString::Empty() {
    delete[] m_pchData;
    m_pchData = nullptr;
    m_nDataLength = m_nAllocLength = 0;
}

char CString::GetAt(int nIndex) const {
    // An index equal to the length fails the check: the terminating zero is not part of the text.
    AFX_CHECK(nIndex >= 0 && nIndex < m_nDataLength);
    return m_pchData[nIndex];
}

// Replaces one byte, not one character. Overwriting half of a double-byte character changes how
// CharLen groups the bytes from there on.
void CString::SetAt(int nIndex, char ch) {
    AFX_CHECK(nIndex >= 0 && nIndex < m_nDataLength);
    m_pchData[nIndex] = ch;
}

CString& CString::operator=(const CString& other) {
    if (this != &other)
        AssignCopy(other.m_pchData, other.m_nDataLength);
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    // Without this test a self-move would delete the text and then clear the only pointer to it.
    if (this != &other) {
        delete[] m_pchData;
        m_pchData = other.m_pchData;
        m_nDataLength = other.m_nDataLength;
        m_nAllocLength = other.m_nAllocLength;
        other.m_pchData = nullptr;
        other.m_nDataLength = other.m_nAllocLength = 0;
    }
    return *this;
}

CString& CString::operator=(char ch) {
    AssignCopy(&ch, 1);
    return *this;
}

CString& CString::operator=(LPCSTR psz) {
    AssignCopy(psz, SafeStrlen(psz));
    return *this;
}

CString& CString::operator+=(const CString& other) {
    ConcatInPlace(other.m_pchData, other.m_nDataLength);
    return *this;
}

CString& CString::operator+=(char ch) {
    ConcatInPlace(&ch, 1);
    return *this;
}

CString& CString::operator+=(LPCSTR psz) {
    ConcatInPlace(psz, SafeStrlen(psz));
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    CString s(a);
    s += b;
    return s;
}
CString operator+(const CString& a, char ch) {
    CString s(a);
    s += ch;
    return s;
}
CString operator+(char ch, const CString& b) {
    CString s(ch);
    s += b;
    return s;
}
CString operator+(const CString& a, LPCSTR b) {
    CString s(a);
    s += b;
    return s;
}
CString operator+(LPCSTR a, const CString& b) {
    CString s(a);
    s += b;
    return s;
}

int CString::Compare(LPCSTR psz) const { return CompareBytes(*this, psz ? psz : ""); }

int CString::CompareNoCase(LPCSTR psz) const {
    // The folding happens on copies, so neither operand changes, and a null psz becomes an empty
    // string. Since letters fold upwards, '_' (0x5F) sorts after them.
    CString a(*this), b(psz);
    a.MakeUpper();
    b.MakeUpper();
    return a.Compare(b);
}

void CString::AllocCopy(CString& dest, int nCopyLen, int nCopyIndex) const {
    // Does no range check of its own: Mid has already clamped both numbers. The early branch also
    // keeps a null m_pchData out of the pointer arithmetic.
    if (nCopyLen <= 0)
        dest.Empty();
    else
        dest.AssignCopy(m_pchData + nCopyIndex, nCopyLen);
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, m_nDataLength); }

CString CString::Mid(int nFirst, int nCount) const {
    // The start must be clamped first, because the limit for the count depends on it. For
    // "abcdef", Mid(4, 10) keeps 4, cuts 10 to 6 - 4 = 2 and gives "ef". Positions are bytes, so a
    // cut can fall inside a double-byte character.
    nFirst = std::clamp(nFirst, 0, m_nDataLength);
    nCount = std::clamp(nCount, 0, m_nDataLength - nFirst);
    CString dest;
    AllocCopy(dest, nCount, nFirst);
    return dest;
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
    // Clamping before the subtraction keeps the start from going negative: Right(10) of a 4-byte
    // text becomes Mid(0, 4).
    nCount = std::clamp(nCount, 0, m_nDataLength);
    return Mid(m_nDataLength - nCount, nCount);
}

CString CString::SpanIncluding(LPCSTR pszCharSet) const {
    const char* begin = *this;
    const char* end = begin + m_nDataLength;
    const char* p = begin;
    // Each step tests a whole character against the set. A null set matches nothing and gives the
    // empty string.
    while (p < end && InCharSet(p, CharLen(p, end), pszCharSet ? pszCharSet : ""))
        p += CharLen(p, end);
    return Left(int(p - begin));
}

CString CString::SpanExcluding(LPCSTR pszCharSet) const {
    // -1 means that no character of the set occurs, so the result is the whole text.
    int n = FindOneOf(pszCharSet);
    return n < 0 ? *this : Left(n);
}

void CString::MakeUpper() {
    char* end = m_pchData + m_nDataLength;
    // Only the first byte of each character is tested. In the pair 0x83 0x61 the trail byte equals
    // 'a', and folding it would turn the pair into another character.
    for (char* p = m_pchData; p && p < end; p += CharLen(p, end))
        if (*p >= 'a' && *p <= 'z')
            *p = char(*p - 'a' + 'A');
}

void CString::MakeLower() {
    char* end = m_pchData + m_nDataLength;
    for (char* p = m_pchData; p && p < end; p += CharLen(p, end))
        if (*p >= 'A' && *p <= 'Z')
            *p = char(*p - 'A' + 'a');
}

void CString::MakeReverse() {
    if (m_nDataLength < 2)
        return;
    // Reverse all bytes, then put every double-byte character back in order.
    char* end = m_pchData + m_nDataLength;
    // The characters are read from a copy because the writing overwrites the buffer from its far
    // end.
    std::string original(m_pchData, std::size_t(m_nDataLength));
    const char* src = original.data();
    const char* srcEnd = src + original.size();
    // dst walks down while p walks up, moving one character at a time. The bytes 41 83 5C 42 put
    // 41 at offset 3, the pair 83 5C at offset 1 and 42 at offset 0, giving 42 83 5C 41.
    char* dst = end;
    for (const char* p = src; p < srcEnd;) {
        int n = CharLen(p, srcEnd);
        dst -= n;
        std::memcpy(dst, p, std::size_t(n));
        p += n;
    }
}

int CString::Find(char ch) const {
    const char* begin = *this;
    const char* end = begin + m_nDataLength;
    for (const char* p = begin; p < end; p += CharLen(p, end))
        if (CharLen(p, end) == 1 && *p == ch)
            return int(p - begin);
    return -1;
}

// Scans forward and remembers the last match, since a backward scan could not tell a trail byte
// from a single byte. For 41 5C 83 5C, the search for 0x5C returns 1, not 3.
int CString::ReverseFind(char ch) const {
    const char* begin = *this;
    const char* end = begin + m_nDataLength;
    int found = -1;
    for (const char* p = begin; p < end; p += CharLen(p, end))
        if (CharLen(p, end) == 1 && *p == ch)
            found = int(p - begin);
    return found;
}

int CString::Find(LPCSTR pszSub) const {
    if (!pszSub)
        return -1;
    std::size_t n = std::strlen(pszSub);
    const char* begin = *this;
    const char* end = begin + m_nDataLength;
    // An empty substring is found at 0, even in an empty string; a null one gives -1.
    if (n == 0)
        return 0;
    // Candidates start at character boundaries only, and the remaining length is checked first so
    // that memcmp stays within the text.
    for (const char* p = begin; p < end; p += CharLen(p, end))
        if (std::size_t(end - p) >= n && std::memcmp(p, pszSub, n) == 0)
            return int(p - begin);
    return -1;
}

int CString::FindOneOf(LPCSTR pszCharSet) const {
    const char* begin = *this;
    const char* end = begin + m_nDataLength;
    for (const char* p = begin; p < end; p += CharLen(p, end))
        if (InCharSet(p, CharLen(p, end), pszCharSet ? pszCharSet : ""))
            return int(p - begin);
    return -1;
}

// The length does not follow what the caller writes until ReleaseBuffer sets it. The pointer holds
// until the string next reallocates or frees its buffer.
LPSTR CString::GetBuffer(int nMinBufLength) {
    Reserve(std::max(nMinBufLength, m_nDataLength));
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength) {
    if (!m_pchData)
        return;
    // The scan stops at the capacity, so a buffer filled without a zero byte gets length
    // m_nAllocLength, and the terminator goes into the extra byte. Larger explicit lengths are cut
    // to the same limit.
    if (nNewLength < 0)
        nNewLength = int(strnlen(m_pchData, std::size_t(m_nAllocLength)));
    nNewLength = std::min(nNewLength, m_nAllocLength);
    m_nDataLength = nNewLength;
    m_pchData[nNewLength] = '\0';
}

LPSTR CString::GetBufferSetLength(int nNewLength) {
    nNewLength = std::max(nNewLength, 0);
    // A shorter length keeps the buffer and cuts the text; only a length above the capacity
    // reallocates.
    Reserve(nNewLength);
    // Bytes beyond the old text are zero until the caller writes them.
    if (nNewLength > m_nDataLength)
        std::memset(m_pchData + m_nDataLength, 0, std::size_t(nNewLength - m_nDataLength));
    m_nDataLength = nNewLength;
    m_pchData[nNewLength] = '\0';
    return m_pchData;
}

void CString::FreeExtra() {
    // The counted constructor allocates exactly the text's length. An empty string with spare
    // capacity ends up with no buffer at all.
    if (m_nDataLength < m_nAllocLength) {
        CString fresh(m_pchData, m_nDataLength);
        *this = std::move(fresh);
    }
}

// All these operators rest on Compare, so equality ends at the first zero byte whatever GetLength
// says, and a null pointer equals the empty string.
bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
bool operator!=(const CString& a, LPCSTR b) { return a.Compare(b) != 0; }
bool operator!=(LPCSTR a, const CString& b) { return b.Compare(a) != 0; }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
// With the plain pointer on the left the operands are swapped, so the sign test is mirrored: "a" <
// b holds when b.Compare("a") is positive.
bool operator<(LPCSTR a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator>(const CString& a, LPCSTR b) { return a.Compare(b) > 0; }
bool operator>(LPCSTR a, const CString& b) { return b.Compare(a) < 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator<=(const CString& a, LPCSTR b) { return a.Compare(b) <= 0; }
bool operator<=(LPCSTR a, const CString& b) { return b.Compare(a) >= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
bool operator>=(const CString& a, LPCSTR b) { return a.Compare(b) >= 0; }
bool operator>=(LPCSTR a, const CString& b) { return b.Compare(a) <= 0; }
