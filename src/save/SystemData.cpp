/*
 * Supplies the buffers and callbacks that make the shared single-file machine handle the system
 * record and its image. The functions in SystemData only forward to gKind, which calls back into
 * Loaded, PrepareSave, ImageLoaded and PrepareImage to move data between its buffers and the
 * game's memory. Step has to be called repeatedly for a started operation to advance.
 */
#include "save/SystemData.h"

#include "hw/input/cInputMapper.h"
#include "save/ProgressSnapshot.h"
#include "save/SaveRecord.h"
#include "save/SingleFileKind.h"
#include "state/GameProgress.h"
#include "sound/SoundOptions.h"

#include <cstring>

namespace {

std::uint8_t gBuffer[kSystemRecordSize];
std::uint8_t gImageBuffer[kSystemRecordSize];

// The record is the first kSystemRecordSize bytes of gGameProgress, copied raw, so moving or
// resizing a field in that range changes the file's layout.
std::uint8_t* SystemPart()
{
    return reinterpret_cast<std::uint8_t*>(&gGameProgress);
}

void Seal(std::uint8_t* buffer)
{
    // Runs after the record was copied in, as the copy fills the whole buffer and would wipe the
    // stamps. Only the buffer is stamped, not the source.
    SetSaveOwner(buffer);
    SystemRecordHeader(buffer);
}

void Loaded(const std::uint8_t* buffer)
{
    // The copy comes first because the key bindings below are read from gGameProgress, not from
    // the buffer.
    std::memcpy(SystemPart(), buffer, kSystemRecordSize);
    cGameProgress::ApplyDisplaySettings();
    SoundApplyOptions();
    // The stored key bindings drive the keys again (codes checked there).
    gInputMapper.CopyBindings(&gGameProgress.keyBindings[0][0],
                              sizeof gGameProgress.keyBindings / sizeof gGameProgress.keyBindings[0][0]);
}

void PrepareSave(std::uint8_t* buffer)
{
    std::memcpy(buffer, SystemPart(), kSystemRecordSize);
    Seal(buffer);
}

void ImageLoaded(const std::uint8_t* buffer)
{
    // Only stored: unlike Loaded, no setting is applied.
    std::memcpy(GetSystemDataImage(), buffer, kSystemRecordSize);
}

void PrepareImage(std::uint8_t* buffer)
{
    std::memcpy(buffer, GetSystemDataImage(), kSystemRecordSize);
    Seal(buffer);
}

// Filled by position, so the entries must follow the order of cSingleFileTraits. Both corrupt
// cases lead to the same notice, and null means nothing is called when a save is released.
const cSingleFileTraits kTraits = {
    "System Data",
    "SystemData",
    "system_data",
    gBuffer,
    kSystemRecordSize,
    ValidateSystemRecord,
    cSingleFileKind::kNoticeSystemCorrupt,
    cSingleFileKind::kNoticeSystemCorrupt,
    Loaded,
    PrepareSave,
    nullptr,
    gImageBuffer,
    ImageLoaded,
    PrepareImage,
};

// Keeps a reference to kTraits rather than a copy.
cSingleFileKind gKind(kTraits);

} // namespace

namespace SystemData {

int Init()
{
    return gKind.Init();
}

int Load()
{
    return gKind.Load();
}

int Save()
{
    return gKind.Save();
}

int LoadImage()
{
    return gKind.LoadImage();
}

void SaveImage()
{
    gKind.SaveImage();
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

int ResetStatus(int keep)
{
    return gKind.ResetStatus(keep);
}

void ResetAll()
{
    gKind.ResetStatus(0);
}

int State()
{
    return gKind.State();
}

} // namespace SystemData
