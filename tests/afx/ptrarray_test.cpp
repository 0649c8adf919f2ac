/*
 * Checks the pointer array by running a chain of edits on one array and comparing its whole
 * contents after each. Further tests make allocations fail, to see that the elements survive, and
 * pass bad indexes, which must end the process. The last two use the runtime class records to
 * create an object and to walk the base classes. The array holds bare addresses of static
 * integers, so nothing it contains has to be freed.
 */
#include "afx/ptrarray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the addresses matter, as distinct non-null pointers; the index given to P must be 0 to 7.
int g_items[8];
void* P(int i) { return &g_items[i]; }

std::vector<void*> Contents(const CPtrArray& a) {
    std::vector<void*> v;
    for (int i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i]);
    return v;
}

TEST(CPtrArray, Operations) {
    // The lambdas capture nothing, so they convert to plain function pointers. Inserting, removing
    // or reordering a step changes what the later ones must expect.
    struct Step {
        const char* name;
        void (*apply)(CPtrArray&);
        std::vector<void*> want;
    };
    // Each step starts from the array the previous one left.
    const Step steps[] = {
        {"Add", [](CPtrArray& a) { EXPECT_EQ(a.Add(P(0)), 0); EXPECT_EQ(a.Add(P(1)), 1); },
         {P(0), P(1)}},
        {"InsertAt middle", [](CPtrArray& a) { a.InsertAt(1, P(2)); }, {P(0), P(2), P(1)}},
        {"InsertAt count", [](CPtrArray& a) { a.InsertAt(0, P(3), 2); },
         {P(3), P(3), P(0), P(2), P(1)}},
        {"RemoveAt range", [](CPtrArray& a) { a.RemoveAt(1, 2); }, {P(3), P(2), P(1)}},
        {"RemoveAt one", [](CPtrArray& a) { a.RemoveAt(0); }, {P(2), P(1)}},
        {"RemoveAt clamps", [](CPtrArray& a) { a.RemoveAt(1, 10); }, {P(2)}},
        {"RemoveAt out of range", [](CPtrArray& a) { a.RemoveAt(5); a.RemoveAt(-1); }, {P(2)}},
        {"SetAt", [](CPtrArray& a) { a.SetAt(0, P(4)); }, {P(4)}},
        {"operator[]", [](CPtrArray& a) { a[0] = P(5); }, {P(5)}},
        {"SetAtGrow", [](CPtrArray& a) { a.SetAtGrow(3, P(6)); }, {P(5), nullptr, nullptr, P(6)}},
        {"InsertAt past end", [](CPtrArray& a) { a.InsertAt(5, P(7)); },
         {P(5), nullptr, nullptr, P(6), nullptr, P(7)}},
        {"SetSize shrinks", [](CPtrArray& a) { a.SetSize(2); }, {P(5), nullptr}},
        {"InsertAt array into itself", [](CPtrArray& a) { a.InsertAt(1, &a); },
         {P(5), P(5), nullptr, nullptr}},
        {"RemoveAll", [](CPtrArray& a) { a.RemoveAll(); }, {}},
    };
    CPtrArray a;
    for (const Step& s : steps) {
        s.apply(a);
        EXPECT_EQ(Contents(a), s.want) << s.name;
        // The upper bound is the last valid index, so it is -1 once RemoveAll has emptied the
        // array.
        EXPECT_EQ(a.GetUpperBound(), int(s.want.size()) - 1) << s.name;
    }
}

TEST(CPtrArray, OutOfMemoryThrowsAndKeepsTheElements) {
    CPtrArray a;
    a.Add(P(1));
    // Gives up spare capacity; otherwise the Add below might fit without allocating and not throw.
    a.FreeExtra();
    // From here every allocation fails until the call with -1 turns this off again.
    AfxFailAllocationsAfter(0);
    EXPECT_THROW(a.SetSize(100), CMemoryException);
    EXPECT_THROW(a.Add(P(2)), CMemoryException);
    EXPECT_THROW(a.InsertAt(0, P(2)), CMemoryException);
    EXPECT_THROW(a.InsertAt(0, &a), CMemoryException);
    EXPECT_THROW(a.SetAtGrow(4, P(2)), CMemoryException);
    a.SetAt(0, P(3));  // needs no memory
    a.RemoveAt(0);
    AfxFailAllocationsAfter(-1);
    // One element less the one removed gives 0, so a failed call that had changed the size would
    // show up here.
    EXPECT_EQ(a.GetSize(), 0);
    a.Add(P(1));
    EXPECT_EQ(Contents(a), std::vector<void*>{P(1)});
}

TEST(CPtrArrayDeathTest, IndexOutOfRangeIsCaught) {
    CPtrArray a;
    a.Add(P(0));
    // With one element only index 0 is valid. The statement runs in a child process, whose error
    // output must contain "nIndex", so the array here is unaffected.
    EXPECT_DEATH(a.GetAt(1), "nIndex");
    EXPECT_DEATH(a.SetAt(-1, nullptr), "nIndex");
}

class CCreatable : public CObject {
    DECLARE_DYNCREATE(CCreatable)
public:
    // A value set only by construction, which shows that CreateObject ran the constructor.
    int m_nValue = 42;
};
IMPLEMENT_DYNCREATE(CCreatable, CObject)

TEST(CObject, DynamicCreationByRuntimeClass) {
    const CRuntimeClass* cls = RUNTIME_CLASS(CCreatable);
    EXPECT_STREQ(cls->m_lpszClassName, "CCreatable");
    EXPECT_EQ(cls->m_pBaseClass, RUNTIME_CLASS(CObject));
    // The new object belongs to the caller, who deletes it through the base pointer.
    CObject* made = cls->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCreatable)));
    EXPECT_EQ(static_cast<CCreatable*>(made)->m_nValue, 42);
    delete made;
}

// IsKindOf accepts the class itself and its bases, but not an unrelated class such as CException.
TEST(CObject, RuntimeClassChain) {
    CPtrArray a;
    EXPECT_TRUE(a.IsKindOf(RUNTIME_CLASS(CPtrArray)));
    EXPECT_TRUE(a.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(a.IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_STREQ(a.GetRuntimeClass()->m_lpszClassName, "CPtrArray");
    EXPECT_EQ(RUNTIME_CLASS(CPtrArray)->CreateObject(), nullptr);  // not declared creatable
}

}  // namespace
