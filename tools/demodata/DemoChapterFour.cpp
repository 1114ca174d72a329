#include "demodata/DemoChapterFour.h"

#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"

#include <string>

namespace demodata {

using namespace fixtures;

namespace {

constexpr std::uint16_t kBridgeBossFlag = 17;

// The room link table does not know area 0x200 yet: the phase's start room
// stands in it with the next sub-room beside it.
std::string ChapterFourSettings(int phase, const char* rooms, const char* extra)
{
    return "[INIT_STAGE] 2\n[INIT_ROOM] 0\n[PHASE] " + std::to_string(phase) + "\n[DEV_AREA] 200 " + rooms + "\n" +
           extra;
}

} // namespace

Bytes ChapterFourRoomPack()
{
    RoomPackSpec spec;
    spec.room = kChapterFourRoom;
    const Bytes sca = BuildSca({{kBridgeBossFlag, kBridgeBossFlag, 0,
                                 TriggerCylinder(D3DXVECTOR3(0.0f, 0.0f, 0.0f), 5000.0f, -500.0f, 50000.0f)}});
    const Bytes rsp = BuildRestartPoints({{10, kChapterFourRoom, {-452.13f, 310.01f, -166.27f}, {0.0f, -1.5708f, 0.0f}},
                                          {14, kChapterFourRoom, {-544.99f, 328.43f, -302.31f}, {0.0f, 0.0f, 0.0f}}});
    spec.others = {RoomMember(kChapterFourRoom, "sca", sca), RoomMember(kChapterFourRoom, "rsp", rsp)};
    return BuildRoomPack(spec);
}

std::vector<cGameFile> DemoChapterFourFiles()
{
    const std::string wall = ChapterFourSettings(8, "202 203", "");
    const std::string ride = ChapterFourSettings(15, "204 203", "[DEV_WALK] 0 3 0\n");
    return {{kChapterFourRoomPath, ChapterFourRoomPack()},
            {kChapterFourSettingsName, Bytes(wall.begin(), wall.end())},
            {kChapterFourRideSettingsName, Bytes(ride.begin(), ride.end())}};
}

} // namespace demodata
