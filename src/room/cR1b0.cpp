/*
 * Runs a battle on a moving platform, from the start-up events through three counted player
 * actions to the end events and the chapter end. Start resets the room's own state and works out
 * where play stands from the progress flags, and Update then runs a trigger table that starts
 * tasks and a watcher table of per-frame methods. Tasks hardly call one another: they set progress
 * flags, and those flags let in the next rows, so the order of play lives in the tables. The
 * camera follows a closed path held in the platform's frame, so most placements start from a fresh
 * lookup of the platform, which may be null. What Start registers with the events and the platform
 * class is withdrawn in Release.
 */
#include "room/cR1b0.h"

#include "camera/CameraManager.h"
#include "camera/CameraTrackSet.h"
#include "enemy/em0000.h"
#include "event/EventHookArgs.h"
#include "event/EventHookTables.h"
#include "event/EventPlayer.h"
#include "event/EventSystem.h"
#include "file/ObjFileManager.h"
#include "gimmick/gm03/gm030e.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "hw/os/HwOs.h"
#include "obj/ObjSet.h"
#include "obj/ObjSetTables.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/PlayerDrillWords.h"
#include "player/pl0000.h"
#include "room/OpeningRooms.h"
#include "room/cR1a0.h"
#include "scene/BattleEntries.h"
#include "scene/BattleRecord.h"
#include "scene/BattleServices.h"
#include "scene/ClearFanfare.h"
#include "state/GameProgress.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "sound/SoundApi.h"
#include "ui/HintManager.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using OpeningRooms::kEm0000;

constexpr float kPiB0 = 3.14159265f;
constexpr std::uint32_t kPoseFlags = 0x10000080;
constexpr int kBattleWord = 14;
constexpr std::uint32_t kBattleBit = 0x40;
// A segment's t runs from 0 to 1, so at this step the camera spends about 200 updates on each one.
constexpr float kPathStep = 0.005f;
// Going from distance 12 to 15 takes about 150 updates, which fits inside the roughly 200 spent on
// one segment, so the goal is reached before the next change.
constexpr float kDistanceStep = 0.02f;
// Radians: 55 degrees normally and 28 for the low camera.
constexpr float kFovGoal = 0.9599311f, kFovLow = 0.4886922f;
// Narrowing goes at 1.2 degrees an update and widening at 0.2, so the low view closes in within
// some 22 updates and takes about 130 to open again. The snap of 1 degree catches the overshoot: a
// gap of 1.1 becomes -0.1 after a downward step and is then set to the goal. A snap much smaller
// than the step could leave the angle swinging around its goal.
constexpr float kFovDown = 0.02094395f, kFovUp = 0.0034906585f, kFovSnap = 0.017453292f;
constexpr int kLowCameraFrames = 10;
constexpr int kMaxEnemies = 99;
constexpr std::uint32_t kEndBlack = 0xff000000;
constexpr int kChapterEndWork = 81;

int FlagB0(int n)
{
    return IsProgressFlagSet(n);
}

cGameObj* PlacedB0(std::uint32_t id, int entry)
{
    return OpeningRooms::FindPlaced(id, entry, cR1b0::kRoom);
}

void EffectGroup0(int on)
{
    SetRoomEffectParam(on, 0, cR1b0::kRoom);
}

// For points only: the input's w is replaced by 1, so the matrix's translation applies whatever
// the caller passed. A direction sent through here would be shifted as well as turned.
D3DXVECTOR4 InFrame(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    D3DXVECTOR4 in(v.x, v.y, v.z, 1.0f), out;
    D3DXVec4Transform(&out, &in, &m);
    out.w = 1.0f;
    return out;
}

