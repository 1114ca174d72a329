// The em0070's retreat to an exit mark (68), the guard post that faces
// along a watched object and strikes a coming player (69), the one-time
// pose (70), and the point a warp brings it back at.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/MotQuery.h"
#include "model/cMotion.h"
#include "obj/MotionNames.h"
#include "obj/Player.h"

#include <algorithm>
#include <cmath>

namespace sh = em0070Shared;

namespace em0070Retreat {

constexpr std::int32_t kActRemoval = 50;
constexpr float kQuarterPi = 0.7853982f, kPiOver6 = 0.5235988f;
// Scale factors for angles in radians: the first maps 30 degrees to 1, the second 90 degrees to 1.
constexpr float kSixOverPi = 1.9098593f, kTwoOverPi = 0.6366198f;
// Squared, so the enemy counts as arrived within 5 units of the mark.
constexpr float kArrivedSq = 25.0f;
constexpr int kBackHandBone = 16, kExitBone = 1024;
// The guards' reach by serial parity: squared distance (parameter 0), the
// distance ahead (parameter set).
constexpr float kOddReachSq = 67600.0f, kEvenReachSq = 90000.0f, kOddAhead = 100.0f, kEvenAhead = 120.0f;
constexpr float kWarpSpread = 6.0f, kWallGap = 0.3f;

} // namespace em0070Retreat

namespace ert = em0070Retreat;

const em0070::cExitMark& em0070::ExitMark(int mark)
{
    static constexpr cExitMark kMarks[2] = {{{-226.0f, -39.8f, -151.0f, 1.0f}, -0.837758f},
                                            {{-237.0f, -39.8f, -155.0f, 1.0f}, 0.0f}};
    return kMarks[mark == 1 ? 1 : 0];
}

int em0070::ExitMarkFor(float x)
{
    // A position left of the first mark's x takes the second mark, and the rest, -226 itself
    // included, the first.
    return x < -226.0f ? 1 : 0;
}

void em0070::ActRetreat()
{
    // Step 0 is the hub: it picks a walk (1), a turn on the spot (2, 3) or the exit (4, 5). Walk
    // and turn come back to it when their motion ends, so the heading is judged again after each
    // one.
    halfHpLocked = 1;
    guardTime = 2.0f;
    motion.SetSpeed(1.5f * timeScale);
    // The parameter keeps the choice of mark. Step 0 is passed many times, and picking anew could
    // swap marks on the way as x crosses -226.
    if (step == 0 && parameter == 0) {
        actionWord = ExitMarkFor(Position().x);
        parameter = 1;
    }
    const cExitMark& mark = ExitMark(actionWord);
    const float h = WrapAngle(GetAngleToPos(mark.position) - Angles().y);
    if (step == 0) {
        const D3DXVECTOR4 d = mark.position - Position();
        // The heading is tested before the distance, so the exit starts only when the enemy also
        // faces the mark to within 45 degrees.
        if (std::fabs(h) > ert::kQuarterPi)
            step = 2;
        else if (d.x * d.x + d.y * d.y + d.z * d.z < ert::kArrivedSq)
            step = 4;
    }
    const auto still = [this] {
        flags.fetch_and(~kFlagBackground);
        applyVelocity = 0;
    };
    switch (step) {
    case 0: {
        const bool s = stance != 0;
        PlayMotion(sh::kPackE, s ? 0x041 : 0x040, 10.0f, 8, 0);
        turnLayerA = motion.AddLayer(Motions(sh::kPackE).FindMotion(s ? 0x043 : 0x042), 0.0f, 0);
        turnLayerB = motion.AddLayer(Motions(sh::kPackE).FindMotion(s ? 0x045 : 0x044), 0.0f, 0);
        // Blends one of two turning layers into the walk: 15 degrees to the positive side gives
        // layer B a weight of 0.5 and layer A 0, and from 30 degrees on the weight is full.
        // Negative angles use layer A.
        turnBlend = std::clamp(h * ert::kSixOverPi, -1.0f, 1.0f);
        if (turnLayerA != nullptr)
            turnLayerA->weight = turnBlend > 0.0f ? 0.0f : -turnBlend;
        if (turnLayerB != nullptr)
            turnLayerB->weight = turnBlend > 0.0f ? turnBlend : 0.0f;
        actionTimer = 1.0f;
        step = 1;
        break;
    }
    case 2: {
        const bool s = stance != 0;
        PlayMotion(sh::kPackE, h > 0.0f ? (s ? 0x053 : 0x051) : (s ? 0x052 : 0x050), 10.0f, 0);
        // Fits the turning motion to the angle wanted, with a quarter turn as 1: 135 degrees gives
        // 1.5. It is handed to ApplyRootMotion at the end.
        actionTimer = std::fabs(h) * ert::kTwoOverPi;
        step = 3;
        break;
    }
    case 1:
    case 3:
        still();
        if (motion.Update() != 0)
            step = 0;
        break;
    case 4: {
        PlayMotion(sh::kPackE, 0x321, 20.0f, 8, 0);
        WeaponCode(28, ert::kBackHandBone);
        D3DXVECTOR3 t(0.0f, 0.0f, 0.0f), r(0.0f, 0.0f, 0.0f);
        if (const MotFile m = Motions(sh::kPackE).FindMotion(0x321))
            MotGetBoneStartPose(m, &t, &r, ert::kExitBone);
        D3DXMATRIX turn;
        D3DXMatrixRotationY(&turn, mark.yaw + r.y);
        // The exit motion starts bone 1024 at an offset of its own. That offset is scaled, turned
        // to the mark's yaw and taken off, so the body stands where the motion's start fits the
        // mark. If the motion isn't found the offset stays zero.
        const D3DXVECTOR4 start(-t.x * Scale().x, -t.y * Scale().y, -t.z * Scale().z, 0.0f);
        actionPoint = mark.position + sh::Through(start, turn) - Position();
        // The height is dropped, so the shift to the mark stays level.
        actionPoint.y = 0.0f;
        actionPoint.w = 0.0f;
        EspManager::CallEffectOnObject(kOwner, 106, &timeScaleHandle, this, -1, nullptr, 0);
        // A turn before this may have left another factor here.
        actionTimer = 1.0f;
        step = 5;
        break;
    }
    default:
        still();
        targetAngle = mark.yaw;
        TurnToTargetAngle(0.3f, ert::kPiOver6);
        if (motion.Update() != 0) {
            itemDropped = currencyDropped = 1;
            noWeaponSwap = noCurrencyDrop = 1;
            SetAction(kModeNormal, ert::kActRemoval, 0, 0);
            return;
        }
        if (motion.seq.TestFlagA(3) != 0) {
            // While flag 3 is up, a fifth of the remaining way is covered per call at timeScale 1:
            // 5 units become 4, then 3.2.
            const D3DXVECTOR4 part = actionPoint * (0.2f * timeScale);
            Position() = Position() + part;
            actionPoint = actionPoint - part;
        }
        break;
    }
    // The root motion taken along the heading to the mark (the exit: the
    // mark's yaw), the yaw put back after.
    const float yaw = Angles().y;
    // The body may face up to 45 degrees off the mark while walking, so the yaw is swapped just
    // for this one call and the path still leads straight to it.
    Angles().y = step >= 4 ? mark.yaw : WrapAngle(yaw + h);
    motion.ApplyRootMotion(1.0f, actionTimer);
    Angles().y = yaw;
}

