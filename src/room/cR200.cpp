// Room 0x200's tables (flags, phases, phase starts, placements and their
// hooks, event hooks), its pack rules and its slots.

#include "room/cR200.h"

#include "event/EventHookTables.h"
#include "gimmick/gm01/gm01df.h"
#include "event/EventPlayer.h"
#include "file/ObjFileManager.h"
#include "esp/EspCallEffect.h"
#include "hit/ColGroupSets.h"
#include "obj/ObjManager.h"
#include "event/EventHookArgs.h"
#include "gimmick/TowerGimmicks.h"
#include "gimmick/gm01/gm012b.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/cGameObj.h"
#include "room/OpeningRooms.h"
#include "scene/BattleEntries.h"
#include "state/GameProgress.h"
#include "scene/RestartPoints.h"
#include "scene/RoomIntro.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/StageRoomState.h"
#include "sound/SavedBgmTracks.h"
#include "sound/SoundSituation.h"
#include "ui/HintManager.h"

namespace {

using R200 = cR200;
constexpr std::int32_t kAny200 = ObjSetRule::kAnyNumber;
constexpr std::uint32_t kNear200 = ObjSetRule::kAlwaysNear;
constexpr int kBgmTrack200 = 46;
constexpr std::uint32_t kGroupMaskWord200 = 0x10000;
constexpr std::uint32_t kClawGateBank200 = 0xF202;

int F200(int n)
{
    return IsProgressFlagSet(n);
}

// Brings a newly placed object to the state its story flag calls for. With the flag clear, the
// object is left as it was placed.
void RunOperation200(cObj* object, int flag, int operation)
{
    if (F200(flag))
        TowerGimmicks::StateOperation(R200::AsGameObj(object), operation);
}

// The second operation while the test holds, else the first.
void ChooseOperation200(cObj* object, bool second)
{
    TowerGimmicks::StateOperation(R200::AsGameObj(object), second ? 2 : 1);
}

// Start ties these hook sets to event numbers and Release lists them again by name, so a new set
// has to be added in both places.
constexpr EventHooks kR200VavaHooks{nullptr, nullptr, R200::OnVavaBreakCode, nullptr};
constexpr EventHooks kR200Bridge38Hooks{R200::OnBridgeObjectsOff, nullptr, R200::OnBridgeJumpCode,
                                        R200::OnBridgeObjectsOn};
constexpr EventHooks kR200Reunion96Hooks{R200::OnBridgeObjectsOffSecond, nullptr, R200::OnReunionCode,
                                         R200::OnBridgeObjectsBack};
constexpr EventHooks kR200Reunion97Hooks{R200::OnBridgeObjectsOffSecond, nullptr, nullptr, R200::OnBridgeObjectsBack};
constexpr EventHooks kR200ClawGateHooks{nullptr, R200::OnClawGateFrame, nullptr, nullptr};
// One set serves two events, 37 and 38 of kind 1.
constexpr EventHooks kR200SoftBridgeHooks{R200::OnBridgeObjectsReleased, nullptr, R200::OnPlayerSubMotionCode,
                                          nullptr};
// What the claw gate's frame hook saw the frame before.
EventHookArgs::cHookClock gClawGateClock200;

} // namespace

// Cleared and set by the hooks of event 38 alone; the pair used by events 96 and 97 leaves it
// untouched.
std::int32_t cR200::objectsEnabled = 1;
cObjRef cR200::wallWalkSnake;

// Nineteen names, numbered 0 to 18, the same span as the phase groups in RegisterFlagNames.
const char* const cR200::kPhaseNames[kPhases] = {
    "cR150::ePhaseChapter04ColosseumMode", "cR200::ePhaseChapter4Start",
    "cR200::ePhaseChapter4NovitiateClaw",  "cR200::ePhaseChapter4PassageAnterior",
    "cR200::ePhaseChapter4PassagePosterior", "cR200::ePhaseChapter4Descent",
    "cR200::ePhaseChapter4DescentLand",    "cR200::ePhaseChapter4ToTower",
    "cR200::ePhaseChapter4Entrance",       "cR200::ePhaseChapter4WallWalk",
    "cR200::ePhaseChapter4Ceiling",        "cR200::ePhaseChapter4Spiral",
    "cR200::ePhaseChapter4SpiralChase",    "cR200::ePhaseChapter4SpiralHead",
    "cR200::ePhaseChapter4SpiralEnd",      "cR200::ePhaseChapter4Bridge",
    "cR200::ePhaseChapter4BridgeBreak",    "cR200::ePhaseChapter4RuzorReunion",
    "cR200::ePhaseChapter4RuzorBattle",
};
const char* const cR200::kBeastPhaseName = "cR200::ePhaseChapter4Beast";

// Each row gives a pack's name, id and variant, the flag that opens it, the flag that closes it,
// and the member that remembers the request. A row's place in the table is also its bit in
// mPackRefused.
const cR200::cPackRule cR200::kPackRuleTable[kPackRules] = {
    {"em0020", kEm0020, 1, SCE_FLAG_ENTRANCE_DOOR_CLOSE_EXEC, SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, &cR200::mPackEm0020},
    {"em020d", kEm020d, 0, SCE_FLAG_SPIRAL_SNAKE_BATTLE_END, SCE_FLAG_RUZOR_REUNION_END, &cR200::mPackEm020d},
    {"em1000", kEm1000, 2, SCE_FLAG_BRIDGE_BOSS_ADVENT_CAMERA, SCE_FLAG_PANTHER_JUMP_EXEC, &cR200::mPackEm1000},
};

