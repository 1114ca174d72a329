// Room 0x5a0: its flags and phases, its tables, the set-up and the slots,
// the event hooks and the placement callbacks.

#include "room/cR5a0.h"
#include "scene/BossCheckpoint.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/RocketAscentEnemies.h"
#include "enemy/em0070.h"
#include "event/EventHookTables.h"
#include "event/EventSystem.h"
#include "event/Module.h"
#include "gimmick/RocketAscentGimmicks.h"
#include "hw/app/GameFlags.h"
#include "hit/ColGroupSets.h"
#include "hw/debug/HwDebug.h"
#include "file/ObjFileManager.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/cPlayerView.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cRoomObj.h"
#include "model/node/cModelNode.h"
#include "player/PlayerRocketWords.h"
#include "player/side/pl0041/pl0041.h"
#include "render/FadeManager.h"
#include "room/CourseServices.h"
#include "room/LabTowerServices.h"
#include "room/OpeningRooms.h"
#include "state/GameProgress.h"
#include "scene/RoomIntro.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/SceneFlagStore.h"
#include "scene/SceneManager.h"
#include "scene/UnlockSequence.h"
#include "ui/hud/HudCountdown.h"
#include "ui/hud/HudFacade.h"

#include <array>
#include <cstring>

namespace {

using R5a0 = cR5a0;
// These stand for an unused column in the tables below. The trigger and watcher rows use kNo5a0
// where no flag applies, so a row can be read without looking up the raw values.
constexpr std::int32_t kNo5a0 = RoomTriggerRow::kNoFlag;
constexpr std::uint16_t kNoKey5a0 = RoomTriggerRow::kNoKey;
constexpr std::int32_t kNoPoint5a0 = RoomTriggerRow::kNoPoint;
constexpr std::uint32_t kPlain5a0 = RoomTriggerRow::kNoControl;
constexpr std::uint32_t kNear5a0 = ObjSetRule::kAlwaysNear, kNearHeld5a0 = 0xC0000000u;
constexpr std::int32_t kAny5a0 = ObjSetRule::kAnyNumber;

// The placement conditions compactly: a numbered range is one row per
// entry number of the expanded table.
struct cRuleRange5a0 {
    std::uint32_t id;
    // Both ends count as part of the range, so 0 and 5 stand for six entries. For the unnumbered
    // case the expansion tests first alone.
    std::int32_t first, last; // kAny5a0: the unnumbered entries
    ObjSetRuleCallback callback;
    // These two are copied unchanged into each expanded rule. Rows with -1 in a column name no
    // flag on that side.
    std::int32_t from, until;
    std::uint32_t bits;
};

// The order of the rows carries over to the expanded table. An id may appear more than once when
// its entries need different treatment: kGm056b has one row for entry 0 and another for entry 1,
// each with its own callback and flags. Changing a range changes the number of expanded rows,
// which has to stay equal to kPlacementRows.
constexpr cRuleRange5a0 kRanges5a0[] = {
    {R5a0::kEt0081, 80, 80, nullptr, -1, 2965, kNear5a0},
    {0xb009d, 0, 0, nullptr, 2957, 2957, 0},
    {R5a0::kEs016d, 0, 0, R5a0::OnSpawnBike, -1, 2956, kNear5a0},
    {0x61220, 0, 0, nullptr, 2963, 2963, 0},
    {0x10052, 0, 0, nullptr, 2968, 2968, kNear5a0},
    {R5a0::kGm0501, 0, 0, R5a0::OnSpawnRocket1, -1, 2949, kNear5a0},
    {R5a0::kGm0502, 0, 0, R5a0::OnSpawnRocket2, -1, 2951, kNear5a0},
    {R5a0::kGm0503, 0, 0, R5a0::OnSpawnRocket3, -1, 2956, kNear5a0},
    {R5a0::kGm0504, 0, 0, R5a0::OnSpawnRocket4, -1, 2965, kNear5a0},
    {R5a0::kGm0506, 0, 0, nullptr, 2949, 2965, kNear5a0},
    {R5a0::kGm0605, 0, 5, R5a0::OnSpawnFloater, 2949, 2962, kNear5a0},
    {R5a0::kGm0606, 0, 0, R5a0::OnSpawnFloaterBase, 2949, 2962, kNear5a0},
    {R5a0::kGm0534, kAny5a0, kAny5a0, nullptr, 2949, 2965, kNear5a0},
    {R5a0::kGm056a, 0, 0, nullptr, -1, 2951, kNear5a0},
    {R5a0::kGm0571, 0, 0, nullptr, -1, 2959, kNear5a0},
    {0x90250, kAny5a0, kAny5a0, nullptr, -1, 2965, kNear5a0},
    {R5a0::kGm0513, 0, 0, R5a0::OnSpawnPlain, -1, 2948, kNear5a0},
    {R5a0::kGm0512, 0, 4, R5a0::OnSpawnPlain, -1, 2948, kNear5a0},
    {R5a0::kGm0510, 0, 83, R5a0::OnSpawnGm0510, -1, 2951, kNear5a0},
    {R5a0::kGm0511, 0, 71, R5a0::OnSpawnGm0511, 2948, 2951, kNear5a0},
    {R5a0::kEm0070, 0, 3, R5a0::OnSpawnEm0070, 2947, 2951, kNear5a0},
    {R5a0::kEm0030, 0, 83, R5a0::OnSpawnEm0030, 2950, 2954, kNear5a0},
    {R5a0::kGm01d6, 0, 2, R5a0::OnSpawnOnRocket3, 2952, 2954, kNear5a0},
    {R5a0::kEm0010, 0, 27, R5a0::OnSpawnPlain, 2954, 2961, kNear5a0},
    {R5a0::kEm0011, 0, 15, R5a0::OnSpawnPlain, 2954, 2961, kNear5a0},
    {R5a0::kGm0508, kAny5a0, kAny5a0, nullptr, 2952, 2961, kNear5a0},
    {R5a0::kEm0600, kAny5a0, kAny5a0, nullptr, 2959, 2970, kNearHeld5a0},
    {0x10011, 0, 0, nullptr, 2964, 2964, kNearHeld5a0},
    {0xb0141, 0, 0, nullptr, 2969, 2970, kNearHeld5a0},
    {0x60068, 0, 0, nullptr, 2969, 2970, kNearHeld5a0},
    {0x6006a, 0, 0, nullptr, 2969, 2970, kNearHeld5a0},
    {0x60069, 0, 0, nullptr, 2964, 2970, kNearHeld5a0},
    {0x10021, 0, 0, nullptr, 2969, 2969, kNearHeld5a0},
    {0x10022, 0, 0, nullptr, 2969, 2969, kNearHeld5a0},
    {0x60202, kAny5a0, kAny5a0, nullptr, 2970, 2970, kNearHeld5a0},
    {0x50560, 0, 0, nullptr, 2969, 2978, kNearHeld5a0},
    {0x50561, 0, 0, nullptr, 2969, 2978, kNearHeld5a0},
    {0x50562, 0, 0, nullptr, 2969, 2978, kNearHeld5a0},
    {0x50564, 0, 0, nullptr, 2969, 2978, kNearHeld5a0},
    {0x50565, 0, 0, nullptr, 2969, 2978, kNearHeld5a0},
    {0x50566, 0, 0, nullptr, 2969, 2978, kNearHeld5a0},
    {0x50567, 0, 0, nullptr, 2969, 2978, kNearHeld5a0},
    {0x50568, 0, 0, nullptr, 2969, 2978, kNearHeld5a0},
    {0x50569, 0, 0, nullptr, 2969, 2978, kNearHeld5a0},
    {R5a0::kGm0563, 0, 0, nullptr, 2969, 2982, kNearHeld5a0},
    {R5a0::kGm056b, 0, 0, R5a0::OnSpawnGm056b0, 2969, 2978, kNear5a0},
    {R5a0::kGm056b, 1, 1, R5a0::OnSpawnGm056b1, 2949, 2965, kNear5a0},
    {R5a0::kGm050b, 0, 0, nullptr, 2970, -1, kNear5a0},
    {R5a0::kGm0505, 2, 2, nullptr, -1, 2968, 0},
    {R5a0::kGm0570, kAny5a0, kAny5a0, nullptr, 2970, 2982, kNear5a0},
    {R5a0::kEm0603, kAny5a0, kAny5a0, nullptr, 2970, 2982, kNearHeld5a0},
    {R5a0::kGm0508, 0, 0, nullptr, 2970, 2978, kNearHeld5a0},
    {R5a0::kEm0606, 0, 0, R5a0::OnSpawnEm0606, 2968, 2979, kNearHeld5a0},
    {R5a0::kPl004f, 10, 10, nullptr, 2976, -1, kNearHeld5a0},
};

// Counts the expanded rows at compile time so the result can size the array. An unnumbered row
// counts as one, a numbered one as last - first + 1: entries 0 to 83 give 84 rows, a single entry
// 0 to 0 gives one.
constexpr std::size_t RuleRows5a0()
{
    std::size_t n = 0;
    for (const cRuleRange5a0& r : kRanges5a0)
        n += r.first == kAny5a0 ? 1 : static_cast<std::size_t>(r.last - r.first + 1);
    return n;
}

// Writes one rule per entry number into an array that has one slot more than the counted rows.
// This function and RuleRows5a0 must treat a range alike, or the terminator would land in the
// wrong slot.
constexpr std::array<ObjSetRule, RuleRows5a0() + 1> ExpandRules5a0()
{
    std::array<ObjSetRule, RuleRows5a0() + 1> out{};
    std::size_t at = 0;
    for (const cRuleRange5a0& r : kRanges5a0) {
        // An unnumbered range becomes one rule that keeps the any-number value. It must not reach
        // the loop below, which would take that value for a real entry number.
        if (r.first == kAny5a0) {
            out[at++] = {R5a0::kRoom, r.id, kAny5a0, r.callback, r.from, r.until, r.bits};
            continue;
        }
        // The upper end is included. For kGm0605 the range 0 to 5 writes six rules that differ in
        // their entry number and share callback, flags and bits.
        for (std::int32_t n = r.first; n <= r.last; ++n)
            out[at++] = {R5a0::kRoom, r.id, n, r.callback, r.from, r.until, r.bits};
    }
    // After the loop the index equals the counted rows, so this fills the one extra slot. The room
    // number -1 marks the end, since the table is handed out without a length.
    out[at] = {-1, 0, 0, nullptr, -1, -1, 0};
    return out;
}

// Stops the build when a range is edited without updating the row count declared in the class.
static_assert(RuleRows5a0() == static_cast<std::size_t>(cR5a0::kPlacementRows));

// Update tests this bit in flag word 2. While it is set, the room leaves the camera's near and far
// distances alone.
constexpr std::uint32_t kCameraKept5a0 = 0x40000000u;
// Belongs to flag word 14. Start sets it while the bike has not been deleted, and Release clears
// it whether or not it was set.
constexpr std::uint32_t kBikeStageBit5a0 = 0x400;
constexpr float kNear5a0Clip = 0.5f, kFar5a0Clip = 75000.0f;

// Optional replacements for the placement and pack services. The table itself may be null and so
// may each function in it, so every use tests both before calling. The pointer is borrowed:
// whoever installs a table has to keep it alive while it is installed.
const cR5a0::cPlacementHooks* gPlacement5a0 = nullptr;

int F5a0(int flag)
{
    return IsProgressFlagSet(flag);
}

// Applies the room's near and far distances to the main camera. SetUpRoom calls it once and Update
// repeats it each frame, so a change made elsewhere lasts no longer than a frame unless the
// kCameraKept5a0 bit is set.
void SetCameraRange5a0()
{
    cCamera& camera = CameraManager::MainCamera();
    camera.SetNear(kNear5a0Clip);
    camera.SetFar(kFar5a0Clip);
    // The qualified call names the base frustum's own SetFar, which the plain call above does not
    // reach if cCamera declares a SetFar itself. Both get the same distance so that the two cannot
    // disagree.
    camera.cCameraFrustum::SetFar(kFar5a0Clip);
}

// The scratch area is viewed as 32-bit words and n counts words, not bytes: word 1 starts four
// bytes in. This room keeps its boss checkpoint in word 0.
std::int32_t* ScratchWord5a0(int n)
{
    return reinterpret_cast<std::int32_t*>(gGameProgress.checkpoint.scratch) + n;
}

// Accepts 0 up to and including kBossCheckpoints and turns anything else into 0. The saved word is
// filtered on reading as well as on writing, so leftover scratch contents cannot come back as a
// checkpoint that does not exist.
int CheckpointValue5a0(std::int32_t v)
{
    return v >= 0 && v <= cR5a0::kBossCheckpoints ? v : 0;
}

// The columns of these tables are the start, frame and parameter handlers, then a fourth that is
// unused here. Start registers these very objects and Release hands the same ones back, so a new
// table needs a line in both places.
const EventHooks kR5a0Event4a{cR5a0::OnEvent4aStart, cR5a0::OnPartnerEventFrame, cR5a0::OnEvent4aParam, nullptr};
const EventHooks kR5a0Partner{nullptr, cR5a0::OnPartnerEventFrame, nullptr, nullptr};
const EventHooks kR5a0Event49{nullptr, cR5a0::OnEvent49Frame, nullptr, nullptr};
const EventHooks kR5a0EventEc{nullptr, cR5a0::OnEventEcFrame, nullptr, nullptr};
const EventHooks kR5a0Soft5{cR5a0::OnSoftEvent5Start, cR5a0::OnSoftEvent5Frame, nullptr, nullptr};
const EventHooks kR5a0Soft30{cR5a0::OnSoftEvent30Start, cR5a0::OnSoftEvent30Frame, nullptr, nullptr};
const EventHooks kR5a0Soft6{cR5a0::OnSoftEvent6Start, nullptr, nullptr, nullptr};

} // namespace

