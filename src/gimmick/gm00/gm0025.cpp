/*
 * Turns strikes on one capsule into a flag that lasts a single frame. Init shapes the capsule,
 * PreUpdate works the flag out afresh, and IsTouched hands it to code that holds only a cObj
 * pointer. A reader that runs before this object's PreUpdate still sees the previous frame's
 * answer.
 */
#include "gimmick/gm00/gm0025.h"

#include "gimmick/gm00/gm0050.h"

#include "hit/cDmgWk.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"

#include <atomic>

namespace {

std::atomic<gm0025::TouchQuery> gTouchQuery{nullptr};

constexpr float kCapsuleRadius = 1.4f, kCapsuleHalfLength = 0.6f;
constexpr int kCapsuleSide = 3;

} // namespace

cDmgWk* gm0025::HurtVolume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int gm0025::Init()
{
    hitByPlayer = 0;
    if (GimmickInitModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    if (cDmgWk* v = HurtVolume()) {
        v->SetCapsule(kCapsuleSide, &hitOwner, -1, D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f), kCapsuleRadius,
                      kCapsuleHalfLength);
        for (int t = 0; t < kRejectedTypes; ++t)
            v->AddRejectType(t);
    }
    return 1;
}

void gm0025::PreUpdate()
{
    hitByPlayer = 0;
    if (!cPillarHit::Pending(HurtVolume()))
        return;
    if (cGameObj* player = gPlayer) {
        const D3DXVECTOR4& a = player->Position();
        const D3DXVECTOR4& b = Position();
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        // Squares are compared, so no root is needed: an offset of (3, 0, 4) gives 25 against 36
        // and counts, (6, 0, 1) gives 37 and does not.
        if (dx * dx + dy * dy + dz * dz > kTouchRange * kTouchRange)
            return;
    }
    hitByPlayer = 1;
}

int gm0025::IsTouched(cObj* marker)
{
    if (marker == nullptr)
        return 0;
    if (TouchQuery q = gTouchQuery.load(std::memory_order_acquire))
        return q(marker);
    // The id is compared first, so the cast runs only for likely objects.
    const auto* g = marker->objId == kId ? dynamic_cast<const gm0025*>(marker) : nullptr;
    return g != nullptr ? g->IsHitByPlayer() : 0;
}

void gm0025::SetTouchQuery(TouchQuery query)
{
    gTouchQuery.store(query, std::memory_order_release);
}
