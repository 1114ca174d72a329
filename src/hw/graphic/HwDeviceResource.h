#pragma once
// Objects that hold video memory and must give it back before the device is
// reset, and the list the device walks around a reset. The list has no lock:
// it is changed on the main thread and by target switching on the draw
// worker, which never runs during a reset.

namespace Hw {

class cDeviceResource {
public:
    virtual ~cDeviceResource() = default;
    // Recreates the device object from the stored creation parameters.
    virtual int OnReset() = 0;
    // Releases the device object; keepSource 0 also drops any system-memory
    // copy. Must tolerate being called on an already released object.
    virtual void OnLost(int keepSource) = 0;
};

// Appends unless already listed.
void AddDeviceResource(cDeviceResource* resource);
// Unlinks the first node holding it; harmless when it is not listed.
void RemoveDeviceResource(cDeviceResource* resource);
bool IsDeviceResourceListed(const cDeviceResource* resource);
int GetDeviceResourceCount();
// OnLost(keepSource) on every listed resource in list order.
void NotifyDeviceLost(int keepSource);
// OnLost(1) then OnReset on every listed resource in list order.
void NotifyDeviceReset();
// OnLost(0) on every listed resource, then forgets the list. 0 when there was
// no list.
int ShutdownDeviceResources();

} // namespace Hw
