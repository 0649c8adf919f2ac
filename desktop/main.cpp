#include <cstdio>

int main() {
    std::puts("kestrilon-desktop: not built yet");
    return 1;
}
