#include "desktop/window.h"

#include "desktop/host.h"
#include "desktop/keys.h"
#include "desktop/stop_signal.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/codepage.h"
#include "win16/kernel/kernel.h"
#include "win16/host.h"
#include "win16/user/user.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

namespace {

// SDL's key codes as the virtual-key codes of Windows.
int VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return 0x70 + (key - SDLK_F1);
    switch (key) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return 0x0D;
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_TAB: return 0x09;
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_DELETE: return 0x2E;
    case SDLK_INSERT: return 0x2D;
    case SDLK_SPACE: return 0x20;
    case SDLK_HOME: return 0x24;
    case SDLK_END: return 0x23;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_LEFT: return 0x25;
    case SDLK_UP: return 0x26;
    case SDLK_RIGHT: return 0x27;
    case SDLK_DOWN: return 0x28;
    // The punctuation keys by the character they carry unshifted on a US keyboard, which
    // is the platform's layout; Shift gives the other character of the key.
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return kVkShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return kVkControl;
    case SDLK_LALT: case SDLK_RALT: return kVkMenu;
    default: return 0;
    }
}

std::optional<win16::MouseButton> Button(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return win16::MouseButton::Left;
    case SDL_BUTTON_RIGHT: return win16::MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return win16::MouseButton::Middle;
    default: return std::nullopt;
    }
}

POINT ScreenPoint(int x, int y, int scale) { return POINT{INT16(x / scale), INT16(y / scale)}; }

// SDL objects, released in reverse order whatever way the window ends.
struct Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    ~Sdl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// The platform's clipboard joined to the desktop's: our text goes out as UTF-8 with LF line
// ends, and text that someone else put there comes in as code page 932 with CR LF. Joined
// while it lives (it must go before SDL does).
class DesktopClipboard {
public:
    DesktopClipboard() {
        win16::ClipboardHost host;
        host.offer = [this](const std::string& text) { Offer(text); };
        host.takeOutside = [this] { return TakeOutside(); };
        win16::SetClipboardHost(std::move(host));
    }
    ~DesktopClipboard() { win16::SetClipboardHost({}); }
    DesktopClipboard(const DesktopClipboard&) = delete;
    DesktopClipboard& operator=(const DesktopClipboard&) = delete;

private:
    void Offer(const std::string& text) {
        std::string utf8;
        for (char c : win16::cp932::ToUtf8(text))
            if (c != '\r')
                utf8 += c;
        if (SDL_SetClipboardText(utf8.c_str()) == 0)
            m_known = utf8;
    }
    std::optional<std::string> TakeOutside() {
        char* raw = SDL_GetClipboardText();
        std::string utf8 = raw ? raw : "";
        SDL_free(raw);
        if (utf8.empty() || utf8 == m_known)
            return std::nullopt;
        m_known = utf8;
        std::string text;
        if (!win16::cp932::FromUtf8(utf8, text))
            return std::nullopt;  // not one for a program of ours to read
        std::string crlf;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
                crlf += '\r';
            crlf += text[i];
        }
        return crlf;
    }

    std::string m_known;  // what the desktop's clipboard held when we last looked or wrote
};

// How long the window may sleep waiting for input: until the next timer falls due, and a
// quarter of a second at most, so that SIGINT and SIGTERM are seen soon.
int SleepTime() {
    constexpr DWORD kLongest = 250;
    return int(std::min(win16::TimeToNextTimer().value_or(kLongest), kLongest));
}

