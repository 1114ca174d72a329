// Room 0x320's trigger and watcher rows, placement rules, enemy-set rows
// and the platform sequencer's timing table.

#include "room/cR320.h"

namespace {

using R320T = cR320;
// Differs from 0 in the control column. Rows with kNoCtl320 run tasks that never call GiveBack320,
// while tasks on rows with 0 or one of the bit values end by calling it. Change a row's control
// value and its task's ending together, or the two no longer match.
constexpr std::uint32_t kNoCtl320 = RoomTriggerRow::kNoControl;
constexpr std::int32_t kNoF320 = RoomTriggerRow::kNoFlag;
// Marks a trigger row that names no key. The last row carries kEnd in this same column, so the end
// mark and this value must stay different.
constexpr std::uint16_t kNoK320 = RoomTriggerRow::kNoKey;
// Zero is a point number in its own right: TaskOpening's row has point 0, so a row without a point
// needs this value instead of a 0.
constexpr std::int32_t kNoP320 = RoomTriggerRow::kNoPoint;
// Lets one placement rule cover an object id without naming an entry. Entry 0 is an ordinary
// number, as in the kGm01bd rules for entries 0 to 3, so 0 cannot serve for this.
constexpr std::int32_t kAny320 = ObjSetRule::kAnyNumber;
// kAH320 adds the hold bit to the keep bit. TaskLanding calls SetPlacementHold with 0 for kEm0304
// entries and TaskChapterEnd for kEm0300, and both ids have kAH320 rules below. Before adding the
// hold to a rule, check what will lift it.
constexpr std::uint32_t kA320 = ObjSetRule::kAlwaysNear, kAH320 = ObjSetRule::kAlwaysNear | ObjSetRule::kHeld;
constexpr std::uint32_t kSetNow320 = 0x80000000u;

// Turns a cR320 member function into the value a trigger row stores. The member pointer is a
// template argument, so each task gets its own instantiation of RoomScript and the row need not
// hold a member pointer. It has to be constexpr because the constinit tables reject an initialiser
// that would run at start-up.
template <auto kTask>
constexpr RoomScriptFunc T320()
{
    return RoomScript<kTask>();
}
template <auto kTest>
constexpr RoomPredicate P320()
{
    return RoomPredicateOf<kTest>();
}
// Wraps a watcher in the same way. A real watcher row needs a non-null function, because a null
// one marks the end of kWatchers.
template <auto kWatch>
constexpr RoomWatchFunc W320()
{
    return RoomWatchOf<kWatch>();
}

} // namespace

