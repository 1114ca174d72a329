/*
 * Takes a prop through appearing, being carried and being thrown. The static calls for picking up,
 * raising, lowering and throwing only set an action and a step; the work is done in Appearance,
 * Carried and Thrown, which advance through the shared step word. Carried goes to the break action
 * when the player or its hold is gone, Thrown when it hits something or its time runs out. Both
 * keep the body push flag cleared, while Appearance sets it.
 */
#include "effectobj/et0024Family.h"

#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "obj/ObjEffectPort.h"


namespace et0024_rows {

constexpr int kPlayerEffect = 232;
constexpr float kCarryBlend = 20.0f;
constexpr float kCarryFrames = 30.0f, kCarryHold = 60.0f;
constexpr float kThrowFrames = 30.0f, kThrownFlightFrames = 150.0f;
constexpr float kThrowUp = 1.5f, kFlightRadius = 3.0f, kFlightReach = 5.0f;
constexpr float kSpin = 0.0523599f;
constexpr int kFlightType = 269, kFlightPower = 1000;

et0024* AsEt0024(cGameObj* prop)
{
    // The cast is checked as well as the id, so an object with this id but of another class gives
    // null.
    return prop != nullptr && prop->objId == et0024::kId ? dynamic_cast<et0024*>(prop) : nullptr;
}


} // namespace et0024_rows

void et0024::Break(cGameObj* prop)
{
    using namespace et0024_rows;
    if (et0024* p = AsEt0024(prop))
        p->cBreakableProp::Break();
}

void et0024::Pickup(cGameObj* prop)
{
    if (prop == nullptr)
        return;
    prop->hp = 0;
    prop->flags.fetch_and(~kFlagBodyPush);
    prop->SetAction(0, kCarryAction, 0, 0);
}

void et0024::CarryRaise(cGameObj* prop)
{
    if (prop != nullptr) {
        prop->hp = 0;
        prop->flags.fetch_and(~kFlagBodyPush);
        prop->SetAction(0, kCarryAction, kCarryRaiseStep, 0);
    }
}

void et0024::CarryLower(cGameObj* prop)
{
    if (prop != nullptr) {
        prop->hp = 0;
        prop->flags.fetch_and(~kFlagBodyPush);
        prop->SetAction(0, kCarryAction, kCarryLowerStep, 0);
    }
}

void et0024::Throw(cGameObj* prop)
{
    if (prop != nullptr)
        prop->SetAction(0, kThrowAction, 0, 0);
}

