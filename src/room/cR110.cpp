/*
 * Runs room 0x110 as a set of small rules that Update checks every frame. Progress flags carry the
 * state: a rule reads them together with the room's scene flags and the placed gimmicks, then
 * raises a flag or starts a script task for a longer sequence. The placement hooks and
 * OnStartPhase bring objects and flags into line with progress already made. BeginLoad requests
 * resources, IsReady polls them, Start resets the counters and registers the event hooks, and
 * Release gives both back. Start and Release also clear the object references in the statics,
 * which outlive the room.
 */
#include "room/cR110.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "event/EventHookTables.h"
#include "event/EventSystem.h"
#include "file/ObjFileManager.h"
#include "gimmick/StationGimmicks.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cModel.h"
#include "obj/ObjManager.h"
#include "obj/ObjSetTables.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/Pl0044Partner.h"
#include "player/PlayerStationWords.h"
#include "player/pl0000.h"
#include "prop/break/cBreakObj.h"
#include "room/OpeningRooms.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "scene/Currency.h"
#include "scene/MessageAreaManager.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "sound/SavedBgmTracks.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"
#include "ui/HintManager.h"
#include "ui/HudSwitches.h"
#include "ui/ViewerUi.h"

#include <algorithm>
#include <cmath>

cR110::cStatics cR110::statics;