// Names are registered in blocks, each opened by a SetPhaseGroup call, so a new flag must go under
// the call of its own phase.
void cR200::RegisterFlagNames()
{
    SetPhaseGroup(0);
    SceneFlagRegisterName(SCE_FLAG_ROOM_START_EXEC, "SCE_FLAG_ROOM_START_EXEC");
    SceneFlagRegisterName(SCE_FLAG_ROOM_START_END, "SCE_FLAG_ROOM_START_END");
    SceneFlagRegisterName(SCE_FLAG_NOVITIATE_REACH_END, "SCE_FLAG_NOVITIATE_REACH_END");
    SceneFlagRegisterName(SCE_FLAG_NOVITIATE_WAY_BREAK, "SCE_FLAG_NOVITIATE_WAY_BREAK");
    SceneFlagRegisterName(SCE_FLAG_NOVITIATE_PLACE_NAME, "SCE_FLAG_NOVITIATE_PLACE_NAME");
    SetPhaseGroup(1);
    SceneFlagRegisterName(SCE_FLAG_NOVITIATE_CLAW_EVENT_EXEC, "SCE_FLAG_NOVITIATE_CLAW_EVENT_EXEC");
    SceneFlagRegisterName(SCE_FLAG_NOVITIATE_CLAW_EVENT_END, "SCE_FLAG_NOVITIATE_CLAW_EVENT_END");
    SceneFlagRegisterName(SCE_FLAG_NOVITIATE_CLAW_BATTLE_EXEC, "SCE_FLAG_NOVITIATE_CLAW_BATTLE_EXEC");
    SceneFlagRegisterName(SCE_FLAG_NOVITIATE_CLAW_BATTLE_END, "SCE_FLAG_NOVITIATE_CLAW_BATTLE_END");
    SceneFlagRegisterName(SCE_FLAG_PASSAGE_REUNION_VAVA_READY, "SCE_FLAG_PASSAGE_REUNION_VAVA_READY");
    SetPhaseGroup(2);
    SceneFlagRegisterName(SCE_FLAG_PASSAGE_REUNION_VAVA_EXEC, "SCE_FLAG_PASSAGE_REUNION_VAVA_EXEC");
    SceneFlagRegisterName(SCE_FLAG_PASSAGE_REUNION_VAVA_BREAK, "SCE_FLAG_PASSAGE_REUNION_VAVA_BREAK");
    SceneFlagRegisterName(SCE_FLAG_PASSAGE_REUNION_VAVA_END, "SCE_FLAG_PASSAGE_REUNION_VAVA_END");
    SceneFlagRegisterName(SCE_FLAG_PASSAGE_BLUE_DOG_EVENT_EXEC, "SCE_FLAG_PASSAGE_BLUE_DOG_EVENT_EXEC");
    SceneFlagRegisterName(SCE_FLAG_PASSAGE_BLUE_DOG_EVENT_END, "SCE_FLAG_PASSAGE_BLUE_DOG_EVENT_END");
    SceneFlagRegisterName(SCE_FLAG_PASSAGE_BLUE_DOG_BATTLE_EXEC, "SCE_FLAG_PASSAGE_BLUE_DOG_BATTLE_EXEC");
    SceneFlagRegisterName(SCE_FLAG_PASSAGE_BLUE_DOG_BATTLE_END, "SCE_FLAG_PASSAGE_BLUE_DOG_BATTLE_END");
    SetPhaseGroup(3);
    SceneFlagRegisterName(SCE_FLAG_PASSAGE_VERSE_END, "SCE_FLAG_PASSAGE_VERSE_END");
    SetPhaseGroup(4);
    SceneFlagRegisterName(SCE_FLAG_PASSAGE_RELEASE, "SCE_FLAG_PASSAGE_RELEASE");
    SceneFlagRegisterName(SCE_FLAG_DESCENT_SLOW_CLOCK_EXEC, "SCE_FLAG_DESCENT_SLOW_CLOCK_EXEC");
    SceneFlagRegisterName(SCE_FLAG_DESCENT_BEGIN, "SCE_FLAG_DESCENT_BEGIN");
    SceneFlagRegisterName(SCE_FLAG_DESCENT_END, "SCE_FLAG_DESCENT_END");
    SetPhaseGroup(5);
    SceneFlagRegisterName(SCE_FLAG_DESCENT_LAND_BATTLE_EXEC, "SCE_FLAG_DESCENT_LAND_BATTLE_EXEC");
    SceneFlagRegisterName(SCE_FLAG_DESCENT_LAND_BATTLE_END, "SCE_FLAG_DESCENT_LAND_BATTLE_END");
    SetPhaseGroup(6);
    SceneFlagRegisterName(SCE_FLAG_ENTRANCE_DOOR_OPEN, "SCE_FLAG_ENTRANCE_DOOR_OPEN");
    SceneFlagRegisterName(SCE_FLAG_ENTRANCE_DOOR_CLOSE_EXEC, "SCE_FLAG_ENTRANCE_DOOR_CLOSE_EXEC");
    SceneFlagRegisterName(SCE_FLAG_ENTRANCE_DOOR_CLOSE_END, "SCE_FLAG_ENTRANCE_DOOR_CLOSE_END");
    SetPhaseGroup(7);
    SceneFlagRegisterName(SCE_FLAG_ENTRANCE_LOOKUP_EXEC, "SCE_FLAG_ENTRANCE_LOOKUP_EXEC");
    SceneFlagRegisterName(SCE_FLAG_ENTRANCE_BATTLE_EXEC, "SCE_FLAG_ENTRANCE_BATTLE_EXEC");
    SceneFlagRegisterName(SCE_FLAG_ENTRANCE_BATTLE_END, "SCE_FLAG_ENTRANCE_BATTLE_END");
    SceneFlagRegisterName(SCE_FLAG_WALLWALK_BEGIN, "SCE_FLAG_WALLWALK_BEGIN");
    SetPhaseGroup(8);
    SceneFlagRegisterName(SCE_FLAG_WALLWALK_SNAKE, "SCE_FLAG_WALLWALK_SNAKE");
    SceneFlagRegisterName(SCE_FLAG_WALLWALK_ALL_BREAK, "SCE_FLAG_WALLWALK_ALL_BREAK");
    SceneFlagRegisterName(SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, "SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC");
    SceneFlagRegisterName(SCE_FLAG_WALLWALK_CLOSE_FLOOR_END, "SCE_FLAG_WALLWALK_CLOSE_FLOOR_END");
    SceneFlagRegisterName(SCE_FLAG_WALLWALK_MANTA_END, "SCE_FLAG_WALLWALK_MANTA_END");
    SceneFlagRegisterName(SCE_FLAG_CEILING_BATTLE_READY, "SCE_FLAG_CEILING_BATTLE_READY");
    SetPhaseGroup(9);
    SceneFlagRegisterName(SCE_FLAG_CEILING_SWITCH_EXEC, "SCE_FLAG_CEILING_SWITCH_EXEC");
    SceneFlagRegisterName(SCE_FLAG_CEILING_SWITCH_END, "SCE_FLAG_CEILING_SWITCH_END");
    SceneFlagRegisterName(SCE_FLAG_CEILING_CHECK_STATUE, "SCE_FLAG_CEILING_CHECK_STATUE");
    SceneFlagRegisterName(SCE_FLAG_CEILING_BATTLE_EXEC, "SCE_FLAG_CEILING_BATTLE_EXEC");
    SceneFlagRegisterName(SCE_FLAG_CEILING_BATTLE_END, "SCE_FLAG_CEILING_BATTLE_END");
    SceneFlagRegisterName(SCE_FLAG_CEILING_TOWER_EXIT, "SCE_FLAG_CEILING_TOWER_EXIT");
    SceneFlagRegisterName(SCE_FLAG_SPIRAL_SNAKE_READY, "SCE_FLAG_SPIRAL_SNAKE_READY");
    SetPhaseGroup(10);
    SceneFlagRegisterName(SCE_FLAG_SPIRAL_SNAKE_PASSING, "SCE_FLAG_SPIRAL_SNAKE_PASSING");
    SetPhaseGroup(11);
    SceneFlagRegisterName(SCE_FLAG_SPIRAL_FIRST_BREAK_EXEC, "SCE_FLAG_SPIRAL_FIRST_BREAK_EXEC");
    SceneFlagRegisterName(SCE_FLAG_SPIRAL_FIRST_BREAK_RELEASE, "SCE_FLAG_SPIRAL_FIRST_BREAK_RELEASE");
    SceneFlagRegisterName(SCE_FLAG_SPIRAL_FIRST_BREAK_END, "SCE_FLAG_SPIRAL_FIRST_BREAK_END");
    SceneFlagRegisterName(SCE_FLAG_SPIRAL_CHASE_BEGIN, "SCE_FLAG_SPIRAL_CHASE_BEGIN");
    SceneFlagRegisterName(SCE_FLAG_SPIRAL_CHASE_END, "SCE_FLAG_SPIRAL_CHASE_END");
    SetPhaseGroup(12);
    SceneFlagRegisterName(SCE_FLAG_SPIRAL_SNAKE_EVENT_EXEC, "SCE_FLAG_SPIRAL_SNAKE_EVENT_EXEC");
    SceneFlagRegisterName(SCE_FLAG_SPIRAL_SNAKE_EVENT_PLAY, "SCE_FLAG_SPIRAL_SNAKE_EVENT_PLAY");
    SceneFlagRegisterName(SCE_FLAG_SPIRAL_SNAKE_EVENT_END, "SCE_FLAG_SPIRAL_SNAKE_EVENT_END");
    SceneFlagRegisterName(SCE_FLAG_SPIRAL_SNAKE_BATTLE_EXEC, "SCE_FLAG_SPIRAL_SNAKE_BATTLE_EXEC");
    SceneFlagRegisterName(SCE_FLAG_SPIRAL_SNAKE_BATTLE_END, "SCE_FLAG_SPIRAL_SNAKE_BATTLE_END");
    SceneFlagRegisterName(SCE_FLAG_BRIDGE_OBJ_READY, "SCE_FLAG_BRIDGE_OBJ_READY");
    SceneFlagRegisterName(SCE_FLAG_BRIDGE_SNAKE_BATTLE_ENABLE, "SCE_FLAG_BRIDGE_SNAKE_BATTLE_ENABLE");
    // Group 13 is opened and left at once, with no flags of its own.
    SetPhaseGroup(13);
    SetPhaseGroup(14);
    SceneFlagRegisterName(SCE_FLAG_BRIDGE_SNAKE_BATTLE_BEATEN, "SCE_FLAG_BRIDGE_SNAKE_BATTLE_BEATEN");
    SceneFlagRegisterName(SCE_FLAG_SPIRAL_MANTA_BATTLE_ENABLE, "SCE_FLAG_SPIRAL_MANTA_BATTLE_ENABLE");
    SetPhaseGroup(15);
    SceneFlagRegisterName(SCE_FLAG_SPIRAL_MANTA_BATTLE_BEATEN, "SCE_FLAG_SPIRAL_MANTA_BATTLE_BEATEN");
    SceneFlagRegisterName(SCE_FLAG_BRIDGE_BOSS_ADVENT_EXEC, "SCE_FLAG_BRIDGE_BOSS_ADVENT_EXEC");
    SceneFlagRegisterName(SCE_FLAG_BRIDGE_BOSS_ADVENT_CAMERA, "SCE_FLAG_BRIDGE_BOSS_ADVENT_CAMERA");
    SceneFlagRegisterName(SCE_FLAG_BRIDGE_BOSS_ADVENT_END, "SCE_FLAG_BRIDGE_BOSS_ADVENT_END");
    SetPhaseGroup(16);
    SceneFlagRegisterName(SCE_FLAG_RUZOR_REUNION_EXEC, "SCE_FLAG_RUZOR_REUNION_EXEC");
    SceneFlagRegisterName(SCE_FLAG_RUZOR_REUNION_END, "SCE_FLAG_RUZOR_REUNION_END");
    SetPhaseGroup(17);
    SceneFlagRegisterName(SCE_FLAG_RUZOR_BATTLE_EXEC, "SCE_FLAG_RUZOR_BATTLE_EXEC");
    SceneFlagRegisterName(SCE_FLAG_RUZOR_BATTLE_END_READY, "SCE_FLAG_RUZOR_BATTLE_END_READY");
    SceneFlagRegisterName(SCE_FLAG_RUZOR_BATTLE_END, "SCE_FLAG_RUZOR_BATTLE_END");
    SetPhaseGroup(18);
    SceneFlagRegisterName(SCE_FLAG_PANTHER_JUMP_EXEC, "SCE_FLAG_PANTHER_JUMP_EXEC");
    SceneFlagRegisterName(SCE_FLAG_PANTHER_JUMP_END, "SCE_FLAG_PANTHER_JUMP_END");
}

