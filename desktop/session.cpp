/*
 * Boots the win16 platform for one run and turns each scenario command into platform calls, often
 * posted mouse and key events. Execute picks the handler by the command's type, and Settle then
 * runs the desktop until idle, so a handler may leave its last events waiting. A handler returns
 * an empty string on success and the error text otherwise. What programs do meanwhile, such as
 * starting, ending or opening a box, reaches the printer through callbacks that the constructor
 * installs and the destructor removes. The platform's state is shared by the whole process, so two
 * sessions must not live at once.
 */
#include "desktop/session.h"

#include "desktop/expect.h"
#include "desktop/json_value.h"
#include "desktop/programs.h"
#include "desktop/state_controls.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/png.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/accounting.h"
#include "win16/kernel/codepage.h"
#include "win16/kernel/dos.h"
#include "win16/shell/shell.h"
#include "win16/host.h"
#include "win16/user/user.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace desktop {

namespace {

Rect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Copies one window and, by recursion, its whole subtree, keeping the order of the children. Texts
// stay in code page 932 here; StateToJson converts them.
WindowState ToWindowState(const win16::WindowInfo& info) {
    WindowState w;
    w.hwnd = info.hwnd.value();
    w.className = info.className;
    w.title = info.title;
    // Ids are shown as 16-bit values, so an id of -1 becomes 65535.
    w.id = unsigned(info.id) & 0xFFFF;
    w.task = unsigned(info.task);
    w.parent = info.parent.value();
    w.owner = info.owner.value();
    w.rect = ToRect(info.rect);
    w.client = ToRect(info.client);
    w.visible = info.visible;
    w.iconic = info.iconic;
    w.enabled = info.enabled;
    w.style = info.style;
    w.wndproc = info.wndprocModule;
    for (const auto& [name, value] : info.props)
        w.props.emplace_back(name, value);
    for (const win16::WindowInfo& child : info.children)
        w.children.push_back(ToWindowState(child));
    // The optional fields (items, editText, menu and the like) are still unset at this point and
    // stay so unless this call fills them.
    AddControlState(w, info);
    return w;
}

// Separate clicks must never make a double click, and the clock stands still outside
// `wait`: the platform forgets the last click instead.
void AdvancePastDoubleClick() { win16::ForgetLastClick(); }

// Only posts the two events; the caller must run the platform before their effect can be seen.
void PressAndRelease(POINT p) {
    win16::PostMouseButton(win16::MouseButton::Left, true, p);
    win16::PostMouseButton(win16::MouseButton::Left, false, p);
}

// Takes screen coordinates. The last click is forgotten once, before the first press, and not
// between the two pairs: with the clock standing still, the second pair then counts as a double
// click.
void ClickAt(POINT p, bool doubleClick) {
    AdvancePastDoubleClick();
    win16::PostMouseMove(p);
    PressAndRelease(p);
    if (doubleClick)
        PressAndRelease(p);
}

// Pixels between the mouse's steps in a drag.
constexpr int kDragStep = 8;

// What a command's window coordinates are relative to: the client area, or for a minimised
// window (which has no client area to speak of) its icon. None when no window has the handle.
std::optional<RECT> TargetArea(unsigned hwnd) {
    win16::WindowInfo info = win16::DescribeWindow(HWND(WORD(hwnd)));
    if (!info.hwnd)
        return std::nullopt;
    return info.iconic ? info.rect : info.client;
}

// The sum is halved as an int and rounds toward zero: left 100 and right 175 give 137.
POINT Centre(const RECT& r) { return POINT{INT16((r.left + r.right) / 2), INT16((r.top + r.bottom) / 2)}; }

// Windows class names do not depend on case, so "BUTTON" matches "Button". The casts to unsigned
// char are needed because tolower is undefined for negative values, which bytes from 0x80 up may
// be as char.
bool SameClass(const std::string& a, const char* b) {
    std::string x = a, y = b;
    for (char& c : x) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : y) c = char(std::tolower(static_cast<unsigned char>(c)));
    return x == y;
}

