// Lights: the first input byte chooses. Bit 0 clear: the rest is a room's
// light file, registered, stepped, asked for models' lights and for its
// light-environment records, then removed. Bit 0 set: the rest is cut-scene
// light data, set and stepped at the light set number of the byte's upper
// bits. Refused data must register nothing; nothing may read past the
// input.

#include "model/light/LightList.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

int gLightSet = 0;

void Select()
{
    cLightQuery q;
    for (int i = 0; i < 4; ++i) {
        q.mask = i == 3 ? 0x80000001u : 1u << i;
        q.radius = static_cast<float>(i);
        q.centre = D3DXVECTOR3(static_cast<float>(i), 0.0f, 0.0f);
        LightPair pair;
        LightList::SelectForModel(q, &pair);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cLightListServices services;
    services.areaRoom = [] { return 0x120; };
    services.eventRoot = [] { return gLightSet; };
    LightList::SetServices(services);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    const std::uint8_t choice = data[0];
    // A copy of exactly the rest's size, so that any read past it shows.
    const std::vector<std::uint8_t> rest(data + 1, data + size);
    const void* bytes = rest.empty() ? nullptr : rest.data();
    LightList::Init();
    LightList::Clear();
    if ((choice & 1) == 0) {
        LightList::RegisterRoom(0x120, bytes, rest.size());
        LightList::Update(1);
        Select();
        LightList::SetRoomLightDirection(choice >> 1);
        LightList::CreateRoomLight(0x120, choice >> 1);
        LightList::RemoveRoom(0x120);
    } else {
        gLightSet = choice >> 2;
        LightList::SetObjectSource((choice >> 1) & 1);
        LightList::SetCutSceneData(bytes, rest.size());
        LightList::Update(1);
        Select();
        LightList::ApplyCutSceneObjects();
        LightList::Update(1);
        LightList::Reset();
    }
    LightList::ClearForScene();
    LightList::Release();
    return 0;
}
