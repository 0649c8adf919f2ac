// Kestrilon's resources as the program's module carries them: the platform's loaders read
// them through a running instance, as the program will.
#include "res_fixture.h"

#include "res/resource.h"
#include "win16/host.h"
#include "win16/kernel/accounting.h"
#include "win16/shell/shell.h"
#include "win16/user/resource_formats.h"
#include "win16/user/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Holds the body of the running test. A module's winMain is a plain function pointer and cannot
// carry a lambda's captures, so Run leaves the closure here for BodyMain to call.
std::function<void(HINSTANCE)> g_body;

// Returns as soon as the body has, without a message loop, so whatever a test wants from the
// running instance has to be done inside the body.
int BodyMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    g_body(instance);
    return 0;
}

// Registers Kestrilon's resources under a module whose entry point is the test's own code, so the
// loaders get the handle of a started instance without the program's own start-up.
class KestrilonModule : public ::testing::Test {
protected:
    void SetUp() override {
        win16::ResetPlatform();
        win16::ModuleDesc desc;
        desc.name = "KESTRIL";
        desc.winMain = &BodyMain;
        desc.resources = KestrilonModuleResources();
        ASSERT_TRUE(win16::RegisterModule(desc));
    }
    void TearDown() override {
        // The closure may hold references to locals of the test that has just ended, so it is
        // dropped here.
        g_body = nullptr;
        win16::ResetPlatform();
    }
    // A failed start ends only Run, not the calling test, which then goes on with its initial
    // values. That is why the tests begin with -1 and empty containers, which no successful run
    // leaves behind.
    void Run(std::function<void(HINSTANCE)> body) {
        g_body = std::move(body);
        ASSERT_NE(win16::StartProgram("KESTRIL", "C:\\KESTRIL\\KESTRIL.EXE", SW_SHOWNORMAL), 0);
        win16::RunUntilIdle();
    }
};

TEST_F(KestrilonModule, StringsAndTemplatesLoadThroughTheInstance) {
    std::string title, appTitle, noProgman, cut;
    int cutLength = -1, missing = -1;
    std::optional<win16::DialogTemplate> dialog;
    std::optional<std::vector<win16::AccelEntry>> accelerators;
    Run([&](HINSTANCE instance) {
        char buffer[260];
        LoadString(instance, IDR_MAINFRAME, buffer, sizeof buffer);
        title = buffer;
        LoadString(instance, AFX_IDS_APP_TITLE, buffer, sizeof buffer);
        appTitle = buffer;
        LoadString(instance, IDS_NO_PROGMAN, buffer, sizeof buffer);
        noProgman = buffer;
        // Six bytes of room hold two whole double-byte characters and a half: the half is left out.
        cutLength = LoadString(instance, IDS_NO_PROGMAN, buffer, 6);
        cut = buffer;
        // String 3 would lie in the same block of sixteen as IDR_MAINFRAME, which is 2, so this
        // asks for an unused slot of an existing block.
        missing = LoadString(instance, 3, buffer, sizeof buffer);

        // IDI_LOGO has the number 101 as well; the type is what picks the dialog here.
        HRSRC found = FindResource(instance, MAKEINTRESOURCE(IDD_ICONSET), MAKEINTRESOURCE(RT_DIALOG));
        HGLOBAL loaded = LoadResource(instance, found);
        const BYTE* p = static_cast<const BYTE*>(LockResource(loaded));
        if (p)
            dialog = win16::ParseDialogTemplate(std::span(p, SizeofResource(instance, found)));
        // p points into the loaded block, so the parsing has to be finished before the block is
        // freed.
        FreeResource(loaded);
        found = FindResource(instance, MAKEINTRESOURCE(IDR_MAINFRAME), MAKEINTRESOURCE(RT_ACCELERATOR));
        loaded = LoadResource(instance, found);
        p = static_cast<const BYTE*>(LockResource(loaded));
        if (p)
            accelerators = win16::ParseAcceleratorTable(std::span(p, SizeofResource(instance, found)));
        FreeResource(loaded);
    });
    EXPECT_EQ(title, "Kestrilon");
    EXPECT_EQ(appTitle, "Kestrilon");
    EXPECT_EQ(noProgman, res_test::Cp932("プログラムマネージャが起動していません。"));
    // The count is in bytes without the terminating zero: of six bytes of room five are left for
    // text, and two double-byte characters take four.
    EXPECT_EQ(cutLength, 4);
    EXPECT_EQ(cut, res_test::Cp932("プロ"));
    EXPECT_EQ(missing, 0);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->caption, res_test::Cp932("アイコンの設定"));
    EXPECT_EQ(dialog->items.size(), 8u);
    ASSERT_TRUE(accelerators);
    EXPECT_EQ(accelerators->size(), 4u);
}

