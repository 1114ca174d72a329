/*
 * Steers a small mote into its target and hands over hit points once, at the end. Launch stores
 * the target, the amount and a starting velocity, and has to come before the first Update, since a
 * mote without a target goes straight to Deliver and gives nothing. Update records the trail and
 * runs the current action: Flight moves and turns the mote until it arrives or times out, and
 * Deliver queues the points and counts up to Retire.
 */
#include "effectobj/et0017.h"

#include "effectobj/EffectActionRows.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "obj/cLinkedPartnerOps.h"

#include <cmath>

namespace {

constexpr float kDrainSpread = 0.5235988f;
constexpr float kDeliverStart = 0.3f, kDeliverStep = 0.02f;

using DrainActions = EffectActions<et0017, et0017::kId>;
constexpr DrainActions::Handler kDrainExec[DrainActions::kCount] = {&et0017::Flight, &et0017::Deliver};

D3DXVECTOR4 GoalOf(cGameObj& target)
{
    if (const cModelNode* bone = target.GetBoneCount() > 0 ? target.GetBone(0) : nullptr)
        return D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    return target.Position();
}

} // namespace

int et0017::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    Deactivate();
    UpdateMatrices();
    healTarget.Set(nullptr);
    healAmount = 0;
    SetAction(kModeNormal, kActFlight, 0, 0);
    for (D3DXVECTOR3& p : trail)
        p = D3DXVECTOR3(Position().x, Position().y, Position().z);
    return 1;
}

cGameObj* et0017::HealTarget() const
{
    return cLinkedPartnerOps::LiveObject(healTarget);
}

void et0017::Launch(cGameObj* target, int amount)
{
    if (target == nullptr)
        return;
    healTarget.Set(target);
    healAmount = amount;
    // The two angles are drawn into named values, so x takes the first random number and y the
    // second. The full kSpeed starts along +z and is then turned by them.
    const float ax = gRandom.RangeFloat(-1.0f, 1.0f), ay = gRandom.RangeFloat(-1.0f, 1.0f);
    const D3DXVECTOR3 angles(ax * kDrainSpread, ay * kDrainSpread, 0.0f);
    const D3DXVECTOR3 v = TurnByEuler(D3DXVECTOR3(0.0f, 0.0f, kSpeed), angles, EULER_ZYX);
    moteVelocity = D3DXVECTOR4(v.x, v.y, v.z, 0.0f);
}

void et0017::LaunchMarker(cObj* mote, cGameObj* target, int amount)
{
    // The id test has to come before the cast, which would be invalid on an object of another
    // class.
    if (mote != nullptr && mote->objId == kId)
        static_cast<et0017*>(mote)->Launch(target, amount);
}

void et0017::Update()
{
    if (GameFlags::Test(6, 0x10000000u))
        return;
    // Shifts from the oldest entry down, so no entry is overwritten before it has been copied.
    for (int i = kTrail - 1; i > 0; --i)
        trail[i] = trail[i - 1];
    trail[0] = D3DXVECTOR3(Position().x, Position().y, Position().z);
    DrainActions::Run(*this, kDrainExec);
}

void et0017::Flight()
{
    cGameObj* target = HealTarget();
    if (target == nullptr) {
        SetAction(kModeNormal, kActDeliver, 0, 0);
        return;
    }
    if (step == 0) {
        actionTimer = kFlightFrames;
        timer2 = 0.2f;
        step = 1;
    }
    actionTimer -= 1.0f;
    D3DXVECTOR4& p = Position();
    p.x += moteVelocity.x;
    p.y += moteVelocity.y;
    p.z += moteVelocity.z;
    const D3DXVECTOR4 goal = GoalOf(*target);
    const D3DXVECTOR3 to(goal.x - p.x, goal.y - p.y, goal.z - p.z);
    // Compares squared lengths, so 0.25 means within 0.5 units, a little more than the 0.4 the
    // mote covers in its first frame.
    if (D3DXVec3Dot(&to, &to) < kArriveSq || actionTimer <= 0.0f) {
        SetAction(kModeNormal, kActDeliver, 0, 0);
        return;
    }
    D3DXMATRIX turn;
    const D3DXVECTOR3 v(moteVelocity.x, moteVelocity.y, moteVelocity.z);
    MatrixTurnToward(&turn, v, to, D3DXVECTOR3(0.0f, 1.0f, 0.0f), timer2, 3.14159265f);
    D3DXVECTOR3 turned;
    D3DXVec3TransformNormal(&turned, &v, &turn);
    moteVelocity = D3DXVECTOR4(turned.x, turned.y, turned.z, 0.0f);
    // The turn value rises from 0.2 by 0.01 a frame, so ten turns bring it to 0.3.
    timer2 = std::min(timer2 + 0.01f, 1.0f);
}

void et0017::Deliver()
{
    // The step guards the push, so the amount is queued once however many frames the action lasts.
    if (step == 0) {
        // The hit points go through the target's queue: it adds them on
        // its own worker as its Update starts.
        if (cGameObj* target = HealTarget())
            ObjCommandQueue::Push(target, kPlayerAddHp, healAmount);
        actionTimer = kDeliverStart;
        step = 1;
    }
    actionTimer += kDeliverStep;
    if (actionTimer > 1.0f)
        Retire();
}

void et0017::PostUpdate()
{
    if (!GameFlags::Test(6, 0x10000000u))
        UpdateMatrices();
}

void et0017::Release()
{
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}
