// Trigger volume records: the bytes and their size into the static test, the
// framed test and the placement, at points taken from the input (its centre
// field and the last twelve bytes), on a frame attached by the record itself.

#include "InputPoint.h"
#include "hit/TriggerVolume.h"
#include "hit/cHitOwner.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class cStillOwner : public cHitOwner {
public:
    cStillOwner() { D3DXMatrixIdentity(&bone); }
    bool IsRetired() const override { return false; }
    bool HasBone(int) const override { return true; }
    const D3DXMATRIX* GetBoneMatrix(int) const override { return &bone; }
    D3DXMATRIX bone;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    // An exact copy, so a read past the record is past the allocation.
    const std::vector<std::uint8_t> record(data, data + size);
    const void* volume = record.empty() ? nullptr : record.data();
    const D3DXVECTOR3 points[] = {fuzzinput::PointAt(data, size, 16),
                                  fuzzinput::PointAt(data, size, size >= 12 ? size - 12 : 0), D3DXVECTOR3(0, 0, 0)};
    cStillOwner owner;
    TriggerFrame frame;
    frame.Init();
    frame.Attach(volume, size, &owner, 0);
    for (const D3DXVECTOR3& p : points) {
        TriggerVolume::ContainsPoint(volume, size, p);
        TriggerVolume::ContainsPointInFrame(volume, size, p, frame, owner.bone);
        TriggerVolume::ContainsPointAttached(volume, size, p, frame);
    }
    D3DXMATRIX m;
    TriggerVolume::GetPlacement(volume, size, &m);
    TriggerVolume::GetWorldToLocal(volume, size, &m);
    return 0;
}
