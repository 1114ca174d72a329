/*
 * Moves a small creature by a velocity that its current action changes and Update then adds to the
 * position. Init records the home point, starts the carried effect and sets up two collision
 * queries, the second of which Probe uses to push the creature along its own y axis. Each action
 * works through phases held in step, beginning at 0, and shares the one timer that Update advances
 * after the action has run. Scatter leads into Wander, which gives way to Flee when the player is
 * near, and Flee returns to Wander. Release must end the carried effect before the base class lets
 * the object go.
 */
#include "effectobj/et0050.h"

#include "effectobj/EffectActionRows.h"
#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <algorithm>
#include <cmath>

namespace {

using WanderActions = EffectActions<et0050, et0050::kId>;
// The order is the action number passed to SetAction: 1 is Wander and 3 is Flee, so moving an
// entry changes what those calls start.
constexpr WanderActions::Handler kWanderExec[WanderActions::kCount] = {
    &et0050::Scatter, &et0050::Wander, &et0050::Wait, &et0050::Flee, &et0050::Vanish};

// A full fade from 1 to 0 takes 34 updates; the step is not multiplied by the time scale.
constexpr float kFadeStep = 0.03f;

float WanderLength(const D3DXVECTOR4& v)
{
    const D3DXVECTOR3 xyz = Hw::Xyz(v);
    return D3DXVec3Length(&xyz);
}

} // namespace

cColck* et0050::Query(int n) const
{
    return static_cast<cColck*>(Member(ObjMem::Colck, n));
}

int et0050::Init()
{
    timer = 0.0f;
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    home = Position();
    drift[0] = drift[1] = drift[2] = 0.0f;
    if (PlaceholderModel(*this) == 0)
        return 0;
    // Kept inactive while the model, the queries and the effect are set up, then activated at the
    // end. A missing placeholder model returns before any of that.
    Deactivate();
    UpdateMatrices();
    SetMeshFlag2(1);
    if (cColck* sweep = Query(0))
        sweep->BeginAttackSweep(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.4f, 0, &colOwner, 0, 0);
    if (cColck* probe = Query(1))
        probe->BeginOwnerQuery(&colOwner, 0, 0);
    if (motion.GetMotion().IsValid())
        motion.Update();
    EspManager::CallEffectOnObject(kPlayerBank, kCarriedEffect, &timeScaleHandle, this, 0, this, 0);
    SetAction(kModeNormal, 0, 0, 0);
    Activate();
    flags.fetch_or(kFlagBodyPush);
    return 1;
}

bool et0050::PlayerWithin(float reach)
{
    // Compares squared distances, which saves a square root. Without a player the answer is false,
    // so nothing flees.
    return gPlayer != nullptr && Hw::DistanceSq(gPlayer->Position(), Position()) < reach * reach;
}

void et0050::Limit(float length)
{
    // Shortens the velocity without turning it: with a limit of 0.07, (0.14, 0, 0) is scaled by
    // 0.5. The division is reached only when l exceeds the limit, so a zero velocity is left
    // alone.
    const float l = WanderLength(velocity);
    if (l > length) {
        const float k = length / l;
        velocity.x *= k;
        velocity.y *= k;
        velocity.z *= k;
    }
}

void et0050::Update()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseOther))
        return;
    timeScale = timeScaleHandle.SetChannel(3);
    WanderActions::Run(*this, kWanderExec);
    // The halving makes a jump at the threshold: a scale of 0.8 moves by 0.4 of the velocity, a
    // scale of 0.81 by 0.81.
    const float k = timeScale <= 0.8f ? timeScale * 0.5f : timeScale;
    D3DXVECTOR4& p = Position();
    p = p + velocity * k;
    D3DXVECTOR4 at = Position();
    // The fade measures from bone 0 where there is one, while the flee test uses the object's
    // position.
    if (const cModelNode* bone = GetBone(0))
        at = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    const bool near = gPlayer != nullptr && Hw::DistanceSq(gPlayer->Position(), at) < kFadeReach * kFadeReach;
    fadeValue = std::clamp(fadeValue + (near ? kFadeStep : -kFadeStep), 0.0f, 1.0f);
    // The colour is sent again only when the fade has changed; appliedFade starts at -1, outside
    // the clamped range, so the first update always sends it. Brightness above 1 counts half for
    // the third component: 1.5 gives 1.25.
    if (fadeValue != appliedFade) {
        const float b = brightness <= 1.0f ? brightness : (brightness - 1.0f) * 0.5f + 1.0f;
        SetColor(brightness, brightness, b, fadeValue);
        appliedFade = fadeValue;
    }
    timer += timeScale;
}

void et0050::PostUpdate()
{
    if (!GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseOther))
        UpdateMatrices();
}