// ---- tables

constinit const RoomTriggerRow cR5a0::kTriggers[] = {
    {kNo5a0, SCE_FLAG_BEGIN_EV, nullptr, kNoKey5a0, SCE_FLAG_BEGIN_EV, RoomScript<&R5a0::TaskBeginEvent>(), 0, kNoPoint5a0},
    {SCE_FLAG_BEGIN_EV_END, SCE_FLAG_LOOK_UNDER, RoomPredicateOf<&R5a0::HasPlayer>(), kNoKey5a0, SCE_FLAG_LOOK_UNDER,
     RoomScript<&R5a0::TaskLookUnder>(), kPlain5a0, 1},
    {kNo5a0, SCE_FLAG_FALL_01, RoomPredicateOf<&R5a0::IsPlayerAlive>(), 10, SCE_FLAG_FALL_01, RoomScript<&R5a0::TaskFall01>(), 0x9000000,
     kNoPoint5a0},
    {SCE_FLAG_FALL_01, SCE_FLAG_FALL_02, nullptr, 12, SCE_FLAG_FALL_02, RoomScript<&R5a0::TaskFall02>(), kPlain5a0, kNoPoint5a0},
    {SCE_FLAG_FALL_02_END, SCE_FLAG_FALL_03, nullptr, 14, SCE_FLAG_FALL_03, RoomScript<&R5a0::TaskFall03>(), kPlain5a0,
     kNoPoint5a0},
    {SCE_FLAG_FALL_03_END, SCE_FLAG_METEOR_START, nullptr, 24, SCE_FLAG_METEOR_START, RoomScript<&R5a0::TaskMeteorStart>(),
     kPlain5a0, kNoPoint5a0},
    {SCE_FLAG_METEOR_END, SCE_FLAG_RESCUE_ZORV_BEGIN, nullptr, 28, SCE_FLAG_RESCUE_ZORV_BEGIN,
     RoomScript<&R5a0::TaskRescueBegin>(), kPlain5a0, kNoPoint5a0},
    {SCE_FLAG_RESCUE_ZORVANELA_END, SCE_FLAG_CHANGE_PLAYER_BEGIN, nullptr, kNoKey5a0, SCE_FLAG_CHANGE_PLAYER_BEGIN,
     RoomScript<&R5a0::TaskChangePlayer>(), kPlain5a0, kNoPoint5a0},
    {SCE_FLAG_CHANGE_PLAYER_END, SCE_FLAG_BOSS_BATTLE_BEGIN, nullptr, kNoKey5a0, SCE_FLAG_BOSS_BATTLE_BEGIN,
     RoomScript<&R5a0::TaskBossBattle>(), kPlain5a0, 11},
    {SCE_FLAG_BOSS_BATTLE_END, SCE_FLAG_PLANET_SERIES_BEGIN, nullptr, kNoKey5a0, SCE_FLAG_PLANET_SERIES_BEGIN,
     RoomScript<&R5a0::TaskPlanetSeries>(), kPlain5a0, 20},
    {SCE_FLAG_PLANET_SERIES_END, SCE_FLAG_ATMOSPHERE_START, nullptr, kNoKey5a0, SCE_FLAG_ATMOSPHERE_START,
     RoomScript<&R5a0::TaskAtmosphere>(), kPlain5a0, 11},
    {kNo5a0, kNo5a0, nullptr, RoomTriggerRow::kEnd, kNo5a0, nullptr, 0, kNoPoint5a0},
};
// The extra row is the kEnd terminator, so kTriggerRows counts the real steps alone.
static_assert(sizeof(cR5a0::kTriggers) / sizeof(RoomTriggerRow) == cR5a0::kTriggerRows + 1);

