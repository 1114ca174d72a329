/*
 * Four flags describe the state of the save storage, and the rest of the save code asks about them
 * through queries that answer 0 or 1. Storage events arrive in SetStorageState, which updates the
 * flags and then resets the system, continue and chapter data so that each starts again from the
 * new state. MarkLost and ClearReselected change one flag each between such events.
 */
#include "save/SaveFront.h"

#include "save/ChapterData.h"
#include "save/ContinueData.h"
#include "save/SaveData.h"
#include "save/SaveOperations.h"
#include "save/SystemData.h"

namespace SaveFront {

namespace {

struct cFlags {
    bool unavailable = false;
    bool unusable = false;
    bool lost = false;
    bool reselected = false;
};

cFlags gFlags;

enum eStorageState : int { kStorageUnavailable = 0, kStorageUsable = 1, kStorageUnusable = 2 };

} // namespace

int Init()
{
    gFlags = cFlags{};
    ResetProgressToDefaults();
    return 1;
}

void SetStorageState(int ignore, int type)
{
    if (ignore != 0)
        return;
    switch (type) {
    case kStorageUnavailable:
        gFlags.unavailable = true;
        break;
    case kStorageUsable:
        gFlags.unavailable = false;
        gFlags.unusable = false;
        break;
    // Unusable implies unavailable, so StorageOk answers 0 here too. Type 0 leaves an earlier
    // unusable mark standing; within this switch just type 1 removes it.
    case kStorageUnusable:
        gFlags.unavailable = true;
        gFlags.unusable = true;
        break;
    default:
        break;
    }
    // An unknown type changes no flag, but the resets below still run for it.
    if (type >= kStorageUnavailable && type <= kStorageUnusable)
        gFlags.lost = false;
    SystemData::ResetStatus(0);
    ContinueData::ResetStatus(0, type);
    ChapterData::SetupSlots();
}

void ResetFlags()
{
    gFlags.unavailable = false;
    gFlags.unusable = false;
    gFlags.lost = false;
    gFlags.reselected = IsSaveFolderSet() != 0;
}

void ResetAll()
{
    gFlags = cFlags{};
    SystemData::ResetAll();
    ContinueData::ResetAll();
    ChapterData::SetupSlots();
}

int StorageChanged()
{
    return gFlags.unavailable || gFlags.reselected ? 1 : 0;
}

int IsLost()
{
    return gFlags.lost ? 1 : 0;
}

int StorageOk()
{
    return !gFlags.unavailable && !gFlags.lost ? 1 : 0;
}

int IsUnavailable()
{
    return gFlags.unavailable ? 1 : 0;
}

int IsUnusable()
{
    return gFlags.unusable ? 1 : 0;
}

void MarkLost()
{
    gFlags.lost = true;
}

void ClearReselected()
{
    gFlags.reselected = false;
}

} // namespace SaveFront
