#include "obj/StunMarker.h"

#include "obj/ChildFanOut.h"
#include "obj/ObjManager.h"

#include <atomic>

namespace StunMarker {
namespace {

std::atomic<Start> gStart{nullptr};

} // namespace

void SetStart(Start start)
{
    gStart.store(start, std::memory_order_release);
}

void Update(cGameObj& owner, cObjRef& slot, bool stunned, float height)
{
    if (!stunned) {
        RetireChild(slot);
        return;
    }
    cObj* marker = slot.Get();
    const bool made = marker == nullptr;
    if (made) {
        marker = ObjManager::Create(kMarkerId, nullptr, -1);
        slot.Set(marker);
    }
    if (marker == nullptr)
        return;
    const D3DXMATRIX& r = owner.RotationMatrix();
    const D3DXVECTOR3 up = D3DXVECTOR3(r.m[1][0], r.m[1][1], r.m[1][2]) * height;
    const D3DXVECTOR4& at = owner.Position();
    marker->Position() = D3DXVECTOR4(at.x + up.x, at.y + up.y, at.z + up.z, 1.0f);
    marker->Angles() = owner.Angles();
    marker->SetRotationMatrix(r);
    marker->RebuildInverseRotation();
    if (made)
        if (Start start = gStart.load(std::memory_order_acquire))
            start(marker);
}

} // namespace StunMarker
