#include "app/TriggerVolumeHooks.h"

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

bool VolumeHolds4(const void* volume, std::size_t size, const D3DXVECTOR4& point)
{
    return VolumeHolds(volume, size, Hw::Xyz(point));
}

} // namespace

void InstallTriggerVolumeTests()
{
    RoomLayerTable::SetVolumeTest(VolumeHolds);
    // The renderer entry is set later by the game task.
    cFilterServices services;
    services.volumeTest = VolumeHolds4;
    services.selectShadow = LightList::SetRoomLightDirection;
    FilterManager().SetServices(services);
}