// A control of the active window by its id and class, or a zero hwnd.
win16::WindowInfo ActiveControl(int id, const char* className) {
    // Only direct children are searched and the first match wins. A hidden control counts as
    // absent, which callers report as a missing button or dialog.
    win16::WindowInfo active = win16::DescribeWindow(GetActiveWindow());
    for (const win16::WindowInfo& child : active.children)
        if (child.id == id && SameClass(child.className, className) && child.visible)
            return child;
    return {};
}

// Dialog control ids of Windows: IDOK, IDCANCEL, IDYES, IDNO, and the open-file dialog's
// file name field (edt1).
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;
constexpr int kIdFileName = 0x0480;

}  // namespace

// Clears the platform before setting it up, since an earlier session may have left its marks. If
// the font cannot be opened, the rest is skipped: no handlers are installed and no programs
// registered, so the caller must look at Error() before executing commands.
Session::Session(const SessionConfig& config, Printer& out) : m_out(out), m_screenshotDir(config.screenshotDir) {
    win16::ResetPlatform();
    win16::dos::UnmapAllDrives();
    for (const auto& [letter, folder] : config.drives)
        win16::dos::MapDrive(letter, folder);
    win16::SetScreenSize(config.screenWidth, config.screenHeight);
    win16::SetDisplayColors(config.colors == ColorDepth::Colors16    ? 16L
                            : config.colors == ColorDepth::Colors256 ? 256L
                                                                      : win16::kTrueColor);
    if (config.font) {
        if (!win16::SetSystemFontPath(config.font->string())) {
            m_error = "cannot open the font " + config.font->string();
            return;
        }
        // Tells the destructor that there is a font setting to undo.
        m_fontSet = true;
    }
    // This handler and those below capture `this`, so none may outlive the session; the destructor
    // takes them off.
    win16::SetTaskEndedHandler([this](int task, const std::string& module) {
        m_out.Line(FormatTaskEnded(unsigned(task), module));
    });
    // Programs started by programs (Program Manager's items, its Run command) are told as
    // the host's own starts are.
    win16::SetProgramResolver(&ModuleForFile);
    win16::SetTaskStartedHandler([this](int task, const std::string& module, const std::string& path) {
        m_out.Line(FormatTaskStarted(unsigned(task), module, path));
    });
    win16::HostEventHandlers events;
    events.messageBox = [this](const std::string& caption, const std::string& text, UINT style) {
        m_out.Line(FormatMessageBox(caption, text, style));
    };
    events.dialog = [this](const std::string& caption) { m_out.Line(FormatDialog(caption)); };
    events.fileDialog = [this](const std::string& title, const std::string& dir, const std::string& file,
                               const std::vector<std::string>& filters) {
        m_out.Line(FormatFileDialog(title, dir, file, filters));
    };
    events.winHelp = [this](const std::string& file, UINT command, DWORD data) {
        m_out.Line(FormatWinHelp(file, command, data));
    };
    win16::SetHostEventHandlers(std::move(events));
    // The result becomes Error(), so an empty text here means that the boot went through.
    m_error = RegisterPrograms();
}

// The handlers go first, so that nothing in the reset can call into a session that is being
// destroyed or print to its printer. Programs are not asked to end here; a caller that wants them
// to save their settings must call EndPrograms before.
Session::~Session() {
    win16::SetTaskEndedHandler(nullptr);
    win16::SetTaskStartedHandler(nullptr);
    win16::SetProgramResolver(nullptr);
    win16::SetHostEventHandlers({});
    win16::ResetPlatform();
    win16::dos::UnmapAllDrives();
    win16::SetDisplayColors(16L);
    if (m_fontSet)
        win16::SetSystemFontPath("");  // back to the font the platform finds itself
}