void em0070::CheckGuard()
{
    if (gPlayer == nullptr)
        return;
    D3DXMATRIX inverse;
    D3DXMatrixInverse(&inverse, nullptr, &gPlayer->Root().world);
    D3DXVECTOR4 local;
    D3DXVec4Transform(&local, &Position(), &inverse);
    // In the player's own frame negative z is behind, so a guard the player has passed by more
    // than 20 is removed.
    if (local.z < -20.0f)
        SetAction(kModeNormal, ert::kActRemoval, 0, 0);
}

void em0070::ActGuard()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    guardTime = 2.0f;
    noHitReact = 1;
    applyVelocity = 0;
    gaugeEnabled = 0;
    // The serial's lowest bit splits the guards into two kinds, each with its own strike, effect
    // and reach. Odd ones react at 260 units, even ones at 300, the roots of the squared values.
    const bool odd = (serial & 1u) != 0;
    const auto strike = [this](int number, int effect) {
        PlayMotion(sh::kPackF, number, 10.0f, 8, 9);
        EspManager::CallEffectOnHandle(&fxHandle(), kOwner, effect, &timeScaleHandle, this, -1, nullptr, 0);
        if (cObj* w = weapon.Get())
            EspManager::CallEffectOnHandleSub(&fxHandle(), kOwner, effect, 3, &timeScaleHandle, w, -1, nullptr, 0);
    };
    switch (step) {
    case 0:
        PlayMotion(sh::kPackF, 0x000, 10.0f, 8);
        // Used only by guards with a parameter, which wait at least this long between strikes.
        // Clearing actionWord also makes them wait for a new facing, set at the end of this
        // method.
        actionTimer = 10.0f;
        actionWord = 0;
        step = 1;
        break;
    case 1:
        motion.Update();
        actionTimer -= timeScale;
        if (parameter == 0) {
            if (gPlayer != nullptr && playerDistSq < (odd ? ert::kOddReachSq : ert::kEvenReachSq))
                step = odd ? 2 : 4;
        } else if (gPlayer != nullptr && actionWord != 0 && actionTimer <= 0.0f) {
            D3DXMATRIX yaw, m;
            D3DXMatrixRotationY(&yaw, Angles().y);
            // Builds the guard's full facing from its yaw and its base rotation, then brings the
            // player's centre into that frame. Only z is compared, so how far the player is to the
            // side plays no part.
            D3DXMatrixMultiply(&m, &yaw, &RotationMatrix());
            const D3DXVECTOR4 rel = gPlayer->centre - Position();
            D3DXMATRIX inverse;
            D3DXMatrixInverse(&inverse, nullptr, &m);
            const D3DXVECTOR4 local = sh::Through(rel, inverse);
            if (local.z < (odd ? ert::kOddAhead : ert::kEvenAhead))
                step = odd ? 2 : 4;
        }
        break;
    case 2:
        strike(0x070, 5);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0)
            step = 0;
        break;
    case 4:
        strike(0x071, 6);
        step = 5;
        [[fallthrough]];
    default:
        if (motion.Update() != 0)
            step = 0;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Faces along the watched object's bone 1 (far down its negative y).
    if (auto* watched = dynamic_cast<cGameObj*>(LiveObject(watchedObj)))
        if (const cModelNode* bone = watched->GetBone(1)) {
            const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
            // The point is so far off along the bone's axis that the enemy's own distance from the
            // bone hardly changes the angle, and it faces in parallel with the axis.
            const D3DXVECTOR4 far = at + sh::Through(D3DXVECTOR4(0.0f, -99999.0f, 0.0f, 0.0f), bone->world);
            SetTargetAngleToPos(far);
            TurnToTargetAngle(1.0f, sh::kPi);
            actionWord = 1;
        }
}