float Dot3(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

D3DXVECTOR4 Sub3(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return D3DXVECTOR4(a.x - b.x, a.y - b.y, a.z - b.z, 0.0f);
}

// A zero vector stays zero instead of being divided by its length. In PickSegmentOf this means
// that an eye exactly on the player scores 0 for every segment, and the first one is kept.
D3DXVECTOR4 Unit3(const D3DXVECTOR4& v)
{
    const float l = std::sqrt(Dot3(v, v));
    return l > 0.0f ? D3DXVECTOR4(v.x / l, v.y / l, v.z / l, 0.0f) : D3DXVECTOR4(0, 0, 0, 0);
}

// Without a platform the frame is the identity, so platform coordinates are then read as world
// coordinates.
D3DXMATRIX PlatformFrame(cGameObj* platform)
{
    if (platform != nullptr)
        return cR1a0::BoneMatrix(platform);
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

// FindEnemyInSet's n-th match: none at n means none after it, so the
// loops over 0..98 end at the first null.

// The break-ready word belongs to em0000, which does not read one yet: the
// room only counts its requests.
int gBreakReadyMarks = 0;
void MarkEnemyBreakReady(cGameObj* enemy)
{
    if (enemy != nullptr)
        ++gBreakReadyMarks;
}

// Every gm030e entry 2 object gets the flag value.
void PlatformFlagValue(int value)
{
    if (cGameObj* p = cR1b0::Platform())
        p->OnCommand(value);
}

// The player's four summoned parts are retired (no summons exist yet).
void RetirePlayerSummons()
{
    if (pl0000* p = MainPlayer())
        p->RetireSummons(1);
}

// One event's hooks in the order start, frame, call, end; null where the event needs none. The
// kind is the same number PlayEventAndWait takes first, and Start ties rows of kind 1 to this room
// while the others are registered with -1.
struct cB0HookRow {
    int kind;
    int number;
    EventHooks hooks;
};
const cB0HookRow kB0HookRows[] = {
    {0, 133, {cR1b0::StartupEventStart, cR1b0::Event133Frame, nullptr, cR1b0::Event133End}},
    {0, 201, {cR1b0::StartupEventStart, nullptr, nullptr, nullptr}},
    {0, 202, {cR1b0::StartupEventStart, nullptr, nullptr, nullptr}},
    {0, 134, {cR1b0::StartupEventStart, nullptr, nullptr, nullptr}},
    {0, 135, {cR1b0::StartupEventStart, nullptr, nullptr, nullptr}},
    {0, 32, {cR1b0::EndEventStart, nullptr, nullptr, nullptr}},
    {0, 33, {cR1b0::EndEventStart, nullptr, nullptr, nullptr}},
    {0, 228, {cR1b0::EndEventStart, nullptr, nullptr, nullptr}},
    {0, 34, {cR1b0::Event34Start, nullptr, cR1b0::Event34Call, nullptr}},
    {1, 1, {nullptr, cR1b0::SoftEvent1Frame, nullptr, nullptr}},
    {1, 16, {nullptr, cR1b0::SoftEvent16Frame, nullptr, nullptr}},
};

constexpr std::uint32_t kNoCtl = RoomTriggerRow::kNoControl;
constexpr std::int32_t kNoF = RoomTriggerRow::kNoFlag;
constexpr std::uint16_t kNoK = RoomTriggerRow::kNoKey;
constexpr std::int32_t kNoP = RoomTriggerRow::kNoPoint;

// The rows form a chain. Tasks set flags such as kClimaxEndDone and kStartupEnd, which the next
// rows name first. kBattleBegin, kActionFirst, kActionSecond and kEndEvent are set by no task and
// rest on the row that carries them in its fifth column. Changing a flag here therefore means
// checking the tasks, the watchers and the placement rules that use it too.
constexpr RoomTriggerRow kB0Triggers[] = {
    {kNoF, kNoF, RoomPredicateOf<&cR1b0::ClimaxEndDue>(), kNoK, cR1b0::kClimaxEnd, RoomScript<&cR1b0::ClimaxEndTask>(), 0, kNoP},
    {cR1b0::kClimaxEndDone, cR1b0::kStartup, RoomPredicateOf<&cR1b0::Always>(), kNoK, cR1b0::kStartup,
     RoomScript<&cR1b0::StartupEventTask>(), 0, kNoP},
    {cR1b0::kStartupEnd, cR1b0::kBattleBegin, nullptr, kNoK, cR1b0::kBattleBegin, RoomScript<&cR1b0::BattleBeginTask>(),
     kNoCtl, 0},
    {cR1b0::kBattleBegin, cR1b0::kActionFirst, RoomPredicateOf<&cR1b0::HasOneAction>(), kNoK, cR1b0::kActionFirst,
     RoomScript<&cR1b0::ActionStepTask>(), kNoCtl, kNoP},
    {cR1b0::kActionFirst, cR1b0::kActionSecond, RoomPredicateOf<&cR1b0::HasTwoActions>(), kNoK, cR1b0::kActionSecond,
     RoomScript<&cR1b0::ActionStepTask>(), kNoCtl, kNoP},
    {cR1b0::kActionSecond, cR1b0::kSealBreak, nullptr, kNoK, cR1b0::kSealBreak, RoomScript<&cR1b0::SealBreakTask>(),
     kNoCtl, kNoP},
    {cR1b0::kActionSecond, cR1b0::kActionThird, RoomPredicateOf<&cR1b0::HasThreeActions>(), kNoK, cR1b0::kActionThird,
     RoomScript<&cR1b0::ActionThirdTask>(), kNoCtl, kNoP},
    {cR1b0::kActionThird, cR1b0::kEndEvent, RoomPredicateOf<&cR1b0::CanEnd>(), kNoK, cR1b0::kEndEvent,
     RoomScript<&cR1b0::EndEventTask>(), 0x40000000, kNoP},
    {cR1b0::kEndEvent, cR1b0::kShopEvent, nullptr, kNoK, cR1b0::kShopEvent, RoomScript<&cR1b0::ShopEventTask>(), 0, kNoP},
    {cR1b0::kShopEvent, cR1b0::kClear, nullptr, kNoK, cR1b0::kClear, RoomScript<&cR1b0::ClearTask>(), 0x40000000, kNoP},
    {cR1b0::kSlowStarted, cR1b0::kClear, RoomPredicateOf<&cR1b0::SlowTimeOut>(), kNoK, cR1b0::kSlowOut,
     RoomScript<&cR1b0::TimeUpTask>(), 0, kNoP},
    {kNoF, kNoF, nullptr, RoomTriggerRow::kEnd, kNoF, nullptr, 0, kNoP},
};
constexpr RoomTriggerTable kB0TriggerTable{kB0Triggers};

// The two flags of a row bound the time its method runs in, from the first to the second.
// UpdateReference has no bounds and tests the flags itself, because outside the battle it must
// still put the direction back to world down.
const RoomWatcherRow kB0Watchers[] = {
    {RoomWatchOf<&cR1b0::GroundEnemies>(), cR1b0::kBattleBegin, cR1b0::kActionClear},
    {RoomWatchOf<&cR1b0::CountActions>(), cR1b0::kStartup, cR1b0::kClear},
    {RoomWatchOf<&cR1b0::UpdateHint>(), cR1b0::kBattleBegin, cR1b0::kClear},
    {RoomWatchOf<&cR1b0::MarkBreakReady>(), cR1b0::kSealBreakEnd, cR1b0::kActionThird},
    {RoomWatchOf<&cR1b0::StartFlightPieces>(), cR1b0::kBattleBegin, cR1b0::kClear},
    {RoomWatchOf<&cR1b0::UpdateReference>(), kNoF, kNoF},
    {RoomWatchOf<&cR1b0::UpdateCamera>(), cR1b0::kBattleBegin, cR1b0::kActionThird},
    {nullptr, kNoF, kNoF},
};

// A flight piece and the platform's flight progress at which it starts. The entry is needed beside
// the id, since 0x503fa stands in the table twice, as entries 1 and 7.
struct cPieceRow {
    float threshold;
    std::uint32_t id;
    int entry;
};
// Must stay sorted by threshold: StartFlightPieces stops at the first row beyond the current
// progress and would miss a smaller threshold placed after a larger one.
constexpr cPieceRow kPieces[] = {
    {0.0f, 0x503fd, 0},     {850.0f, 0x503fa, 1},   {7480.0f, 0x503ff, 2},  {10200.0f, 0x503f5, 3},
    {14000.0f, 0x503f9, 4}, {17730.0f, 0x503f1, 5}, {22540.0f, 0x503f7, 6}, {25720.0f, 0x503fa, 7},
    {30060.0f, 0x503f3, 8},
};

// The placement conditions: three families of sixteen ids (bg11b0-bg11bf,
// gm01f0-gm01ff, gm03f0-gm03ff) in the batch, each with a row for every
// entry and one for entry 10 (gone with the start-up); then the pieces, the
// platform and the end's objects. The first row that matches an entry
// holds.
constexpr std::int32_t kEveryB0 = ObjSetRule::kAnyNumber;
constexpr std::uint32_t kKeepB0 = ObjSetRule::kAlwaysNear, kHoldB0 = ObjSetRule::kHeld;
constexpr std::uint32_t kBatchFamilies[] = {0x411b0, 0x501f0, 0x503f0};
constexpr int kBatchIds = 16;
constexpr int kStartupEntry = 10;

using cRulesB0 = std::array<ObjSetRule, cR1b0::kPlacementRows + 1>;

// Builds the table at compile time. The calls come to 115 rows: 3 families of 16 ids with 2 rows
// each make 96, then 7 for the pieces, the enemy, the partner and the platform, then 12 for the
// end's objects.
constexpr cRulesB0 MakeRulesB0()
{
    cRulesB0 rows{};
    std::size_t n = 0;
    auto add = [&rows, &n](std::uint32_t id, std::int32_t number, ObjSetRuleCallback hook, std::int32_t appear,
                           std::int32_t gone, std::uint32_t bits) {
        // Nothing is stored past kPlacementRows, so a new row needs that constant raised with it.
        if (n < cR1b0::kPlacementRows)
            rows[n++] = {cR1b0::kRoom, id, number, hook, appear, gone, bits};
    };
    for (std::uint32_t base : kBatchFamilies)
        for (int i = 0; i < kBatchIds; ++i) {
            const std::uint32_t id = base + static_cast<std::uint32_t>(i);
            add(id, kEveryB0, cR1b0::BatchHook, -1, cR1b0::kEndEventEnd, 0);
            add(id, kStartupEntry, cR1b0::BatchHook, -1, cR1b0::kStartupEnd, 0);
        }
    add(0x503fd, 0, cR1b0::PieceMeshHook, -1, -1, 0);
    // The gone flag is kHardMode, which Start sets on difficulties 3 and 4 and EndEventTask sets
    // for the rest. The one flag thus keeps this enemy out of the harder battles and takes it away
    // at the end of the others.
    add(kEm0000, 0, cR1b0::EnemySetHook, cR1b0::kBattleBegin, cR1b0::kHardMode, kKeepB0);
    add(cR1b0::kPl0042, kEveryB0, nullptr, cR1b0::kClimaxEndDone, -1, kKeepB0);
    add(0x503e0, kEveryB0, cR1b0::SlowPieceHook, cR1b0::kClimaxEndDone, -1, kKeepB0);
    add(0x503e1, kEveryB0, cR1b0::SlowPieceHook, cR1b0::kClimaxEndDone, -1, kKeepB0);
    add(0x50308, kEveryB0, cR1b0::OwnClockHook, cR1b0::kClimaxEndDone, -1, kKeepB0);
    add(gm030e::kId, cR1b0::kPlatformEntry, cR1b0::BatchHook, cR1b0::kClimaxEndDone, cR1b0::kEndEventEnd,
        kKeepB0 | kHoldB0);
    for (std::uint32_t id = 0x50081; id <= 0x50088; ++id)
        add(id, kEveryB0, nullptr, cR1b0::kEndEvent, -1, kKeepB0);
    add(0x5022e, kEveryB0, nullptr, cR1b0::kEndEvent, -1, kKeepB0);
    for (std::uint32_t id : {0x5022du, 0x5022fu, 0x5022cu})
        add(id, 1, nullptr, cR1b0::kEndEvent, -1, kKeepB0);
    // The closing row, known by room -1. The array has one element more than kPlacementRows, so
    // there is room for it even when every row is used.
    rows[n] = {-1, 0, 0, nullptr, -1, -1, 0};
    return rows;
}

constexpr int CountRulesB0(const cRulesB0& rows)
{
    int n = 0;
    while (rows[static_cast<std::size_t>(n)].room != -1)
        ++n;
    return n;
}

constinit const cRulesB0 kRulesB0 = MakeRulesB0();
// Stops the build when fewer rows were added than kPlacementRows announces, since the closing row
// would then come early.
static_assert(CountRulesB0(MakeRulesB0()) == cR1b0::kPlacementRows);

} // namespace

const ObjSetRule* cR1b0::PlacementRules()
{
    return kRulesB0.data();
}

// A closed loop in the platform's coordinates: each end repeats the next start, and the last end
// repeats the first start. Move a shared point in both places, or the camera jumps when it changes
// segment. The third value is the camera's distance limit from its target on that segment.
const cR1b0::cSegment cR1b0::kPath[kSegments] = {
    {{-60.717743f, 7.090831f, 73.49567f, 1}, {-83.74979f, 12.959981f, 59.242268f, 1}, 12.0f},
    {{-83.74979f, 12.959981f, 59.242268f, 1}, {-98.34103f, 22.817863f, 29.99885f, 1}, 12.0f},
    {{-98.34103f, 22.817863f, 29.99885f, 1}, {-93.110954f, 22.697948f, 0.525518f, 1}, 12.0f},
    {{-93.110954f, 22.697948f, 0.525518f, 1}, {-57.86269f, 22.817863f, -12.528663f, 1}, 15.0f},
    {{-57.86269f, 22.817863f, -12.528663f, 1}, {-21.63093f, 17.125038f, 2.785953f, 1}, 15.0f},
    {{-21.63093f, 17.125038f, 2.785953f, 1}, {-5.0f, 17.0f, 32.61845f, 1}, 15.0f},
    {{-5.0f, 17.0f, 32.61845f, 1}, {-12.876453f, 17.0f, 62.473816f, 1}, 15.0f},
    {{-12.876453f, 17.0f, 62.473816f, 1}, {-60.717743f, 7.090831f, 73.49567f, 1}, 12.0f},
};

cGameObj* cR1b0::Platform()
{
    return PlacedB0(gm030e::kId, kPlatformEntry);
}

void cR1b0::RegisterFlagNames()
{
    SceneFlagRegisterName(kStarted, "SCE_FLAG_START");
    // The debug name is registered only with phase mode 2 on and phase mode 3 off. Start acts on
    // the flag itself whether or not it has a name.
    if (SceneFlagIsPhaseMode(2) != 0 && SceneFlagIsPhaseMode(3) == 0)
        SceneFlagRegisterName(kDebugBegin, "SCE_FLAG_DB_BEGIN_EV_CK");
    // Each SetPhaseGroup goes ahead of the names of its phase, so a new flag belongs below the
    // call for its own group.
    SetPhaseGroup(0);
    SceneFlagRegisterName(kClimaxEnd, "SCE_FLAG_CLIMAX_END_EVENT");
    SceneFlagRegisterName(kClimaxEndDone, "SCE_FLAG_CLIMAX_END_EVENT_END");
    SetPhaseGroup(2);
    SceneFlagRegisterName(kStartup, "SCE_FLAG_STARTUP_EVENT");
    SceneFlagRegisterName(kStartup0End, "SCE_FLAG_STARTUP_EVENT_00_END");
    SceneFlagRegisterName(kStartup1End, "SCE_FLAG_STARTUP_EVENT_01_END");
    SceneFlagRegisterName(kStartup2End, "SCE_FLAG_STARTUP_EVENT_02_END");
    SceneFlagRegisterName(kStartup3End, "SCE_FLAG_STARTUP_EVENT_03_END");
    SceneFlagRegisterName(kStartupEnd, "SCE_FLAG_STARTUP_EVENT_END");
    SetPhaseGroup(3);
    SceneFlagRegisterName(kBattleBegin, "SCE_FLAG_BATTLE_BEGIN");
    SceneFlagRegisterName(kActionFirst, "SCE_FLAG_ACTION_FIRST");
    SceneFlagRegisterName(kActionSecond, "SCE_FLAG_ACTION_SECOND");
    SetPhaseGroup(4);
    SceneFlagRegisterName(kSealBreak, "SCE_FLAG_SEAL_BREAK_EV");
    SceneFlagRegisterName(kSealBreakEnd, "SCE_FLAG_SEAL_BREAK_EV_END");
    SceneFlagRegisterName(kActionThird, "SCE_FLAG_ACTION_THIRD");
    SceneFlagRegisterName(kActionClear, "SCE_FLAG_ACTION_CLEAR");
    SetPhaseGroup(5);
    SceneFlagRegisterName(kEndEvent, "SCE_FLAG_END_EV");
    SceneFlagRegisterName(kEndEvent0End, "SCE_FLAG_END_EV_00_END");
    SceneFlagRegisterName(kEndEvent1End, "SCE_FLAG_END_EV_01_END");
    SceneFlagRegisterName(kEndEventEnd, "SCE_FLAG_END_EV_END");
    SetPhaseGroup(6);
    SceneFlagRegisterName(kShopEvent, "SCE_FLAG_SHOP_EV");
    SceneFlagRegisterName(kClear, "SCE_FLAG_CLEAR");
    SceneFlagRegisterName(kEnd, "SCE_FLAG_END");
}

// Called by gm030e through the hook that Start installs. Enemy set 1, which EnemySetHook fills,
// gets the platform as its frame before it is enabled. The sound paused here is resumed in
// ActionThirdTask.
void cR1b0::StartPlatformBattle(cGameObj* platform)
{
    SoundPause(1, 0, 206);
    EnemySetAttachFrame(1, platform, 1);
    EnemySetSetEnabled(1, 1);
}

// ---- the slots

void cR1b0::BeginLoad()
{
    ObjFileManager::Request(static_cast<int>(kWp0031), 0, 0);
    HintManager::Load(kHintResource);
}

// Only the hint resource holds the room back; the object file requested along with it is not
// tested.
int cR1b0::IsReady()
{
    return HintManager::IsLoaded();
}

void cR1b0::Start()
{
    gm030e::SetFlightStartHook(&cR1b0::StartPlatformBattle);
    SetProgressFlag(kStarted);
    OpeningRooms::SetCameraRange(0.5f);
    actionCount = 0;
    hintGauge = 0.0f;
    hintTimer = 0;
    // Matches none of the states 0 to 2, so the first UpdateHint that gets as far as choosing one
    // also shows it.
    hintState = -1;
    pathT = 0.0f;
    pathSegment = 0;
    cameraDistance = 12.0f;
    lowCameraTimer = 0;
    cameraBlend = 60.0f;
    startupDone = 0;
    // Makes the first UpdateCamera pick a segment afresh. That choice starts from cameraEye, which
    // is why the default view is fetched below.
    pathReselect = 1;
    cameraFov = kFovGoal;
    referenceDirection = D3DXVECTOR4(0.0f, -1.0f, 0.0f, 0.0f);
    D3DXVECTOR4 viewTarget;
    CameraManager::MainCamera().GetDefaultView(&cameraEye, &viewTarget);

    if (FlagB0(kBattleBegin))
        PlatformFlagValue(0);
    if (FlagB0(kStartupEnd))
        startupDone = 1;
    // Entry point 1 takes back both climax flags. ClimaxEndDue then holds again and the climax
    // event plays even if it was seen before.
    if (SceneManager::GetEntryPoint() == 1) {
        ClearProgressFlag(kClimaxEnd);
        ClearProgressFlag(kClimaxEndDone);
    }
    if (gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4)
        SetProgressFlag(kHardMode);
    counterElement.CreateCounter(GetLanguage());
    counterElement.SetCounter(actionCount);
    sealBreakPending = FlagB0(kSealBreak) && !FlagB0(kEndEvent) ? 1 : 0;
    // Effect group 0 goes off before the start-up events are over and also between the end event
    // and the clear, the stretches in which events rather than the battle have the screen.
    if (!FlagB0(kStartupEnd) || (FlagB0(kEndEvent) && !FlagB0(kClear)))
        EffectGroup0(0);
    // The debug start stands in for the start-up events: it warps the player and sets kStartupEnd.
    // It has to come before the kStartupEnd test below so that the battle is treated as one
    // entered without those events.
    if (FlagB0(kDebugBegin)) {
        EffectGroup0(0);
        WarpPlayerToJump(2);
        PlatformFlagValue(1);
        SetProgressFlag(kStartupEnd);
    }
    // Tells BattleBeginTask that the start-up events will not run in this visit, so it has to call
    // PlaceForBattle itself. When StartupEventTask does run, the flag stays unset and the
    // placement is not done twice, which would lift the player by 2.5 two times.
    if (FlagB0(kStartupEnd))
        SetProgressFlag(kStartupWasDone);
    for (const cB0HookRow& r : kB0HookRows)
        RegisterEventHooks(r.kind, r.kind == 1 ? kRoom : -1, r.number, r.hooks);
    HwDebugPrint("[cR1b0] start (entry %d)\n", SceneManager::GetEntryPoint());
}

void cR1b0::Update()
{
    counterElement.Relayout(GetLanguage());
    RunTriggerTable(*this, kB0TriggerTable);
    RunWatcherTable(*this, kB0Watchers);
}

// Gives back what BeginLoad and Start took. The battle bit is cleared here as well as in
// EndEventTask, because the room can be left before the end events are reached.
void cR1b0::Release()
{
    gm030e::SetFlightStartHook(nullptr);
    ObjFileManager::Release(static_cast<int>(kWp0031), 0, 0);
    GameFlags::ClearBits(kBattleWord, kBattleBit);
    counterElement.Release();
    HintManager::Hide();
    HintManager::Unload();
    for (const cB0HookRow& r : kB0HookRows)
        UnregisterEventHooks(r.hooks);
}

// ---- the tests of the trigger rows

int cR1b0::Actions() const
{
    // While deathWord is set, one action is held back from the count: with 3 counted the result is
    // 2 and the third step does not open. With none counted the result is -1, which the callers'
    // greater-than tests read as no action.
    return actionCount - (PlayerDrillWords().deathWord != 0 ? 1 : 0);
}

int cR1b0::ClimaxEndDue()
{
    return FlagB0(kClimaxEnd) ? 0 : 1;
}

int cR1b0::Always()
{
    return 1;
}

int cR1b0::HasOneAction()
{
    return Actions() > 0 ? 1 : 0;
}

int cR1b0::HasTwoActions()
{
    return Actions() > 1 ? 1 : 0;
}

int cR1b0::HasThreeActions()
{
    return Actions() > 2 ? 1 : 0;
}

int cR1b0::CanEnd()
{
    // The third action alone is not enough: the player must also be under control before the end
    // events may start.
    return IsPlayerControllable() != 0 && Actions() > 2 ? 1 : 0;
}

int cR1b0::SlowTimeOut()
{
    // Zero means the time set by BattleBeginTask has run out. The row also asks for kSlowStarted,
    // because before SetWindow a zero would say nothing about elapsed time.
    return SlowMotionManager::windowRemaining == 0 ? 1 : 0;
}

// ---- the tasks

void cR1b0::ClimaxEndTask(int)
{
    HwDebugPrint("[cR1b0] climax end\n");
    PlayEventAndWait(0, 28);
    SceneManager::RequestRoomA10(kClimaxRoomChapter);
    ScenarioManager::Wait(300);
    // Set only after the room request and the wait of 300, since it lets in the start-up row and
    // also brings in the platform and pl0042 through their placement rules.
    SetProgressFlag(kClimaxEndDone);
}

namespace {

// The platform and pl0042 put for the battle; the camera at the pose.
void PlaceForBattle(int turnPlayer, const D3DXVECTOR4& eye, const D3DXVECTOR4& target)
{
    cGameObj* platform = cR1b0::Platform();
    if (platform != nullptr) {
        platform->Enable();
        platform->Enable();
        platform->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, platform->Angles().w);
        // The angles were written directly, so the matrices have to be brought up to date before
        // anything reads the platform's frame.
        platform->UpdateMatrices();
    }
    if (gPlayer != nullptr) {
        if (turnPlayer != 0)
            gPlayer->Angles().y += kPiB0;
        gPlayer->Position().y += 2.5f;
    }
    if (cGameObj* partner = PlacedB0(cR1b0::kPl0042, 0); partner != nullptr && gPlayer != nullptr) {
        // Read after the lift of 2.5, so the partner stands 10 units along negative x at the
        // player's new height.
        const D3DXVECTOR4 p = gPlayer->Position();
        partner->Position() = D3DXVECTOR4(p.x - 10.0f, p.y, p.z, partner->Position().w);
    }
    if (platform != nullptr) {
        gm030e::ResetFlight(platform);
        gm030e::SetStartWord(platform, 1);
    }
    CameraSetScriptPose(eye, target, kPoseFlags, 0.0f, 600.0f);
}

} // namespace

