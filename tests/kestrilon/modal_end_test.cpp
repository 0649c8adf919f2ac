// Program Manager ends, or the session ends, while Kestrilon sits in one of its modal
// states: the modal loop gives way, Kestrilon ends with its settings written, and nothing
// of the platform's stays held by either program.
#include "app_fixture.h"

#include "win16/kernel/accounting.h"

#include <cctype>
#include <functional>

namespace apptest {
namespace {

const char kProgmanIni[] = "[Groups]\r\nGroup1=Tools\r\n";
// Tools has a choice of its own, so that Del asks before it goes back to the default.
const char kSettings[] = "[Groups]\r\nGroup1=\"Tools\",C:\\SMILE.ICO,0\r\n";

class ModalEnd : public KestrilonAppTest {
protected:
    struct ModalState {
        const char* what;
        std::vector<Key> keys;        // from the main window, Tools selected
        std::function<bool()> isUp;   // whether the program sits in that state now
    };
    static bool EqualsNoCase(const std::string& a, const char* b)
    {
        std::string x = a, y = b;
        for (char& c : x) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : y) c = char(std::tolower(static_cast<unsigned char>(c)));
        return x == y;
    }
    static bool ClassIsUp(const char* className)
    {
        for (const win16::WindowInfo& w : win16::WindowTree())
            if (EqualsNoCase(w.className, className) && w.visible)
                return true;
        return false;
    }
    static std::function<bool()> Shows(const char* className)
    {
        return [className] { return ClassIsUp(className); };
    }
};

TEST_F(ModalEnd, ProgramManagerOrTheSessionEndsInsideEveryModalState)
{
    const ModalState states[] = {
        {"the About box", {{'H', true}, {'A'}}, Shows("#32770")},
        {"the icon selection dialog", {{VK_RETURN}}, Shows("#32770")},
        {"the open-file dialog over it", {{VK_RETURN}, {'B', true}}, Shows("#32770")},
        {"the default-icon prompt", {{VK_DELETE}}, Shows("#32770")},
        {"an open menu", {{'F', true}}, Shows("#32768")},
        // The system menu's Move, then an arrow: the outline is up and the mouse is held.
        {"the window being moved", {{VK_SPACE, true}, {'M'}, {VK_RIGHT}}, [this] { return GetCapture() == MainWindow(); }},
        {"the window being sized", {{VK_SPACE, true}, {'S'}, {VK_LEFT}, {VK_LEFT}},
         [this] { return GetCapture() == MainWindow(); }},
        // The open-file dialog's drives (its access key V) dropped down with F4: the list is
        // a popup of its own while it is down.
        {"a combo drop-down open", {{VK_RETURN}, {'B', true}, {'V', true}, {VK_F4}}, Shows("ListBox")},
    };
    for (bool sessionEnds : {false, true}) {
        for (const ModalState& state : states) {
            SCOPED_TRACE(std::string(state.what) + (sessionEnds ? ", the session ends" : ", pm exit"));
            WriteDriveFile("WINDOWS/PROGMAN.INI", kProgmanIni);
            std::filesystem::copy_file(KESTRILON_BUILD_DIR "/drive-c/ICONS/SMILE.ICO", m_drive / "SMILE.ICO",
                                       std::filesystem::copy_options::overwrite_existing);
            WriteDriveFile("WINDOWS/KESTRIL.INI", kSettings);
            m_ended.clear();
            StartProgman();
            StartKestrilon();
            Press({{VK_DOWN}});  // Tools
            std::vector<Key> keys = state.keys;
            for (const Key& k : keys)
                Press({k});
            ASSERT_TRUE(state.isUp());

            if (sessionEnds)
                EXPECT_TRUE(win16::EndSession(false));
            else
                EXPECT_TRUE(progman::Exit());
            win16::RunUntilIdle();

            EXPECT_TRUE(win16::Tasks().empty());
            EXPECT_EQ(m_ended.size(), 2u);
            std::optional<std::string> settings = Settings();
            ASSERT_TRUE(settings);
            EXPECT_NE(settings->find("[Window]\r\n"), std::string::npos) << *settings;
            EXPECT_NE(settings->find("Group1=\"Tools\",C:\\SMILE.ICO,0\r\n"), std::string::npos)
                << *settings;
            for (const auto& [module, counts] : win16::HeldByModule())
                for (int kind = 0; kind < win16::kHeldKinds; ++kind)
                    EXPECT_EQ(counts[std::size_t(kind)], 0) << module << " " << win16::HeldName(win16::Held(kind));
            win16::ResetAccounting();  // so that one case's leak does not show in the next
        }
    }
}

}  // namespace
}  // namespace apptest