// A new command type needs its own branch: without one it falls through to State, which takes only
// a StateCommand, and the build fails.
std::string Session::Execute(const CommandArgs& command) {
    std::string error = std::visit(
        [this](const auto& c) -> std::string {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, StartCommand>) return Start(c);
            else if constexpr (std::is_same_v<T, PmCommand>) return Pm(c);
            else if constexpr (std::is_same_v<T, KeyCommand>) return Key(c);
            else if constexpr (std::is_same_v<T, TypeCommand>) return Type(c);
            else if constexpr (std::is_same_v<T, ClickCommand>) return Click(c);
            else if constexpr (std::is_same_v<T, DragCommand>) return Drag(c);
            else if constexpr (std::is_same_v<T, AnswerCommand>) return Answer(c);
            else if constexpr (std::is_same_v<T, FileDialogCommand>) return FileDialog(c);
            else if constexpr (std::is_same_v<T, EndSessionCommand>) return EndSession(c);
            else if constexpr (std::is_same_v<T, ScreenshotCommand>) return Screenshot(c);
            else if constexpr (std::is_same_v<T, WaitCommand>) return Wait(c);
            else if constexpr (std::is_same_v<T, ExpectCommand>) return Expect(c);
            else return State(c);
        },
        command);
    // Runs after a failed command too, so the next one starts from an idle desktop either way.
    Settle();
    return error;
}

void Session::Settle() {
    win16::RunUntilIdle();
    // Looked at only after the idle run, because it is while handling their messages that programs
    // can ask for the exit. The second run lets them act on the end of the session.
    if (win16::TakeExitWindowsRequest()) {
        win16::EndSession(false);
        win16::RunUntilIdle();
    }
}

// Every check comes before the program is started, so a refused start leaves no task behind. Paths
// are in code page 932 and are converted for the error texts.
std::string Session::Start(const StartCommand& c) {
    const ProgramDef& program = FindProgram(c.program);
    if (!program.available)
        return std::string("start ") + program.scriptName + ": " + program.unavailable;
    std::string path = c.dosPath.value_or(program.defaultPath);
    std::optional<std::string> normal = win16::dos::Normalize(path);
    if (!normal)
        return "start: " + win16::cp932::ToUtf8(path) + " is not a valid DOS path";
    // The programs are built into the host, so their file need not be on the drive (a
    // drive made for a test may hold only settings); but the path must be one a program
    // could have been started from.
    if (!win16::dos::DriveFolder((*normal)[0]))
        return "start: " + win16::cp932::ToUtf8(*normal) + ": no drive " + (*normal)[0] + ": is mapped";
    // Finding nothing at the path is no error; only an existing folder is refused. With the error
    // code, a failing file system query does not throw and counts as "not a folder".
    std::error_code ec;
    if (std::optional<std::filesystem::path> found = win16::dos::Resolve(*normal);
        found && std::filesystem::is_directory(*found, ec))
        return "start: " + win16::cp932::ToUtf8(*normal) + " is a folder, not a program";
    int task = win16::StartProgram(program.module, *normal, c.show);
    if (task == 0)
        return std::string("start: the platform does not know the module ") + program.module;
    m_out.Line(FormatTaskStarted(unsigned(task), program.module, *normal));
    return {};
}

std::string Session::Key(const KeyCommand& c) {
    for (const KeyChord& k : c.keys) {
        // Modifiers go down in this order and come up in reverse, around the key itself:
        // Ctrl+Shift+A posts Shift down, Ctrl down, A down, A up, Ctrl up, Shift up.
        const std::pair<bool, unsigned char> modifiers[] = {
            {k.shift, kVkShift}, {k.ctrl, kVkControl}, {k.alt, kVkMenu}};
        for (const auto& [held, vk] : modifiers)
            if (held)
                win16::PostKeyEvent(vk, true);
        // The program's TranslateMessage makes the key's character, as on Windows.
        win16::PostKeyEvent(k.vk, true);
        win16::PostKeyEvent(k.vk, false);
        for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
            if (it->first)
                win16::PostKeyEvent(it->second, false);
        // Each key is taken in before the next, as by a person at the keyboard: a key may
        // open a box that the next one answers.
        win16::RunUntilIdle();
    }
    return {};
}

