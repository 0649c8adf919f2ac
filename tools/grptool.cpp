// kestrilon-grptool DRIVE SOURCE...
//
// Writes Program Manager's group files and PROGMAN.INI into DRIVE/WINDOWS from group
// sources (UTF-8 text, one statement a line, '#' starts a comment line):
//   file MAIN.GRP                      the group file's name
//   title "メイン"                      the group's title
//   show normal|minimized              how its window opens
//   item "TITLE" "COMMAND" [icon "PATH" INDEX] [dir "FOLDER"]
// Texts are taken up to the next '"' as they stand (backslashes are path separators). Each
// item's icon is read from the drive as Program Manager would read it (PATH, or the
// program of COMMAND) and stored in the file; an item whose icon file is not on the drive
// gets none, and Program Manager reads it when it starts. PROGMAN.INI lists the groups in
// the order of the sources, which is also the order Program Manager opens them in.
#include "platform/progman/group_file.h"
#include "win16/gdi/icon_object.h"
#include "win16/kernel/codepage.h"
#include "win16/kernel/dos.h"
#include "win16/shell/shell.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Source {
    std::string file;
    progman::GroupFile group;
};

// Words and "texts" of one line; false for a text without its closing quote.
bool Split(const std::string& line, std::vector<std::string>& words) {
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
            ++at;
        } else if (line[at] == '"') {
            std::size_t end = line.find('"', at + 1);
            if (end == std::string::npos)
                return false;
            words.push_back(line.substr(at + 1, end - at - 1));
            at = end + 1;
        } else {
            std::size_t end = line.find_first_of(" \t\r", at);
            if (end == std::string::npos)
                end = line.size();
            words.push_back(line.substr(at, end - at));
            at = end;
        }
    }
    return true;
}

bool Cp932(const std::string& utf8, std::string& out) { return win16::cp932::FromUtf8(utf8, out); }

// The icon Program Manager shows for the item, as the file stores it.
progman::GroupIcon IconOf(const progman::GroupFileItem& item) {
    std::string path = item.iconPath;
    UINT index = item.iconIndex;
    if (path.empty()) {
        path = item.command.substr(0, item.command.find(' '));
        index = 0;
    }
    HICON icon = ExtractIcon(HINSTANCE(), path.c_str(), index);
    progman::GroupIcon out;
    if (const win16::IconObject* object = icon.value() > 1 ? win16::GetIconObject(icon) : nullptr)
        out = progman::GroupIconFromImage(object->image);
    if (icon.value() > 1)
        DestroyIcon(icon);
    return out;
}

bool Parse(const fs::path& path, Source& source, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<std::string> w;
        auto fail = [&](const char* why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (!Split(line, w))
            return fail("a text without its closing quote");
        if (w.empty() || w[0][0] == '#')
            continue;
        if (w[0] == "file" && w.size() == 2 && win16::dos::IsValidName(w[1])) {
            source.file = w[1];
        } else if (w[0] == "title" && w.size() == 2) {
            if (!Cp932(w[1], source.group.title))
                return fail("a title that code page 932 cannot hold");
        } else if (w[0] == "show" && w.size() == 2 && (w[1] == "normal" || w[1] == "minimized")) {
            source.group.showCommand = w[1] == "normal" ? SW_SHOWNORMAL : SW_SHOWMINIMIZED;
        } else if (w[0] == "item" && w.size() >= 3) {
            progman::GroupFileItem item;
            if (!Cp932(w[1], item.title) || !Cp932(w[2], item.command))
                return fail("a text that code page 932 cannot hold");
            for (std::size_t k = 3; k < w.size();) {
                if (w[k] == "icon" && k + 2 < w.size()) {
                    item.iconPath = w[k + 1];
                    item.iconIndex = WORD(std::stoi(w[k + 2]));
                    k += 3;
                } else if (w[k] == "dir" && k + 1 < w.size()) {
                    item.directory = w[k + 1];
                    k += 2;
                } else {
                    return fail("an item takes icon \"PATH\" INDEX and dir \"FOLDER\"");
                }
            }
            // No places: Program Manager lays items without one on its grid.
            source.group.items.push_back(std::move(item));
        } else {
            return fail("expected file, title, show or item");
        }
    }
    if (source.file.empty() || source.group.title.empty()) {
        error = "a group needs a file and a title";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: kestrilon-grptool DRIVE SOURCE...\n";
        return 2;
    }
    const fs::path drive = argv[1];
    win16::dos::MapDrive('C', drive);
    std::string ini = "[Settings]\r\nOrder=";
    std::string groups = "[Groups]\r\n";
    for (int i = 2; i < argc; ++i) {
        Source source;
        std::string error;
        if (!Parse(argv[i], source, error)) {
            std::cerr << argv[i] << ": " << error << "\n";
            return 1;
        }
        for (progman::GroupFileItem& item : source.group.items)
            item.icon = IconOf(item);
        const std::string dosPath = "C:\\WINDOWS\\" + win16::dos::UpperCase(source.file);
        if (!progman::WriteGroupFile(dosPath, source.group)) {
            std::cerr << dosPath << ": cannot be written\n";
            return 1;
        }
        const std::string n = std::to_string(i - 1);
        ini += (i > 2 ? " " : "") + n;
        groups += "Group" + n + "=" + dosPath + "\r\n";
    }
    ini += "\r\n" + groups;
    std::ofstream out(drive / "WINDOWS" / "PROGMAN.INI", std::ios::binary | std::ios::trunc);
    out << ini;
    if (!out) {
        std::cerr << "PROGMAN.INI: cannot be written\n";
        return 1;
    }
    return 0;
}