void cR1b0::StartupEventTask(int)
{
    HwDebugPrint("[cR1b0] start-up events\n");
    if (cGameObj* platform = Platform())
        platform->Disable();
    if (cGameObj* partner = PlacedB0(kPl0042, 0))
        partner->Disable();
    StartEventPlayerCounter();
    // The second event is requested before the first one plays, so it can load behind event 133.
    PreloadEvent(0, 201);
    const int events[] = {133, 201, 202, 134, 135};
    const int flags[] = {kStartup0End, kStartup1End, kStartup2End, kStartup3End};
    for (int i = 0; i < 5; ++i) {
        PlayEventAndWait(0, events[i]);
        // Five events but four flags: the last event has none of its own, and kStartupEnd follows
        // only once everything is placed.
        if (i < 4)
            SetProgressFlag(flags[i]);
    }
    StopEventPlayerCounter();
    EffectGroup0(0);
    WarpPlayerToJump(2);
    ScriptEndControl(0);
    WarpPlayerToJump(0);
    PlaceForBattle(1, D3DXVECTOR4(-3013.05f, 80.8f, 82.21f, 1.0f), D3DXVECTOR4(-3011.95f, 80.76f, 82.1f, 1.0f));
    // A long blend to leave the placed pose slowly. UpdateCamera takes off 0.5 an update, so from
    // 200 down to its floor of 3 needs 394 updates if nothing else changes the value.
    cameraBlend = 200.0f;
    EffectGroup0(1);
    SetProgressFlag(kStartupEnd);
    ScenarioManager::EndScriptControl(0);
}