// Sends code page 932 bytes as character events, with no key going down or up, so text that has no
// key of its own can be typed.
std::string Session::Type(const TypeCommand& c) {
    for (std::size_t i = 0; i < c.text.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(c.text[i]);
        win16::PostCharEvent(b);
        // Both bytes of a double-byte character are posted before the platform runs, so the
        // program can read them as a pair: 0x82 0xA0 makes two events and one run. A lead byte at
        // the very end is sent alone.
        if (win16::cp932::IsLeadByte(b) && i + 1 < c.text.size())
            win16::PostCharEvent(static_cast<unsigned char>(c.text[++i]));
        win16::RunUntilIdle();
    }
    return {};
}

std::string Session::Click(const ClickCommand& c) {
    POINT p;
    if (c.hwnd) {
        std::optional<RECT> area = TargetArea(*c.hwnd);
        if (!area)
            return "click: no window #" + std::to_string(*c.hwnd);
        // Each axis falls back to the middle on its own. In an area from 100 to 300, x = 10 gives
        // 110 and no x gives 200.
        int x = c.x ? area->left + *c.x : (area->left + area->right) / 2;
        int y = c.y ? area->top + *c.y : (area->top + area->bottom) / 2;
        p = POINT{INT16(x), INT16(y)};
    } else {
        // These are screen coordinates. Without a window there is no middle to fall back on, so
        // the command must carry both x and y.
        p = POINT{INT16(*c.x), INT16(*c.y)};
    }
    ClickAt(p, c.doubleClick);
    return {};
}

std::string Session::Drag(const DragCommand& c) {
    POINT origin{0, 0};
    if (c.hwnd) {
        std::optional<RECT> area = TargetArea(*c.hwnd);
        if (!area)
            return "drag: no window #" + std::to_string(*c.hwnd);
        origin = POINT{area->left, area->top};
    }
    // Both ends are fixed from the origin read before the press, so a window that moves along with
    // the drag does not shift the target.
    const POINT from{INT16(origin.x + c.x), INT16(origin.y + c.y)};
    const POINT to{INT16(origin.x + c.x2), INT16(origin.y + c.y2)};
    AdvancePastDoubleClick();
    win16::PostMouseMove(from);
    win16::PostMouseButton(win16::MouseButton::Left, true, from);
    // A step every few pixels, as a hand moves the mouse; each is taken in before the next.
    const int steps = std::max(1, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / kDragStep);
    // From (10,0) to (50,4) the longer way is 40 pixels, which makes 5 steps with x at 18, 26, 34,
    // 42 and 50. Multiplying before dividing spreads the rounding, and the last step lands exactly
    // on `to`. A drag shorter than 8 pixels still gets one move.
    for (int i = 1; i <= steps; ++i) {
        win16::RunUntilIdle();
        win16::PostMouseMove(POINT{INT16(from.x + (to.x - from.x) * i / steps),
                                   INT16(from.y + (to.y - from.y) * i / steps)});
    }
    // The program must have followed the mouse to the end point before the button comes up.
    win16::RunUntilIdle();
    win16::PostMouseButton(win16::MouseButton::Left, false, to);
    return {};
}

std::string Session::Answer(const AnswerCommand& c) {
    static const struct {
        Button button;
        int id;
        const char* name;
    } kButtons[] = {{Button::Ok, kIdOk, "OK"}, {Button::Cancel, kIdCancel, "Cancel"},
                    {Button::Yes, kIdYes, "Yes"}, {Button::No, kIdNo, "No"}};
    for (const auto& b : kButtons) {
        if (b.button != c.button)
            continue;
        // The button is found by its id, not its caption, so the language of the box does not
        // matter.
        win16::WindowInfo button = ActiveControl(b.id, "Button");
        if (!button.hwnd)
            return std::string("answer: no open message box has a button ") + b.name;
        ClickAt(Centre(button.rect), false);
        return {};
    }
    return "answer: unknown button";
}

