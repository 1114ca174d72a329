// How an effect instance enters its draw records: the ordering list and the
// 10-bit key its part number, flags and priority choose, the marks of the
// ten effect render layers, and the second-pass list.

#include "camera/CameraManager.h"
#include "esp/EspInstance.h"
#include "esp/EspManager.h"
#include "hw/app/GameFlags.h"
#include "render/OTGManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kListDistance = 115;
constexpr int kListSpecialLow = 113;
constexpr int kListSpecialHigh = 114;
constexpr int kListScreenLow = 117;
constexpr int kListScreenHigh = 119;
constexpr int kListSecondPass = 106;
constexpr int kSecondPassKey = 2;
constexpr int kScreenSplit = 50;
constexpr int kScreenLowOffset = 64;
constexpr int kSpecialSplit = 20;
constexpr int kSpecialLimit = 30;
constexpr int kNearestPriority = -64;
constexpr int kFarthestTerm = 1022;
constexpr int kTopKey = 1023;
constexpr float kDistanceScale = 10.0f;
// GameFlags word 14: every effect is drawn, visible or not.
constexpr int kOptionWord = 14;
constexpr std::uint32_t kDrawEverything = 0x8000000;
constexpr const char* kSpecialTooHigh = "特殊ＯＴ番号[%d]は29までしか使えません。";

enum eRule { kNone, kScreenLists, kLayerLists, kSpecialLists, kDistanceList };

// The distance term's key: 1023 - e, e = trunc((d - pull) x 10) less the
// priority, within 0..1022; kNone when e is below 0 or not finite.
eRule DistanceKey(float distance, float pull, int priority, int* key)
{
    const float t = (distance - pull) * kDistanceScale;
    if (!(t > -1.0f))
        return kNone; // nearer than the pull, or not a number
    int e = static_cast<int>(std::min(t, static_cast<float>(kFarthestTerm)));
    if (priority != 0)
        e = std::max(std::min(e, kFarthestTerm) - priority, 0);
    *key = kTopKey - std::min(e, kFarthestTerm);
    return kDistanceList;
}

int Priority(const EspInstance& i)
{
    return i.entry ? i.entry.S8(Ef2::kEntryPriority) : 0;
}

bool IsLayerPart(int part)
{
    return part >= EspInstance::kFirstLayerPart && part <= EspInstance::kLastLayerPart;
}

bool UsesScreenLists(const EspInstance& i)
{
    return i.partNo == EspInstance::kPartScreen || (i.flagsA & EspInstance::kA7PostLists) != 0;
}

eRule Choose(const EspInstance& i, int* list, int* key)
{
    const int c = Priority(i);
    if (UsesScreenLists(i)) {
        *list = c >= kScreenSplit ? kListScreenHigh : kListScreenLow;
        *key = c >= kScreenSplit ? c - kScreenSplit : c + kScreenLowOffset;
        return kScreenLists;
    }
    if (IsLayerPart(i.partNo)) {
        *list = EspManager::kFirstSpecialList + (EspInstance::kLastLayerPart - i.partNo);
        *key = c;
        return kLayerLists;
    }
    if ((i.flagsB & EspInstance::kB25SpecialLists) != 0) {
        *list = c >= kSpecialSplit ? kListSpecialHigh : kListSpecialLow;
        *key = c >= kSpecialSplit ? c - kSpecialSplit : c;
        return kSpecialLists;
    }
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return kNone;
    if (!GameFlags::Test(kOptionWord, kDrawEverything) &&
        camera->IsSphereVisible(D3DXVECTOR3(i.cullPos.x, i.cullPos.y, i.cullPos.z), i.radius) == 0)
        return kNone;
    *list = kListDistance;
    if (c == kNearestPriority) {
        *key = 0;
        return kDistanceList;
    }
    const D3DXVECTOR4& at = (i.flagsC & EspInstance::kC26SavedPosKey) != 0 ? i.savedPos : i.worldPos;
    const D3DXVECTOR4& eye = camera->View().GetEye();
    const float dx = at.x - eye.x, dy = at.y - eye.y, dz = at.z - eye.z;
    const float pull = i.entry ? i.entry.F32(Ef2::kEntryCameraPull) : 0.0f;
    return DistanceKey(std::sqrt(dx * dx + dy * dy + dz * dz), pull, c, key);
}

// Keys outside the table's buckets (signed priorities reach below 0 and
// past the small tables' ends) go to its first or last bucket.
int ClampKey(int list, int key)
{
    const int buckets = static_cast<int>(OTGManager::GetBucketCount(list));
    return std::clamp(key, 0, std::max(buckets - 1, 0));
}

} // namespace

int EspInstance::ChooseDrawList(int* list, int* key) const
{
    if (Choose(*this, list, key) == kNone)
        return 0;
    *key = ClampKey(*list, *key);
    return 1;
}

int EspInstance::EnterDraw(cDrawItem* record)
{
    if (record == nullptr || EspManager::DrawEntriesOpen() == 0)
        return 0;
    int list = 0, key = 0;
    const eRule rule = Choose(*this, &list, &key);
    if (rule == kNone)
        return 0;
    if (rule == kLayerLists)
        EspManager::MarkListWorker(EspManager::WorkerIndex(), EspInstance::kLastLayerPart - partNo, 1,
                                   (flagsB & kB22SceneCamera) != 0, (flagsB & kB7FloatLayer) != 0);
    if (rule == kSpecialLists && Priority(*this) >= kSpecialLimit)
        Report(kSpecialTooHigh, Priority(*this));
    drawEntry.Append(record, list, static_cast<std::uint32_t>(ClampKey(list, key)));
    return drawEntry.full ? 0 : 1;
}

int EspInstance::EnterPostList(cDrawItem* record)
{
    if (record == nullptr || EspManager::DrawEntriesOpen() == 0 || UsesScreenLists(*this) || IsLayerPart(partNo))
        return 0;
    drawEntry.Append(record, kListSecondPass, kSecondPassKey);
    return drawEntry.full ? 0 : 1;
}
