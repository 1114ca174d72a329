#include "app/DevSave.h"

#include "app/AppStartup.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/os/DevSettings.h"
#include "save/ChapterData.h"
#include "save/ContinueData.h"
#include "save/SaveRecord.h"
#include "save/SaveSequencer.h"
#include "scene/Checkpoint.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"

#include <cmath>
#include <cstdio>

namespace DevSave {
namespace {

enum ePhase : int { kOff, kPlaying, kContinueSaving, kSystemSaving, kSlotSaving, kDone };

struct cDevSave {
    int phase = kOff;
    int frame = 0;
    int slot = 0;
    int played = 0;
};

cDevSave gSave;

const char* SlotStatusName(std::uint32_t status)
{
    switch (status) {
    case ChapterData::kSlotValid: return "valid";
    case ChapterData::kSlotCorrupt: return "corrupt";
    default: return "empty";
    }
}

void LogContinue(const char* what, const std::uint8_t* record)
{
    char text[128];
    if (record != nullptr)
        HwDebugPrint("[DevSave] %s: %s", what, DescribeChapterRecord(record, text, sizeof text));
    else
        HwDebugPrint("[DevSave] %s: none (result %d)", what, ContinueData::GetResult());
}

void ReadSlots()
{
    if (!RequestEnumerateChapters(0)) {
        HwDebugNotice("[DevSave] the chapter slots cannot be read (no save folder)");
        return;
    }
    AppWaitForSave();
    int files = 0;
    for (int i = 0; i < ChapterData::kSlots; ++i) {
        const std::uint32_t status = ChapterData::GetSlotStatus(i);
        if (status == ChapterData::kSlotEmpty)
            continue;
        ++files;
        HwDebugPrint("[DevSave] slot %02d %s", i, SlotStatusName(status));
    }
    HwDebugPrint("[DevSave] chapter slots read: %d with a file", files);
}

void ReadSaveKey()
{
    const char* value = DevSettings::GetString("DEV_SAVE");
    if (value == nullptr)
        return;
    int frame = 0, slot = 0;
    char tail = 0;
    if (std::sscanf(value, "%d %d %c", &frame, &slot, &tail) != 2 || frame < 0 || slot < 0 ||
        slot >= ChapterData::kSlots) {
        HwDebugPrint("[DevSave] [DEV_SAVE] %s: not a frame and a slot 0-29", value);
        return;
    }
    gSave.phase = kPlaying;
    gSave.frame = frame;
    gSave.slot = slot;
}

} // namespace

void AfterStartupLoad()
{
    gSave = cDevSave{};
    HwDebugPrint("[DevSave] brightness %.3f", gGameProgress.displayLevel);
    LogContinue("continue", ContinueData::GetRecord());
    ReadSaveKey();
    const bool slots = DevSettings::GetBool("DEV_SLOTS", 0) != 0;
    if ((slots || gSave.phase != kOff) && !ChapterData::IsAllocated() &&
        !ChapterData::Allocate(Hw::GetGameHeap(Hw::kHeapGlobal)))
        HwDebugNotice("[DevSave] no room for the chapter slots");
    if (slots)
        ReadSlots();
    if (DevSettings::Find("DEV_BRIGHTNESS") != nullptr) {
        const float level = DevSettings::GetFloat("DEV_BRIGHTNESS", 0.0f);
        if (std::isfinite(level)) {
            gGameProgress.displayLevel = level;
            cGameProgress::ApplyDisplaySettings();
            HwDebugPrint("[DevSave] brightness set to %.3f", gGameProgress.displayLevel);
        }
    }
}

// DevSave::Step. In: the scene manager's state, the save sequencer's
// idleness. State: frames of play counted, the phase of the save. Out: the
// checkpoint captured once, then the system and the slot saves asked for
// one after the other, and the result logged.
void Step()
{
    switch (gSave.phase) {
    case kPlaying:
        if (SceneManager::GetState() != SceneManager::kStatePlay || gSave.played++ < gSave.frame)
            break;
        WriteCheckpointHere();
        HwDebugPrint("[DevSave] checkpoint at play frame %d", gSave.frame);
        gSave.phase = kContinueSaving;
        break;
    case kContinueSaving:
        if (IsSaveIdle() && RequestSaveCheckpoint())
            gSave.phase = kSystemSaving;
        break;
    case kSystemSaving:
        if (IsSaveIdle() && RequestSaveChapter(gSave.slot))
            gSave.phase = kSlotSaving;
        break;
    case kSlotSaving: {
        if (!IsSaveIdle())
            break;
        char text[128];
        const std::uint8_t* record = ChapterData::GetSlotRecord(gSave.slot);
        HwDebugPrint("[DevSave] saved slot %02d (%s): brightness %.3f%s%s", gSave.slot,
                     SlotStatusName(ChapterData::GetSlotStatus(gSave.slot)), gGameProgress.displayLevel,
                     record != nullptr ? "; " : "", record != nullptr ? DescribeChapterRecord(record, text, sizeof text) : "");
        gSave.phase = kDone;
        break;
    }
    default:
        break;
    }
}

} // namespace DevSave
