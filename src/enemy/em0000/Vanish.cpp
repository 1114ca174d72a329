// The em0000 vanish (2), reappear glide (1) and script hold (3), and the
// choice of the point an enemy comes back at.

#include "enemy/em0000.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "weapon/EnemyWeaponCalls.h"

#include <cmath>

namespace {

constexpr float kSquare = 6.0f, kOutset = 0.3f, kRaise = 1.0f;
// kArriveSq is a squared distance, 0.3 x 0.3, as kFarSq is 10 x 10. kGlide is the share of the
// remaining way covered per call, and kArriveWait runs down by timeScale.
constexpr float kArriveSq = 0.09f, kGlide = 0.08f, kArriveWait = 5.0f;
constexpr float kSinkStart = 1.0f, kDropStart = 8.5f, kForwardPoint = 5.5f;
constexpr float kFarSq = 100.0f;
constexpr int kAppearEffect = 26, kVanishEffect = 18;
constexpr int kStandMotion = 0x004, kVanishMotion = 0x003;
constexpr int kHideSeqFlag = 7, kNoHitSeqFlag = 8;
constexpr int kScriptHoldBit = 4;

D3DXVECTOR3 UpOf(const D3DXMATRIX& m)
{
    return D3DXVECTOR3(m._21, m._22, m._23);
}

D3DXVECTOR4 Raised(const D3DXVECTOR4& p, const D3DXVECTOR3& up, float k)
{
    return D3DXVECTOR4(p.x + up.x * k, p.y + up.y * k, p.z + up.z * k, 1.0f);
}

// The words actions 2 and 3 hold every frame.
void HoldVanished(em0000& e)
{
    // ExecReappear writes these same five words itself, so a change here has to be matched there.
    e.move.carryPosition = 0;
    e.timeScaleSwitch = 1;
    e.timeScaleHandle.SetOwnScale(1.0f);
    e.slowMotionBlend = 0.0f;
    e.driftActive = 0;
}

// The sequence words of the vanish motion: hidden at flag 7, no hits at 8.
void VanishSeqWords(em0000& e)
{
    cHeldWeapon::RaiseRequestB(em0000::Child(e.childWp0200));
    // Both callers run this before their own motion.Update, so the flags tested are those standing
    // before this call's update.
    if (e.motion.seq.TestFlagA(kHideSeqFlag) != 0)
        e.Deactivate();
    if (e.motion.seq.TestFlagA(kNoHitSeqFlag) != 0)
        e.noDamageTimer = 2.0f;
}

void StartVanishMotion(em0000& e, int seq)
{
    e.PlayMotion(kVanishMotion, 20.0f, 0, seq);
    // StartAppear passes the same effHandleB, so the vanish and reappear effects share one handle.
    EspManager::CallEffect(&e.effHandleB, em0000::kFamilyOwner, kVanishEffect, &e.timeScaleHandle, &e, nullptr,
                           nullptr, -1, &e, 0);
}

// Step 0, 2 and 4 of action 1: the standing motion, weapons to rest, the
// reappear effect and the player's ground.
void StartAppear(em0000& e)
{
    e.PlayMotion(kStandMotion, 0.0f, 0);
    wp0101::SetState(em0000::Child(e.childWp0101), 0);
    EspManager::CallEffectOnHandle(&e.effHandleB, em0000::kFamilyOwner, kAppearEffect, &e.timeScaleHandle,
                                   em0000::Child(e.childWp0200), -1, &e, 0);
    e.CopyGround(gPlayer);
}

} // namespace

