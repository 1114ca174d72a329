/*
 * Runs room 0x520 as a chain of progress flags. Update drives a watcher table, then a trigger
 * table whose rows test a predicate and start a script task, then a second watcher table. Start
 * rebuilds collision, display, effect, filter and camera switches from the saved flags, so a
 * continue comes up in the state its flags describe. Calls from worker threads don't touch the
 * room: they go into a locked queue that ApplyPosted empties at the head of Update. Static
 * services, spawn callbacks and event hooks find the room through a live pointer, which Start
 * publishes and Release withdraws.
 */
#include "room/cR520.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/LabTowerWords.h"
#include "enemy/em00c0.h"
#include "event/EventHookArgs.h"
#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "gimmick/LabTowerGimmicks.h"
#include "gimmick/gm05/R520Hooks.h"
#include "hit/ColGroupSets.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/ObjSet.h"
#include "obj/cEnemyObj.h"
#include "obj/cGameObj.h"
#include "player/PlayerTowerWords.h"
#include "player/pl0000.h"
#include "prop/LabTowerBreakables.h"
#include "room/CourseServices.h"
#include "room/LabTowerServices.h"
#include "room/OpeningRooms.h"
#include "scene/BattleServices.h"
#include "state/GameProgress.h"
#include "scene/PlayerGuide.h"
#include "scene/RestartPoints.h"
#include "scene/RoomIntro.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFlagStore.h"
#include "scene/SceneManager.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "sound/SoundApi.h"
#include "ui/HelpPanel.h"
#include "ui/ViewerUi.h"
#include "ui/layout/IdDataManager.h"

#include <atomic>
#include <cmath>
#include <initializer_list>
#include <mutex>
#include <utility>
#include <vector>

// glowCountdown, driftOn and lamps are static because the event hooks and talk-point tests that
// use them are static functions with no room object. Static values outlive a visit, so Start or
// the start hooks must reset them.
float cR520::glowCountdown = 0.0f;
std::int32_t cR520::driftOn = 0;
// Static so that the count survives a reload of the room: BeginLoad reads what an earlier visit
// left, and Start later decides whether to keep it or set it to zero.
std::int32_t cR520::retryCount = 0;
cR520::cLamp cR520::lamps[2] = {};

