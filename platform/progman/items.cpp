// Program items: the icon each one shows, and starting its program.
#include "platform/progman/progman.h"
#include "platform/progman/res/resource.h"

#include "win16/gdi/icon_object.h"

#include <cctype>
#include <cstdio>

namespace progman {
namespace {

// Program Manager's own icons by their place in its file, as ExtractIcon counts them.
constexpr WORD kOwnIconIds[] = {1, 2, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};

std::string FileNameOf(const std::string& path) {
    std::size_t at = path.find_last_of(":\\");
    return at == std::string::npos ? path : path.substr(at + 1);
}

// A path as Program Manager looks for a file: without a folder, in the Windows directory.
std::string FullPath(const std::string& path) {
    if (path.find_first_of(":\\") != std::string::npos)
        return path;
    char dir[144];
    GetWindowsDirectory(dir, sizeof dir);
    return std::string(dir) + "\\" + path;
}

// An icon of this instance's own with the same picture, so that the item may destroy it.
HICON PrivateCopy(HICON shared) {
    const win16::IconObject* object = win16::GetIconObject(shared);
    return object ? win16::CreateIconFromImage(object->image) : HICON();
}

HICON OwnIcon(int index) {
    if (index < 0 || index >= int(std::size(kOwnIconIds)))
        return HICON();
    HICON shared = LoadIcon(Instance(), MAKEINTRESOURCE(kOwnIconIds[index]));
    return shared ? PrivateCopy(shared) : HICON();
}

std::string Format(UINT id, const std::string& argument) {
    std::string format = LoadText(id);
    std::vector<char> text(format.size() + argument.size() + 1);
    wsprintf(text.data(), format.c_str(), argument.c_str());
    return text.data();
}

struct KeyName {
    WORD flag;
    const char* name;
};
constexpr KeyName kShiftKeys[] = {
    {kHotKeyControl, "Ctrl"}, {kHotKeyAlt, "Alt"}, {kHotKeyShift, "Shift"}};

}  // namespace

std::string ProgramOf(const std::string& commandLine) {
    std::size_t start = commandLine.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    std::size_t end = commandLine.find(' ', start);
    return commandLine.substr(start, end == std::string::npos ? end : end - start);
}

void LoadItemIcon(ProgramItem& item) {
    std::string path = item.iconPath.empty() ? ProgramOf(item.commandLine) : item.iconPath;
    int index = item.iconPath.empty() ? 0 : item.iconIndex;
    HICON icon;
    if (!path.empty()) {
        // 1 says the file holds no icons: Program Manager then shows its default.
        HICON found = ExtractIcon(Instance(), FullPath(path).c_str(), UINT(index));
        if (found.value() > 1)
            icon = found;
    }
    // Program Manager's own icons are at hand even when its file is not on the drive.
    if (!icon && lstrcmpi(FileNameOf(path).c_str(), FileNameOf(kProgmanFile).c_str()) == 0)
        icon = OwnIcon(index);
    if (!icon)
        icon = CreateProgramIcon();
    item.icon.Reset(icon);
}

bool RunCommandLine(HWND owner, const std::string& commandLine, bool minimized) {
    UINT result = WinExec(commandLine.c_str(), minimized ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL);
    if (result >= 32) {
        if (CurrentOptions().minimizeOnRun && MainWindow())
            ShowWindow(MainWindow(), SW_MINIMIZE);
        return true;
    }
    std::string program = ProgramOf(commandLine);
    std::string text = Format(result == 2 || result == 3 ? IDS_CANNOTFIND : IDS_CANNOTRUN,
                              program.empty() ? commandLine : program);
    MessageBox(owner, text.c_str(), kMainTitle, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool StartItem(HWND owner, const ProgramItem& item) {
    return RunCommandLine(owner, item.commandLine, item.runMinimized);
}

std::string HotKeyText(WORD hotKey) {
    if (!hotKey)
        return LoadText(IDS_NOHOTKEY);
    std::string text;
    for (const KeyName& k : kShiftKeys)
        if (hotKey & k.flag)
            text += std::string(k.name) + "+";
    BYTE vk = LOBYTE(hotKey);
    if (vk >= VK_F1 && vk <= VK_F12)
        text += "F" + std::to_string(vk - VK_F1 + 1);
    else
        text += char(vk);
    return text;
}

bool ParseHotKey(const std::string& text, WORD* hotKey) {
    if (text.empty() || text == LoadText(IDS_NOHOTKEY)) {
        *hotKey = 0;
        return true;
    }
    WORD flags = 0;
    std::string rest = text;
    for (;;) {
        std::size_t plus = rest.find('+');
        if (plus == std::string::npos || plus + 1 == rest.size())
            break;
        std::string word = rest.substr(0, plus);
        bool known = false;
        for (const KeyName& k : kShiftKeys)
            if (lstrcmpi(word.c_str(), k.name) == 0) {
                flags |= k.flag;
                known = true;
            }
        if (!known)
            return false;
        rest = rest.substr(plus + 1);
    }
    BYTE vk = 0;
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0])))
        vk = BYTE(std::toupper(static_cast<unsigned char>(rest[0])));
    else if (rest.size() >= 2 && (rest[0] == 'F' || rest[0] == 'f')) {
        int n = std::atoi(rest.c_str() + 1);
        if (n >= 1 && n <= 12 && rest.find_first_not_of("0123456789", 1) == std::string::npos)
            vk = BYTE(VK_F1 + n - 1);
    }
    // Windows 3.1 gives items shortcut keys with Ctrl and Alt held, or function keys.
    if (!vk || (!(vk >= VK_F1 && vk <= VK_F12) && (flags & (kHotKeyControl | kHotKeyAlt)) == 0))
        return false;
    *hotKey = WORD(flags | vk);
    return true;
}

}  // namespace progman