D3DXVECTOR4& em0000::PickReappearPoint(D3DXVECTOR4& out, int aroundHome)
{
    // A leashed enemy gets homePoint itself, with no random offset and no wall or ground probe.
    if (leashActive != 0) {
        out = homePoint;
        return out;
    }
    // The home centre with the home matrix is the fallback for having no player. With aroundHome
    // set the centre stays home but the axes are the enemy's own; otherwise both come from the
    // player.
    D3DXVECTOR4 centre = homePoint;
    D3DXMATRIX frame = setWords.homeMatrix;
    if (aroundHome != 0) {
        frame = RotationMatrix();
    } else if (gPlayer != nullptr) {
        centre = gPlayer->centre;
        frame = gPlayer->RotationMatrix();
    }
    // Each axis draws from -6 to 6 along the frame's X and Z rows, so the offset lies in the
    // frame's own floor plane even when that is tilted.
    const float ox = kSquare * gRandom.RangeFloat(-1.0f, 1.0f);
    const float oz = kSquare * gRandom.RangeFloat(-1.0f, 1.0f);
    D3DXVECTOR3 offset(ox * frame._11 + oz * frame._31, ox * frame._12 + oz * frame._32,
                       ox * frame._13 + oz * frame._33);
    const float len = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    D3DXVECTOR4 point(centre.x + offset.x, centre.y + offset.y, centre.z + offset.z, 1.0f);
    // Lengthens the offset by 0.3 in its own direction, so 5.0 becomes 5.3. A zero offset has no
    // direction and would divide by zero.
    if (len > 0.0f) {
        const float k = kOutset / len;
        point.x += offset.x * k;
        point.y += offset.y * k;
        point.z += offset.z * k;
    }
    const D3DXVECTOR3 up = UpOf(RotationMatrix());
    // The wall probe runs one unit up, along the enemy's own up axis, to keep the line off the
    // floor.
    const D3DXVECTOR4 from = Raised(centre, up, kRaise);
    D3DXVECTOR4 hit;
    if (ColQueryThreadSegmentPos(&hit, from, Raised(point, up, kRaise), 0, 0, nullptr) != 0) {
        D3DXVECTOR3 back(from.x - hit.x, from.y - hit.y, from.z - hit.z);
        const float b = std::sqrt(back.x * back.x + back.y * back.y + back.z * back.z);
        point = hit;
        // Steps back from the wall towards the centre by 0.3, or by the whole distance when it is
        // shorter: b = 3 gives k = 0.1, b = 0.2 gives k = 1 and ends at the probe's start.
        if (b > 0.0f) {
            const float k = std::fmin(kOutset, b) / b;
            point.x += back.x * k;
            point.y += back.y * k;
            point.z += back.z * k;
        }
        point.w = 1.0f;
    }
    D3DXVECTOR4 ground;
    ColQueryThreadSegmentPos(&ground, point, Raised(point, up, -kRaise), 0, 0, nullptr);
    out = D3DXVECTOR4(ground.x, ground.y, ground.z, 1.0f);
    return out;
}

void em0000::Reappear()
{
    if (hp <= 0)
        return;
    PickReappearPoint(moveTarget, 0);
    // Enters at step 2 because step 0 would overwrite the moveTarget just picked with the current
    // position.
    SetAction(kModeNormal, eActReappear, 2, 1);
}

// Holds one point for one use: ExecReappear takes it at the end of a glide, and a second call
// before that replaces the first.
void em0000::SetSpawnPoint(const D3DXVECTOR4& point)
{
    spawnPoint = point;
    hasSpawnPoint = 1;
}

// ---- 1: the reappear glide

