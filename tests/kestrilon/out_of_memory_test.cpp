// When the memory for a new entry or link cannot be had, the list and Program Manager's
// window stay exactly as they were: no window is ever left half attached.
#include "kestrilon_fixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The next allocation of this size fails once (0: none).
std::atomic<std::size_t> g_failSize{0};
// Counts the refused allocations, so that a test can tell whether the armed size was requested at
// all.
std::atomic<int> g_failures{0};

void* Allocate(std::size_t size)
{
    std::size_t armed = g_failSize.load();
    // The exchange disarms the size in the same step that claims the failure, so just one request
    // fails even if two threads ask at once, and a second request of that size succeeds.
    if (armed != 0 && size == armed && g_failSize.compare_exchange_strong(armed, 0)) {
        ++g_failures;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like exhausted memory, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

}  // namespace

// These replace the global operators for the whole program. The deletes have to be replaced along
// with them, because memory from malloc must go back through free.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // An exception leaving a noexcept function would end the program, so the failure becomes a
    // null result.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace kestest {
namespace {

class OutOfMemory : public KestrilonTest {
protected:
    void SetUp() override
    {
        KestrilonTest::SetUp();
        StartProgman();
        // A second group of this title gives one entry two links.
        ASSERT_TRUE(progman::NewGroup(kGames, false));
        StartKestrilon();
    }

    // The window as Program Manager made it: its own procedure, no property.
    static bool Untouched(HWND hwnd)
    {
        win16::WindowInfo info = win16::DescribeWindow(hwnd);
        return info.wndprocModule == "PROGMAN" && info.props.empty();
    }

    void AddFailing(HWND hwnd, std::size_t size)
    {
        g_failures = 0;
        InKestrilon([&](CTestMainWnd& w) {
            // Armed just around the call and cleared after it, so that neither the test's own
            // allocations nor later code meets the failure.
            g_failSize = size;
            w.m_list.AddGroupWindow(hwnd);
            g_failSize = 0;
        });
        EXPECT_EQ(g_failures, 1) << "the allocation of " << size << " bytes was not made";
    }
};

TEST_F(OutOfMemory, NoLinkForASecondWindowOfATitle)
{
    HWND second = Group(kGames, 2);
    // The first window keeps the entry alive, so attaching the second again needs a new link but
    // no new entry.
    InKestrilon([&](CTestMainWnd& w) { w.m_list.RemoveGroupWindow(second); });
    ASSERT_TRUE(Untouched(second));
    std::vector<Item> before = Items();

    AddFailing(second, sizeof(GroupWindowLink));
    EXPECT_TRUE(Untouched(second));
    EXPECT_EQ(Items(), before);

    // With memory, the same window attaches as usual.
    InKestrilon([&](CTestMainWnd& w) { w.m_list.AddGroupWindow(second); });
    EXPECT_EQ(win16::DescribeWindow(second).wndprocModule, "KESTRIL");
}

TEST_F(OutOfMemory, NoEntryOrNoLinkForANewTitle)
{
    HWND main = Group(kMain);
    // This is the title's one window, so its entry goes too, and attaching it again needs both an
    // entry and a link.
    InKestrilon([&](CTestMainWnd& w) { w.m_list.RemoveGroupWindow(main); });
    ASSERT_TRUE(Untouched(main));
    std::vector<Item> before = Items();
    int subclassed = -1;

    // When the link is refused, an entry already made for it has to be taken back, or the list
    // would show a title without windows.
    for (std::size_t size : {sizeof(CGroupEntry), sizeof(GroupWindowLink)}) {
        SCOPED_TRACE(size);
        InKestrilon([&](CTestMainWnd& w) { w.m_list.SetCurSel(0); });
        AddFailing(main, size);
        EXPECT_TRUE(Untouched(main));
        EXPECT_EQ(Items(), before);
        InKestrilon([&](CTestMainWnd& w) {
            subclassed = g_nSubclassed;
            EXPECT_EQ(w.m_list.GetCurSel(), 0);
        });
        // All groups but the refused one are still attached.
        EXPECT_EQ(subclassed, int(Groups().size()) - 1);
    }
}

}  // namespace
}  // namespace kestest
