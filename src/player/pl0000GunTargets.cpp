// The attack-target services of the striking-and-shooting weapons: the
// side limit of the kept target and the close-target note.

#include "player/pl0000.h"

#include "obj/ObjMath.h"

#include <cmath>

namespace {

constexpr float kNearRange = 8.0f;
constexpr float kNoteDistance = 60.0f;
constexpr float kNoteFrames = 10.0f;

// The attack target's lock-on point (its position for a plain object).
D3DXVECTOR4 AimPointOf(cObj* target)
{
    D3DXVECTOR4 aim = target->Position();
    if (auto* g = dynamic_cast<cGameObj*>(target))
        g->GetTargetPos(&aim);
    return aim;
}

} // namespace

void pl0000::AngleToLockTarget(float limit)
{
    if (mAttackTarget == nullptr)
        return;
    const D3DXMATRIX& inverse = InverseRotationMatrix();
    const D3DXVECTOR3 self = ObjMath::Through(Position(), inverse);
    const D3DXVECTOR3 other = ObjMath::Through(AimPointOf(mAttackTarget), inverse);
    const float x = other.x - self.x;
    const float z = other.z - self.z;
    // A point on the player has no side: it stays.
    if (x == 0.0f && z == 0.0f)
        return;
    if (std::fabs(std::atan2(x, z)) > limit)
        mAttackTarget = nullptr;
}

void pl0000::NoteNearTarget()
{
    cObj* t = mAttackTarget;
    if (t == nullptr || (t->flags.load() & cObj::kFlagAlwaysLockable) == 0)
        return;
    const D3DXVECTOR4& a = Position();
    const D3DXVECTOR4& b = t->Position();
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    if (dx * dx + dy * dy + dz * dz > kNearRange * kNearRange)
        return;
    SetNearTargetNote();
}

void pl0000::SetNearTargetNote()
{
    nearTargetNote.distance = kNoteDistance;
    nearTargetNote.frames = kNoteFrames;
}