void cR1b0::BattleBeginTask(int)
{
    HwDebugPrint("[cR1b0] platform battle\n");
    if (FlagB0(kStartupWasDone))
        PlaceForBattle(0, D3DXVECTOR4(-3011.94f, 80.84f, 82.12f, 1.0f), D3DXVECTOR4(-3010.75f, 80.82f, 83.12f, 1.0f));
    pathReselect = 1;
    GameFlags::SetBits(kBattleWord, kBattleBit);
    EffectGroup0(1);
    // Keeps ClimaxEndDue from holding when the battle was reached without the climax event, as the
    // debug start allows.
    SetProgressFlag(kClimaxEnd);
    // Slow motion is stopped before it is started, so the battle begins the same way whether or
    // not some was already running.
    SlowMotionManager::StopSound(1);
    SlowMotionManager::Stop(0);
    SoundSetStateMode(2);
    SlowMotionManager::StartSound();
    SlowMotionManager::Start(0);
    const int d = gGameProgress.difficulty;
    // Difficulty 4 gets 14400, difficulty 3 gets 18000 and all others 7200, so the longest time
    // belongs to 3 and not to 4.
    const int frames = d == 4 ? 14400 : d == 3 ? 18000 : 7200;
    SlowMotionManager::SetWindow(frames, frames, 300);
    TimeScaleManager::SetChannelScale(0, 1.0f);
    // Channel 6 runs at a quarter of its speed during the battle. EndEventTask puts it back to 1,
    // and so does SoftEvent16Frame when time runs out.
    TimeScaleManager::SetChannelScale(6, 0.25f);
    BattleResultSeqStart(0);
    // Only after SetWindow: this flag lets in the time-out row, whose test is a remaining time of
    // 0.
    SetProgressFlag(kSlowStarted);
    // Loads the event that SealBreakTask will play.
    PreloadEvent(1, 1);
}

