/*
 * Gives the room layer table the current camera's eye, and the filter manager a point-in-volume
 * test together with the room light direction function. The volume test takes a four-component
 * point, drops its w and asks TriggerVolume.
 */
#include "app/TriggerVolumeHooks.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "hit/TriggerVolume.h"
#include "hw/math/HwGeometry.h"
#include "obj/RoomLayerTable.h"
#include "model/light/LightList.h"
#include "render/filter/cFilterManager.h"

namespace {

bool VolumeHolds(const void* volume, std::size_t size, const D3DXVECTOR3& point)
{
    return TriggerVolume::ContainsPoint(volume, size, point) != 0;
}

// The room layers' camera triggers test the current camera's eye.
bool CurrentEye(D3DXVECTOR3* eye)
{
    // Without a current camera the output stays unwritten, so a caller may read it only after
    // true.
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return false;
    *eye = Hw::Xyz(camera->View().GetEye());
    return true;
}

bool VolumeHolds4(const void* volume, std::size_t size, const D3DXVECTOR4& point)
{
    return VolumeHolds(volume, size, Hw::Xyz(point));
}

} // namespace

void InstallTriggerVolumeTests()
{
    RoomLayerTable::SetEyeSource(CurrentEye);
    // The renderer entry is set later by the game task.
    cFilterServices services;
    services.volumeTest = VolumeHolds4;
    services.selectShadow = LightList::SetRoomLightDirection;
    FilterManager().SetServices(services);
}
