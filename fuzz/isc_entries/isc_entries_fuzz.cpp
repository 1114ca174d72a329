// "isc" camera trigger entries: load the member from a ".dat" pack, test the
// camera against every loaded entry's volumes, then switch on the entries'
// room layers and query them as the object system does.

#include "Inside.h"
#include "fixtures/DatWriter.h"
#include "obj/RoomLayerTable.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kOwner = 5;

const std::uint8_t* gFile = nullptr;
std::size_t gFileSize = 0;

bool EyeAtOrigin(D3DXVECTOR3* eye)
{
    *eye = D3DXVECTOR3(0.5f, 0, 0);
    return true;
}

// A volume is a point; the eye is inside when its x lies within a unit.
bool NearPoint(const void* volume, std::size_t size, const D3DXVECTOR3& p)
{
    fuzzcheck::Inside(gFile, gFileSize, volume, size);
    if (size < 12)
        return false;
    float v[3];
    std::memcpy(v, volume, sizeof v);
    return v[0] - p.x < 1.0f && p.x - v[0] < 1.0f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    RoomLayerTable::Reset();
    RoomLayerTable::SetEyeSource(EyeAtOrigin);
    RoomLayerTable::SetVolumeTest(NearPoint);
    const fixtures::Bytes pack =
        fixtures::BuildDat({{"cam", "isc", fixtures::Bytes(data, data + size)}, {"other", "wmb", fixtures::Bytes(8, 1)}});
    // The member is copied into the pack; the entries must point inside the pack.
    gFile = pack.data();
    gFileSize = pack.size();
    RoomLayerTable::Load({kOwner, pack.data(), static_cast<std::uint32_t>(pack.size())});
    for (int i = 0; i < RoomLayerTable::kEntryCount; ++i) {
        const LayerTriggerEntry& e = RoomLayerTable::GetEntry(i);
        if ((e.flags & RoomLayerTable::kInUse) == 0)
            continue;
        fuzzcheck::Inside(gFile, gFileSize, e.volumes, e.volumesSize);
        if (e.switchList)
            fuzzcheck::Inside(gFile, gFileSize, e.switchList, e.switchListSize);
        if (e.thirdList)
            fuzzcheck::Inside(gFile, gFileSize, e.thirdList, e.thirdListSize);
        if (!RoomLayerTable::CameraInside(e.volumes, e.volumesSize))
            continue;
        for (std::uint32_t id : e.roomIds) {
            if (id == 0)
                continue;
            RoomLayerTable::SetLayer(id, e.flags & 0xFFFF);
            RoomLayerTable::SetLayer(id, id >> 12);
            RoomLayerTable::IsLayerEnabled(id, e.flags >> 16);
            RoomLayerTable::IsLayerEnabled(id, 0xFFFF);
            RoomLayerTable::FindSet(static_cast<int>(id % 7) - 1, id);
        }
    }
    RoomLayerTable::SuspendOwner(kOwner);
    RoomLayerTable::ResumeOwner(kOwner);
    RoomLayerTable::RemoveOwner(kOwner);
    return 0;
}