// Serves both the first and the second action. On difficulties 3 and 4 it marks the seal break as
// begun and finished, so the seal-break event is passed over and the rows that wait for
// kSealBreakEnd can go on.
void cR1b0::ActionStepTask(int)
{
    BattleResultSeqStart(0);
    if (gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4) {
        SetProgressFlag(kSealBreak);
        SetProgressFlag(kSealBreakEnd);
    }
}

void cR1b0::SealBreakTask(int)
{
    HwDebugPrint("[cR1b0] seal-break event\n");
    BattleResultSeqStart(0);
    // The trigger row asks for no control, so the task takes it itself and returns it in its last
    // line.
    ScriptBeginControl(0x40000000);
    cGameObj* platform = Platform();
    cGameObj* partner = PlacedB0(kPl0042, 0);
    if (partner != nullptr)
        partner->Disable();
    const D3DXMATRIX frame = PlatformFrame(platform);
    if (cGameObj* foe = PlacedB0(kEm0000, 0)) {
        if (platform != nullptr)
            foe->SetGroundOnMesh(platform, nullptr);
        foe->SetAction(cObj::kModeNormal, 63, 0, 0);
    }
    // The battle's time stands still while the event plays, so watching it costs the player
    // nothing.
    SlowMotionManager::windowPaused = 1;
    PlayEventAndWait(1, 1);
    SlowMotionManager::windowPaused = 0;
    // Undoes SoftEvent1Frame, which disables every em0000 found except the event's actor.
    for (int n = 0; n < kMaxEnemies; ++n) {
        cGameObj* e = FindEnemyInSet(kEm0000, n);
        if (e == nullptr)
            break;
        e->Enable();
    }
    if (cGameObj* foe = PlacedB0(kEm0000, 0)) {
        foe->OnCommand(0);
        if (em0000* e = AsEm0000(foe))
            e->noWeaponDrop = 1;
    }
    if (gPlayer != nullptr)
        gPlayer->SetPosRot(InFrame(D3DXVECTOR4(-75.0f, 5.0f, 30.0f, 1.0f), frame), gPlayer->Angles(), 1);
    // Put 20 units from the player in the platform's frame before being enabled again, so the
    // partner does not show up at the old position.
    if (partner != nullptr) {
        partner->SetPosRot(InFrame(D3DXVECTOR4(-55.0f, 5.0f, 30.0f, 1.0f), frame), partner->Angles(), 1);
        partner->Enable();
    }
    SetProgressFlag(kSealBreakEnd);
    // The player has been moved, so the camera must choose its segment again.
    pathReselect = 1;
    ScriptEndControl(0);
}

