#include "ui/hud/SubScreenSupport.h"

namespace SubScreenSupport {

namespace {
cRecord gRecords[kRecordCount];
cRecord gSpare;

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
    if (ValidRecord(record))
        gRecords[record].live = 0;
}

void LoadBackdrop()
{
    gRecords[kBackdrop].loading = 1;
}

int IsBackdropReady()
{
    return 1;
}

void ShowBackdrop()
{
    gRecords[kBackdrop].shown = 1;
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
    for (cRecord& record : gRecords)
        record = cRecord{};
}

} // namespace SubScreenSupport