namespace {

using R520 = cR520;
constexpr std::int32_t kNo520 = RoomTriggerRow::kNoFlag;
constexpr std::uint16_t kAnyKey520 = RoomTriggerRow::kNoKey;
constexpr std::uint32_t kPlain520 = RoomTriggerRow::kNoControl;
// Tested in word 2 of GameFlags, while the two bits below belong to the room's own flags member.
// The equal value of this bit and kStatuePointBit520 therefore doesn't make them the same bit.
constexpr std::uint32_t kScriptControlBit520 = 0x80000000u;
constexpr std::uint32_t kHudModeBit520 = 0x40000000u;
constexpr std::uint32_t kStatuePointBit520 = 0x80000000u;
constexpr int kIdKind520 = 5, kIdNumber520 = 0x61109;
constexpr int kCurrentRoom520 = -2;

// Null outside the span from Start to Release. Atomic because workers read it in Post520 while the
// room's thread changes it; the release store pairs with the acquire loads, so a thread that sees
// the pointer also sees what Start wrote before it.
std::atomic<cR520*> gLiveTower{nullptr};

bool F520(int flag)
{
    return IsProgressFlagSet(flag) != 0;
}

int On520(bool b)
{
    return b ? 1 : 0;
}

cGameObj* Find520(std::uint32_t id, int entry, int room = -1)
{
    return OpeningRooms::FindPlaced(id, entry, room);
}

bool ScriptHasControl520()
{
    return GameFlags::Test(2, kScriptControlBit520);
}

// With no player the answer is the origin, so callers need no null test but do get a height of 0:
// UpdateIntroByHeight, for example, then takes its low branch.
D3DXVECTOR4 PlayerCentre520()
{
    return gPlayer != nullptr ? gPlayer->Position() : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

void Collision520(int on, int group)
{
    SetRoomCollisionParam(on, group, -1);
}

// The effect is started under a key with the room as its owner. EspManager::EndByKey must be given
// the same key and the same room to end it again, as OverTechnologyIn does for key 33.
void Effect520(cRoom* room, int effect, int key)
{
    EspManager::CallEffectOnObject(cR520::kEffectOwner, effect, nullptr, nullptr, key, room, 0);
}

void CameraArea520(int on, int area)
{
    SetRoomCameraAreaParam(on, area, cR520::kRoom);
}

// Undoes what StartWind's SetDirection and UpdateStatuePoint's SetCentre set up, so it must run
// when either of those stretches ends.
void ColliderReset520()
{
    cColliderSet::Reset();
    cColliderSet::ClearPush();
}

void SlopeCheck520(int on)
{
    if (gPlayer != nullptr)
        gPlayerTowerWords.slopeCheck = on;
}

// The start is counted even when there is no main player; only the check itself needs one.
void SlopeStart520()
{
    ++gPlayerTowerWords.slopeStarts;
    if (pl0000* p = MainPlayer())
        p->CheckSlopeStart();
}

// The scene-flag area test of the room by area number (first area of it).
int InFlagArea520(const cRoom& room, int area)
{
    return room.TestSceneFlag(area, 1);
}

// Objects the workers post to the room, applied at its serial Update.
enum class ePost520 : std::uint8_t { kGate0, kGate1, kStairOn, kStairOff, kRetry, kPiecesFirst, kPiecesSecond, kChange };
// Two parallel arrays share one index: changes[i] carries data just for a kChange item and is a
// default value for the others. The lock covers all four data members, so read or write none of
// them without it.
struct cPostQueue520 {
    std::mutex lock;
    ePost520 items[32];
    // The gimmicks' room changes of the kChange items, by item.
    R520Hooks::cRoomChange changes[32];
    int count = 0;
    int dropped = 0;
};
// A function-local static is built on first use, and the language guards that first use when
// several threads arrive together.
cPostQueue520& TowerPosts520()
{
    static cPostQueue520 queue;
    return queue;
}

// Callable from any thread. The order of posts is kept, and the default argument lets the kinds
// without data leave the change out.
void Post520(ePost520 what, const R520Hooks::cRoomChange& change = {})
{
    // Outside room 0x520 the calls do nothing.
    if (gLiveTower.load(std::memory_order_acquire) == nullptr)
        return;
    cPostQueue520& q = TowerPosts520();
    std::lock_guard<std::mutex> hold(q.lock);
    // A full queue refuses the new post and keeps the older ones: with 32 items waiting, the 33rd
    // only raises dropped, which ApplyPosted prints.
    if (q.count < static_cast<int>(sizeof(q.items) / sizeof(q.items[0]))) {
        // Both arrays are filled at the same index before the count moves on: with count 3, the
        // change goes to changes[3], the kind to items[3], and count becomes 4.
        q.changes[q.count] = change;
        q.items[q.count++] = what;
    } else {
        ++q.dropped;
    }
}

} // namespace

// Gives null before Start and after Release, so callers have to test the result.
cR520* cR520::Live()
{
    return gLiveTower.load(std::memory_order_acquire);
}

// ---- flags and tables

void cR520::RegisterSceneFlags()
{
    struct cName {
        int group;
        int flag;
        const char* name;
    };
    // Rows of one group must stay together, because the loop below switches group only when the
    // number differs from the row before. Within a group the flags need not ascend: 2712 stands
    // before 2708 in group 5.
    static constexpr cName kNames[] = {
        {0, 2691, "SCE_FLAG_IN_IZAVEL_AREA"},
        {0, 2689, "SCE_FLAG_STARTUP_EVENT"},
        {0, 2690, "SCE_FLAG_R52A_RELEASE"},
        {0, 2692, "SCE_FLAG_STAIR_BATTLE_BEGIN"},
        {0, 2693, "SCE_FLAG_STAIR_BATTLE_END"},
        {1, 2694, "SCE_FLAG_LABO_1ST_BATTLE_BEGIN"},
        {1, 2695, "SCE_FLAG_LABO_1ST_BATTLE_END"},
        {2, 2696, "SCE_FLAG_LABO_2ND_BATTLE_BEGIN"},
        {2, 2697, "SCE_FLAG_LABO_2ND_BATTLE_END"},
        {2, 2700, "SCE_FLAG_2ST_BOSS_READ_BEGIN"},
        {3, 2698, "SCE_FLAG_STAIR_2ND_BATTLE_BEGIN"},
        {3, 2699, "SCE_FLAG_STAIR_2ND_BATTLE_END"},
        {4, 2701, "SCE_FLAG_2ST_BOSS_PUNCH_BEGIN"},
        {4, 2702, "SCE_FLAG_2ST_BOSS_PUNCH_END"},
        {4, 2703, "SCE_FLAG_2ST_BOSS_MISSILE_BEGIN"},
        {4, 2704, "SCE_FLAG_2ST_BOSS_MISSILE_END"},
        {4, 2705, "SCE_FLAG_2ST_BOSS_MISSILE_BATTLE_BEGIN"},
        {4, 2706, "SCE_FLAG_2ST_BOSS_MISSILE_BATTLE_END"},
        {5, 2707, "SCE_FLAG_2ST_BOSS_BATTLE_BEGIN"},
        {5, 2712, "SCE_FLAG_2ST_BOSS_BATTLE_END"},
        {5, 2708, "SCE_FLAG_MACHINE_GUN_HINT"},
        {5, 2709, "SCE_FLAG_MACHINE_GUN_HELP"},
        {5, 2713, "SCE_FLAG_2ST_BOSS_READ_END"},
        {5, 2716, "SCE_FLAG_3ST_BOSS_READ_BEGIN"},
        {6, 2715, "SCE_FLAG_ELEVATOR_OUT"},
        {6, 2717, "SCE_FLAG_3ST_BOSS_GLASS_BREAK_00"},
        {6, 2718, "SCE_FLAG_3ST_BOSS_GLASS_BREAK_01"},
        {6, 2719, "SCE_FLAG_3ST_BOSS_BATTLE_BEGIN"},
        {6, 2721, "SCE_FLAG_3ST_BOSS_BATTLE_END"},
        {6, 2722, "SCE_FLAG_3ST_BOSS_READ_END"},
        {6, 2720, "SCE_FLAG_3ST_BOSS_ELEVATOR_00_READ_END"},
        {6, 2723, "SCE_FLAG_OVER_TECHNOLOGY_AREA_IN"},
        {7, 2724, "SCE_FLAG_SEEN_STATUE"},
        {7, 2725, "SCE_FLAG_GEAR_EXEC"},
        {8, 2726, "SCE_FLAG_GEAR_READ_END"},
        {8, 2735, "SCE_FLAG_4ST_BOSS_READ_BEGIN"},
        {8, 2731, "SCE_FLAG_BARRIER_BATTLE_08_BEGIN"},
        {8, 2733, "SCE_FLAG_BARRIER_BATTLE_08_END"},
        {9, 2736, "SCE_FLAG_4ST_BOSS_BATTLE_BEGIN"},
        {9, 2740, "SCE_FLAG_4ST_BOSS_BATTLE_END"},
        {10, 2742, "SCE_FLAG_ESCAPE_BEGIN"},
        {10, 2744, "SCE_FLAG_ESCAPE_END"},
        {10, 2741, "SCE_FLAG_4ST_BOSS_READ_END"},
        {10, 2743, "SCE_FLAG_GLASS_BREAK"},
        {10, 2750, "SCE_FLAG_OVER_TECHNOLOGY_ELEVATOR_EXEC"},
    };
    // No row has group -1, so the first row, of group 0, already selects its group.
    int group = -1;
    for (const cName& n : kNames) {
        if (n.group != group)
            SceneFlagSetGroup(group = n.group);
        SceneFlagRegisterName(n.flag, n.name);
    }
    // Groups 11 and 12 have no named flags in the table, so the loop never reaches them and they
    // are selected by hand.
    SceneFlagSetGroup(11);
    SceneFlagSetGroup(12);
}

// Keeps a rule for starts at a chosen phase: once kGearExec is set, kGearReadEnd is set as well.
void cR520::OnPhaseStartFixup()
{
    if (F520(kGearExec))
        SetProgressFlag(kGearReadEnd);
}

// One row for each start phase: the phase number, the room and the inner room, then position and
// angles. Phases 9 and 10 share one place. The row with -1 ends the table and must stay last.
const cEntryPlacementRow cR520::kPhaseStarts[] = {
    {1, kRoom, kLabRoom, {11.42f, 419.0f, 48.1f}, {0.0f, 1.87082f, 0.0f}, 0},
    {2, kRoom, kLabRoom, {32.88f, 419.0f, -39.37f}, {0.0f, -1.89316f, 0.0f}, 0},
    {3, kRoom, kRoom525, {-17.92f, 419.0f, -24.88f}, {0.0f, -0.56252f, 0.0f}, 0},
    {4, kRoom, kLabRoom, {-23.25f, 433.2f, -23.51f}, {0.0f, 2.08113f, 0.0f}, 0},
    {5, kRoom, kRoom525, {-9.92f, 447.0f, -30.53f}, {0.0f, 1.60064f, 0.0f}, 0},
    {6, kRoom, kRoom525, {14.04f, 447.0f, 47.72f}, {0.0f, -0.62343f, 0.0f}, 0},
    {7, kRoom, kRoom523, {-7.59f, 779.24f, 49.46f}, {0.0f, -2.88677f, 0.0f}, 0},
    {8, kRoom, kRoom523, {5.41f, 791.33f, 38.28f}, {0.0f, 1.31807f, 0.0f}, 0},
    {9, kRoom, kRoom524, {0.99f, 921.32f, 62.54f}, {0.0f, -2.81609f, 0.0f}, 0},
    {10, kRoom, kRoom524, {0.99f, 921.32f, 62.54f}, {0.0f, -2.81609f, 0.0f}, 0},
    {11, kRoom, kRoom524, {0.01f, 1475.85f, 33.53f}, {0.0f, 3.13356f, 0.0f}, 0},
    {-1, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
};

// Filled on the first call and handed out as a raw pointer into the vector. That pointer stays
// good because later calls return before adding a row; pushing rows afterwards could move the
// storage under its users.
const ObjSetRule* cR520::PlacementRules()
{
    static std::vector<ObjSetRule> rows;
    if (!rows.empty())
        return rows.data();
    constexpr std::int32_t kAny = ObjSetRule::kAnyNumber;
    // from and until take scene-flag numbers, with -1 for no bound. For kEm00c0 below, 2700 and
    // 2713 are the flags registered as SCE_FLAG_2ST_BOSS_READ_BEGIN and
    // SCE_FLAG_2ST_BOSS_READ_END.
    auto row = [](std::uint32_t id, std::int32_t entry, ObjSetRuleCallback callback, int from, int until,
                  std::uint32_t bits) { rows.push_back({kRoom, id, entry, callback, from, until, bits}); };
    row(kBm0500, kAny, nullptr, 2700, -1, 0);
    for (std::uint32_t id = kBm0501; id <= kBm0501 + 5; ++id)
        row(id, kAny, nullptr, 2705, -1, 0);
    row(kBm0520, kAny, nullptr, 2706, -1, 0);
    row(kGm0539, kAny, nullptr, 2707, -1, 0);
    row(kGm0539, 31, nullptr, 2707, -1, 0);
    row(kBm0524, kAny, nullptr, 2707, 2721, 0);
    row(kBm0524, 31, nullptr, 2707, 2721, 0);
    for (int e = 1; e <= 3; ++e)
        row(kGm0530, e, nullptr, 2712, 2721, 0);
    row(kGm0548, kAny, nullptr, 2721, 2736, 0);
    row(kGm0549, kAny, nullptr, 2721, 2736, 0);
    row(kBg2009, kAny, nullptr, 2741, -1, 0);
    row(kBg200a, kAny, nullptr, 2741, -1, 0);
    for (int e = 90; e <= 92; ++e)
        row(kEt0081, e, nullptr, 2712, -1, 0);
    // These ids already have a row for any number above; the row for entry 0 adds a spawn
    // callback. Callbacks like this one bring a newly placed object to the state the progress
    // flags already record, which matters after a continue.
    row(kBm0500, 0, OnSpawnStairBreakable, 2700, -1, 0);
    for (std::uint32_t id = kBm0501; id <= kBm0501 + 5; ++id)
        row(id, 0, OnSpawnStairBreakable, 2705, -1, 0);
    row(kGm0580, 0, OnSpawnGate, -1, -1, 0);
    row(kGm0580, 1, OnSpawnGate, -1, -1, 0);
    row(kGm0530, 0, OnSpawnElevatorCar, 2712, 2720, 0);
    row(kGm0546, 58, OnSpawnGearSwitch, 2723, 2736, 0x80000000u);
    for (std::uint32_t id : {kGm0531, kGm0532, kGm0533})
        row(id, kAny, OnSpawnGearArm, 2724, 2736, 0x80000000u);
    row(kGm0538, 54, OnSpawnSwitch54, 2741, 2751, 0xC0000000u);
    row(kGm0538, 55, OnSpawnSwitch55, 2741, 2751, 0xC0000000u);
    row(kGm0538, 56, OnSpawnSwitch56, 2741, 2751, 0xC0000000u);
    row(kGm0538, 57, OnSpawnSwitch57, 2741, 2751, 0xC0000000u);
    row(kGm052e, kAny, OnSpawnEscapeDoor, 2741, -1, 0x80000000u);
    row(kEm00c0, 1, nullptr, 2700, 2713, 0x40000000u);
    row(kEt0090, kAny, nullptr, 2700, 2713, 0x80000000u);
    row(kEm00d0, 30, nullptr, 2716, 2722, 0xC0000000u);
    row(kEm00e0, 50, nullptr, 2735, 2741, 0xC0000000u);
    row(kGm053c, 58, nullptr, 2723, 2726, 0x80000000u);
    row(kGm0542, kAny, nullptr, 2724, 2736, 0x80000000u);
    row(kEm0020, 59, nullptr, 2723, 2736, 0x40000000u);
    row(kGm0545, 59, nullptr, 2723, 2736, 0x40000000u);
    row(kGm052f, kAny, nullptr, 2736, 2744, 0x80000000u);
    row(kGm0515, kAny, nullptr, 2731, -1, 0xC0000000u);
    row(kGm0516, kAny, nullptr, 2733, -1, 0x80000000u);
    row(kGm01b5, 52, nullptr, 2743, -1, 0x80000000u);
    row(kGm01b5, 53, nullptr, 2743, -1, 0x80000000u);
    row(kGm0534, 52, nullptr, 2741, 2751, 0xC0000000u);
    row(kGm0534, 53, nullptr, 2743, -1, 0x80000000u);
    row(kEt121f, 0, nullptr, 2736, 2750, 0x80000000u);
    row(kEt1109, kAny, nullptr, -1, 2693, 0x80000000u);
    // The end row, with room -1. New rows have to go in above it.
    rows.push_back({-1, 0, 0, nullptr, -1, -1, 0});
    return rows.data();
}

// The flags named here are set elsewhere in the class: kBm0520Reported by the predicate of that
// name, kSwitchDestroyed by UpdateSwitches and kOverTechnologyIn by OverTechnologyIn. Moving one
// of those changes when a talk point applies. The lamp tests follow the lamp's lit state, so they
// still hold for a while after the player has walked out.
const MessageAreaManager::cCondition cR520::kTalkPoints[] = {
    {2, -1, -1, -1, IsLamp0Lit},  {4, -1, kPoint45Word, kPoint45Word, IsLamp1Lit},
    {5, kPoint45Word, -1, -1, IsLamp1Lit}, {10, -1, kBm0520Reported, -1, nullptr},
    {18, kOverTechnologyIn, -1, -1, nullptr}, {14, -1, kSwitchDestroyed, -1, nullptr},
    {0xFFFF, -1, -1, -1, nullptr},
};

// The third and fourth values are scene-flag numbers: set 0 has 2692 and 2695, registered as the
// beginning of the stair battle and the end of the first laboratory battle. Sets 0, 1, 3, 11 and
// 12 are the ones the chain waits for through SetDone. constinit has the table ready before any
// code runs.
constinit const EnemySetGroupCondition cR520::kEnemySetRows[] = {
    {14, 0, -1, 2693, 0, nullptr},   {11, 0, -1, 2693, 0, nullptr},   {0, 0, 2692, 2695, 0, nullptr},
    {15, 0, 2694, 2701, 0, nullptr}, {1, 0, 2695, 2697, 0, nullptr},  {12, 0, 2695, 2699, 0, nullptr},
    {3, 0, 2697, 2706, 0, nullptr},  {8, 0, -1, 2733, 0, nullptr},    {6, 0, -1, 2736, 0, nullptr},
    {10, 0, -1, 2736, 0, nullptr},   {100, 0, 2723, 2736, 0, nullptr}, {EnemySetGroupCondition::kEnd, 0, -1, -1, 0, nullptr},
};

// The chain's links, in order (the first that fires ends the pass). A
// task that saves its restart point before its guard flag has the point in
// its row: recorded before the row sets the flag, so a continue from there
// runs the step again.
const RoomTriggerRow cR520::kTriggerRows[] = {
    {kNo520, kStartupEvent, nullptr, kAnyKey520, kStartupEvent, RoomScript<&R520::TaskStartup>(), 0, -1},
    {kStartupEvent, kInIzavelArea, RoomPredicateOf<&R520::AreaTitle>(), kAnyKey520, kNo520, nullptr, kPlain520, -1},
    {kNo520, kStairBattleBegin, RoomPredicateOf<&R520::StairBattle>(), kAnyKey520, kNo520, nullptr, kPlain520, -1},
    {kStairBattleBegin, kStairBattleEnd, RoomPredicateOf<&R520::SetDone<11>>(), kAnyKey520, kStairBattleEnd,
     RoomScript<&R520::TaskStairBattleEnd>(), 0, -1},
    {kStairBattleEnd, kLabo1Begin, RoomPredicateOf<&R520::Labo1Battle>(), kAnyKey520, kNo520, nullptr, kPlain520, -1},
    {kLabo1Begin, kLabo1End, RoomPredicateOf<&R520::SetDone<0>>(), kAnyKey520, kLabo1End, RoomScript<&R520::TaskLabo1End>(), 0,
     -1},
    {kLabo1End, kLabo2Begin, RoomPredicateOf<&R520::Labo2Battle>(), kAnyKey520, kNo520, nullptr, kPlain520, -1},
    {kLabo2Begin, kLabo2End, RoomPredicateOf<&R520::SetDone<1>>(), kAnyKey520, kLabo2End, RoomScript<&R520::TaskLabo2End>(), 0,
     -1},
    {kNo520, kStair2Begin, RoomPredicateOf<&R520::Stair2Battle>(), kAnyKey520, kNo520, nullptr, kPlain520, -1},
    {kStair2Begin, kStair2End, RoomPredicateOf<&R520::SetDone<12>>(), kAnyKey520, kStair2End, RoomScript<&R520::TaskStair2End>(),
     0, -1},
    {k2stBossReadBegin, kPunchBegin, RoomPredicateOf<&R520::InArea<5>>(), kAnyKey520, kPunchBegin,
     RoomScript<&R520::TaskPunchBegin>(), kPlain520, 5},
    {kPunchEnd, kMissileBegin, RoomPredicateOf<&R520::InArea<6>>(), kAnyKey520, kMissileBegin,
     RoomScript<&R520::TaskMissileBegin>(), kPlain520, -1},
    {kLabo1End, kMissileBattleBegin, RoomPredicateOf<&R520::InArea<7>>(), kAnyKey520, kMissileBattleBegin,
     RoomScript<&R520::TaskMissileBattleBegin>(), kPlain520, -1},
    {kMissileBattleBegin, kMissileBattleEnd, RoomPredicateOf<&R520::SetDone<3>>(), kAnyKey520, kMissileBattleEnd,
     RoomScript<&R520::TaskMissileBattleEnd>(), 0, -1},
    {kMissileBattleEnd, k2stBossBattleBegin, RoomPredicateOf<&R520::InArea<8>>(), kAnyKey520, k2stBossBattleBegin,
     RoomScript<&R520::TaskBossBattleBegin>(), kPlain520, 7},
    {kMissileBattleEnd, kMachineGunHint, RoomPredicateOf<&R520::MachineGunHintReady>(), kAnyKey520, kMachineGunHint,
     RoomScript<&R520::TaskMachineGunHint>(), 0x40000000u, -1},
    {kMissileBattleEnd, kMachineGunHelp, RoomPredicateOf<&R520::CarriesWeapon>(), kAnyKey520, kMachineGunHelp,
     RoomScript<&R520::TaskMachineGunHelp>(), kPlain520, -1},
    {k2stBossBattleBegin, k2stBossBattleEnd, RoomPredicateOf<&R520::Em00c0Defeated>(), kAnyKey520, k2stBossBattleEnd,
     RoomScript<&R520::TaskBossBattleEnd>(), 0x40000000u, -1},
    {kNo520, kBm0520Reported, RoomPredicateOf<&R520::Bm0520Reported>(), kAnyKey520, kNo520, nullptr, kPlain520, -1},
    {k2stBossBattleEnd, kElevatorOut, RoomPredicateOf<&R520::InArea<9>>(), kAnyKey520, kElevatorOut,
     RoomScript<&R520::TaskElevatorOut>(), 0, -1},
    {kNo520, kGlassBreak00, RoomPredicateOf<&R520::InArea<16>>(), kAnyKey520, kGlassBreak00, RoomScript<&R520::TaskGlassBreak00>(),
     kPlain520, 15},
    {kNo520, kGlassBreak01, RoomPredicateOf<&R520::GlassBreak01>(), kAnyKey520, kNo520, nullptr, kPlain520, -1},
    {kNo520, k3stBossBattleBegin, RoomPredicateOf<&R520::InArea<10>>(), kAnyKey520, k3stBossBattleBegin,
     RoomScript<&R520::Task3stBossBattleBegin>(), kPlain520, -1},
    {k3stBossBattleBegin, k3stBossBattleEnd, RoomPredicateOf<&R520::Em00d0DefeatedFree>(), kAnyKey520, k3stBossBattleEnd,
     RoomScript<&R520::Task3stBossBattleEnd>(), 0x80000000u, -1},
    {k3stBossBattleEnd, kOverTechnologyIn, RoomPredicateOf<&R520::OverTechnologyLink>(), kAnyKey520, kNo520, nullptr, kPlain520,
     -1},
    {k3stBossBattleEnd, kSeenStatue, RoomPredicateOf<&R520::InArea<11>>(), kAnyKey520, kSeenStatue,
     RoomScript<&R520::TaskSeenStatue>(), 0, -1},
    {kOverTechnologyIn, kNo520, RoomPredicateOf<&R520::FallFromClimb>(), kAnyKey520, kNo520, RoomScript<&R520::TaskFall>(), 0, -1},
    {kOverTechnologyIn, kNo520, RoomPredicateOf<&R520::FallFromLedge>(), kAnyKey520, kNo520, RoomScript<&R520::TaskFall>(),
     0x80800000u, -1},
    {kNo520, kBarrier08Begin, RoomPredicateOf<&R520::Barrier08Start>(), kAnyKey520, kBarrier08Begin,
     RoomScript<&R520::TaskBarrier08Begin>(), 0, -1},
    {kBarrier08Running, kBarrier08End, RoomPredicateOf<&R520::Barrier08Done>(), kAnyKey520, kBarrier08End,
     RoomScript<&R520::TaskBarrier08End>(), 0x80000000u, -1},
    {kNo520, k4stBossBattleBegin, RoomPredicateOf<&R520::InArea<12>>(), kAnyKey520, k4stBossBattleBegin,
     RoomScript<&R520::Task4stBossBattleBegin>(), kPlain520, 11},
    {k4stBossFight, k4stBossBattleEnd, RoomPredicateOf<&R520::Em00e0Defeated>(), kAnyKey520, kNo520, nullptr, kPlain520, -1},
    {k4stBossFight, k4stBossDown, RoomPredicateOf<&R520::Gm0516Down>(), kAnyKey520, k4stBossDown,
     RoomScript<&R520::Task4stBossDown>(), 0x40000000u, -1},
    {k4stBossBattleEnd, kEscapeBegin, nullptr, kAnyKey520, kEscapeBegin, RoomScript<&R520::TaskEscapeBegin>(), 0xC0000000u,
     -1},
    {k4stBossBattleEnd, kGlassBreak, RoomPredicateOf<&R520::GlassBreakReady>(), kAnyKey520, kGlassBreak,
     RoomScript<&R520::TaskGlassBreak>(), 0, -1},
    {k4stBossBattleEnd, kElevatorExec, RoomPredicateOf<&R520::SwitchesDone>(), kAnyKey520, kElevatorExec,
     RoomScript<&R520::TaskElevatorExec>(), 0, -1},
    {kNo520, kChapterEnd, RoomPredicateOf<&R520::InArea<14>>(), kAnyKey520, kChapterEnd, RoomScript<&R520::TaskChapterEnd>(), 0,
     -1},
    {kNo520, kGearExec, RoomPredicateOf<&R520::GearReady>(), kAnyKey520, kGearExec, RoomScript<&R520::TaskGearExec>(), 0, -1},
    {kNo520, kNo520, nullptr, RoomTriggerRow::kEnd, kNo520, nullptr, kPlain520, -1},
};

// Two kinds of row work without a task. The battle links set their own flag and answer 1, which
// ends the pass. Others, such as AreaTitle, Bm0520Reported and Em00e0Defeated, do their work
// inside the predicate and answer 0, so the rows after them still get their turn in the same
// frame.
const RoomTriggerTable cR520::kTriggers = {kTriggerRows, RoomTriggerRow::kNoFlag, RoomTriggerRow::kNoFlag, nullptr,
                                           nullptr};

// Update's steps before the chain, then after it, in order.
const RoomWatcherRow cR520::kBeforeChain[] = {
    {RoomWatchOf<&R520::ApplyPosted>(), kNo520, kNo520},
    {RoomWatchOf<&R520::UpdateFloorSets>(), kR52aRelease, kNo520},
    {RoomWatchOf<&R520::UpdateBreakablePairs>(), kNo520, kNo520},
    {RoomWatchOf<&R520::UpdateSwitches>(), kGlassBreak, kElevatorExec},
    {RoomWatchOf<&R520::UpdateGearCameraAreas>(), kOverTechnologyIn, kGearExec},
    {RoomWatchOf<&R520::UpdateFallMarker>(), kNo520, kNo520},
    {nullptr, kNo520, kNo520, RoomTriggerRow::kEnd},
};

// Order matters here: UpdateBrightZone writes brightZone before UpdateIntroByHeight and
// UpdateHeightSlope read it, so a crossing takes effect in the same frame. The flag pair of a row
// limits the step to a stretch of progress; UpdateFloorEffects, for one, belongs between
// k2stBossBattleEnd and kElevatorOut.
const RoomWatcherRow cR520::kAfterChain[] = {
    {RoomWatchOf<&R520::UpdateSoundLatches>(), kNo520, kNo520},
    {RoomWatchOf<&R520::UpdateElevatorRumble>(), k2stBossBattleEnd, k3stBossBattleEnd},
    {RoomWatchOf<&R520::UpdateFloorEffects>(), k2stBossBattleEnd, kElevatorOut},
    {RoomWatchOf<&R520::UpdateLamps>(), kNo520, kNo520},
    {RoomWatchOf<&R520::UpdateHudMode>(), kNo520, kNo520},
    {RoomWatchOf<&R520::UpdateStatuePoint>(), kNo520, kNo520},
    {RoomWatchOf<&R520::UpdateBrightZone>(), kNo520, kNo520},
    {RoomWatchOf<&R520::UpdateIntroByHeight>(), kNo520, kNo520},
    {RoomWatchOf<&R520::UpdateSlopeLatches>(), kNo520, kNo520},
    {RoomWatchOf<&R520::UpdateHeightSlope>(), kNo520, kNo520},
    {RoomWatchOf<&R520::UpdateFlyers>(), kNo520, kNo520},
    {RoomWatchOf<&R520::UpdateSpawner>(), kNo520, kNo520},
    {RoomWatchOf<&R520::UpdateIdRelease>(), kNo520, kNo520},
    {nullptr, kNo520, kNo520, RoomTriggerRow::kEnd},
};

// ---- the cRoom interface

void cR520::SuppressGroupA(int value)
{
    // kBm0040 stands in this list and in SuppressGroupB's, so a change to one group also touches
    // an object of the other.
    for (std::uint32_t id : {kGm0582, kBm0040, kGm0584, kGm0585, kGm0586, kGm0587, kBm0529, kBg0141, kGm0091})
        ObjSetSuppressOfId(id, value, kRoom);
}

void cR520::SuppressGroupB(int value)
{
    for (std::uint32_t id : {kBm0522, kBm0541, kGm0583, kBm0040, kBm0041, kBm0042, kEt0106, kIt0400})
        ObjSetSuppressOfId(id, value, kRoom);
}

// Begins the loads this visit needs and notes in idRequest and helpLoaded which were begun.
// IsReady waits for just those, and Release gives back just those.
void cR520::BeginLoad()
{
    if (F520(kR52aRelease))
        SetPlacementSuppressedByNumber(95, 1);
    else
        SuppressGroupA(1);
    idRequest = 0;
    // The id data is needed only up to the end of the stair battle. A request answered with zero
    // leaves idRequest at 0, so nothing is waited for or released later.
    if (!F520(kStairBattleEnd))
        idRequest = IdDataManager::Request(kIdKind520, kIdNumber520) != 0 ? 1u : 0u;
    if (F520(kGlassBreak)) {
        SetPlacementHold(kGm0534, 52, 0);
        SetPlacementHoldById(kGm0538, 0);
    }
    helpLoaded = 0;
    // Takes two counted retries: a count of 1 loads nothing, and 2, the ceiling ApplyPosted keeps,
    // preloads the panel.
    if (retryCount > 1) {
        HelpPanel::Preload();
        helpLoaded = 1;
    }
}

// Polled until it answers 1. Each load is asked about only if BeginLoad began it; without that
// test a request that was never made could hold the room back.
int cR520::IsReady()
{
    if (idRequest != 0 && IdDataManager::IsReady(kIdKind520, kIdNumber520) == 0)
        return 0;
    if (helpLoaded != 0 && HelpPanel::IsPreloaded() == 0)
        return 0;
    return 1;
}

// Derives the switches from the progress flags, so it serves a first entry and a continue alike.
// Where one group is written twice, the later call decides, so keep the order of the calls.
void cR520::Start()
{
    {
        // Posts left from an earlier visit are thrown away before the room is published. In the
        // other order, a worker's post could slip in and be lost, or an old one be applied to this
        // visit.
        cPostQueue520& q = TowerPosts520();
        std::lock_guard<std::mutex> hold(q.lock);
        q.count = q.dropped = 0;
    }
    // From this store on, Post520 accepts calls and the static services answer for this room.
    gLiveTower.store(this, std::memory_order_release);
    em00c0::roomEvent = &cR520::TakeBossEvent;
    R520Hooks::SetCountDeath(&cR520::CountRetry);
    R520Hooks::SetPostChange(&cR520::PostChange);
    R520Hooks::SetScriptFlags(&cR520::ScriptFlags);
    SetProgressFlag(kEntered);
    LabTowerServices::SetKeepFlag(1);
    spawner.Init(kSpawnerRow);
    // The lamps are static and would keep the last visit's lit state. Lamp 0 gets effect 0 and
    // group 5, lamp 1 effect 1 and group 6, and both groups' filters go off to match an unlit
    // lamp.
    for (int a = 0; a < 2; ++a) {
        lamps[a] = cLamp{};
        lamps[a].effectNumber = a;
        lamps[a].group = static_cast<std::int16_t>(a + 5);
        SetRoomFilterParam(0, a + 5, kLabRoom);
        SetRoomFilterAreaParam(0, a + 5, kLabRoom);
    }
    CameraArea520(On520(F520(kBarrier08End)), 17);
    CameraArea520(On520(F520(kBarrier08End)), 18);
    CameraArea520(0, 20);
    // A continue between these two flags has to bring effect 33 back. Its key is also 33, by which
    // OverTechnologyIn ends it.
    if (F520(k3stBossReadEnd) && !F520(kOverTechnologyIn))
        Effect520(this, 33, 33);
    // Before the gear has run, camera areas 10, 28 and 29 are on and 12 and 14 off; afterwards it
    // is the reverse. UpdateGearCameraAreas later chooses between 28 and 29.
    const bool gear = F520(kGearExec);
    for (int area : {10, 28, 29})
        CameraArea520(On520(!gear), area);
    for (int area : {12, 14})
        CameraArea520(On520(gear), area);
    const bool over = F520(kOverTechnologyIn);
    SetRoomEffectParam(On520(over), 0, -1);
    SetRoomEffectParam(On520(over), 5, -1);
    SetRoomEffectParam(On520(!over), 3, -1);
    // The count is kept only while the fourth boss battle has begun and kGlassBreak is not yet
    // set. Retries within that stretch add up over reloads; a start elsewhere begins again from
    // zero.
    if (!(F520(k4stBossBattleBegin) && !F520(kGlassBreak)))
        retryCount = 0;
    // ApplyGate reads the flags itself, so an open gate from an earlier visit is open again here.
    ApplyGate(0);
    ApplyGate(1);
    SetRoomEffectParam(On520(!F520(kElevatorOut)), 1, -1);
    SetRoomEffectParam(On520(F520(kElevatorOut)), 3, -1);
    Collision520(0, 70);
    if (F520(kMissileBattleBegin))
        Collision520(0, 71);
    StartWind();
    StartDoor();
    SetRoomFilterParam(On520(F520(kEscapeBegin)), 62, kRoom524);
    if (F520(kEscapeEnd))
        CameraArea520(0, 7);
    Collision520(0, 48);
    if (F520(kElevatorOut))
        SetRoomIntro(1);
    SetRoomFilterAreaParam(On520(F520(k2stBossBattleEnd)), 4, kRoom522);
    if (F520(k4stBossBattleBegin)) {
        SlopeCheck520(0);
        Collision520(1, 62);
    } else {
        Collision520(0, 62);
    }
    ColGroupSets::SetQueryMask(0x100000);
    flags = 0;
    flyTimer = 0.0f;
    // GetPlayerFloor answers -1 or 1 to 4, never -2, so the first run of UpdateFloorSets sees a
    // change and applies its settings wherever the player stands.
    lastFloor = -2;
    // Lies outside the values 30 to 33 that UpdateFallMarker writes, and so marks that no ground
    // area has been noted yet.
    fallMarker = 10;
    slopeLatchA = slopeLatchB = 0;
    brightZone = 0;
    LabTowerServices::CameraAreaSetCallback(kRoom, 20, OnCameraArea20);
    LabTowerServices::CameraAreaSetCallback(kRoom, 21, OnCameraArea21);
    // Filters 70 and 71 are kept opposite to each other, and collision group 62 goes with 71. The
    // callbacks of camera areas 20 and 21 keep the same rule.
    SetRoomFilterParam(On520(!F520(k4stBossBattleBegin)), 70, kRoom523);
    SetRoomFilterParam(On520(F520(k4stBossBattleBegin)), 71, kRoom524);
    Collision520(On520(F520(k4stBossBattleBegin)), 62);
    RegisterHooks();
}

// Gives back what BeginLoad and Start took, then withdraws the room. idRequest and helpLoaded are
// cleared as they are released, so a second call would not release those loads twice.
void cR520::Release()
{
    if (idRequest != 0) {
        IdDataManager::Release(kIdKind520, kIdNumber520);
        idRequest = 0;
    }
    spawner.Release();
    R520Hooks::ClearAll();
    // StartWind, UpdateStatuePoint and Start can each leave the slope check off. It belongs to the
    // player and not to the room, so it has to be on again before leaving.
    if (gPlayer != nullptr)
        gPlayerTowerWords.slopeCheck = 1;
    ColliderReset520();
    LabTowerServices::SetKeepFlag(0);
    GameFlags::ClearBits(2, 0x40);
    HelpPanel::Close();
    if (helpLoaded != 0) {
        HelpPanel::Release();
        helpLoaded = 0;
    }
    UnregisterHooks();
    for (cObjRef* r : {&bossC0, &bossD0, &bossE0, &gates[0], &gates[1]})
        r->Clear();
    // The live pointer and the boss callback are cleared only if this room is still the live one.
    // If another instance has already started, the exchange fails and its pointer stays. The
    // exchange writes the found value into its first argument, hence the local copy of this.
    cR520* self = this;
    if (gLiveTower.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel))
        em00c0::roomEvent = nullptr;
}

// Update. In: the progress flags, the player's place in the scene-flag
// areas, the objects of the placements, the worker posts. State: the
// floor code, the lamps, the fly timer, the latches. Out: placement holds
// and suppression, filter, camera and effect groups, the tasks the chain
// starts, the ambient spawner's step.
void cR520::Update()
{
    // The order of the three calls counts: ApplyPosted heads the first table, so a gate flag set
    // by a worker's post is already visible to the chain, and the second table sees the flags the
    // chain has just set.
    RunWatcherTable(*this, kBeforeChain);
    RunTriggerTable(*this, kTriggers);
    RunWatcherTable(*this, kAfterChain);
}

// Collision group 61 is turned on in each case. The rest follows one condition: the third boss
// battle has begun and kOverTechnologyIn is not yet set.
void cR520::StartWind()
{
    Collision520(1, 61);
    const bool w = F520(k3stBossBattleBegin) && !F520(kOverTechnologyIn);
    for (int g = 30; g <= 33; ++g)
        SetRoomObjectDisplayParam(On520(w), g, kRoom522);
    for (int g = 51; g <= 53; ++g)
        Collision520(On520(w), g);
    if (w) {
        SlopeCheck520(0);
        Effect520(this, 7, 7);
        // Clears any earlier centre or push first; done after SetDirection, the reset would act on
        // the direction just given.
        ColliderReset520();
        cColliderSet::SetDirection(D3DXVECTOR3(0.0f, 0.0f, -1.0f));
    }
}

// After the fourth boss battle d is 1: collision and display group 60 are on, kBg0500 gets hold 0
// and kGm0516 hold 1. Before it, all four are the other way round. OnEnterGlowStart sets the same
// end state during the event, so change the two together.
void cR520::StartDoor()
{
    const int d = On520(F520(k4stBossBattleEnd));
    Collision520(d, 60);
    SetRoomObjectDisplayParam(d, 60, kRoom524);
    SetPlacementHold(kBg0500, 60, d != 0 ? 0 : 1, kCurrentRoom520);
    SetPlacementHoldById(kGm0516, d, kCurrentRoom520);
}

// Works from the flag and not from an argument, so Start can restore a gate and ApplyPosted can
// open one with the same code. The flag has to be set before the call.
void cR520::ApplyGate(int gate)
{
    if (gate == 0) {
        const int open = On520(F520(kGate0Open));
        Collision520(open, 24);
        // An open gate 0 swaps display groups: 20 and 22 go off and 23 comes on. Gate 1 has just
        // group 21 to hide.
        SetRoomObjectDisplayParam(open != 0 ? 0 : 1, 20, kRoom525);
        SetRoomObjectDisplayParam(open != 0 ? 0 : 1, 22, kRoom525);
        SetRoomObjectDisplayParam(open, 23, kRoom525);
        ObjSetSuppressMatch(kGm0580, 0, open, kCurrentRoom520);
    } else {
        const int open = On520(F520(kGate1Open));
        Collision520(open, 25);
        SetRoomObjectDisplayParam(open != 0 ? 0 : 1, 21, kRoom525);
        ObjSetSuppressMatch(kGm0580, 1, open, kCurrentRoom520);
    }
}

// ---- the worker posts

// The arena boss's room events, from its worker: its piece events and
// its finisher's sides (the gates), queued for the room's own update.
void cR520::TakeBossEvent(int event)
{
    switch (event) {
    case em00c0::kRoomPiecesFirst:
        Post520(ePost520::kPiecesFirst);
        break;
    case em00c0::kRoomPiecesSecond:
        Post520(ePost520::kPiecesSecond);
        break;
    case em00c0::kRoomSide0:
        OpenGate0();
        break;
    case em00c0::kRoomSide1:
        OpenGate1();
        break;
    default:
        break;
    }
}

void cR520::OpenGate0()
{
    Post520(ePost520::kGate0);
}

void cR520::OpenGate1()
{
    Post520(ePost520::kGate1);
}

void cR520::SetStairCollision(int on)
{
    Post520(on != 0 ? ePost520::kStairOn : ePost520::kStairOff);
}

void cR520::CountRetry()
{
    Post520(ePost520::kRetry);
}

// Runs on the room's own thread and carries out the posts in the order they were made.
void cR520::ApplyPosted()
{
    ePost520 items[32];
    R520Hooks::cRoomChange changes[32];
    int count = 0;
    {
        // The items are copied out and the lock is let go before any is applied. Workers wait only
        // for the copy, and a step below that posts again does not lock a mutex its own thread
        // already holds; that post is handled in the next Update.
        cPostQueue520& q = TowerPosts520();
        std::lock_guard<std::mutex> hold(q.lock);
        count = q.count;
        for (int i = 0; i < count; ++i) {
            items[i] = q.items[i];
            changes[i] = q.changes[i];
        }
        q.count = 0;
        if (q.dropped != 0)
            HwDebugPrint("[cR520] %d posted calls dropped\n", q.dropped);
        q.dropped = 0;
    }
    for (int i = 0; i < count; ++i) {
        switch (items[i]) {
        case ePost520::kGate0:
        case ePost520::kGate1: {
            const int gate = items[i] == ePost520::kGate0 ? 0 : 1;
            // The flag goes first because ApplyGate reads it to learn whether the gate is open.
            SetProgressFlag(gate == 0 ? kGate0Open : kGate1Open);
            ApplyGate(gate);
            // Reference and sound need the gate object and are skipped if it isn't found; the
            // effect below is played either way.
            if (cGameObj* g = Find520(kGm0580, gate, kCurrentRoom520)) {
                gates[gate].Set(g);
                SoundPlayParam param;
                param.volume = 1.732f;
                param.source = g;
                SoundPlaySeParam("gm0580", 0, param);
            }
            EspManager::CallEffectOnObject(kEffectOwner, gate == 0 ? 8 : 9, nullptr, nullptr,
                                           static_cast<int>(0x80000000u), nullptr, 0);
            break;
        }
        case ePost520::kStairOn:
        case ePost520::kStairOff:
            // The sense is turned round: kStairOn switches collision group 61 off and kStairOff
            // switches it on, the state StartWind begins with.
            Collision520(items[i] == ePost520::kStairOn ? 0 : 1, 61);
            break;
        case ePost520::kRetry:
            // Counts only on difficulties 0 and 1 and stops at 2, the number BeginLoad needs to
            // preload the help panel.
            if (gGameProgress.difficulty < 2 && retryCount < 2)
                ++retryCount;
            break;
        case ePost520::kPiecesFirst:
            BreakBm0521Pair();
            break;
        case ePost520::kPiecesSecond:
            BreakBm0521One();
            break;
        case ePost520::kChange:
            ApplyChange(changes[i]);
            break;
        }
    }
}

void cR520::PostChange(const R520Hooks::cRoomChange& change)
{
    Post520(ePost520::kChange, change);
}

// With no live room the answer is 0, the same as a room with no bit set.
std::uint32_t cR520::ScriptFlags()
{
    const cR520* room = Live();
    return room != nullptr ? room->flags : 0u;
}

void cR520::ApplyChange(const R520Hooks::cRoomChange& change)
{
    using R520Hooks::eRoomChange;
    switch (change.kind) {
    case eRoomChange::kCollision: SetRoomCollisionParam(change.value, change.key, change.room); break;
    case eRoomChange::kDisplay: SetRoomObjectDisplayParam(change.value, change.key, change.room); break;
    case eRoomChange::kEffect:
        // The key serves as effect number and as key, so a later kEndEffect with the same key ends
        // the effect.
        Effect520(this, change.key, change.key);
        break;
    case eRoomChange::kEndEffect:
        EspManager::EndByKey(static_cast<float>(change.value), change.key, this, 1);
        break;
    case eRoomChange::kScriptBit31: flags |= 0x80000000u; break;
    }
}

// ---- services

int cR520::GetPlayerFloor()
{
    cR520* room = Live();
    if (room == nullptr)
        return -1;
    // The highest floor is tested first, so where areas overlap the higher floor wins. The answer
    // is 1 to 4, or -1 outside these areas.
    if (InFlagArea520(*room, 43) || InFlagArea520(*room, 44) || InFlagArea520(*room, 47))
        return 4;
    if (InFlagArea520(*room, 42))
        return 3;
    if (InFlagArea520(*room, 41))
        return 2;
    if (InFlagArea520(*room, 40))
        return 1;
    return -1;
}

// The same areas in the same order as GetPlayerFloor, but tested against the object's centre. A
// change to the areas of one function belongs in the other too, or player and object would be put
// on different floors at the same spot.
int cR520::GetFloorAt(cObj* object)
{
    cR520* room = Live();
    if (room == nullptr || object == nullptr)
        return -1;
    const D3DXVECTOR3 c(object->centre.x, object->centre.y, object->centre.z);
    auto at = [&](int area) { return SceneFlagStore::TestPosition(c, area, room->roomId) != 0; };
    if (at(43) || at(44) || at(47))
        return 4;
    if (at(42))
        return 3;
    if (at(41))
        return 2;
    if (at(40))
        return 1;
    return -1;
}

// Answers 0 only between the barrier's begin and end flags; before the battle, and with no live
// room, it counts as cleared.
int cR520::IsBarrier08Cleared()
{
    if (Live() == nullptr || !F520(kBarrier08Begin))
        return 1;
    return On520(F520(kBarrier08End));
}

// The zone restricts nothing until kCameraArea52 is set: up to then, and without a room, the
// answer is 1.
int cR520::TestCameraZone()
{
    cR520* room = Live();
    if (room == nullptr || !F520(kCameraArea52))
        return 1;
    return room->TestSceneFlag(52, 1);
}

// The two pieces are picked by variant, not by entry number. One pass over the live objects keeps
// the first of each kind, and the breaking waits until the search is over, so the index isn't used
// while objects change.
void cR520::BreakBm0521Pair()
{
    if (Live() == nullptr)
        return;
    cObj* first = nullptr;
    cObj* second = nullptr;
    const int n = ObjManager::CountById(kBm0521, 1);
    for (int i = 0; i < n; ++i) {
        cObj* o = ObjManager::FindByIdIndex(kBm0521, i);
        if (o == nullptr)
            continue;
        if (first == nullptr && o->variant == bm0521::kPairFirst)
            first = o;
        if (second == nullptr && o->variant == bm0521::kPairSecond)
            second = o;
    }
    LabTowerServices::BreakPiece(first, -1);
    LabTowerServices::BreakPiece(second, -1);
}

// Breaks the first object of the single variant and stops there, even if more of them are placed.
void cR520::BreakBm0521One()
{
    if (Live() == nullptr)
        return;
    const int n = ObjManager::CountById(kBm0521, 1);
    for (int i = 0; i < n; ++i) {
        cObj* o = ObjManager::FindByIdIndex(kBm0521, i);
        if (o != nullptr && o->variant == bm0521::kSingle) {
            LabTowerServices::BreakPiece(o, -1);
            return;
        }
    }
}

int cR520::IsLamp0Lit()
{
    return lamps[0].lit;
}

int cR520::IsLamp1Lit()
{
    return lamps[1].lit;
}

// Reached for entry 0 of the stair pieces. Once the second boss is beaten they come up already
// broken.
void cR520::OnSpawnStairBreakable(cObj* placed)
{
    if (placed != nullptr && F520(k2stBossBattleEnd))
        LabTowerServices::BreakPiece(placed, -1);
}

void cR520::OnSpawnGate(cObj* placed)
{
    if (placed != nullptr && F520(k2stBossBattleEnd))
        gm0580::SetOpen(placed, 1);
}

void cR520::OnSpawnElevatorCar(cObj* placed)
{
    if (placed == nullptr || !F520(kElevatorOut))
        return;
    // The height is written after Arrive, so 450.5 is the height that stays whatever Arrive does
    // to the position.
    gm0530::Arrive(placed);
    placed->Position().y = 450.5f;
}

void cR520::OnSpawnGearSwitch(cObj* placed)
{
    if (placed != nullptr && F520(kGearExec))
        gm0546::SetVanished(placed, 1);
}

void cR520::OnSpawnGearArm(cObj* placed)
{
    if (placed != nullptr && F520(kGearExec))
        gm0531::Start(placed);
}

// The callback receives the object alone, so each of the four switches has its own function with
// its flag built in: entry 54 goes with kSwitch54, 55 with kSwitch54 + 1, and so on up to 57.
void cR520::OnSpawnSwitch54(cObj* placed)
{
    if (placed != nullptr && F520(kSwitch54))
        gm0538::SetDestroyed(placed);
}

void cR520::OnSpawnSwitch55(cObj* placed)
{
    if (placed != nullptr && F520(kSwitch54 + 1))
        gm0538::SetDestroyed(placed);
}

void cR520::OnSpawnSwitch56(cObj* placed)
{
    if (placed != nullptr && F520(kSwitch54 + 2))
        gm0538::SetDestroyed(placed);
}

void cR520::OnSpawnSwitch57(cObj* placed)
{
    if (placed != nullptr && F520(kSwitch54 + 3))
        gm0538::SetDestroyed(placed);
}

void cR520::OnSpawnEscapeDoor(cObj* placed)
{
    if (placed != nullptr && F520(kElevatorExec))
        gm052e::Open(placed);
}

// Camera areas 20 and 21 are mirror images: this one gives filter 70 and no collision 62, the
// other filter 71 with collision 62. Entering either sets all three, so it doesn't matter what was
// set before.
void cR520::OnCameraArea20(cRoom&)
{
    SetRoomFilterParam(1, 70, kRoom523);
    SetRoomFilterParam(0, 71, kRoom524);
    Collision520(0, 62);
}

void cR520::OnCameraArea21(cRoom&)
{
    SetRoomFilterParam(0, 70, kRoom523);
    SetRoomFilterParam(1, 71, kRoom524);
    Collision520(1, 62);
}

// ---- Update's steps

void cR520::UpdateFloorSets()
{
    // The settings are applied when the floor code changes, not in every frame. The flags read
    // below therefore take effect at the next change of floor if they are set while the player
    // stays on one.
    const int f = GetPlayerFloor();
    if (f != lastFloor) {
        ++floorSetChanges;
        const bool top = f == 4;
        // The value is 0 on floor 4, and on floor 3 once kMissileBattleEnd is set; otherwise it is
        // 1. Floor 2 gives 1, and so does -1, outside the floor areas.
        const int hold = On520(!top && (!F520(kMissileBattleEnd) || f != 3));
        if (top)
            SetPlacementHoldById(kEm00c0, 1);
        for (std::uint32_t id = kBm0501; id <= kBm0501 + 5; ++id)
            SetPlacementHoldById(id, hold);
        SetPlacementHoldById(kGm0580, hold);
        for (std::uint32_t id : {kGm0584, kGm0585, kGm0586, kGm0587, kBm0529, kBg0141})
            SetPlacementSuppressedById(id, On520(f == 3 || f == 4));
        SetPlacementHold(kIt0400, 0, On520(!top));
        // All four filter areas are turned off before the current floor's one goes on, so no
        // earlier floor's area stays on. For floor code -1 none of them is on.
        SetRoomFilterAreaParam(0, 0, kLabRoom);
        SetRoomFilterAreaParam(0, 1, kLabRoom);
        SetRoomFilterAreaParam(0, 2, kRoom525);
        SetRoomFilterAreaParam(0, 3, kRoom525);
        if (f == 1)
            SetRoomFilterAreaParam(1, 0, kLabRoom);
        else if (f == 2)
            SetRoomFilterAreaParam(1, 1, kLabRoom);
        else if (f == 3)
            SetRoomFilterAreaParam(1, 2, kRoom525);
        else if (f == 4)
            SetRoomFilterAreaParam(1, 3, kRoom525);
        // The spawner rests once kElevatorOut is set, and also between kStair2Begin and the end of
        // the second boss battle. Loading and activity are switched together.
        const int on = On520(!F520(kElevatorOut) && !(F520(kStair2Begin) && !F520(k2stBossBattleEnd)));
        spawner.SetLoad(on);
        spawner.SetActive(on);
    }
    lastFloor = f;
}

// Each pair counts as one: when either object has lost all its pieces, the pair's flag is set and
// the other is broken too. The flag then keeps the pair from being handled again.
void cR520::UpdateBreakablePairs()
{
    struct cPair {
        std::uint32_t id;
        int entries[2];
        int flag;
        int set;
    };
    static constexpr cPair kPairs[] = {{kBm0041, {0, 1}, kPairA, 14}, {kBm0040, {4, 5}, kPairB, 15}};
    for (const cPair& p : kPairs) {
        if (F520(p.flag))
            continue;
        cGameObj* objects[2] = {Find520(p.id, p.entries[0]), Find520(p.id, p.entries[1])};
        for (int i = 0; i < 2; ++i) {
            if (objects[i] == nullptr || LabTowerServices::AllPiecesBroken(objects[i]) == 0)
                continue;
            SetProgressFlag(p.flag);
            // The enemy set linked to the pair is disabled only if no battle is running at that
            // moment.
            if (IsBattleInactive() != 0)
                EnemySetSetDisabled(p.set, 1);
            cGameObj* other = objects[1 - i];
            if (other != nullptr && LabTowerServices::AllPiecesBroken(other) == 0)
                LabTowerServices::BreakPiece(other, -1);
            // The pair is settled; looking at the second object as well would do the same work
            // again.
            break;
        }
    }
}

void cR520::UpdateSwitches()
{
    // Switch entry 54 + i and flag kSwitch54 + i belong together. Broken switches are stored as
    // flags because SwitchesDone and the spawn callbacks read the flags and not the objects.
    // kSwitchDestroyed is set with the first of them.
    for (int i = 0; i < 4; ++i) {
        if (F520(kSwitch54 + i))
            continue;
        cGameObj* s = Find520(kGm0538, 54 + i);
        if (s != nullptr && gm0538::IsBroken(s) != 0) {
            SetProgressFlag(kSwitch54 + i);
            SetProgressFlag(kSwitchDestroyed);
        }
    }
}

void cR520::UpdateGearCameraAreas()
{
    cGameObj* gear = Find520(kGm053c, 58);
    if (gear == nullptr)
        return;
    // The inverse takes the camera's eye into the gear's own space, where the sign of z tells on
    // which side of the gear it lies. A matrix that can't be inverted leaves the areas as they
    // were.
    D3DXMATRIX inverse;
    float determinant = 0.0f;
    if (D3DXMatrixInverse(&inverse, &determinant, &gear->Root().world) == nullptr || determinant == 0.0f)
        return;
    const D3DXVECTOR4 eye4 = CameraManager::GetView(0).GetEye();
    const D3DXVECTOR3 eye(eye4.x, eye4.y, eye4.z);
    D3DXVECTOR3 local;
    D3DXVec3TransformCoord(&local, &eye, &inverse);
    // A dead band around the gear's plane: at z = 1 nothing changes, at z = 2 area 28 is on and 29
    // off, at z = -2 the reverse. Without it a camera close to the plane could switch areas back
    // and forth.
    if (std::fabs(local.z) < 1.5f)
        return;
    CameraArea520(On520(local.z > 0.0f), 28);
    CameraArea520(On520(local.z <= 0.0f), 29);
}

void cR520::UpdateFallMarker()
{
    // The marker moves only while the player stands on ground that isn't owned by something else.
    // During a fall it therefore keeps the last such place.
    if (gPlayer == nullptr || gPlayerTowerWords.grounded == 0 || gPlayerTowerWords.groundOwned != 0)
        return;
    // Areas 60 to 63 give markers 30 to 33. The loop doesn't stop at a hit, so if two areas
    // overlap the higher number stays.
    for (int i = 0; i < 4; ++i)
        if (TestSceneFlag(60 + i, 1))
            fallMarker = 30 + i;
}

void cR520::UpdateSoundLatches()
{
    struct cLatch {
        int latch;
        int area;
        int first;
        int count;
    };
    // Each row reads: latch flag, sound area, first flag and number of flags. The second one sets
    // latch 2757 and turns on area 20 as soon as one of the flags 2762 to 2765 is set.
    static constexpr cLatch kLatches[] = {{2756, 10, 2760, 2}, {2757, 20, 2762, 4}, {2758, 30, 2766, 4},
                                          {2759, 40, 2770, 3}};
    for (const cLatch& l : kLatches) {
        if (F520(l.latch))
            continue;
        for (int i = 0; i < l.count; ++i)
            if (F520(l.first + i)) {
                // The latch is a progress flag, so the sound area is turned on once and not again
                // in later frames.
                SetProgressFlag(l.latch);
                SoundAreaControl(kRoom, l.area, 1);
                break;
            }
    }
}

void cR520::UpdateElevatorRumble()
{
    // Starts far beyond the 300 limit, so when no car is in action 1 there is no vibration.
    float d = 60000.0f;
    const D3DXVECTOR4 c = PlayerCentre520();
    for (int e = 0; e < 4; ++e) {
        cGameObj* car = Find520(kGm0530, e);
        if (car == nullptr)
            continue;
        // One car in action 2 ends the step at once, even if a nearer car is in action 1.
        if (gm0530::IsInAction2(car) != 0)
            return;
        if (gm0530::IsInAction1(car) == 0)
            continue;
        const D3DXVECTOR4 p = car->Position();
        const float dx = p.x - c.x, dy = p.y - c.y, dz = p.z - c.z;
        d = std::fmin(d, std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    if (d <= 300.0f) {
        // The strength follows a quarter sine of the distance: at 0 v is 1 and both motor values
        // are 0.2; at 150 v is about 0.71, giving 0.14 and 0.17; at 300 v is 0, giving 0 and 0.1.
        const float v = std::sin((1.0f - d / 300.0f) * 1.5707964f);
        SetPadVibration(0, 0.2f * v, 0.1f * (v + 1.0f), 40, 0);
    }
}

void cR520::UpdateFloorEffects()
{
    // The top floor alone isn't enough: area 24 must hold too. Effect groups 1 and 3 are always
    // set opposite to each other.
    const bool top = GetPlayerFloor() == 4 && TestSceneFlag(24, 1) != 0;
    SetRoomEffectParam(On520(!top), 1, -1);
    SetRoomEffectParam(On520(top), 3, -1);
}

void cR520::UpdateLamps()
{
    UpdateLamp(0);
    UpdateLamp(1);
}

// A lamp is lit on entering its area and goes out after a hold time once the player has left. Its
// texture bank is let go later still. The rest of the lamp's state hangs on lit, and a lamp that
// is already lit is not started again.
void cR520::UpdateLamp(int a)
{
    static constexpr const char* kFiles[2] = {"r521.dat\\r521texA.wtb", "r521.dat\\r521texB.wtb"};
    static constexpr float kPoints[2][3] = {{33.73f, 420.75f, 69.57f}, {32.89f, 420.75f, -66.8f}};
    cLamp& lamp = lamps[a];
    const D3DXVECTOR4 at(kPoints[a][0], kPoints[a][1], kPoints[a][2], 1.0f);
    // Area a lights the lamp, but once it is lit area a + 26 also keeps it on. Lamp 0 uses areas 0
    // and 26, lamp 1 areas 1 and 27. This stops it from flickering at the edge.
    const bool inside = TestSceneFlag(a, 1) != 0 || (lamp.lit != 0 && TestSceneFlag(a + 26, 1) != 0);
    auto each = [&](void (*function)(cObj*)) {
        ForEachSetObject(kGm0584, ObjSetRule::kAnyNumber, function);
        ForEachSetObject(kGm0585, ObjSetRule::kAnyNumber, function);
        ForEachSetObject(kGm0586, lamp.group, function);
        ForEachSetObject(kGm0587, ObjSetRule::kAnyNumber, function);
    };
    if (!inside) {
        // The countdown is loaded in the first frame outside and runs in frames, not scaled time.
        // Coming back before it ends leaves the lamp lit, and the next time out starts it afresh.
        if (lamp.insideLastFrame != 0)
            lamp.holdCountdown = kLampHoldFrames;
        if (lamp.lit != 0) {
            lamp.holdCountdown -= 1.0f;
            if (!(lamp.holdCountdown > 0.0f)) {
                lamp.lit = 0;
                LabTowerServices::ClearMeshTexturesForGroup(kLabRoom, lamp.group);
                SoundPlaySeAt("room", 596, &at, 0.0f);
                each(LabLamps::LampOff);
                EspManager::EndByKey(10.0f, lamp.effectNumber, this, 1);
                SetRoomFilterParam(0, lamp.group, kLabRoom);
                SetRoomFilterAreaParam(0, lamp.group, kLabRoom);
            }
        } else if (lamp.unbindDelay > 0) {
            // Runs down only while the lamp is out and the player is outside, so the texture bank
            // stays bound for some frames after the lamp's mesh textures were cleared.
            --lamp.unbindDelay;
        } else if (lamp.bankBinding.bound != 0) {
            lamp.bankBinding.bound = 0;
            ++gLabTowerLog.bankUnbinds;
            LabTowerServices::ClearTextureBankForGroup(kLabRoom, lamp.group);
        }
    } else if (lamp.lit == 0) {
        lamp.lit = 1;
        SoundPlaySeAt("room", 618 + a, &at, 0.0f);
        LabTowerServices::SetTextureBankForGroup(kFiles[a], kLabRoom, lamp.group);
        each(LabLamps::LampOn);
        Effect520(this, lamp.effectNumber, lamp.effectNumber);
        // A lamp lit again before its bank was let go is still bound. It is then not counted a
        // second time, which keeps bankBinds and bankUnbinds in step.
        if (lamp.bankBinding.bound == 0) {
            lamp.bankBinding.file = kFiles[a];
            lamp.bankBinding.bound = 1;
            ++gLabTowerLog.bankBinds;
            lamp.unbindDelay = kLampUnbindFrames;
        }
        SetRoomFilterParam(1, lamp.group, kLabRoom);
        SetRoomFilterAreaParam(1, lamp.group, kLabRoom);
    }
    // Must come last: the test for the first frame outside compares against the value of the frame
    // before.
    lamp.insideLastFrame = On520(inside);
}

void cR520::UpdateHudMode()
{
    if (gPlayer == nullptr)
        return;
    // The flag bit remembers what the HUD was last told, so it is called only when the player
    // picks up or loses a weapon and not in each frame.
    const bool carried = gPlayerTowerWords.carriedWeapon != 0;
    if (carried && (flags & kHudModeBit520) == 0) {
        flags |= kHudModeBit520;
        CourseServices::HudSetSpecialMode(3);
    } else if (!carried && (flags & kHudModeBit520) != 0) {
        flags &= ~kHudModeBit520;
        CourseServices::HudClearSpecialMode();
    }
}

void cR520::UpdateStatuePoint()
{
    // While the player is in area 15 after the fourth boss battle, the collider is centred on a
    // point. The bit marks that this was done, so it is set up once and undone once, also when a
    // script takes control in the middle of it.
    if (F520(k4stBossBattleEnd) && !ScriptHasControl520() && TestSceneFlag(15, 1) != 0) {
        if ((flags & kStatuePointBit520) != 0)
            return;
        // This point is used as it stands when no kGm0534 object is found; otherwise
        // GetLinkedPosition is given it to fill in.
        D3DXVECTOR4 point(0.0f, 1277.2f, 33.6972f, 1.0f);
        if (cGameObj* g = Find520(kGm0534, ObjSetRule::kAnyNumber))
            gm0534::GetLinkedPosition(g, &point);
        SlopeCheck520(0);
        cColliderSet::SetCentre(D3DXVECTOR3(point.x, point.y, point.z));
        flags |= kStatuePointBit520;
    } else if ((flags & kStatuePointBit520) != 0) {
        SlopeCheck520(1);
        ColliderReset520();
        flags &= ~kStatuePointBit520;
    }
}

void cR520::UpdateBrightZone()
{
    // Key 30 leads out of the bright zone and key 31 into it, with the three effect groups set the
    // opposite way. If both answer in one frame the second block runs last and its settings stay.
    if (TestSceneFlagKey(30, 1) != 0) {
        SetRoomEffectParam(0, 0, -1);
        SetRoomEffectParam(0, 5, -1);
        SetRoomEffectParam(1, 3, -1);
        SetRoomIntro(1);
        brightZone = 0;
    }
    if (TestSceneFlagKey(31, 1) != 0) {
        SetRoomEffectParam(1, 0, -1);
        SetRoomEffectParam(1, 5, -1);
        SetRoomEffectParam(0, 3, -1);
        brightZone = 1;
    }
}

void cR520::UpdateIntroByHeight()
{
    // Outside the bright zone the intro belongs to UpdateBrightZone and Start, so this step leaves
    // it alone.
    if (brightZone == 0)
        return;
    const D3DXVECTOR4 c = PlayerCentre520();
    bool near = false;
    // The objects are looked for only from height 790.53 up, and after the first hit the short
    // circuit skips the other searches.
    if (c.y >= 790.53f)
        for (std::uint32_t id : {kGm0542, kGm0548, kGm0546, kGm053c})
            near = near || ObjManager::IsIdNear(id, c, 15.0f) != 0;
    if (c.y > 920.0f || near)
        SetRoomIntro(1);
    else
        ScenarioManager::StopRoomIntro();
}

void cR520::UpdateSlopeLatches()
{
    if (ScriptHasControl520())
        return;
    // The latches remember which of areas 53 and 54 was touched last. A slope start is made only
    // on going from one to the other: 53 sets latch A, then 54 finds it set, fires and leaves just
    // latch B. Touching the same area again does nothing. If both answer in one frame, 54 sees the
    // latch 53 has just set and fires.
    bool other = false;
    if (TestSceneFlag(53, 2) != 0) {
        other = slopeLatchB != 0;
        slopeLatchA = 1;
        slopeLatchB = 0;
    }
    if (TestSceneFlag(54, 2) != 0) {
        other = other || slopeLatchA != 0;
        slopeLatchB = 1;
        slopeLatchA = 0;
    }
    if (other)
        SlopeStart520();
}

void cR520::UpdateHeightSlope()
{
    if (gPlayer == nullptr || ScriptHasControl520() || !F520(kGearExec) || brightZone == 0)
        return;
    const float h = PlayerCentre520().y;
    const bool sliding = gPlayerTowerWords.slideState[0] != 0 && gPlayerTowerWords.slideState[1] != 0;
    // At 990 and above height alone is enough. From 790 up to 800, and from 919 up, the player
    // must be sliding as well: 795 counts while sliding, 850 doesn't. The test has no latch, so a
    // start is made in each frame it holds.
    if (h >= 990.0f || (((h >= 790.0f && h < 800.0f) || h >= 919.0f) && sliding))
        SlopeStart520();
}

void cR520::UpdateFlyers()
{
    if (F520(kGearExec))
        return;
    // Leaving area 37, entering 36 or 48, or a script taking control sets the timer back, so the
    // full wait has to pass again inside the area.
    if (ScriptHasControl520() || TestSceneFlag(37, 1) == 0 || TestSceneFlag(36, 1) != 0 || TestSceneFlag(48, 1) != 0) {
        flyTimer = 0.0f;
        return;
    }
    // Adds scaled time, so slow motion also stretches the wait.
    flyTimer += GlobalTimeScaleHandles[0].GetScale();
    if (!(flyTimer > kFlyLaunchTime))
        return;
    // One time in five the launch is put off. The timer isn't reset, so the next frame tries
    // again, which loosens the rhythm by a frame or more.
    if (gRandom.Unit() < 0.2f)
        return;
    flyTimer = 0.0f;
    ObjSpawnInfo spawn;
    spawn.variant = 1;
    OpeningRooms::Create(kGm0545, &spawn);
    ++flyLaunches;
}

void cR520::UpdateSpawner()
{
    spawner.Update();
}

void cR520::UpdateIdRelease()
{
    // Lets the id data go during the visit, as soon as the stair battle is over. Clearing
    // idRequest keeps Release from giving it back a second time.
    if (idRequest != 0 && F520(kStairBattleEnd)) {
        IdDataManager::Release(kIdKind520, kIdNumber520);
        idRequest = 0;
    }
}

// Ends the state StartWind set up: slope check on again, collider reset, and effects 5 to 7 and
// key 33 ended. The effect groups get the values Start gives them when this flag is set, so a
// continue looks the same. The flag is set before the restart point is saved.
void cR520::OverTechnologyIn()
{
    SetProgressFlag(kOverTechnologyIn);
    SlopeCheck520(1);
    SlopeStart520();
    ColliderReset520();
    for (int e : {5, 6, 7})
        EspManager::EndByEffect(1.0f, kEffectOwner, e, 1);
    EspManager::EndByKey(30.0f, 33, this, 1);
    SetRoomEffectParam(1, 0, -1);
    SetRoomEffectParam(1, 5, -1);
    SetRoomEffectParam(0, 3, -1);
    RoomZoneSet::SaveRestartPoint(12, kRoom);
    SceneFlagAdvancePhase(6);
}

// ---- the chain's predicates

int cR520::AreaTitle()
{
    // The predicate sets its row's guard flag itself, so the title is shown once. The answer 0
    // lets the chain go on to the next row in the same frame.
    SetProgressFlag(kInIzavelArea);
    ShowAreaTitle(18);
    return 0;
}

namespace {

// A battle link: its flag, its restart point, the layers hidden and the
// battle started; the link answers 1 without a task.
struct cBattleLink520 {
    int flag;
    int restart;
    int set;
    int barrier;
};

// Here the flag is set before the restart point is saved, so the point already holds it; a row
// that carries its own point works the other way round. The layers are hidden before the battle
// starts.
void RunBattleLink520(const cBattleLink520& link, std::initializer_list<std::pair<int, int>> hidden)
{
    SetProgressFlag(link.flag);
    RoomZoneSet::SaveRestartPoint(link.restart, cR520::kRoom);
    for (const std::pair<int, int>& h : hidden)
        LabTowerServices::ForceHide(h.first, h.second);
    StartBattle(link.set, link.barrier, 1);
}

constexpr int kL520 = cR520::kLabRoom, kS520 = cR520::kRoom525;

} // namespace

int cR520::StairBattle()
{
    if (TestSceneFlag(4, 1) == 0)
        return 0;
    // The values are flag, restart point 17, enemy set 11 and barrier 6. The set must be the one
    // named in the SetDone row that closes the battle, here SetDone<11>, or the chain would wait
    // for a different fight.
    RunBattleLink520({kStairBattleBegin, 17, 11, 6}, {{kRoom, 0}});
    return 1;
}

int cR520::Labo1Battle()
{
    if (TestSceneFlag(2, 1) == 0)
        return 0;
    // Set 0 is closed by SetDone<0>. The hidden layers are almost those of Labo2Battle; the
    // difference lies in kS520, where this battle hides 13, 14 and 15 and the second one 16 and
    // 17.
    RunBattleLink520({kLabo1Begin, 1, 0, 0}, {{kL520, 10}, {kL520, 20}, {kL520, 21}, {kL520, 22}, {kL520, 24}, {kL520, 25}, {kL520, 26},
                                           {kL520, 27}, {kL520, 28}, {kL520, 29}, {kS520, 10}, {kS520, 20}, {kS520, 13}, {kS520, 14},
                                           {kS520, 15}, {kS520, 18}});
    return 1;
}

int cR520::Labo2Battle()
{
    if (TestSceneFlag(3, 1) == 0)
        return 0;
    RunBattleLink520({kLabo2Begin, 3, 1, 1}, {{kL520, 10}, {kL520, 20}, {kL520, 21}, {kL520, 22}, {kL520, 24}, {kL520, 25}, {kL520, 26},
                                           {kL520, 27}, {kL520, 28}, {kL520, 29}, {kS520, 10}, {kS520, 20}, {kS520, 16}, {kS520, 17},
                                           {kS520, 18}});
    return 1;
}

int cR520::Stair2Battle()
{
    if (TestSceneFlag(21, 1) == 0)
        return 0;
    RunBattleLink520({kStair2Begin, 22, 12, 7}, {{kRoom, 0}});
    return 1;
}

// The set number is a template parameter because the table names a predicate as a member function
// without arguments.
template <int kSet>
int cR520::SetDone()
{
    return IsEnemySetDone(kSet);
}

int cR520::MachineGunHintReady()
{
    // Reaching area 50 or 51 uses up the hint: the guard flag is set without the task having run.
    // Otherwise the row fires once the boss's gunOffer is not zero.
    if (TestSceneFlag(50, 1) != 0 || TestSceneFlag(51, 1) != 0) {
        SetProgressFlag(kMachineGunHint);
        return 0;
    }
    cGameObj* boss = Find520(kEm00c0, 1);
    const cLabBossWords* w = LabTowerWords::For(boss);
    return w != nullptr && w->gunOffer != 0 ? 1 : 0;
}

int cR520::CarriesWeapon()
{
    return gPlayer != nullptr && gPlayerTowerWords.carriedWeapon != 0 ? 1 : 0;
}

int cR520::Em00c0Defeated()
{
    cGameObj* boss = Find520(kEm00c0, 1);
    // The reference is renewed on each test, also with null when the boss isn't found, so it
    // doesn't keep pointing to an earlier one.
    bossC0.Set(boss);
    return boss != nullptr && boss->IsDefeated() != 0 ? 1 : 0;
}

int cR520::Bm0520Reported()
{
    cGameObj* b = Find520(kBm0520, ObjSetRule::kAnyNumber);
    // Sets its own flag and answers 0 in each case: the row has no task, and the rest of the chain
    // isn't held up.
    if (b != nullptr && (bm0520::BreakState(b) & bm0520::kBrokenReported) != 0)
        SetProgressFlag(kBm0520Reported);
    return 0;
}

int cR520::GlassBreak01()
{
    if (TestSceneFlag(28, 1) != 0) {
        SetProgressFlag(kGlassBreak01);
        // The row's guard flag is set first, so the event is started once.
        PlayParallelEvent(1, 8);
    }
    return 0;
}

int cR520::Em00d0DefeatedFree()
{
    cGameObj* boss = Find520(kEm00d0, 30);
    bossD0.Set(boss);
    // Besides the defeat, the player must not be caught. If he is, the row waits and fires in a
    // later frame.
    return boss != nullptr && boss->IsDefeated() != 0 && gPlayerTowerWords.caught == 0 ? 1 : 0;
}

int cR520::OverTechnologyLink()
{
    // Area 39 shuts out part of area 38. The work is done in OverTechnologyIn, which sets the
    // guard flag, so it isn't repeated.
    if (TestSceneFlag(38, 1) != 0 && TestSceneFlag(39, 1) == 0)
        OverTechnologyIn();
    return 0;
}

namespace {

// The two fall rows work from kOverTechnologyIn on, but not during the fourth boss battle, between
// its begin and end flags.
bool FallLinkLive520()
{
    return F520(cR520::kOverTechnologyIn) && !(F520(cR520::k4stBossBattleBegin) && !F520(cR520::k4stBossBattleEnd));
}

} // namespace

int cR520::FallFromClimb()
{
    return On520(FallLinkLive520() && TestSceneFlag(45, 1) != 0 && TestSceneFlag(46, 1) == 0);
}

int cR520::FallFromLedge()
{
    return On520(FallLinkLive520() && TestSceneFlag(22, 1) != 0 && TestSceneFlag(23, 1) == 0);
}

int cR520::Barrier08Start()
{
    // Area 49 starts the barrier battle even in mid-air; area 20 does so only when the player
    // stands on the ground.
    return On520(TestSceneFlag(49, 1) != 0 ||
                 (TestSceneFlag(20, 1) != 0 && gPlayer != nullptr && gPlayerTowerWords.grounded != 0));
}

int cR520::Barrier08Done()
{
    // The predicate is also the step that keeps the guide pointing: it is set again each time the
    // chain asks whether set 9 is done, and no longer once the row has fired.
    PlayerGuide::SetDirection(D3DXVECTOR4(7.53f, -3.36f, -27.92f, 0.0f));
    PlayerGuide::SetMode(1);
    return IsEnemySetDone(9);
}

int cR520::Em00e0Defeated()
{
    cGameObj* boss = Find520(kEm00e0, 50);
    bossE0.Set(boss);
    if (boss == nullptr || boss->IsDefeated() == 0)
        return 0;
    // The flag is set here and not by the row. Since the answer is 0, the later rows that need
    // k4stBossBattleEnd, such as the one for TaskEscapeBegin, can fire in this same pass.
    SetProgressFlag(k4stBossBattleEnd);
    RoomZoneSet::SaveRestartPoint(25, kRoom);
    SceneFlagAdvancePhase(9);
    return 0;
}

int cR520::Gm0516Down()
{
    cGameObj* g = Find520(kGm0516, ObjSetRule::kAnyNumber);
    return g != nullptr && gm0516::IsDown(g) != 0 ? 1 : 0;
}

int cR520::GlassBreakReady()
{
    // Area 17 counts only outside area 29, and the player must be on the ground when the task
    // starts.
    return On520(TestSceneFlag(17, 1) != 0 && TestSceneFlag(29, 1) == 0 && gPlayerTowerWords.grounded != 0);
}

int cR520::SwitchesDone()
{
    // All four switch flags have to be set; after that the row still waits until the player is on
    // the ground.
    for (int i = 0; i < 4; ++i)
        if (!F520(kSwitch54 + i))
            return 0;
    return On520(gPlayerTowerWords.grounded != 0);
}

int cR520::GearReady()
{
    cGameObj* gear = Find520(kGm053c, 58);
    return gear != nullptr && gm053c::IsGearReady(gear) != 0 ? 1 : 0;
}

void cR520::ResetOrientation(cGameObj* object)
{
    if (object == nullptr)
        return;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // The inverse rotation is stored separately, so it must be rebuilt after the matrix is
    // replaced or the two would disagree.
    object->SetRotationMatrix(identity);
    object->RebuildInverseRotation();
}

// ---- event hooks

namespace {

// What the frame hooks saw the frame before.
EventHookArgs::cHookClock gDue520[4];

} // namespace

// Fills a hook slot with a function that does nothing; event 5 is registered with it for start and
// frame.
void cR520::NoHook(EventHookContext) {}

void cR520::OnMachineFrame(EventHookContext context)
{
    // Each frame hook that uses a clock has its own slot, 0 here and 1 in OnEnterGlowFrame, so
    // that one event's time isn't compared with another's.
    EventHookArgs::cHookClock& clock = gDue520[0];
    if (cGameObj* g = Find520(kGm0516, ObjSetRule::kAnyNumber)) {
        // Within cut 0, motor 0 starts at time 20, motor 1 at 60, and the machine is activated at
        // 90.
        for (int motor = 0; motor < 2; ++motor)
            if (EventHookArgs::Due(clock, context, 0, motor == 0 ? 20.0f : 60.0f))
                gm0516::StartMotor(g, motor);
        if (EventHookArgs::Due(clock, context, 0, 90.0f))
            gm0516::Activate(g);
    }
    // Noted after the Due tests, which compare with the frame before, and also when no machine was
    // found. Noting it first would leave them nothing to compare.
    EventHookArgs::Seen(clock, context);
}

void cR520::OnDriftStart(EventHookContext)
{
    if (gPlayer != nullptr) {
        gPlayer->ClearGround();
        ResetOrientation(gPlayer);
    }
    // The drift waits for OnDriftSignal; until then the frame hook only keeps the player off the
    // ground.
    driftOn = 0;
}

void cR520::OnDriftFrame(EventHookContext)
{
    if (gPlayer == nullptr)
        return;
    gPlayer->ClearGround();
    if (driftOn == 0)
        return;
    // The steps are for one frame at normal speed: 0.3 down, with the angles turned by 1.5 degrees
    // about y and 1 degree about x. At scale 0.5 each is halved, so slow motion slows the drift
    // equally.
    const float s = GlobalTimeScaleHandles[1].GetScale();
    D3DXVECTOR4& p = gPlayer->Position();
    p.y -= 0.3f * s;
    p.x += 0.055f * s;
    p.z += 0.12f * s;
    D3DXVECTOR4& a = gPlayer->Angles();
    a.y = WrapAngle(a.y + 0.02617994f * s);
    a.x = WrapAngle(a.x + 0.017453292f * s);
}

void cR520::OnDriftSignal(int, float, int value)
{
    // Value 0 starts the drift and 5 ends it; other values change nothing.
    if (value == 0) {
        driftOn = 1;
    } else if (value == 5) {
        if (gPlayer != nullptr)
            gPlayer->ClearGround();
        driftOn = 0;
    }
}

void cR520::OnTimeScaleFrame(EventHookContext) {}

void cR520::OnTimeScaleEnd(EventHookContext)
{
    // Puts channels 1 to 3 back to normal speed and leaves channel 0 as it is, then stops the slow
    // motion.
    for (int channel = 1; channel <= 3; ++channel)
        TimeScaleManager::SetChannelScale(channel, 1.0f);
    SlowMotionManager::Stop(0, 0x7FFFFFFF, 0);
}

void cR520::OnEventFlyFrame(EventHookContext context)
{
    // Works once, guarded by kSoundArea60, and only in cut 0 from time 1 on.
    if (F520(kSoundArea60) || EventHookArgs::GetCutNumber(context) != 0 || EventHookArgs::GetCutTime(context) < 1.0f)
        return;
    cGameObj* actor = OpeningRooms::FindActor(1, 7, static_cast<int>(kEt0092), 0);
    // The sound area comes on when the actor is more than 20 below the player: with the player at
    // height 450, the actor must be under 430.
    if (actor != nullptr && gPlayer != nullptr && actor->Position().y < gPlayer->Position().y - 20.0f) {
        SetProgressFlag(kSoundArea60);
        SoundAreaControl(kRoom, 60, 1);
    }
}

void cR520::OnSignalReleaseBreakables(int, float, int value)
{
    if (value != 0)
        return;
    ObjSetCallReleasePieces(kBm0524, -1, kCurrentRoom520);
}

void cR520::OnEnterGlowStart(EventHookContext)
{
    cGameObj* boss = Find520(kEm00e0, 50);
    if (boss == nullptr)
        return;
    if (auto* enemy = dynamic_cast<cEnemyObj*>(boss))
        enemy->effect.KillAll(0);
    boss->ClearGround();
    // The boss is put at the origin with no rotation. ResetOrientation follows so that its matrix
    // and inverse match the zero angles.
    boss->SetPosRot(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1);
    ResetOrientation(boss);
    // Brings the door to the state StartDoor gives after the battle. Filter 62 stays off until
    // OnEnterGlowFrame turns it on in cut 3.
    Collision520(1, 60);
    SetRoomObjectDisplayParam(1, 60, kRoom524);
    if (cR520* room = Live()) {
        room->SetPlacementHold(kBg0500, 60, 0, kCurrentRoom520);
        room->SetPlacementHoldById(kGm0516, 1, kCurrentRoom520);
    }
    SetRoomFilterParam(0, 62, kRoom524);
    glowCountdown = 0.0f;
}

void cR520::OnEnterGlowFrame(EventHookContext context)
{
    EventHookArgs::cHookClock& clock = gDue520[1];
    cGameObj* boss = Find520(kEm00e0, 50);
    cLabBossWords* w = LabTowerWords::For(boss);
    if (w != nullptr) {
        const int c = EventHookArgs::GetCutNumber(context);
        const float f = EventHookArgs::GetCutTime(context);
        bool restarted = false;
        // The start of cuts 0 to 2 puts the glow back to 1, so nothing of an earlier ramp is left.
        if (f == 0.0f && c <= 2) {
            w->glow = 1.0f;
            SetRoomFilterParam(0, 62, kRoom524);
            glowCountdown = 0.0f;
        }
        if (EventHookArgs::Due(clock, context, 3, 0.0f)) {
            w->glow = 1.0f;
            SetRoomFilterParam(1, 62, kRoom524);
            glowCountdown = 0.0f;
        }
        if (EventHookArgs::Due(clock, context, 3, 125.0f)) {
            glowCountdown = 90.0f;
            restarted = true;
        }
        if (glowCountdown > 0.0f || restarted) {
            // Counts frames, not scaled time. Loaded with 90, it is already 89 when first used,
            // giving a glow of 1.1; at 45 the glow is 5.5, and at 0 it reaches 10 and stays there.
            glowCountdown = std::fmax(glowCountdown - 1.0f, 0.0f);
            w->glow = 10.0f - 9.0f * glowCountdown / 90.0f;
        }
    }
    EventHookArgs::Seen(clock, context);
}

void cR520::OnSignalPlaceAtRestart(int, float, int value)
{
    if (gPlayer == nullptr || value != 0)
        return;
    // The intro ended and its hold cleared.
    RoomIntro::Stop();
    RoomIntro::Release();
    D3DXVECTOR4 position, angles;
    D3DXMATRIX matrix;
    // If restart point 13 isn't found the player stays where he is, but the intro has already been
    // stopped and released.
    if (RoomZoneSet::GetRestartPoint(&position, &angles, &matrix, 13, SceneManager::GetCurrentRoom()) == 0)
        return;
    gPlayer->SetRotationMatrix(matrix);
    gPlayer->RebuildInverseRotation();
    ScenarioManager::PlacePlayer(position, angles, 1, 0, 1);
}

void cR520::RegisterHooks()
{
    struct cSoft {
        int number;
        EventHooks hooks;
    };
    // Each row gives an event number and its hooks in the order start, frame, signal, end. A null
    // slot has no hook.
    const cSoft soft[] = {
        {3, {nullptr, nullptr, OnSignalPlaceAtRestart, nullptr}},
        {5, {NoHook, NoHook, nullptr, nullptr}},
        {6, {OnEnterGlowStart, OnEnterGlowFrame, nullptr, nullptr}},
        {7, {nullptr, OnEventFlyFrame, OnSignalReleaseBreakables, nullptr}},
        {9, {nullptr, OnTimeScaleFrame, nullptr, OnTimeScaleEnd}},
        {10, {nullptr, OnMachineFrame, nullptr, nullptr}},
        {11, {OnDriftStart, OnDriftFrame, OnDriftSignal, nullptr}},
    };
    for (const cSoft& s : soft)
        RegisterEventHooks(1, kRoom, s.number, s.hooks);
    // Clears the clocks so that the first frame of an event isn't compared with one seen on an
    // earlier visit.
    for (EventHookArgs::cHookClock& c : gDue520)
        c = EventHookArgs::cHookClock{};
}

void cR520::UnregisterHooks()
{
    // The functions are packed into fewer sets than RegisterHooks uses, without event numbers, but
    // each stands in the slot it was registered in. A hook added to RegisterHooks needs a place
    // here too, or it would stay registered after the room is gone.
    const EventHooks all[] = {
        {NoHook, NoHook, OnSignalPlaceAtRestart, OnTimeScaleEnd},
        {OnEnterGlowStart, OnEnterGlowFrame, OnSignalReleaseBreakables, nullptr},
        {OnDriftStart, OnEventFlyFrame, OnDriftSignal, nullptr},
        {nullptr, OnTimeScaleFrame, nullptr, nullptr},
        {nullptr, OnMachineFrame, nullptr, nullptr},
        {nullptr, OnDriftFrame, nullptr, nullptr},
    };
    for (const EventHooks& h : all)
        UnregisterEventHooks(h);
}
