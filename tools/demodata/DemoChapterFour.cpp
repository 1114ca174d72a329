/*
 * Assembles one room pack, two object packs and two settings texts in memory and returns them as
 * path and bytes pairs. The room pack places the two objects by id and entry number, while their
 * own packs are built separately, so an id and its pack path must change together. Both settings
 * texts start the same area and differ in phase, sub-rooms and one extra line.
 */
#include "demodata/DemoChapterFour.h"

#include "fixtures/ObiWriter.h"
#include "fixtures/RestartPointWriter.h"
#include "fixtures/motion/GimmickPackWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"

#include <cstdio>
#include <string>
#include <utility>

namespace demodata {

using namespace fixtures;

namespace {

constexpr std::uint16_t kBridgeBossFlag = 17;

// The collapsing structure (entry 43) at the bridge, the collapsing floor
// (entry 44) out of the way below the room.
fixtures::ObiRecordSpec Structure(std::uint32_t id, int number, float x, float y, float z)
{
    fixtures::ObiRecordSpec r;
    r.id = id;
    r.number = number;
    r.position[0] = x;
    r.position[1] = y;
    r.position[2] = z;
    return r;
}

fixtures::Bytes StructurePack(const char* tag, int bones, std::vector<int> motions, bool named)
{
    fixtures::cGimmickPackSpec spec(tag, bones, bones + 1);
    spec.motions = std::move(motions);
    spec.frames = 800;
    spec.withCollision = true;
    if (named)
        for (int n = 0; n < bones; ++n) {
            char name[16];
            // Two digits with a leading zero: 17 bones give N00 to N16.
            std::snprintf(name, sizeof name, "N%02d", n);
            spec.meshNames.push_back(name);
        }
    return fixtures::GimmickPack(spec);
}

// The room link table does not know area 0x200 yet: the phase's start room
// stands in it with the next sub-room beside it.
std::string ChapterFourSettings(int phase, const char* rooms, const char* extra)
{
    // The phase is written in decimal and the rooms go in as given, so 8 with "202 203" yields
    // "[PHASE] 8" and "[DEV_AREA] 200 202 203". The extra text must bring its own newline.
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
    // Point 14 matches the structure's x to within 0.01 and stands about 97 units from it in z and
    // 28 above it. Point 10 is turned by -1.5708, a quarter circle in radians.
    const Bytes rsp = BuildRestartPoints({{10, kChapterFourRoom, {-452.13f, 310.01f, -166.27f}, {0.0f, -1.5708f, 0.0f}},
                                          {14, kChapterFourRoom, {-544.99f, 328.43f, -302.31f}, {0.0f, 0.0f, 0.0f}}});
    spec.obi = BuildObi({Structure(kChapterFourStructureId, 43, -545.0f, 300.0f, -205.0f),
                         Structure(kChapterFourFloorId, 44, 0.0f, -500.0f, 0.0f)});
    spec.others = {RoomMember(kChapterFourRoom, "sca", sca), RoomMember(kChapterFourRoom, "rsp", rsp)};
    return BuildRoomPack(spec);
}

std::vector<cGameFile> DemoChapterFourFiles()
{
    const std::string wall = ChapterFourSettings(8, "202 203", "");
    const std::string ride = ChapterFourSettings(15, "204 203", "[DEV_WALK] 0 3 0\n");
    return {{kChapterFourRoomPath, ChapterFourRoomPack()},
            {kChapterFourSettingsName, Bytes(wall.begin(), wall.end())},
            {kChapterFourRideSettingsName, Bytes(ride.begin(), ride.end())},
            {kChapterFourStructurePath, StructurePack("gm0141", 11, {0x001, 0x002, 0x040}, false)},
            {kChapterFourFloorPath, StructurePack("gm0142", 17, {}, true)}};
}

} // namespace demodata
