// How the resource compiler reports an error: an exception that names the file and line,
// so that the command line prints it and exits 1 while a caller in the same process (a test,
// the fuzz target) gets it back and goes on.
#pragma once

#include <stdexcept>
#include <string>

namespace rc {

struct Where {
    std::string file;
    int line = 0;
};

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void Fail(const Where& where, const std::string& why) {
    throw Error(where.file + ":" + std::to_string(where.line) + ": " + why);
}
[[noreturn]] inline void Fail(const std::string& why) { throw Error(why); }

}  // namespace rc
