/*
 * Keeps a list of the objects that must react when the graphics device is lost or reset, and calls
 * them in the order they were added. The list is created by the first registration and holds plain
 * pointers it does not own, so an object must be removed before it is destroyed.
 */
#include "hw/graphic/HwDeviceResource.h"

#include "hw/debug/HwDebug.h"

#include <algorithm>
#include <list>
#include <memory>

namespace Hw {
namespace {

constexpr std::size_t kMaxResources = 0x3FFFFFFE;

std::unique_ptr<std::list<cDeviceResource*>> resourceList;

std::list<cDeviceResource*>& Resources()
{
    if (!resourceList)
        resourceList = std::make_unique<std::list<cDeviceResource*>>();
    return *resourceList;
}

} // namespace

void AddDeviceResource(cDeviceResource* resource)
{
    if (resource == nullptr)
        return;
    std::list<cDeviceResource*>& list = Resources();
    // A second entry would make each notification reach the object twice.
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
    // Makes removal harmless after shutdown has dropped the list.
    if (!resourceList)
        return;
    auto found = std::find(resourceList->begin(), resourceList->end(), resource);
    if (found != resourceList->end())
        resourceList->erase(found);
}

bool IsDeviceResourceListed(const cDeviceResource* resource)
{
    return resourceList && std::find(resourceList->begin(), resourceList->end(), resource) != resourceList->end();
}

int GetDeviceResourceCount()
{
    return resourceList ? static_cast<int>(resourceList->size()) : 0;
}

void NotifyDeviceLost(int keepSource)
{
    if (!resourceList)
        return;
    // The loop walks the live list, so OnLost must not remove its own entry; the same holds for
    // the loops below.
    for (cDeviceResource* resource : *resourceList)
        resource->OnLost(keepSource);
}

void NotifyDeviceReset()
{
    if (!resourceList)
        return;
    for (cDeviceResource* resource : *resourceList) {
        // Called first so that each object gets OnLost before OnReset even without an earlier
        // NotifyDeviceLost.
        resource->OnLost(1);
        resource->OnReset();
    }
}

int ShutdownDeviceResources()
{
    if (!resourceList)
        return 0;
    for (cDeviceResource* resource : *resourceList)
        resource->OnLost(0);
    // Frees the list only, not the objects; a later registration starts a new one.
    resourceList.reset();
    return 1;
}

} // namespace Hw
