// kestrilon-hlpc SOURCE OUTPUT
//
// Makes a help file of the platform's help program (win16/help/help_file.h) from a source in
// UTF-8: the text converted to code page 932 with CR LF line ends, then read back as the
// help program reads it, so that a source with a broken jump or a character that code
// page 932 lacks fails the build, naming its line, instead of the help window at run time.
#include "win16/help/help_file.h"
#include "win16/kernel/codepage.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrilon-hlpc SOURCE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kestrilon-hlpc: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string converted;
        if (!win16::cp932::FromUtf8(line, converted)) {
            std::fprintf(stderr, "%s:%d: a character that code page 932 lacks\n", argv[1], number);
            return 1;
        }
        out += converted + "\r\n";
    }
    win16::help::HelpFileResult read = win16::help::ParseHelpFile(out);
    if (!read.file) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], read.line, read.error.c_str());
        return 1;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out;
    if (!file.flush()) {
        std::fprintf(stderr, "kestrilon-hlpc: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