void em0070::ActPose()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    noHitReact = 1;
    guardTime = 2.0f;
    applyVelocity = 0;
    gaugeEnabled = 0;
    // Unlike the guard, the pose also keeps damage off, by renewing the timer on each call.
    noDamageTimer = std::max(noDamageTimer, 2.0f);
    switch (step) {
    case 0:
        PlayMotion(sh::kPackF, 0x830, 20.0f, 8, 0);
        EspManager::CallEffectOnObject(kOwner, 120, &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(sh::kPackF, 0x000, 10.0f, 8);
        // The last step, which just keeps the idle running. No way out of the pose is taken here.
        step = 3;
        break;
    default:
        motion.Update();
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

D3DXVECTOR4 em0070::WarpCandidate(int nearHome, float r1, float r2, D3DXVECTOR4* centreOut)
{
    D3DXVECTOR4 centre = homePoint;
    centre.w = 1.0f;
    D3DXMATRIX frame = RotationMatrix();
    // Home is the centre when asked for, when already returning, or when there is no player. The
    // frame then is the enemy's own rotation, otherwise the player's.
    if (nearHome == 0 && returning == 0 && gPlayer != nullptr) {
        centre = gPlayer->Position();
        frame = gPlayer->RotationMatrix();
    }
    // With r1 and r2 from -1 to 1 this covers a square reaching 6 units each way, level in the
    // chosen frame.
    const D3DXVECTOR4 offset = sh::Through(D3DXVECTOR4(ert::kWarpSpread * r1, 0.0f, ert::kWarpSpread * r2, 0.0f), frame) +
                               D3DXVECTOR4(frame._41, frame._42, frame._43, 0.0f);
    if (centreOut != nullptr)
        *centreOut = centre;
    return centre + offset;
}

void em0070::PickWarpPoint(D3DXVECTOR4& out, int nearHome)
{
    const float r1 = gRandom.RangeFloat(-1.0f, 1.0f);
    const float r2 = gRandom.RangeFloat(-1.0f, 1.0f);
    D3DXVECTOR4 centre;
    const D3DXVECTOR4 point = WarpCandidate(nearHome, r1, r2, &centre);
    cColInfo info;
    // Tests the straight line from the centre to the candidate. Nothing in between means the point
    // can be used as it is.
    if (ColQueryThreadSegment(&info, centre, point, 0, 0, nullptr) == 0) {
        out = point;
        return;
    }
    D3DXVECTOR4 back = centre - point;
    const float len = std::sqrt(back.x * back.x + back.y * back.y + back.z * back.z);
    // Shortens the way back to 0.3, and the length test avoids dividing by zero when point and
    // centre coincide.
    if (len > 1e-6f)
        back = back * (ert::kWallGap / len);
    const D3DXVECTOR4& hit = info.GetPos();
    // Stops short of the wall on the centre's side: a hit 4 units out puts the enemy at 3.7.
    out = D3DXVECTOR4(hit.x + back.x, hit.y + back.y, hit.z + back.z, 1.0f);
}
