// Kestrilon's group registry and icon override, tested as they run: Program Manager as a
// task of its own, and the harness program of kestrilon_harness.h standing in for Kestrilon.
#pragma once

#include "kestrilon_harness.h"

#include "platform/progman/control.h"

#include "win16/kernel/accounting.h"
#include "win16/kernel/dos.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kestest {

// The opaque pixels of the icon drawn at (x, y) of the screen match the icon's own colours.
::testing::AssertionResult ShowsIcon(HICON icon, int x, int y);

struct GroupInfo {
    HWND hwnd;
    std::string title;
};

class KestrilonTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void StartProgman();
    void StartKestrilon();
    // Runs `fn` in the program's task, then lets the desktop run until it is idle.
    void InKestrilon(const std::function<void(CTestMainWnd&)>& fn);

    HWND MainWindow() const;
    HWND Client() const;
    std::vector<GroupInfo> Groups() const;  // children of the client, by creation order
    HWND Group(const std::string& title, int k = 1) const;
    HICON ClassIcon() const;
    int AtomCount(const std::string& name) const;
    long Held(const std::string& module, win16::Held kind) const;

    // The list's items as the program sees them: title and the entry's window count.
    struct Item {
        std::string title;
        int windows;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> Items();

    std::filesystem::path m_drive;
    std::vector<std::string> m_ended;
    std::vector<std::string> m_events;
};

// Code page 932 titles of the default groups.
extern const std::string kMain;
extern const std::string kAccessories;
extern const std::string kGames;
extern const std::string kStartup;

}  // namespace kestest
