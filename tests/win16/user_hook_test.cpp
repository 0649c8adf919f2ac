// Message-filter hooks: newest first, each passing on through CallNextHookEx, only the
// calling task's, gone with UnhookWindowsHookEx and with the platform's reset.
#include "msg_recorder.h"

#include "win16/win16.h"

#include <string>

namespace {

// Two hook procedures append their names to one shared string, so the test can compare which hooks
// ran and in what order. It installs them, passes messages through CallMsgFilter and clears the
// string between stages. Each procedure hands its own handle to CallNextHookEx, so both handles
// live in globals.
std::string g_calls;
HHOOK g_first, g_second;

LRESULT CALLBACK FirstHook(int code, WPARAM wParam, LPARAM lParam) {
    g_calls += "first ";
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    // A nonzero result stops the chain and becomes CallMsgFilter's TRUE, so WM_KEYDOWN ends here;
    // WM_PAINT is passed on and comes back as 0.
    return msg->message == WM_KEYDOWN ? 1 : CallNextHookEx(g_first, code, wParam, lParam);
}

LRESULT CALLBACK SecondHook(int code, WPARAM wParam, LPARAM lParam) {
    g_calls += "second(" + std::to_string(code) + ") ";
    return CallNextHookEx(g_second, code, wParam, lParam);
}

class Hooks : public msgtest::PlatformTest {};

TEST_F(Hooks, NewestFirstPassingOnAndOnlyTheCallingTasks) {
    g_calls.clear();
    EXPECT_EQ(SetWindowsHookEx(WH_MSGFILTER + 1, FirstHook, HINSTANCE(), HTASK()), 0u);  // other kinds
    g_first = SetWindowsHookEx(WH_MSGFILTER, FirstHook, HINSTANCE(), HTASK());
    g_second = SetWindowsHookEx(WH_MSGFILTER, SecondHook, HINSTANCE(), HTASK());
    // Newest of the three, but for task 99: it must add no "second" to g_calls.
    HHOOK other = SetWindowsHookEx(WH_MSGFILTER, SecondHook, HINSTANCE(), HTASK(WORD(99)));
    ASSERT_NE(g_first, 0u);
    ASSERT_NE(g_second, 0u);

    MSG key{};
    key.message = WM_KEYDOWN;
    MSG paint{};
    paint.message = WM_PAINT;
    EXPECT_TRUE(CallMsgFilter(&key, MSGF_DIALOGBOX));
    EXPECT_FALSE(CallMsgFilter(&paint, MSGF_MENU));
    // The number is the code CallMsgFilter was given: MSGF_DIALOGBOX is 0, MSGF_MENU is 2.
    EXPECT_EQ(g_calls, "second(0) first second(2) first ");

    g_calls.clear();
    EXPECT_TRUE(UnhookWindowsHookEx(g_second));
    EXPECT_FALSE(UnhookWindowsHookEx(g_second));
    EXPECT_TRUE(CallMsgFilter(&key, MSGF_DIALOGBOX));
    EXPECT_EQ(g_calls, "first ");

    // The reset takes every hook.
    win16::ResetPlatform();
    g_calls.clear();
    EXPECT_FALSE(CallMsgFilter(&key, MSGF_DIALOGBOX));
    EXPECT_EQ(g_calls, "");
    EXPECT_FALSE(UnhookWindowsHookEx(other));
}

}  // namespace
