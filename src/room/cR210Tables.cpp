// Room 0x210's trigger and watcher rows, placement rules and phase starts.

#include "room/cR210.h"

namespace {

using R = cR210;
// Fills the seventh column of a trigger row that names no control word. Other rows put a plain 0
// or kEnemiesRun210 there, so the table makes three different choices. Don't turn a 0 into this
// constant, or the reverse, without checking how the reader of the rows treats each.
constexpr std::uint32_t kNoCtl210 = RoomTriggerRow::kNoControl;
// Fills a flag column that has no flag: columns one, two and five of a trigger row, columns two
// and three of a watcher row. It shares those columns with real flag numbers, so it must not equal
// one of them.
constexpr std::int32_t kNoF210 = RoomTriggerRow::kNoFlag;
// Fills the key column of rows that aren't tied to a key. Key 0 is in real use, by the
// TaskGateCamera row, so 0 can't stand for no key. Each live row without a key has a first-column
// flag, a predicate or both; a new row should keep to that, or nothing in it says when it may
// start.
constexpr std::uint16_t kNoK210 = RoomTriggerRow::kNoKey;
// Fills the last column of rows that name no point. Points count from 0: the TaskSnakeFight row
// uses point 0, so a 0 written here out of habit would name that point.
constexpr std::int32_t kNoP210 = RoomTriggerRow::kNoPoint;
// Bit 30 of the control word. Where a trigger row uses it, it is the whole control word; no row
// joins it with other bits.
constexpr std::uint32_t kEnemiesRun210 = 0x40000000;
// Lets one placement row cover an object id whatever its entry number. An id can have such a row
// and numbered rows as well: kGm0188 has one for entry 2, one for any entry and one for entry 22.
constexpr std::int32_t kAny210 = ObjSetRule::kAnyNumber;
// Bits for the last column of a placement row, joined with |. kA210 occurs alone or with kH210,
// while kH210 occurs only together with kA210, in the rows of kEm1010, kGm03a3 and 0x10011. A 0 in
// that column sets neither bit.
constexpr std::uint32_t kA210 = ObjSetRule::kAlwaysNear, kH210 = ObjSetRule::kHeld;

// Turns a cR210 task into the RoomScriptFunc that a trigger row stores. The task is a template
// argument, so it is fixed at compile time and each different task gives its own instantiation.
// The function has to stay constexpr, because kTriggers is constinit and its rows call it.
template <auto kTask>
constexpr RoomScriptFunc T210()
{
    return RoomScript<kTask>();
}
// Does the same for the test in a row's third column. A predicate can go with a key as well as
// replace one: the TaskBridgeEnd row has both PlayerReady and key 15, while the other rows with a
// predicate have no key. Rows that need no test store nullptr.
template <auto kTest>
constexpr RoomPredicate P210()
{
    return RoomPredicateOf<kTest>();
}
// Does the same for the watcher rows. Rows that share a watch function, such as the four with
// WatchNothing, share one instantiation.
template <auto kWatch>
constexpr RoomWatchFunc W210()
{
    return RoomWatchOf<kWatch>();
}

} // namespace

