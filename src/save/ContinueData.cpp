/*
 * Supplies the buffer, record checks and callbacks for a single-file save, while gKind runs the
 * operation itself. One buffer serves both directions: a load fills it and PrepareSave overwrites
 * it with the current progress. The enabled word is separate from the file's status and is set by
 * Save alone.
 */
#include "save/ContinueData.h"

#include "hw/debug/HwDebug.h"
#include "save/ProgressSnapshot.h"
#include "save/SaveRecord.h"
#include "save/SingleFileKind.h"
#include "state/GameProgress.h"
#include "scene/SaveIndicator.h"

#include <cstring>

namespace {

constexpr int kClearsEnabled = 1;

std::uint8_t gBuffer[kChapterRecordSize];
int gEnabled = 0;

void Log(const char* what, const std::uint8_t* record)
{
    char text[128];
    HwDebugPrint("[ContinueData] data99 %s: %s", what, DescribeChapterRecord(record, text, sizeof text));
}

void Loaded(const std::uint8_t* record)
{
    Log("loaded", record);
}

// The chapter part as it stands, stamped and rolled over.
void PrepareSave(std::uint8_t* buffer)
{
    // Paired with the close in SaveReleased.
    SaveIndicatorOpen();
    std::memcpy(buffer, reinterpret_cast<const std::uint8_t*>(&gGameProgress) + kSystemRecordSize,
                kChapterRecordSize);
    SetSaveOwner(buffer);
    RollOverClearedRecord(buffer);
    // Follows both edits so the header step works on the final bytes.
    SaveRecordHeader(buffer);
}

// Declared ahead because kTraits names it, while its body needs gKind, which is built from
// kTraits.
void SaveReleased();

const cSingleFileTraits kTraits = {
    "Continue Data",
    "ContinueData",
    "data99",
    gBuffer,
    kChapterRecordSize,
    ValidateChapterRecord,
    cSingleFileKind::kQuestion,
    cSingleFileKind::kCorruptBox,
    Loaded,
    PrepareSave,
    SaveReleased,
    nullptr,
    nullptr,
    nullptr,
};

cSingleFileKind gKind(kTraits);

void SaveReleased()
{
    // Closed before the status test, so an unsuccessful write also ends the indicator.
    SaveIndicatorClose();
    if (gKind.FileStatus() == kServiceSuccess)
        Log("saved", gBuffer);
}

} // namespace

namespace ContinueData {

int Init()
{
    gEnabled = 0;
    return gKind.Init();
}

int Load()
{
    return gKind.Load();
}

int Save()
{
    if (gKind.Busy())
        return 0;
    gEnabled = 1;
    return gKind.Save();
}

int IsIdle()
{
    return gKind.IsIdle();
}

void Step()
{
    gKind.Step();
}

int GetResult()
{
    return gKind.GetResult();
}

const std::uint8_t* GetRecord()
{
    return gKind.OverallStatus() == kServiceSuccess && gKind.FileStatus() == kServiceSuccess ? gBuffer : nullptr;
}

int CopyToPendingLoad()
{
    // The idle test matters because a running operation may still be changing gBuffer.
    if (!gKind.IsIdle() || gKind.GetResult() != 1)
        return 0;
    SetPendingLoad(gBuffer);
    return 1;
}

int IsEnabled()
{
    return gEnabled;
}

int ResetStatus(int keep, int kind)
{
    if (kind == kClearsEnabled)
        gEnabled = 0;
    return gKind.ResetStatus(keep);
}

// Unlike ResetStatus, clears the enabled word whatever the kind and never keeps the statuses.
int ResetAll()
{
    gEnabled = 0;
    return gKind.ResetStatus(0);
}

int State()
{
    return gKind.State();
}

} // namespace ContinueData