void et0050::Scatter()
{
    if (step == 0) {
        timer = 0.0f;
        // Drawn x, y, z in turn (the order of a constructor's arguments is the
        // compiler's).
        velocity.x = gRandom.RangeFloat(-0.26f, 0.26f);
        // The added 0.1 favours upward movement: y falls between -0.16 and 0.36.
        velocity.y = gRandom.RangeFloat(-0.26f, 0.26f) + 0.1f;
        velocity.z = gRandom.RangeFloat(-0.26f, 0.26f);
        velocity.w = 0.0f;
        home = Position();
        step = 1;
    }
    // Damps the velocity by a tenth per update at time scale 1, which leaves about 4 percent of it
    // when the 30 frames are over.
    velocity = velocity * (1.0f - timeScale * 0.1f);
    if (timer >= kScatterFrames)
        SetAction(kModeNormal, 1, 0, 0);
}

void et0050::Wander()
{
    if (step == 0) {
        timeLimit = gRandom.RangeFloat(90.0f, 150.0f);
        step = 1;
    }
    // Steps 1 and 2 draw a new drift and let it build up speed until the creature is more than 1.2
    // from home. Steps 3 and 4 steer it back, and within 0.5 of home it draws again.
    if (step == 1) {
        for (float& d : drift)
            d = gRandom.RangeFloat(-0.002f, 0.002f);
        timer = 0.0f;
        step = 2;
    } else if (step == 2) {
        velocity.x += drift[0] * timeScale;
        velocity.y += drift[1] * timeScale;
        velocity.z += drift[2] * timeScale;
        Probe(1.2f, 0.005f);
        if (Hw::Distance(Position(), home) > 1.2f)
            step = 3;
    } else if (step == 3) {
        timer = 0.0f;
        step = 4;
    } else if (step == 4) {
        D3DXVECTOR4 to = home - Position();
        const float l = WanderLength(to);
        // Exactly at home the vector has no length, so it is left at zero instead of being
        // divided.
        if (l > 0.0f)
            to = to * (1.0f / l);
        velocity.x += (to.x * 0.003f + drift[0]) * timeScale;
        velocity.y += (to.y * 0.003f + drift[1]) * timeScale;
        velocity.z += (to.z * 0.003f + drift[2]) * timeScale;
        Limit(0.07f);
        SetTargetAngleToPos(home);
        TurnToTargetAngle(0.03f, 3.14159265f);
        if (l < 0.5f)
            step = 1;
        Probe(1.2f, 0.007f);
    }
    if (motion.GetMotion().IsValid())
        motion.Update();
    if (timer >= timeLimit)
        SetAction(kModeNormal, 1, 0, 0);
    // Tested after the time limit so that fleeing wins when both hold in the same update.
    if (PlayerWithin(kFleeReach))
        SetAction(kModeNormal, 3, 0, 0);
}

void et0050::Wait()
{
    if (step == 0) {
        timeLimit = gRandom.RangeFloat(60.0f, 150.0f);
        timer = 0.0f;
        step = 1;
    }
    if (timer >= timeLimit)
        SetAction(kModeNormal, 1, 0, 0);
    if (PlayerWithin(kFleeReach))
        SetAction(kModeNormal, 3, 0, 0);
    if (motion.GetMotion().IsValid())
        motion.Update();
}

void et0050::Flee()
{
    if (step == 0) {
        timer = 0.0f;
        step = 1;
    }
    // It first turns towards the player for 20 frames of the timer, and only then accelerates
    // away.
    if (step == 1) {
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->Position());
            TurnToTargetAngle(0.15f, 3.14159265f);
        }
        if (timer >= 20.0f)
            step = 2;
    } else if (step == 2) {
        timer = 0.0f;
        step = 3;
    } else if (step == 3) {
        if (gPlayer != nullptr) {
            D3DXVECTOR4 away = Position() - gPlayer->Position();
            const float l = WanderLength(away);
            if (l > 0.0f)
                away = away * (0.023f * timeScale / l);
            velocity.x += away.x;
            velocity.y += away.y;
            velocity.z += away.z;
        }
        Limit(0.8f);
        Probe(1.2f, 0.007f);
        // Aiming at the point one velocity ahead turns the creature to face the way it is flying.
        SetTargetAngleToPos(Position() + velocity);
        TurnToTargetAngle(0.15f, 3.14159265f);
        if (timer >= 80.0f)
            SetAction(kModeNormal, 1, 0, 0);
    }
    if (motion.GetMotion().IsValid())
        motion.Update();
}

void et0050::Vanish()
{
    if (step == 0)
        step = 1;
    if (motion.GetMotion().IsValid())
        motion.Update();
    Retire();
}

void et0050::Probe(float length, float push)
{
    cColck* probe = Query(1);
    if (probe == nullptr)
        return;
    // The second row of a D3DX world matrix is the object's local y axis in world space, so the
    // segment and the push both turn with the creature.
    const D3DXMATRIX& m = Root().world;
    const D3DXVECTOR4 from = Position();
    const D3DXVECTOR4 to(from.x + m._21 * length, from.y + m._22 * length, from.z + m._23 * length, 1.0f);
    if (probe->TestSegment(from, to, 0, 0) != 0) {
        velocity.x += m._21 * push * timeScale;
        velocity.y += m._22 * push * timeScale;
        velocity.z += m._23 * push * timeScale;
    }
}

void et0050::Release()
{
    // Uses the same key 0 and owner that Init gave the carried effect.
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}
