// The icon grid on its own, in a small window of the program's: one cell per icon of a file
// in file order, what its cells look like, and that it owns every handle it extracts (the
// platform's accounting) however it is refilled, refused or destroyed.
#include "kestrilon_fixture.h"

#include "iconpick/icon_list_box.h"
#include "res/resource.h"

#include "win16/gdi/icon_object.h"
#include "win16/gdi/screen.h"
#include "win16/shell/icon_writer.h"

#include "../win16/msg_recorder.h"

namespace kestest {
namespace {

// The grid's window as the icon dialog's template makes it, 120 x 82 dialog units.
constexpr DWORD kGridStyle = 0x50931315;
constexpr int kGridWidth = 240;
constexpr int kGridHeight = 164;

// Standard colours, so that a 16-colour display shows them unchanged.
const std::vector<std::uint32_t> kColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00,
                                             0xFF00FF, 0x00FFFF, 0x800000};

win16::IconImage SolidImage(std::uint32_t rgb)
{
    win16::IconImage image;
    image.color.assign(32 * 32, 0xFF000000 | rgb);
    image.mask.assign(32 * 32, 0);
    return image;
}

std::uint32_t CentreColour(HICON icon)
{
    const win16::IconObject* object = win16::GetIconObject(icon);
    return object ? object->image.color[16 * 32 + 16] & 0xFFFFFF : 0xDEAD;
}

// A grid that records what it is asked to draw, and can be told to refuse items the way a
// list box out of room does.
class CTestIconGrid : public CIconListBox {
public:
    struct Drawn {
        int item;
        UINT state;
        bool iconAlive;
    };
    std::vector<Drawn> m_drawn;
    int m_nRefuseAddAt = -1;   // LB_ADDSTRING answers LB_ERRSPACE once the list holds this many
    int m_nRefuseDataAt = -1;  // LB_SETITEMDATA fails for this item

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        int item = INT16(lpDrawItemStruct->itemID);
        bool alive = item == -1 || win16::GetIconObject(HICON(LOWORD(lpDrawItemStruct->itemData)));
        m_drawn.push_back({item, lpDrawItemStruct->itemState, alive});
        CIconListBox::DrawItem(lpDrawItemStruct);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == LB_ADDSTRING && m_nRefuseAddAt >= 0 && GetCount() >= m_nRefuseAddAt)
            return LB_ERRSPACE;
        if (message == LB_SETITEMDATA && INT16(wParam) == m_nRefuseDataAt)
            return LB_ERR;
        return CIconListBox::WindowProc(message, wParam, lParam);
    }
};

// The window that holds the grid and receives its owner-draw requests.
class CGridHost : public CWnd {
public:
    CTestIconGrid m_grid;
};

class IconGrid : public KestrilonTest {
protected:
    void SetUp() override
    {
        KestrilonTest::SetUp();
        namespace ws = win16::shell;
        std::vector<ws::IconGroupSource> icons;
        for (std::size_t i = 0; i < kColours.size(); ++i)
            icons.push_back({WORD(i + 1), "", {ws::EncodeImage(SolidImage(kColours[i]), ws::ImageFormat::Bpp4)}});
        std::filesystem::create_directories(m_drive / "ICONS");
        ws::NeOptions lib;
        ASSERT_TRUE(ws::WriteFileBytes(m_drive / "ICONS/LIB.DLL", ws::WriteNeFile(ws::MakeIconResources(icons), lib)));
        ws::NeOptions program;
        program.library = false;
        ASSERT_TRUE(ws::WriteFileBytes(m_drive / "ICONS/NOICONS.EXE", ws::WriteNeFile({}, program)));
        ASSERT_TRUE(ws::WriteFileBytes(
            m_drive / "ICONS/ONE.ICO", ws::WriteIcoFile({ws::EncodeImage(SolidImage(0x008080), ws::ImageFormat::Bpp4)})));
        ASSERT_TRUE(ws::WriteFileBytes(m_drive / "ICONS/NOTES.TXT", {'n', 'o', 't', 'e', 's', '\r', '\n'}));

        StartProgman();
        StartKestrilon();
        InKestrilon([&](CTestMainWnd&) {
            m_host = new CGridHost;
            ASSERT_TRUE(m_host->CreateEx(0, AfxRegisterWndClass(0), "Grid", WS_POPUP | WS_VISIBLE, 300, 100,
                                         kGridWidth + 20, kGridHeight + 20, HWND(), HMENU()));
            RECT rect = {10, 10, 10 + kGridWidth, 10 + kGridHeight};
            ASSERT_TRUE(m_host->m_grid.Create(kGridStyle, rect, m_host, IDC_ICONS));
            m_host->m_grid.SetCellSize();
        });
        ASSERT_NE(m_host, nullptr);
        m_hGrid = m_host->m_grid.m_hWnd;
    }