void em0000::ExecReappear()
{
    timeScaleSwitch = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    slowMotionBlend = 0.0f;
    noPrompt = 1;
    driftActive = 0;
    flags.fetch_and(~(kFlagBackground | kFlagBodyPush));
    move.carryPosition = 0;
    bodySweep().RestartSweep();
    cHeldWeapon::RaiseRequestB(Child(childWp0200));
    Deactivate();
    noDamageTimer = 2.0f;
    const D3DXVECTOR3 up = UpOf(RotationMatrix());
    switch (step) {
    // Both steps glide back to where the enemy already stands, step 0 from 1 below and step 4 from
    // 8.5 above. The target must be saved before the position is moved. The increment leads to 1
    // or 5, which both land in the default case.
    case 0:
    case 4:
        StartAppear(*this);
        moveTarget = Position();
        Position() = Raised(Position(), up, step == 0 ? -kSinkStart : kDropStart);
        workFloat0 = step == 0 ? kArriveWait : 0.0f;
        ++step;
        break;
    case 2:
        StartAppear(*this);
        workFloat0 = 0.0f;
        step = 3;
        break;
    default:
        motion.Update();
        break;
    }
    if (parameter == 1)
        AlignUpToTarget();
    const D3DXVECTOR4 d = moveTarget - Position();
    // Each call covers 8% of what is left, so the glide slows as it nears and ends within 0.3 of
    // the target, not on it. From 6 units away that takes 36 moves.
    if (d.x * d.x + d.y * d.y + d.z * d.z >= kArriveSq) {
        Position().x += d.x * kGlide;
        Position().y += d.y * kGlide;
        Position().z += d.z * kGlide;
        Position().w += d.w * kGlide;
        return;
    }
    if (SlowMotionManager::playerSlowState.load(std::memory_order_relaxed) != 0)
        workFloat0 = 0.0f;
    // Counts only after arrival. At time scale 1 a wait of 5 lets the fifth call through, and a
    // wait of 0 ends on the first.
    workFloat0 -= timeScale;
    if (workFloat0 > 0.0f)
        return;
    if (mayReappear == 0) {
        SetAction(kModeNormal, eActDespawn, 0, 0);
    } else if (hasSpawnPoint != 0) {
        // Cleared before the new glide; left set, every arrival would start another glide to the
        // same point. A spawn point goes ahead of whatever parameter asks for.
        hasSpawnPoint = 0;
        moveTarget = spawnPoint;
        SetAction(kModeNormal, eActReappear, 2, 2);
    } else if (parameter == 3) {
        const cModelNode* root = GetBone(0);
        const D3DXMATRIX& m = root != nullptr ? root->world : RotationMatrix();
        moveTarget = D3DXVECTOR4(Position().x + m._31 * kForwardPoint, Position().y + m._32 * kForwardPoint,
                                 Position().z + m._33 * kForwardPoint, 1.0f);
        SetAction(kModeNormal, eActReappear, 2, 2);
    } else if (parameter == 0) {
        // Parameters 0 and 3 each lead to one more glide, run with parameter 2, whose arrival
        // makes the place reached the new home and goes idle.
        PickReappearPoint(moveTarget, 1);
        SetAction(kModeNormal, eActReappear, 2, 2);
    } else if (parameter == 2) {
        SetHome(Position(), territoryRadius, RotationMatrix());
        SetAction(kModeNormal, eActIdle, 0, 1);
    } else {
        const bool far = leashActive == 0 && targetDistSqXZ > kFarSq;
        // The probe runs only when groundFlag is 0, and covers one unit above to one unit below
        // the enemy.
        const bool overHole = groundFlag == 0 && ColQueryThreadTestSegment(Raised(Position(), up, kRaise),
                                                                           Raised(Position(), up, -kRaise), 0, 0,
                                                                           nullptr) == 0;
        if (far || overHole) {
            // Picks again with the same parameter 1, so the glides repeat until one ends near
            // enough to the target and over ground.
            PickReappearPoint(moveTarget, 0);
            SetAction(kModeNormal, eActReappear, 2, 1);
        } else {
            SetAction(kModeNormal, eActIdle, 0, 2);
        }
    }
}

// ---- 2: the vanish

void em0000::ExecVanish()
{
    HoldVanished(*this);
    if (step == 0) {
        StartVanishMotion(*this, 1);
        step = 1;
    }
    VanishSeqWords(*this);
    // A nonzero result marks the end of the motion; until then the action stays in step 1.
    if (motion.Update() == 0)
        return;
    if (mayReappear != 0) {
        PickReappearPoint(moveTarget, 0);
        SetAction(kModeNormal, eActReappear, 2, 1);
    } else {
        SetAction(kModeNormal, eActDespawn, 0, 0);
    }
}

// ---- 3: the script hold

void em0000::ExecScriptHold()
{
    HoldVanished(*this);
    switch (step) {
    // Falls through so that the motion gets its first update in the call that starts it.
    case 0:
        StartVanishMotion(*this, 0);
        step = 1;
        [[fallthrough]];
    case 1:
        VanishSeqWords(*this);
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(kStandMotion, 0.0f, 0);
        wp0101::SetState(Child(childWp0101), 0);
        step = 3;
        break;
    default:
        motion.Update();
        cHeldWeapon::RaiseRequestB(Child(childWp0200));
        flags.fetch_and(~kFlagBodyPush);
        Deactivate();
        noDamageTimer = 2.0f;
        // Tested after the hiding words are written, so the enemy is still hidden in the call that
        // releases it. No point is picked, unlike after a vanish.
        if (!GameFlags::TestBit(kScriptHoldBit))
            SetAction(kModeNormal, eActIdle, 0, 1);
        break;
    }
}