void cR1b0::ActionThirdTask(int)
{
    // Ends GroundEnemies, and UpdateReference goes back to world down.
    SetProgressFlag(kActionClear);
    counterElement.Release();
    // Left paused on purpose of the end: with the count stopped, the time cannot run out between
    // the third action and the end events.
    SlowMotionManager::windowPaused = 1;
    SoundResume(1);
}

void cR1b0::SetEndShot()
{
    cCamera& camera = CameraManager::MainCamera();
    camera.SetScriptView(D3DXVECTOR4(-331.21f, -731.2f, -1535.94f, 1.0f), D3DXVECTOR4(-299.2f, -787.3f, -1580.67f, 1.0f),
                         nullptr);
    camera.SetFov(0.87266463f);
}

void cR1b0::EndEventTask(int)
{
    HwDebugPrint("[cR1b0] end events\n");
    BattleResultSeqSetFlag4();
    StartClearFanfare(1);
    // Results are waited for below, and the battle's settings are undone only after that wait, in
    // time for the first event.
    ScenarioManager::Wait(1);
    HintManager::Hide();
    BattleWaitResultEnd();
    SetProgressFlag(kHardMode);
    GameFlags::ClearBits(kBattleWord, kBattleBit);
    EffectGroup0(0);
    SoundSetStateMode(0);
    PlatformFlagValue(1);
    TimeScaleManager::SetChannelScale(0, 1.0f);
    TimeScaleManager::SetChannelScale(6, 1.0f);
    BattleEnd(1);
    EnemySetDisableEntry(0);
    StartEventPlayerCounter();
    int counted = 0;
    const int events[] = {32, 33, 228};
    const int flags[] = {kEndEvent0End, kEndEvent1End, kEndEventEnd};
    for (int i = 0; i < 3; ++i) {
        // One event reporting 1 is enough to count; the later ones cannot take it back.
        if (PlayEventAndWait(0, events[i]) == 1)
            counted = 1;
        SetProgressFlag(flags[i]);
    }
    StopEventPlayerCounter();
    if (counted != 0) {
        SetEndShot();
    } else {
        // Without the events: the screen held black and the chapter-end
        // HUD work over it while the event player is busy.
        FadeScreenAndWait(0, kEndBlack, 1);
        ScenarioManager::Wait(60);
        HwDebugPrint("[cR1b0] chapter-end HUD work %d\n", kChapterEndWork);
        while (EventPlayerIsBusy() != 0)
            ScenarioManager::Wait(1);
    }
    EffectGroup0(0);
    RetirePlayerSummons();
    PlayEventAndWait(0, 34);
    // Event 34 has just been played, so the flag of its own row is set here to keep ShopEventTask
    // from playing it again.
    SetProgressFlag(kShopEvent);
    SoundSetStateMode(0);
    SceneManager::RequestChapterEnd();
    ScenarioManager::Wait(60);
    ScenarioManager::EndScriptControl(0);
}

// Plays event 34 without the results or the end events; the chapter end is then requested by
// ClearTask, whose row waits for kShopEvent.
void cR1b0::ShopEventTask(int)
{
    RetirePlayerSummons();
    EffectGroup0(0);
    PlayEventAndWait(0, 34);
    ScenarioManager::EndScriptControl(0);
}

void cR1b0::ClearTask(int)
{
    SoundSetStateMode(0);
    SceneManager::RequestChapterEnd();
    ScenarioManager::EndScriptControl(0);
}

void cR1b0::TimeUpTask(int)
{
    // The visible work is done by SoftEvent16Frame while this waits: slow motion ends and the
    // platform moves off.
    PlayEventAndWait(1, 16);
    ScenarioManager::EndScriptControl(0);
}

// ---- the per-frame rows

void cR1b0::GroundEnemies()
{
    cGameObj* platform = Platform();
    if (platform == nullptr)
        return;
    for (int n = 0; n < kMaxEnemies; ++n) {
        cGameObj* e = FindEnemyInSet(kEm0000, n);
        if (e == nullptr)
            break;
        // Enemies that already have ground are left alone; the others are put on the platform's
        // mesh.
        if (e->groundFlag == 0)
            e->SetGroundOnMesh(platform, nullptr);
    }
}

void cR1b0::CountActions()
{
    cPlayerDrillWords& d = PlayerDrillWords();
    if (d.actionWord == 0)
        return;
    // The word is used up by reading it, so one action is counted once. Several actions between
    // two updates would count as one.
    d.actionWord = 0;
    ++actionCount;
    counterElement.SetCounter(actionCount);
}

void cR1b0::UpdateHint()
{
    const float gauge = gGameProgress.gauge;
    // Catches the moment the gauge empties: 35 last time and 0 now starts the timer, while 0 after
    // 0 does not. The last value is stored before the early returns below, so a change under
    // script control is not noticed late.
    if (hintGauge > 0.0f && gauge <= 0.0f)
        hintTimer = 180;
    hintGauge = gauge;
    if (OpeningRooms::ScriptControlTaken() != 0) {
        HintManager::Hide();
        // Forgetting the state makes the hint appear again once control returns, even if the
        // choice is the same as before.
        hintState = -1;
        return;
    }
    if (PlayerDrillWords().deathWord != 0) {
        hintTimer = 0;
        HintManager::Hide();
        hintState = -1;
        return;
    }
    int state, hint, value;
    // The order sets the priority: a gauge just emptied comes first for 180 updates, then a gauge
    // of at least 400, then the general hint. The timer stands still while a script has control.
    if (hintTimer > 0) {
        --hintTimer;
        state = 0, hint = 10, value = 0;
    } else if (cGameProgress::IsGaugeAtLeast400() != 0) {
        state = 1, hint = 11, value = 180;
    } else {
        state = 2, hint = 9, value = 600;
    }
    // ShowEx is called on a change only, not on every frame the state lasts.
    if (state != hintState) {
        hintState = state;
        HintManager::ShowEx(hint, value);
    }
}

void cR1b0::MarkBreakReady()
{
    for (int n = 0; n < kMaxEnemies; ++n) {
        cGameObj* e = FindEnemyInSet(kEm0000, n);
        if (e == nullptr)
            break;
        if (!e->IsRetired())
            MarkEnemyBreakReady(e);
    }
}

