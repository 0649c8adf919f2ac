// What the scenario's input commands put into the system queue, as a program sees it: a
// recording window takes the focus and logs every key, character, mouse and session
// message, and each case compares the whole log.
#include "desktop/session.h"

#include "win16/host.h"
#include "win16/user/user.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The log lives outside the program's instance data, so the test reads it directly.
std::vector<std::string> g_log;
// RecorderProc reads this when it answers WM_QUERYENDSESSION: true makes the program refuse. It is
// global and outlives a test, so SetUp puts it back to false.
bool g_refuseEnd = false;
// RecorderWinMain fills this in before its message loop. The value stays after the window is
// destroyed, which lets the last test ask IsWindow about a window that is gone.
HWND g_hwnd;

// Pads to two upper-case digits, so 0x0D becomes "0D" and 0x70 becomes "70", the form the expected
// logs use.
std::string Hex(unsigned v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02X", v);
    return b;
}

// Logged messages return here and never reach DefWindowProc, so a system key is recorded without
// also acting on the window. Messages not listed, such as paint or mouse moves, stay out of the
// log and cannot upset a whole-log comparison.
LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_KEYDOWN: g_log.push_back("down " + Hex(wParam)); return 0;
    case WM_KEYUP: g_log.push_back("up " + Hex(wParam)); return 0;
    case WM_SYSKEYDOWN: g_log.push_back("sysdown " + Hex(wParam)); return 0;
    case WM_SYSKEYUP: g_log.push_back("sysup " + Hex(wParam)); return 0;
    case WM_CHAR: g_log.push_back("char " + Hex(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: {
        const char* name = msg == WM_LBUTTONDOWN ? "ldown " : msg == WM_LBUTTONUP ? "lup " : "ldbl ";
        // LOWORD and HIWORD give unsigned halves. The INT16 cast restores the sign, so 0xFFFF
        // reads as -1 and not 65535.
        g_log.push_back(name + std::to_string(INT16(LOWORD(lParam))) + "," + std::to_string(INT16(HIWORD(lParam))));
        return 0;
    }
    case WM_QUERYENDSESSION:
        g_log.push_back("queryendsession");
        return g_refuseEnd ? 0 : 1;
    case WM_ENDSESSION:
        // wParam carries the outcome of the earlier query: the window is asked first, then told
        // here whether the session really ends.
        g_log.push_back(std::string("endsession ") + (wParam ? "TRUE" : "FALSE"));
        return 0;
    case WM_DESTROY:
        // WM_QUIT makes GetMessage return 0, which ends the loop in RecorderWinMain and lets the
        // program finish.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

int PASCAL RecorderWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
    WNDCLASS wc;
    // Windows sends WM_LBUTTONDBLCLK only to classes with this style. Without it the second press
    // of a double click would be logged as "ldown" and not "ldbl".
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WNDPROC(&RecorderProc);
    wc.hInstance = instance;
    wc.lpszClassName = "Recorder";
    if (!RegisterClass(&wc))
        return 1;
    g_hwnd = CreateWindow("Recorder", "Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200, HWND(), HMENU(),
                          instance, nullptr);
    ShowWindow(g_hwnd, cmdShow);
    // Key messages go to the focus window, so the key tests depend on this call. SetUp checks that
    // it took effect.
    SetFocus(g_hwnd);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        // Makes WM_CHAR out of a key press. The character is fetched before the key's release,
        // hence the order down, char, up in the expected logs.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

class InputTest : public ::testing::Test {
protected:
    // The order matters: the session must exist before the module is registered and started, and
    // the log is cleared last so that nothing from the program's start leaks into a test.
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        m_dir = fs::temp_directory_path() / ("kestrilon-input-test-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_out = std::tmpfile();
        m_printer = std::make_unique<desktop::Printer>(m_out);
        desktop::SessionConfig config;
        config.drives['C'] = m_dir;
        m_session = std::make_unique<desktop::Session>(config, *m_printer);
        ASSERT_EQ(m_session->Error(), "");
        ASSERT_TRUE(win16::RegisterModule(win16::ModuleDesc{"RECORDER", {}, &RecorderWinMain}));
        ASSERT_NE(win16::StartProgram("RECORDER", "C:\\RECORDER.EXE", 1), 0);
        // Lets the new program run up to its message loop, so g_hwnd is set and has the focus
        // before the checks below.
        win16::RunUntilIdle();
        ASSERT_EQ(GetFocus(), g_hwnd);
        g_log.clear();
        g_refuseEnd = false;
    }
    void TearDown() override {
        // The session holds on to the printer, which writes to m_out, so the session goes before
        // the file is closed.
        m_session.reset();
        std::fclose(m_out);
        fs::remove_all(m_dir);
    }
    // The log is copied as soon as Execute returns, so this relies on the program having handled
    // the input by then.
    std::vector<std::string> Run(desktop::CommandArgs command) {
        g_log.clear();
        EXPECT_EQ(m_session->Execute(command), "");
        return g_log;
    }
    // Returns everything printed since SetUp, not just the newest text. Reading up to the end also
    // leaves the file position there, so later output is appended and a second call sees both.
    std::string Printed() {
        std::fflush(m_out);
        std::rewind(m_out);
        std::string text;
        char buffer[1024];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, m_out)) > 0)
            text.append(buffer, n);
        return text;
    }

    fs::path m_dir;
    std::FILE* m_out = nullptr;
    std::unique_ptr<desktop::Printer> m_printer;
    std::unique_ptr<desktop::Session> m_session;
};

