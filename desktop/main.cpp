/*
 * Passes the arguments after the program name to RunHost.
 */
#include "desktop/host.h"

int main(int argc, char** argv) {
    return desktop::RunHost(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
