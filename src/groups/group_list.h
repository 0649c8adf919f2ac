// The list of group titles that fills the main window: one owner-drawn item per distinct
// title, sorted by the list box, whose item data is the title's CGroupEntry. The list box is
// the store; beside it an index of the titles finds an entry without walking the items.
#pragma once

#include "groups/group_entry.h"

#include <string>
#include <unordered_map>

class CGroupListBox : public CListBox {
public:
    CGroupListBox();
    ~CGroupListBox() override;

    BOOL CreatePane(CWnd* pParentWnd);

    void AddGroupWindow(HWND hWnd);
    void RemoveGroupWindow(HWND hWnd);
    // The item of the title (compared with lstrcmp), or -1.
    int FindTitle(LPCSTR lpszTitle);
    // The entry of the title, or NULL: the index alone, no list box message.
    CGroupEntry* FindEntry(LPCSTR lpszTitle) const;
    void GetTitle(int nIndex, CString& strTitle);
    // nIndex -1: the selected item's entry, null when nothing is selected.
    CGroupEntry* GetEntry(int nIndex);
    void SetCurrentIcon(const IconChoice* pChoice);
    void FreeAllEntries();

    // The saved choices, section "Groups" of the settings file.
    void LoadGroups();
    void SaveGroups();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    BOOL m_bModified;
    static const SIZE s_sizeMargin;

private:
    static void ReadWindowTitle(HWND hWnd, CString& strTitle);
    // The entry other than the title's that holds a link of the window (its title changed
    // while it was linked), or -1.
    int FindItemLinking(HWND hWnd);
    void DeleteItemAndEntry(int nIndex, CGroupEntry* pEntry);

    // Every item's title and entry. Kept by the three places that add and delete items
    // (AddGroupWindow, DeleteItemAndEntry, FreeAllEntries); titles are unique in the list.
    std::unordered_map<std::string, CGroupEntry*> m_mapTitles;

    DECLARE_MESSAGE_MAP()
};