// In each trigger row the step's own flag fills both the second and the fifth column, and the
// first column, where used, names a flag of an earlier step. That chains the room's sequence, for
// example SCE_FLAG_FALL_02_END leads to SCE_FLAG_FALL_03. A step put in between also needs the
// first column of the row after it changed.
constinit const RoomTriggerTable cR5a0::kTriggerTable{cR5a0::kTriggers};

// The two flags after each watcher bound the stretch of the room it belongs to, with kNo5a0 where
// that side is open. The boss watchers, for instance, sit between SCE_FLAG_BOSS_BATTLE_BEGIN and
// SCE_FLAG_BOSS_BATTLE_END. The last row has a null watcher and the kEnd mark.
constinit const RoomWatcherRow cR5a0::kWatchers[] = {
    {RoomWatchOf<&R5a0::WatchContinueRestart>(), kNo5a0, kNo5a0},
    {RoomWatchOf<&R5a0::WatchMeteorForm>(), SCE_FLAG_METEOR_FORM, SCE_FLAG_METEOR_FORM2},
    {RoomWatchOf<&R5a0::WatchSurfaceUp>(), kNo5a0, SCE_FLAG_BOSS_BATTLE_BEGIN},
    {RoomWatchOf<&R5a0::WatchArea5Gravity>(), SCE_FLAG_FALL_03_FIRST_FLOOR, SCE_FLAG_RESCUE_ZORV_BEGIN},
    {RoomWatchOf<&R5a0::WatchBikeEffect>(), SCE_FLAG_FALL_02_END, SCE_FLAG_BOSS_BATTLE_BEGIN},
    {RoomWatchOf<&R5a0::WatchGuide>(), kNo5a0, kNo5a0},
    {RoomWatchOf<&R5a0::WatchDisplayLayers>(), kNo5a0, kNo5a0},
    {RoomWatchOf<&R5a0::WatchCamera>(), SCE_FLAG_DELETE_BIKE, SCE_FLAG_BOSS_BATTLE_BEGIN},
    {RoomWatchOf<&R5a0::WatchSecretRoom>(), SCE_FLAG_METEOR_START, SCE_FLAG_BOSS_BATTLE_BEGIN},
    {RoomWatchOf<&R5a0::WatchRocketPath>(), SCE_FLAG_METEOR_END, SCE_FLAG_RESCUE_ZORV_BEGIN},
    {RoomWatchOf<&R5a0::WatchFilterSwitches>(), kNo5a0, kNo5a0},
    {RoomWatchOf<&R5a0::WatchFilterAreas>(), kNo5a0, kNo5a0},
    {RoomWatchOf<&R5a0::WatchEffectGroups>(), kNo5a0, kNo5a0},
    {RoomWatchOf<&R5a0::WatchRoomOverride>(), kNo5a0, kNo5a0},
    {RoomWatchOf<&R5a0::WatchNearSpawns>(), kNo5a0, SCE_FLAG_BOSS_BATTLE_BEGIN},
    {RoomWatchOf<&R5a0::WatchBossBattle>(), SCE_FLAG_BOSS_BATTLE_BEGIN, SCE_FLAG_BOSS_BATTLE_END},
    {RoomWatchOf<&R5a0::WatchAmbience>(), kNo5a0, kNo5a0},
    {RoomWatchOf<&R5a0::WatchMeteorRain>(), SCE_FLAG_PLANET_SERIES_BEGIN, SCE_FLAG_PLANET_SERIES_END},
    {RoomWatchOf<&R5a0::WatchPlanets>(), SCE_FLAG_PLANET_SERIES_BEGIN_EV_END, SCE_FLAG_PLANET_SERIES_END},
    {RoomWatchOf<&R5a0::WatchBossCheckpoint>(), SCE_FLAG_BOSS_BATTLE_BEGIN, SCE_FLAG_BOSS_BATTLE_END},
    {nullptr, kNo5a0, kNo5a0, RoomTriggerRow::kEnd},
};
static_assert(sizeof(cR5a0::kWatchers) / sizeof(RoomWatcherRow) == cR5a0::kWatcherRows + 1);

namespace {
// The expansion is done by the compiler, and constinit makes the build fail if that stops being
// possible. The table is therefore complete before any run-time initialisation could ask for it.
constinit const std::array<ObjSetRule, RuleRows5a0() + 1> kRules5a0 = ExpandRules5a0();
}
const ObjSetRule* cR5a0::PlacementRules()
{
    // Points into a static table, so the caller has nothing to free. A reader has to stop at the
    // row whose room is -1.
    return kRules5a0.data();
}

