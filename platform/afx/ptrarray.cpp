/*
 * Keeps the pointers in a std::vector and sends the operations that lengthen it through Guard,
 * which turns a failed allocation into CMemoryException. The array does not own what its elements
 * point to: removing or overwriting one deletes nothing.
 */
#include "afx/ptrarray.h"

#include <algorithm>
#include <stdexcept>

IMPLEMENT_DYNAMIC(CPtrArray, CObject)

// Growth goes through the vector, which leaves itself unchanged when it cannot allocate.
template <class F>
void CPtrArray::Guard(std::size_t newSize, F&& f) {
    // Only growth beyond the capacity counts as an allocation: with room for 8, going from 5 to 6
    // elements leaves the test counter alone.
    if (newSize > m_data.capacity() && AfxAllocationFails())
        AfxThrowMemoryException();
    try {
        f();
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    } catch (const std::length_error&) {
        AfxThrowMemoryException();
    }
}

void CPtrArray::SetSize(int nNewSize, int) {
    AFX_CHECK(nNewSize >= 0);
    Guard(std::size_t(nNewSize), [&] { m_data.resize(std::size_t(nNewSize), nullptr); });
}

void CPtrArray::FreeExtra() { m_data.shrink_to_fit(); }

void CPtrArray::RemoveAll() { m_data.clear(); }

void* CPtrArray::GetAt(int nIndex) const {
    AFX_CHECK(nIndex >= 0 && nIndex < GetSize());
    return m_data[std::size_t(nIndex)];
}

void CPtrArray::SetAt(int nIndex, void* newElement) { ElementAt(nIndex) = newElement; }

// The reference points into the vector, so growing the array can leave it dangling.
void*& CPtrArray::ElementAt(int nIndex) {
    AFX_CHECK(nIndex >= 0 && nIndex < GetSize());
    return m_data[std::size_t(nIndex)];
}

void CPtrArray::SetAtGrow(int nIndex, void* newElement) {
    AFX_CHECK(nIndex >= 0);
    // With 2 elements, index 4 makes the size 5 and leaves nulls at 2 and 3.
    if (nIndex >= GetSize())
        SetSize(nIndex + 1);
    m_data[std::size_t(nIndex)] = newElement;
}

int CPtrArray::Add(void* newElement) {
    Guard(m_data.size() + 1, [&] { m_data.push_back(newElement); });
    return GetUpperBound();
}

void CPtrArray::InsertAt(int nIndex, void* newElement, int nCount) {
    AFX_CHECK(nIndex >= 0 && nCount >= 0);
    Guard(std::size_t(std::max(nIndex, GetSize()) + nCount), [&] {
        if (nIndex >= GetSize()) {
            // Past the end: the gap is filled with nulls, the new elements follow it.
            m_data.reserve(std::size_t(nIndex + nCount));
            // After the reserve neither step here allocates, so a failure cannot leave the gap
            // without its elements. With size 3, index 5 and count 2, nulls fill 3 and 4 and the
            // size ends at 7.
            m_data.resize(std::size_t(nIndex), nullptr);
            m_data.insert(m_data.end(), std::size_t(nCount), newElement);
        } else {
            m_data.insert(m_data.begin() + nIndex, std::size_t(nCount), newElement);
        }
    });
}

void CPtrArray::InsertAt(int nStartIndex, const CPtrArray* pNewArray) {
    AFX_CHECK(nStartIndex >= 0 && pNewArray);
    if (pNewArray->GetSize() == 0)
        return;
    // A copy first: the array may be inserted into itself.
    std::vector<void*> items = pNewArray->m_data;
    Guard(std::size_t(std::max(nStartIndex, GetSize())) + items.size(), [&] {
        // A start equal to the size leaves no gap, and the insert below simply appends.
        if (nStartIndex > GetSize()) {
            m_data.reserve(std::size_t(nStartIndex) + items.size());
            m_data.resize(std::size_t(nStartIndex), nullptr);
        }
        m_data.insert(m_data.begin() + nStartIndex, items.begin(), items.end());
    });
}

void CPtrArray::RemoveAt(int nIndex, int nCount) {
    if (nIndex < 0 || nCount <= 0 || nIndex >= GetSize())
        return;
    // Trims the range to the end: of 5 elements, RemoveAt(3, 10) erases 3 and 4.
    int last = std::min(GetSize(), nIndex + nCount);
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + last);
}