// Columns: first flag, second flag, predicate, key, flag again, task, control word, point. In rows
// 0 to 30 the second and fifth columns name the same flag, so change both together. Row 31 has no
// flag in either and carries FinishNotStarted as its test. Chains run through the first column:
// row 7 has SCE_FLAG_R211_SARU there, the flag of row 6. Some first flags, such as
// SCE_FLAG_R213_ARCH_FIGHT_EV_END in row 20, stand in no row's fifth column, so the table alone
// doesn't carry the chain on. Rows 26 and 28 share key 31 and differ in their first flag.
constinit const RoomTriggerRow cR210::kTriggers[] = {
    // 0-12: the approach
    {kNoF210, R::SCE_FLAG_R211_START, nullptr, 60, R::SCE_FLAG_R211_START, T210<&R::TaskIntro>(), 0, kNoP210},
    {kNoF210, R::SCE_FLAG_R211_SWITCH_1, P210<&R::FirstSwitchReady>(), kNoK210, R::SCE_FLAG_R211_SWITCH_1,
     T210<&R::TaskFirstSwitch>(), 0, kNoP210},
    {kNoF210, R::SCE_FLAG_R211_CAMERA_START, nullptr, 0, R::SCE_FLAG_R211_CAMERA_START, T210<&R::TaskGateCamera>(),
     kEnemiesRun210, 8},
    {R::SCE_FLAG_R211_SNAKE, R::SCE_FLAG_R211_SNAKE_EV_BEGIN, nullptr, kNoK210, R::SCE_FLAG_R211_SNAKE_EV_BEGIN,
     T210<&R::TaskSnakeFight>(), 0, 0},
    {kNoF210, R::SCE_FLAG_R211_CAMERA_RIZIZO02, nullptr, 3, R::SCE_FLAG_R211_CAMERA_RIZIZO02,
     T210<&R::TaskSecondSwitch>(), 0, 9},
    {kNoF210, R::SCE_FLAG_R211_SWITCH_2, P210<&R::SecondSwitchReady>(), kNoK210, R::SCE_FLAG_R211_SWITCH_2,
     T210<&R::TaskSecondSwitchEnd>(), 0, kNoP210},
    {kNoF210, R::SCE_FLAG_R211_SARU, nullptr, 4, R::SCE_FLAG_R211_SARU, T210<&R::TaskMonkeyFight>(), kNoCtl210, 6},
    {R::SCE_FLAG_R211_SARU, R::SCE_FLAG_R211_SARU_END, P210<&R::BattleOver>(), kNoK210, R::SCE_FLAG_R211_SARU_END,
     T210<&R::TaskMonkeyEnd>(), 0, kNoP210},
    {kNoF210, R::SCE_FLAG_R211_CAMERA_RIZIZO00, nullptr, 2, R::SCE_FLAG_R211_CAMERA_RIZIZO00,
     T210<&R::TaskChildCamera>(), 0, kNoP210},
    {kNoF210, R::SCE_FLAG_R211_BRIDGE_POISON, P210<&R::PoisonCheck>(), kNoK210, R::SCE_FLAG_R211_BRIDGE_POISON,
     T210<&R::TaskPoisonBridge>(), kEnemiesRun210, 7},
    {kNoF210, R::SCE_FLAG_R211_BRIDGE_END, P210<&R::PlayerReady>(), 15, R::SCE_FLAG_R211_BRIDGE_END,
     T210<&R::TaskBridgeEnd>(), kNoCtl210, kNoP210},
    {R::SCE_FLAG_R211_BRIDGE_END, R::SCE_FLAG_R211_FIND_RIZIZO_BEGIN, P210<&R::ChildSwitchOn>(), kNoK210,
     R::SCE_FLAG_R211_FIND_RIZIZO_BEGIN, T210<&R::TaskFindChildBegin>(), kNoCtl210, 1},
    {R::SCE_FLAG_R211_FIND_RIZIZO_BEGIN_EV_END, R::SCE_FLAG_R211_FIND_RIZIZO, nullptr, kNoK210,
     R::SCE_FLAG_R211_FIND_RIZIZO, T210<&R::TaskFindChild>(), kEnemiesRun210, kNoP210},
    // 13-24: the street and the god world
    {kNoF210, R::SCE_FLAG_R212_SHOW_TOMADO, nullptr, 36, R::SCE_FLAG_R212_SHOW_TOMADO, T210<&R::TaskTornadoShow>(), 0,
     kNoP210},
    {kNoF210, R::SCE_FLAG_R212_TUTORIAL, nullptr, 37, R::SCE_FLAG_R212_TUTORIAL, T210<&R::TaskTutorial>(), kNoCtl210,
     10},
    {kNoF210, R::SCE_FLAG_R212_ARCH_FIGHT, nullptr, 40, R::SCE_FLAG_R212_ARCH_FIGHT, T210<&R::TaskArchFight>(),
     kNoCtl210, 2},
    {kNoF210, R::SCE_FLAG_R212_ARCH_FIGHT_CLEAR, nullptr, 11, R::SCE_FLAG_R212_ARCH_FIGHT_CLEAR,
     T210<&R::TaskArchFightClear>(), 0, kNoP210},
    {kNoF210, R::SCE_FLAG_R212_GATE_EVENT, nullptr, 12, R::SCE_FLAG_R212_GATE_EVENT, T210<&R::TaskGateEvent>(),
     kEnemiesRun210, kNoP210},
    {kNoF210, R::SCE_FLAG_R213_IN, nullptr, 22, R::SCE_FLAG_R213_IN, T210<&R::TaskGodWorldIn>(), 0, kNoP210},
    {kNoF210, R::SCE_FLAG_R213_ARCH_FIGHT, nullptr, 20, R::SCE_FLAG_R213_ARCH_FIGHT, T210<&R::TaskArchEvent>(),
     kNoCtl210, kNoP210},
    {R::SCE_FLAG_R213_ARCH_FIGHT_EV_END, R::SCE_FLAG_R213_ARCH_FIGHT_BEGIN, nullptr, kNoK210,
     R::SCE_FLAG_R213_ARCH_FIGHT_BEGIN, T210<&R::TaskArchBattle>(), kNoCtl210, 13},
    {R::SCE_FLAG_R213_ARCH_FIGHT_BEGIN, R::SCE_FLAG_R213_ARCH_FIGHT_END, P210<&R::ArchDown>(), kNoK210,
     R::SCE_FLAG_R213_ARCH_FIGHT_END, T210<&R::TaskArchEnd>(), kEnemiesRun210, kNoP210},
    {R::SCE_FLAG_R213_ARCH_CLEAR, R::SCE_FLAG_R213_TAKE_RIZIZO, nullptr, kNoK210, R::SCE_FLAG_R213_TAKE_RIZIZO,
     T210<&R::TaskTakeChild>(), kNoCtl210, 5},
    {R::SCE_FLAG_R213_TAKE_RIZIZO, R::SCE_FLAG_R213_REITAI, nullptr, 23, R::SCE_FLAG_R213_REITAI,
     T210<&R::TaskSpiritAppear>(), kEnemiesRun210, kNoP210},
    {R::SCE_FLAG_R213_REITAI_BEGIN_EV_END, R::SCE_FLAG_R213_REITAI_FIGHT, nullptr, kNoK210,
     R::SCE_FLAG_R213_REITAI_FIGHT, T210<&R::TaskSpiritFight>(), kNoCtl210, kNoP210},
    // 25-31: the gate, the old area and the boss
    {kNoF210, R::SCE_FLAG_R213_GATE, nullptr, 51, R::SCE_FLAG_R213_GATE, T210<&R::TaskGateWarp>(), 0, kNoP210},
    {kNoF210, R::SCE_FLAG_R214_IN_OLD, nullptr, 31, R::SCE_FLAG_R214_IN_OLD, T210<&R::TaskOldAreaIn>(), kNoCtl210,
     kNoP210},
    {R::SCE_FLAG_R214_IN_OLD, R::SCE_FLAG_R214_ZUVE_EV, nullptr, 32, R::SCE_FLAG_R214_ZUVE_EV,
     T210<&R::TaskZuveEvent>(), 0, kNoP210},
    {R::SCE_FLAG_R214_ZUVE_EV_END, R::SCE_FLAG_R214_IN, nullptr, 31, R::SCE_FLAG_R214_IN, T210<&R::TaskEmpty>(),
     kNoCtl210, kNoP210},
    {R::SCE_FLAG_R214_ZUVE_EV_END, R::SCE_FLAG_R214_BOSS_ENTRY, nullptr, kNoK210, R::SCE_FLAG_R214_BOSS_ENTRY,
     T210<&R::TaskBossEntry>(), 0, kNoP210},
    {R::SCE_FLAG_R214_BOSS_ENTRY, R::SCE_FLAG_R214_BOSS_BEGIN, nullptr, kNoK210, R::SCE_FLAG_R214_BOSS_BEGIN,
     T210<&R::TaskBossBattle>(), 0, kNoP210},
    {R::SCE_FLAG_R214_BOSS_FINISH_EVENT, kNoF210, P210<&R::FinishNotStarted>(), kNoK210, kNoF210,
     T210<&R::TaskBossFinish>(), 0, kNoP210},
    {kNoF210, kNoF210, nullptr, RoomTriggerRow::kEnd, kNoF210, nullptr, 0, kNoP210},
};
// The division counts the array's elements, here 33: rows 0 to 31 and the kEnd row. kTriggerRows
// is therefore 32 and leaves the end row out. Adding a row without raising the constant stops the
// build. The check counts rows but doesn't look at their order, so the kEnd row has to be kept
// last by hand.
static_assert(sizeof(cR210::kTriggers) / sizeof(RoomTriggerRow) == cR210::kTriggerRows + 1);

