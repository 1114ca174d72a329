/*
 * Builds the chapter 5 demo's room pack and settings text in memory and returns them as path and
 * bytes pairs, so writing them out is left to the caller.
 */
#include "demodata/DemoChapterFive.h"

#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"

#include <string>

namespace demodata {

using namespace fixtures;

namespace {

constexpr std::uint16_t kBossAreaFlag = 31;
constexpr int kBossRestartPoint = 16;

// The room link table does not know area 0x210 yet: the airport 0x214
// stands in it with 0x213 beside it.
constexpr char kChapterFiveSettings[] = "[INIT_STAGE] 2\n[INIT_ROOM] 10\n[PHASE] 14\n[DEV_AREA] 210 214 213\n";

} // namespace

Bytes ChapterFiveRoomPack()
{
    RoomPackSpec spec;
    spec.room = kChapterFiveRoom;
    const Bytes sca = BuildSca({{kBossAreaFlag, kBossAreaFlag, 0,
                                 TriggerCylinder(D3DXVECTOR3(0.0f, 0.0f, 0.0f), 5000.0f, -500.0f, 500.0f)}});
    // The restart point lies about 1445 units from the origin across the ground and 54.94 up, so
    // it too falls inside the cylinder above.
    const Bytes rsp =
        BuildRestartPoints({{kBossRestartPoint, kChapterFiveRoom, {-1237.81f, 54.94f, -746.35f}, {0.0f, 0.0f, 0.0f}}});
    spec.others = {RoomMember(kChapterFiveRoom, "sca", sca), RoomMember(kChapterFiveRoom, "rsp", rsp)};
    return BuildRoomPack(spec);
}

std::vector<cGameFile> DemoChapterFiveFiles()
{
    // The string stops before the array's closing zero, so the settings file ends at its last
    // newline.
    const std::string settings = kChapterFiveSettings;
    return {{kChapterFiveRoomPath, ChapterFiveRoomPack()},
            {kChapterFiveSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
