#include "save/SaveOperations.h"

#include "hw/app/GameFlags.h"
#include "save/HwAchievements.h"
#include "save/SaveData.h"
#include "save/ServiceLayer.h"
#include "scene/GameProgress.h"

#include <algorithm>
#include <iterator>

namespace {

// Operations and their request kinds and storage modes.
constexpr int kOpSystemSave = 3, kKindSystem = 1;
constexpr int kOpChapterList = 5, kKindChapterList = 3;
constexpr int kOpChapterSave = 7, kKindChapterSave = 4;
constexpr int kOpCheckpoint = 9, kKindCheckpoint = 5;
constexpr int kOpSlotDelete = 13, kKindSlotDelete = 7;
constexpr int kOpSlotCopy = 17, kKindSlotCopy = 9;
constexpr int kOp21 = 21;
constexpr std::uint32_t kBit31 = 0x80000000u, kBit30 = 0x40000000u, kBit29 = 0x20000000u;
constexpr int kModeRead = 1, kModeWrite = 2;

constexpr int kSceneWord = 2;
constexpr std::uint32_t kInRoom = 0x1000;
constexpr int kUntimedRooms[] = {0x000, 0xA30, 0xA50, 0xA60, 0xA70, 0xA80};
constexpr std::uint32_t kPlayTimeMax = 0xFFFFFFFFu;

struct cLayerState {
    int layerFlag = 0;
};

cLayerState gLayer;

int Start(int operation, int kind, int mode)
{
    return SaveIsIdle() ? SaveStart(operation, kind, mode) : 0;
}

} // namespace

std::uint32_t GetDeclaredStorage()
{
    return ServiceStorageTotal();
}

int DeclareSaveStorage()
{
    ResetSaveServices();
    ServiceResetStorageTotal();
    ServiceDeclareStorage(kSaveStorageBytes, 0, 1);
    return 1;
}

int RequestSaveCheckpoint()
{
    // A busy layer would take a retry mark and answer 1; it is never busy.
    return Start(kOpCheckpoint, kKindCheckpoint, kModeWrite);
}

int IsSaveIdle()
{
    return SaveIsIdle();
}

int StartSystemSave(int type)
{
    if (type < 0 || type > 2)
        return 0;
    return Start(kOpSystemSave, kKindSystem, type == 2 ? kModeWrite : kModeRead);
}

int StartChapterListRead()
{
    return Start(kOpChapterList, kKindChapterList, kModeRead);
}

int StartChapterSave(int mode)
{
    if (mode != 0 && mode != 1)
        return 0;
    return Start(kOpChapterSave, kKindChapterSave, mode == 0 ? kModeRead : kModeWrite);
}

int StartSlotDelete(int slot)
{
    static_cast<void>(slot);
    return Start(kOpSlotDelete, kKindSlotDelete, kModeWrite);
}

int StartSlotCopy(int mode, int value)
{
    static_cast<void>(value);
    return Start(kOpSlotCopy, kKindSlotCopy, mode);
}

int StartOperation21()
{
    return Start(kOp21, 0, 0);
}

void SetSaveLayerFlag(int on)
{
    gLayer.layerFlag = on != 0 ? 1 : 0;
}

int GetSaveLayerFlag()
{
    return gLayer.layerFlag;
}

void ResetSaveServices()
{
    gLayer.layerFlag = 0;
}

int IsSaveBusy()
{
    return SaveIsIdle() ? 0 : 1;
}

void SavePlayTimeStep()
{
    if (!GameFlags::Test(kSceneWord, kInRoom))
        return;
    const int room = cGameProgress::GetCurrentRoom();
    if (std::find(std::begin(kUntimedRooms), std::end(kUntimedRooms), room) != std::end(kUntimedRooms))
        return;
    if (gGameProgress.playTime != kPlayTimeMax)
        ++gGameProgress.playTime;
}

void SaveFrameStep()
{
    SavePlayTimeStep();
    SavePump();
}

int UnlockAchievement(int index)
{
    return IsUserSignedIn() ? AchievementUnlock(index) : 0;
}

void InitProgressAtStart()
{
    if (IsUserSignedIn()) {
        cGameProgress::Clear();
        if (!GetPlatformSettingsFlag()) {
            gGameProgress.optionsB |= kBit30 | kBit29;
            gGameProgress.optionsA |= kBit31 | kBit29;
        }
    } else {
        cGameProgress::ResetKeepOptions();
    }
    cGameProgress::ApplyDisplaySettings();
}