// An open dialog is recognised by its file name field in the active window. A command without a
// path presses Cancel.
std::string Session::FileDialog(const FileDialogCommand& c) {
    win16::WindowInfo field = ActiveControl(kIdFileName, "Edit");
    if (!field.hwnd)
        return "filedialog: no open-file dialog is open";
    if (!c.path) {
        win16::WindowInfo cancel = ActiveControl(kIdCancel, "Button");
        if (!cancel.hwnd)
            return "filedialog: the open-file dialog has no Cancel button";
        ClickAt(Centre(cancel.rect), false);
        return {};
    }
    // Looked up before anything is typed, so that a failure leaves the field as it was.
    win16::WindowInfo ok = ActiveControl(kIdOk, "Button");
    if (!ok.hwnd)
        return "filedialog: the open-file dialog has no OK button";
    // The name is typed as a user would: into the field, over whatever it held.
    if (GetFocus() != field.hwnd) {
        // The click moves the focus to the field, and has to be taken in before the keys below are
        // posted.
        ClickAt(Centre(field.client), false);
        win16::RunUntilIdle();
    }
    // Key and Type run the platform after each key or character, so the field is cleared before
    // the name arrives and complete before OK is clicked. Both return only an empty text, so their
    // results can be dropped.
    Key(KeyCommand{{KeyChord{0x24, false, false, false}, KeyChord{0x23, true, false, false},
                    KeyChord{0x2E, false, false, false}}});  // Home, Shift+End, Del
    Type(TypeCommand{*c.path});
    ClickAt(Centre(ok.rect), false);
    return {};
}

std::string Session::EndSession(const EndSessionCommand& c) {
    // The programs handle this in the run until idle that follows in Execute.
    win16::EndSession(c.cancel);
    return {};
}

std::string Session::Screenshot(const ScreenshotCommand& c) {
    std::filesystem::path file(c.file);
    // An absolute name is used as it is; "a.png" with the folder "shots" becomes shots/a.png.
    if (file.is_relative() && !m_screenshotDir.empty())
        file = m_screenshotDir / file;
    std::string error;
    if (!win16::WritePng(win16::Screen(), file, &error))
        return "screenshot: " + (error.empty() ? "cannot write " + file.string() : error);
    return {};
}

// Reads the platform without running it, so the picture is a settled one only when the desktop is
// idle, as it is between commands.
DesktopState Session::Snapshot() const {
    DesktopState s;
    const win16::Surface& screen = win16::Screen();
    s.screenWidth = screen.width;
    s.screenHeight = screen.height;
    for (const win16::TaskInfo& t : win16::Tasks())
        s.tasks.push_back({unsigned(t.task), t.module, t.path});
    s.focus = GetFocus().value();
    s.active = GetActiveWindow().value();
    for (const win16::WindowInfo& w : win16::WindowTree())
        s.windows.push_back(ToWindowState(w));
    for (const win16::ClassInfo& c : win16::Classes())
        s.classes.push_back({c.name, c.module, c.icon.value()});
    for (const win16::AtomInfo& a : win16::Atoms())
        s.atoms.push_back({a.name, unsigned(a.count)});
    s.held = win16::HeldByModule();
    return s;
}

std::string Session::Wait(const WaitCommand& c) {
    // The one handler that moves the clock.
    win16::RunClock(DWORD(c.milliseconds));
    return {};
}

std::string Session::State(const StateCommand&) {
    m_out.Line("state " + StateToJson(Snapshot()));
    return {};
}

std::string Session::Expect(const ExpectCommand& c) {
    std::string failed;
    // A file check needs no snapshot, so none is taken for it.
    if (c.target == ExpectCommand::Target::File) {
        failed = CheckFile(c);
    } else {
        // The state object as `state` prints it, read back: the paths are its fields.
        std::optional<JsonValue> state = ParseJson(StateToJson(Snapshot()));
        // A failure here points at the JSON writer or reader, not at the scenario's expectation.
        if (!state)
            return "expect: the state does not read back as JSON";
        failed = CheckState(c, *state);
    }
    return failed.empty() ? std::string() : "expect: " + failed;
}

}  // namespace desktop
