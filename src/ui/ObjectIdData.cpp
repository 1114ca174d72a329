/*
 * Turns an object id into a layout request and later into the matching release. The id stored in
 * the caller's record marks the held request, so the record has to last until then.
 */
#include "ui/ObjectIdData.h"

#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdDataNames.h"

namespace {

constexpr int kObjectLayoutKind = 5;
constexpr std::uint32_t kNoObject = 0xFFFFFFFFu;
// Both ends belong to the range: 0x20000 and 0x2FFFF are refused, while 0x1FFFF and 0x30000 go on
// to the file check.
constexpr std::uint32_t kEnemyFirst = 0x20000u, kEnemyLast = 0x2FFFFu;

int ObjectLayoutNumber(std::uint32_t id)
{
    return static_cast<int>(id);
}

} // namespace

int RequestObjectIdData(cObjectIdData* out, std::uint32_t objectId)
{
    if (out == nullptr || objectId == kNoObject || (objectId >= kEnemyFirst && objectId <= kEnemyLast))
        return 0;
    if (LayoutFileExists(kObjectLayoutKind, ObjectLayoutNumber(objectId)) == 0)
        return 0;
    out->objectId = objectId;
    IdDataManager::Request(kObjectLayoutKind, ObjectLayoutNumber(objectId), nullptr, 0);
    return 1;
}

void ReleaseObjectIdData(cObjectIdData* data)
{
    if (data == nullptr || data->objectId == kNoObject)
        return;
    if (LayoutFileExists(kObjectLayoutKind, ObjectLayoutNumber(data->objectId)) != 0)
        IdDataManager::Release(kObjectLayoutKind, ObjectLayoutNumber(data->objectId));
    // Forgetting the id makes a second release of the same record do nothing.
    data->objectId = kNoObject;
}
