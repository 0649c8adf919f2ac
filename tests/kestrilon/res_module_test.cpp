// Kestrilon's resources as the program's module carries them: the platform's loaders read
// them through a running instance, as the program will.
#include "res_fixture.h"

#include "res/resource.h"
#include "win16/host.h"
#include "win16/user/resource_formats.h"
#include "win16/user/user.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::function<void(HINSTANCE)> g_body;

int BodyMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    g_body(instance);
    return 0;
}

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
        g_body = nullptr;
        win16::ResetPlatform();
    }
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
        missing = LoadString(instance, 3, buffer, sizeof buffer);

        HRSRC found = FindResource(instance, MAKEINTRESOURCE(IDD_ICONSET), MAKEINTRESOURCE(RT_DIALOG));
        HGLOBAL loaded = LoadResource(instance, found);
        const BYTE* p = static_cast<const BYTE*>(LockResource(loaded));
        if (p)
            dialog = win16::ParseDialogTemplate(std::span(p, SizeofResource(instance, found)));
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
    EXPECT_EQ(cutLength, 4);
    EXPECT_EQ(cut, res_test::Cp932("プロ"));
    EXPECT_EQ(missing, 0);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->caption, res_test::Cp932("アイコンの設定"));
    EXPECT_EQ(dialog->items.size(), 8u);
    ASSERT_TRUE(accelerators);
    EXPECT_EQ(accelerators->size(), 4u);
}

}  // namespace