void cR1b0::StartFlightPieces()
{
    const cGameObj* platform = Platform();
    if (platform == nullptr)
        return;
    const float progress = gm030e::FlightProgress(platform);
    for (const cPieceRow& row : kPieces) {
        // Progress 9000 starts the pieces at 0, 850 and 7480 and stops at 10200.
        if (progress < row.threshold)
            break;
        // A piece already in action 1 is not set again, as that would restart it every frame. One
        // that is not placed yet is tried again on the next call.
        if (cGameObj* piece = PlacedB0(row.id, row.entry); piece != nullptr && !piece->IsAction(cObj::kModeNormal, 1))
            piece->SetAction(cObj::kModeNormal, 1, 0, 0);
    }
}

void cR1b0::UpdateReference()
{
    referenceDirection = D3DXVECTOR4(0.0f, -1.0f, 0.0f, 0.0f);
    if (FlagB0(kBattleBegin) && !FlagB0(kActionClear))
        if (cGameObj* platform = Platform()) {
            const D3DXMATRIX m = PlatformFrame(platform);
            // The second matrix row is the platform's up axis, so its negative is down as seen
            // from the tilted platform; an unturned platform gives (0, -1, 0).
            referenceDirection = D3DXVECTOR4(-m._21, -m._22, -m._23, 0.0f);
        }
}

int cR1b0::PickPathSegment(const D3DXVECTOR4& eye, const D3DXVECTOR4& player, const D3DXMATRIX& frame, float* pathT)
{
    return PickSegmentOf(kPath, kSegments, eye, player, frame, pathT);
}