// Columns are two flags, a condition, a key, a third flag, the task, the control value and a
// point. The third flag links the rows: TaskOpening's 1921 is the first flag of the next row,
// whose 1922 leads to TaskR321End. Flags can fork, as 1946 stands first in three rows. The first
// flags 1932, 1955, 1960, 1966 and 1968 are no row's third flag, so they have to be raised
// elsewhere, for instance by SetProgressFlag. Second and third flags match except in the
// TaskR322Battle and TaskSoftEvent22 rows; the former has 1931 and 1928, and 1928 opens the
// latter.
constinit const RoomTriggerRow cR320::kTriggers[] = {
    // 1-8: R321 and R322
    {kNoF320, 1921, nullptr, kNoK320, 1921, T320<&R320T::TaskOpening>(), 0, 0},
    {1921, 1922, nullptr, kNoK320, 1922, T320<&R320T::TaskR321Fight>(), 0, kNoP320},
    {1922, 1923, P320<&R320T::BattleIdle>(), kNoK320, 1923, T320<&R320T::TaskR321End>(), 0, kNoP320},
    {1923, 1924, nullptr, 20, 1924, T320<&R320T::TaskR322Enter>(), kNoCtl320, 2},
    {1923, 1926, P320<&R320T::StructureDone>(), kNoK320, 1926, T320<&R320T::TaskStructureReset>(), kNoCtl320, kNoP320},
    {1926, 1931, P320<&R320T::Sets5To7Cleared>(), kNoK320, 1928, T320<&R320T::TaskR322Battle>(), 0, 2},
    {1928, 1931, P320<&R320T::Never>(), kNoK320, kNoF320, T320<&R320T::TaskSoftEvent22>(), 0, kNoP320},
    {1926, 1931, nullptr, 50, 1931, T320<&R320T::TaskR322Leave>(), kNoCtl320, kNoP320},
    // 9-18: R323
    {1932, 1933, nullptr, 21, 1933, T320<&R320T::TaskMantaFight>(), 0, 3},
    {1933, 1934, P320<&R320T::Set11Cleared>(), kNoK320, 1934, T320<&R320T::TaskMantaEnd>(), 0, kNoP320},
    {1931, 1935, nullptr, 30, 1935, T320<&R320T::TaskFirstBoss>(), 0x40000000u, 4},
    {1935, 1937, P320<&R320T::BattleIdle>(), kNoK320, 1937, T320<&R320T::TaskSecondStage>(), 0, kNoP320},
    {1937, 1938, P320<&R320T::BattleIdle>(), kNoK320, 1938, T320<&R320T::TaskBossEnd>(), 0, kNoP320},
    {1938, 1939, nullptr, 31, 1939, T320<&R320T::TaskPavilionShown>(), kNoCtl320, kNoP320},
    {1939, 1941, P320<&R320T::PavilionQueryA>(), kNoK320, 1941, T320<&R320T::TaskPavilionCloses>(), kNoCtl320, 10},
    {1941, 1942, P320<&R320T::PavilionQueryB>(), kNoK320, 1942, T320<&R320T::TaskRestartPoint11>(), kNoCtl320, 10},
    {1942, 1943, P320<&R320T::Area40Or41>(), kNoK320, 1943, T320<&R320T::TaskFall>(), kNoCtl320, kNoP320},
    {1943, 1944, nullptr, kNoK320, 1944, T320<&R320T::TaskLandingGuide>(), kNoCtl320, 6},
    // 19-29: R325
    {1944, 1946, P320<&R320T::ShipLeft>(), kNoK320, 1946, T320<&R320T::TaskLanding>(), kNoCtl320, 7},
    {1946, 1947, nullptr, 34, 1947, T320<&R320T::TaskEventFight>(), kNoCtl320, kNoP320},
    {1947, 1948, P320<&R320T::BattleIdle>(), kNoK320, 1948, T320<&R320T::TaskRuinsEvent>(), 0, kNoP320},
    {1946, 1950, nullptr, 33, 1950, nullptr, 0, 8},
    {1950, 1951, P320<&R320T::LanceStuck>(), kNoK320, 1951, T320<&R320T::TaskBonusFight>(), kNoCtl320, kNoP320},
    {1951, 1953, P320<&R320T::BattleIdle>(), kNoK320, 1953, T320<&R320T::TaskBonusEnd>(), 0, kNoP320},
    {1946, 1954, P320<&R320T::WaterSide>(), 54, 1954, T320<&R320T::TaskWaterBattle>(), 0, 8},
    {1955, 1956, nullptr, kNoK320, 1956, T320<&R320T::TaskOneKillCamera>(), 0x40800000u, kNoP320},
    {1955, 1957, P320<&R320T::BattleIdle>(), kNoK320, 1957, T320<&R320T::TaskWaterEnd>(), 0, kNoP320},
    {1954, 1958, nullptr, 55, 1958, T320<&R320T::TaskGateEvent>(), 0, kNoP320},
    {1958, 1959, P320<&R320T::BlockEffects>(), 5, 1959, T320<&R320T::TaskGate>(), 0x800000u, kNoP320},
    // 30-34: R32A
    {1960, 1965, P320<&R320T::FightEventsAllowed>(), kNoK320, 1965, T320<&R320T::TaskAirportFight>(), 0, kNoP320},
    {1966, 1967, nullptr, kNoK320, 1967, T320<&R320T::TaskBossEntry>(), kNoCtl320, kNoP320},
    {1968, 1969, nullptr, kNoK320, 1969, T320<&R320T::TaskBossFight>(), kNoCtl320, 15},
    {1969, 1970, P320<&R320T::BossDown>(), kNoK320, 1970, nullptr, 0, kNoP320},
    {1970, 1971, nullptr, kNoK320, 1971, T320<&R320T::TaskChapterEnd>(), 0, kNoP320},
    {kNoF320, kNoF320, nullptr, RoomTriggerRow::kEnd, kNoF320, nullptr, 0, kNoP320},
};
// The 34 numbered rows plus the kEnd row must equal kTriggerRows + 1. Adding or dropping a row
// without changing the count in the class stops the build here.
static_assert(sizeof(cR320::kTriggers) / sizeof(RoomTriggerRow) == cR320::kTriggerRows + 1);

