// Global memory and the clipboard: blocks counted against their module until freed or
// given to the clipboard, the clipboard's owner told when another empties it, and the
// host's clipboard taking part.
#include "msg_recorder.h"

#include "win16/kernel/accounting.h"
#include "win16/kernel/global.h"
#include "win16/win16.h"

#include <cstring>
#include <optional>
#include <string>

namespace {

using namespace msgtest;

// Counts the blocks held by "SYSTEM", the module that what the test body allocates itself is
// counted against.
long HeldGlobal() { return win16::HeldBy("SYSTEM", win16::Held::GlobalMemory); }

// The size includes the terminating zero, so "x" takes 2 bytes. The block comes back unlocked and
// belongs to the caller until SetClipboardData accepts it.
HGLOBAL TextBlock(const char* text) {
    HGLOBAL mem = GlobalAlloc(GHND, DWORD(std::strlen(text) + 1));
    std::strcpy(static_cast<char*>(GlobalLock(mem)), text);
    GlobalUnlock(mem);
    return mem;
}

// Copies the text out before unlocking. A handle that cannot be locked gives an empty string, so a
// caller cannot tell missing data from empty text.
std::string TextOf(HANDLE data) {
    HGLOBAL mem(data.value());
    const char* p = static_cast<const char*>(GlobalLock(mem));
    std::string s = p ? p : "";
    GlobalUnlock(mem);
    return s;
}

using GlobalMemory = PlatformTest;

TEST_F(GlobalMemory, BlocksAreCountedLockedAndResized) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 10);
    ASSERT_TRUE(mem);
    EXPECT_EQ(HeldGlobal(), 1);
    EXPECT_EQ(GlobalSize(mem), 10u);
    auto* p = static_cast<BYTE*>(GlobalLock(mem));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[9], 0);
    std::memset(p, 'x', 10);
    EXPECT_EQ(GlobalLock(mem), p);  // locks nest, at one place
    // Two locks are held here. This call drops the count to one and returns TRUE because the block
    // is still locked.
    EXPECT_TRUE(GlobalUnlock(mem));
    // A locked block neither grows nor goes.
    EXPECT_FALSE(GlobalReAlloc(mem, 4000, GMEM_MOVEABLE));
    // GlobalFree returns the handle when it refuses and a null handle when it has freed the block.
    EXPECT_EQ(GlobalFree(mem), mem);
    // The last lock goes: FALSE means the count has reached zero, not that the call failed.
    EXPECT_FALSE(GlobalUnlock(mem));
    EXPECT_FALSE(GlobalUnlock(mem));  // not locked any more
    // The handle survives the resize but the address need not, so p is fetched again. The first 10
    // bytes keep their 'x' and the added ones, up to p[3999], are zero.
    EXPECT_EQ(GlobalReAlloc(mem, 4000, GMEM_MOVEABLE | GMEM_ZEROINIT), mem);
    p = static_cast<BYTE*>(GlobalLock(mem));
    EXPECT_EQ(p[9], 'x');
    EXPECT_EQ(p[3999], 0);
    GlobalUnlock(mem);
    EXPECT_EQ(GlobalSize(mem), 4000u);
    EXPECT_EQ(GlobalFree(mem), HGLOBAL());
    EXPECT_EQ(HeldGlobal(), 0);
    EXPECT_EQ(win16::LiveGlobalBlocks(), 0u);
    // A freed handle names nothing; a block beyond 16 MB is refused.
    EXPECT_EQ(GlobalLock(mem), nullptr);
    EXPECT_EQ(GlobalSize(mem), 0u);
    EXPECT_EQ(GlobalFree(mem), mem);
    EXPECT_FALSE(GlobalAlloc(GHND, 17UL * 1024 * 1024));
}

LRESULT ClipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Two windows, never shown, stand for two programs' windows: one owns the clipboard while the
// other opens, empties or reads it.
class Clipboard : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        WNDCLASS wc;
        wc.lpfnWndProc = ClipProc;
        wc.lpszClassName = "ClipTest";
        ASSERT_NE(RegisterClass(&wc), 0);
        m_a = CreateWindow("ClipTest", "a", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
        m_b = CreateWindow("ClipTest", "b", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
    }
    void TearDown() override {
        // A test's host functions capture locals of its body, which no longer exist at this point,
        // so they are replaced before the base class tears down.
        win16::SetClipboardHost({});
        PlatformTest::TearDown();
    }
    // What a copy command does: open, empty, set the text, close.
    static void Copy(HWND hwnd, const char* text) {
        // A failing ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(OpenClipboard(hwnd));
        ASSERT_TRUE(EmptyClipboard());
        HGLOBAL mem = TextBlock(text);
        // Once this succeeds the block is the clipboard's, so nothing here frees it.
        EXPECT_EQ(SetClipboardData(CF_TEXT, ToHandle(mem)), ToHandle(mem));
        EXPECT_TRUE(CloseClipboard());
    }
    static std::string Paste(HWND hwnd) {
        EXPECT_TRUE(OpenClipboard(hwnd));
        // The text is copied while the clipboard is still open, since the handle stays the
        // clipboard's.
        std::string text = TextOf(GetClipboardData(CF_TEXT));
        EXPECT_TRUE(CloseClipboard());
        return text;
    }
    HWND m_a, m_b;
};