// Leaves every message to the default dialog handling; the test needs only the window and its
// controls.
BOOL CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Every number the program names loads from its module as what the program uses it for:
// the menu and accelerator table, each command in the menu or the table, both dialogs with
// their controls, both icons and every string. A wrong number in resource.h or in the
// script fails here as a missing resource, not as a restated constant.
TEST_F(KestrilonModule, EveryIdTheProgramUsesLoads) {
    // Results are gathered while the program runs and checked afterwards, with the name to print,
    // so that one missing resource does not hide the next.
    struct Found {
        const char* what;
        bool ok;
    };
    std::vector<Found> found;
    long heldMenus = -1, heldWindows = -1;
    Run([&](HINSTANCE instance) {
        HMENU menu = LoadMenu(instance, MAKEINTRESOURCE(IDR_MAINFRAME));
        found.push_back({"menu IDR_MAINFRAME", bool(menu)});
        const struct {
            const char* name;
            UINT id;
        } commands[] = {
            {"ID_ICON_SETTINGS", ID_ICON_SETTINGS}, {"ID_ICON_DEFAULT", ID_ICON_DEFAULT},
            {"ID_APP_EXIT", ID_APP_EXIT},           {"ID_OPTION_HIDE", ID_OPTION_HIDE},
            {"ID_HELP_INDEX", ID_HELP_INDEX},       {"ID_HELP_USING", ID_HELP_USING},
            {"ID_APP_ABOUT", ID_APP_ABOUT},
        };
        // GetMenuState answers 0xFFFF for a command that no item has. Without a menu, each command
        // is recorded as failed and no query is made.
        for (const auto& c : commands)
            found.push_back({c.name, menu && GetMenuState(menu, c.id, MF_BYCOMMAND) != 0xFFFF});
        // The menu was never attached to a window, so no window's destruction would free it and
        // the count of held menus would not return to zero.
        if (menu)
            DestroyMenu(menu);
        found.push_back({"accelerators IDR_MAINFRAME",
                         bool(LoadAccelerators(instance, MAKEINTRESOURCE(IDR_MAINFRAME)))});

        const struct {
            const char* name;
            WORD id;
            std::vector<int> controls;
        } dialogs[] = {
            {"IDD_ABOUTBOX", IDD_ABOUTBOX, {IDOK}},
            {"IDD_ICONSET", IDD_ICONSET, {IDC_FILE, IDC_ICONS, IDC_BROWSE, IDOK, IDCANCEL, ID_HELP}},
        };
        for (const auto& d : dialogs) {
            // A modeless dialog returns control at once, so its controls can be looked up; a modal
            // one would wait for an end that NoDialogProc never gives.
            HWND dialog = CreateDialog(instance, MAKEINTRESOURCE(d.id), HWND(), NoDialogProc);
            found.push_back({d.name, bool(dialog)});
            for (int control : d.controls)
                found.push_back({d.name, dialog && GetDlgItem(dialog, control)});
            if (dialog)
                DestroyWindow(dialog);
        }
        found.push_back({"icon IDR_MAINFRAME", bool(LoadIcon(instance, MAKEINTRESOURCE(IDR_MAINFRAME)))});
        found.push_back({"icon IDI_LOGO", bool(LoadIcon(instance, MAKEINTRESOURCE(IDI_LOGO)))});

        const struct {
            const char* name;
            UINT id;
        } strings[] = {
            {"IDR_MAINFRAME", IDR_MAINFRAME},
            {"IDS_BROWSE_TITLE", IDS_BROWSE_TITLE},
            {"IDS_BROWSE_DEFEXT", IDS_BROWSE_DEFEXT},
            {"IDS_BROWSE_FILTER", IDS_BROWSE_FILTER},
            {"IDS_RESTORE_DEFAULT", IDS_RESTORE_DEFAULT},
            {"IDS_NO_PROGMAN", IDS_NO_PROGMAN},
            {"IDS_FILE_NOT_FOUND", IDS_FILE_NOT_FOUND},
            {"IDS_NO_ICON", IDS_NO_ICON},
            {"AFX_IDS_APP_TITLE", AFX_IDS_APP_TITLE},
            {"AFX_IDP_FAILED_TO_LAUNCH_HELP", AFX_IDP_FAILED_TO_LAUNCH_HELP},
        };
        // A length of zero counts as a failure, so a string that is present but empty is reported
        // too.
        for (const auto& s : strings) {
            char buffer[260];
            found.push_back({s.name, LoadString(instance, s.id, buffer, sizeof buffer) > 0});
        }
        // Counted before the program returns, so that the figures show what the body itself left
        // behind and not what was released at its end.
        heldMenus = win16::HeldBy("KESTRIL", win16::Held::Menu);
        heldWindows = win16::HeldBy("KESTRIL", win16::Held::Window);
    });
    // Had the body never run, the loop below would have nothing to check and would pass.
    ASSERT_FALSE(found.empty());
    for (const Found& f : found)
        EXPECT_TRUE(f.ok) << f.what;
    EXPECT_EQ(heldMenus, 0);
    EXPECT_EQ(heldWindows, 0);
}

}  // namespace
