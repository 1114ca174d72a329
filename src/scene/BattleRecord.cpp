/*
 * Keeps the running battle record and a copy of the last ended one in a single shared state. Start
 * opens a record, and End gives it a result, copies it to the last slot and empties the current
 * one. The replay settings lie beside the records and outlive Reset, so RoomStart can begin the
 * chosen battle again.
 */
#include "scene/BattleRecord.h"

#include "scene/BattleResults.h"

namespace BattleRecord {

namespace {

struct cState {
    cRecord current;
    cRecord last;
    int replay = 0;
    int replayBattle = -1;
};
cState gState;

} // namespace

int ResultFor(int success, std::uint32_t flags)
{
    // kNoResult is tested first, so a success with both flags set still ends with 0.
    if (success == 0 || (flags & kNoResult) != 0)
        return kFailed;
    return (flags & kAltResult) != 0 ? kWonAlt : kWon;
}

void Reset()
{
    gState.current = cRecord{};
    gState.last = cRecord{};
}

void End(int success)
{
    // Without this check a second End would overwrite the last result with an empty record.
    if (!IsRunning())
        return;
    gState.current.result = ResultFor(success, gState.current.flags);
    gState.last = gState.current;
    gState.current = cRecord{};
}

void Start(int number, std::uint32_t flags)
{
    End(0);
    gState.current = cRecord{number, flags, -1};
}

const cRecord& Current()
{
    return gState.current;
}

int IsRunning()
{
    return gState.current.number != -1 ? 1 : 0;
}

const cRecord& Last()
{
    return gState.last;
}

void SetReplay(int on, int battle)
{
    gState.replay = on != 0 && battle != -1 ? 1 : 0;
    gState.replayBattle = gState.replay != 0 ? battle : -1;
}

int IsReplay()
{
    return gState.replay;
}

int ReplayBattle()
{
    return gState.replayBattle;
}

void RoomStart(int room)
{
    static_cast<void>(room);
    if (gState.replay == 0)
        return;
    Start(gState.replayBattle, 0);
    StartVerseRow(FindVerseRowByNumber(gState.replayBattle));
}

} // namespace BattleRecord

void BattleEnd(int success)
{
    BattleRecord::End(success);
}

int IsBattleReplayMode()
{
    return BattleRecord::IsReplay();
}

int GetCurrentBattleNumber()
{
    return BattleRecord::Current().number;
}