// Hands the rows over with one more flag, which belongs to the table and not to a single row. No
// row count goes along, so the kEnd row is what tells a reader of the table where to stop.
constinit const RoomTriggerTable cR210::kTriggerTable{cR210::kTriggers, cR210::SCE_FLAG_MISSION_START};

// A row is a watch function and two flags, the start of its stretch first. Watcher 5, for example,
// lies between SCE_FLAG_R211_CAMERA_RIZIZO02 and SCE_FLAG_R211_SWITCH_2, the flags of trigger rows
// 4 and 5. Stretches may overlap: watchers 4, 6, 9 and 10 all end at SCE_FLAG_R211_SARU. Rows 13
// and 18 to 24 name neither flag, so a limit on them has to come from the watch function itself.
// Idle positions hold WatchNothing and not nullptr, because nullptr marks the end row.
constinit const RoomWatcherRow cR210::kWatchers[] = {
    {W210<&R::WatchGateMirror>(), kNoF210, R::SCE_FLAG_R211_SARU},                                         // 0
    {W210<&R::WatchStreetEnd>(), R::SCE_FLAG_R212_ARCH_FIGHT_CLEAR, R::SCE_FLAG_R212_GATE_EVENT},         // 1
    {W210<&R::WatchLowCamera>(), R::SCE_FLAG_R211_CAMERA_START, R::SCE_FLAG_R211_SARU},                   // 2
    {W210<&R::WatchLineUpA>(), R::SCE_FLAG_R211_START, R::SCE_FLAG_R211_CAMERA_START},                    // 3
    {W210<&R::WatchLineUpB>(), R::SCE_FLAG_R211_CAMERA_RIZIZO02_END, R::SCE_FLAG_R211_SARU},              // 4
    {W210<&R::WatchClampX>(), R::SCE_FLAG_R211_CAMERA_RIZIZO02, R::SCE_FLAG_R211_SWITCH_2},               // 5
    {W210<&R::WatchEt0081>(), R::SCE_FLAG_R211_SWITCH_2, R::SCE_FLAG_R211_SARU},                          // 6
    {W210<&R::WatchPoisonFall>(), R::SCE_FLAG_R211_BRIDGE_POISON, R::SCE_FLAG_R211_FIND_RIZIZO_BEGIN},    // 7
    {W210<&R::WatchFence>(), kNoF210, R::SCE_FLAG_R211_BREAK_SAKU},                                       // 8
    {W210<&R::WatchSnakeSlow>(), R::SCE_FLAG_R211_SNAKE_END, R::SCE_FLAG_R211_SARU},                      // 9
    {W210<&R::WatchLockCollision>(), R::SCE_FLAG_R211_CAMERA_RIZIZO02, R::SCE_FLAG_R211_SARU},            // 10
    {W210<&R::WatchEnemyCleanUp>(), R::SCE_FLAG_R211_CAMERA_RIZIZO00, R::SCE_FLAG_R211_FIND_RIZIZO_BEGIN}, // 11
    {W210<&R::WatchTutorialHit>(), R::SCE_FLAG_R212_TUTORIAL, R::SCE_FLAG_R212_ARCH_FIGHT},               // 12
    {W210<&R::WatchArchReplay>(), kNoF210, kNoF210},                                                      // 13
    {W210<&R::WatchArchPins>(), R::SCE_FLAG_R212_ARCH_FIGHT_2, R::SCE_FLAG_R212_ARCH_FIGHT_CLEAR},        // 14
    {W210<&R::WatchTakeChild>(), R::SCE_FLAG_R213_TAKE_RIZIZO, R::SCE_FLAG_R213_REITAI},                  // 15
    {W210<&R::WatchBells>(), R::SCE_FLAG_R212_SHOW_TOMADO, R::SCE_FLAG_R212_ARCH_FIGHT},                  // 16
    {W210<&R::WatchSpiritCamera>(), R::SCE_FLAG_R213_ARCH_CLEAR, R::SCE_FLAG_R213_REITAI},                // 17
    {W210<&R::WatchNothing>(), kNoF210, kNoF210},                                                         // 18
    {W210<&R::WatchStreetSound>(), kNoF210, kNoF210},                                                     // 19
    {W210<&R::WatchNothing>(), kNoF210, kNoF210},                                                         // 20
    {W210<&R::WatchNothing>(), kNoF210, kNoF210},                                                         // 21
    {W210<&R::WatchSubRoom>(), kNoF210, kNoF210},                                                         // 22
    {W210<&R::WatchFollow>(), kNoF210, kNoF210},                                                          // 23
    {W210<&R::WatchCrowds>(), kNoF210, kNoF210},                                                          // 24
    {W210<&R::WatchOldArea>(), R::SCE_FLAG_R214_IN_OLD, R::SCE_FLAG_R214_ZUVE_EV},                        // 25
    {W210<&R::WatchNothing>(), R::SCE_FLAG_R214_BOSS_FINISH_EVENT, kNoF210},                              // 26
    {W210<&R::WatchBossRestart>(), R::SCE_FLAG_R214_IN, kNoF210},                                         // 27
    {nullptr, kNoF210, kNoF210},
};
// Watchers 0 to 27 and the nullptr row make 29 elements, so kWatcherRows is 28. Taking a watcher
// out changes the count and shifts the numbers after it, while putting WatchNothing in its place
// keeps both.
static_assert(sizeof(cR210::kWatchers) / sizeof(RoomWatcherRow) == cR210::kWatcherRows + 1);