// Passes on a pointer to the rows without their number, so a reader has to stop at the kEnd row.
constinit const RoomTriggerTable cR320::kTriggerTable{cR320::kTriggers, RoomTriggerRow::kNoFlag, RoomTriggerRow::kNoFlag,
                                                     nullptr, "cR320"};

// A row is a function and two flags, and the flags tie a watcher to a stage of kTriggers:
// WatchLanding's 1943 and 1946 are the third flags of the TaskFall and TaskLanding rows, and
// WatchWaterBattle's 1954 and 1959 those of TaskWaterBattle and TaskGate. If a trigger row's flags
// change, look for the same numbers here. Rows with kNoF320 twice, such as WatchCamera's, name no
// flag at all.
constinit const RoomWatcherRow cR320::kWatchers[] = {
    {W320<&R320T::WatchWorldDown>(), kNoF320, kNoF320},       // 1
    {W320<&R320T::WatchPlayerGuide>(), 1939, 1943},           // 2
    {W320<&R320T::WatchSet2Cleared>(), 1940, 1973},           // 3
    {W320<&R320T::WatchCamera>(), kNoF320, kNoF320},          // 4
    {W320<&R320T::WatchSwitches>(), kNoF320, 1926},           // 5
    {W320<&R320T::WatchSet10>(), 1928, 1931},                 // 6
    {W320<&R320T::WatchFilterArea>(), 1934, 1944},            // 7
    {W320<&R320T::WatchNothing>(), 1940, 1941},               // 8
    {W320<&R320T::WatchEm0030Wait>(), 1940, 1942},            // 9
    {W320<&R320T::WatchArea60>(), kNoF320, kNoF320},          // 10
    {W320<&R320T::WatchShip>(), 1946, 1954},                  // 11
    {W320<&R320T::WatchClampZ>(), 1949, 1954},                // 12
    {W320<&R320T::WatchSet17>(), 1951, 1953},                 // 13
    {W320<&R320T::WatchWaterBattle>(), 1954, 1959},           // 14
    {W320<&R320T::WatchWaterHeight>(), 1954, 1959},           // 15
    {W320<&R320T::WatchEffects>(), kNoF320, kNoF320},         // 16
    {W320<&R320T::WatchResumeValue>(), 1924, 1931},           // 17
    {W320<&R320T::WatchLanding>(), 1943, 1946},               // 18
    {W320<&R320T::WatchEm0304>(), 1946, 1954},                // 19
    {W320<&R320T::WatchBossCamera>(), 1968, 1970},            // 20
    {W320<&R320T::WatchLowFloor>(), 1954, 1955},              // 21
    {W320<&R320T::WatchBossCheckpoint>(), 1967, 1970},        // 22
    {nullptr, kNoF320, kNoF320},
};
// Counts the 22 watchers and the closing null row, so kWatcherRows must be 22. The row numbers in
// the comments are not checked and need renumbering by hand after an insertion.
static_assert(sizeof(cR320::kWatchers) / sizeof(RoomWatcherRow) == cR320::kWatcherRows + 1);

