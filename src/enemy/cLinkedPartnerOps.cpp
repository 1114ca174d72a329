/*
 * Finds a live object's partner interface by casting across its class, treating retired objects as
 * absent, and works out where the player stands for a hold.
 */
#include "enemy/cLinkedPartnerOps.h"

#include "hw/math/HwAngle.h"
#include "obj/cGameObj.h"
#include "sound/cObjRef.h"

#include <cmath>

cLinkedPartnerOps* LinkedPartnerOps(cGameObj* object)
{
    return object != nullptr && !object->IsRetired() ? dynamic_cast<cLinkedPartnerOps*>(object) : nullptr;
}

void PartnerStandPoint(cGameObj& partner, int side, D3DXVECTOR4* position, float* yaw)
{
    constexpr float kAhead = 83.0f, kUp = 1.0f, kSideTurn = 2.0943952f, kFaceBack = 3.14159265f;
    const float turn = side == 1 ? -kSideTurn : side == 2 ? kSideTurn : 0.0f;
    // With yaw 0 and side 1 the heading is -120 degrees: the offset is about (-71.9, 1, -41.5) and
    // the player's yaw becomes 60 degrees.
    const float heading = WrapAngle(partner.Angles().y + turn);
    const D3DXVECTOR4& at = partner.Position();
    *position = D3DXVECTOR4(at.x + std::sin(heading) * kAhead, at.y + kUp, at.z + std::cos(heading) * kAhead, 1.0f);
    *yaw = WrapAngle(heading + kFaceBack);
}

cGameObj* cLinkedPartnerOps::LiveObject(const cObjRef& ref)
{
    auto* o = dynamic_cast<cGameObj*>(ref.Get());
    return o != nullptr && !o->IsRetired() ? o : nullptr;
}
