// kestrilon-iconinfo [--colors 16|256|true] [--pixels] FILE...
//
// Reads each host file through the platform's ExtractIcon, with the file's folder mapped as
// drive C:, and prints one JSON line per file:
//   {"file":"<as given>","count":C,"results":[...]}
// where count is ExtractIcon's answer for index -1 and results holds, for index 0 up to one
// past the last icon, "icon" when a handle came back or the number that came back otherwise.
// --pixels adds "icons":[{"index":K,"on_magenta":"...","on_green":"..."}]: the 32 x 32
// pixels an icon leaves when drawn at (0, 0) over RGB(255, 0, 255) and over RGB(0, 255, 0),
// RRGGBB each, rows from the top. A file that cannot be read gives "error" on its line and
// the exit status 1.
#include "win16/gdi/gdi.h"
#include "win16/gdi/icon_object.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/codepage.h"
#include "win16/kernel/dos.h"
#include "win16/shell/shell.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Json(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

// What DrawIcon at (0, 0) leaves on a 32 x 32 surface filled with one colour.
std::string Pixels(HICON icon, std::uint32_t background) {
    win16::Surface surface;
    surface.Resize(32, 32, background);
    HDC dc = win16::CreateSurfaceDC(surface);
    DrawIcon(dc, 0, 0, icon);
    win16::FreeWindowDC(dc);
    std::string out;
    out.reserve(32 * 32 * 6);
    for (std::uint32_t pixel : surface.pixels) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%06X", pixel & 0xFFFFFF);
        out += buf;
    }
    return out;
}

// The line of one file, or an error text.
bool Describe(const std::string& given, bool pixels, std::string& line, std::string& error) {
    std::error_code ec;
    // The real file: a link's own folder is not where the file lies.
    fs::path host = fs::canonical(given, ec);
    if (ec) {
        error = "no such file";
        return false;
    }
    if (!fs::is_regular_file(host, ec)) {
        error = "not a file";
        return false;
    }
    if (!std::ifstream(host, std::ios::binary)) {
        error = "cannot be read";
        return false;
    }
    std::string name;
    if (!win16::cp932::FromUtf8(host.filename().string(), name) || !win16::dos::IsValidName(name)) {
        error = "not a DOS file name";
        return false;
    }
    win16::dos::MapDrive('C', host.parent_path());
    const std::string dosPath = "C:\\" + name;
    const WORD count = ExtractIcon(HINSTANCE(), dosPath.c_str(), 0xFFFF).value();
    std::string results, icons;
    for (UINT index = 0; index <= count; ++index) {
        HICON icon = ExtractIcon(HINSTANCE(), dosPath.c_str(), index);
        const win16::IconObject* object = win16::GetIconObject(icon);
        results += index ? "," : "";
        if (!object) {
            results += std::to_string(icon.value());
            continue;
        }
        results += "\"icon\"";
        if (pixels) {
            icons += icons.empty() ? "" : ",";
            icons += "{\"index\":" + std::to_string(index) + ",\"on_magenta\":\"" +
                     Pixels(icon, 0xFF00FF) + "\",\"on_green\":\"" +
                     Pixels(icon, 0x00FF00) + "\"}";
        }
        DestroyIcon(icon);
    }
    line = "{\"file\":" + Json(given) + ",\"count\":" + std::to_string(count) + ",\"results\":[" +
           results + "]" + (pixels ? ",\"icons\":[" + icons + "]" : "") + "}";
    return true;
}

int Usage() {
    std::cerr << "usage: kestrilon-iconinfo [--colors 16|256|true] [--pixels] FILE...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool pixels = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--pixels") {
            pixels = true;
        } else if (arg == "--colors") {
            if (i + 1 >= argc || !win16::SetDisplayColors(std::string_view(argv[++i])))
                return Usage();
        } else if (arg.rfind("--colors=", 0) == 0) {
            if (!win16::SetDisplayColors(std::string_view(arg).substr(9)))
                return Usage();
        } else if (arg == "--help") {
            Usage();
            return 0;
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            return Usage();
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty())
        return Usage();
    int status = 0;
    for (const std::string& file : files) {
        std::string line, error;
        if (!Describe(file, pixels, line, error)) {
            line = "{\"file\":" + Json(file) + ",\"error\":" + Json(error) + "}";
            status = 1;
        }
        std::cout << line << "\n";
    }
    return status;
}
