#include "demodata/DemoStation.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEm0070.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoMotionRows.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"
#include "fixtures/motion/SeqWriter.h"

#include <cstdio>
#include <string>

namespace demodata {

using namespace fixtures;

namespace {

// Room 0x110's flags of the bridge (rule 36) round the start point of
// phase 8, and of the stairs (rule 37) and the stair battle's failure round
// the start point of phase 9: where the player starts in each run.
constexpr std::uint16_t kBridgeFlag = 43, kStairFlag = 13, kStairFailFlag = 29;
const D3DXVECTOR3 kBridgeStart(-147.87f, -9.99f, 27.93f), kStairsStart(-185.68f, -16.24f, -2.70f);

ScaArea FlagArea(std::uint16_t flag, const D3DXVECTOR3& at)
{
    return {flag, flag, 0, TriggerCylinder(at, 30.0f, -60.0f, 60.0f)};
}

// The bridge gm0140 (entry 33) beside phase 8's start point.
constexpr std::uint32_t kBridgeId = 0x50140;
constexpr int kBridgeEntry = 33;
const D3DXVECTOR3 kBridgeAt(-170.0f, -10.0f, 30.0f);

// em007d's device motions of the bridge enemy's action 51: each 20 frames;
// 700's sequence raises flag A2 (the device held) over frames 5-10.
constexpr int kDeviceMotions[] = {0x700, 0x701, 0x702, 0x703, 0x705};
constexpr int kDeviceMotionFrames = 20;

Bytes DeviceHolderPack()
{
    std::vector<DatMember> members;
    for (int number : kDeviceMotions) {
        char name[32];
        std::snprintf(name, sizeof name, "em0070_%03x.mot", number);
        members.push_back({name, "mot", FamilyMotionImage({number, kDeviceMotionFrames, false, 0.0f, 0, 0.0f, 0.0f})});
        if (number == 0x700) {
            SeqSpec held;
            held.flagWindows.push_back({5.0f, 10.0f, 0x80000000u >> 2, 0});
            std::snprintf(name, sizeof name, "em0070_%03x_0.seq", number);
            members.push_back({name, "seq", WriteSeq(held)});
        }
    }
    return BuildDat(members);
}

// The ridden machine's pack: the box of three bones, its motions (004
// passes frame 139, where the enemy's finished work ends the ride), the
// second texture bank and the player's fall; and its two parts.
constexpr struct {
    const char* number;
    int frames;
} kMachineMotions[] = {{"000", 120}, {"002", 200}, {"003", 40}, {"004", 160},
                       {"005", 60},  {"006", 60},  {"010", 180}};

Bytes MachinePack()
{
    std::vector<DatMember> members = {{"gm0140.wmb", "wmb", ModelImage()},
                                      {"gm0140.wtb", "wtb", TextureImage()},
                                      {"gm0140texB.wtb", "wtb", TextureImage()},
                                      {"pl0010_622.mot", "mot", BareMotion(60, false)}};
    for (const auto& m : kMachineMotions)
        members.push_back({std::string("gm0140_") + m.number + ".mot", "mot", BareMotion(m.frames, m.number[2] == '2')});
    return BuildDat(members);
}

Bytes PartPack(const char* name)
{
    return BuildDat({{std::string(name) + ".wmb", "wmb", ModelImage()}, {std::string(name) + ".wtb", "wtb", TextureImage()}});
}

std::string PhaseSettings(int phase)
{
    // The game's room link table does not know area 0x110 yet: the bridge
    // room 0x113 stands in it with 0x112 beside it.
    return "[INIT_STAGE] 1\n[INIT_ROOM] 10\n[PHASE] " + std::to_string(phase) + "\n[DEV_AREA] 110 113 112\n";
}

} // namespace

Bytes StationRoomPack()
{
    RoomPackSpec spec;
    spec.room = kStationRoom;
    const Bytes sca = BuildSca({FlagArea(kBridgeFlag, kBridgeStart), FlagArea(kStairFlag, kStairsStart),
                                FlagArea(kStairFailFlag, kStairsStart)});
    const Bytes rsp = BuildRestartPoints({{0, kStationRoom, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                                          {4, kStationRoom, {-147.87f, -9.99f, 27.93f}, {0.0f, -0.44f, 0.0f}},
                                          {5, kStationRoom, {-185.68f, -16.24f, -2.70f}, {0.0f, 3.07f, 0.0f}}});
    ObiRecordSpec bridge;
    bridge.id = kBridgeId;
    bridge.number = kBridgeEntry;
    bridge.position[0] = kBridgeAt.x;
    bridge.position[1] = kBridgeAt.y;
    bridge.position[2] = kBridgeAt.z;
    spec.obi = BuildObi({bridge});
    spec.others = {RoomMember(kStationRoom, "sca", sca), RoomMember(kStationRoom, "rsp", rsp)};
    return BuildRoomPack(spec);
}

std::vector<cGameFile> DemoStationFiles()
{
    const std::string bridge = PhaseSettings(8), stairs = PhaseSettings(9);
    return {{kStationRoomPath, StationRoomPack()},
            {"data/gm/gm0140.dat", MachinePack()},
            {"data/bm/bm0024.dat", PartPack("bm0024")},
            {"data/bm/bm002a.dat", PartPack("bm002a")},
            {"data/em/em0071.dat", Em0070Pack("em0071")},
            {"data/em/em007d.dat", DeviceHolderPack()},
            {kStationSettingsName, Bytes(bridge.begin(), bridge.end())},
            {kStationStairsSettingsName, Bytes(stairs.begin(), stairs.end())}};
}

} // namespace demodata
