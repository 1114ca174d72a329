#include "room/RoomTriggerTable.h"

#include "hw/debug/HwDebug.h"
#include "state/ProgressFlags.h"
#include "scene/RestartPoints.h"
#include "scene/ScenarioManager.h"
#include "state/ScenarioPointTest.h"

namespace {

constexpr std::uint32_t kInside = 1;

bool IsEnd(const RoomTriggerRow& row)
{
    return row.sceneKey == RoomTriggerRow::kEnd;
}

bool IsEnd(const RoomWatcherRow& row)
{
    return row.function == nullptr || row.sceneKey == RoomTriggerRow::kEnd;
}

void MarkDone(const RoomTriggerTable& table, int done)
{
    if (table.firstFlag >= 0)
        MarkProgressUpTo(table.firstFlag, done);
    else
        SetProgressFlag(done);
}

} // namespace

void MarkProgressUpTo(int first, int last)
{
    SetProgressFlag(last);
    for (int n = first; n < last; ++n)
        SetProgressFlag(n);
}

// TryTriggerRow. In: the row, the room's scene flags and predicate, the
// progress flags, the task pool. Out: when it fires, its restart point
// recorded (before its done flag, so that a continue from there finds the
// step undone), its done flag set by the table's rule and its task started.
int TryTriggerRow(cRoom& room, const RoomTriggerRow& row, const RoomTriggerTable& table)
{
    if (!ProgressFlagsAllow(row.needFlag, row.notFlag))
        return 0;
    if (row.sceneKey != RoomTriggerRow::kNoKey && !room.TestSceneFlagKey(row.sceneKey, kInside))
        return 0;
    if (row.predicate != nullptr && (room.*row.predicate)() == 0)
        return 0;
    if (row.doneFlag != RoomTriggerRow::kNoFlag && IsProgressFlagSet(row.doneFlag))
        return 0;
    // A task that cannot start leaves the row to try again next frame.
    if (row.task != nullptr && !ScenarioManager::HasFreeTask())
        return 0;
    if (row.restartPoint != RoomTriggerRow::kNoPoint) {
        if (table.restartFlag != RoomTriggerRow::kNoFlag)
            SetProgressFlag(table.restartFlag);
        RoomSaveCheckpoint(row.restartPoint, room.roomId);
    }
    if (row.doneFlag != RoomTriggerRow::kNoFlag) {
        MarkDone(table, row.doneFlag);
        if (table.afterFire != nullptr)
            (room.*table.afterFire)();
    }
    if (row.task != nullptr) {
        if (row.control == RoomTriggerRow::kNoControl)
            room.StartScriptTask(row.task, 0);
        else
            room.StartScript(row.task, 0, row.control);
    }
    return 1;
}

int RunTriggerTable(cRoom& room, const RoomTriggerTable& table)
{
    if (ScenarioManager::IsScriptControlHeld() || table.rows == nullptr)
        return 0;
    for (const RoomTriggerRow* row = table.rows; !IsEnd(*row); ++row)
        if (TryTriggerRow(room, *row, table)) {
            if (table.logName != nullptr)
                HwDebugPrint("[%s] row %d fired: flag %d, task %s\n", table.logName,
                             static_cast<int>(row - table.rows) + 1, row->doneFlag,
                             row->task != nullptr ? "started" : "none");
            return 1;
        }
    return 0;
}

void RunWatcherTable(cRoom& room, const RoomWatcherRow* rows)
{
    for (const RoomWatcherRow* row = rows; row != nullptr && !IsEnd(*row); ++row) {
        if (!ProgressFlagsAllow(row->whileFlag, row->untilFlag))
            continue;
        if (row->sceneKey != RoomTriggerRow::kNoKey && !room.TestSceneFlagKey(row->sceneKey, row->mask))
            continue;
        (room.*row->function)();
    }
}
