/*
 * Rebuilds and runs one game room from numbered progress flags. Start turns the flags into object
 * holds, collision groups, filters and crowd state; Update then applies small per-frame rules that
 * react to scene areas and set further flags, so a later Start reproduces what was reached. The
 * static tables give the entry points, the flag conditions for placing objects and the talk
 * conditions, and the placement hooks adjust an object according to the same flags. Values carried
 * between frames, such as the last player position and the restart marker, live in the room
 * object. Start must run before Update, and Release undoes the hook registration and the global
 * switches.
 */
#include "room/cR120.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "event/EventHookTables.h"
#include "event/EventSystem.h"
#include "gimmick/Chapter2Gimmicks.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/ObjSetTables.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/PlayerChapterWords.h"
#include "player/pl0000.h"
#include "room/OpeningRooms.h"
#include "room/PadCodeDriver.h"
#include "scene/EndingMode.h"
#include "state/GameProgress.h"
#include "scene/PlayerGuide.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/SceneFlagStore.h"
#include "scene/StageRoomState.h"
#include "sound/SoundApi.h"
#include "sound/SoundSituation.h"
#include "ui/FrontUi.h"

#include <cmath>

cR120::cStatics cR120::statics;

namespace {

namespace Gm2 = Chapter2Gimmicks;

constexpr std::int32_t kNo120 = -1;
// Entry number for rows and lookups that cover every entry of an id, as opposed to one numbered
// entry.
constexpr std::int32_t kAll120 = ObjSetRule::kAnyNumber;
constexpr std::uint32_t kHeld120 = ObjSetRule::kHeld;
constexpr std::uint32_t kNear120 = ObjSetRule::kAlwaysNear;
constexpr int kR120 = cR120::kRoom;
constexpr int kCottageEvent = 23;
constexpr float kCottageDistance = 8.5f;
// Angles here are in radians: this is -20 degrees, kPitchLimit120 is 45 degrees and kAimBlend120
// is 5 degrees.
constexpr float kCottagePitch = -0.34906584f;
constexpr float kPitchLimit120 = 0.78539816f;
constexpr float kAimBlend120 = 0.08726646f;
// An offset rather than a position: GuideRule adds it to the player's position, which puts the
// guide target about 10.7 units away. Its w is not used there.
const D3DXVECTOR4 kGuideDirection(-3.66f, 8.93f, 4.58f, 0.0f);
// The two points that CottageCameraRule compares the player's facing with. Only x and z count,
// because YawTo ignores height.
const D3DXVECTOR4 kCottageLookA(-180.0f, -30.0f, -76.7f, 1.0f);
const D3DXVECTOR4 kCottageLookB(-159.9f, -30.0f, -127.0f, 1.0f);

// The phase starts (area 0x120; yaw about y). Phase 1 starts at marker 1
// of room 0x12c, which the entry row leaves to the room's markers.
const cEntryPlacementRow kPlacements120[] = {
    {3, kR120, 0x12b, {-180.30f, -30.77f, -70.06f}, {0.0f, -3.05f, 0.0f}, 0},
    {4, kR120, 0x122, {-208.07f, -39.80f, -158.59f}, {0.0f, -1.61f, 0.0f}, 0},
    {5, kR120, 0x123, {-229.71f, -40.00f, -167.33f}, {0.0f, -2.74f, 0.0f}, 0},
    {6, kR120, 0x123, {-221.52f, -44.27f, -263.58f}, {0.0f, -2.48f, 0.0f}, 0},
    {7, kR120, 0x125, {-255.49f, -56.00f, -340.04f}, {0.0f, -2.97f, 0.0f}, 0},
    {8, kR120, 0x125, {-185.00f, -60.00f, -398.00f}, {0.0f, 1.57f, 0.0f}, 0},
    {9, kR120, 0x126, {-163.29f, -57.70f, -398.26f}, {0.0f, 1.57f, 0.0f}, 0},
    {-1, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
};

// Fills in the room and the cR120:: prefix, so a row names only the id, entry number, hook, two
// flag numbers and option bits. It is undefined after the table to keep it out of the rest of the
// file.
#define ZV_R120_ROW(id, n, hook, on, off, bits) {kR120, cR120::id, n, hook, on, off, bits}
// The on and off columns hold eFlag numbers, with kNo120 where a side has no flag. The gm016a row,
// for example, runs from 405 (kBazaarBattleVizud) to 426 (kCottageIn). Several ids have one row
// for a single entry and another for kAll120 with different flags, as gm0228 does, so check all
// rows of an id before changing one. The row with id -1 ends the table.
const ObjSetRule kRules120[] = {
    ZV_R120_ROW(kPl0019, 50, nullptr, kNo120, 392, kHeld120),
    ZV_R120_ROW(kGm0170, 2, nullptr, kNo120, 399, 0),
    ZV_R120_ROW(kBm0063, kAll120, nullptr, kNo120, 399, 0),
    ZV_R120_ROW(kBm0063, 0, nullptr, kNo120, 399, 0),
    ZV_R120_ROW(kGm0211, 5, nullptr, kNo120, 399, 0),
    ZV_R120_ROW(kBm002d, kAll120, nullptr, kNo120, 399, 0),
    ZV_R120_ROW(kBm0068, 4, nullptr, kNo120, 399, 0),
    ZV_R120_ROW(kBg0025, 4, nullptr, kNo120, 399, 0),
    ZV_R120_ROW(kBg01db, kAll120, nullptr, 396, 426, 0),
    ZV_R120_ROW(kEt0104, 4, nullptr, 396, 399, 0),
    ZV_R120_ROW(kEt0106, 4, nullptr, 396, 399, 0),
    ZV_R120_ROW(kIt0400, 4, nullptr, 396, 399, 0),
    ZV_R120_ROW(kGm0228, 4, nullptr, 395, 399, 0),
    ZV_R120_ROW(kGm0229, 4, nullptr, 395, 399, 0),
    ZV_R120_ROW(kBg01d3, 4, nullptr, 395, 399, 0),
    ZV_R120_ROW(kBg01d9, 4, nullptr, kNo120, 399, 0),
    ZV_R120_ROW(kBm0054, 4, nullptr, kNo120, 399, 0),
    ZV_R120_ROW(kGm01bb, kAll120, nullptr, kNo120, 400, 0),
    ZV_R120_ROW(kBg01d7, kAll120, nullptr, kNo120, 426, 0),
    ZV_R120_ROW(kPl0047, 14, nullptr, 399, 406, kNear120),
    ZV_R120_ROW(kBm0022, kAll120, nullptr, kNo120, 420, 0),
    ZV_R120_ROW(kBm0067, kAll120, nullptr, kNo120, 420, 0),
    ZV_R120_ROW(kBm000d, kAll120, nullptr, kNo120, 420, 0),
    ZV_R120_ROW(kBm006d, kAll120, nullptr, kNo120, 420, 0),
    ZV_R120_ROW(kGm016a, kAll120, cR120::TrainHook, 405, 426, 0),
    ZV_R120_ROW(kGm01e7, kAll120, nullptr, 405, 413, 0),
    ZV_R120_ROW(kGm0191, 6, cR120::TrainBattleGateHook, 405, 426, 0),
    ZV_R120_ROW(kGm0191, 9, nullptr, 410, 426, 0),
    ZV_R120_ROW(kIt0310, 9, nullptr, 413, 426, 0),
    ZV_R120_ROW(kBm0033, kAll120, cR120::BarrelHook, kNo120, 426, 0),
    ZV_R120_ROW(kGm0228, kAll120, cR120::BridgeGateHook, kNo120, 426, 0),
    ZV_R120_ROW(kGm0229, kAll120, nullptr, kNo120, 426, 0),
    ZV_R120_ROW(kGm01b6, kAll120, nullptr, 417, 426, 0),
    ZV_R120_ROW(kGm01b7, kAll120, nullptr, 417, 426, 0),
    ZV_R120_ROW(kGm00e0, kAll120, nullptr, 417, 426, 0),
    ZV_R120_ROW(kGm018c, 3, nullptr, 418, kNo120, kNear120),
    ZV_R120_ROW(kGm0170, kAll120, nullptr, 418, kNo120, 0),
    ZV_R120_ROW(kGm0180, 0, cR120::BossLinkHook, kNo120, kNo120, 0),
    ZV_R120_ROW(kEt0081, 9, nullptr, 410, 426, 0),
    ZV_R120_ROW(kEt0081, 8, nullptr, 418, 426, 0),
    ZV_R120_ROW(kBg01d4, 15, nullptr, 406, 426, 0),
    ZV_R120_ROW(kBg01d5, 15, nullptr, 406, 426, 0),
    ZV_R120_ROW(kBg01d8, 15, nullptr, 406, 426, 0),
    ZV_R120_ROW(kGm0090, kAll120, nullptr, kNo120, 426, 0),
    ZV_R120_ROW(kBm0014, kAll120, nullptr, kNo120, 426, 0),
    ZV_R120_ROW(kBm002d, kAll120, nullptr, kNo120, 426, 0),
    ZV_R120_ROW(kBm002e, kAll120, nullptr, kNo120, 426, 0),
    ZV_R120_ROW(kBm0059, kAll120, nullptr, kNo120, 426, 0),
    ZV_R120_ROW(kBm0064, kAll120, nullptr, kNo120, 426, 0),
    ZV_R120_ROW(kBg0005, kAll120, nullptr, kNo120, 426, 0),
    ZV_R120_ROW(kEt0101, kAll120, nullptr, kNo120, 426, 0),
    ZV_R120_ROW(kEt0104, kAll120, nullptr, kNo120, 426, 0),
    ZV_R120_ROW(kEt0080, kAll120, nullptr, kNo120, 426, 0),
    ZV_R120_ROW(kEt1101, kAll120, nullptr, kNo120, kNo120, kHeld120),
    ZV_R120_ROW(kEt1201, 0, nullptr, 406, 414, 0),
    ZV_R120_ROW(kEt1222, 0, nullptr, 428, kNo120, kNear120),
    {-1, 0, 0, nullptr, -1, -1, 0},
};
#undef ZV_R120_ROW

// The placement request point before the cliff walk.
ObjSetPreloadPoint gPoints120[] = {
    {{-327.0f, -26.0f, 328.0f, 1.0f}, kNo120, cR120::kCliffWalkBegin, 0, 0, 0, {}},
    {{0.0f, 0.0f, 0.0f, 0.0f}, -1, -1, 0, 0, 1, {}},
};

// Keys 9 and 10 share one condition function and hold kBridgeFirstExec in opposite columns, so
// that flag marks the change from one to the other. The 0xFFFF row ends the list.
constexpr MessageAreaManager::cCondition kTalk120[] = {
    {5, kNo120, cR120::kTrainRunaway, -1, nullptr},
    {9, kNo120, cR120::kBridgeFirstExec, -1, cR120::EventGateCondition},
    {10, cR120::kBridgeFirstExec, kNo120, -1, cR120::EventGateCondition},
    {0xFFFF, -1, -1, -1, nullptr},
};

// Accepts any non-zero value as on, so the result of Flag can be passed directly. Without a room
// argument it acts on room 0x120.
void Collision120(int on, int group, int room = kR120)
{
    SetRoomCollisionParam(on != 0 ? 1 : 0, group, room);
}

// Same convention as Collision120. Callers that handle keys 20 to 23 pass -1 for the room instead
// of using the default.
void Filter120(int on, int key, int room = kR120)
{
    SetRoomFilterParam(on != 0 ? 1 : 0, key, room);
}

// Looks an id up without fixing the entry number. The result can be null, which EventGateCondition
// tests before using it.
cObj* AnyPlaced120(std::uint32_t id)
{
    return cR120::Placed(id, kAll120, -2);
}

// Yaw about the y axis with zero along +z: a target straight towards +x gives about 1.57. The x
// difference comes first in atan2 for that reason, which matches the (sin, cos) forward vector in
// CottageCameraRule.
float YawTo(const D3DXVECTOR4& from, const D3DXVECTOR4& to)
{
    return std::atan2(to.x - from.x, to.z - from.z);
}

// The remainder brings the difference into the range -pi to pi, so angles on both sides of the
// wrap compare correctly. For 3.0 and -3.0 the difference 6.0 becomes about -0.28 and the gap is
// 0.28, not 6.0.
float AngleGap(float a, float b)
{
    return std::fabs(std::remainder(a - b, 6.2831853f));
}

} // namespace

// ---- the shared helpers

cGameObj* cR120::Placed(std::uint32_t id, int entry, int room)
{
    return OpeningRooms::FindPlaced(id, entry, room);
}

int cR120::Flag(int n)
{
    return IsProgressFlagSet(n);
}

// The sense is inverted: 1 means the script bit is clear and the player is in control.
int cR120::NoScriptControl()
{
    return GameFlags::Test(kControlWord, kScriptBit) ? 0 : 1;
}

// Resets the battle snapshot only; taskStarts is left as it is.
void cR120::ClearStatics()
{
    statics.trainBattleEnded = 0;
}

void cR120::CountStart(int task)
{
    // kTasks is the number of tasks and not a task itself, so it is rejected together with
    // negative values before the array is indexed.
    if (task >= 0 && task < kTasks)
        ++statics.taskStarts[task];
}

const cEntryPlacementRow* cR120::EntryPlacements()
{
    return kPlacements120;
}

const ObjSetRule* cR120::PlacementRules()
{
    return kRules120;
}

ObjSetPreloadPoint* cR120::PreloadPoints()
{
    return gPoints120;
}

const MessageAreaManager::cCondition* cR120::TalkPoints()
{
    return kTalk120;
}

int cR120::EventGateCondition()
{
    cObj* gate = AnyPlaced120(kGm01b6);
    // The null test comes first so that Has is never called without an object. A gate that is not
    // placed counts as condition not met and gives 0.
    return gate != nullptr && Gm2::Has(gate, Gm2::kActive) == 0 ? 1 : 0;
}

// ---- flags and phases

const char* const cR120::kPhaseNames[kPhases] = {
    "cR120::ePhaseChapter02Start",  "cR120::ePhaseChapter02JaenneBattle", "cR120::ePhaseChapter02Cliff",
    "cR120::ePhaseChapter02Gate",   "cR120::ePhaseChapter02Bazaar",       "cR120::ePhaseChapter02Train",
    "cR120::ePhaseChapter02Agora",  "cR120::ePhaseChapter02Coast",        "cR120::ePhaseChapter02Cottage",
    "cR120::ePhaseChapter02Action",
};

// Each SetPhaseGroup call applies to the names registered after it, so a flag must stay below the
// call of its own group. Groups 0 to 9 follow the order of kPhaseNames. Not every eFlag value is
// given a name here.
void cR120::RegisterFlags()
{
    SetPhaseGroup(0);
    SceneFlagRegisterName(kStart, "SCE_FLAG_START");
    SceneFlagRegisterName(kJaenneEncount, "SCE_FLAG_JAENNE_ENCOUNT");
    SceneFlagRegisterName(kEv10Release, "SCE_FLAG_EV10_RELEASE");
    SceneFlagRegisterName(kEv07Release, "SCE_FLAG_EV07_RELEASE");
    SceneFlagRegisterName(kEv62Read, "SCE_FLAG_EV62_READ");
    SceneFlagRegisterName(kEv62Release, "SCE_FLAG_EV62_RELEASE");
    SetPhaseGroup(1);
    SceneFlagRegisterName(kJaenneBattleBegin, "SCE_FLAG_JAENNE_BATTLE_BEGIN");
    SceneFlagRegisterName(kJaenneBattleEnd, "SCE_FLAG_JAENNE_BATTLE_END");
    SceneFlagRegisterName(kJaenneBattleReturn, "SCE_FLAG_JAENNE_BATTLE_RETURN");
    SceneFlagRegisterName(kCliffWalkBegin, "SCE_FLAG_CLIFF_WALK_BEGIN");
    SceneFlagRegisterName(kR12cRelease, "SCE_FLAG_R12C_RELEASE");
    SceneFlagRegisterName(kEv12Read, "SCE_FLAG_EV12_READ");
    SceneFlagRegisterName(kEv12Release, "SCE_FLAG_EV12_RELEASE");
    SceneFlagRegisterName(kEv08Read, "SCE_FLAG_EV08_READ");
    SceneFlagRegisterName(kEvabRead, "SCE_FLAG_EVAB_READ");
    SceneFlagRegisterName(kJaenneAfterEmRead, "SCE_FLAG_JAENNE_BATTLE_AFTER_EM_READ");
    SetPhaseGroup(2);
    SceneFlagRegisterName(kEvabRelease, "SCE_FLAG_EVAB_RELEASE");
    SceneFlagRegisterName(kCliffWalkEnd, "SCE_FLAG_CLIFF_WALK_END");
    SceneFlagRegisterName(kEv08Release, "SCE_FLAG_EV08_RELEASE");
    SetPhaseGroup(3);
    SceneFlagRegisterName(kTransformWallEndExec, "SCE_FLAG_TRANSFORM_WALL_END_EXEC");
    SceneFlagRegisterName(kTransformWallEnd, "SCE_FLAG_TRANSFORM_WALL_END");
    SceneFlagRegisterName(kR12dRead, "SCE_FLAG_R12D_READ");
    SceneFlagRegisterName(kEv13Read, "SCE_FLAG_EV13_READ");
    SceneFlagRegisterName(kTransformWallRelease, "SCE_FLAG_TRANSFORM_WALL_RELEASE");
    SceneFlagRegisterName(kInBazaarArea, "SCE_FLAG_IN_BAZAAR_AREA");
    SetPhaseGroup(4);
    SceneFlagRegisterName(kVavaEncount, "SCE_FLAG_VAVA_ENCOUNT");
    SceneFlagRegisterName(kBazaarBattleVizud, "SCE_FLAG_BAZAAR_BATTLE_VIZUD");
    SceneFlagRegisterName(kBazaarBattleBegin, "SCE_FLAG_BAZAAR_BATTLE_BEGIN");
    SceneFlagRegisterName(kR12dRelease, "SCE_FLAG_R12D_RELEASE");
    SceneFlagRegisterName(kEv13Release, "SCE_FLAG_EV13_RELEASE");
    SceneFlagRegisterName(kEv14Release, "SCE_FLAG_EV14_RELEASE");
    SceneFlagRegisterName(kEv15Release, "SCE_FLAG_EV15_RELEASE");
    SceneFlagRegisterName(kEv68Release, "SCE_FLAG_EV68_RELEASE");
    SceneFlagRegisterName(kBazaarBattleEnd, "SCE_FLAG_BAZAAR_BATTLE_END");
    SetPhaseGroup(5);
    SceneFlagRegisterName(kSeenTrainRunaway, "SCE_FLAG_SEEN_TRAIN_RUNAWAY");
    SceneFlagRegisterName(kTrainRunaway, "SCE_FLAG_TRAIN_RUNAWAY");
    SceneFlagRegisterName(kTrainEscapeStart, "SCE_FLAG_TRAIN_ESCAPE_START");
    SceneFlagRegisterName(kTrainEscapeEnd, "SCE_FLAG_TRAIN_ESCAPE_END");
    SceneFlagRegisterName(kTrainEscapeCheckEnd, "SCE_FLAG_TRAIN_ESCAPE_CHECK_END");
    SceneFlagRegisterName(kEm0030BattleBegin, "SCE_FLAG_EM0030_FIRST_BATTLE_BEGIN");
    SceneFlagRegisterName(kEm0030BattleEnd, "SCE_FLAG_EM0030_FIRST_BATTLE_END");
    SceneFlagRegisterName(kEva1Read, "SCE_FLAG_EVA1_READ");
    SceneFlagRegisterName(kEva1Release, "SCE_FLAG_EVA1_RELEASE");
    SceneFlagRegisterName(kAgoraBattleRead, "SCE_FLAG_AGORA_BATTLE_READ");
    SetPhaseGroup(6);
    SceneFlagRegisterName(kAgoraBattleBegin, "SCE_FLAG_AGORA_BATTLE_BEGIN");
    SceneFlagRegisterName(kAgoraDrop, "SCE_FLAG_AGORA_BATTLE_DROP_VIZUD");
    SceneFlagRegisterName(kAgoraReinforce, "SCE_FLAG_AGORA_BATTLE_REINFORCE_VIZUD");
    SceneFlagRegisterName(kAgoraBattleEnd, "SCE_FLAG_AGORA_BATTLE_END");
    SceneFlagRegisterName(kEv17Read, "SCE_FLAG_EV17_READ");
    SetPhaseGroup(7);
    SceneFlagRegisterName(kTransformBridgeEnd, "SCE_FLAG_TRANSFORM_BRIDGE_END");
    SceneFlagRegisterName(kBridgeFirstExec, "SCE_FLAG_TRANSFORM_BRIDGE_FIRST_EXEC");
    SceneFlagRegisterName(kBridgeBattleBegin, "SCE_FLAG_TRANSFORM_BRIDGE_BATTLE_BEGIN");
    SceneFlagRegisterName(kBridgeBattleEnd, "SCE_FLAG_TRANSFORM_BRIDGE_BATTLE_END");
    SceneFlagRegisterName(kCottageRestart, "SCE_FLAG_COTTAGE_RESTART");
    SetPhaseGroup(8);
    SceneFlagRegisterName(kCottageIn, "SCE_FLAG_COTTAGE_IN");
    SceneFlagRegisterName(kCottageInEnd, "SCE_FLAG_COTTAGE_IN_END");
    SceneFlagRegisterName(kBossFlyingBegin, "SCE_FLAG_BOSS_FLYING_BEGIN");
    SceneFlagRegisterName(kDistantView, "SCE_FLAG_SET_DISTANT_VIEW");
    SceneFlagRegisterName(kBossFlyingEnd, "SCE_FLAG_BOSS_FLYING_END");
    SceneFlagRegisterName(kBossEscape, "SCE_FLAG_BOSS_ESCAPE");
    SetPhaseGroup(9);
    SceneFlagRegisterName(kBossActionBegin, "SCE_FLAG_BOSS_ACTION_BEGIN");
    SceneFlagRegisterName(kBossActionEnd, "SCE_FLAG_BOSS_ACTION_END");
}

void cR120::OnStartPhase()
{
    // When the phase starts with kEv68Release already set, kEva1Read is set as well, so later
    // checks see both flags in step.
    if (Flag(kEv68Release))
        SetProgressFlag(kEva1Read);
}

// ---- the placement hooks

void cR120::TrainHook(cObj* o)
{
    // Covers a train that is placed after the runaway flag was set. TrainStateRule does the same
    // for one that already exists when the room starts.
    if (Flag(kTrainRunaway))
        Gm2::SetRunaway(o, 1);
}

void cR120::TrainBattleGateHook(cObj* o)
{
    // Until the battle has begun the object is put in its thrown state; once kEm0030BattleBegin is
    // set it keeps the state it was placed with.
    if (!Flag(kEm0030BattleBegin))
        Gm2::SetThrownState(o);
}

void cR120::BarrelHook(cObj* o)
{
    // An unbroken barrel needs no change, so the hook acts only when the flag says it was broken
    // earlier.
    if (o == nullptr || !Flag(kBarrelBroken))
        return;
    Gm2::Break(o, -1, -1);
    // Collision group 30 goes off together with the break, otherwise the broken barrel would leave
    // its blocking behind.
    Collision120(0, 30);
}

void cR120::BridgeGateHook(cObj* o)
{
    // Keeps the gate shut for as long as the bridge battle is not finished, also when the gate is
    // placed again after a restart.
    if (!Flag(kBridgeBattleEnd))
        Gm2::Close(o);
}

void cR120::BossLinkHook(cObj* o)
{
    // The partner is looked up when the hook runs instead of being kept, so no pointer to it can
    // go stale between placements.
    Gm2::Link(o, Placed(kGm015c, 1, -2));
}

// ---- the slots

void cR120::BeginLoad()
{
    // Events that were already released have their placement group blocked before the room loads:
    // group 96 for kEv12Release and 95 for kEv13Release.
    if (Flag(kEv12Release))
        SetPlacementBlockByNumber(96, 1);
    if (Flag(kEv13Release))
        SetPlacementBlockByNumber(95, 1);
    // Sets the milestones directly instead of playing them. With 426 (kCottageIn) set, for
    // instance, CrowdSetup leaves the crowd off even though 396 is set too, and the preload in
    // EventLoadRule returns at once.
    if (IsSpecialGameMode()) {
        for (int f : {448, 467, 389, 395, 396, 399, 406, 426, 433, 444, 446})
            SetProgressFlag(f);
        HwDebugPrint("[cR120] special game mode: the story parts skipped\n");
    }
}

int cR120::IsReady()
{
    // A start between the bridge battle and the cottage requests the cottage event early. The
    // result is dropped because the room never waits for it: this function returns 1 in every
    // case, and EventLoadRule repeats the request during play.
    if (Flag(kBridgeBattleEnd) && !Flag(kCottageIn))
        static_cast<void>(PreloadEvent(0, kCottageEvent));
    return 1;
}

void cR120::Start()
{
    // Must come before trainBattleEnded is filled in further down, or the snapshot would be wiped.
    ClearStatics();
    // -1 means no camera override; 0 makes CottageFixedCameraRule apply its fixed distance and
    // pitch.
    cameraOverride = -1;
    restartMarker = kDefaultMarker;
    cottageAccumulator = 0.0f;
    SetProgressFlag(kStart);
    // True only while the cliff walk is under way, with 395 set and 396 not yet. A start before or
    // after it skips the intro and the effect.
    if (Flag(kCliffWalkBegin) && !Flag(kCliffWalkEnd)) {
        SetRoomIntro(1);
        EspManager::CallEffect(nullptr, kEffectBank, 1, nullptr, nullptr, nullptr, nullptr, 1, this, 0);
    }
    // A snapshot: it stays as it was at Start even if flag 414 is set later in the same visit.
    statics.trainBattleEnded = Flag(kEm0030BattleEnd);
    CrowdSetup();
    SetRoomEffectParam(0, 0, kRoom);
    SetRoomEffectParam(1, 1, kRoom);
    TrainStateRule();
    // The hold on bg01d7 and collision group 20 are opposites: before kTransformWallRelease the
    // object is held and the group is off, afterwards there is no hold and the group is on.
    if (!Flag(kTransformWallRelease))
        SetPlacementHoldById(kBg01d7, 1);
    Collision120(Flag(kTransformWallRelease), 20);
    if (Flag(kWallSound))
        SoundAreaControl(kRoom, 1, 1);
    if (Flag(kSeenTrainRunaway))
        SetPlacementHoldById(kGm01e7, 1);
    Collision120(Flag(kEm0030BattleBegin), 16);
    SetRoomFilterParam2(Flag(kEm0030BattleEnd), 23, kRoom123);
    SetPlacementFlag200000(kBm0063, 0, kRoom);
    HwDebugPrint("[cR120] bm0063 entry 0 placement flag 0x200000\n");
    Filter120(1, 0);
    Filter120(0, 1);
    SoundSetStateType(7);
    lastEye = CameraManager::MainCamera().View().GetEye();
    // Gives the first Update a real previous position, so the first movement measured in
    // CottageCameraRule is one frame's step. Without a player the origin stands in.
    lastPlayer = gPlayer != nullptr ? gPlayer->Position() : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // Guards against registering the event hooks twice if Start runs again without a Release,
    // which is where the mark is cleared.
    if (hooksRegistered == 0) {
        RegisterHooks120();
        hooksRegistered = 1;
    }
    HwDebugPrint("[cR120] start\n");
}

void cR120::CrowdSetup()
{
    crowd.Init(kCrowdRow);
    // The crowd exists only from the end of the cliff walk (396) until the cottage is entered
    // (426).
    SetCrowd(Flag(kCliffWalkEnd) && !Flag(kCottageIn));
    if (Flag(kCliffWalkEnd)) {
        SetRoomEffectParam(0, 10, kRoom);
        SetRoomEffectParam(0, 11, kRoom);
    }
    // Keys 20 and 22 are always the opposite of 21 and 23. FilterAreaRule makes the same switch
    // during play and records it in kFilterSwitched, so this restores the outcome after a restart.
    // A change to one place needs the same change in the other.
    const int switched = Flag(kFilterSwitched);
    Filter120(!switched, 20, -1);
    Filter120(!switched, 22, -1);
    Filter120(switched, 21, -1);
    Filter120(switched, 23, -1);
}

void cR120::SetCrowd(int on)
{
    crowd.SetWanted(on);
    crowd.SetSpawning(on);
}

// Both branches write the display parameter and collision group 11, so the result depends on the
// flag alone and not on what was set before.
void cR120::TrainStateRule()
{
    if (Flag(kTrainRunaway)) {
        SetRoomObjectDisplayParam(1, 9, kRoom123);
        Collision120(0, 11);
        Gm2::SetRunaway(AnyPlaced120(kGm016a), 1);
        EspManager::CallEffect(nullptr, kEffectBank, 29, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0);
    } else {
        SetRoomObjectDisplayParam(0, 9, kRoom123);
        Collision120(1, 11);
    }
}

// Update. In: progress flags 384-467, the room's scene flags, the player
// and the placed gimmicks; state: the camera override, the restart marker,
// the cottage accumulator and the crowd. Out: the room parameters, the
// camera, the flags of the milestones and one task per milestone.
void cR120::Update()
{
    EventLoadRule();
    // Placement of gm0180 entry 0 is requested in every frame spent inside area 19, but only
    // between the end of the bridge battle and the cottage. BossLinkHook is the hook of that
    // entry's rule.
    if (Flag(kBridgeBattleEnd) && !Flag(kCottageIn) && TestSceneFlag(19, SceneFlagStore::kInside))
        SetPlacementForce(kGm0180, 0, 1);
    TriggerChain();
    if (TestSceneFlag(22, SceneFlagStore::kEntered) || TestSceneFlag(23, SceneFlagStore::kEntered))
        HwDebugPrint("[cR120] the player's attached effects ended\n");
    InputSequenceRule();
    FilterAreaRule();
    TrainEscapeRule();
    GuideRule();
    CottageFixedCameraRule();
    CottageCameraRule();
    RestartMarkerRule();
    // Stored after all the rules, because CottageCameraRule needs the position of the previous
    // frame. Moving this up would make its measured movement zero.
    lastEye = CameraManager::MainCamera().View().GetEye();
    if (gPlayer != nullptr)
        lastPlayer = gPlayer->Position();
    crowd.Update();
}

void cR120::Release()
{
    crowd.Release();
    // The interface switch and the boss bit are global and outlive the room, so they are put back
    // here however far the room got.
    UiFlowSetEnabled(1);
    GameFlags::ClearBits(kControlWord, kBossBit);
    UnregisterHooks120();
    hooksRegistered = 0;
    ClearStatics();
}

void cR120::OnMessage(int message, int)
{
    // Only message 2 is handled. It sends the player to the marker that RestartMarkerRule chose
    // last, or to marker 8 if none was chosen since Start.
    if (message != 2)
        return;
    HwDebugPrint("[cR120] message 2: to marker %d\n", restartMarker);
    WarpPlayerToRoomMarker(restartMarker, 1);
}

// ---- the rules

void cR120::EventLoadRule()
{
    if (!Flag(kBridgeBattleEnd) || Flag(kCottageIn))
        return;
    if (TestSceneFlag(17, SceneFlagStore::kInside))
        static_cast<void>(PreloadEvent(0, kCottageEvent));
}

void cR120::InputSequenceRule()
{
    PadCodeDriver::Update(*this);
}

void cR120::FilterAreaRule()
{
    // Once switched, the flag ends this rule for good, so leaving area 24 does not bring the old
    // filters back.
    if (Flag(kFilterSwitched) || !TestSceneFlag(24, SceneFlagStore::kInside))
        return;
    Filter120(1, 21, -1);
    Filter120(1, 23, -1);
    Filter120(0, 20, -1);
    Filter120(0, 22, -1);
    SetProgressFlag(kFilterSwitched);
}

void cR120::TrainEscapeRule()
{
    // Open only between kTrainEscapeStart and kTrainEscapeCheckEnd. Both outcomes below set the
    // latter, so the check is settled once.
    if (!Flag(kTrainEscapeStart) || Flag(kTrainEscapeCheckEnd))
        return;
    // Tested before the escape word: if both hold in the same frame, mark bit 3 is still set. The
    // other branch closes the check without the mark.
    if (Flag(kTrainEscapeEnd)) {
        cGameProgress::SetMarkBit(3);
        SetProgressFlag(kTrainEscapeCheckEnd);
    } else if (PlayerChapterWords().escape != 0) {
        SetProgressFlag(kTrainEscapeCheckEnd);
    }
}

void cR120::GuideRule()
{
    // Under script control the guide is left untouched, neither moved nor reset.
    if (!NoScriptControl())
        return;
    if (TestSceneFlag(6, SceneFlagStore::kInside) && gPlayer != nullptr) {
        // Recomputed from the player every frame, so the target moves along and the guide keeps
        // pointing in one direction instead of at a fixed place.
        D3DXVECTOR4 target = gPlayer->Position();
        target.x += kGuideDirection.x;
        target.y += kGuideDirection.y;
        target.z += kGuideDirection.z;
        PlayerGuide::SetTarget(target);
    } else if (PlayerGuide::IsActive()) {
        PlayerGuide::Reset();
    }
}

void cR120::CottageFixedCameraRule()
{
    const cPlayerView* view = MainPlayerView();
    if (TestSceneFlag(7, SceneFlagStore::kInside)) {
        // In area 7 the choice changes only on the ground; in the air, or without a view, the
        // previous value stays and the camera does not flip during a jump. A non-zero runBlend
        // turns the override off.
        if (view != nullptr && view->IsGrounded() != 0)
            cameraOverride = PlayerChapterWords().runBlend != 0 ? -1 : 0;
    } else {
        // Outside area 7 the override is decided anew each frame: on in area 11 once the cliff
        // walk is over, off everywhere else.
        cameraOverride = TestSceneFlag(11, SceneFlagStore::kInside) && Flag(kCliffWalkEnd) ? 0 : -1;
    }
    if (cameraOverride == 0) {
        cCamera& camera = CameraManager::MainCamera();
        camera.SetDistanceOverride(kCottageDistance);
        camera.SetPitch(kCottagePitch, kPitchLimit120);
    }
}

// Turns the camera aside when the player walks towards it while facing one of the two look points.
// It needs lastPlayer from the previous frame, and the pull grows for as long as the conditions
// hold.
void cR120::CottageCameraRule()
{
    if (!TestSceneFlag(14, SceneFlagStore::kInside) || gPlayer == nullptr)
        return;
    const D3DXVECTOR4& p = gPlayer->Position();
    const float yaw = gPlayer->Angles().y;
    // Within 45 degrees of either point is enough.
    const bool facing = AngleGap(yaw, YawTo(p, kCottageLookA)) <= 0.78539816f ||
                        AngleGap(yaw, YawTo(p, kCottageLookB)) <= 0.78539816f;
    const cCamera& camera = CameraManager::MainCamera();
    const D3DXVECTOR4 eye = camera.View().GetEye();
    const D3DXVECTOR4 at = camera.View().GetTarget();
    float mx = p.x - lastPlayer.x, mz = p.z - lastPlayer.z;
    float vx = at.x - eye.x, vz = at.z - eye.z;
    const float ml = std::sqrt(mx * mx + mz * mz), vl = std::sqrt(vx * vx + vz * vz);
    // The zero-length tests stand before the division, so a player at rest or a vertical view
    // cannot divide by zero. The quotient is the cosine between movement and view: straight
    // towards the camera gives -1 and sideways 0, so going below -0.5 takes an angle of more than
    // 120 degrees. If any condition fails, the build-up starts again from zero.
    if (!facing || ml <= 0.0f || vl <= 0.0f || (mx * vx + mz * vz) / (ml * vl) >= -0.5f) {
        cottageAccumulator = 0.0f;
        return;
    }
    // Grows per frame, not per second. After 100 frames it is about 1.0, and the last argument
    // below then equals kAimBlend120; nothing here caps it.
    cottageAccumulator += 0.01f;
    // The sign of the cross product tells to which side of the view line the player drifts. View
    // (0, 1) and movement (0.1, -1) in x and z give 0.1, so side is 2; an exact zero also gives 2.
    const float side = (mx * vz - mz * vx) >= 0.0f ? 2.0f : -2.0f;
    const float s = std::sin(yaw), c = std::cos(yaw);
    // One unit ahead of the player and two to the chosen side, turned by the yaw. At yaw 0 with
    // side 2 the aim is x + 2, z + 1.
    const D3DXVECTOR4 aim(p.x + c * side + s, p.y, p.z - s * side + c, 1.0f);
    CameraManager::MainCamera().SetAimOverride(aim, kAimBlend120, cottageAccumulator * kAimBlend120);
}

void cR120::RestartMarkerRule()
{
    const cPlayerView* view = MainPlayerView();
    // A player in the air never changes the marker, so a fall through an area cannot move the
    // restart point.
    if (view == nullptr || view->IsGrounded() == 0)
        return;
    // Area 26 wins where both areas apply. Outside both, the last marker stays in force.
    if (TestSceneFlag(26, SceneFlagStore::kInside))
        restartMarker = 14;
    else if (TestSceneFlag(25, SceneFlagStore::kInside))
        restartMarker = kDefaultMarker;
}

void cR120::SceneryOff(int off)
{
    for (std::uint32_t id : {kGm0228, kGm0229, kGm0191, kBm0012, kBm0011, kBm0056, kEt0081, kIt0302})
        SetPlacementBlockById(id, off);
    // Sets the crowd without looking at the progress flags, unlike CrowdSetup, so calling this
    // with 0 turns the crowd on at any point of the story.
    SetCrowd(off == 0);
}

// Works like SceneryOff with its own list. Et0081 is in both lists, so a call to either function
// touches it, and both switch the same crowd.
void cR120::BridgeSceneryOff(int off)
{
    for (std::uint32_t id : {kGm00c0, kBg000e, kBm005a, kBm0028, kBm0029, kBm0055, kBm0057, kBm006d, kBm006b, kBg0019,
                             kBg0026, kBm0033, kBm0032, kBm000d, kBm0068, kEt0100, kEt0101, kEt0104, kEt0106, kEt0081})
        SetPlacementBlockById(id, off);
    SetCrowd(off == 0);
}

void cR120::SetDistantView()
{
    cCamera& camera = CameraManager::MainCamera();
    camera.SetNear(0.5f);
    camera.SetFar(75000.0f);
    // The qualified name calls the version of the base class itself, so the frustum and the camera
    // are both given the same far distance.
    camera.cCameraFrustum::SetFar(75000.0f);
    SetRoomOverride(0x12a);
    // These two calls swap the values that Start gives to effect parameters 0 and 1.
    SetRoomEffectParam(1, 0, kRoom);
    SetRoomEffectParam(0, 1, kRoom);
    SetProgressFlag(kDistantView);
}
