/*
 * Keeps the eight records of the sub-screen flow and pairs the load of the backdrop's layout with
 * its release. Init, Close and ResetAll go through the same release, and the pause functions work
 * on the move-type record.
 */
#include "ui/hud/SubScreenSupport.h"

#include "ui/element/HudWorkData.h"

namespace SubScreenSupport {

namespace {
cRecord gRecords[kRecordCount];
// An index out of range gets this shared record, so Get has something to return; ResetAll does not
// clear it.
cRecord gSpare;

// The backdrop element's layout; the pause screen's own screens are in its
// file too.
constexpr std::uint32_t kBackdropLayout = 0x60300003u;
constexpr int kAltModeRoom = 0xa60;

// The backdrop's layout given back when its record starts again or closes.
void ReleaseBackdrop(cRecord& record)
{
    if (record.loading != 0)
        HudWorkData::Release(kBackdropLayout);
    record.loading = 0;
}

bool ValidRecord(int record)
{
    return record >= 0 && record < kRecordCount;
}
} // namespace

cRecord& Get(int record)
{
    return ValidRecord(record) ? gRecords[record] : gSpare;
}

void Init(int record)
{
    if (ValidRecord(record)) {
        // The release must precede the overwrite, which zeroes the flag saying that a release is
        // owed. For the backdrop, Init therefore has to come before LoadBackdrop.
        ReleaseBackdrop(gRecords[record]);
        gRecords[record] = cRecord{};
        gRecords[record].live = 1;
    }
}

void Step(int record)
{
    if (ValidRecord(record) && gRecords[record].live != 0)
        ++gRecords[record].steps;
}

void Close(int record)
{
    if (ValidRecord(record)) {
        ReleaseBackdrop(gRecords[record]);
        gRecords[record].live = 0;
    }
}

void LoadBackdrop()
{
    if (gRecords[kBackdrop].loading == 0)
        HudWorkData::Load(kBackdropLayout);
    gRecords[kBackdrop].loading = 1;
}

int IsBackdropReady()
{
    return gRecords[kBackdrop].loading == 0 || HudWorkData::IsReady(kBackdropLayout) != 0 ? 1 : 0;
}

void ShowBackdrop()
{
    gRecords[kBackdrop].shown = 1;
}

int IsBackdropAltMode()
{
    // Close keeps the value, so live is tested too: a closed room record still holding 0xa60 does
    // not count.
    return gRecords[kRoom].live != 0 && gRecords[kRoom].value == kAltModeRoom ? 1 : 0;
}

int GetPauseMode()
{
    return gRecords[kMoveType].value;
}

void RequestPauseClose()
{
    if (gRecords[kMoveType].live != 0)
        gRecords[kMoveType].closeRequest = 1;
}

int IsPauseCloseRequested()
{
    return gRecords[kMoveType].closeRequest;
}

void ClearPauseClose()
{
    gRecords[kMoveType].closeRequest = 0;
}

void ResetAll()
{
    for (cRecord& record : gRecords) {
        ReleaseBackdrop(record);
        record = cRecord{};
    }
}

} // namespace SubScreenSupport
