#pragma once
// The stage rooms' trigger and watcher tables. A trigger row names the
// conditions under which one scenario step starts (progress flags, a scene
// flag key, a predicate of the room), the progress flag that marks it done,
// a restart point to record and the room member to run as a scenario task;
// a watcher row a room member run every frame while one progress flag is
// set and another still clear. Rooms keep their rows in constinit tables
// and call RunTriggerTable, then RunWatcherTable, from their Update.
//
// Game task only (the rows, the tasks and the watchers never run at once).

#include "scene/cRoom.h"

#include <cstdint>

using RoomPredicate = int (cRoom::*)();
using RoomWatchFunc = void (cRoom::*)();

// A derived room's members for the tables, as RoomScript<&cR::Step>()
// (RoomPredicateOf<&cR::Ready>(), RoomWatchOf<&cR::Watch>()): usable in
// constant initialisation, the cast refusing a member of no room class.
template <auto kPredicate>
constexpr RoomPredicate RoomPredicateOf()
{
    return static_cast<RoomPredicate>(kPredicate);
}
template <auto kWatch>
constexpr RoomWatchFunc RoomWatchOf()
{
    return static_cast<RoomWatchFunc>(kWatch);
}

struct RoomTriggerRow {
    static constexpr std::int32_t kNoFlag = -1;
    static constexpr std::uint16_t kNoKey = 0xFFFF;
    static constexpr std::uint16_t kEnd = 0xFFFE; // in sceneKey: ends the table
    static constexpr std::uint32_t kNoControl = 0xFFFFFFFFu;
    static constexpr std::int32_t kNoPoint = -1;

    std::int32_t needFlag;     // must be set
    std::int32_t notFlag;      // must be clear
    RoomPredicate predicate;   // must answer nonzero; null: no condition
    std::uint16_t sceneKey;    // a scene flag of that key with state bit 1
    std::int32_t doneFlag;     // must be clear; set when the row fires
    RoomScriptFunc task;       // null: starts nothing
    std::uint32_t control;     // kNoControl: no script control; else its flags
    std::int32_t restartPoint; // recorded when the row fires
};

struct RoomWatcherRow {
    RoomWatchFunc function;    // null ends the table
    std::int32_t whileFlag;    // must be set; -1 always
    std::int32_t untilFlag;    // must be clear; -1 never
    // The later rooms' rows also test a scene flag key (0xFFFF none; 0xFFFE
    // ends the table) with a state mask.
    std::uint16_t sceneKey = RoomTriggerRow::kNoKey;
    std::uint32_t mask = 1;
};

// The later rooms' names of the two rows.
using ScenarioTrigger = RoomTriggerRow;
using ScenarioWatcher = RoomWatcherRow;

// What a table's firing does with the done flag, beside its rows.
struct RoomTriggerTable {
    const RoomTriggerRow* rows;
    // >= 0: MarkProgressUpTo(firstFlag, done flag), the whole block up to the
    // step; -1: the done flag alone.
    std::int32_t firstFlag = RoomTriggerRow::kNoFlag;
    // Set before a row's restart point is recorded (-1 none).
    std::int32_t restartFlag = RoomTriggerRow::kNoFlag;
    // Run on the room after a row's done flag is set (null none).
    RoomWatchFunc afterFire = nullptr;
    // Names each fired row (1-based) in the debug log as "[logName] row N
    // fired" (null: no log).
    const char* logName = nullptr;
};

// Sets progress flag last and every flag from first to last - 1.
void MarkProgressUpTo(int first, int last);
// 1 when the row's conditions hold and it fired. A row whose task cannot
// start (every task record in use) writes nothing and answers 0.
int TryTriggerRow(cRoom& room, const RoomTriggerRow& row, const RoomTriggerTable& table);
// Nothing under script control; else the rows in order up to the first that
// fires. 1 when one fired.
int RunTriggerTable(cRoom& room, const RoomTriggerTable& table);
// Every row whose flags (and key) hold, also under script control.
void RunWatcherTable(cRoom& room, const RoomWatcherRow* rows);
