// kestrilon-rc: a small resource compiler. It reads a resource script (the language is
// described in compile.h) and writes the resources as a C++ source and as a resource-only
// NE file.
//
//   kestrilon-rc SCRIPT.rc [--cpp OUT.cpp FUNCTION [HEADER]] [--ne OUT.EXE]
//                [--module NAME] [--description TEXT]
#include "compile.h"
#include "diagnostics.h"
#include "writers.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Usage() {
    std::cerr << "usage: kestrilon-rc SCRIPT.rc [--cpp OUT.cpp FUNCTION [HEADER]] [--ne OUT.EXE]\n"
                 "                   [--module NAME] [--description TEXT]\n";
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        Usage();
    fs::path script = args[0];
    fs::path cpp, ne;
    std::string function, header;
    win16::shell::NeOptions options;
    options.library = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--cpp" && i + 2 < args.size()) {
            cpp = args[++i];
            function = args[++i];
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                header = args[++i];
        } else if (args[i] == "--ne" && i + 1 < args.size()) {
            ne = args[++i];
        } else if (args[i] == "--module" && i + 1 < args.size()) {
            options.module = args[++i];
        } else if (args[i] == "--description" && i + 1 < args.size()) {
            options.description = args[++i];
        } else {
            Usage();
        }
    }
    try {
        std::vector<win16::Resource> resources = rc::CompileScript(script);
        if (!cpp.empty())
            rc::PutIfChanged(cpp, rc::CppSource(resources, function, header, script));
        if (!ne.empty())
            rc::PutNeFile(ne, resources, options);
    } catch (const rc::Error& error) {
        std::cerr << "kestrilon-rc: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