namespace {

namespace Gm = StationGimmicks;

constexpr std::int32_t kNo110 = -1;
constexpr std::int32_t kAll110 = ObjSetRule::kAnyNumber;
constexpr std::uint32_t kHeld110 = ObjSetRule::kHeld;
constexpr std::uint32_t kNear110 = ObjSetRule::kAlwaysNear;
constexpr int kEvent101Of110 = 101, kEvent35Of110 = 35;
constexpr float kPi110 = 3.14159265f;
constexpr float kDegrees110 = 0.017453292f;

// The ten phases' start points (area 0x110).
const cEntryPlacementRow kPlacements110[] = {
    {0, cR110::kRoom, 0x114, {38.00f, -42.00f, -149.00f}, {0.0f, 3.14f, 0.0f}, 0},
    {1, cR110::kRoom, 0x115, {72.36f, -42.00f, -211.17f}, {0.0f, 0.0f, 0.0f}, 0},
    {2, cR110::kRoom, 0x115, {77.08f, -46.97f, -137.73f}, {0.0f, 0.55f, 0.0f}, 0},
    {3, cR110::kRoom, 0x115, {84.73f, -46.97f, -129.93f}, {0.0f, 0.0f, 0.0f}, 0},
    {4, cR110::kRoom, 0x115, {84.27f, -45.00f, -92.63f}, {0.0f, 0.0f, 0.0f}, 0},
    {5, cR110::kRoom, 0x111, {84.50f, 12.00f, -87.50f}, {0.0f, 0.0f, 0.0f}, 0},
    {6, cR110::kRoom, 0x112, {-13.02f, -3.75f, 19.38f}, {0.0f, -2.09f, 0.0f}, 0},
    {7, cR110::kRoom, 0x112, {-29.37f, -4.14f, 10.33f}, {0.0f, -1.66f, 0.0f}, 0},
    {8, cR110::kRoom, 0x113, {-147.87f, -9.99f, 27.93f}, {0.0f, -0.44f, 0.0f}, 0},
    {9, cR110::kRoom, 0x113, {-185.68f, -16.24f, -2.70f}, {0.0f, 3.07f, 0.0f}, 0},
    {-1, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
};

constexpr int kR110Room = cR110::kRoom;
// The twenty breakables need a row each, numbered 0 to 19; UpdateTrapDoor looks them up by the
// same numbers.
#define ZV_R110_BM3D(n) {kR110Room, cR110::kBm003d, n, nullptr, kNo110, cR110::kTransformThrough, kNear110}
// gm01b5 has one row per number because its two hooks pass a different index to SetTransformed.
// Rows that share a hook, such as those with BridgeHook, take the same state from the same flag.
const ObjSetRule kRules110[] = {
    {kR110Room, cR110::kEt1100, kAll110, nullptr, kNo110, kNo110, kNear110},
    {kR110Room, cR110::kGm01be, kAll110, cR110::ShutterHook, kNo110, cR110::kTransformThrough, 0},
    {kR110Room, cR110::kGm01ba, 0, cR110::TransformGateHook, kNo110, cR110::kTfElevator, kNear110},
    {kR110Room, cR110::kGm0090, 0, cR110::KeyHolderHook, kNo110, cR110::kTfElevator, kNear110},
    {kR110Room, cR110::kGm012d, 0, cR110::KeyPoleHook, kNo110, cR110::kTfElevator, kNear110},
    {kR110Room, cR110::kGm01bc, 0, nullptr, kNo110, cR110::kTransformTransEnd, kNear110},
    {kR110Room, cR110::kGm00a0, 0, nullptr, kNo110, cR110::kTfElevator, 0},
    {kR110Room, cR110::kGm01b0, 38, nullptr, kNo110, cR110::kTransformThrough, 0},
    {kR110Room, cR110::kGm01b5, 1, cR110::TransformDeviceHook1, kNo110, cR110::kInDoorClose, kNear110},
    {kR110Room, cR110::kGm01b5, 0, cR110::TransformDeviceHook0, kNo110, cR110::kTfElevatorR111In, kNear110},
    {kR110Room, cR110::kGm0228, 0, cR110::StationGateHook, kNo110, cR110::kTfElevator, kNear110},
    {kR110Room, cR110::kGm0229, 0, cR110::StationGateHook, kNo110, cR110::kTfElevator, kNear110},
    {kR110Room, cR110::kBm0013, kAll110, nullptr, kNo110, cR110::kInDoorClose, 0},
    {kR110Room, cR110::kBm0025, kAll110, nullptr, kNo110, cR110::kInDoorClose, 0},
    {kR110Room, cR110::kBg0011, kAll110, nullptr, kNo110, cR110::kInDoorClose, 0},
    {kR110Room, cR110::kBg0009, kAll110, nullptr, kNo110, cR110::kInDoorClose, 0},
    {kR110Room, cR110::kIt0202, 8, nullptr, cR110::kTfElevator, cR110::kInDoorClose, kHeld110},
    {kR110Room, cR110::kGm010c, kAll110, nullptr, cR110::kTfElevator, cR110::kInDoorClose, 0},
    {kR110Room, cR110::kGm010c + 1, kAll110, nullptr, cR110::kTfElevator, cR110::kInDoorClose, 0},
    {kR110Room, cR110::kGm010c + 2, kAll110, nullptr, cR110::kTfElevator, cR110::kInDoorClose, 0},
    {kR110Room, cR110::kGm010c + 3, kAll110, nullptr, cR110::kTfElevator, cR110::kInDoorClose, 0},
    {kR110Room, cR110::kGm0170, 1, cR110::DoorHook, kNo110, cR110::kBossBattleExec, 0},
    {kR110Room, cR110::kGm017f, 37, cR110::BossLinkHook, kNo110, kNo110, 0},
    {kR110Room, cR110::kGm01b9, kAll110, nullptr, cR110::kStationBattleEnd, kNo110, 0},
    {kR110Room, cR110::kGm0180, 30, cR110::BossHook, cR110::kStationBattleEnd, cR110::kBossReadEnd, kNear110},
    {kR110Room, cR110::kPl0019, 30, nullptr, cR110::kStationBattleEnd, cR110::kBossBattleEnd, kNear110},
    {kR110Room, cR110::kEt0080, 30, nullptr, cR110::kBossReadEnd, kNo110, 0},
    {kR110Room, cR110::kIt0400, 30, nullptr, cR110::kBossReadEnd, kNo110, 0},
    {kR110Room, cR110::kEt0100, kAll110, nullptr, kNo110, cR110::kVizudBridgeEnd, 0},
    {kR110Room, cR110::kGm0185, 34, cR110::BridgeHook, kNo110, kNo110, 0},
    {kR110Room, cR110::kGm0186, 35, cR110::BridgeHook, cR110::kVizudBridgeEnd, kNo110, 0},
    {kR110Room, cR110::kGm017e, 31, cR110::StairGimmickHook, cR110::kStationBattleEnd, kNo110, kNear110},
    {kR110Room, cR110::kGm017d, 32, nullptr, cR110::kStationBattleEnd, kNo110, kNear110},
    {kR110Room, cR110::kGm0140, 33, cR110::BridgeHook, kNo110, kNo110, 0},
    {kR110Room, cR110::kBm0026, 36, cR110::BreakableHook, kNo110, kNo110, 0},
    {kR110Room, cR110::kPl0044, 60, nullptr, cR110::kStationBattleEnd, cR110::kBossBattleEnd, 0},
    {kR110Room, cR110::kPl0044, 61, nullptr, cR110::kStationBattleEnd, cR110::kBossBattleEnd, 0},
    {kR110Room, cR110::kGm01b2, kAll110, nullptr, kNo110, cR110::kTransformThrough, 0},
    {kR110Room, cR110::kGm000e, kAll110, nullptr, kNo110, cR110::kTransformThrough, 0},
    {kR110Room, cR110::kBg0010, kAll110, nullptr, kNo110, cR110::kTransformThrough, 0},
    {kR110Room, cR110::kBg0002, kAll110, nullptr, kNo110, cR110::kTransformThrough, 0},
    ZV_R110_BM3D(0), ZV_R110_BM3D(1), ZV_R110_BM3D(2), ZV_R110_BM3D(3), ZV_R110_BM3D(4),
    ZV_R110_BM3D(5), ZV_R110_BM3D(6), ZV_R110_BM3D(7), ZV_R110_BM3D(8), ZV_R110_BM3D(9),
    ZV_R110_BM3D(10), ZV_R110_BM3D(11), ZV_R110_BM3D(12), ZV_R110_BM3D(13), ZV_R110_BM3D(14),
    ZV_R110_BM3D(15), ZV_R110_BM3D(16), ZV_R110_BM3D(17), ZV_R110_BM3D(18), ZV_R110_BM3D(19),
    {kR110Room, cR110::kBg0013, kAll110, nullptr, kNo110, cR110::kTfElevator, 0},
    {kR110Room, cR110::kEt0110, kAll110, nullptr, kNo110, cR110::kTfElevator, 0},
    {kR110Room, cR110::kBm0009, kAll110, nullptr, kNo110, cR110::kTfElevator, 0},
    {kR110Room, cR110::kBg0045, kAll110, nullptr, kNo110, cR110::kTfElevator, 0},
    {kR110Room, cR110::kBg0046, kAll110, nullptr, kNo110, cR110::kTfElevator, 0},
    {kR110Room, cR110::kBg1002, kAll110, nullptr, kNo110, cR110::kTfElevator, 0},
    {kR110Room, cR110::kPl010b, kAll110, nullptr, cR110::kPl010bFlag, cR110::kPl010bFlag, kHeld110},
    {-1, 0, 0, nullptr, -1, -1, 0},
};
#undef ZV_R110_BM3D

// The talk points (message area conditions of room 0x110).
const MessageAreaManager::cCondition kTalk110[] = {
    {27, kNo110, cR110::kEscortAStop, cR110::kEscortAStop, nullptr},
    {28, kNo110, cR110::kEscortBStop, cR110::kEscortBStop, nullptr},
    {17, kNo110, cR110::kInStationExec, cR110::kInStationCanExec, nullptr},
    {24, kNo110, cR110::kSetKey, kNo110, nullptr},
    {26, kNo110, cR110::kTransformTrans, kNo110, nullptr},
    {30, cR110::kShutter, kNo110, kNo110, nullptr},
    {16, kNo110, cR110::kTransformFirstExec, kNo110, cR110::GateNotTakenCondition},
    {33, cR110::kTransformFirstExec, cR110::kTransformThrough, kNo110, cR110::GateNotTakenCondition},
    {25, cR110::kTransformThrough, kNo110, kNo110, cR110::GateNotTakenCondition},
    {34, kNo110, cR110::kAppearKey, kNo110, nullptr},
    {0xFFFF, kNo110, kNo110, kNo110, nullptr},
};

// The hooks of the kind-0 list and of the room's own list.
struct cR110HookRow {
    // Kind 1 is registered under this room's id, any other kind under -1.
    int kind;
    int number;
    EventHooks hooks;
};
// Start registers and Release unregisters by walking this table, so a new row is covered at both
// ends.
const cR110HookRow kR110Hooks[] = {
    {0, 35, {nullptr, cR110::Event35Frame, nullptr, cR110::Event35End}},
    {0, 9, {nullptr, cR110::BossCutFrame, nullptr, cR110::BossCutEnd}},
    {0, 82, {nullptr, cR110::BossEndFrame, nullptr, nullptr}},
    {1, 55, {nullptr, nullptr, cR110::Event55Cue, cR110::Event55End}},
    {1, 65, {nullptr, nullptr, cR110::Event55Cue, nullptr}},
    {1, 56, {nullptr, nullptr, cR110::PassersByCue, nullptr}},
    {1, 192, {nullptr, nullptr, cR110::ItemCue, nullptr}},
    {1, 42, {cR110::BossPoseStart, nullptr, cR110::BossPoseCue, nullptr}},
    {1, 176, {cR110::BridgeStart, cR110::BridgeFrame, cR110::BridgeCue, cR110::BridgeEnd}},
    {1, 161, {cR110::BridgeBlendStart, cR110::BridgeBlendFrame, nullptr, cR110::BridgeBlendEnd}},
};

// The crowd of 13 (placement words 22, 23, 26, 27 and on): the first and
// last points are the room's own, the others spread evenly between them.
struct cCrowdPoint {
    float x, y, z, yaw;
    // Handed to the spawn as its spawnWordA.
    std::uint32_t word;
};
// The array is sized by kCrowd13: with fewer rows than that, the rest would be zero and would
// still be spawned, at the origin.
constexpr cCrowdPoint kCrowdOf13[cR110::kCrowd13] = {
    {37.0f, -37.0f, -180.0f, 0.0f, 22},   {39.5f, -37.6f, -183.5f, 0.5f, 23},  {41.0f, -38.2f, -187.0f, 1.2f, 26},
    {43.0f, -38.6f, -190.0f, 2.0f, 27},   {44.5f, -39.0f, -193.5f, 2.8f, 28},  {46.0f, -39.4f, -197.0f, -2.6f, 29},
    {47.5f, -39.8f, -200.0f, -1.8f, 30},  {49.0f, -40.2f, -203.5f, -1.0f, 31}, {50.5f, -40.6f, -207.0f, -0.3f, 32},
    {52.0f, -41.0f, -210.0f, 0.4f, 33},   {53.5f, -41.3f, -213.0f, 1.1f, 34},  {55.0f, -41.7f, -216.0f, 1.9f, 35},
    {57.0f, -42.0f, -219.0f, 2.7f, 36},
};

int SceneFlag110(const cRoom& room, int n)
{
    return room.TestSceneFlag(n, 1);
}

// Any non-zero value counts as on, so callers can pass a flag or a condition directly.
void Collision110(int on, int group, int room = cR110::kRoom)
{
    SetRoomCollisionParam(on != 0 ? 1 : 0, group, room);
}

void CameraArea110(int on, int area)
{
    SetRoomCameraTrackParam(on != 0 ? 1 : 0, area, cR110::kRoom);
}

// Looks among the placed objects first and falls back to the first object with this id, so it can
// also find one that did not come from the placement list.
cObj* AnyPlaced110(std::uint32_t id, int room = cR110::kRoom)
{
    if (cGameObj* o = cR110::Placed(id, -1, room))
        return o;
    return ObjManager::FindByIdIndex(id, 0);
}

} // namespace

// ---- the shared helpers

cGameObj* cR110::Placed(std::uint32_t id, int entry, int room)
{
    return OpeningRooms::FindPlaced(id, entry, room);
}

int cR110::Flag(int n)
{
    return IsProgressFlagSet(n);
}

// Returns 1 while the script bit is clear. The rules in Update that start a sequence ask this
// first, so that they wait while a script has control.
int cR110::NoScriptControl()
{
    return GameFlags::Test(kControlWord, kScriptBit) ? 0 : 1;
}

int cR110::ControlAllowed()
{
    return GameFlags::Test(kControlWord, kControlAllowedBit) ? 0 : 1;
}

// Keeps the health between half the maximum and the maximum. With a maximum of 1000, a saved 200
// becomes 500, 800 stays 800 and 1200 becomes 1000.
int cR110::StairEnemyHealth(int saved, int maximum)
{
    const int half = maximum / 2;
    return saved > half ? std::min(saved, maximum) : half;
}

// The statics belong to the class and not to one room object, so without this a second visit would
// begin with the references and the crowd mark of the first.
void cR110::ClearStatics()
{
    for (cObjRef& r : statics.passersBy)
        r.Set(nullptr);
    statics.spare.Set(nullptr);
    statics.bridgeEnemy.Set(nullptr);
    statics.blendFrames = 0;
    statics.cameraBlend = 0.0f;
    statics.crowd13Spawned = 0;
}

const cEntryPlacementRow* cR110::EntryPlacements()
{
    return kPlacements110;
}

const ObjSetRule* cR110::PlacementRules()
{
    return kRules110;
}

const MessageAreaManager::cCondition* cR110::TalkPoints()
{
    return kTalk110;
}

// A gate that is not placed gives 0, the same as a used one, so the talk points with this
// condition need the gate to exist.
int cR110::GateNotTakenCondition()
{
    cObj* gate = Placed(kGm01ba, 0, -1);
    return gate != nullptr && Gm::IsGateUsed(gate) == 0 ? 1 : 0;
}

// ---- flags and phases

void cR110::RegisterFlags()
{
    // Groups 0 to 9 match the ten start points. The order of the calls counts: a flag belongs
    // below the SetPhaseGroup call of its own group.
    SetPhaseGroup(0);
    SceneFlagRegisterName(kStart, "SCE_FLAG_START");
    SceneFlagRegisterName(kShutter, "SCE_FLAG_SHUTTER");
    SetPhaseGroup(1);
    SceneFlagRegisterName(kTransformFirstExec, "SCE_FLAG_TRANSFORM_FIRST_EXEC");
    SceneFlagRegisterName(kTransformThrough, "SCE_FLAG_TRANSFORM_THROUGH");
    SceneFlagRegisterName(kAppearKey, "SCE_FLAG_APPEAR_KEY");
    SceneFlagRegisterName(kSetKey, "SCE_FLAG_SET_KEY");
    SetPhaseGroup(2);
    SceneFlagRegisterName(kInStationCanExec, "SCE_FLAG_IN_STATION_BATTLE_CAN_EXEC");
    SceneFlagRegisterName(kInStationExec, "SCE_FLAG_IN_STATION_BATTLE_EXEC");
    SceneFlagRegisterName(kInStationEnd, "SCE_FLAG_IN_STATION_BATTLE_END");
    SetPhaseGroup(3);
    SceneFlagRegisterName(kTransformTrans, "SCE_FLAG_TRANSFORM_TRANS");
    SceneFlagRegisterName(kTransformTransEnd, "SCE_FLAG_TRANSFORM_TRANS_END");
    SceneFlagRegisterName(kEv8eRead, "SCE_FLAG_EV8E_READ");
    SetPhaseGroup(4);
    SceneFlagRegisterName(kTfElevator, "SCE_FLAG_TF_ELEVATOR");
    SceneFlagRegisterName(kTfElevatorR115Out, "SCE_FLAG_TF_ELEVATOR_R115_OUT");
    SceneFlagRegisterName(kTfElevatorR111In, "SCE_FLAG_TF_ELEVATOR_R111_IN");
    SetPhaseGroup(5);
    SceneFlagRegisterName(kShowShopCircle, "SCE_FLAG_SHOW_SHOP_CIRCLE");
    SceneFlagRegisterName(kEv8eRelease, "SCE_FLAG_EV8E_RELEASE");
    SceneFlagRegisterName(kEv02Read, "SCE_FLAG_EV02_READ");
    SetPhaseGroup(6);
    SceneFlagRegisterName(kStationBattle, "SCE_FLAG_STATION_BATTLE");
    SceneFlagRegisterName(kStationBattleVizud, "SCE_FLAG_STATION_BATTLE_VIZUD");
    SceneFlagRegisterName(kStationBattleEnd, "SCE_FLAG_STATION_BATTLE_END");
    SceneFlagRegisterName(kEv02Release, "SCE_FLAG_EV02_RELEASE");
    SceneFlagRegisterName(kStationBattleRead, "SCE_FLAG_STATION_BATTLE_READ");
    SceneFlagRegisterName(kEva9Read, "SCE_FLAG_EVA9_READ");
    SceneFlagRegisterName(kEva9Release, "SCE_FLAG_EVA9_RELEASE");
    SetPhaseGroup(7);
    SceneFlagRegisterName(kWeaponHelpEnd, "SCE_FLAG_STATION_WEAPON_HELP_END");
    SceneFlagRegisterName(kInDoorClose, "SCE_FLAG_IN_DOOR_CLOSE");
    SceneFlagRegisterName(kBossEventExec, "SCE_FLAG_BOSS_EVENT_EXEC");
    SceneFlagRegisterName(kBossBattleExec, "SCE_FLAG_BOSS_BATTLE_EXEC");
    SceneFlagRegisterName(kBossReadEnd, "SCE_FLAG_BOSS_READ_END");
    SceneFlagRegisterName(kBossBattleEnd, "SCE_FLAG_BOSS_BATTLE_END");
    SetPhaseGroup(8);
    SceneFlagRegisterName(kVizudBridgeExec, "SCE_FLAG_VIZUD_BRIDGE_EXEC");
    SceneFlagRegisterName(kVizudBridgeEnd, "SCE_FLAG_VIZUD_BRIDGE_END");
    SetPhaseGroup(9);
    SceneFlagRegisterName(kVizudBattleEnd, "SCE_FLAG_VIZUD_BATTLE_END");
}

// Settles milestones that were left halfway, since the task or motion that would have finished
// them is not running when a phase starts.
void cR110::OnStartPhase()
{
    // Permission without a started battle is withdrawn, so it has to be given again before
    // UpdateBattleStarts can act on it.
    if (!Flag(kInStationExec))
        ClearProgressFlag(kInStationCanExec);
    if (Flag(kTransformTrans))
        SetProgressFlag(kTransformTransEnd);
    // The trap counts as fallen, so UpdateTrapDoor does not wait for a fall that will not be
    // played again.
    if (Flag(kTrapOpened))
        SetProgressFlag(kTrapDone);
    if (Flag(kStationBattleEnd))
        GameFlags::SetBits(kStationWord, kStationEndBit);
}

// ---- the placement hooks

void cR110::ShutterHook(cObj* o)
{
    // UpdateShutter starts the same action 1 with a last argument of 0 when the shutter opens in
    // play; a shutter that was already opened gets 2.
    if (o != nullptr && Flag(kShutter))
        o->SetAction(cObj::kModeNormal, 1, 0, 2);
}

void cR110::TransformGateHook(cObj* o)
{
    if (Flag(kTransformFirstExec))
        Gm::SetUsed(o);
}

void cR110::KeyHolderHook(cObj* o)
{
    Gm::SetKeyOption(o);
}

void cR110::KeyPoleHook(cObj* o)
{
    if (o == nullptr || !Flag(kSetKey))
        return;
    // The key already set: the pole's motion from its last frame, action 2.
    Gm::Raise(o, Gm::kKeySet);
    // The flag test makes the cast valid. The motion is stepped only when PlayMotionFile reports
    // success, while action 2 is set either way.
    if ((o->flags.load() & cObj::kFlagGameObj) != 0) {
        cGameObj* pole = static_cast<cGameObj*>(o);
        if (pole->PlayMotionFile("gm012d.dat\\gm012d_000.mot", 0.0f, -1.0f) != 0)
            pole->StepScriptMotion();
    }
    o->SetAction(cObj::kModeNormal, 2, 0, 0);
}

void cR110::TransformDeviceHook0(cObj* o)
{
    if (Flag(kTransformTrans))
        Gm::SetTransformed(o, 0);
}

void cR110::TransformDeviceHook1(cObj* o)
{
    if (Flag(kTransformTrans))
        Gm::SetTransformed(o, 1);
}

void cR110::StationGateHook(cObj* o)
{
    if (Flag(kInStationEnd))
        Gm::OpenGate(o);
}

// Set-up comes first, then closing, then locking. A door with kInDoorClose raised is locked here
// because UpdateDoor returns early once that flag is up.
void cR110::DoorHook(cObj* o)
{
    Gm::DoorSetUp(o);
    if (Flag(kInDoorClose)) {
        Gm::DoorClose(o);
        Gm::DoorLock(o);
    }
}

void cR110::BossLinkHook(cObj* o)
{
    if (Flag(kCrowdsOff))
        Gm::SetThrown(o);
}

// The boss stays active only between kBossBattleExec and kBossBattleEnd, and only while the hooks
// bit is clear. In every other case it is put to rest and its battle mode set to 0.
void cR110::BossHook(cObj* o)
{
    if (o == nullptr)
        return;
    if (Flag(kBossBattleEnd) || !Flag(kBossBattleExec) || GameFlags::Test(kControlWord, kHooksBit)) {
        o->Deactivate();
        Gm::SetBattleMode(o, 0);
    }
}

// Shared by gm0185, gm0186 and gm0140, so one flag decides for all three whether they are thrown
// or in place.
void cR110::BridgeHook(cObj* o)
{
    if (Flag(kVizudBridgeEnd))
        Gm::SetThrown(o);
    else
        Gm::SetInPlace(o);
}

void cR110::StairGimmickHook(cObj* o)
{
    if (Flag(kVizudBattleEnd))
        Gm::StairFinished(o);
    else
        Gm::StairReady(o);
}

// After the boss battle the object is broken as soon as it is placed, so a later visit matches
// what happened before.
void cR110::BreakableHook(cObj* o)
{
    if (o != nullptr && Flag(kBossBattleEnd))
        ObjBreakPieces(o, -1);
}

// ---- the slots

void cR110::BeginLoad()
{
    // Remembers whether the pack was requested. The flags tested below may change while the room
    // runs, so Release goes by this and not by the flags.
    bossPackRequested = 0;
    if (Flag(kBossBattleEnd) && !Flag(kVizudBattleEnd)) {
        ObjFileManager::Request(static_cast<int>(kEm0071), 1, 0);
        bossPackRequested = 1;
    }
    HintManager::Load(kHintResource);
    // The two events are needed only before kStart is up. IsReady uses the same condition and must
    // change together with this one.
    if (!Flag(kStart)) {
        PreloadEvent(0, kEvent101Of110);
        PreloadEvent(0, kEvent35Of110);
    }
}

int cR110::IsReady()
{
    if (bossPackRequested != 0 && ObjFileManager::IsReady(static_cast<int>(kEm0071), 1) == 0)
        return 0;
    if (HintManager::IsLoaded() == 0)
        return 0;
    if (Flag(kStart))
        return 1;
    // Calling PreloadEvent again serves as the poll, with non-zero taken as ready. Event 35 is not
    // asked about until 101 is ready.
    return PreloadEvent(0, kEvent101Of110) != 0 && PreloadEvent(0, kEvent35Of110) != 0 ? 1 : 0;
}

// Runs after IsReady has returned 1. It clears the leftovers of an earlier visit first, then sets
// collision, cameras and crowds from the progress flags, and registers the event hooks last.
void cR110::Start()
{
    ClearStatics();
    Gm::Reset();
    Pl0044Partner::Reset();
    // Points straight into the checkpoint's scratch bytes, so whatever is written through it lands
    // in the checkpoint. The room does not own this memory.
    savedHealth = reinterpret_cast<std::int32_t*>(gGameProgress.checkpoint.scratch);
    statics.cameraBlend = 0.0f;

    // Group 33 is switched off only once both the bridge and the boss battle are done; either one
    // alone leaves it on.
    Collision110(!(Flag(kVizudBridgeEnd) && Flag(kBossBattleEnd)), 33);
    Collision110(0, 34);
    Collision110(0, 35);
    // Group 30 is on only while the boss battle is under way.
    Collision110(Flag(kBossBattleExec) && !Flag(kBossBattleEnd), 30);

    cameraDistanceLatch = 0;
    battleEnemy.Set(nullptr);
    messageCountdown = 0;

    for (int i = 0; i < kCrowds; ++i)
        crowds[i].Init(i);
    crowds[0].SetWanted(!Flag(kCrowdsOff));
    crowds[1].SetWanted(!Flag(kCrowdsOff));
    crowds[2].SetWanted(!Flag(kTransformThrough));

    // Object 39 of room 0x113 is shown until the bridge sequence has ended.
    SetRoomObjectDisplayParam(Flag(kVizudBridgeEnd) ? 0 : 1, 39, kRoom113);
    if (Flag(kBossBattleEnd) && !Flag(kVizudBridgeEnd))
        CameraArea110(1, 1);
    Collision110(0, 50);
    SetRoomObjectDisplayParam(1, 60, kRoom113);
    SetRoomObjectDisplayParam(0, 61, kRoom113);
    CameraArea110(0, 3);
    CameraArea110(0, 4);
    CameraArea110(0, 5);

    ObjManager::DisableCollisionOfGroup(kRoom113, 3);
    CameraManager::MainCamera().ResetBehindPlayer(0);

    ledgeHint = 0;
    keyWeapon.Set(nullptr);
    help2Frames = 0;
    helpRunning[0] = helpRunning[1] = 0;
    helpRuns[0] = helpRuns[1] = 0;
    lastHelp = -1;
    hillSide = 0;
    hillFrames = 0;
    gateDone[0] = gateDone[1] = 0;
    gateTime[0] = gateTime[1] = 0.0f;
    lastStairHits = 0;

    // One task per escort, told apart by the argument 0 or 1. Each is skipped when its own stop
    // flag is up, and both are skipped once kTransformThrough is.
    if (!Flag(kTransformThrough) && !Flag(kEscortAStop))
        StartScriptTask(&cR110::EscortTask, 0);
    if (!Flag(kTransformThrough) && !Flag(kEscortBStop))
        StartScriptTask(&cR110::EscortTask, 1);

    const int phase = SceneManager::GetEntry();
    if (phase >= 1 && phase <= 4)
        SoundBgmPlay(0, 1, 0);
    if (Flag(kStationBattleEnd))
        EnableEnemySet110(20);
    if (Flag(kShowShopCircle))
        SoundAreaControl(kRoom, 1, 2);

    // Kind 0 rows are registered under -1 and not under this room, so Release has to take them out
    // again.
    for (const cR110HookRow& r : kR110Hooks)
        RegisterEventHooks(r.kind, r.kind == 1 ? kRoom : -1, r.number, r.hooks);
    HwDebugPrint("[cR110] start (phase %d)\n", phase);
}

// Update. In: the progress flags 257-310, the room's scene flags, the
// placed gimmicks and the player; state: the crowds, the hill and help
// counters. Out: the room parameters, GameFlags word 18 bits, the flags
// of the milestones reached and one scenario task per milestone.
void cR110::Update()
{
    UpdateFilterZones();
    UpdateCrowds();
    UpdateCrowd13();
    if (SceneFlag110(*this, 90) || SceneFlag110(*this, 91) || SceneFlag110(*this, 93) || SceneFlag110(*this, 94) ||
        SceneFlag110(*this, 95))
        CameraManager::MainCamera().RaiseAreaOption(0x10000);
    UpdateRoomWords();
    UpdateShutter();
    UpdateTrapDoor();
    if (Flag(kStationBattle) && Flag(kStationBattleEnd) && ObjAllPiecesBroken(AnyPlaced110(kBm0025)))
        SoundAreaSetLevel(kRoom, 1, 0, -1.0f, 1.0f);
    UpdateWaterPlane();
    Collision110(Flag(kVizudBattleEnd), 31);
    // Group 32 stays on until gm017d number 32 reports its stair open.
    Collision110(Gm::IsStairOpen(Placed(kGm017d, 32)) == 0, 32);
    Collision110(0, 20);
    UpdateDoor();
    // The two help bits must not be up together; when they are, the second one stays.
    if (GameFlags::Test(kRoomWord, kHelp1Bit) && GameFlags::Test(kRoomWord, kHelp2Bit))
        GameFlags::ClearBits(kRoomWord, kHelp1Bit);
    if (Flag(kTrapOpened))
        SetPlacementHold(kIt0303, 0, 0);
    UpdateWeaponHelps();
    if (Flag(kStationBattleEnd)) {
        // While scene flag 62 is up both run counts are held at 2 and the end flag waits. The
        // first frame without it raises kWeaponHelpEnd and ends this branch for good.
        if (!Flag(kWeaponHelpEnd)) {
            if (SceneFlag110(*this, 62))
                helpRuns[0] = helpRuns[1] = 2;
            else
                SetProgressFlag(kWeaponHelpEnd);
        }
        // Saves once, when enemy set 20 is cleared. UpdateDoor has already run this frame and
        // raises the same flag when the door has closed, so in that case no save is made here.
        if (!Flag(kRestart0Saved) && IsEnemySetCleared(20) != 0) {
            SetProgressFlag(kRestart0Saved);
            SoundRequestClearFlag();
            SaveRestart(0);
        }
    }
    if (!Flag(kAreaTitle1) && SceneFlag110(*this, 57)) {
        SetProgressFlag(kAreaTitle1);
        ShowAreaTitle(1);
    }
    // Script control is taken before the task starts. kStart is not raised here, so the condition
    // stays open until something else raises it or takes control.
    if (!Flag(kStart) && NoScriptControl()) {
        ScenarioManager::BeginScriptControl(0);
        StartScriptTask(&cR110::IntroTask, 0);
    }
    // Two outcomes: a used gate raises kTransformFirstExec, and reaching scene flag 81 with the
    // gate unused raises kTransformThrough. When the gate is not placed neither is touched.
    if (cObj* gate = Placed(kGm01ba, 0, -1)) {
        if (!Flag(kTransformFirstExec) && Gm::IsGateUsed(gate))
            SetProgressFlag(kTransformFirstExec);
        if (!Flag(kTransformThrough) && SceneFlag110(*this, 81) && !Gm::IsGateUsed(gate))
            SetProgressFlag(kTransformThrough);
    }
    if (!Flag(kAppearKey))
        KeyAppear();
    UpdateKeyPole();
    UpdateLedgeHint();
    if (SceneFlag110(*this, 85))
        ReleaseItemPlacement(kIt0400, 0);
    UpdateBattleStarts();
    UpdateTransform();
    UpdateStairsCamera();
    if (!Flag(kShowShopCircle) && Flag(kTfElevator) &&
        (SceneFlag110(*this, 52) || SceneFlag110(*this, 53) || SceneFlag110(*this, 54))) {
        ScenarioManager::BeginScriptControl(0);
        StartScriptTask(&cR110::ShowShopTask, 0);
    }
    if (!Flag(kStationBattle) && NoScriptControl() && SceneFlag110(*this, 1)) {
        StartScript(&cR110::StationBattleTask, 0, 0);
    }
    if (!Flag(kBossEventExec) && NoScriptControl() && SceneFlag110(*this, 28)) {
        StartScript(&cR110::BossBattleTask, 0, 0);
    }
    // Runs between the end of the boss battle and the bridge. Restart 4 is saved while
    // kVizudBridgeExec is still down; raising the flag then closes this condition before the next
    // frame, so the task starts only once.
    if (Flag(kBossBattleEnd) && !Flag(kVizudBridgeEnd) && !Flag(kVizudBridgeExec) && NoScriptControl() &&
        SceneFlag110(*this, 43)) {
        SaveRestart(4);
        SetBattleStateFlag8(1);
        SetProgressFlag(kVizudBridgeExec);
        StartScriptTask(&cR110::VizudBridgeTask, 0);
    }
    if (Flag(kVizudBridgeEnd) && !Flag(kStairBattleStarted) && NoScriptControl() && SceneFlag110(*this, 13)) {
        SetBattleStateFlag8(1);
        StartScriptTask(&cR110::StairBattleTask, 0);
    }
    if (Flag(kVizudBridgeEnd))
        SetPlacementBlockById(kGm0185, 1);
    // Comes last, so an object that retired during the rules above is dropped in this same frame.
    ForgetRetired();
}

void cR110::Release()
{
    // Gives the pack back only if BeginLoad asked for it, and resets the mark so a second call
    // does not release it twice.
    if (bossPackRequested != 0) {
        ObjFileManager::Release(static_cast<int>(kEm0071), 1, 0);
        bossPackRequested = 0;
    }
    HintManager::Unload();
    for (RoomCrowd& c : crowds)
        c.Release();
    GameFlags::ClearBits(kRoomWord, kBossRunBit);
    // The bridge and stair starts raise this battle state; it is dropped here in case the room is
    // left before they finish.
    SetBattleStateFlag8(0);
    for (const cR110HookRow& r : kR110Hooks)
        UnregisterEventHooks(r.hooks);
    ClearStatics();
    Gm::Reset();
}

void cR110::OnMessage(int message, int)
{
    // Message 6 pays out once. The flag goes up before the money is added, so a repeated message
    // returns here.
    if (message != 6 || Flag(kMessage6Paid))
        return;
    SetProgressFlag(kMessage6Paid);
    AddCurrency(10000);
    SoundPlaySe("core", 272);
}

// ---- the rules

void cR110::UpdateFilterZones()
{
    const int on = GameFlags::Test(kControlWord, kScriptBit | kHooksBit) ? 0 : 1;
    for (int zone = 0; zone < 3; ++zone)
        SetRoomFilterParam2(on, zone, kRoom113);
}

void cR110::UpdateCrowds()
{
    // The wanted and spawning states are set before each crowd's Update, so the crowd acts on this
    // frame's flags and not on the last frame's.
    crowds[0].SetWanted(!Flag(kCrowdsOff) && SceneFlag110(*this, 11));
    crowds[1].SetWanted(!Flag(kCrowdsOff) && SceneFlag110(*this, 11));
    crowds[2].SetWanted(!Flag(kTransformThrough));
    // Both placements are blocked unless scene flag 19 is up.
    SetPlacementBlock(kBm0052, 1, SceneFlag110(*this, 19) ? 0 : 1);
    SetPlacementBlock(kBm0053, 1, SceneFlag110(*this, 19) ? 0 : 1);
    // Spawning needs kTfElevator and pauses during the station battle: it runs before
    // kStationBattle is up and again after kStationBattleEnd. Crowd 0 also stops while scene flag
    // 70 is up.
    const int station = Flag(kTfElevator) && (!Flag(kStationBattle) || Flag(kStationBattleEnd));
    crowds[0].SetSpawning(station && !SceneFlag110(*this, 70));
    crowds[0].Update();
    crowds[1].SetSpawning(station);
    crowds[1].Update();
    crowds[2].SetSpawning(!Flag(kTransformThrough));
    crowds[2].Update();
}

void cR110::UpdateCrowd13()
{
    // Waits until the model pack is ready, and gives up for good once kTfElevator is raised.
    if (statics.crowd13Spawned != 0 || Flag(kTfElevator) || ObjFileManager::IsReady(static_cast<int>(kPl0101), 0) == 0)
        return;
    // Raised before the loop, so a member that could not be created is not tried again on a later
    // frame.
    statics.crowd13Spawned = 1;
    for (const cCrowdPoint& p : kCrowdOf13) {
        ObjSpawnInfo spawn;
        spawn.position = D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
        spawn.angles[1] = p.yaw;
        spawn.spawnWordA = p.word;
        if (cObj* o = OpeningRooms::Create(kPl0101, &spawn))
            o->SetMeshFlag2(1);
    }
    HwDebugPrint("[cR110] crowd of %d made\n", kCrowd13);
}

// Every bit is written on every frame, up or down, so each one falls by itself when its condition
// ends and no other code has to clear it.
void cR110::UpdateRoomWords()
{
    const auto word = [](std::uint32_t bit, bool on) {
        if (on)
            GameFlags::SetBits(kRoomWord, bit);
        else
            GameFlags::ClearBits(kRoomWord, bit);
    };
    const bool stairs = Flag(kStairBattleStarted) && !Flag(kVizudBattleEnd);
    word(kStationBit, Flag(kStationBattle) && !Flag(kStationBattleEnd));
    word(kFirstBossBit, SceneFlag110(*this, 43) && Flag(kBossBattleExec) && !Flag(kBossBattleEnd));
    word(kStairRoomBit, SceneFlag110(*this, 42) && stairs);
    // Up during the stair battle, in the area of scene flag 44, while gm017d has taken at most one
    // hit.
    word(kStairCountBit, Gm::HitCount(Placed(kGm017d, 32)) <= 1 && SceneFlag110(*this, 44) && stairs);
}

void cR110::UpdateShutter()
{
    // Follows the flag as it stood at the start of the call, so opening the shutter below reaches
    // the collision on the next frame.
    Collision110(Flag(kShutter), 51);
    if (Flag(kShutter) || !SceneFlag110(*this, 86))
        return;
    // The flag is raised only when a shutter was found; otherwise the rule tries again next frame.
    if (cObj* shutter = AnyPlaced110(kGm01be)) {
        shutter->SetAction(cObj::kModeNormal, 1, 0, 0);
        SetProgressFlag(kShutter);
    }
}

// Before kTfElevator there are two ways on. With kTransformThrough up, et0081 is held until the
// transform; without it, breaking all twenty bm003d opens the trap door. Collision group 60 goes
// off when the trap opens and comes back when the fall is done.
void cR110::UpdateTrapDoor()
{
    if (!Flag(kTfElevator)) {
        if (Flag(kTransformThrough)) {
            if (!Flag(kTransformTrans))
                SetPlacementHold(kEt0081, 1, 1);
        } else {
            int broken = 0;
            for (int i = 0; i < 20; ++i)
                broken += ObjAllPiecesBroken(Placed(kBm003d, i)) ? 1 : 0;
            // Nineteen broken pieces are not enough. If the trap is not placed the flag stays down
            // and the count is made again next frame.
            if (broken == 20 && !Flag(kTrapOpened)) {
                if (cObj* trap = Placed(kGm01b0, 38)) {
                    // The action is not set a second time if the trap is already in it, as that
                    // could begin it afresh.
                    if (trap->action != 1)
                        trap->SetAction(cObj::kModeNormal, 1, 0, 0);
                    SetProgressFlag(kTrapOpened);
                    Collision110(0, 60);
                    HwDebugPrint("[cR110] trap door opened\n");
                }
            }
        }
    }
    if (Flag(kTrapOpened) && !Flag(kTrapDone) && !Flag(kShutter))
        if (Gm::IsFallDone(Placed(kGm01b0, 38))) {
            SetProgressFlag(kTrapDone);
            Collision110(1, 60);
        }
}

// Plays an effect when the camera's eye crosses the water surface or hovers within 0.1 of it, but
// only inside the box tested below.
void cR110::UpdateWaterPlane()
{
    const D3DXVECTOR4 eye = CameraManager::MainCamera().View().GetEye();
    if (eye.x >= 75.0f && eye.x <= 91.0f && eye.y >= -72.0f && eye.y <= -41.0f && eye.z >= -128.0f &&
        eye.z <= -86.0f) {
        int side = hillSide;
        // The second test wins inside the band: an eye 0.05 below the surface first gives side 1,
        // then side 0. Side 1 therefore remains only for an eye at least 0.1 below.
        if (eye.y < kWaterHeight + 0.1f)
            side = 1;
        if (eye.y > kWaterHeight - 0.1f)
            side = 0;
        const bool near = std::fabs(eye.y - kWaterHeight) < 0.1f;
        // Limits the effect to once in more than kWaterFrames frames. A crossing that comes too
        // soon still updates hillSide below, so it is not made up for later.
        if ((side != hillSide || near) && hillFrames > kWaterFrames) {
            EspManager::CallEffectOnObject(1, 80, nullptr, nullptr, -1, nullptr, 0);
            hillFrames = 0;
            HwDebugPrint("[cR110] water plane effect\n");
        }
        hillSide = side;
    }
    // Counts outside the box as well, and stops at the cap so that it cannot grow without end. The
    // cap must stay above kWaterFrames, or the effect could never play.
    hillFrames = std::min(hillFrames + 1, kWaterCap);
}

void cR110::UpdateDoor()
{
    if (!Flag(kStationBattleEnd) || Flag(kInDoorClose))
        return;
    cObj* door = Placed(kGm0170, 1);
    // Waits for the door to be fully closed; locking and the flags follow in one frame, after
    // which the early return above ends the rule.
    if (Gm::IsDoorClosed(door) == 0)
        return;
    Gm::DoorLock(door);
    SetProgressFlag(kInDoorClose);
    // Also marks restart 0 as saved, which keeps Update from saving it once the player is behind
    // the closed door.
    SetProgressFlag(kRestart0Saved);
}

void cR110::UpdateKeyPole()
{
    if (Flag(kSetKey))
        return;
    cObj* pole = Placed(kGm012d, 0, -1);
    if (pole == nullptr)
        return;
    // Checked each frame while the player is on the pole, from frame 58 of the pole motion on.
    if (gPlayer != nullptr && gPlayer->IsOnObject(pole) && PlayerStationWords().poleFrame >= 58.0f)
        BattleResultSeqSetFlag4();
    // kSetKey is not raised here, so this rule stays active until that flag goes up.
    if (Gm::IsKeySet(pole)) {
        StartScript(&cR110::SetKeyTask, 0, 0);
    }
}

void cR110::UpdateLedgeHint()
{
    // All of these must hold together: the transform not begun, no script, the right area, no
    // battle, and the player on the ground.
    if (Flag(kTransformTrans) || !NoScriptControl() || !SceneFlag110(*this, 82) || IsBattleIdle() == 0 ||
        ledgeHint != 0 || gPlayer == nullptr || gPlayer->groundFlag == 0)
        return;
    // Start resets this field, so the hint can appear once per run of the room.
    ledgeHint = 1;
    StartScriptTask(&cR110::LedgeHintTask, 0);
}

void cR110::UpdateTransform()
{
    if (!Flag(kTransformTrans)) {
        if (SceneFlag110(*this, 83) && gPlayer != nullptr && gPlayer->groundFlag != 0)
            if (auto* p = dynamic_cast<pl0000*>(gPlayer))
                p->EndSlowState(0);
        cObj* trigger = Placed(kGm01bc, 0);
        // Both the trigger and device 0 must be placed before the transform may begin.
        if (trigger != nullptr && Placed(kGm01b5, 0) != nullptr && Gm::IsTriggered(trigger)) {
            StartScript(&cR110::TransformTask, 0, 0);
        }
    }
    if (!Flag(kTfElevator)) {
        // Rewritten every frame until kTfElevator is up, even when the device is not yet ready.
        statics.elevatorArea = 1;
        if (NoScriptControl() && Gm::IsDeviceReady(Placed(kGm01b5, 0))) {
            StartScript(&cR110::ElevatorTask, 0, 0);
        }
    }
}

// Steers the camera by the player's height while on the stairs, and eases the steering in through
// cameraBlend.
void cR110::UpdateStairsCamera()
{
    if (!SceneFlag110(*this, 79) || Flag(kTfElevator) || gPlayer == nullptr) {
        // Outside the stairs the blend is set back to its start, so every new entry eases in again
        // and the camera does not jump.
        statics.cameraBlend = 0.02f;
        return;
    }
    cCamera& camera = CameraManager::MainCamera();
    const float h = gPlayer->Position().y;
    // Below -44 the pitch is fixed at -8 degrees. Above, it rises by 7 degrees per unit: height
    // -43 gives -1 and -42 gives 6. The two parts meet at -44, so there is no step.
    const float pitch = (h > -44.0f ? (h + 44.0f) * 7.0f - 8.0f : -8.0f) * kDegrees110;
    camera.SetPitch(pitch, kPi110 / 4.0f);
    // Falls from 1 at height -44 by 0.8 per unit, so -43 gives 0.2.
    camera.SetHeightParams(h > -44.0f ? 1.0f - (h + 44.0f) * 0.8f : 1.0f, statics.cameraBlend, 1.0f);
    camera.SetDistanceOverride(9.5f);
    // On the ground the blend goes from 0.02 to 1 in about 49 frames; in the air it grows a
    // hundred times slower, so a jump hardly moves it.
    statics.cameraBlend = std::min(1.0f, statics.cameraBlend + (gPlayer->groundFlag != 0 ? 0.02f : 0.0002f));
}

// Three starts in story order: the battle inside the station, its finisher, and a hint while the
// elevator is still waiting.
void cR110::UpdateBattleStarts()
{
    // Needs the permission that OnStartPhase may have withdrawn, and waits while the battle hold
    // bit is up.
    if (!Flag(kInStationExec) && Flag(kInStationCanExec) && !GameFlags::Test(kControlWord, kBattleHoldBit)) {
        StartScript(&cR110::InStationBattleTask, 0, 0);
    }
    if (Flag(kInStationEnd) && !Flag(kStationBattle) && NoScriptControl() && PlayerStationWords().finisher != 0)
        StartScript(&cR110::InStationFinisherTask, 0, 0x80000000);
    // Setting the countdown to 120 closes this condition until the count is back at zero, so the
    // hint does not start on every frame.
    if (Flag(kInStationEnd) && !Flag(kTfElevator) && NoScriptControl() && HudHintCondition() != 0 &&
        messageCountdown <= 0) {
        messageCountdown = 120;
        StartScriptTask(&cR110::InStationHintTask, 0);
    }
}

// A retired object can still be returned by its reference, so the retired state is tested as well
// as null before the reference is dropped.
void cR110::ForgetRetired()
{
    for (cObjRef& r : statics.passersBy)
        if (r.Get() != nullptr && r.Get()->IsRetired())
            r.Set(nullptr);
    if (statics.spare.Get() != nullptr && statics.spare.Get()->IsRetired())
        statics.spare.Set(nullptr);
}
