// Kestrilon as a whole, run the way the desktop runs it: the Program Manager stand-in and
// the real program (CGroupIconApp with its CMainFrame) as tasks of their own, on a drive
// of a fresh temporary folder. Tests act from the host thread only: through the system
// queue's keys, posted messages and the end of the session, and they read the window
// tree, the accounting and the settings file.
#pragma once

#include "app/kestrilon_module.h"
#include "platform/progman/control.h"

#include "win16/kernel/accounting.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

class KestrilonAppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void StartProgman();
    // The task number; the program has run until it waits for messages.
    int StartKestrilon(const std::string& dosPath = kKestrilonDefaultPath, int cmdShow = SW_SHOWNORMAL);

    // Kestrilon's main window (its own class, title "Kestrilon"), or 0.
    HWND MainWindow() const;
    win16::WindowInfo Describe(HWND hwnd) const { return win16::DescribeWindow(hwnd); }
    // Program Manager's group windows, in z-order.
    std::vector<win16::WindowInfo> GroupWindows() const;

    // Presses and releases each key (with Shift or Alt held when asked), letting the
    // desktop run after each as a person at the keyboard would.
    struct Key {
        WORD vk;
        bool alt = false;
        bool shift = false;
    };
    void Press(std::initializer_list<Key> keys);
    // The menu command, as the menu or an accelerator sends it.
    void Command(WORD id);

    // A file of the drive (host path below the drive), whole, or nothing when missing.
    std::optional<std::string> ReadDriveFile(const std::string& relative) const;
    void WriteDriveFile(const std::string& relative, const std::string& bytes) const;
    std::optional<std::string> Settings() const { return ReadDriveFile("WINDOWS/KESTRIL.INI"); }

    long HeldByKestrilon() const;

    std::filesystem::path m_drive;
    std::vector<std::string> m_ended;
};

}  // namespace apptest
