// Attaching to Program Manager and detaching again: what every group window, the group
// class and the atom table look like on each side, and what the platform's accounting says.
#include "kestrilon_fixture.h"

#include "win16/gdi/icon_object.h"
#include "win16/gdi/screen.h"

#include <fstream>

namespace kestest {
namespace {

const char kProperty[] = "Kestrilon:PMChild:Icon";

void WriteProgmanIni(const std::filesystem::path& drive, const std::vector<std::string>& titles)
{
    std::ofstream ini(drive / "WINDOWS" / "PROGMAN.INI", std::ios::binary);
    ini << "[Groups]\r\n";
    for (std::size_t i = 0; i < titles.size(); ++i)
        ini << "Group" << i + 1 << "=" << titles[i] << "\r\n";
}

WORD PropertyOf(HWND hwnd, const std::string& name)
{
    for (const auto& [prop, value] : win16::DescribeWindow(hwnd).props)
        if (prop == name)
            return value;
    return 0;
}

class Attachment : public KestrilonTest {};

TEST_F(Attachment, FourGroupsWithTwoEqualTitlesAndOneDifferingInCase)
{
    WriteProgmanIni(m_drive, {"Main", "Games", "Games", "GAMES"});
    StartProgman();
    ASSERT_EQ(Groups().size(), 4u);
    const HICON classIcon = ClassIcon();
    ASSERT_TRUE(classIcon);
    ASSERT_TRUE(progman::MinimizeGroup("Main"));
    ASSERT_TRUE(progman::MinimizeGroup("Games", 2));
    win16::RunUntilIdle();

    StartKestrilon();
    ASSERT_TRUE(MainWindow());

    // One item per title; titles differing in case are two titles.
    std::vector<Item> items = Items();
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.title < b.title; });
    EXPECT_EQ(items, (std::vector<Item>{{"GAMES", 1}, {"Games", 2}, {"Main", 1}}));

    HICON appIcon;
    InKestrilon([&](CTestMainWnd&) { appIcon = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(2)); });
    ASSERT_TRUE(appIcon);
    for (const GroupInfo& g : Groups()) {
        SCOPED_TRACE(g.title);
        EXPECT_EQ(win16::DescribeWindow(g.hwnd).wndprocModule, "KESTRIL");
        EXPECT_EQ(PropertyOf(g.hwnd, kProperty), appIcon.value());
    }
    EXPECT_FALSE(ClassIcon());
    EXPECT_EQ(AtomCount(kProperty), 1);

    // The minimised ones paint Kestrilon's icon at (2, 2) of their 36 x 36 rectangle.
    for (HWND hwnd : {Group("Main"), Group("Games", 2)}) {
        win16::WindowInfo info = win16::DescribeWindow(hwnd);
        ASSERT_TRUE(info.iconic);
        EXPECT_TRUE(ShowsIcon(appIcon, info.rect.left + 2, info.rect.top + 2));
    }

    // Closing the main window gives everything back.
    PostMessage(MainWindow(), WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    EXPECT_FALSE(MainWindow());
    for (const GroupInfo& g : Groups()) {
        SCOPED_TRACE(g.title);
        EXPECT_EQ(win16::DescribeWindow(g.hwnd).wndprocModule, "PROGMAN");
        EXPECT_TRUE(win16::DescribeWindow(g.hwnd).props.empty());
    }
    EXPECT_EQ(ClassIcon(), classIcon);
    EXPECT_EQ(AtomCount(kProperty), 0);
    ASSERT_EQ(m_ended.size(), 1u);
    EXPECT_EQ(m_ended[0].substr(m_ended[0].find(' ') + 1), "KESTRIL");
    for (win16::Held kind : {win16::Held::Window, win16::Held::Icon, win16::Held::Property, win16::Held::Atom,
                             win16::Held::GdiObject})
        EXPECT_EQ(Held("KESTRIL", kind), 0) << win16::HeldName(kind);

    // Program Manager's minimised groups show its own class icon again.
    win16::WindowInfo main = win16::DescribeWindow(Group("Main"));
    EXPECT_TRUE(ShowsIcon(classIcon, main.rect.left + 2, main.rect.top + 2));
}

}  // namespace
}  // namespace kestest
