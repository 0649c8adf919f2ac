// CPtrArray: a growable array of untyped pointers.
//
// Indices out of range are the caller's fault and end the program (AFX_CHECK) where the
// array would have to invent an element (GetAt, SetAt, ElementAt); InsertAt past the end
// grows the array with nulls; RemoveAt removes what lies in range. When memory cannot be
// had the array throws CMemoryException and stays as it was.
#pragma once

#include "afx/object.h"

#include <vector>

class CPtrArray : public CObject {
    DECLARE_DYNAMIC(CPtrArray)
public:
    CPtrArray() = default;
    ~CPtrArray() override = default;
    CPtrArray(const CPtrArray&) = delete;
    CPtrArray& operator=(const CPtrArray&) = delete;

    int GetSize() const { return int(m_data.size()); }
    int GetUpperBound() const { return GetSize() - 1; }
    // New elements are null. nGrowBy is accepted for its interface; growth is the vector's.
    void SetSize(int nNewSize, int nGrowBy = -1);
    void FreeExtra();
    void RemoveAll();

    void* GetAt(int nIndex) const;
    void SetAt(int nIndex, void* newElement);
    void*& ElementAt(int nIndex);
    void* operator[](int nIndex) const { return GetAt(nIndex); }
    void*& operator[](int nIndex) { return ElementAt(nIndex); }

    void SetAtGrow(int nIndex, void* newElement);
    int Add(void* newElement);  // index of the new element
    void InsertAt(int nIndex, void* newElement, int nCount = 1);
    void InsertAt(int nStartIndex, const CPtrArray* pNewArray);
    void RemoveAt(int nIndex, int nCount = 1);

private:
    // Runs a growth to newSize elements, turning a failed allocation into CMemoryException.
    template <class F>
    void Guard(std::size_t newSize, F&& f);
    std::vector<void*> m_data;
};
