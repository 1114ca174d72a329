#include "hw/graphic/HwDeviceResource.h"

#include "hw/debug/HwDebug.h"

#include <algorithm>
#include <list>
#include <memory>

namespace Hw {
namespace {

constexpr std::size_t kMaxResources = 0x3FFFFFFE;

std::unique_ptr<std::list<cDeviceResource*>> gResources;

std::list<cDeviceResource*>& Resources()
{
    if (!gResources)
        gResources = std::make_unique<std::list<cDeviceResource*>>();
    return *gResources;
}

} // namespace

void AddDeviceResource(cDeviceResource* resource)
{
    if (resource == nullptr)
        return;
    std::list<cDeviceResource*>& list = Resources();
    if (std::find(list.begin(), list.end(), resource) != list.end())
        return;
    if (list.size() >= kMaxResources) {
        HwDebugPrint("list<T> too long\n");
        return;
    }
    list.push_back(resource);
}

void RemoveDeviceResource(cDeviceResource* resource)
{
    if (!gResources)
        return;
    auto found = std::find(gResources->begin(), gResources->end(), resource);
    if (found != gResources->end())
        gResources->erase(found);
}

bool IsDeviceResourceListed(const cDeviceResource* resource)
{
    return gResources && std::find(gResources->begin(), gResources->end(), resource) != gResources->end();
}

int GetDeviceResourceCount()
{
    return gResources ? static_cast<int>(gResources->size()) : 0;
}

void NotifyDeviceLost(int keepSource)
{
    if (!gResources)
        return;
    for (cDeviceResource* resource : *gResources)
        resource->OnLost(keepSource);
}

void NotifyDeviceReset()
{
    if (!gResources)
        return;
    for (cDeviceResource* resource : *gResources) {
        resource->OnLost(1);
        resource->OnReset();
    }
}

int ShutdownDeviceResources()
{
    if (!gResources)
        return 0;
    for (cDeviceResource* resource : *gResources)
        resource->OnLost(0);
    gResources.reset();
    return 1;
}

} // namespace Hw