// Completes flags that follow from others already set, as when play starts in a later phase. The
// three set here are limits in kPlacementRules, so without them objects of a finished passage
// would be placed again, or the snake of the spiral would not qualify.
void cR200::OnPhaseStart()
{
    if (F200(SCE_FLAG_PASSAGE_VERSE_END))
        SetProgressFlag(SCE_FLAG_PASSAGE_RELEASE);
    // The closing of the door counts as finished once it has begun: a start after that point finds
    // the door's pieces past their end flag.
    if (F200(SCE_FLAG_ENTRANCE_DOOR_CLOSE_EXEC))
        SetProgressFlag(SCE_FLAG_ENTRANCE_DOOR_CLOSE_END);
    if (F200(SCE_FLAG_CEILING_BATTLE_END))
        SetProgressFlag(SCE_FLAG_SPIRAL_SNAKE_READY);
    // Covers the stretch after the blue dog battle and before the verse ends, where the track and
    // the sound slot have to be asked for again.
    if (F200(SCE_FLAG_PASSAGE_BLUE_DOG_BATTLE_END) && !F200(SCE_FLAG_PASSAGE_VERSE_END)) {
        SaveBgmTrack(kBgmTrack200, 1.0f, 0);
        SoundRequestSlotSet(1, 1);
    }
}

