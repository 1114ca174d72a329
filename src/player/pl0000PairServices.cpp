// The paired-action services the holds and scripted moves call: the hand
// weapon stowed, the player placed by its partner, the pair props released.

#include "player/pl0000.h"

#include "weapon/cPlayerWeapon.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

// Command 0 for the hand codes 2, 3 and 16; 6 and 14 by their variant.
void pl0000::StowWeaponForPair()
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    auto* hand = dynamic_cast<cPlayerWeapon*>(mWeaponObj[sets.GetActiveSet()][0]);
    if (hand == nullptr)
        return;
    const int code = sets.GetActiveWeapon(0);
    if (code == 2 || code == 3 || code == 16)
        hand->SetMotion(0);
    else if (code == 6 || code == 14)
        hand->SetMotion(sets.GetVariant(sets.GetActiveSet(), 0) == 1 ? 1 : 0);
}

// The player set `distance` ahead of the partner (b units along its
// facing, a to its side, c the largest distance it moves, d the share of
// the way), facing it; flag 1 turns the partner toward the player too.
void pl0000::AlignToPartner(cObj* partner, float a, float b, float c, float d, int flag)
{
    auto* p = dynamic_cast<cGameObj*>(partner);
    if (p == nullptr)
        return;
    const float yaw = p->Angles().y;
    const float s = std::sin(yaw), co = std::cos(yaw);
    const D3DXVECTOR4 goal(p->Position().x + s * b + co * a, Position().y, p->Position().z + co * b - s * a, 1.0f);
    D3DXVECTOR4 step(goal.x - Position().x, 0.0f, goal.z - Position().z, 0.0f);
    const float length = std::sqrt(step.x * step.x + step.z * step.z);
    const float share = std::clamp(d, 0.0f, 1.0f);
    float scale = share;
    if (length * share > c && length > 0.0f)
        scale = c / length;
    Position().x += step.x * scale;
    Position().z += step.z * scale;
    SetTargetAngleToPos(p->Position());
    Angles().y = targetAngle;
    if (flag != 0) {
        p->SetTargetAngleToPos(Position());
        p->Angles().y = p->targetAngle;
    }
}

void pl0000::ReleasePairProps()
{
    for (cObj*& o : mPairedProp)
        if (o != nullptr) {
            o->Deactivate();
            o->Retire();
            o = nullptr;
        }
}
