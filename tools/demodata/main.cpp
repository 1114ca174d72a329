// demodata <output>: writes the program's demo archive.
// demodata --game <folder>: writes the demo game folder (room packs under
// data/ and the developer settings file that starts and tours them).
// demodata --opening <folder>: adds the opening's room 0x1a0 to a game folder.
// demodata --colosseum <folder>: adds the chapter 4 start's room 0x150.
// demodata --station <folder>: adds the station area's room 0x110 and its
// phase-8 settings to a game folder.
// demodata --shop <folder>: adds the shop room 0xf00 and its settings.
// demodata --em0500-room <folder>: em0500's room 0x530 with its boss, its
// two machines and its settings.
// demodata --gm0510-room <folder>: the carrier rifleman's room 0x2d0 with
// its settings.
// demodata --chapter2 <folder>: area 0x120 with its first battle's em1001.
// demodata --prologue <folder>: the prologue's room 0x1c0 and its settings.
// demodata --marker-looks <folder>: the core pack with the ground ring's and
// the offer markers' looks, and their battle settings.
// demodata --ground-strike <folder>: the family pack with a soldier's action
// 24 and the battle settings that start it.
// demodata --surface-marker <folder>: the battle room with a patch of
// contact-marker floor, the player's bank with the surface marker's looks,
// and the settings whose pad walks the player onto the patch.

#include "demodata/DemoColosseum.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEm0500Room.h"
#include "demodata/DemoGm0510Room.h"
#include "demodata/DemoGroundStrike.h"
#include "demodata/DemoMarkerLooks.h"
#include "demodata/DemoOpening.h"
#include "demodata/DemoRooms.h"
#include "demodata/DemoShop.h"
#include "demodata/DemoStation.h"
#include "demodata/DemoSurfaceMarker.h"
#include "demodata/DemoChapterFive.h"
#include "demodata/DemoChapterNine.h"
#include "demodata/DemoChapterFour.h"
#include "demodata/DemoChapterTwo.h"
#include "demodata/DemoPrologue.h"
#include "sounddata/SoundData.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--game") == 0) {
        const std::filesystem::path folder(argv[2]);
        for (const demodata::cGameFile& f : demodata::DemoGameFiles())
            if (!sounddata::WriteFile(folder / f.path, f.bytes, "demodata"))
                return 1;
        // The plain demo (scripts/run --demo) starts at the title.
        std::printf("demodata: demo game folder %s; run zorvane there with ZORVANE_SETTINGS=%s\n", argv[2],
                    (folder / demodata::kGameSettingsName).c_str());
        return 0;
    }
    // The folders written over a demo folder, by option.
    using Files = std::vector<demodata::cGameFile> (*)();
    static const struct {
        const char* option;
        Files files;
    } kOverFolders[] = {
        {"--opening", demodata::DemoOpeningFiles},        {"--colosseum", demodata::DemoColosseumFiles},
        {"--marker-looks", demodata::DemoMarkerLooksFiles}, {"--ground-strike", demodata::DemoGroundStrikeFiles},
        {"--chapter5", demodata::DemoChapterFiveFiles},   {"--chapter9", demodata::DemoChapterNineFiles},
        {"--chapter4", demodata::DemoChapterFourFiles},   {"--chapter2", demodata::DemoChapterTwoFiles},
        {"--prologue", demodata::DemoPrologueFiles},      {"--station", demodata::DemoStationFiles},
        {"--shop", demodata::DemoShopFiles},              {"--surface-marker", demodata::DemoSurfaceMarkerFiles},
        {"--em0500-room", demodata::DemoEm0500RoomFiles},
        {"--gm0510-room", demodata::DemoGm0510RoomFiles},
    };
    for (const auto& over : kOverFolders) {
        if (argc != 3 || std::strcmp(argv[1], over.option) != 0)
            continue;
        for (const demodata::cGameFile& f : over.files())
            if (!sounddata::WriteFile(std::filesystem::path(argv[2]) / f.path, f.bytes, "demodata"))
                return 1;
        return 0;
    }
    if (argc != 2) {
        // The folder options from the table, so none is left out.
        std::fprintf(stderr, "usage: demodata <output> | demodata --game <folder> | demodata ");
        const char* sep = "";
        for (const auto& over : kOverFolders) {
            std::fprintf(stderr, "%s%s", sep, over.option);
            sep = "|";
        }
        std::fprintf(stderr, " <folder>\n");
        return 2;
    }
    return sounddata::WriteFile(argv[1], demodata::DemoPack(), "demodata") ? 0 : 1;
}