// Picks the segment whose middle lies most nearly in the player's direction as seen from the eye,
// which need not be the nearest one. The count must be at least 1, since the best row is read
// without a check. Equal scores keep the earlier segment.
int cR1b0::PickSegmentOf(const cSegment* path, int count, const D3DXVECTOR4& eye, const D3DXVECTOR4& player,
                         const D3DXMATRIX& frame, float* pathT)
{
    const D3DXVECTOR4 toPlayer = Unit3(Sub3(player, eye));
    int best = 0;
    // Below the lowest possible cosine of -1, so the first segment is accepted whatever its
    // direction.
    float bestDot = -2.0f;
    for (int i = 0; i < count; ++i) {
        const D3DXVECTOR4 a = InFrame(path[i].start, frame), b = InFrame(path[i].end, frame);
        const D3DXVECTOR4 mid((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 1.0f);
        const float dot = Dot3(Unit3(Sub3(mid, eye)), toPlayer);
        if (dot > bestDot) {
            bestDot = dot;
            best = i;
        }
    }
    const D3DXVECTOR4 a = InFrame(path[best].start, frame), b = InFrame(path[best].end, frame);
    const D3DXVECTOR4 along = Sub3(b, a);
    const float length = std::sqrt(Dot3(along, along));
    float t = 0.0f;
    // Projects the eye onto the segment: from x 0 to 10 with the eye at x 4, 40 / 100 gives 0.4,
    // and an eye beyond the end is held at 1. A segment without length keeps 0 and avoids the
    // division.
    if (length > 0.0f)
        t = std::clamp(Dot3(Sub3(eye, a), along) / (length * length), 0.0f, 1.0f);
    if (pathT != nullptr)
        *pathT = t;
    return best;
}

D3DXVECTOR4 cR1b0::PlaceCamera(int segment, float t, const D3DXMATRIX& frame)
{
    // The double remainder also wraps negative numbers: with eight segments, -1 gives 7 and 8
    // gives 0.
    const cSegment& s = kPath[((segment % kSegments) + kSegments) % kSegments];
    const D3DXVECTOR4 p(s.start.x + (s.end.x - s.start.x) * t, s.start.y + (s.end.y - s.start.y) * t,
                        s.start.z + (s.end.z - s.start.z) * t, 1.0f);
    // Interpolated in the platform's coordinates and transformed last, so the camera rides along
    // as the platform moves and turns.
    return InFrame(p, frame);
}

void cR1b0::UpdateCamera()
{
    if (gPlayer == nullptr)
        return;
    cGameObj* platform = Platform();
    const D3DXMATRIX frame = PlatformFrame(platform);
    const D3DXVECTOR4 player = gPlayer->Position();
    if (pathReselect != 0) {
        pathSegment = PickPathSegment(cameraEye, player, frame, &pathT);
        pathReselect = 0;
    }
    // The end point is shown for one update before the step to the next segment; as that starts at
    // the same point, the camera does not jump.
    if (pathT >= 1.0f) {
        pathSegment = (pathSegment + 1) % kSegments;
        pathT = 0.0f;
    } else {
        pathT = std::min(pathT + kPathStep, 1.0f);
    }

    cPlayerDrillWords& d = PlayerDrillWords();
    // The timer is refilled while the word is set, so the low camera lasts nine more updates after
    // the word drops.
    if (d.lowCameraWord != 0)
        lowCameraTimer = kLowCameraFrames;
    else if (lowCameraTimer > 0)
        --lowCameraTimer;
    const float goal = kPath[pathSegment].distance;
    cameraDistance = std::fabs(cameraDistance - goal) <= kDistanceStep ? goal
                     : cameraDistance < goal                          ? cameraDistance + kDistanceStep
                                                                      : cameraDistance - kDistanceStep;
    // The path, the distance and the low-camera timer have already moved on, but a script's camera
    // is not overwritten. Blending resumes from 30 when control returns.
    if (OpeningRooms::ScriptControlTaken() != 0) {
        cameraBlend = 30.0f;
        return;
    }
    // While the player steers, the path is chosen anew on each update, and the blend of 150 makes
    // the return to it gradual.
    if (std::fabs(gPadState[0].rightX) >= 0.01f || std::fabs(gPadState[0].rightY) >= 0.01f || d.freeCameraWord != 0) {
        pathReselect = 1;
        cameraBlend = 150.0f;
    } else {
        // A blend of 10 becomes 9.5, then 9 at the recorded height, then 6 with a hit within 2.5.
        // A hit within 0.5 gives 0 at once. The floor of 3 applies before these cuts, so after a
        // hit the blend is back at 3 on the next clear update.
        cameraBlend = std::max(cameraBlend - 0.5f, 3.0f);
        if (gm030e::IsAtRecordedHeight(platform) != 0)
            cameraBlend -= 0.5f;
        cColck probe;
        // Tests the eye of the previous update, as the new one is worked out further down.
        if (probe.TestSphere(cameraEye, 0.5f, 0, 144) != 0)
            cameraBlend = 0.0f;
        else if (probe.TestSphere(cameraEye, 2.5f, 0, 144) != 0)
            cameraBlend -= 3.0f;
        cameraBlend = std::max(cameraBlend, 0.0f);
    }

    const D3DXVECTOR4 target(player.x, player.y + 0.5f, player.z, 1.0f);
    D3DXVECTOR4 eye = PlaceCamera(pathSegment, pathT, frame);
    const D3DXVECTOR4 away = Sub3(eye, target);
    const float distance = std::sqrt(Dot3(away, away));
    // Only draws the eye in, never pushes it out: at distance 24 with a limit of 12, k is 0.5 and
    // the eye lands halfway to the target.
    if (distance > cameraDistance && distance > 0.0f) {
        const float k = cameraDistance / distance;
        eye = D3DXVECTOR4(target.x + away.x * k, target.y + away.y * k, target.z + away.z * k, 1.0f);
    }
    // The eye is worked out from the path on every update, so this is a fixed drop of 0.4 and does
    // not add up.
    if (lowCameraTimer > 0 && eye.y > target.y)
        eye.y -= 0.4f;
    // The eye asked for, before any blending; the next collision test and segment choice use it.
    cameraEye = eye;

    const float fovGoal = lowCameraTimer > 0 ? kFovLow : kFovGoal;
    if (std::fabs(cameraFov - fovGoal) <= kFovSnap)
        cameraFov = fovGoal;
    else
        cameraFov += cameraFov > fovGoal ? -kFovDown : kFovUp;
    CameraManager::MainCamera().SetFov(cameraFov);
    CameraSetScriptPose(eye, target, kPoseFlags, cameraBlend, 30.0f);
}

// ---- the hooks

void cR1b0::BatchHook(cObj* object)
{
    if (object != nullptr)
        object->SetBatchValue(1);
}

void cR1b0::PieceMeshHook(cObj* object)
{
    if (object != nullptr)
        object->SetMeshFlag8(0);
}

void cR1b0::EnemySetHook(cObj* object)
{
    // The flag has to be tested before the cast, since only objects carrying it may be treated as
    // cGameObj.
    if (object != nullptr && (object->flags.load() & cObj::kFlagGameObj) != 0)
        EnemySetAttach(1, static_cast<cGameObj*>(object));
}

// The piece's motion-speed factor (0.1) is left to the gimmick class, which
// has none yet.
void cR1b0::SlowPieceHook(cObj* object)
{
    BatchHook(object);
}

void cR1b0::OwnClockHook(cObj* object)
{
    BatchHook(object);
    if (object != nullptr && (object->flags.load() & cObj::kFlagGameObj) != 0) {
        TimeScaleHandle& clock = static_cast<cGameObj*>(object)->timeScaleHandle;
        // Channel 1 is not among the channels whose scale this room sets (0, 3 and 6), so the
        // battle's slow channel does not touch these objects.
        clock.SetChannel(1);
        clock.SetOwnScale(1.0f);
    }
}

void cR1b0::StartupEventStart(EventHookContext)
{
    EffectGroup0(0);
}

// The partner-weapon object's display word (0 in cut 3, 1 otherwise and at
// the end): the player has no such object yet, so both hooks are empty.
void cR1b0::Event133Frame(EventHookContext)
{
}

void cR1b0::Event133End(EventHookContext)
{
}

void cR1b0::EndEventStart(EventHookContext)
{
    PlatformFlagValue(1);
}

void cR1b0::Event34Start(EventHookContext)
{
    // EndEventTask resets the channel scales but leaves slow motion itself running, so it is
    // stopped here, which also covers the way through ShopEventTask.
    SlowMotionManager::StopSound(1);
    SlowMotionManager::Stop(0);
    EffectGroup0(0);
    PlatformFlagValue(1);
}

void cR1b0::Event34Call(int, float, int n)
{
    cPlayerDrillWords& d = PlayerDrillWords();
    // Calls 0 and 1 raise a word and calls 10 and 11 lower the same one; other numbers are
    // ignored.
    switch (n) {
    case 0: d.eventWordA = 1; break;
    case 1: d.eventWordB = 1; break;
    case 10: d.eventWordA = 0; break;
    case 11: d.eventWordB = 0; break;
    default: break;
    }
}

// Clears the stage for one enemy and looks out from it. The others are disabled on every frame and
// stay so until SealBreakTask enables them after the event.
void cR1b0::SoftEvent1Frame(EventHookContext context)
{
    const float t = EventHookArgs::GetCutTime(context);
    cGameObj* actor = OpeningRooms::FindActor(1, 1, static_cast<int>(kEm0000), 0);
    for (int n = 0; n < kMaxEnemies; ++n) {
        cGameObj* e = FindEnemyInSet(kEm0000, n);
        if (e == nullptr)
            break;
        if (e != actor)
            e->Disable();
    }
    if (actor == nullptr)
        return;
    // Up to cut time 50 the actor is put back at one platform position on every frame, so it keeps
    // up with the moving platform; after that it is free to move.
    if (t < 50.0f) {
        const D3DXMATRIX frame = PlatformFrame(Platform());
        actor->SetPosRot(InFrame(D3DXVECTOR4(-55.0f, 5.0f, 30.0f, 1.0f), frame),
                         D3DXVECTOR4(0.0f, -kPiB0 / 2.0f, 0.0f, 1.0f), 1);
        MarkEnemyBreakReady(actor);
    }
    // Brings the look-at point nearer over 227 of cut time: z is 6 at the start, 5 at 113.5 and 4
    // from 227 on.
    const float k = std::min(t / 227.0f, 1.0f);
    const D3DXMATRIX& m = actor->RotationMatrix();
    const D3DXVECTOR4 p = actor->Position();
    // Measured along the actor's own axes: the eye is 1.2 up from its position, and the target is
    // 2 up and z ahead, so the view tilts and turns with the actor.
    const D3DXVECTOR4 eye(p.x + m._21 * 1.2f, p.y + m._22 * 1.2f, p.z + m._23 * 1.2f, 1.0f);
    const float z = 6.0f - 2.0f * k;
    const D3DXVECTOR4 target(p.x + m._21 * 2.0f + m._31 * z, p.y + m._22 * 2.0f + m._32 * z,
                             p.z + m._23 * 2.0f + m._33 * z, 1.0f);
    CameraSetScriptPose(eye, target, kPoseFlags, 0.0f, 90.0f);
    CameraManager::MainCamera().Reset(0.0f, 1);
}

void cR1b0::SoftEvent16Frame(EventHookContext context)
{
    cGameObj* platform = Platform();
    if (platform == nullptr)
        return;
    // Done at the first point of cut 0 only, while the move below is repeated on every frame.
    if (EventHookArgs::TestPoint(context, 0, 0.0f) != 0) {
        SoundSetStateMode(0);
        SlowMotionManager::StopSound(1);
        SlowMotionManager::Stop(0);
        for (int channel : {0, 3, 6})
            TimeScaleManager::SetChannelScale(channel, 1.0f);
    }
    // The platform moves 10 along z per frame in each cut but number 2, where it holds its place.
    if (EventHookArgs::GetCutNumber(context) != 2)
        platform->Position().z += 10.0f;
    platform->UpdateMatrices();
}
