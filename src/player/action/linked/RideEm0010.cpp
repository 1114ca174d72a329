// The ride on an em0010 (293): placed against the enemy by paired motions
// of "em0013.dat", the player orbits it while the stick is pushed far to
// a side and mashes the foot button for 150 frames; the presses decide
// the level the enemy is brought down with.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "obj/cLinkedPartnerOps.h"
#include "scene/cButtonMash.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

namespace ride_em0010 {

constexpr char kRidePackEm0013[] = "em0013.dat";
constexpr char kRideSeqSuffix[] = "_9.seq";
constexpr int kRideMount = 0x508, kRideLoop = 0x509, kRideRise = 0x50a, kRideHigh = 0x50b, kRideDown = 0x50c;
constexpr std::uint32_t kRideMountFlags = 0x20, kRideLoopFlags = 0x240;
constexpr int kRidePlacement = 1;
constexpr std::uint32_t kRideBank = 0x20013;
constexpr int kRideMountEffect = 40, kRideRiseEffect = 41, kRideDownEffect = 42, kRidePartnerSub = 4;
constexpr int kRideSound = 0;
constexpr float kRideSoundFade = 30.0f;
constexpr int kRideCamera = 18;
constexpr float kRideCameraDistance = 3.0f;
constexpr float kRideMashFrames = 150.0f, kRideEndFrames = 10.0f;
constexpr int kRideMashKind = 1, kRideMashChannel = 10, kRideMashButton = 1;
constexpr int kRideFirstLevel = 6, kRideSecondLevel = 12;
constexpr float kRideSlide = 0.08f;
constexpr float kRideSteer = 0.07853982f, kRideSideLow = 0.7853982f, kRideSideHigh = 2.3561945f;
constexpr float kRideLookAngle = 0.6981317f;
constexpr float kRideReach2 = 25.0f, kRideHeight = 0.8f, kRideUpright = 0.75f;
// The work values: level, presses, release sent, frames of the last step,
// the prompt slot; the two distances, the slide, the mash (camera) frames
// and the last wait; the last heading to the partner (actVec).
constexpr int kRideLevel = 0, kRidePresses = 1, kReleased = 4, kLastFrames = 5, kMashSlot = 7;
constexpr int kRideDistance = 1, kSlideDistance = 2, kSlide = 3, kMashLeft = 4, kEndWait = 5;

D3DXVECTOR3 Through3(const D3DXMATRIX& m, const D3DXVECTOR3& v)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &m);
    return out;
}

float Distance(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

} // namespace ride_em0010

// True when the ride can go on no longer: the stick window, a lost or
// defeated partner, one too far, above or below, or tilted.
bool pl0000::RideBroken()
{
    using namespace ride_em0010;
    if (motion.seq.TestFlagA(2) != 0 && stick.IsPushed())
        return true;
    cGameObj* e = LinkedPartner();
    if (e == nullptr || e->IsDefeated() != 0)
        return true;
    const D3DXVECTOR4 d = e->Position() - Position();
    if (d.x * d.x + d.y * d.y + d.z * d.z > kRideReach2)
        return true;
    const D3DXVECTOR3 local = Through3(InverseRotationMatrix(), D3DXVECTOR3(d.x, d.y, d.z));
    if (std::fabs(local.y) > kRideHeight)
        return true;
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    const D3DXVECTOR3 a = Through3(RotationMatrix(), up), b = Through3(e->RotationMatrix(), up);
    return a.x * b.x + a.y * b.y + a.z * b.z < kRideUpright;
}

void pl0000::CheckEm0010Ride()
{
    using namespace ride_em0010;
    cGameObj* e = LinkedPartner();
    if (e == nullptr) {
        linkPartner = nullptr;
        EndAction(1);
        return;
    }
    if (motion.seq.TestFlagA(4) != 0 && LeaveLinkedByTransition(0))
        return;
    if (!LeaveLinkedByJumpEvade()) {
        if (!RideBroken())
            return;
        EndLinked();
    }
    // The enemy is broken off its ride and the prompt finished; a gone
    // partner gets no call.
    if (cLinkedPartnerOps* ops = LinkedPartnerOps(e))
        ops->BreakRide();
    if (actionWork.actInt[kMashSlot] != -1)
        cButtonMash::Finish(actionWork.actInt[kMashSlot]);
}