// The placement rules (appear, vanish; A keep, AH keep and spawn hold;
// the callbacks of the rows whose objects the room sets up).
constinit const ObjSetRule cR320::kPlacementRules[] = {
    {kRoom, 0x5023a, 10, cR320::OnLiftSpawn, -1, -1, 0},
    {kRoom, 0xc0030, kAny320, nullptr, -1, 1924, kA320},
    {kRoom, kBm0140, 11, nullptr, -1, 1924, kAH320},
    {kRoom, 0x61107, kAny320, nullptr, -1, 1922, kA320},
    {kRoom, 0x61217, 0, nullptr, 1937, 1941, kAH320},
    {kRoom, 0x61218, 0, nullptr, 1937, 1937, 0},
    {kRoom, 0x61219, 0, nullptr, 1937, 1937, 0},
    {kRoom, kGm0322, kStructureEntry, cR320::OnStructureSpawn, -1, 1933, kA320},
    {kRoom, 0x40322, 21, nullptr, 1922, 1931, kA320},
    {kRoom, 0x40323, 21, nullptr, 1922, 1931, kA320},
    {kRoom, 0x40324, 21, nullptr, 1922, 1931, kA320},
    {kRoom, 0x40326, 21, nullptr, 1922, 1931, kA320},
    {kRoom, 0x40328, 21, nullptr, 1922, 1931, kA320},
    {kRoom, 0x40329, 21, nullptr, 1922, 1931, kA320},
    {kRoom, 0x40325, 21, nullptr, 1922, 1933, kA320},
    {kRoom, 0x40327, 21, nullptr, -1, 1933, kA320},
    {kRoom, 0x60106, 44, nullptr, 1922, 1935, kA320},
    {kRoom, 0x500a0, 21, nullptr, -1, 1935, kA320},
    {kRoom, kGm01bd, 0, cR320::OnLampSpawn, -1, 1935, kA320},
    {kRoom, kGm01bd, 1, cR320::OnLampSpawn, -1, 1935, kA320},
    {kRoom, kGm01bd, 2, cR320::OnLampSpawn, -1, 1935, kA320},
    {kRoom, kGm01bd, 3, cR320::OnLampSpawn, -1, 1935, kA320},
    {kRoom, kGm0323, kGaugeEntry, cR320::OnGaugeSpawn, 1922, 1931, kA320},
    {kRoom, 0x50324, 27, nullptr, 1922, 1931, kA320},
    {kRoom, 0x50326, 28, nullptr, 1922, 1931, kA320},
    {kRoom, 0x501b9, 22, nullptr, 1970, 1970, 0},
    {kRoom, 0x501b9, 23, nullptr, 1970, 1970, 0},
    {kRoom, 0x501b9, 24, nullptr, 1970, 1970, 0},
    {kRoom, 0x501b9, 25, nullptr, 1970, 1970, 0},
    {kRoom, kGm01bc, 0, cR320::OnPlateSpawn, 1922, 1935, kA320},
    {kRoom, kGm01bc, 1, cR320::OnPlateSpawn, 1922, 1935, kA320},
    {kRoom, kGm01bc, 2, cR320::OnPlateSpawn, 1922, 1935, kA320},
    {kRoom, kGm01bc, 3, cR320::OnPlateSpawn, 1922, 1935, kA320},
    {kRoom, kGm0228, kAny320, nullptr, 1949, 1960, kA320},
    {kRoom, kGm0229, kAny320, nullptr, 1949, 1960, kA320},
    {kRoom, kEm00b0, 10, cR320::OnFirstBossSpawn, 1933, 1937, kA320},
    {kRoom, kEm00c0, 10, cR320::OnSecondBossSpawn, 1936, 1938, kA320},
    {kRoom, 0xc006a, 0, cR320::OnPavilionFloorSpawn, 1926, 1940, 0},
    {kRoom, kEm0302, 0, nullptr, 1935, 1940, kA320},
    {kRoom, kGm0165, kPavilionEntry, nullptr, 1926, 1946, kA320},
    {kRoom, 0x50166, kPavilionEntry, nullptr, 1931, 1946, kA320},
    {kRoom, 0x50167, kPavilionEntry, nullptr, 1926, 1946, kA320},
    {kRoom, kGm017f, 36, cR320::OnPavilionRoofSpawn, 1931, 1946, kA320},
    {kRoom, 0xc032b, 51, nullptr, 1931, 1946, 0},
    {kRoom, 0x50351, 53, nullptr, 1941, 1959, 0},
    {kRoom, 0x50335, 53, nullptr, 1941, 1959, 0},
    {kRoom, kGm0328, 53, nullptr, 1941, 1959, 0},
    {kRoom, kGm0055, 41, cR320::OnRaftSpawn, 1942, 1947, kA320},
    {kRoom, kGm0055, 42, cR320::OnRaftSpawn, 1942, 1947, kA320},
    {kRoom, kGm0055, 43, cR320::OnRaftSpawn, 1942, 1947, kA320},
    {kRoom, kEm0304, 43, cR320::OnLurkerStartSpawn, 1944, 1954, kAH320},
    {kRoom, kEm0304, 45, cR320::OnLurkerSpawn, 1944, 1954, kAH320},
    {kRoom, kEm0304, 46, cR320::OnLurkerSpawn, 1944, 1954, kAH320},
    {kRoom, kEm0304, 47, cR320::OnLurkerSpawn, 1944, 1954, kAH320},
    {kRoom, kEm0304, 48, cR320::OnLurkerSpawn, 1944, 1954, kAH320},
    {kRoom, kGm0325, kWaterEntry, cR320::OnWaterSpawn, 1955, 1959, kA320},
    {kRoom, kGm0212, 60, nullptr, 1946, 1954, kA320},
    {kRoom, kGm0212, 61, nullptr, 1946, 1954, kA320},
    {kRoom, kGm0212, 62, nullptr, 1946, 1954, kA320},
    {kRoom, kGm0212, 63, nullptr, 1946, 1954, kA320},
    {kRoom, kGm0212, 64, nullptr, 1946, 1954, kA320},
    {kRoom, kGm0212, 65, nullptr, 1946, 1954, kA320},
    {kRoom, kGm0212, 66, nullptr, 1946, 1954, kA320},
    {kRoom, kGm0212, 67, nullptr, 1946, 1954, kA320},
    {kRoom, kGm0212, 68, nullptr, 1946, 1954, kA320},
    {kRoom, kGm0212, 69, nullptr, 1946, 1954, kA320},
    {kRoom, kGm021d, 0, nullptr, 1941, 1954, kA320},
    {kRoom, kEt0081, 40, nullptr, 1950, 1954, kA320},
    {kRoom, 0x60080, kAny320, nullptr, -1, 1954, 0},
    {kRoom, kBm0040, 10, nullptr, -1, 1948, 0},
    {kRoom, kBm0040, 11, nullptr, -1, 1948, 0},
    {kRoom, kBm0040, 20, nullptr, -1, 1953, 0},
    {kRoom, kBm0040, 22, nullptr, -1, 1953, 0},
    {kRoom, 0x40047, kAny320, nullptr, 1949, 1961, 0},
    {kRoom, 0x50025, 94, nullptr, 1954, 1954, 0},
    {kRoom, 0x50303, 50, nullptr, 1967, -1, kA320},
    {kRoom, 0x50304, 50, nullptr, 1967, -1, kA320},
    {kRoom, 0x50305, 50, nullptr, 1967, -1, kA320},
    {kRoom, kGm030c, 50, nullptr, 1967, -1, kA320},
    {kRoom, 0x50371, kAny320, nullptr, 1967, -1, kA320},
    {kRoom, kGm0370, kAny320, nullptr, 1967, -1, kAH320},
    {kRoom, kGm032b, 45, nullptr, 1968, -1, kA320},
    {kRoom, kEs032a, 60, nullptr, 1959, 1967, kA320},
    {kRoom, 0xc032a, 60, cR320::OnShipWreckSpawn, 1946, 1946, kA320},
    {kRoom, 0x10011, 0, nullptr, 1959, 1970, kAH320},
    {kRoom, kEm0300, kBossEntry, cR320::OnBossSpawn, 1965, -1, kAH320},
    {kRoom, 0x60067, 0, nullptr, 1967, -1, kAH320},
    {kRoom, 0xb0075, 0, nullptr, 1965, 1965, 0},
    {kRoom, 0xb0075, 1, nullptr, 1965, 1965, 0},
    {kRoom, 0xb0075, 2, nullptr, 1965, 1965, 0},
    {kRoom, 0xb0075, 3, nullptr, 1965, 1965, 0},
    {kRoom, 0xb0075, 4, nullptr, 1965, 1965, 0},
    {kRoom, 0xb0075, 5, nullptr, 1965, 1965, 0},
    {kRoom, 0xb0075, 6, nullptr, 1965, 1965, 0},
    {kRoom, 0xb0075, 7, nullptr, 1965, 1965, 0},
    {kRoom, 0xb0075, 8, nullptr, 1965, 1965, 0},
    {kRoom, 0xb0075, 9, nullptr, 1965, 1965, 0},
    {kRoom, 0xb0075, 10, nullptr, 1965, 1965, 0},
    {-1, 0, 0, nullptr, -1, -1, 0},
};

