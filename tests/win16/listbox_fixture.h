// A parent window that records what its list box tells it, and a fixture that makes both.
#pragma once

#include "win16/controls/controls.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/accounting.h"
#include "win16/host.h"
#include "win16/user/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lbtest {

// One line per message the parent receives from the list, e.g.
// "WM_DRAWITEM item=1 action=SELECT state=SELECTED|FOCUS" or "WM_COMMAND LBN_SELCHANGE".
struct ParentLog {
    std::vector<std::string> lines;
    bool recordCtlColor = false;  // WM_CTLCOLOR comes with every drawing; usually noise
    bool ctlColorGivesNoBrush = false;  // answer WM_CTLCOLOR with 0 instead of DefWindowProc
    bool recordRects = false;     // add the item rectangle to WM_DRAWITEM lines
    UINT measureHeight = 0;       // the height WM_MEASUREITEM answers (0: leaves it)
    // What WM_DRAWITEM draws: the background in the window or highlight colour and a focus
    // rectangle for ODS_FOCUS, as the program's own owner-drawn lists do.
    bool paintItems = true;
    // Replaces that drawing when set.
    std::function<void(const DRAWITEMSTRUCT&)> drawItem;
    // Destroys the list when it reports this notification (0: never).
    int destroyOnNotify = 0;
    // Answers to WM_VKEYTOITEM and WM_CHARTOITEM (LBS_WANTKEYBOARDINPUT).
    LRESULT keyToItem = -1;
};

ParentLog& Log();
std::string DescribeDrawItem(const DRAWITEMSTRUCT& dis, bool withRect);

class ListBoxTest : public ::testing::Test {
protected:
    static constexpr int kListId = 100;
    static constexpr int kListX = 10;
    static constexpr int kListY = 10;

    void SetUp() override;
    void TearDown() override;

    // A child list of the parent at (kListX, kListY), client size as given (no border).
    HWND CreateList(DWORD style, int width, int height);
    void AddStrings(HWND list, const std::vector<const char*>& texts);

    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(m_list, msg, wParam, lParam);
    }
    LRESULT SendText(UINT msg, WPARAM wParam, const char* text) {
        return SendMessage(m_list, msg, wParam, reinterpret_cast<LPARAM>(text));
    }
    std::string Text(int index);
    void Key(WORD vk) { Send(WM_KEYDOWN, vk, 1); Send(WM_KEYUP, vk, 1); }
    // A click on the list's client point (x, y): button down and up.
    void Click(int x, int y);
    void DoubleClick(int x, int y);

    // The list's lines since the last call, emptied.
    std::vector<std::string> TakeLog();
    // Screen pixel at a client point of the list.
    std::uint32_t Pixel(int x, int y) const;

    HWND m_parent;
    HWND m_list;
    long m_gdiBefore = 0;
};

}  // namespace lbtest
