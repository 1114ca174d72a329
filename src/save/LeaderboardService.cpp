/*
 * Keeps the flags of one read and one upload at a time. An accepted request or upload stays marked
 * as running until the next Step, which ends a read with the unavailable status; the result buffer
 * is checked for null but never written.
 */
#include "save/LeaderboardService.h"

#include "save/ServiceRequest.h"

namespace Leaderboards {

namespace {

struct cState {
    bool reading = false;
    std::int32_t status = 0;
    bool uploading = false;
    bool online = false;
};

cState gState;

} // namespace

int Startup()
{
    // The online switch outlives the reset of the other state.
    const bool online = gState.online;
    gState = cState{};
    gState.online = online;
    return 1;
}

void Step()
{
    if (gState.reading) {
        gState.reading = false;
        gState.status = kRequestUnavailable;
    }
    gState.uploading = false;
}

void Shutdown()
{
    Cancel();
    gState.uploading = false;
}

int Request(int kind, const cBoardRecord& board, int, int, void* result, std::uint32_t)
{
    // Board ids 1 to 255 pass; 0 and 256 are refused.
    if (gState.reading || kind < 0 || kind > 2 || board.id == 0 || board.id >= kBoardCount || result == nullptr)
        return 0;
    gState.reading = true;
    gState.status = 0;
    return 1;
}

int IsReading()
{
    return gState.reading ? 1 : 0;
}

void Cancel()
{
    // The status stays 0 after a cancelled read.
    gState.reading = false;
}

std::int32_t Status()
{
    return gState.status;
}

int Upload(int difficulty, int chapter)
{
    if (difficulty < 2 || chapter == -1 || !gState.online || gState.uploading)
        return 0;
    gState.uploading = true;
    return 1;
}

int IsUploading()
{
    return gState.uploading ? 1 : 0;
}

int IsOnline()
{
    return gState.online ? 1 : 0;
}

void SetOnlineForTest(bool on)
{
    gState.online = on;
}

} // namespace Leaderboards