// Phase starts: (x, y, z) and the yaw about y; the start marker 0.
const cEntryPlacementRow cR200::kPhaseStarts[] = {
    {1, kRoom, kClawRoom, {-172.27f, -26.28f, 1076.59f}, {0.0f, -2.8484f, 0.0f}, 0},
    {2, kRoom, kClawRoom, {-178.10f, -26.28f, 1061.57f}, {0.0f, 3.1416f, 0.0f}, 0},
    {3, kRoom, kClawRoom, {-144.29f, -12.54f, 955.22f}, {0.0f, 3.0812f, 0.0f}, 0},
    {4, kRoom, kClawRoom, {-138.59f, -8.85f, 882.31f}, {0.0f, 3.0622f, 0.0f}, 0},
    {5, kRoom, kClawRoom, {-151.65f, -28.10f, -162.51f}, {0.0f, -2.0155f, 0.0f}, 0},
    {6, kRoom, kClawRoom, {-151.65f, -28.10f, -162.51f}, {0.0f, -2.0155f, 0.0f}, 0},
    {7, kRoom, kClawRoom, {-274.50f, 7.19f, -165.80f}, {0.0f, -1.5708f, 0.0f}, 0},
    {8, kRoom, kEntranceRoom, {-274.50f, 7.19f, -165.80f}, {0.0f, -1.5708f, 0.0f}, 0},
    {9, kRoom, kCeilingRoom, {-282.00f, 203.00f, -166.50f}, {0.0f, 1.7453f, 0.0f}, 0},
    {10, kRoom, kCeilingRoom, {-268.40f, 196.79f, -165.34f}, {0.0f, 1.6921f, 0.0f}, 0},
    {11, kRoom, kCeilingRoom, {-277.40f, 221.50f, -188.93f}, {0.0f, -1.3711f, 0.0f}, 0},
    {12, kRoom, kCeilingRoom, {-251.15f, 252.10f, -165.91f}, {0.0f, -1.6038f, 0.0f}, 0},
    {13, kRoom, kCeilingRoom, {-282.87f, 253.70f, -166.29f}, {0.0f, -1.5708f, 0.0f}, 0},
    {14, kRoom, kBridgeRoom, {-364.50f, 296.80f, -165.78f}, {0.0f, -1.5708f, 0.0f}, 0},
    {15, kRoom, kBridgeRoom, {-452.13f, 310.01f, -166.27f}, {0.0f, -1.5708f, 0.0f}, 0},
    {16, kRoom, kBridgeRoom, {-667.86f, 344.20f, -166.19f}, {0.0f, -1.5708f, 0.0f}, 0},
    {17, kRoom, kBridgeRoom, {-667.86f, 344.20f, -166.19f}, {0.0f, -1.5708f, 0.0f}, 0},
    {18, kRoom, kBridgeRoom, {-544.99f, 328.43f, -302.31f}, {0.0f, 0.0f, 0.0f}, 0},
    {-1, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
};

// Each row names a room, an object id, a placement number, a hook, the flag that makes the object
// appear, the flag that removes it, and a near setting. A flag of -1 sets no limit on that side.
// For example, gm021b number 20 is wanted from the end of the landing battle until the tower exit.
// One id may have several rows, as gm00d1 has for numbers 10 and 30.
constinit const ObjSetRule cR200::kPlacementRules[] = {
    {kRoom, kEt1103, kAny200, nullptr, -1, -1, kNear200},
    {kRoom, kGm0250, 16, OnGm0250, -1, SCE_FLAG_PASSAGE_REUNION_VAVA_END, kNear200},
    {kRoom, kGm0251, 16, OnGm0250, -1, SCE_FLAG_PASSAGE_REUNION_VAVA_END, kNear200},
    {kRoom, kGm0252, 16, OnGm0250, -1, SCE_FLAG_PASSAGE_REUNION_VAVA_END, kNear200},
    {kRoom, kGm0253, 16, nullptr, -1, SCE_FLAG_PASSAGE_REUNION_VAVA_END, kNear200},
    {kRoom, kGm0254, 16, nullptr, -1, SCE_FLAG_PASSAGE_REUNION_VAVA_END, kNear200},
    {kRoom, kGm0255, 16, nullptr, -1, SCE_FLAG_PASSAGE_REUNION_VAVA_END, kNear200},
    {kRoom, kEs0058, 16, nullptr, -1, SCE_FLAG_PASSAGE_REUNION_VAVA_END, 0},
    {kRoom, kBm0009, 16, nullptr, -1, SCE_FLAG_PASSAGE_REUNION_VAVA_END, 0},
    {kRoom, kGm0223, 16, nullptr, -1, SCE_FLAG_PASSAGE_REUNION_VAVA_END, 0},
    {kRoom, kGm0224, 16, nullptr, -1, SCE_FLAG_PASSAGE_REUNION_VAVA_END, 0},
    {kRoom, kPl0047, kAny200, nullptr, SCE_FLAG_PASSAGE_REUNION_VAVA_READY, SCE_FLAG_PASSAGE_BLUE_DOG_BATTLE_END, 0},
    {kRoom, kGm0256, 17, nullptr, -1, SCE_FLAG_PASSAGE_RELEASE, kNear200},
    {kRoom, kGm0257, 17, nullptr, -1, SCE_FLAG_PASSAGE_RELEASE, kNear200},
    {kRoom, kGm0258, 17, nullptr, -1, SCE_FLAG_PASSAGE_RELEASE, kNear200},
    {kRoom, kGm017c, 15, OnGm017c, -1, SCE_FLAG_ENTRANCE_DOOR_CLOSE_END, 0},
    {kRoom, kGm01e8, 14, OnGm01e8, -1, SCE_FLAG_ENTRANCE_DOOR_CLOSE_END, 0},
    {kRoom, kGm00d1, 10, nullptr, -1, SCE_FLAG_ENTRANCE_DOOR_CLOSE_END, 0},
    {kRoom, kGm011d, 11, OnGm011d, SCE_FLAG_DESCENT_LAND_BATTLE_END, SCE_FLAG_ENTRANCE_DOOR_CLOSE_END, kNear200},
    {kRoom, kGm0204, 13, OnGm0204, -1, SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, 0},
    {kRoom, kGm020b, kAny200, nullptr, SCE_FLAG_DESCENT_LAND_BATTLE_END, SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, kNear200},
    {kRoom, kGm020c, kAny200, nullptr, SCE_FLAG_DESCENT_LAND_BATTLE_END, SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, kNear200},
    {kRoom, kGm020d, kAny200, nullptr, SCE_FLAG_DESCENT_LAND_BATTLE_END, SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, kNear200},
    {kRoom, kGm020e, kAny200, nullptr, SCE_FLAG_DESCENT_LAND_BATTLE_END, SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, kNear200},
    {kRoom, kGm020f, kAny200, nullptr, SCE_FLAG_DESCENT_LAND_BATTLE_END, SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, kNear200},
    {kRoom, kGm0218, kAny200, nullptr, SCE_FLAG_DESCENT_LAND_BATTLE_END, SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, kNear200},
    {kRoom, kGm0219, kAny200, nullptr, SCE_FLAG_DESCENT_LAND_BATTLE_END, SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, kNear200},
    {kRoom, kGm021a, kAny200, nullptr, SCE_FLAG_DESCENT_LAND_BATTLE_END, SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, kNear200},
    {kRoom, kGm0220, kAny200, nullptr, SCE_FLAG_DESCENT_LAND_BATTLE_END, SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, kNear200},
    {kRoom, kGm0221, kAny200, nullptr, SCE_FLAG_DESCENT_LAND_BATTLE_END, SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, kNear200},
    {kRoom, kGm0222, kAny200, nullptr, SCE_FLAG_DESCENT_LAND_BATTLE_END, SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, kNear200},
    {kRoom, kBm0203, kAny200, nullptr, SCE_FLAG_DESCENT_LAND_BATTLE_END, SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, kNear200},
    {kRoom, kBg0002, kAny200, nullptr, -1, SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC, kNear200},
    {kRoom, kGm005a, 20, OnGm005a, SCE_FLAG_WALLWALK_BEGIN, SCE_FLAG_CEILING_TOWER_EXIT, kNear200},
    {kRoom, kGm021c, 26, OnGm021c, SCE_FLAG_ENTRANCE_DOOR_CLOSE_END, SCE_FLAG_CEILING_TOWER_EXIT, kNear200},
    {kRoom, kGm021b, 20, OnGm021b, SCE_FLAG_DESCENT_LAND_BATTLE_END, SCE_FLAG_CEILING_TOWER_EXIT, kNear200},
    {kRoom, kGm0228, 23, OnGm0228, -1, SCE_FLAG_CEILING_TOWER_EXIT, 0},
    {kRoom, kGm0229, 23, OnGm0228, -1, SCE_FLAG_CEILING_TOWER_EXIT, 0},
    {kRoom, kGm01bb, 39, OnGm01bb, SCE_FLAG_WALLWALK_BEGIN, SCE_FLAG_SPIRAL_CHASE_END, kNear200},
    {kRoom, kGm00d1, 30, nullptr, SCE_FLAG_WALLWALK_BEGIN, SCE_FLAG_SPIRAL_FIRST_BREAK_RELEASE, 0},
    {kRoom, kEm0020, 36, nullptr, SCE_FLAG_SPIRAL_SNAKE_READY, SCE_FLAG_SPIRAL_CHASE_END, kNear200},
    {kRoom, kGm0142, 44, OnGm0142, SCE_FLAG_WALLWALK_BEGIN, SCE_FLAG_SPIRAL_SNAKE_EVENT_END, kNear200},
    {kRoom, kGm0144, kAny200, nullptr, SCE_FLAG_WALLWALK_BEGIN, SCE_FLAG_SPIRAL_SNAKE_EVENT_END, kNear200},
    {kRoom, kEt0106, 50, nullptr, SCE_FLAG_SPIRAL_SNAKE_READY, SCE_FLAG_SPIRAL_FIRST_BREAK_RELEASE, 0},
    {kRoom, kGm0090, 0, nullptr, SCE_FLAG_CEILING_TOWER_EXIT, SCE_FLAG_SPIRAL_FIRST_BREAK_RELEASE, 0},
    {kRoom, kIt0400, 50, nullptr, SCE_FLAG_CEILING_TOWER_EXIT, SCE_FLAG_SPIRAL_FIRST_BREAK_RELEASE, 0},
    {kRoom, kEt0081, 80, nullptr, -1, SCE_FLAG_SPIRAL_FIRST_BREAK_RELEASE, 0},
    {kRoom, kIt0320, 81, nullptr, -1, SCE_FLAG_SPIRAL_FIRST_BREAK_RELEASE, 0},
    {kRoom, kGm0141, 43, OnGm0141, SCE_FLAG_BRIDGE_OBJ_READY, -1, kNear200},
    {kRoom, kBm003b, kAny200, OnBm003b, SCE_FLAG_BRIDGE_OBJ_READY, SCE_FLAG_BRIDGE_BOSS_ADVENT_CAMERA, kNear200},
    {kRoom, kGm0200, 40, nullptr, SCE_FLAG_BRIDGE_OBJ_READY, SCE_FLAG_RUZOR_BATTLE_END, kNear200},
    {kRoom, kGm0201, 41, nullptr, SCE_FLAG_BRIDGE_OBJ_READY, -1, kNear200},
    {kRoom, kGm0215, 42, nullptr, SCE_FLAG_BRIDGE_OBJ_READY, SCE_FLAG_RUZOR_BATTLE_END, kNear200},
    {kRoom, kGm0216, 51, nullptr, SCE_FLAG_BRIDGE_OBJ_READY, SCE_FLAG_RUZOR_BATTLE_END, kNear200},
    {kRoom, kEt1206, kAny200, nullptr, SCE_FLAG_RUZOR_REUNION_END, SCE_FLAG_RUZOR_BATTLE_END, kNear200},
    {kRoom, kEt1207, kAny200, nullptr, SCE_FLAG_RUZOR_REUNION_END, SCE_FLAG_RUZOR_BATTLE_END, kNear200},
    // Appear and gone on the same flag: never placed (the script makes Ruzor).
    {kRoom, kEm1000, 42, nullptr, kNeverSet, kNeverSet, 0},
    {kRoom, kEm0200, 35, nullptr, kNeverSet, kNeverSet, 0},
    {-1, 0, 0, nullptr, -1, -1, 0},
};
// The extra one is the end row. Adding or removing a placement without changing kPlacementRows
// stops the build here.
static_assert(sizeof(cR200::kPlacementRules) / sizeof(ObjSetRule) == cR200::kPlacementRows + 1);

// ---- the placement hooks

// gm0250, gm0251 and gm0252 alike.
void cR200::OnGm0250(cObj* object)
{
    RunOperation200(object, SCE_FLAG_NOVITIATE_REACH_END, 1);
}

void cR200::OnGm017c(cObj* object)
{
    // The links are cleared whatever the flags say; just the operation after it depends on the
    // slow clock flag.
    TowerGimmicks::Gm017cClearLinks(AsGameObj(object));
    RunOperation200(object, SCE_FLAG_DESCENT_SLOW_CLOCK_EXEC, 1);
}

void cR200::OnGm01e8(cObj* object)
{
    // The cast gives null for an object of another type, which is then left alone.
    auto* monument = dynamic_cast<gm01e8*>(object);
    if (monument != nullptr && F200(SCE_FLAG_DESCENT_SLOW_CLOCK_EXEC))
        monument->StartFromHook();
}

void cR200::OnGm011d(cObj* object)
{
    // Operation 2 applies until the entrance door has opened, and operation 1 from then on.
    ChooseOperation200(object, !F200(SCE_FLAG_ENTRANCE_DOOR_OPEN));
}

void cR200::OnGm0204(cObj* object)
{
    // Operation 2 holds only between the door's opening and the end of its closing. With neither
    // flag set the result is 1, with OPEN alone 2, and with both 1 again.
    ChooseOperation200(object, !F200(SCE_FLAG_ENTRANCE_DOOR_CLOSE_END) && F200(SCE_FLAG_ENTRANCE_DOOR_OPEN));
}

void cR200::OnGm005a(cObj* object)
{
    // Before the ceiling switch is used, the object stays as placed. Afterwards its switch word is
    // cleared first and operation 0 is then applied, so a reload does not offer the switch anew.
    if (!F200(SCE_FLAG_CEILING_SWITCH_EXEC))
        return;
    cGameObj* chest = AsGameObj(object);
    TowerGimmicks::ClearSwitchWord(chest);
    TowerGimmicks::StateOperation(chest, 0);
}

void cR200::OnGm021c(cObj* object)
{
    // The rule keeps this object until the tower exit, past the closing of the floor, so both
    // states can occur when it is placed.
    ChooseOperation200(object, F200(SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC) != 0);
}

void cR200::OnGm021b(cObj* object)
{
    ChooseOperation200(object, F200(SCE_FLAG_CEILING_SWITCH_EXEC) != 0);
}

// gm0228 and gm0229 alike.
void cR200::OnGm0228(cObj* object)
{
    RunOperation200(object, SCE_FLAG_CEILING_BATTLE_END, 1);
}

void cR200::OnGm01bb(cObj* object)
{
    // The rule for this object runs on to the end of the spiral chase, so it can still be placed
    // after the tower exit, and then needs both calls.
    if (!F200(SCE_FLAG_CEILING_TOWER_EXIT))
        return;
    TowerGimmicks::StateOperation(AsGameObj(object), 1);
    TowerGimmicks::StatueSecond(AsGameObj(object), 0);
}

void cR200::OnGm0142(cObj* object)
{
    RunOperation200(object, SCE_FLAG_SPIRAL_CHASE_END, 1);
}

void cR200::OnGm0141(cObj* object)
{
    // This object's rule has no end flag, so it is still placed after the boss's arrival and has
    // to be hidden here.
    if (F200(SCE_FLAG_BRIDGE_BOSS_ADVENT_END))
        TowerGimmicks::Gm0141Hide(AsGameObj(object));
}

void cR200::OnBm003b(cObj* object)
{
    if (F200(kBridgeBroken) && AsGameObj(object) != nullptr)
        HwDebugPrint("[cR200] bm003b reaction (-1, -1)\n");
}

// ---- the event hooks

void cR200::OnVavaBreakCode(int, float, int code)
{
    // The event can raise the break flag with code 1 and lower it again with code 0. Other codes
    // leave it alone and print nothing.
    if (code == 0)
        ClearProgressFlag(SCE_FLAG_PASSAGE_REUNION_VAVA_BREAK);
    else if (code == 1)
        SetProgressFlag(SCE_FLAG_PASSAGE_REUNION_VAVA_BREAK);
    else
        return;
    HwDebugPrint("[cR200] Vava break %d\n", code);
}

namespace {

// Switches the bridge platform and two objects beside it together. The plain form shows or hides
// the platform; the second form hides and also disables it, and turning it back on calls Enable
// without Gm0141Show.
void BridgeObjects200(int on, bool second)
{
    // The lookups are made on each call, so nothing is kept from an object that has since been
    // removed.
    cGameObj* platform = R200::Placed(R200::kGm0141, 43);
    cGameObj* a = R200::Placed(R200::kGm0200, 40);
    cGameObj* b = R200::Placed(R200::kGm0216, 51);
    if (on != 0) {
        if (!second)
            TowerGimmicks::Gm0141Show(platform);
        else if (platform != nullptr)
            platform->Enable();
    } else {
        TowerGimmicks::Gm0141Hide(platform);
        if (second && platform != nullptr)
            platform->Disable();
    }
    // Either object may be missing, since gm0200 and gm0216 are placed by flags; a missing one is
    // skipped.
    for (cGameObj* o : {a, b})
        if (o != nullptr) {
            if (on != 0)
                o->Enable();
            else
                o->Disable();
        }
}

// The two rooms are set together to opposite values, 0 for the ceiling room and 1 for the bridge
// room, so that both do not hold the same one.
void BridgeRoomsParam7200()
{
    SetRoomParam7All(0, R200::kCeilingRoom);
    SetRoomParam7All(1, R200::kBridgeRoom);
}

} // namespace

void cR200::OnBridgeObjectsOff(EventHookContext)
{
    BridgeObjects200(0, false);
    BridgeRoomsParam7200();
    // Records the state for code outside the event; OnBridgeObjectsOn sets it back to 1 at the
    // other end.
    objectsEnabled = 0;
}

void cR200::OnBridgeObjectsOn(EventHookContext)
{
    BridgeObjects200(1, false);
    objectsEnabled = 1;
}

void cR200::OnBridgeObjectsOffSecond(EventHookContext)
{
    // Unlike the hooks of event 38, this pair does not change objectsEnabled, so its value from
    // before the event survives.
    BridgeObjects200(0, true);
}

void cR200::OnBridgeObjectsBack(EventHookContext)
{
    BridgeObjects200(1, true);
}

void cR200::OnBridgeJumpCode(int, float, int code)
{
    // Code 0 moves the scene over to the bridge room: the override is set, the ceiling room's
    // collision goes off, and then the parameters, the filter and the named objects follow.
    if (code == 0) {
        SetRoomOverride(kBridgeRoom);
        SetRoomCollisionAll(0, kCeilingRoom);
        BridgeRoomsParam7200();
        SetRoomFilterParam(1, 0, kBridgeRoom);
        ObjManager::NotifyByName("tensi_01");
        ObjManager::NotifyByName("stage_tensi_03");
    } else if (code == 1) {
        HwDebugPrint("[cR200] room entries of 0x203 marked\n");
    }
}

void cR200::OnReunionCode(int, float, int code)
{
    // Event 96 acts on code 0 alone. It makes the same room change as the jump, and sets the holds
    // of the platform and gm0200 to 0.
    if (code != 0)
        return;
    SetRoomOverride(kBridgeRoom);
    ObjSetHold(kGm0200, 40, 0, kRoom);
    ObjSetHold(kGm0141, 43, 0, kRoom);
    SetRoomCollisionAll(0, kCeilingRoom);
}

void cR200::OnClawGateFrame(EventHookContext context)
{
    // The claw gate: its effect at the first frame, the wheels turn from
    // cut 1 and run down from cut 3.
    EventHookArgs::cHookClock& clock = gClawGateClock200;
    // Each Due call names a cut and a frame within it and compares them with the clock, which
    // still holds the previous frame. That is how a moment can be caught once although the hook
    // runs every frame.
    if (EventHookArgs::Due(clock, context, 0, 0.0f) != 0)
        EspManager::CallEffect(nullptr, kClawGateBank200, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0);
    if (EventHookArgs::Due(clock, context, 1, 10.0f) != 0) {
        // The two wheels get the same speed with opposite signs, so they turn against each other.
        gm012b::StartSpin(Placed(kGm012b, 27), gm012b::kOneDegree);
        gm012b::StartSpin(Placed(kGm012b, 28), -gm012b::kOneDegree);
    }
    if (EventHookArgs::Due(clock, context, 3, 129.0f) != 0) {
        gm012b::RunDown(Placed(kGm012b, 27));
        gm012b::RunDown(Placed(kGm012b, 28));
    }
    // This has to stay last: it stores the present frame in the clock, and the three tests above
    // need the one before.
    EventHookArgs::Seen(clock, context);
}

// Used by both soft bridge events. It makes the room change first and then sets the holds of four
// bridge objects to 0, two more than OnReunionCode.
void cR200::OnBridgeObjectsReleased(EventHookContext)
{
    SetRoomOverride(kBridgeRoom);
    SetRoomCollisionAll(0, kCeilingRoom);
    BridgeRoomsParam7200();
    ObjSetHold(kGm0141, 43, 0, kRoom);
    ObjSetHold(kGm0200, 40, 0, kRoom);
    ObjSetHold(kGm0201, 41, 0, kRoom);
    ObjSetHold(kGm0215, 42, 0, kRoom);
}

void cR200::OnPlayerSubMotionCode(int, float, int code)
{
    // The file number is the code less 100: 113 plays c13, 114 plays c14 and 117 plays c17.
    // Another code, such as 115, gives no file and plays nothing.
    const char* motion = code == 113 ? "gm0141.dat\\pl0010_c13.mot"
                         : code == 114 ? "gm0141.dat\\pl0010_c14.mot"
                         : code == 117 ? "gm0141.dat\\pl0010_c17.mot"
                                       : nullptr;
    if (cPlayerView* view = MainPlayerView(); motion != nullptr && view != nullptr)
        view->PlaySubMotionFile(motion, 0.0f);
}

// ---- helpers

cGameObj* cR200::AsGameObj(cObj* object)
{
    // The static_cast does no check of its own, so the flag bit must be tested before it. Null and
    // retired objects also come back as null, which lets callers use one test.
    if (object == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0 || object->IsRetired())
        return nullptr;
    return static_cast<cGameObj*>(object);
}

cGameObj* cR200::Placed(std::uint32_t id, int entry)
{
    return OpeningRooms::FindPlaced(id, entry, kRoom);
}

// Uses the kept reference while it still leads to a live object, and otherwise looks the object up
// again and stores the result. The stored result may be null, in which case the next call searches
// again.
cGameObj* cR200::Stage(cObjRef& ref, std::uint32_t id, int entry)
{
    if (cGameObj* o = AsGameObj(ref.Get()))
        return o;
    cGameObj* o = Placed(id, entry);
    ref.Set(o);
    return o;
}

// Unlike Stage, this ignores what the reference held: it forces the spawn, waits for it, and falls
// back on a lookup if that yields no usable object. Since it waits, call it from a script task.
cGameObj* cR200::ForceStage(cObjRef& ref, std::uint32_t id, int entry) const
{
    cGameObj* o = AsGameObj(ForceSpawnSetObjectAndWait(id, entry, kRoom));
    if (o == nullptr)
        o = Placed(id, entry);
    ref.Set(o);
    return o;
}

int cR200::PlayRoomEvent(int kind, int number)
{
    HwDebugPrint("[cR200] event (%d, %d)\n", kind, number);
    return PlayEventAndWait(kind, number);
}

// Opens a counted stretch that EndCounted closes; the count in between is what EndCounted returns.
void cR200::BeginCounted()
{
    StartEventPlayerCounter();
}

int cR200::EndCounted()
{
    // The counter is stopped before it is read, so the value returned no longer moves.
    StopEventPlayerCounter();
    return GetEventPlayerCounter();
}

int cR200::Idle()
{
    // Returns 1 when no script holds the control bit and 0 while one does.
    return GameFlags::Test(kControlWord, kScriptBit) ? 0 : 1;
}

void cR200::Checkpoint(int point)
{
    HwDebugPrint("[cR200] checkpoint %d\n", point);
    RoomSaveCheckpoint(point, kRoom);
}

// These values are shared by the class and outlive a room object. Release resets them so the next
// visit does not begin with an old snake or an old event clock.
void cR200::ResetStatics()
{
    objectsEnabled = 1;
    wallWalkSnake.Clear();
    gClawGateClock200 = EventHookArgs::cHookClock{};
}

// ---- the pack rules and the slots

void cR200::RunPackRules()
{
    for (const cPackRule& rule : kPackRuleTable) {
        std::int32_t& requested = this->*rule.requested;
        const int open = F200(rule.openFlag) && !F200(rule.closeFlag);
        // The distance from the start of the table gives the bit: em0020 has 1, em020d has 2 and
        // em1000 has 4. IsReady works it out the same way, so reordering the rows keeps both in
        // agreement.
        const std::int32_t bit = 1 << (&rule - kPackRuleTable);
        if (open && requested == 0) {
            // The word is set before the answer is known and stays set after a refusal, so the
            // same request is not repeated on each call.
            requested = 1;
            HwDebugPrint("[cR200] pack %s requested\n", rule.name);
            if (ObjFileManager::Request(static_cast<int>(rule.id), rule.variant, 0) == 0) {
                // A refused request never gets ready: the room waits, and
                // says so once.
                mPackRefused |= bit;
                // The log bit is not cleared when the pack is released, so a second refusal of the
                // same pack prints nothing.
                if ((mPackRefusedLogged & bit) == 0) {
                    mPackRefusedLogged |= bit;
                    HwDebugPrint("[cR200] pack %s request refused\n", rule.name);
                }
            }
        } else if (!open && requested != 0) {
            // The refusal is forgotten along with the request, so a pack that is no longer wanted
            // cannot hold up IsReady.
            mPackRefused &= ~bit;
            ObjFileManager::Release(static_cast<int>(rule.id), rule.variant, 0);
            requested = 0;
            HwDebugPrint("[cR200] pack %s released\n", rule.name);
            // The snake on the wall belongs to this pack, so it goes when the pack does. The
            // reference is cleared even if it no longer led to an object.
            if (rule.id == kEm0020) {
                if (cObj* snake = wallWalkSnake.Get())
                    snake->Retire();
                wallWalkSnake.Clear();
            }
        }
    }
}

void cR200::BeginLoad()
{
    // With the requested words at zero, RunPackRules asks for each pack that the flags want, so
    // loading begins here and IsReady can then wait for it.
    mPackEm0020 = 0;
    wallWalkSnake.Clear();
    mPackEm020d = mPackEm1000 = 0;
    RunPackRules();
}

// Packs that were not requested do not count. With em1000 refused, bit 4 is set and the answer
// stays 0 until its rule closes or the room is released.
int cR200::IsReady()
{
    for (const cPackRule& rule : kPackRuleTable)
        if (this->*rule.requested != 0 &&
            ((mPackRefused & (1 << (&rule - kPackRuleTable))) != 0 ||
             ObjFileManager::IsReady(static_cast<int>(rule.id), rule.variant) == 0))
            return 0;
    return 1;
}

void cR200::Start()
{
    objectsEnabled = 1;
    mHoldCam = 0;
    mHoldCamSlow = 0;
    // Resets x, y and z and keeps the old w.
    mMirrorPos = D3DXVECTOR4(0.0f, 0.0f, 0.0f, mMirrorPos.w);
    SoundSetStateType(2);
    mTopDistance = 12.0f;
    mTopYawDeg = 75.0f;
    mWallWalkFlag = 0;
    for (std::int32_t& w : mSavedView)
        w = 0;
    ColGroupSets::SetMaskWord(kGroupMaskWord200);
    SetPlacementHold(kEm0020, 36, 1, kRoom);
    // The mode is cleared before the rule runs, so the rule starts from a known value and not from
    // the last visit's.
    mEnvMode = 0;
    EnvironmentRule();
    // The effect at number 30 stays held until the claw battle is over; number 31 below waits in
    // the same way for the wall walk's ALL_BREAK flag.
    if (!F200(SCE_FLAG_NOVITIATE_CLAW_BATTLE_END))
        SetPlacementHold(kEt0081, 30, 1, kRoom);
    PassagePlacementSwitch();
    DescentEnemySetRule();
    EntranceDoorRule();
    LookupEffectRule();
    // True when play starts in the middle of the wall walk, after it has begun and before the
    // floor closes. The sound state set here replaces the 2 set near the top, so this block must
    // stay below that call.
    if (F200(SCE_FLAG_WALLWALK_BEGIN) && !F200(SCE_FLAG_WALLWALK_CLOSE_FLOOR_EXEC)) {
        SoundSetStateType(3);
        ScenarioManager::StartRoomIntro();
        RoomIntro::Hold();
        SetRoomOverride(kEntranceRoom);
        HwDebugPrint("[cR200] wall walk: intro held, room 0x202\n");
    }
    if (!F200(SCE_FLAG_WALLWALK_ALL_BREAK))
        SetPlacementHold(kEt0081, 31, 1, kRoom);
    TowerExitRule();
    FirstBreakRule();
    EnemySet10Rule();
    EnemySet20Rule();
    SetPlacementHold(kGm0200, 40, 0, kRoom);
    OpeningRooms::Create(kEt0204, nullptr);
    // The word guards against registering the hooks twice if Start runs again before Release,
    // which sets it back to 0.
    if (mHooksRegistered == 0) {
        RegisterEventHooks(0, kRoom, 37, kR200VavaHooks);
        RegisterEventHooks(0, kRoom, 38, kR200Bridge38Hooks);
        RegisterEventHooks(0, kRoom, 96, kR200Reunion96Hooks);
        RegisterEventHooks(0, kRoom, 97, kR200Reunion97Hooks);
        RegisterEventHooks(1, kRoom, 13, kR200ClawGateHooks);
        RegisterEventHooks(1, kRoom, 37, kR200SoftBridgeHooks);
        RegisterEventHooks(1, kRoom, 38, kR200SoftBridgeHooks);
        mHooksRegistered = 1;
    }

    // Picks up the story where it stopped. Apart from the first, each branch looks for a part that
    // has ended while the next has not begun, and at most one task starts. For example, with
    // RUZOR_REUNION_END set and RUZOR_BATTLE_EXEC clear, the reunion's own branch fails because
    // its EXEC flag is set, and RuzorBattleTask starts.
    if (!F200(SCE_FLAG_ROOM_START_EXEC)) {
        // Control is taken before the task is started, so the player has no free frame before the
        // room's opening.
        ScenarioManager::BeginScriptControl(0);
        StartScriptTask(&cR200::RoomStartTask, 0);
    } else if (F200(SCE_FLAG_PASSAGE_REUNION_VAVA_END) && !F200(SCE_FLAG_PASSAGE_BLUE_DOG_EVENT_EXEC)) {
        StartScript(&cR200::BlueDogTask, 0, 0);
    } else if (F200(SCE_FLAG_SPIRAL_SNAKE_EVENT_END) && !F200(SCE_FLAG_SPIRAL_SNAKE_BATTLE_EXEC)) {
        StartScriptTask(&cR200::SpiralSnakeBattleTask, 0);
    } else if (F200(SCE_FLAG_BRIDGE_BOSS_ADVENT_END) && !F200(SCE_FLAG_RUZOR_REUNION_EXEC)) {
        StartScript(&cR200::RuzorReunionTask, 0, 0);
    } else if (F200(SCE_FLAG_RUZOR_REUNION_END) && !F200(SCE_FLAG_RUZOR_BATTLE_EXEC)) {
        StartScript(&cR200::RuzorBattleTask, 0, 0);
    } else if (F200(SCE_FLAG_RUZOR_BATTLE_END) && !F200(SCE_FLAG_PANTHER_JUMP_EXEC)) {
        StartScript(&cR200::BeastJumpTask, 0, 0);
    }
    // This stands apart from the chain, so the bridge room is chosen from the boss's arrival on,
    // whichever task was started.
    if (F200(SCE_FLAG_BRIDGE_BOSS_ADVENT_EXEC))
        SetRoomOverride(kBridgeRoom);
    HwDebugPrint("[cR200] start\n");
}

void cR200::Release()
{
    RoomIntro::SetFlag4(0);
    // Only packs still marked as requested are given back, so one that RunPackRules has already
    // released is not released twice.
    for (const cPackRule& rule : kPackRuleTable)
        if (std::int32_t& requested = this->*rule.requested; requested != 0) {
            ObjFileManager::Release(static_cast<int>(rule.id), rule.variant, 0);
            requested = 0;
        }
    mPackRefused = 0;
    HintManager::Hide();
    mBoss.Clear();
    mStageGm0141.Clear();
    mStageGm0200.Clear();
    mStageGm0201.Clear();
    mStageGm0215.Clear();
    // Each hook set is named once, although kR200SoftBridgeHooks was registered for two events.
    if (mHooksRegistered != 0) {
        for (const EventHooks* hooks : {&kR200VavaHooks, &kR200Bridge38Hooks, &kR200Reunion96Hooks,
                                        &kR200Reunion97Hooks, &kR200ClawGateHooks, &kR200SoftBridgeHooks})
            UnregisterEventHooks(*hooks);
        mHooksRegistered = 0;
    }
    // Runs last, after the hooks are unregistered, so the claw gate's clock is reset once its hook
    // is out of use.
    ResetStatics();
}

void cR200::OnMessage(int kind, int marker)
{
    // Acts on messages of kind 4 alone, and leaves out marker 13.
    if (kind != 4 || marker == 13)
        return;
    // The three objects are those placed as number 17 until the passage is released; each has its
    // switch reset.
    for (std::uint32_t id : {kGm0256, kGm0257, kGm0258})
        TowerGimmicks::SwitchReset(Placed(id, 17));
}
