// demodata <output>: writes the program's demo archive.
// demodata --game <folder>: writes the demo game folder (room packs under
// data/ and the developer settings file that starts and tours them).

#include "demodata/DemoData.h"
#include "demodata/DemoRooms.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool Write(const std::filesystem::path& path, const fixtures::Bytes& bytes)
{
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "demodata: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--game") == 0) {
        const std::filesystem::path folder(argv[2]);
        for (const demodata::cGameFile& f : demodata::DemoGameFiles())
            if (!Write(folder / f.path, f.bytes))
                return 1;
        std::printf("demodata: demo game folder %s; run zorvane there with ZORVANE_SETTINGS=%s\n", argv[2],
                    (folder / demodata::kSettingsName).c_str());
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: demodata <output> | demodata --game <folder>\n");
        return 2;
    }
    return Write(argv[1], demodata::DemoPack()) ? 0 : 1;
}