// Returns false when the session is to end.
bool HandleEvent(const SDL_Event& e, int scale) {
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEMOTION:
        win16::PostMouseMove(ScreenPoint(e.motion.x, e.motion.y, scale));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (auto button = Button(e.button.button))
            win16::PostMouseButton(*button, e.type == SDL_MOUSEBUTTONDOWN,
                                   ScreenPoint(e.button.x, e.button.y, scale));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (int vk = VirtualKey(e.key.keysym.sym)) {
            bool down = e.type == SDL_KEYDOWN;
            // The program's TranslateMessage makes the characters of the keyboard's keys.
            win16::PostKeyEvent(WORD(vk), down);
        }
        break;
    case SDL_TEXTINPUT: {
        std::string text;
        // Only what no key makes (Japanese text): the keys' own characters come through
        // TranslateMessage.
        if (win16::cp932::FromUtf8(e.text.text, text))
            for (char c : text)
                if (static_cast<BYTE>(c) >= 0x80)
                    win16::PostCharEvent(static_cast<BYTE>(c));
        break;
    }
    default:
        break;
    }
    return true;
}

// The self-test's check: what the window shows is the screen, pixel for pixel.
bool WindowShowsScreen(SDL_Renderer* renderer, int scale, std::string& why) {
    const win16::Surface& screen = win16::Screen();
    int w = screen.width * scale, h = screen.height * scale;
    std::vector<Uint32> shown(std::size_t(w) * std::size_t(h));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, shown.data(), w * 4) != 0) {
        why = SDL_GetError();
        return false;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 want = screen.At(x / scale, y / scale) & 0xFFFFFF;
            Uint32 got = shown[std::size_t(y) * std::size_t(w) + std::size_t(x)] & 0xFFFFFF;
            if (want != got) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel (%d, %d) is %06X, the screen has %06X", x, y, got, want);
                why = text;
                return false;
            }
        }
    return true;
}

// The self-test, a step a frame: the first frame must show the screen, the window bear the
// active window's title and the clipboard be the Linux desktop's both ways; then (after a
// click that brings Program Manager to the front when Kestrilon's window covers its groups)
// a double click on a minimised window, made as SDL events at window coordinates, must
// restore it, and Ctrl+F4 as SDL key events must minimise it again (a group window's close);
// then the window is closed as a
// user would close it, which ends the session.
class SelfTest {
public:
    SelfTest(int scale, std::FILE* out) : m_scale(scale), m_out(out) {}