// Each set starts only while its first flag is set and its second clear;
// bit 31 lets it start as soon as the flags allow. Set 61 names 1959 in
// both columns, so its flags never hold.
constinit const EnemySetGroupCondition cR320::kEnemySetRows[] = {
    {9, 0, -1, 1923, kSetNow320, nullptr},    {5, 0, -1, 1928, kSetNow320, nullptr},
    {6, 0, 1923, 1928, kSetNow320, nullptr},  {7, 0, 1923, 1928, kSetNow320, nullptr},
    {10, 0, 1925, 1931, kSetNow320, nullptr}, {11, 0, 1928, 1935, kSetNow320, nullptr},
    {12, 0, 1933, 1937, kSetNow320, nullptr}, {13, 0, 1936, 1938, kSetNow320, nullptr},
    {2, 0, 1938, 1944, kSetNow320, nullptr},  {14, 0, 1941, 1945, kSetNow320, nullptr},
    {15, 0, 1944, 1949, kSetNow320, nullptr}, {20, 0, 1949, 1959, kSetNow320, nullptr},
    {25, 0, 1961, 1966, kSetNow320, nullptr}, {30, 0, 1960, -1, kSetNow320, nullptr},
    {61, 0, 1959, 1959, 0, nullptr},          {EnemySetGroupCondition::kEnd, 0, -1, -1, 0, nullptr},
};

