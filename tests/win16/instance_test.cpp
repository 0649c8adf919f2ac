/*
 * Checks that a Global reads and writes the copy of whichever instance a ScopedInstanceData has
 * selected, and that a HandleTable gives a new value after a removal. Selections last for their
 * scope, so the blocks below switch instances by ending one.
 */
#include "win16/kernel/handle_table.h"
#include "win16/kernel/instance.h"

#include <gtest/gtest.h>

namespace {

win16::Global<int> g_nCounter(5);

TEST(InstanceData, EachInstanceHasItsOwnCopyOfAGlobal) {
    win16::InstanceData first(HINSTANCE(1), "ONE");
    win16::InstanceData second(HINSTANCE(2), "TWO");
    {
        win16::ScopedInstanceData select(first);
        g_nCounter += 1;
        EXPECT_EQ(g_nCounter, 6);
    }
    {
        win16::ScopedInstanceData select(second);
        EXPECT_EQ(g_nCounter, 5);
        g_nCounter = 10;
    }
    // The first copy is still 5 + 1 = 6: the 10 written under the second instance stayed there.
    win16::ScopedInstanceData select(first);
    EXPECT_EQ(g_nCounter, 6);
}

win16::Global<HWND> g_hWndSaved;

TEST(InstanceData, AGlobalHandleTestsAsItsValue) {
    win16::InstanceData data(HINSTANCE(1), "ONE");
    win16::ScopedInstanceData select(data);
    EXPECT_FALSE(g_hWndSaved);
    g_hWndSaved = HWND(WORD(5));
    EXPECT_TRUE(g_hWndSaved);
    EXPECT_TRUE(g_nCounter);
}

TEST(HandleTable, FreedValuesAreNotReusedSoon) {
    win16::HandleTable<int> table;
    WORD first = table.Add(std::make_unique<int>(1));
    table.Remove(first);
    WORD second = table.Add(std::make_unique<int>(2));
    EXPECT_NE(first, second);
    // A stale handle has to find nothing rather than the newer object.
    EXPECT_EQ(table.Get(first), nullptr);
    EXPECT_EQ(*table.Get(second), 2);
    EXPECT_EQ(table.Count(), 1u);
}

}  // namespace