    void AfterFrame(SDL_Renderer* renderer, SDL_Window* window) {
        if (m_step == 0) {
            std::string why;
            const win16::Surface& screen = win16::Screen();
            if (WindowShowsScreen(renderer, m_scale, why))
                Say("window shows the " + std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                    " screen at scale " + std::to_string(m_scale));
            else
                Fail("window differs from the screen: " + why);
            Say(std::string("window title \"") + SDL_GetWindowTitle(window) + "\"");
            std::string clipboard = CheckClipboard();
            if (clipboard.empty())
                Say("window clipboard joined");
            else
                Fail("window clipboard: " + clipboard);
            if (FindIconic(win16::WindowTree(), m_icon)) {
                DoubleClick(m_icon.rect);
                m_step = 1;
                return;
            }
            // Kestrilon's window covers Program Manager's minimised groups: a click on
            // Program Manager's caption, where it shows, brings it to the front first.
            if (ClickProgmanCaption()) {
                m_step = 4;
                return;
            }
            Fail("window input: no minimised window to click");
        } else if (m_step == 4) {
            if (FindIconic(win16::WindowTree(), m_icon)) {
                DoubleClick(m_icon.rect);
                m_step = 1;
                return;
            }
            Fail("window input: no minimised window to click");
        } else if (m_step == 1) {
            if (!IsIconic(m_icon.hwnd)) {
                Say("window input restored \"" + win16::cp932::ToUtf8(m_icon.title) + "\"");
                // The restored window is the active one; Ctrl+F4 closes it to an icon.
                Key(SDLK_LCTRL, KMOD_LCTRL, true);
                Key(SDLK_F4, KMOD_LCTRL, true);
                Key(SDLK_F4, KMOD_LCTRL, false);
                Key(SDLK_LCTRL, KMOD_NONE, false);
                m_step = 2;
                return;
            }
            Fail("window input: a double click did not restore \"" + win16::cp932::ToUtf8(m_icon.title) + "\"");
        } else if (m_step == 2) {
            if (IsWindow(m_icon.hwnd) && IsIconic(m_icon.hwnd))
                Say("window keys minimised \"" + win16::cp932::ToUtf8(m_icon.title) + "\"");
            else
                Fail("window keys: Ctrl+F4 did not minimise \"" + win16::cp932::ToUtf8(m_icon.title) + "\"");
        } else {
            return;
        }
        m_step = 3;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    int Status() const { return m_status; }

private:
    // A minimised window that no other window covers at its centre (Kestrilon's window
    // stands in front of Program Manager's).
    static bool FindIconic(const std::vector<win16::WindowInfo>& windows, win16::WindowInfo& found) {
        for (const win16::WindowInfo& w : windows) {
            POINT centre{INT16((w.rect.left + w.rect.right) / 2), INT16((w.rect.top + w.rect.bottom) / 2)};
            if (w.iconic && w.visible && WindowFromPoint(centre) == w.hwnd) {
                found = w;
                return true;
            }
            if (FindIconic(w.children, found))
                return true;
        }
        return false;
    }
    bool ClickProgmanCaption() {
        for (const win16::WindowInfo& w : win16::WindowTree()) {
            if (w.className != "Progman")
                continue;
            POINT at{INT16(w.rect.left + 40), INT16(w.rect.top + 8)};
            if (WindowFromPoint(at) != w.hwnd)
                return false;
            RECT r{at.x, at.y, at.x, at.y};
            Click(r, 1);
            return true;
        }
        return false;
    }
    void DoubleClick(const RECT& r) { Click(r, 2); }
    void Click(const RECT& r, int count) {
        int x = (r.left + r.right) / 2 * m_scale + m_scale / 2;
        int y = (r.top + r.bottom) / 2 * m_scale + m_scale / 2;
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = x;
        move.motion.y = y;
        SDL_PushEvent(&move);
        for (int i = 0; i < count; ++i)
            for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event e{};
                e.type = type;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = Uint8(i + 1);
                e.button.x = x;
                e.button.y = y;
                SDL_PushEvent(&e);
            }
    }
    static void Key(SDL_Keycode key, Uint16 mod, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    // Text copied on the Linux desktop is the programs' CF_TEXT in code page 932 with CR LF,
    // and theirs goes out as UTF-8 with LF.
    static std::string CheckClipboard() {
        std::string why;
        SDL_SetClipboardText("C:\\\xE3\x82\xA2\xE3\x82\xA4\xE3\x82\xB3\xE3\x83\xB3\\A.ICO\nB");  // アイコン
        std::string in;
        if (OpenClipboard(HWND())) {
            HGLOBAL mem(GetClipboardData(CF_TEXT).value());
            if (const char* p = static_cast<const char*>(GlobalLock(mem)))
                in = p;
            GlobalUnlock(mem);
            CloseClipboard();
        }
        if (in != "C:\\\x83\x41\x83\x43\x83\x52\x83\x93\\A.ICO\r\nB")
            why += "pasted \"" + win16::cp932::ToUtf8(in) + "\"; ";
        HGLOBAL mem = GlobalAlloc(GHND, 16);
        if (char* p = static_cast<char*>(GlobalLock(mem)))
            std::strcpy(p, "ours\r\nline");
        GlobalUnlock(mem);
        if (OpenClipboard(HWND()) && EmptyClipboard()) {
            SetClipboardData(CF_TEXT, ToHandle(mem));
            CloseClipboard();
        }
        char* out = SDL_GetClipboardText();
        if (!out || std::string(out) != "ours\nline")
            why += std::string("copied \"") + (out ? out : "") + "\"";
        SDL_free(out);
        return why;
    }
    void Say(const std::string& line) {
        std::fprintf(m_out, "%s\n", line.c_str());
        std::fflush(m_out);
    }
    void Fail(const std::string& line) {
        Say(line);
        m_status = 1;
    }

    int m_scale;
    std::FILE* m_out;
    int m_step = 0;
    int m_status = 0;
    win16::WindowInfo m_icon;
};

}  // namespace