// Builds ten steps from three numbers: k0 goes with the first step of 100, then nine steps of 18
// take a and b in turn, beginning and ending with a. So a is used five times and b four, and a
// row's float values add up to 100 + 9 * 18 = 262. Since a and b are pasted repeatedly, pass plain
// constants.
#define R320_ROW(k0, a, b)                                                                                    \
    {                                                                                                          \
        {100.0f, k0}, {18.0f, a}, {18.0f, b}, {18.0f, a}, {18.0f, b}, {18.0f, a}, {18.0f, b}, {18.0f, a},      \
            {18.0f, b}, {18.0f, a}                                                                             \
    }
// The first row keeps 17 throughout. The other two are opposites: row 1 reads 18, 19, 18 and so on
// up to a last 19, row 2 reads 19, 18, 19 up to a last 18, so at any step one has 18 while the
// other has 19. Keep ten steps in a row; with fewer, the fixed size would fill up with empty steps
// and give no error.
const cR320::cShipStep cR320::kShipTiming[3][10] = {R320_ROW(17, 17, 17), R320_ROW(18, 19, 18), R320_ROW(19, 18, 19)};
#undef R320_ROW

// The rows are numbered 0 to 2, and a row number of -1 ends the list. In the later columns -1 only
// means an unused entry: row 0 names 1940 alone, row 1 names 1938 and 1942. Row 2 is the only one
// with a callback, so code using the last column has to allow for null.
const cR320::cTriggerRecordRow cR320::kTriggerRecordRows[] = {
    {0, 1940, -1, -1, nullptr},
    {1, 1938, 1942, -1, nullptr},
    {2, 1938, -1, -1, cR320::PavilionBrokenSlow},
    {-1, -1, -1, -1, nullptr},
};
