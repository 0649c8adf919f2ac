// answer and filedialog press the buttons of the active box through the system queue and
// type into the open-file dialog's name field. A small program stands in for the boxes:
// a top-level window with controls of the ids Windows gives them (IDOK, IDCANCEL, IDYES,
// IDNO, the file name field edt1), each control logging what reaches it.
#include "desktop/session.h"

#include "win16/host.h"
#include "win16/user/user.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> g_log;
HWND g_box;
HWND g_field;
bool g_withField = false;

LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::string id = std::to_string(GetDlgCtrlID(hwnd));
    switch (msg) {
    case WM_LBUTTONUP: g_log.push_back("click " + id); return 0;
    case WM_LBUTTONDOWN: SetFocus(hwnd); return 0;
    case WM_KEYDOWN: g_log.push_back("key " + id + " " + std::to_string(wParam)); return 0;
    case WM_CHAR: g_log.push_back(std::string("char ") + id + " " + char(wParam)); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK BoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int PASCAL BoxWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
    WNDCLASS wc;
    wc.lpfnWndProc = WNDPROC(&BoxProc);
    wc.hInstance = instance;
    wc.lpszClassName = "TestBox";
    RegisterClass(&wc);
    // The box's controls are of the classes the commands look for.
    for (const char* name : {"Button", "Edit"}) {
        WNDCLASS cc;
        cc.lpfnWndProc = WNDPROC(&ControlProc);
        cc.hInstance = instance;
        cc.lpszClassName = name;
        RegisterClass(&cc);
    }
    g_box = CreateWindow("TestBox", "Box", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 200, HWND(), HMENU(),
                         instance, nullptr);
    const int ids[] = {1, 2, 6};  // OK, Cancel, Yes; no No button
    for (int i = 0; i < 3; ++i)
        CreateWindow("Button", "b", WS_CHILD | WS_VISIBLE, 10 + 60 * i, 100, 50, 20, g_box, HMENU(WORD(ids[i])),
                     instance, nullptr);
    if (g_withField)
        g_field = CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20, g_box, HMENU(WORD(0x480)),
                               instance, nullptr);
    ShowWindow(g_box, cmdShow);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

class AnswerTest : public ::testing::Test {
protected:
    void Start(bool withField) {
        m_dir = fs::temp_directory_path() / ("kestrilon-answer-test-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_out = std::tmpfile();
        m_printer = std::make_unique<desktop::Printer>(m_out);
        desktop::SessionConfig config;
        config.drives['C'] = m_dir;
        m_session = std::make_unique<desktop::Session>(config, *m_printer);
        ASSERT_EQ(m_session->Error(), "");
        g_withField = withField;
        ASSERT_TRUE(win16::RegisterModule(win16::ModuleDesc{"BOXES", {}, &BoxWinMain}));
        ASSERT_NE(win16::StartProgram("BOXES", "C:\\BOXES.EXE", 1), 0);
        win16::RunUntilIdle();
        ASSERT_EQ(GetActiveWindow(), g_box);
        g_log.clear();
    }
    void TearDown() override {
        m_session.reset();
        if (m_out)
            std::fclose(m_out);
        fs::remove_all(m_dir);
    }
    std::string Run(desktop::CommandArgs command) { return m_session->Execute(command); }

    fs::path m_dir;
    std::FILE* m_out = nullptr;
    std::unique_ptr<desktop::Printer> m_printer;
    std::unique_ptr<desktop::Session> m_session;
};

TEST_F(AnswerTest, PressesTheNamedButtonOfTheActiveBox) {
    Start(false);
    using desktop::Button;
    struct Case {
        Button button;
        std::string error;
        std::vector<std::string> log;
    } cases[] = {
        {Button::Ok, "", {"click 1"}},
        {Button::Cancel, "", {"click 2"}},
        {Button::Yes, "", {"click 6"}},
        {Button::No, "answer: no open message box has a button No", {}},
    };
    for (const Case& c : cases) {
        g_log.clear();
        EXPECT_EQ(Run(desktop::AnswerCommand{c.button}), c.error);
        EXPECT_EQ(g_log, c.log);
    }
    EXPECT_EQ(Run(desktop::FileDialogCommand{std::string("C:\\A.ICO")}), "filedialog: no open-file dialog is open");
    EXPECT_TRUE(g_log.empty());
}

TEST_F(AnswerTest, FileDialogTypesTheNameOverTheFieldAndPressesOk) {
    Start(true);
    EXPECT_EQ(Run(desktop::FileDialogCommand{std::string("C:\\A")}), "");
    // The field is clicked into first, its text selected (Home, Shift+End) and deleted, the
    // name typed, and OK pressed.
    std::vector<std::string> expected = {
        "click 1152", "key 1152 36", "key 1152 16", "key 1152 35", "key 1152 46",
        "char 1152 C", "char 1152 :", "char 1152 \\", "char 1152 A", "click 1"};
    EXPECT_EQ(g_log, expected);
    g_log.clear();
    EXPECT_EQ(Run(desktop::FileDialogCommand{std::nullopt}), "");
    EXPECT_EQ(g_log, std::vector<std::string>{"click 2"});
}

}  // namespace