    void TearDown() override
    {
        DestroyHost();
        KestrilonTest::TearDown();
    }

    void DestroyHost()
    {
        if (m_host)
            InKestrilon([&](CTestMainWnd&) {
                m_host->DestroyWindow();
                delete m_host;
            });
        m_host = nullptr;
    }

    void Fill(const char* path)
    {
        InKestrilon([&](CTestMainWnd&) { m_host->m_grid.Fill(path); });
    }

    // The icon handles in the items, in item order; every high word must be 0.
    std::vector<HICON> Handles()
    {
        std::vector<HICON> handles;
        InKestrilon([&](CTestMainWnd&) {
            for (int i = 0; i < m_host->m_grid.GetCount(); i++) {
                LPARAM data = m_host->m_grid.GetItemData(i);
                EXPECT_EQ(HIWORD(data), 0) << "item " << i;
                handles.push_back(HICON(LOWORD(data)));
            }
        });
        return handles;
    }

    long HeldIcons() const { return Held("KESTRIL", win16::Held::Icon); }

    RECT CellOnScreen(int index)
    {
        RECT rect{};
        InKestrilon([&](CTestMainWnd&) {
            m_host->m_grid.GetItemRect(index, &rect);
            POINT origin{0, 0};
            m_host->m_grid.ClientToScreen(&origin);
            OffsetRect(&rect, origin.x, origin.y);
        });
        return rect;
    }

    static std::uint32_t Pixel(int x, int y) { return win16::Screen().At(x, y) & 0xFFFFFF; }
    static std::uint32_t SysColour(int index)
    {
        COLORREF c = GetSysColor(index);
        return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
    }

    CGridHost* m_host = nullptr;
    HWND m_hGrid;
};

// Cells fill the columns from the top, as many rows as the grid's height holds, and the
// columns stand side by side.
TEST_F(IconGrid, CellsAreFortyPixelsSquareInColumnsOfTheGridsHeight)
{
    EXPECT_EQ(SendMessage(m_hGrid, LB_GETITEMHEIGHT, 0, 0), 40);
    Fill("C:\\ICONS\\LIB.DLL");
    ASSERT_EQ(SendMessage(m_hGrid, LB_GETCOUNT, 0, 0), 7);
    RECT client;
    GetClientRect(m_hGrid, &client);
    int rows = client.bottom / 40;
    ASSERT_GE(rows, 1);
    RECT first = CellOnScreen(0);
    for (int i = 0; i < 7; ++i) {
        RECT cell = CellOnScreen(i);
        EXPECT_EQ(cell.right - cell.left, 40) << i;
        EXPECT_EQ(cell.bottom - cell.top, 40) << i;
        EXPECT_EQ(cell.left, first.left + 40 * (i / rows)) << i;
        EXPECT_EQ(cell.top, first.top + 40 * (i % rows)) << i;
    }
}

