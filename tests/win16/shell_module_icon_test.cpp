// LoadIcon in running programs: a module's icon is one shared handle for all its instances.
#include "shell_fixtures.h"

#include "win16/kernel/accounting.h"
#include "win16/shell/shell.h"
#include "win16/host.h"
#include "win16/user/user.h"

#include <gtest/gtest.h>

using namespace shell_test;
using namespace win16::shell;

namespace {

struct Loaded {
    HINSTANCE previous;
    HICON icon;
    HICON missing;
};
// Filled by the program and read by the test, one entry per instance in the order they started.
std::vector<Loaded> g_loaded;

int IconProgramMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int) {
    // Resource 2 exists in the module and resource 3 does not, so an entry records one successful
    // and one failed load.
    g_loaded.push_back({previous, LoadIcon(instance, MAKEINTRESOURCE(2)), LoadIcon(instance, MAKEINTRESOURCE(3))});
    // Stay alive, so that the second instance starts while the first runs.
    MSG msg;
    // GetMessage gives control back while no message is waiting, which lets RunUntilIdle return
    // with the program still running.
    while (GetMessage(&msg, HWND(), 0, 0))
        DispatchMessage(&msg);
    return 0;
}

}  // namespace

TEST(ShellModuleIcon, SameHandleInEveryInstance) {
    win16::ResetPlatform();
    g_loaded.clear();
    win16::ModuleDesc module;
    module.name = "ICONPROG";
    module.resources = MakeIconResources({{2, "", {EncodeImage(Solid(0x008000), ImageFormat::Bpp4)}}});
    module.winMain = &IconProgramMain;
    // Programs are started by module name, so the module has to be registered first.
    ASSERT_TRUE(win16::RegisterModule(module));
    ASSERT_NE(win16::StartProgram("ICONPROG", "C:\\ICONPROG.EXE", 1), 0);
    win16::RunUntilIdle();
    ASSERT_NE(win16::StartProgram("ICONPROG", "C:\\ICONPROG.EXE", 1), 0);
    win16::RunUntilIdle();
    ASSERT_EQ(g_loaded.size(), 2u);
    // A zero previous instance marks the first start. The second must see a nonzero one, which
    // proves that both were alive together; otherwise the equal handles below would say nothing
    // about sharing.
    EXPECT_FALSE(g_loaded[0].previous);
    EXPECT_TRUE(g_loaded[1].previous);
    const win16::IconObject* object = win16::GetIconObject(g_loaded[0].icon);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->shared);
    EXPECT_EQ(CentreColour(object->image), 0x008000u);
    EXPECT_EQ(g_loaded[1].icon, g_loaded[0].icon);
    EXPECT_EQ(g_loaded[0].missing.value(), 0);
    // Counted against neither instance's module.
    EXPECT_EQ(win16::HeldBy("ICONPROG", win16::Held::Icon), 0);
    win16::ResetPlatform();
    win16::ResetShell();
}
