/*
 * Turns a HudId into a kind and file number and passes these to the layout cache. All three calls
 * share FileOf, so a Release names the same file as the Load of that id.
 */
#include "ui/element/HudWorkData.h"

#include "ui/element/HudId.h"
#include "ui/layout/IdDataManager.h"

namespace HudWorkData {

namespace {

bool FileOf(std::uint32_t hudId, int* kind, int* number)
{
    // The list is asked with the id as given, before the remap.
    if (HudId::HasNoLayout(hudId) != 0)
        return false;
    const std::uint32_t remapped = HudId::RemapVariant(hudId);
    *kind = HudId::GetDataKind(remapped);
    *number = HudId::GetFileNumber(remapped);
    // A negative kind means no file, though both outputs are already written.
    return *kind >= 0;
}

} // namespace

int Load(std::uint32_t hudId)
{
    int kind = 0, number = 0;
    if (!FileOf(hudId, &kind, &number) || IdDataManager::IsStarted() == 0)
        return 1;
    return IdDataManager::Request(kind, number);
}

int IsReady(std::uint32_t hudId)
{
    int kind = 0, number = 0;
    if (!FileOf(hudId, &kind, &number) || IdDataManager::IsStarted() == 0)
        return 1;
    return IdDataManager::IsReady(kind, number) != 0 ? 1 : 0;
}

int Release(std::uint32_t hudId)
{
    int kind = 0, number = 0;
    if (!FileOf(hudId, &kind, &number) || IdDataManager::IsStarted() == 0)
        return 1;
    IdDataManager::Release(kind, number);
    return 1;
}

} // namespace HudWorkData