// The riding placement: the player slides onto the riding distance and
// circles the partner while the stick is pushed far to a side. Where the
// two bodies coincide the last heading is kept.
int pl0000::RidePlacement()
{
    using namespace ride_em0010;
    const int ended = motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    UpdateMatrices();
    cGameObj* e = LinkedPartner();
    if (e == nullptr)
        return ended;
    auto& w = actionWork;
    w.actFloat[kSlide] = std::max(0.0f, w.actFloat[kSlide] - kRideSlide);
    const float d = w.actFloat[kSlideDistance] * w.actFloat[kSlide] + w.actFloat[kRideDistance];
    D3DXVECTOR3 dir(Position().x - e->Position().x, Position().y - e->Position().y, Position().z - e->Position().z);
    const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    if (length > 1e-6f) {
        dir *= 1.0f / length;
        w.actVec[0] = dir.x;
        w.actVec[1] = dir.y;
        w.actVec[2] = dir.z;
    } else {
        dir = D3DXVECTOR3(w.actVec[0], w.actVec[1], w.actVec[2]);
    }
    D3DXVECTOR3 offset = Through3(InverseRotationMatrix(), dir * d);
    const float angle = stick.mStickRawYaw;
    if (stick.IsFullNow()) {
        float turn = 0.0f;
        if (angle > -kRideSideHigh && angle < -kRideSideLow)
            turn = -kRideSteer;
        else if (angle > kRideSideLow && angle < kRideSideHigh)
            turn = kRideSteer;
        if (turn != 0.0f) {
            D3DXMATRIX m;
            D3DXMatrixRotationY(&m, turn);
            offset = Through3(m, offset);
        }
    }
    offset = Through3(RotationMatrix(), offset);
    Position() = D3DXVECTOR4(e->Position().x + offset.x, e->Position().y + offset.y, e->Position().z + offset.z,
                             e->Position().w);
    Angles().y = GetAngleToPos(e->Position());
    return ended;
}

