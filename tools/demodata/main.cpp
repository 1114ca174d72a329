// demodata <output>: writes the program's demo archive.

#include "demodata/DemoData.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: demodata <output>\n");
        return 2;
    }
    const fixtures::Bytes pack = demodata::DemoPack();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
    if (!out) {
        std::fprintf(stderr, "demodata: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
