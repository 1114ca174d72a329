// Room place areas: the input is a pack; its "plc" member is loaded as a
// room's areas, then stepped and asked for the best area and the kind at
// points taken from the input.

#include "InputPoint.h"
#include "file/cDatPack.h"
#include "obj/place/PlaceAreaManager.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

bool PlayerAtOrigin(D3DXVECTOR3* out)
{
    *out = D3DXVECTOR3(0, 0, 0);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::vector<std::uint8_t> pack(data, data + size);
    cPlaceAreaServices services;
    services.playerPosition = PlayerAtOrigin;
    PlaceAreaManager::SetServices(services);
    PlaceAreaManager::Reset();
    const cDatPack view(pack.empty() ? nullptr : pack.data(), static_cast<std::uint32_t>(size));
    PlaceAreaManager::LoadRoom(0x200, view);
    const D3DXVECTOR3 points[] = {fuzzinput::PointAt(data, size, size >= 12 ? size - 12 : 0),
                                  fuzzinput::PointAt(data, size, 0x40), D3DXVECTOR3(0, 0, 0)};
    for (int frame = 0; frame < 4; ++frame) {
        PlaceAreaManager::Update();
        for (const D3DXVECTOR3& p : points) {
            PlaceAreaManager::FindBestAt(p);
            PlaceAreaManager::GetKindAt(p);
        }
    }
    PlaceAreaManager::Reset();
    return 0;
}