// Phase starts; a phase started by a position jump keeps the origin as its
// position. Phase 15 has no row.
const cEntryPlacementRow cR5a0::kPhaseStarts[] = {
    {0, kRoom, 0x5a1, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 4},
    {1, kRoom, 0x5a1, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 4},
    {2, kRoom, 0x5a1, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 50},
    {3, kRoom, 0x5a2, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 3},
    {4, kRoom, 0x5a2, {5.71f, 2394.4f, 6.91f}, {0.0f, -2.531f, 0.0f}, 0},
    {5, kRoom, 0x5a2, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1},
    {6, kRoom, 0x5a2, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1},
    {7, kRoom, 0x5a2, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 6},
    {8, kRoom, 0x5a2, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 6},
    {9, kRoom, kBossRoom, {0.0f, -54.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
    {10, kRoom, kBossRoom, {0.0f, -40.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
    {11, kRoom, kBossRoom, {0.0f, -40.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
    {12, kRoom, kBossRoom, {0.0f, -40.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
    {13, kRoom, kBossRoom, {0.0f, 500.0f, -3000.0f}, {0.0f, 0.0f, 0.0f}, 0},
    {14, kRoom, kBossRoom, {0.0f, 500.0f, -3000.0f}, {0.0f, 0.0f, 0.0f}, 0},
    {16, kRoom, kPlanetRoom, {-4.48f, 21.59f, -15.33f}, {0.0f, 0.0f, 0.0f}, 0},
    {17, kRoom, kAtmosphereRoom, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
    {-1, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
};
// The extra row is the terminator with phase -1.
static_assert(sizeof(cR5a0::kPhaseStarts) / sizeof(cEntryPlacementRow) == cR5a0::kPhaseStartRows + 1);

// ---- difficulty

int cR5a0::DifficultyRow()
{
    const std::int32_t d = gGameProgress.difficulty;
    // A difficulty outside 0 to 4 falls back to the middle row, 2. That keeps the result a valid
    // index for the five-element tables below.
    return d >= 0 && d <= 4 ? d : 2;
}

// Looks up a frame count by difficulty. Rows 0 to 2 share 2400, then it drops to 1800 and 1500. An
// out-of-range difficulty goes through row 2 and also gets 2400.
int cR5a0::BikeJumpFrames()
{
    static constexpr int kFrames[] = {2400, 2400, 2400, 1800, 1500};
    return kFrames[DifficultyRow()];
}

// Same lookup, but each difficulty has its own value, from 7200 down to 3000. An out-of-range
// difficulty gets row 2, which is 4800.
int cR5a0::AtmosphereFrames()
{
    static constexpr int kFrames[] = {7200, 6000, 4800, 3600, 3000};
    return kFrames[DifficultyRow()];
}

// Gives the difficulty as one bit, for testing against an entry's mask: difficulty 3 gives 8.
// Unlike DifficultyRow, an unknown difficulty has no fallback here and yields 0, a value that
// matches no mask.
std::uint32_t cR5a0::DifficultyBit()
{
    // The cast turns a negative difficulty into a very large number, so the single comparison
    // below rejects both ends of the range.
    const std::uint32_t d = static_cast<std::uint32_t>(gGameProgress.difficulty);
    return d <= 4 ? 1u << d : 0u;
}

// An entry belongs to the current difficulty when its mask contains that bit. With mask 0x18 the
// entry exists on difficulties 3 and 4. If the difficulty is out of range the answer is 0 for
// every entry.
int cR5a0::IsEntryOnDifficulty(std::uint32_t id, int entry)
{
    return (EntryMask(id, entry) & DifficultyBit()) != 0 ? 1 : 0;
}

// ---- the words kept across a continue

int cR5a0::SavedBossCheckpoint()
{
    const std::int32_t savedBossCheckpoint = *ScratchWord5a0(0);
    return CheckpointValue5a0(savedBossCheckpoint);
}

// Out-of-range values are stored as 0, not refused, so the call always overwrites what was saved
// before.
void cR5a0::SetSavedBossCheckpoint(int value)
{
    *ScratchWord5a0(0) = CheckpointValue5a0(value);
}

// This is the live value, kept apart from the saved scratch word. Start copies saved to live on a
// continue. Neither this nor its setter applies the range filter.
int cR5a0::BossCheckpoint()
{
    return static_cast<int>(::BossCheckpoint::ArenaWord());
}

void cR5a0::SetBossCheckpoint(int value)
{
    ::BossCheckpoint::SetArenaWord(value);
}

// ---- placements

int (*cR5a0::PackHook())(std::uint32_t)
{
    // The result is a pointer to a function that takes a pack id and returns an int. Null means no
    // replacement is installed, either because there is no table or because its packReady is
    // empty.
    return gPlacement5a0 != nullptr ? gPlacement5a0->packReady : nullptr;
}

// Releases a pack through whichever side answers for it. An installed packReady means the hooks
// manage the packs, so the file manager is then left out entirely.
void cR5a0::ReleasePack(std::uint32_t id)
{
    if (gPlacement5a0 != nullptr && gPlacement5a0->packReady != nullptr) {
        // packRelease may be missing even when packReady is present. In that case the function
        // returns without releasing anything, because the file manager never took charge of this
        // pack.
        if (gPlacement5a0->packRelease != nullptr)
            gPlacement5a0->packRelease(id);
        return;
    }
    ObjFileManager::Release(static_cast<int>(id), 0, 0);
}

// Passing null puts the room back on its own services. The pointer is stored without copying the
// table.
void cR5a0::SetPlacementHooks(const cPlacementHooks* hooks)
{
    gPlacement5a0 = hooks;
}

// Finds a placed object of this room, through the hook if there is one. On the hook path the cast
// also turns an object that is not a cGameObj into null, so a caller cannot tell a missing object
// from one of another type.
cGameObj* cR5a0::Placed(std::uint32_t id, int entry)
{
    if (gPlacement5a0 != nullptr && gPlacement5a0->find != nullptr)
        return dynamic_cast<cGameObj*>(gPlacement5a0->find(id, entry, kRoom));
    return OpeningRooms::FindPlaced(id, entry, kRoom);
}

int cR5a0::EntryPosition(D3DXVECTOR4* out, std::uint32_t id, int entry)
{
    if (gPlacement5a0 != nullptr && gPlacement5a0->position != nullptr)
        return gPlacement5a0->position(out, id, entry, kRoom);
    return ObjSetGetEntryPosition(out, id, entry, kRoom);
}

// Marks one placement entry as held when on is 1 and lets it go when it is 0. OnSoftEvent30Start
// also passes the any-number value to reach an unnumbered entry.
void cR5a0::Hold(std::uint32_t id, int entry, int on)
{
    if (gPlacement5a0 != nullptr && gPlacement5a0->hold != nullptr)
        gPlacement5a0->hold(id, entry, on, kRoom);
    else
        ObjSetHold(id, entry, on, kRoom);
}

// ---- flags and phases

void cR5a0::RegisterSceneFlags()
{
    // Chooses the costume handling from the phase the room is being started at. The goddess phase
    // below starts the sequence again with kRestoreCostume, whichever way this choice went.
    UnlockSequence::Start(SceneFlagIsTargetPhaseAtLeast(ePhaseChapter10BossEvCk) ? kRestoreCostume : kKeepCostume);
    // The debug check flags, in the current group: set only by a start at
    // their one phase.
    const int target = GetTargetPhase();
    if (target == ePhaseChapter10BossWater)
        SceneFlagRegisterName(SCE_FLAG_DB_PLANET_EV_CK, "SCE_FLAG_DB_PLANET_EV_CK");
    if (target == ePhaseChapter10PlanetSeries)
        SceneFlagRegisterName(SCE_FLAG_DB_ATSHPERE_EV_CK, "SCE_FLAG_DB_ATSHPERE_EV_CK");
    if (target == ePhaseChapter10Goddess) {
        UnlockSequence::Start(kRestoreCostume);
        // This name is registered a second time in group 8 below. The one here puts it in the
        // opening group, for a start at the goddess phase.
        SceneFlagRegisterName(SCE_FLAG_RESUCUE_ZORV_CHANGE, "SCE_FLAG_RESUCUE_ZORV_CHANGE");
    }
    if (target == ePhaseChapter10ChangeNight)
        SceneFlagRegisterName(SCE_FLAG_DB_BREAK_MOON_EV_CK, "SCE_FLAG_DB_BREAK_MOON_EV_CK");
    if (target == ePhaseChapter10Start)
        SceneFlagRegisterName(SCE_FLAG_DB_BEGIN_EV_CK, "SCE_FLAG_DB_BEGIN_EV_CK");
    // Each registration belongs to the group set last, so moving a line past a SetPhaseGroup call
    // changes the phase its flag belongs to.
    SetPhaseGroup(1);
    SceneFlagRegisterName(SCE_FLAG_START, "SCE_FLAG_START");
    SceneFlagRegisterName(SCE_FLAG_BEGIN_EV, "SCE_FLAG_BEGIN_EV");
    SceneFlagRegisterName(SCE_FLAG_BEGIN_EV_END, "SCE_FLAG_BEGIN_EV_END");
    SceneFlagRegisterName(SCE_FLAG_LOOK_UNDER, "SCE_FLAG_LOOK_UNDER");
    SetPhaseGroup(2);
    SceneFlagRegisterName(SCE_FLAG_FALL_01, "SCE_FLAG_FALL_01");
    SceneFlagRegisterName(SCE_FLAG_FALL_02, "SCE_FLAG_FALL_02");
    SceneFlagRegisterName(SCE_FLAG_FALL_02_SLOW, "SCE_FLAG_FALL_02_SLOW");
    SceneFlagRegisterName(SCE_FLAG_FALL_02_END, "SCE_FLAG_FALL_02_END");
    SetPhaseGroup(3);
    SceneFlagRegisterName(SCE_FLAG_FALL_03, "SCE_FLAG_FALL_03");
    SceneFlagRegisterName(SCE_FLAG_FALL_03_ON_SLOW, "SCE_FLAG_FALL_03_ON_SLOW");
    SceneFlagRegisterName(SCE_FLAG_DELETE_BIKE, "SCE_FLAG_DELETE_BIKE");
    SceneFlagRegisterName(SCE_FLAG_FALL_03_FIRST_FLOOR, "SCE_FLAG_FALL_03_FIRST_FLOOR");
    SceneFlagRegisterName(SCE_FLAG_FALL_03_END, "SCE_FLAG_FALL_03_END");
    SetPhaseGroup(4);
    // The two meteor forms sit in separate groups. A start between them therefore has the first
    // flag without the second, the state that SetUpRoom and the floater callbacks test for.
    SceneFlagRegisterName(SCE_FLAG_METEOR_FORM, "SCE_FLAG_METEOR_FORM");
    SetPhaseGroup(5);
    SceneFlagRegisterName(SCE_FLAG_METEOR_FORM2, "SCE_FLAG_METEOR_FORM2");
    SetPhaseGroup(6);
    SceneFlagRegisterName(SCE_FLAG_METEOR_START, "SCE_FLAG_METEOR_START");
    SceneFlagRegisterName(SCE_FLAG_METEOR_EV_END, "SCE_FLAG_METEOR_EV_END");
    SceneFlagRegisterName(SCE_FLAG_METEOR_END, "SCE_FLAG_METEOR_END");
    SceneFlagRegisterName(SCE_FLAG_SECRET_ROOM, "SCE_FLAG_SECRET_ROOM");
    SetPhaseGroup(7);
    // Group 7 holds no flags, and neither do 13 and 15. Their calls keep the numbering in step
    // with the phases.
    SetPhaseGroup(8);
    SceneFlagRegisterName(SCE_FLAG_RESCUE_ZORV_BEGIN, "SCE_FLAG_RESCUE_ZORV_BEGIN");
    SceneFlagRegisterName(SCE_FLAG_RESUCUE_ZORV_CHANGE, "SCE_FLAG_RESUCUE_ZORV_CHANGE");
    SceneFlagRegisterName(SCE_FLAG_RESCUE_ZORVANELA_END, "SCE_FLAG_RESCUE_ZORVANELA_END");
    SceneFlagRegisterName(SCE_FLAG_CHANGE_PLAYER_BEGIN, "SCE_FLAG_CHANGE_PLAYER_BEGIN");
    SceneFlagRegisterName(SCE_FLAG_CHANGE_PLAYER_END, "SCE_FLAG_CHANGE_PLAYER_END");
    SetPhaseGroup(9);
    // The boss stages are spread over groups 9 to 12 in the order fire, wind, water, read.
    // SetUpRoom relies on these flags when it picks the ambience for a restart in mid-battle.
    SceneFlagRegisterName(SCE_FLAG_BOSS_BATTLE_BEGIN, "SCE_FLAG_BOSS_BATTLE_BEGIN");
    SceneFlagRegisterName(SCE_FLAG_BOSS_BATTLE_FIRE, "SCE_FLAG_BOSS_BATTLE_FIRE");
    SetPhaseGroup(10);
    SceneFlagRegisterName(SCE_FLAG_BOSS_BATTLE_WIND, "SCE_FLAG_BOSS_BATTLE_WIND");
    SetPhaseGroup(11);
    SceneFlagRegisterName(SCE_FLAG_BOSS_BATTLE_WATER, "SCE_FLAG_BOSS_BATTLE_WATER");
    SetPhaseGroup(12);
    SceneFlagRegisterName(SCE_FLAG_BOSS_BATTLE_READ, "SCE_FLAG_BOSS_BATTLE_READ");
    SceneFlagRegisterName(SCE_FLAG_BOSS_BATTLE_END, "SCE_FLAG_BOSS_BATTLE_END");
    SetPhaseGroup(13);
    SetPhaseGroup(14);
    SceneFlagRegisterName(SCE_FLAG_PLANET_SERIES_BEGIN, "SCE_FLAG_PLANET_SERIES_BEGIN");
    SceneFlagRegisterName(SCE_FLAG_PLANET_SERIES_BEGIN_EV_END, "SCE_FLAG_PLANET_SERIES_BEGIN_EV_END");
    SceneFlagRegisterName(SCE_FLAG_PLANET_SERIES_END_CAM, "SCE_FLAG_PLANET_SERIES_END_CAM");
    SceneFlagRegisterName(SCE_FLAG_PLANET_SERIES_END, "SCE_FLAG_PLANET_SERIES_END");
    SetPhaseGroup(15);
    SetPhaseGroup(16);
    SceneFlagRegisterName(SCE_FLAG_ATMOSPHERE_START, "SCE_FLAG_ATMOSPHERE_START");
    SceneFlagRegisterName(SCE_FLAG_ATMOSPHERE_END, "SCE_FLAG_ATMOSPHERE_END");
    SetPhaseGroup(17);
    SceneFlagRegisterName(SCE_FLAG_LAST_EVENT_START, "SCE_FLAG_LAST_EVENT_START");
    SceneFlagRegisterName(SCE_FLAG_LAST_EVENT_END, "SCE_FLAG_LAST_EVENT_END");
}

void cR5a0::OnPhaseStartFixup()
{
    constexpr int kBossTrack = 270, kBossTrackCheckpoint = 4;
    if (F5a0(kFlagBossCheckpoint) && !F5a0(SCE_FLAG_BOSS_BATTLE_END) && SavedBossCheckpoint() == kBossTrackCheckpoint)
        HwDebugPrint("[R5a0] track %d entries cleared\n", kBossTrack);
    // A start after the boss also needs the planet flag, which is not among the names registered
    // for the phase groups.
    if (F5a0(SCE_FLAG_BOSS_BATTLE_END))
        SetProgressFlag(kFlagPlanetStarted);
    // A player already standing is put at the start's position jump.
    const cEntryPlacementRow* start = FindEntryPlacement(kRoom, GetTargetPhase());
    // Phase 15 has no row, hence the null test. A row whose jump entry is 0 uses its own
    // coordinates and causes no jump: phase 3 moves the player to jump 3, while phase 4 keeps the
    // position in its row.
    if (start != nullptr && start->jumpEntry != 0 && gPlayer != nullptr)
        WarpPlayerToJump(start->jumpEntry);
}

// ---- slots

void cR5a0::BeginLoad()
{
    // Holds these placements before loading goes on, so that they do not appear until they are let
    // go. The counts repeat the ranges in kRanges5a0 (0 to 83 is 84 entries), so widening a range
    // there means changing the loops here and in SetUpRoom.
    for (int n = 0; n < 3; ++n)
        Hold(kGm01d6, n, 1);
    for (int n = 0; n < 84; ++n)
        Hold(kGm0510, n, 1);
    for (int n = 0; n < 72; ++n)
        Hold(kGm0511, n, 1);
    for (int n = 0; n < 5; ++n)
        Hold(kGm0512, n, 1);
    Hold(kGm0513, 0, 1);
    for (int n = 0; n < 84; ++n)
        Hold(kEm0030, n, 1);
    for (int n = 0; n < 4; ++n)
        Hold(kEm0070, n, 1);
    // Both layouts are only requested here. IsReady waits for them and Release gives them back.
    HudRequestCockpitLayout();
    HudRequestGaugeLayout();
    // -1 means that no restart is pending. It stays that way when the four flags below and
    // SCE_FLAG_CHANGE_PLAYER_END are all set.
    pendingRestart = -1;
    const bool all = F5a0(SCE_FLAG_LOOK_UNDER) && F5a0(SCE_FLAG_FALL_02) && F5a0(SCE_FLAG_FALL_03) &&
                     F5a0(SCE_FLAG_SECRET_ROOM);
    if (!all) {
        // The first missing flag decides the restart. With SCE_FLAG_LOOK_UNDER and
        // SCE_FLAG_FALL_02 set but not SCE_FLAG_FALL_03, the result is 2. If all three are set,
        // the one missing must be SCE_FLAG_SECRET_ROOM, which gives 3.
        if (!F5a0(SCE_FLAG_LOOK_UNDER))
            pendingRestart = 0;
        else if (!F5a0(SCE_FLAG_FALL_02))
            pendingRestart = 1;
        else if (F5a0(SCE_FLAG_FALL_03))
            pendingRestart = 3;
        else
            pendingRestart = 2;
    } else if (!F5a0(SCE_FLAG_CHANGE_PLAYER_END)) {
        pendingRestart = 4;
    }
}

// Polled while the room loads. Both HUD layouts have to be in before the object packs are even
// looked at.
int cR5a0::IsReady()
{
    if (HudIsCockpitLayoutReady() == 0 || HudIsGaugeLayoutReady() == 0)
        return 0;
    return ArePacksReady();
}

// Waits for the packs the current stage needs, not for all of them: the bike's until it is
// deleted, plus that of one rocket. With SCE_FLAG_FALL_01 set and SCE_FLAG_FALL_02 still clear,
// these are kEs016d and kGm0502. Once SCE_FLAG_RESCUE_ZORVANELA_END is set, no rocket pack is
// needed.
int cR5a0::ArePacksReady()
{
    if (!F5a0(SCE_FLAG_DELETE_BIKE) && !PackReady(kEs016d))
        return 0;
    if (!F5a0(SCE_FLAG_FALL_01))
        return PackReady(kGm0501);
    if (!F5a0(SCE_FLAG_FALL_02))
        return PackReady(kGm0502);
    if (!F5a0(SCE_FLAG_FALL_03))
        return PackReady(kGm0503);
    return F5a0(SCE_FLAG_RESCUE_ZORVANELA_END) ? 1 : PackReady(kGm0504);
}

void cR5a0::Start()
{
    SetProgressFlag(SCE_FLAG_START);
    // On a continue in the boss battle the saved checkpoint becomes the live one. On any other
    // start the saved word is cleared, so a value from an earlier battle is not picked up later.
    if (F5a0(kFlagBossCheckpoint))
        SetBossCheckpoint(SavedBossCheckpoint());
    else
        SetSavedBossCheckpoint(0);
    RegisterEventHooks(0, -1, 0x4a, kR5a0Event4a);
    // Events 0x44 and 0x46 share one table. Its frame handler gets the event number from the
    // context, so the same code can serve both.
    RegisterEventHooks(0, -1, 0x44, kR5a0Partner);
    RegisterEventHooks(0, -1, 0x46, kR5a0Partner);
    RegisterEventHooks(0, -1, 0x49, kR5a0Event49);
    RegisterEventHooks(0, -1, 0xec, kR5a0EventEc);
    RegisterEventHooks(1, kRoom, 5, kR5a0Soft5);
    RegisterEventHooks(1, kRoom, 0x30, kR5a0Soft30);
    RegisterEventHooks(1, kRoom, 6, kR5a0Soft6);
    SetUpRoom();
    if (!F5a0(SCE_FLAG_DELETE_BIKE))
        GameFlags::SetBits(14, kBikeStageBit5a0);
    cFadeManager::Set(-1, 0xFF000000u, 0, 60, 0, 0, 123, -1);
}

void cR5a0::SetUpRoom()
{
    SetRoomObjectDisplayParam(0, 0, kRoom);
    SetRoomObjectDisplayParam(1, 1, kRoom);
    // These ten effect groups start switched off, whatever an earlier visit left behind.
    for (int g : {0, 1, 2, 6, 7, 10, 11, 13, 14, 15})
        SetRoomEffectParam(0, g, SceneManager::GetCurrentRoom());
    // A restart between the two meteor forms has no floor at the usual start, so the player is put
    // directly at height 2550. With no player yet, nothing is moved.
    if (F5a0(SCE_FLAG_METEOR_FORM) && !F5a0(SCE_FLAG_METEOR_FORM2) && gPlayer != nullptr)
        WarpPlayer(D3DXVECTOR4(0.0f, 2550.0f, -25.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 0, 0);
    for (int n = 0; n < 5; ++n)
        Hold(kGm0512, n, 1);
    Hold(kGm0513, 0, 1);
    const struct {
        std::uint32_t id;
        int count;
    } kMarked[] = {{kGm0510, 84}, {kGm0511, 72}, {kEm0070, 4}, {kEm0030, 84}};
    // These 244 entries (84 + 72 + 4 + 84) are marked as well as held. The groups held in the
    // loops around this one get no mark.
    for (const auto& g : kMarked)
        for (int n = 0; n < g.count; ++n) {
            Hold(g.id, n, 1);
            ObjSetMarkEntry(g.id, n, 1, kRoom);
        }
    for (int n = 0; n < 3; ++n)
        Hold(kGm01d6, n, 1);
    // The entries of kEm0010 and kEm0011 are held for the first time here, as BeginLoad leaves
    // them out.
    for (int n = 0; n < 28; ++n)
        Hold(kEm0010, n, 1);
    for (int n = 0; n < 16; ++n)
        Hold(kEm0011, n, 1);
    // The plain scale is set first and replaced just below while the bike is still in use.
    // Swapping the two calls would lose the bike's values.
    CourseServices::ItemSetPickupScale(1.0f, -1.0f);
    if (!F5a0(SCE_FLAG_DELETE_BIKE))
        CourseServices::ItemSetPickupScale(2.0f, 4.0f);
    ambienceMode = 0;
    // The tests run in story order and each overrides the one before, so the latest stage reached
    // wins. With begin, fire and wind set the mode is 4. Adding water makes it 3, so the numbers
    // do not rise with the stages. A finished battle ends at 0.
    if (!F5a0(SCE_FLAG_BOSS_BATTLE_READ)) {
        if (F5a0(SCE_FLAG_BOSS_BATTLE_BEGIN))
            ambienceMode = 1;
        if (F5a0(SCE_FLAG_BOSS_BATTLE_FIRE))
            ambienceMode = 2;
        if (F5a0(SCE_FLAG_BOSS_BATTLE_WIND))
            ambienceMode = 4;
        if (F5a0(SCE_FLAG_BOSS_BATTLE_WATER))
            ambienceMode = 3;
        if (F5a0(SCE_FLAG_BOSS_BATTLE_END))
            ambienceMode = 0;
    }
    ColGroupSets::SetQueryMask(0x40000);
    Hold(kGm056b, 0, 1);
    radialDistance = 0.0f;
    ambienceCounter = 0;
    meteorTimer = 0;
    effectGroupsOn = 1;
    bikeEffectOn = 0;
    AlignToClimbPath();
    // Switched off for the whole stay in the room. Release turns it on again.
    PlayerRocket::SetSlopeCheck(0);
    SetCameraRange5a0();
    // Display group 2 is on from the end of the second fall until the rescue is over.
    // OnSpawnGm056b1 turns on the same group.
    SetRoomObjectDisplayParam(F5a0(SCE_FLAG_FALL_02_END) && !F5a0(SCE_FLAG_RESCUE_ZORVANELA_END) ? 1 : 0, 2, kRoom);
    if (F5a0(SCE_FLAG_LOOK_UNDER) && !F5a0(SCE_FLAG_BOSS_BATTLE_BEGIN)) {
        SetRoomIntro(1);
        LabTowerServices::SetKeepFlag(1);
    }
    // For a debug start at the last stretch the watchers run once right here, before the state
    // arrays and counters below are cleared. Anything that pass writes into those is lost, and a
    // mode it sets is put back to 0.
    if (F5a0(SCE_FLAG_DB_ATSHPERE_EV_CK)) {
        SetProgressFlag(SCE_FLAG_ATMOSPHERE_START);
        RunWatchers();
        ambienceMode = 0;
    }
    if (!F5a0(SCE_FLAG_RESCUE_ZORV_BEGIN) && gPlayer != nullptr)
        PlayerRocket::CheckWeaponSetSwitch();
    // Each sizeof takes the whole member array, so these clears stay right if an array's length
    // changes. They must not be copied for a member that is a pointer.
    std::memset(gm0512States, 0, sizeof gm0512States);
    gm0513State = 0;
    std::memset(gm0510States, 0, sizeof gm0510States);
    std::memset(gm0511States, 0, sizeof gm0511States);
    std::memset(em0070States, 0, sizeof em0070States);
    std::memset(em0030States, 0, sizeof em0030States);
    std::memset(gm01d6States, 0, sizeof gm01d6States);
    std::memset(em0010States, 0, sizeof em0010States);
    std::memset(em0011States, 0, sizeof em0011States);
    badEntryLogged = 0;
    positionsRead = 0;
    // Holds a bit, not the difficulty number, and is 0 when the difficulty is out of range.
    positionsDifficulty = DifficultyBit();
    nearSpawnFrames = 0;
    std::memset(groupMissing, 0, sizeof groupMissing);
    std::memset(groupLive, 0, sizeof groupLive);
}

void cR5a0::Update()
{
    // The range is written again each frame so that it wins over other changes, except while the
    // bit asks for the camera to be left as it is.
    if (!GameFlags::Test(2, kCameraKept5a0))
        SetCameraRange5a0();
    // Triggers go first, so a flag that their pass has set is already visible to the watchers in
    // the same frame.
    RunTriggers();
    RunWatchers();
}

void cR5a0::RunTriggers()
{
    RunTriggerTable(*this, kTriggerTable);
}

void cR5a0::RunWatchers()
{
    RunWatcherTable(*this, kWatchers);
}

void cR5a0::Release()
{
    HudTimerReset();
    HudReleaseCockpitLayout();
    // Event 0x4a opens this work with parameter 0 and closes it with parameter 3. Closing it here
    // covers leaving the room before the closing parameter has come.
    HudCloseEventWork();
    // Both the room and the entry must match. Another entry of the arena room still gets the
    // costume restored.
    const bool toArena =
        SceneManager::GetRequestedRoom() == kArenaRoom && SceneManager::GetTargetEntry() == kArenaEntry;
    UnlockSequence::Start(toArena ? kKeepCostume : kRestoreCostume);
    PlayerRocket::SetSlopeCheck(1);
    HudReleaseGaugeLayout();
    GameFlags::ClearBits(14, kBikeStageBit5a0);
    UnregisterEventHooks(kR5a0Event4a);
    UnregisterEventHooks(kR5a0Partner);
    UnregisterEventHooks(kR5a0Event49);
    UnregisterEventHooks(kR5a0EventEc);
    UnregisterEventHooks(kR5a0Soft5);
    UnregisterEventHooks(kR5a0Soft30);
    UnregisterEventHooks(kR5a0Soft6);
    // The handles are emptied so that the room refers to none of these objects after it is gone.
    rocket.Set(nullptr);
    bike.Set(nullptr);
    boss.Set(nullptr);
    planet.Set(nullptr);
}

int cR5a0::HasPlayer()
{
    return gPlayer != nullptr ? 1 : 0;
}

// Guards the first fall in the trigger table: a player with 0 hp counts as not alive, and so does
// a missing one.
int cR5a0::IsPlayerAlive()
{
    return gPlayer != nullptr && gPlayer->hp > 0 ? 1 : 0;
}

// ---- event hooks

void cR5a0::OnEvent4aStart(EventHookContext)
{
    PlayerRocket::AttachCostumePart(1, 1);
}

void cR5a0::OnPartnerEventFrame(EventHookContext context)
{
    // Without a module in the context the number of the running event is used instead. The number
    // matters because PosePartner does more for event 0x4a.
    const int number = context.module != nullptr ? context.module->GetNumber() : GetCurrentEventNumber();
    // If the partner is not in the event, or is not a cGameObj, the cast gives null and
    // PosePartner returns at once.
    PosePartner(dynamic_cast<cGameObj*>(FindCurrentEventObject(static_cast<int>(kPl004f), 0)), number);
}

void cR5a0::PosePartner(cGameObj* partner, int eventNumber)
{
    if (partner == nullptr)
        return;
    // A scale of 0 collapses whatever hangs on bones 146 and 147, which hides it, while bone 145
    // is kept at full size. The handlers call this on each event frame, and a bone the model lacks
    // is skipped.
    static constexpr struct {
        int bone;
        float scale;
    } kBones[] = {{145, 1.0f}, {146, 0.0f}, {147, 0.0f}};
    for (const auto& b : kBones)
        if (cModelNode* node = partner->GetBone(b.bone)) {
            node->scale.x = node->scale.y = node->scale.z = b.scale;
        }
    // The remaining step concerns event 0x4a alone. There the partner's guns are deactivated,
    // provided the object really is a pl0041, and empty gun slots are passed over.
    if (eventNumber != 0x4a)
        return;
    if (pl0041* holder = AsPl0041(partner))
        for (int k = 0; k < pl0041::kGuns; ++k)
            if (cGameObj* part = holder->Gun(k))
                part->Deactivate();
}

// The event's script drives the HUD work through this value: 0 opens it, 1 plays, 2 ends and 3
// closes. Other values are ignored.
void cR5a0::OnEvent4aParam(int, float, int value)
{
    switch (value) {
    case 0: HudOpenEventWork(); break;
    case 1: HudPlayEventWork(); break;
    case 2: HudEndEventWork(); break;
    case 3: HudCloseEventWork(); break;
    default: break;
    }
}

void cR5a0::OnEvent49Frame(EventHookContext)
{
    // Runs on each frame of the event, so the flag is on from the first one. Setting it again
    // changes nothing.
    SetProgressFlag(SCE_FLAG_RESUCUE_ZORV_CHANGE);
}

void cR5a0::OnEventEcFrame(EventHookContext context)
{
    // Keeps effect group 13 off for as long as the event runs, then poses the partner as in the
    // other events.
    SetRoomEffectParam(0, 13, SceneManager::GetCurrentRoom());
    OnPartnerEventFrame(context);
}

void cR5a0::OnSoftEvent5Start(EventHookContext) {}

void cR5a0::OnSoftEvent5Frame(EventHookContext)
{
    // The loop walks the ids by number, so it depends on kGm0560 to kGm0569 staying consecutive.
    for (std::uint32_t id = kGm0560; id <= kGm0569; ++id)
        RocketAscentGimmicks::ScriptHook(Placed(id, 0), 0);
    // Puts the player back at the same spot on every frame, which pins them there for the whole
    // event. It is the position that phases 13 and 14 start from.
    if (gPlayer != nullptr)
        if (auto* view = dynamic_cast<cPlayerView*>(gPlayer))
            view->WarpToIdle(D3DXVECTOR4(0.0f, 500.0f, -3000.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 0, 1, 1, 0,
                             1);
}

void cR5a0::OnSoftEvent30Start(EventHookContext)
{
    // Both objects were waiting on a hold, and the start of this event lets them appear.
    Hold(kGm0563, 0, 0);
    Hold(kEm0603, kAny5a0, 0);
    RocketAscentEnemies::StopEffects(Placed(kEm0603, kAny5a0));
}

void cR5a0::OnSoftEvent30Frame(EventHookContext)
{
    // Repeating the stop on each frame also reaches an object that is placed after the start
    // handler has run.
    RocketAscentEnemies::StopEffects(Placed(kEm0603, kAny5a0));
}

void cR5a0::OnSoftEvent6Start(EventHookContext)
{
    RocketAscentGimmicks::ResetPlanet(Placed(kGm0560, 0));
    RocketAscentEnemies::ResetEm0606(Placed(kEm0606, 0));
    SetRoomEffectParam(0, 10, SceneManager::GetCurrentRoom());
}

// ---- placement callbacks

namespace {

// Sets the words shared by the room's spawned objects: no dropped item, and the room's mark. With
// slopeAlign the object also aligns to slopes and is detached from what carried it. The object
// must not be null, so the callers test it first.
void SpawnWords5a0(cGameObj* o, int slopeAlign)
{
    if (slopeAlign != 0) {
        o->EnableSlopeAlign();
        o->Detach(0);
    }
    o->dropItem = 0;
    RocketAscentGimmicks::Words(o).roomMark = 1;
}

// The room's areas ride on bone 1 of the rocket.
void FollowRocket5a0(cObj* rocket, std::initializer_list<int> areas)
{
    // A null object passes through the cast as null, so both a missing rocket and one of the wrong
    // type end here.
    auto* r = dynamic_cast<cGameObj*>(rocket);
    if (r == nullptr)
        return;
    for (int a : areas)
        SceneFlagStore::AttachAreaToObject(a, r, 1, R5a0::kRoom);
}

// The window runs from the start of the first fall to the start of the second. The rocket
// callbacks use it to decide whether a rocket spawns already in action.
int InBikeWindow5a0()
{
    return F5a0(R5a0::SCE_FLAG_FALL_01) && !F5a0(R5a0::SCE_FLAG_FALL_02) ? 1 : 0;
}

} // namespace

void cR5a0::OnSpawnBike(cObj* object)
{
    // The player is put on the bike only once the opening event is over and while the bike still
    // exists. This also covers a bike that is created again on a continue.
    if (object != nullptr && F5a0(SCE_FLAG_BEGIN_EV_END) && !F5a0(SCE_FLAG_DELETE_BIKE))
        PlayerRocket::RideVehicle(object, 215.0f);
}

void cR5a0::OnSpawnOnRocket3(cObj* object)
{
    auto* o = dynamic_cast<cGameObj*>(object);
    if (o == nullptr)
        return;
    // Bone 1 is the bone that carries the room's areas as well, so these objects move along with
    // them. If the rocket is not placed, the object stays unattached but still loses its drop.
    if (cGameObj* rocket3 = Placed(kGm0503, 0))
        o->AttachToBone(rocket3, 1);
    o->dropItem = 0;
}

void cR5a0::OnSpawnGm0510(cObj* object)
{
    auto* o = dynamic_cast<cGameObj*>(object);
    if (o == nullptr)
        return;
    // Done first because it detaches the object. The rocket's mesh is then set as its ground.
    SpawnWords5a0(o, 1);
    // It rides the second rocket, standing on its collision mesh.
    if (auto* rocket2 = dynamic_cast<cRoomObj*>(Placed(kGm0502, 0)))
        if (const cHitScr* mesh = rocket2->GetHitMesh())
            o->SetGroundMesh(rocket2, mesh);
}

void cR5a0::OnSpawnGm0511(cObj* object)
{
    OnSpawnGm0510(object);
}

void cR5a0::OnSpawnEm0030(cObj* object)
{
    if (auto* o = dynamic_cast<cGameObj*>(object))
        SpawnWords5a0(o, 1);
}

// Does what the em0030 callback does, then gives the guard something to watch.
void cR5a0::OnSpawnEm0070(cObj* object)
{
    OnSpawnEm0030(object);
    // The rocket it rides is the guard's watched object (it faces along it).
    if (em0070* guard = AsEm0070(object))
        guard->watchedObj.Set(ObjManager::FindByIdIndex(kGm0502, 0));
}

void cR5a0::OnSpawnPlain(cObj* object)
{
    // No slope alignment and no detaching here, in contrast to the other spawn callbacks that use
    // this helper.
    if (auto* o = dynamic_cast<cGameObj*>(object))
        SpawnWords5a0(o, 0);
}

void cR5a0::OnSpawnRocket1(cObj* object)
{
    if (object == nullptr)
        return;
    if (InBikeWindow5a0())
        RocketAscentGimmicks::Action(object, 1);
    FollowRocket5a0(object, {60, 61});
}

void cR5a0::OnSpawnRocket2(cObj* object)
{
    if (object == nullptr)
        return;
    // Areas 12 and 13 are attached before the action starts, and area 62 after it.
    FollowRocket5a0(object, {12, 13});
    if (InBikeWindow5a0())
        RocketAscentGimmicks::Action(object, 1);
    FollowRocket5a0(object, {62});
}

void cR5a0::OnSpawnRocket3(cObj* object)
{
    if (object == nullptr)
        return;
    if (InBikeWindow5a0())
        RocketAscentGimmicks::Action(object, 1);
    FollowRocket5a0(object, {63, 64, 22, 15});
}

void cR5a0::OnSpawnRocket4(cObj* object)
{
    if (object == nullptr)
        return;
    // The two cases exclude each other: a rocket spawned in the bike window is set going, one
    // spawned after the third fall takes its final pose. At any other time it is left as placed.
    if (InBikeWindow5a0())
        RocketAscentGimmicks::Action(object, 1);
    else if (F5a0(SCE_FLAG_FALL_03_END))
        RocketAscentGimmicks::FinalPose(object);
    FollowRocket5a0(object, {65, 66, 67});
}

void cR5a0::OnSpawnFloater(cObj* object)
{
    if (object == nullptr)
        return;
    // A floater created after the third fall has to look as if it had already come to rest.
    if (F5a0(SCE_FLAG_FALL_03_END))
        RocketAscentGimmicks::Settle(object);
    // The control word is set between the two meteor forms alone. OnSpawnFloaterBase does the same
    // for the base, so the two start in the same state.
    if (F5a0(SCE_FLAG_METEOR_FORM) && !F5a0(SCE_FLAG_METEOR_FORM2))
        RocketAscentGimmicks::Words(object).control[0] = 1;
}

void cR5a0::OnSpawnFloaterBase(cObj* object)
{
    if (object != nullptr && F5a0(SCE_FLAG_METEOR_FORM) && !F5a0(SCE_FLAG_METEOR_FORM2))
        RocketAscentGimmicks::Words(object).control[0] = 1;
}

void cR5a0::OnSpawnGm056b0(cObj* object)
{
    if (object == nullptr)
        return;
    RocketAscentGimmicks::FollowPlayer(object);
    // Multiplies the scale the object already has, so it may run once per spawn: a scale of 1
    // becomes 5, and a second call would make it 25.
    object->Scale() = object->Scale() * 5.0f;
    object->SetMeshFlag2000(0);
}

void cR5a0::OnSpawnGm056b1(cObj* object)
{
    if (object == nullptr)
        return;
    // There are three cases. Before the second fall ends, the object is put at height 0 and
    // switched off. Between that end and the third fall, it is raised to 1200 and the display
    // groups are set. Once the third fall has begun, it is left untouched.
    if (F5a0(SCE_FLAG_FALL_02_END)) {
        if (!F5a0(SCE_FLAG_FALL_03)) {
            // The first argument is the value and the second the group. Group 2 is turned on, and
            // groups 0 and 1 get the values SetUpRoom gave them.
            SetRoomObjectDisplayParam(1, 2, kRoom);
            SetRoomObjectDisplayParam(0, 0, kRoom);
            SetRoomObjectDisplayParam(1, 1, kRoom);
            RocketAscentGimmicks::SetHeight(object, 1200);
        }
    } else {
        RocketAscentGimmicks::SetHeight(object, 0);
        object->Deactivate();
    }
}

void cR5a0::OnSpawnEm0606(cObj* object)
{
    RocketAscentEnemies::Engage(object);
}
