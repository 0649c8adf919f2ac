// The section "Groups" of the settings file: one key per title, Group1, Group2, ... in list
// order, each `"TITLE",PATH,INDEX`. The title ends at the last double quote of the value, so
// titles may hold quotes and commas; a path never holds a comma.
#include "groups/group_list.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char kSection[] = "Groups";
const char kKeyPrefix[] = "Group";

// A value read whole, however long: a value cut short would apply a shortened path or index
// and write it back over the user's choice. The profile functions cut an answer to the
// buffer less one byte, and one byte shorter still when that cut would split a double-byte
// character; so an answer that ends within two bytes of the buffer's end may be cut, and is
// asked for again with twice the room (a value of exactly that length costs one read more).
// They answer at most 32766 bytes, which bounds the loop.
CString ReadWholeValue(LPCSTR lpszProfile, LPCSTR lpszKey)
{
    std::vector<char> buffer(260);
    for (;;) {
        int nLength = GetPrivateProfileString(kSection, lpszKey, "", buffer.data(), int(buffer.size()), lpszProfile);
        if (nLength < int(buffer.size()) - 2 || buffer.size() >= 0x8000)
            return CString(buffer.data());
        buffer.resize(buffer.size() * 2);
    }
}

// A title with a line break cannot be stored in one line of the file.
BOOL IsStorableTitle(const CString& strTitle)
{
    return strTitle.FindOneOf("\r\n") == -1;
}

}  // namespace

void CGroupListBox::LoadGroups()
{
    LPCSTR lpszProfile = AfxGetApp()->m_pszProfileName;
    const int nSize = (int(sizeof kKeyPrefix - 1) + 6) * 256 + 1;
    std::vector<char> keys(std::size_t(nSize), '\0');
    GetPrivateProfileString(kSection, NULL, "", keys.data(), nSize, lpszProfile);


    for (const char* pszKey = keys.data(); *pszKey != '\0'; pszKey += strlen(pszKey) + 1) {
        if (strncmp(pszKey, kKeyPrefix, sizeof kKeyPrefix - 1) != 0)
            continue;
        CString strValue = ReadWholeValue(lpszProfile, pszKey);

        // The quotes by byte: neither a quote nor a comma is ever the second byte of a
        // double-byte character, and a character-wise search would take a stray lead byte
        // at the end of a hand-edited title together with the closing quote.
        LPCSTR pszValue = strValue;
        const char* pLast = strrchr(pszValue, '"');
        if (pszValue[0] != '"' || pLast == NULL || pLast == pszValue)
            continue;
        int nLast = int(pLast - pszValue);
        CString strTitle = strValue.Mid(1, nLast - 1);
        // The index of titles answers what a walk of the items from index 0 would: each title
        // is one item. Applying a choice adds and removes no item.
        CGroupEntry* pEntry = FindEntry(strTitle);
        if (pEntry == NULL)
            continue;
        if (nLast + 1 >= strValue.GetLength() || strValue[nLast + 1] != ',' || nLast + 2 >= strValue.GetLength())
            continue;
        pEntry->SetIconFromText(strValue.Mid(nLast + 2));
    }
    m_bModified = FALSE;
}

void CGroupListBox::SaveGroups()
{
    if (!m_bModified)
        return;
    LPCSTR lpszProfile = AfxGetApp()->m_pszProfileName;
    WritePrivateProfileString(kSection, NULL, NULL, lpszProfile);

    int nKey = 0;
    CString strTitle, strIcon;
    for (int i = 0; i < GetCount(); i++) {
        GetTitle(i, strTitle);
        if (!IsStorableTitle(strTitle))
            continue;  // left out, and the keys stay numbered without a gap
        char szKey[24];
        snprintf(szKey, sizeof szKey, "%s%d", kKeyPrefix, ++nKey);
        GetEntry(i)->FormatIconText(strIcon);
        CString strValue = "\"";
        strValue += strTitle;
        strValue += "\",";
        strValue += strIcon;
        AfxGetApp()->WriteProfileString(kSection, szKey, strValue);
    }
}
