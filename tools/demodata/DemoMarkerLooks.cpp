/*
 * Makes the files of the marker-looks folder: the core pack, built with its marker looks on, and
 * two settings texts that each extend the battle demo's settings. The pack is taken out of the
 * full set of sound game files, so it carries its sound data too. The same pack can instead be
 * swapped into an existing file list.
 */
#include "demodata/DemoMarkerLooks.h"

#include "demodata/DemoBattlePaired.h"
#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoSounds.h"
#include "demodata/DemoWindowLayout.h"
#include "sounddata/SoundData.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace demodata {

std::vector<cGameFile> MarkerLooksCoreFiles()
{
    std::vector<cGameFile> files;
    // SoundGameFiles returns more than is wanted here, so only a path ending in "core.dat" is
    // kept, and its bytes are moved out.
    for (sounddata::cSoundFile& f : sounddata::SoundGameFiles(DemoCoreMembers(true, true), DemoCoreSoundTable()))
        if (std::string_view(f.path).ends_with("core.dat"))
            files.push_back({f.path, std::move(f.bytes)});
    return files;
}

std::string MarkerLooksSettingsText()
{
    char line[48];
    std::snprintf(line, sizeof line, "[DEV_ROOM_INTRO] %d\n", kMarkerLooksIntroFrame);
    return BattleSettingsText() + BattlePairedSettingsLine() + line;
}

std::string LockMarkerSettingsText()
{
    // The lock button of every control scheme.
    constexpr unsigned kLockBits = 0x2000;
    char line[64];
    // The button mask is written in hex without a prefix, the other numbers in decimal: "[DEV_PAD]
    // 60 1500 2000 0 0".
    std::snprintf(line, sizeof line, "[DEV_PAD] %d %d %x 0 0\n", kLockMarkerHoldFrame, kLockMarkerHoldFrames,
                  kLockBits);
    return BattleSettingsText() + line;
}

std::vector<cGameFile> DemoMarkerLooksFiles()
{
    std::vector<cGameFile> files = MarkerLooksCoreFiles();
    const std::string settings = MarkerLooksSettingsText();
    files.push_back({kMarkerLooksSettingsName, fixtures::Bytes(settings.begin(), settings.end())});
    const std::string lock = LockMarkerSettingsText();
    files.push_back({kLockMarkerSettingsName, fixtures::Bytes(lock.begin(), lock.end())});
    return files;
}

// Only replaces bytes where the whole path matches: a list without "core.dat" comes back
// unchanged, and the order of the files stays as it was.
void WithMarkerLooks(std::vector<cGameFile>& files)
{
    for (cGameFile& core : MarkerLooksCoreFiles())
        for (cGameFile& f : files)
            if (f.path == core.path)
                f.bytes = core.bytes;
}

} // namespace demodata