// pl0000::em0010Ride. In: linkPartner (an em0010 in its ride action), the
// foot button, the stick. State: step, actInt (level, presses, release,
// prompt slot), actFloat (distances, slide, mash frames). Out: the
// player's placement on the enemy, the enemy's release with the level.
void pl0000::em0010Ride()
{
    using namespace ride_em0010;
    LinkBlock(kLinkObjFlag | kLinkAttackFrame | kLinkForcedFrame | kLinkLinkedFrame | kLinkCostume | kLinkUpkeep |
              kLinkAuxMove | kLinkHandPose | kLinkGuard);
    if (step < 8) {
        cCamera& camera = CameraManager::MainCamera();
        camera.RequestMode(kRideCamera);
        camera.SetDistanceOverride(kRideCameraDistance);
    }
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    if (step >= 1 && step <= 7) {
        if (IsButtonTriggered(kRideMashButton) != 0) {
            const int n = ++w.actInt[kRidePresses];
            AddComboCount(1);
            if (n == kRideFirstLevel) {
                w.actInt[kRideLevel] = 1;
                step = 4;
            }
            if (n == kRideSecondLevel)
                w.actInt[kRideLevel] = 2;
        }
        w.actFloat[kMashLeft] -= timeScale;
        if (w.actFloat[kMashLeft] <= 0.0f && step >= 2)
            step = 8;
    }
    switch (step) {
    case 0: {
        w.ClearLinked();
        w.actFloat[kMashLeft] = kRideMashFrames;
        w.actInt[kMashSlot] = -1;
        w.actFloat[kSlide] = 1.0f;
        const D3DXVECTOR4 saved = Position();
        PlayLinkedMotionIn(kRidePackEm0013, kRideMount, true, kRidePlacement, 1.0f, e, kRideMountFlags, kRideSeqSuffix);
        UpdateTransformBlend();
        // The ride's sound fades out with the motion's sounds.
        if (const int sound = PlaySe(kRideSound, static_cast<int>(kRideBank), 0, 0); sound != 0)
            motion.sounds.Add(sound, kRideSoundFade);
        UpdateMatrices();
        if (e != nullptr) {
            w.actFloat[kRideDistance] = Distance(Position(), e->Position());
            w.actFloat[kSlideDistance] = Distance(Position(), saved);
        }
        EspManager::CallEffectOnHandleSub(&espHandle[1], kRideBank, kRideMountEffect, 0, &timeScaleHandle, this, -1,
                                          nullptr, 0);
        if (e != nullptr)
            EspManager::CallEffectOnHandleSub(&espHandle[1], kRideBank, kRideMountEffect, kRidePartnerSub,
                                              &timeScaleHandle, e, -1, nullptr, 0);
        w.actInt[kMashSlot] = cButtonMash::Start(static_cast<int>(kRideMashFrames), 0, kRideMashKind, kRideMashChannel);
        ResetWeaponMotions();
        Position() = saved;
        step = 1;
        [[fallthrough]];
    }
    case 1:
        if (RidePlacement() != 0)
            step = 2;
        break;
    case 2:
    case 4:
    case 6: {
        const int number = step == 2 ? kRideLoop : step == 4 ? kRideRise : kRideHigh;
        PlayLinkedMotionIn(kRidePackEm0013, number, true, kRidePlacement, 0.1f, e, kRideLoopFlags, kRideSeqSuffix);
        if (step == 4) {
            EspManager::CallEffectOnHandleSub(&espHandle[1], kRideBank, kRideRiseEffect, 0, &timeScaleHandle, this,
                                              -1, nullptr, 0);
            if (e != nullptr)
                EspManager::CallEffectOnHandleSub(&espHandle[1], kRideBank, kRideRiseEffect, kRidePartnerSub,
                                                  &timeScaleHandle, e, -1, nullptr, 0);
        }
        ++step;
        [[fallthrough]];
    }
    case 3:
    case 5:
    case 7:
        if (RidePlacement() != 0 && step == 5)
            step = 6;
        break;
    case 8:
        PlayPackMotion(kRidePackEm0013, kRideDown, true, 4.0f, timeScale, kRideMountFlags, kRideSeqSuffix);
        EspManager::CallEffectOnObject(kRideBank, kRideDownEffect, &timeScaleHandle, this, -1, nullptr, 0);
        EspManager::CallEffectOnHandleSub(&espHandle[1], kRideBank, kRideDownEffect, 0, &timeScaleHandle, this, -1,
                                          nullptr, 0);
        if (e != nullptr)
            EspManager::CallEffectOnHandleSub(&espHandle[1], kRideBank, kRideDownEffect, kRidePartnerSub,
                                              &timeScaleHandle, e, -1, nullptr, 0);
        SoundStopCue("em0013", 120, 30.0f);
        w.actInt[kReleased] = w.actInt[kLastFrames] = 0;
        w.actFloat[kMashLeft] = w.actFloat[kEndWait] = kRideEndFrames;
        step = 9;
        break;
    case 9: {
        const int ended = motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (w.actFloat[kEndWait] > 0.0f) {
            w.actFloat[kEndWait] -= timeScale;
        } else if (w.actFloat[kMashLeft] > 0.0f) {
            w.actFloat[kMashLeft] -= timeScale;
            if (e != nullptr)
                CameraManager::MainCamera().SetLookAtObject(e, kRideLookAngle, 0);
        }
        if (motion.seq.TestFlagA(26) != 0) {
            if (cLinkedPartnerOps* ops = LinkedPartnerOps(e))
                ops->ReleaseRide(w.actInt[kRideLevel]);
            w.actInt[kReleased] = 1;
        }
        if (ended != 0) {
            SetAction(kModeNormal, 0, 0, 0);
            return;
        }
        ++w.actInt[kLastFrames];
        break;
    }
    default: break;
    }
}