// The placement rules (appear, vanish; A keep, H spawn hold; cb the
// callback run on each creation).
constinit const ObjSetRule cR210::kPlacementRules[] = {
    {kRoom, kPl0045, 15, nullptr, 1586, 1586, kA210},
    {kRoom, kPl0045, 6, cR210::OnChildSpawn, -1, 1586, kA210},
    {kRoom, kPl0046, 8, nullptr, -1, 1561, kA210},
    {kRoom, kBg0045, kAny210, nullptr, -1, 1561, 0},
    {kRoom, kBg0046, kAny210, nullptr, -1, 1561, 0},
    {kRoom, kGm0211, 27, cR210::OnSwitchSpawn, -1, 1561, kA210},
    {kRoom, kBg0045, 10, nullptr, -1, 1552, 0},
    {kRoom, kBg0046, 10, nullptr, -1, 1552, 0},
    {kRoom, kGm0228, 21, cR210::OnSpringSpawn, -1, 1552, kA210},
    {kRoom, 0x50229, 21, nullptr, -1, 1552, kA210},
    {kRoom, kBg0045, 80, nullptr, -1, -1, 0},
    {kRoom, kBg0046, 80, nullptr, -1, -1, 0},
    {kRoom, kGm0210, 28, cR210::OnStreetGateSpawn, -1, -1, 0},
    {kRoom, kGm018b, 43, nullptr, -1, -1, 0},
    {kRoom, kEm1010, 16, cR210::OnSpiritSpawn, 1573, 1582, kA210 | kH210},
    {kRoom, kEm0080, 36, nullptr, 1577, 1582, kA210},
    {kRoom, 0x61104, kAny210, nullptr, -1, 1587, kA210},
    {kRoom, 0x40041, kAny210, nullptr, -1, 1587, 0},
    {kRoom, 0xc0009, kAny210, nullptr, 1543, -1, 0},
    {kRoom, 0xc0068, kAny210, nullptr, 1543, -1, 0},
    {kRoom, kEt0081, 80, nullptr, -1, 1549, 0},
    {kRoom, kGm011e, 75, cR210::OnMirrorPieceSpawn, -1, 1549, kA210},
    {kRoom, kGm011e, 76, cR210::OnMirrorPieceSpawn, -1, 1549, kA210},
    {kRoom, kGm011e, 77, cR210::OnMirrorPieceSpawn, -1, 1549, kA210},
    {kRoom, 0x50214, 30, nullptr, -1, 1549, 0},
    {kRoom, 0x61208, 0, nullptr, 1540, 1543, kA210},
    {kRoom, 0x61209, 0, nullptr, 1549, 1556, kA210},
    {kRoom, 0x6120a, 0, nullptr, 1570, 1575, kA210},
    {kRoom, 0x6120b, 0, nullptr, 1573, 1578, kA210},
    {kRoom, kBm0035, 52, nullptr, 1573, 1578, kA210},
    {kRoom, kEm0020, 17, nullptr, -1, 1543, 0},
    {kRoom, kEm0020, 18, nullptr, -1, 1543, 0},
    {kRoom, 0x10032, 35, nullptr, 1560, 1560, 0},
    {kRoom, kGm0122, 20, cR210::OnGateBarSpawn, 1542, 1552, 0},
    {kRoom, kGm0122, 21, cR210::OnGateBarSpawn, 1542, 1552, 0},
    {kRoom, kGm012c, kAny210, nullptr, -1, 1540, kA210},
    {kRoom, kGm011e, 72, cR210::OnMirrorPieceSpawn, -1, 1540, kA210},
    {kRoom, kGm011e, 73, cR210::OnMirrorPieceSpawn, -1, 1540, kA210},
    {kRoom, kGm011e, 74, cR210::OnMirrorPieceSpawn, -1, 1540, kA210},
    {kRoom, kGm022b, 70, nullptr, -1, 1560, kA210},
    {kRoom, kGm022b, 71, nullptr, -1, 1560, kA210},
    {kRoom, kGm012b, 78, nullptr, -1, 1560, kA210},
    {kRoom, kGm012b, 79, nullptr, -1, 1560, kA210},
    {kRoom, kGm012b, 80, nullptr, -1, 1560, kA210},
    {kRoom, kBm0065, 81, nullptr, -1, 1548, kA210},
    {kRoom, kGm0212, 60, cR210::OnPillarSpawn, -1, 1548, kA210},
    {kRoom, kGm0212, 61, cR210::OnPillarSpawn, -1, 1548, kA210},
    {kRoom, kGm0212, 62, cR210::OnPillarSpawn, -1, 1548, kA210},
    {kRoom, kGm0212, 63, cR210::OnPillarSpawn, -1, 1548, kA210},
    {kRoom, kGm005a, 50, cR210::OnLockSpawn, 1544, 1549, 0},
    {kRoom, 0xc0061, 64, nullptr, -1, 1557, kA210},
    {kRoom, kBm0060, 56, cR210::OnBridgeWallSpawn, -1, 1557, kA210},
    {kRoom, kGm0217, 65, nullptr, 1549, 1557, kA210},
    {kRoom, kEm0000, 57, nullptr, 1549, 1557, kA210},
    {kRoom, kEm0000, 58, nullptr, 1549, 1557, kA210},
    {kRoom, 0x50214, 31, nullptr, 1549, 1557, 0},
    {kRoom, kEm0000, 59, cR210::OnSinkerSpawn, 1549, 1553, kA210},
    {kRoom, kEm0000, 66, cR210::OnSinkerSpawn, 1549, 1553, kA210},
    {kRoom, kEm0000, 67, cR210::OnStanderSpawn, 1549, 1553, kA210},
    {kRoom, kEm0000, 68, cR210::OnStanderSpawn, 1549, 1553, kA210},
    {kRoom, 0x50214, 32, nullptr, 1557, 1564, 0},
    {kRoom, kGm0188, 2, nullptr, -1, 1567, 0},
    {kRoom, kGm0188, kAny210, nullptr, -1, 1567, 0},
    {kRoom, 0xc0022, kAny210, nullptr, -1, 1567, 0},
    {kRoom, 0x500c0, kAny210, nullptr, -1, 1567, 0},
    {kRoom, 0xc005c, kAny210, nullptr, -1, 1567, 0},
    {kRoom, kGm0188, 22, nullptr, 1560, 1567, kA210},
    {kRoom, 0xc0037, kAny210, nullptr, 1560, 1567, 0},
    {kRoom, kBm0036, 53, nullptr, 1560, 1567, 0},
    {kRoom, 0x41001, kAny210, nullptr, 1560, 1578, kA210},
    {kRoom, kGm018a, 49, nullptr, 1562, 1567, kA210},
    {kRoom, kBm0038, 54, nullptr, 1562, 1567, kA210},
    {kRoom, kEm0072, 5, cR210::OnCarrierSpawn, -1, 1568, 0},
    {kRoom, kEm0071, 7, cR210::OnArchFoeSpawn, 1564, 1576, kA210},
    {kRoom, kEm0000, 30, cR210::OnGodWorldFoeSpawn, 1576, 1576, kA210},
    {kRoom, kEm0000, 31, cR210::OnGodWorldFoeSpawn, 1576, 1576, kA210},
    {kRoom, kEm0000, 32, cR210::OnGodWorldFoeSpawn, 1576, 1576, kA210},
    {kRoom, kEm0000, 33, cR210::OnGodWorldFoeSpawn, 1576, 1576, kA210},
    {kRoom, kEm0000, 34, cR210::OnGodWorldFoeSpawn, 1576, 1576, kA210},
    {kRoom, kEm0000, 35, cR210::OnGodWorldFoeSpawn, 1576, 1576, kA210},
    {kRoom, kEm0050, 0, cR210::OnGodWorldFoeSpawn, 1568, 1573, kA210},
    {kRoom, kGm03a0, kAny210, nullptr, 1566, 1570, kA210},
    {kRoom, 0x503a1, kAny210, nullptr, 1567, 1567, 0},
    {kRoom, 0x50235, kAny210, nullptr, 1576, 1584, 0},
    {kRoom, kGm0210, 25, cR210::OnSpiritGateSpawn, 1576, 1584, kA210},
    {kRoom, kBm0039, 55, nullptr, 1568, 1578, kA210},
    {kRoom, 0x90205, 10, nullptr, 1577, 1585, kA210},
    {kRoom, kGm03a2, kAny210, nullptr, 1578, 1586, kA210},
    {kRoom, kGm03a3, kAny210, nullptr, 1578, 1586, kA210 | kH210},
    {kRoom, kEm0200, 9, cR210::OnBossSpawn, 1587, 1595, kA210},
    {kRoom, kGm0240, kAny210, nullptr, 1582, 1587, kA210},
    {kRoom, 0x50189, kAny210, nullptr, 1583, 1583, kA210},
    {kRoom, 0xb0051, kAny210, nullptr, 1582, 1591, kA210},
    {kRoom, 0xb0052, kAny210, nullptr, 1582, 1591, kA210},
    {kRoom, 0xb0053, kAny210, nullptr, 1582, 1591, kA210},
    {kRoom, 0x5032b, kAny210, nullptr, 1591, -1, kA210},
    {kRoom, 0x41302, 56, nullptr, 1591, -1, kA210},
    {kRoom, 0x40132, 56, nullptr, 1591, -1, kA210},
    {kRoom, 0x42003, kAny210, nullptr, 1584, -1, kA210},
    {kRoom, 0x10011, 0, nullptr, 1587, -1, kA210 | kH210},
    {kRoom, 0x21000, 10, nullptr, 1593, 1593, 0},
    {kRoom, kEs0003, 0, cR210::OnOldAreaActorSpawn, 1583, 1586, kA210},
    {kRoom, 0x40150, kAny210, nullptr, 1561, 1587, 0},
    {-1, 0, 0, nullptr, -1, -1, 0},
};
// The row with room -1 is the extra one and must stay last. A -1 in the appear or vanish column is
// different: it leaves that end open. The kPl0046 row has no start flag and ends at 1561, and the
// row for kBg0045 entry 80 has neither limit. Several rows may share an id: kBg0045 also has one
// for any entry, ending at 1561, and one for entry 10, ending at 1552. When a range is moved, look
// at all rows of the id and not just the first.
static_assert(sizeof(cR210::kPlacementRules) / sizeof(ObjSetRule) == cR210::kPlacementRows + 1);