TEST_F(Clipboard, TextMakesTheRoundTripAndTheOwnerHearsWhenAnotherEmptiesIt) {
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    Copy(m_a, "C:\\WINDOWS\\MORICONS.DLL");
    // The data belong to the system now: not the program's to free, not counted against it.
    EXPECT_EQ(HeldGlobal(), 0);
    // The block still exists although no module is charged for it, which is why both counts are
    // checked.
    EXPECT_EQ(win16::LiveGlobalBlocks(), 1u);
    EXPECT_EQ(GetClipboardOwner(), m_a);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(Paste(m_b), "C:\\WINDOWS\\MORICONS.DLL");
    ASSERT_TRUE(OpenClipboard(m_b));
    HGLOBAL held(GetClipboardData(CF_TEXT).value());
    // Getting the handle back means refused: a reader may not free the clipboard's block.
    EXPECT_EQ(GlobalFree(held), held);

    // Watching starts after m_b has opened the clipboard, so only what EmptyClipboard sends is
    // recorded.
    Recorder rec;
    rec.Watch(m_a);
    rec.Watch(m_b);
    ASSERT_TRUE(EmptyClipboard());
    static const Expected kEmptied[] = {{WM_DESTROYCLIPBOARD, sent}};
    EXPECT_TRUE(rec.Matches(kEmptied, "another window empties the clipboard"));
    // Emptying makes the opener the owner, before it has set any data.
    EXPECT_EQ(GetClipboardOwner(), m_b);
    EXPECT_FALSE(GetClipboardData(CF_TEXT));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(win16::LiveGlobalBlocks(), 0u);

    // Text set twice: the first block is freed. The owner's window going leaves the data.
    Copy(m_b, "one");
    ASSERT_TRUE(OpenClipboard(m_b));
    // There is no EmptyClipboard this time, so the new block replaces "one" under the same format
    // and the live count stays at 1.
    SetClipboardData(CF_TEXT, ToHandle(TextBlock("two")));
    CloseClipboard();
    EXPECT_EQ(win16::LiveGlobalBlocks(), 1u);
    DestroyWindow(m_b);
    EXPECT_EQ(GetClipboardOwner(), HWND());
    EXPECT_EQ(Paste(m_a), "two");
    EXPECT_EQ(HeldGlobal(), 0);
}

TEST_F(Clipboard, RefusesWhatIsNotOpenedByTheCaller) {
    HGLOBAL mem = TextBlock("x");
    struct Case {
        const char* what;
        bool result;
    };
    // The calls run in order while this array is initialised, all with the clipboard closed; the
    // loop below only reports the results.
    const Case kClosed[] = {
        {"EmptyClipboard", EmptyClipboard() != FALSE},
        {"SetClipboardData", bool(SetClipboardData(CF_TEXT, ToHandle(mem)))},
        {"GetClipboardData", bool(GetClipboardData(CF_TEXT))},
        {"CloseClipboard", CloseClipboard() != FALSE},
        {"OpenClipboard of no window", OpenClipboard(HWND(WORD(0x7777))) != FALSE},
    };
    for (const Case& c : kClosed)
        EXPECT_FALSE(c.result) << c.what;
    ASSERT_TRUE(OpenClipboard(m_a));
    EXPECT_FALSE(OpenClipboard(m_b));  // one opener at a time
    // The clipboard is open here, so it is the handle, which names no block, that is refused.
    EXPECT_FALSE(SetClipboardData(CF_TEXT, HANDLE(WORD(0x7777))));
    EXPECT_TRUE(CloseClipboard());
    // Refused data stay the program's.
    EXPECT_EQ(HeldGlobal(), 1);
    EXPECT_EQ(GlobalFree(mem), HGLOBAL());
    EXPECT_EQ(HeldGlobal(), 0);
}

TEST_F(Clipboard, TheHostsClipboardTakesOurTextAndGivesItsOwn) {
    // Both are captured by reference: the test reads what was offered and sets the outside text
    // through them.
    std::vector<std::string> offered;
    std::optional<std::string> outside;
    win16::ClipboardHost host;
    host.offer = [&](const std::string& text) { offered.push_back(text); };
    // Hands over the outside text once and leaves nullopt, so the next question finds nothing new.
    host.takeOutside = [&] { return std::exchange(outside, std::nullopt); };
    win16::SetClipboardHost(host);

    Copy(m_a, "ours");
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], "ours");
    EXPECT_EQ(Paste(m_b), "ours");
    EXPECT_EQ(offered.size(), 1u);  // reading offers nothing

    outside = "C:\\ICONS\\\x83\x74\x83\x40\x83\x43\x83\x8b.ICO";
    Recorder rec;
    rec.Watch(m_a);
    // Asking for the format is enough to take the outside text in: m_a loses its ownership and is
    // told before anyone opens the clipboard.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    static const Expected kTaken[] = {{WM_DESTROYCLIPBOARD, sent}};
    EXPECT_TRUE(rec.Matches(kTaken, "text copied outside"));
    EXPECT_EQ(GetClipboardOwner(), HWND());
    EXPECT_EQ(Paste(m_b), "C:\\ICONS\\\x83\x74\x83\x40\x83\x43\x83\x8b.ICO");
    EXPECT_EQ(HeldGlobal(), 0);
    // Only the outside text is left; the block with "ours" was freed when it was replaced.
    EXPECT_EQ(win16::LiveGlobalBlocks(), 1u);
}

}  // namespace
