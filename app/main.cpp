// Entry point of the program.
#include <cstdio>

int main() {
    std::puts("tavlen: the window is not built yet");
    return 0;
}
