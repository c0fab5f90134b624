// Writes the manual page's include file for help2man: the page's own sections
// with the program's tables in place of their marks (see app/usage.h).
//   tavlen_manual_include TEMPLATE OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/usage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavlen_manual_include TEMPLATE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream page;
    page << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "tavlen_manual_include: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << app::manualInclude(page.str());
    if (!out.flush()) {
        std::fprintf(stderr, "tavlen_manual_include: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