// Cell n shows the icon that index n selects in the file: on the window colour, 4 pixels in
// from the cell's top left corner; a selected cell shows it unchanged on the highlight.
TEST_F(IconGrid, CellNShowsIconNOfTheFile)
{
    Fill("C:\\ICONS\\LIB.DLL");
    std::vector<HICON> handles = Handles();
    ASSERT_EQ(handles.size(), kColours.size());
    for (std::size_t i = 0; i < handles.size(); ++i)
        EXPECT_EQ(CentreColour(handles[i]), kColours[i]) << "item " << i;
    EXPECT_EQ(HeldIcons(), long(kColours.size()));

    SendMessage(m_hGrid, LB_SETCURSEL, 2, 0);
    win16::RunUntilIdle();
    for (int i = 0; i < int(kColours.size()); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        RECT cell = CellOnScreen(i);
        std::uint32_t ground = SysColour(i == 2 ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        EXPECT_EQ(Pixel(cell.left, cell.top), ground);
        EXPECT_EQ(Pixel(cell.left + 3, cell.top + 3), ground);
        EXPECT_EQ(Pixel(cell.left + 4, cell.top + 4), kColours[i]);
        EXPECT_EQ(Pixel(cell.left + 35, cell.top + 35), kColours[i]);
        EXPECT_EQ(Pixel(cell.left + 36, cell.top + 36), ground);
    }
}

// Files that hold no icon, and the empty path, leave the grid empty and hold nothing.
TEST_F(IconGrid, WhatEachKindOfFileGives)
{
    struct Case {
        const char* path;
        int cells;
    } cases[] = {
        {"C:\\ICONS\\LIB.DLL", 7},  {"C:\\ICONS\\ONE.ICO", 1},   {"", 0},
        {"C:\\ICONS\\NOTES.TXT", 0}, {"C:\\ICONS\\NOICONS.EXE", 0}, {"C:\\ICONS\\GONE.ICO", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Fill("C:\\ICONS\\LIB.DLL");
        Fill(c.path);
        EXPECT_EQ(SendMessage(m_hGrid, LB_GETCOUNT, 0, 0), c.cells);
        EXPECT_EQ(HeldIcons(), c.cells);
        for (HICON h : Handles()) {
            EXPECT_NE(win16::GetIconObject(h), nullptr);
        }
    }
}

TEST_F(IconGrid, ASecondFillLeavesNoHandleOfTheFirstAlive)
{
    Fill("C:\\ICONS\\LIB.DLL");
    std::vector<HICON> first = Handles();
    Fill("C:\\ICONS\\LIB.DLL");
    std::vector<HICON> second = Handles();
    EXPECT_EQ(second.size(), first.size());
    EXPECT_EQ(HeldIcons(), long(second.size()));
    for (HICON h : first) {
        if (std::find(second.begin(), second.end(), h) == second.end()) {
            EXPECT_EQ(win16::GetIconObject(h), nullptr) << "handle " << h.value();
        }
    }
}

TEST_F(IconGrid, EveryHandleIsDestroyedWithTheWindow)
{
    Fill("C:\\ICONS\\LIB.DLL");
    std::vector<HICON> handles = Handles();
    ASSERT_EQ(HeldIcons(), 7);
    DestroyHost();
    EXPECT_EQ(HeldIcons(), 0);
    for (HICON h : handles) {
        EXPECT_EQ(win16::GetIconObject(h), nullptr);
    }
}

// The refill turns the list's painting off before the first handle goes and on after the
// last is stored, and the one repaint after it draws only live handles.
TEST_F(IconGrid, PaintingIsOffWhileTheGridIsRefilled)
{
    Fill("C:\\ICONS\\LIB.DLL");
    win16::RunUntilIdle();
    m_host->m_grid.m_drawn.clear();

    msgtest::Recorder rec;
    rec.Watch(m_hGrid);
    rec.MarkParent(m_host->m_hWnd);
    std::vector<bool> aliveAtRedrawOff;
    std::vector<HICON> first = Handles();
    rec.Clear();
    int hook = win16::AddTraceHook([&](const win16::TraceEvent& e) {
        if (e.kind == win16::TraceEvent::Kind::Call && !e.passedOn && e.hwnd == m_hGrid &&
            e.message == WM_SETREDRAW && e.wParam == FALSE)
            for (HICON h : first)
                aliveAtRedrawOff.push_back(win16::GetIconObject(h) != nullptr);
    });
    InKestrilon([&](CTestMainWnd&) {
        m_host->m_grid.Fill("C:\\ICONS\\LIB.DLL");
        // Nothing was drawn during the fill itself.
        EXPECT_TRUE(m_host->m_grid.m_drawn.empty());
    });
    win16::RemoveTraceHook(hook);
    EXPECT_EQ(aliveAtRedrawOff, std::vector<bool>(first.size(), true));

    std::vector<msgtest::Recorded> log = rec.Log();
    auto isGrid = [&](const msgtest::Recorded& r) { return r.hwnd == m_hGrid && !(r.flags & msgtest::defwinproc); };
    std::vector<UINT> toGrid;
    for (const msgtest::Recorded& r : log)
        if (isGrid(r) && r.message != WM_PAINT && r.message != WM_ERASEBKGND && r.message != WM_NCPAINT)
            toGrid.push_back(r.message);
    ASSERT_FALSE(toGrid.empty());
    EXPECT_EQ(toGrid.front(), UINT(WM_SETREDRAW));
    auto redrawOn = std::find_if(log.begin(), log.end(), [&](const msgtest::Recorded& r) {
        return isGrid(r) && r.message == WM_SETREDRAW && r.wParam == TRUE;
    });
    ASSERT_NE(redrawOn, log.end());
    // No cell drawn and no paint between the two.
    for (auto it = log.begin(); it != redrawOn; ++it)
        EXPECT_TRUE(it->message != WM_DRAWITEM && it->message != WM_PAINT) << win16::MessageName(it->message);

    ASSERT_FALSE(m_host->m_grid.m_drawn.empty());
    for (const CTestIconGrid::Drawn& d : m_host->m_grid.m_drawn)
        EXPECT_TRUE(d.iconAlive) << "cell " << d.item;
}

// An empty grid with the focus asks for one drawing, of no item with the focus, and shows a
// focus rectangle where the first cell would be, on the window colour.
TEST_F(IconGrid, AnEmptyGridWithTheFocusShowsOnlyAFocusRectangle)
{
    Fill("");
    InKestrilon([&](CTestMainWnd&) {
        m_host->m_grid.m_drawn.clear();
        m_host->m_grid.SetFocus();
    });
    ASSERT_FALSE(m_host->m_grid.m_drawn.empty());
    for (const CTestIconGrid::Drawn& d : m_host->m_grid.m_drawn) {
        EXPECT_EQ(d.item, -1);
        EXPECT_TRUE(d.state & ODS_FOCUS);
    }
    // Where the first cell would be: the grid has no item to ask for its rectangle.
    POINT origin{0, 0};
    ClientToScreen(m_hGrid, &origin);
    RECT cell = {origin.x, origin.y, INT16(origin.x + 40), INT16(origin.y + 40)};
    std::uint32_t window = SysColour(COLOR_WINDOW);
    int changedOnEdge = 0;
    for (int x = cell.left; x < cell.right; ++x)
        changedOnEdge += Pixel(x, cell.top) != window;
    EXPECT_GT(changedOnEdge, 0) << "no focus rectangle along the top edge";
    for (int y = cell.top + 1; y < cell.bottom - 1; ++y)
        for (int x = cell.left + 1; x < cell.right - 1; ++x)
            ASSERT_EQ(Pixel(x, y), window) << "at " << x - cell.left << ", " << y - cell.top;
    // Beside it nothing but the window colour.
    EXPECT_EQ(Pixel(cell.right + 5, cell.top + 5), window);
}

// The list box comes with its painting off (LBS_NOREDRAW); a grid that was never filled
// (the dialog's file is gone) still paints as an empty grid once its cells are sized.
TEST_F(IconGrid, AGridNeverFilledPaintsAsEmpty)
{
    InKestrilon([&](CTestMainWnd&) {
        m_host->m_grid.m_drawn.clear();
        m_host->m_grid.Invalidate();
        m_host->m_grid.SetFocus();
    });
    ASSERT_FALSE(m_host->m_grid.m_drawn.empty());
    EXPECT_EQ(m_host->m_grid.m_drawn.back().item, -1);
    POINT origin{0, 0};
    ClientToScreen(m_hGrid, &origin);
    EXPECT_EQ(Pixel(origin.x + 100, origin.y + 60), SysColour(COLOR_WINDOW));
}

// A list box that refuses a further item: the icon just extracted is destroyed at once and
// the fill stops, so every handle alive belongs to an item (and no item holds anything else).
TEST_F(IconGrid, ARefusedItemDestroysItsIconAndStopsTheFill)
{
    struct Case {
        const char* what;
        int refuseAddAt;
        int refuseDataAt;
        int cells;
    } cases[] = {
        {"no room for a fourth item", 3, -1, 3},
        {"no room for a first item", 0, -1, 0},
        {"the fourth item refuses its data", -1, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill("C:\\ICONS\\LIB.DLL");
        m_host->m_grid.m_nRefuseAddAt = c.refuseAddAt;
        m_host->m_grid.m_nRefuseDataAt = c.refuseDataAt;
        Fill("C:\\ICONS\\LIB.DLL");
        m_host->m_grid.m_nRefuseAddAt = m_host->m_grid.m_nRefuseDataAt = -1;
        std::vector<HICON> handles = Handles();
        ASSERT_EQ(int(handles.size()), c.cells);
        EXPECT_EQ(HeldIcons(), c.cells);
        for (std::size_t i = 0; i < handles.size(); ++i)
            EXPECT_EQ(CentreColour(handles[i]), kColours[i]) << "item " << i;
    }
    DestroyHost();
    EXPECT_EQ(HeldIcons(), 0);
}

}  // namespace
}  // namespace kestest