int RunWindow(const SessionConfig& config, int scale, std::FILE* out, std::FILE* err) {
    Printer printer(out);
    Session session(config, printer);
    if (!session.Error().empty()) {
        std::fprintf(err, "kestrilon-desktop: %s\n", session.Error().c_str());
        return 1;
    }
    for (Program program : {Program::Progman, Program::Kestrilon}) {
        std::string error = session.Execute(StartCommand{program, std::nullopt, 1});
        if (!error.empty())
            std::fprintf(err, "kestrilon-desktop: %s\n", error.c_str());
    }

    // SIGINT and SIGTERM end the session like closing the window; SDL would otherwise
    // take them over and turn them into its quit event.
    StopSignals signals;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Sdl sdl;
    const win16::Surface& screen = win16::Screen();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(err, "kestrilon-desktop: --window: no display (%s)\n", SDL_GetError());
        return 2;
    }
    sdl.window = SDL_CreateWindow("Kestrilon desktop", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  screen.width * scale, screen.height * scale, 0);
    if (sdl.window)
        sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
    if (sdl.renderer)
        sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                        screen.width, screen.height);
    if (!sdl.texture) {
        std::fprintf(err, "kestrilon-desktop: cannot open the window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_StartTextInput();
    DesktopClipboard clipboard;

    std::optional<SelfTest> selfTest;
    if (std::getenv("KESTRILON_WINDOW_SELFTEST"))
        selfTest.emplace(scale, out);
    std::string shownTitle = "\x01";  // no window title is that
    std::vector<std::uint32_t> shownPixels;  // what the window shows, to skip a frame without change
    Uint32 lastTicks = SDL_GetTicks();
    bool running = true;
    while (running) {
        SDL_Event e;
        // An idle desktop sleeps until input comes or a timer falls due: nothing else makes
        // a task runnable, since the tasks run only here.
        bool exposed = false;
        if (SDL_WaitEventTimeout(&e, selfTest ? 1 : SleepTime())) {
            exposed |= e.type == SDL_WINDOWEVENT;
            running = HandleEvent(e, scale);
            while (running && SDL_PollEvent(&e)) {
                exposed |= e.type == SDL_WINDOWEVENT;
                running = HandleEvent(e, scale);
            }
        }
        if (!running || StopRequested())
            break;
        // Double clicks are timed by the platform's clock, which moves with real time here.
        Uint32 now = SDL_GetTicks();
        win16::AdvanceClock(now - lastTicks);
        lastTicks = now;
        session.Settle();
        // Once every program has ended (Exit Windows), the desktop has nothing left to show.
        if (win16::Tasks().empty())
            break;

        // The host window is named after the desktop's active window, as a task list would.
        std::string active = win16::DescribeWindow(GetActiveWindow()).title;
        if (active != shownTitle) {
            shownTitle = active;
            std::string title = "Kestrilon desktop";
            if (!active.empty())
                title += " - " + win16::cp932::ToUtf8(active);
            SDL_SetWindowTitle(sdl.window, title.c_str());
        }

        if (!selfTest && !exposed && shownPixels == screen.pixels)
            continue;
        shownPixels = screen.pixels;
        SDL_UpdateTexture(sdl.texture, nullptr, screen.pixels.data(), screen.width * 4);
        SDL_RenderClear(sdl.renderer);
        SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, nullptr);
        if (selfTest)
            selfTest->AfterFrame(sdl.renderer, sdl.window);
        SDL_RenderPresent(sdl.renderer);
    }
    // Closing the window ends the Windows session, and with it every program.
    SayLeftHeld(err, session.EndPrograms());
    if (int signal = StopRequested())
        return kExitSignalBase + signal;
    return selfTest ? selfTest->Status() : 0;
}

}  // namespace desktop