using Log = std::vector<std::string>;

TEST_F(InputTest, KeysComeWithTheirModifiersAndCharacters) {
    using desktop::KeyChord;
    using desktop::KeyCommand;
    // The three flags of a chord are Shift, Ctrl and Alt. The key code is the same with or without
    // Shift; only the character changes, as with 41 giving 61 or 41. Ctrl+C gives the control
    // character 03.
    struct Case {
        KeyChord key;
        Log expected;
    } cases[] = {
        {{'A', false, false, false}, {"down 41", "char 61", "up 41"}},
        {{'A', true, false, false}, {"down 10", "down 41", "char 41", "up 41", "up 10"}},
        {{'C', false, true, false}, {"down 11", "down 43", "char 03", "up 43", "up 11"}},
        {{0x0D, false, false, false}, {"down 0D", "char 0D", "up 0D"}},
        {{0x26, false, false, false}, {"down 26", "up 26"}},  // an arrow makes no character
        // Ctrl+Shift+F1 presses the modifiers in order and lets them go in reverse.
        {{0x70, true, true, false}, {"down 10", "down 11", "down 70", "up 70", "up 11", "up 10"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(KeyCommand{{c.key}}), c.expected) << int(c.key.vk);
    // Several keys in one command, in order.
    EXPECT_EQ(Run(KeyCommand{{KeyChord{'1', false, false, false}, KeyChord{0x08, false, false, false}}}),
              (Log{"down 31", "char 31", "up 31", "down 08", "char 08", "up 08"}));
}

TEST_F(InputTest, TypedTextArrivesAsCharactersDoubleBytesAsTwo) {
    EXPECT_EQ(Run(desktop::TypeCommand{"a\x83\x5C\xB1"}), (Log{"char 61", "char 83", "char 5C", "char B1"}));
}

TEST_F(InputTest, ClicksAtScreenAndClientPoints) {
    win16::WindowInfo info = win16::DescribeWindow(g_hwnd);
    int cx = (info.client.right - info.client.left) / 2, cy = (info.client.bottom - info.client.top) / 2;
    // With a window but no point, the click lands in the middle of the client area, and the log
    // shows it in client coordinates.
    desktop::ClickCommand centre;
    centre.hwnd = g_hwnd.value();
    EXPECT_EQ(Run(centre), (Log{"ldown " + std::to_string(cx) + "," + std::to_string(cy),
                                "lup " + std::to_string(cx) + "," + std::to_string(cy)}));
    desktop::ClickCommand at;
    at.hwnd = g_hwnd.value();
    at.x = 3;
    at.y = 4;
    at.doubleClick = true;
    EXPECT_EQ(Run(at), (Log{"ldown 3,4", "lup 3,4", "ldbl 3,4", "lup 3,4"}));
    // Screen coordinates; and two separate clicks at one place are no double click.
    desktop::ClickCommand screen;
    // Without a window the point is on the screen. The client rectangle is in screen coordinates
    // too, so adding 7 and 8 to its corner must arrive as 7,8.
    screen.x = info.client.left + 7;
    screen.y = info.client.top + 8;
    EXPECT_EQ(Run(screen), (Log{"ldown 7,8", "lup 7,8"}));
    EXPECT_EQ(Run(screen), (Log{"ldown 7,8", "lup 7,8"}));
}

TEST_F(InputTest, EndSessionCalledOffThenForReal) {
    // The program agrees here, yet the argument true calls the end off after the query, so the
    // window hears FALSE and stays.
    EXPECT_EQ(Run(desktop::EndSessionCommand{true}), (Log{"queryendsession", "endsession FALSE"}));
    EXPECT_TRUE(IsWindow(g_hwnd));
    g_refuseEnd = true;  // a program that says no calls the end off as well
    EXPECT_EQ(Run(desktop::EndSessionCommand{false}), (Log{"queryendsession", "endsession FALSE"}));
    EXPECT_TRUE(IsWindow(g_hwnd));
    EXPECT_EQ(Printed(), "");
    g_refuseEnd = false;
    EXPECT_EQ(Run(desktop::EndSessionCommand{false}), (Log{"queryendsession", "endsession TRUE"}));
    EXPECT_FALSE(IsWindow(g_hwnd));
    EXPECT_EQ(Printed(), "task 1 ended RECORDER\n");
}

}  // namespace