void et0024::Appearance()
{
    using namespace et0024_rows;
    // Set again every frame and cleared below during a paired action, so the push comes back by
    // itself once that action ends.
    flags.fetch_or(kFlagBodyPush);
    if (CheckReset())
        return;
    const cPairedPropWords* w = PlayerWords();
    if (w != nullptr && w->PairedActionActive != 0)
        flags.fetch_and(~kFlagBodyPush);
    switch (step) {
    case 0:
        PlayOwnMotion(0, true);
        StartOwnEffect(&motionEffects.effectA, kId, 0, 4);
        ObjCallEffectOnObject(kPlayerBank, kPlayerEffect, &timeScaleHandle, this, 0, this, 0);
        step = 1;
        actionTimer = kAppearFrames;
        // Falls through so that the motion gets its first update in the frame it starts.
        [[fallthrough]];
    case 1:
        // Held at 1 while the motion plays and dropped in the frame it ends.
        damageFree[1] = 1;
        if (motion.Update() != 0) {
            step = 2;
            damageFree[1] = 0;
        } else {
            FadeIn(kFadeStep);
        }
        break;
    case 2:
        actionTimer = 2.0f;
        occlusionFadeOn = 1;
        step = 3;
        [[fallthrough]];
    case 3:
        if (RunTail())
            return;
        break;
    default: break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void et0024::Carried()
{
    using namespace et0024_rows;
    flags.fetch_and(~kFlagBodyPush);
    timeScale = timeScaleHandle.SetChannel(1);
    // The player gone or its hold let go (the word is the player's frame
    // before, so the pick-up's own frame is not read).
    const cPairedPropWords* w = PlayerWords();
    // Missing player words do not count as a release; only a carryHold of 0 after step 0 does.
    if (gPlayer == nullptr || (step > 0 && w != nullptr && w->carryHold == 0)) {
        SetAction(0, kBreakAction, 0, 0);
        return;
    }
    switch (step) {
    case 0:
        PlayOwnMotion(1, true);
        actionTimer = kCarryFrames;
        timer2 = kCarryHold;
        hp = 0;
        // Turning the fade off alone could leave the prop partly transparent, so the alpha goes
        // back to full too.
        occlusionFadeOn = 0;
        occludedAlpha = 1.0f;
        step = 1;
        break;
    // Steps 2 and 4 start a motion and move on to 3 and 5, where the default branch advances it.
    case 2:
        // The first raise starts without a blend; clearing the flag gives later ones the 20-frame
        // blend.
        PlayOwnMotion(4, false, 0, firstCarry != 0 ? 0.0f : kCarryBlend);
        firstCarry = 0;
        step = 3;
        break;
    case 4:
        PlayOwnMotion(2, false, 0, kCarryBlend);
        step = 5;
        break;
    default: motion.Update(); break;
    }
}

void et0024::Thrown()
{
    using namespace et0024_rows;
    flags.fetch_and(~kFlagBodyPush);
    previousPosition = Position();
    switch (step) {
    case 0:
        PlayOwnMotion(3, false);
        actionTimer = kThrowFrames;
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        return;
    case 2:
        Detach(0);
        // The flight starts from the player's pose, 1.5 along the second row of its rotation
        // matrix: for an upright player at height 0 that is height 1.5. Without a player the prop
        // keeps its own pose.
        if (gPlayer != nullptr) {
            SetRotationMatrix(gPlayer->RotationMatrix());
            RebuildInverseRotation();
            Angles() = gPlayer->Angles();
            const D3DXMATRIX& m = gPlayer->RotationMatrix();
            const D3DXVECTOR4 p = gPlayer->Position();
            Position() = D3DXVECTOR4(p.x + m._21 * kThrowUp, p.y + m._22 * kThrowUp, p.z + m._23 * kThrowUp, 1.0f);
        }
        actionTimer = kThrownFlightFrames;
        if (attackVolume != nullptr)
            attackVolume->hit.store(0);
        step = 3;
        return;
    default: break;
    }
    bool done = false;
    if (attackVolume != nullptr) {
        attackVolume->SetTypePower(kFlightType, kFlightPower, 0.0f);
        attackVolume->SetSphere(1, &hitOwner, Position(), kFlightRadius);
        done = attackVolume->hit.load() != 0;
    }
    if (cModelNode* root = GetBone(0)) {
        // 0.0523599 radians is 3 degrees, so at time scale 1 a full turn takes 120 frames. The
        // spin goes to the root bone and leaves the object's own rotation, set at launch, alone.
        root->rotation.x = WrapAngle(root->rotation.x + kSpin * timeScale);
        root->rotation.z = WrapAngle(root->rotation.z + kSpin * timeScale);
    }
    const D3DXVECTOR4 f = PairedProp::ForwardOf(*this);
    Position() = Position() + f * timeScale;
    centre = Position();
    if (wallQuery != nullptr && !done) {
        // Probes 5 ahead of the position already moved this frame, so the prop breaks before it
        // reaches the wall.
        const D3DXVECTOR4 from = Position();
        const D3DXVECTOR4 to = from + f * kFlightReach;
        done = wallQuery->TestSegment(from, to, 0, 0) != 0;
    }
    // Counts scaled time: the 150 frames become 300 at time scale 0.5.
    actionTimer -= timeScale;
    if (done || actionTimer <= 0.0f)
        SetAction(0, kBreakAction, 0, 0);
}
