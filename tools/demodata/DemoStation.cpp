#include "demodata/DemoStation.h"

#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"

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
    spec.others = {RoomMember(kStationRoom, "sca", sca), RoomMember(kStationRoom, "rsp", rsp)};
    return BuildRoomPack(spec);
}

std::vector<cGameFile> DemoStationFiles()
{
    const std::string bridge = PhaseSettings(8), stairs = PhaseSettings(9);
    return {{kStationRoomPath, StationRoomPack()},
            {kStationSettingsName, Bytes(bridge.begin(), bridge.end())},
            {kStationStairsSettingsName, Bytes(stairs.begin(), stairs.end())}};
}

} // namespace demodata