// Phase starts: area room 0x210 throughout; rotation about y; phases 13
// and 14 start at position jumps 6 and 7.
const cEntryPlacementRow cR210::kPhaseStarts[] = {
    {0, kRoom, kApproachRoom, {-7.0f, 15.0f, 117.0f}, {0.0f, 2.61799f, 0.0f}, 0},
    {1, kRoom, kApproachRoom, {-1.17f, 7.72f, -26.05f}, {0.0f, -3.08923f, 0.0f}, 0},
    {2, kRoom, kApproachRoom, {39.6f, 26.341f, 4.449f}, {0.0f, 0.0f, 0.0f}, 0},
    {3, kRoom, kApproachRoom, {-0.75f, 38.69f, 29.06f}, {0.0f, 2.98451f, 0.0f}, 0},
    {4, kRoom, kApproachRoom, {-0.178f, 38.76f, -62.94f}, {0.0f, 3.14159f, 0.0f}, 0},
    {5, kRoom, kApproachRoom, {0.79f, 37.99f, -78.82f}, {0.0f, 3.14159f, 0.0f}, 0},
    {6, kRoom, kRuinsRoom, {0.0f, 38.0f, -85.0f}, {0.0f, 3.14159f, 0.0f}, 0},
    {7, kRoom, kStreetRoom, {0.0f, 43.0f, -166.8f}, {0.0f, 3.14159f, 0.0f}, 0},
    {8, kRoom, kStreetRoom, {-0.44f, 43.0f, -347.0f}, {0.0f, 3.14159f, 0.0f}, 0},
    {9, kRoom, kGodRoom, {-500.0f, 0.0f, -660.0f}, {0.0f, 0.0f, 0.0f}, 0},
    {10, kRoom, kGodRoom, {-500.0f, 0.0f, -660.0f}, {0.0f, 0.0f, 0.0f}, 0},
    {11, kRoom, kGodRoom, {-500.0f, 0.0f, -660.0f}, {0.0f, 0.0f, 0.0f}, 0},
    {12, kRoom, kGodRoom, {-498.0f, -1.0f, -482.0f}, {0.0f, 0.191986f, 0.0f}, 0},
    {13, kRoom, kGodRoom, {-498.0f, -1.0f, -482.0f}, {0.0f, 0.191986f, 0.0f}, 6},
    {14, kRoom, kAirportRoom, {-1033.0f, 0.0f, -458.49f}, {0.0f, -1.5708f, 0.0f}, 7},
    {15, kRoom, kAirportRoom, {-3935.0f, -19.0f, -109.0f}, {0.0f, -1.5708f, 0.0f}, 0},
    {-1, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
};
