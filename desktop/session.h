// One run of the desktop: the platform booted with the drives, screen and programs, and the
// scenario commands carried out against it. After every command the desktop runs until it
// is idle.
#pragma once

#include "desktop/commands.h"
#include "desktop/options.h"
#include "desktop/printer.h"
#include "desktop/state.h"

#include <filesystem>
#include <map>
#include <string>

namespace desktop {

struct SessionConfig {
    std::map<char, std::filesystem::path> drives;  // resolved, C: included
    int screenWidth = 640;
    int screenHeight = 480;
    std::optional<std::filesystem::path> font;
    ColorDepth colors = ColorDepth::Colors16;
    std::filesystem::path screenshotDir;  // relative screenshot names start here (empty: cwd)
};

class Session {
public:
    // Boots the platform; Error() tells when that failed.
    Session(const SessionConfig& config, Printer& out);
    ~Session();  // ends the session and resets the platform
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& Error() const { return m_error; }

    // Carries out one command and runs until idle; returns an error text, empty on success.
    std::string Execute(const CommandArgs& command);

    DesktopState Snapshot() const;

    // Runs until idle; when a program asked for the end of the session (ExitWindows, as
    // Program Manager's Exit Windows does), ends it as `end-session` does.
    void Settle();

    // Ends the programs as the end of the Windows session does, before the platform is
    // reset: every task is asked and told, so that the programs save their settings and
    // give back what they changed in others, and then every task ends. Returns what the
    // modules still hold afterwards ("KESTRIL icons=1"), empty when nothing is held.
    std::string EndPrograms();

private:
    std::string Start(const StartCommand& c);
    std::string Pm(const PmCommand& c);
    std::string Key(const KeyCommand& c);
    std::string Type(const TypeCommand& c);
    std::string Click(const ClickCommand& c);
    std::string Drag(const DragCommand& c);
    std::string Answer(const AnswerCommand& c);
    std::string FileDialog(const FileDialogCommand& c);
    std::string EndSession(const EndSessionCommand& c);
    std::string Screenshot(const ScreenshotCommand& c);
    std::string State(const StateCommand& c);
    std::string Wait(const WaitCommand& c);
    std::string Expect(const ExpectCommand& c);

    Printer& m_out;
    std::filesystem::path m_screenshotDir;
    bool m_fontSet = false;
    std::string m_error;
};

}  // namespace desktop
