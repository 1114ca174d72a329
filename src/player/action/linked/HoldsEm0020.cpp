// The holds of the em0020 family (299, 300): the pull onto the enemy's
// body and its chain of motions, the middle one waiting for the enemy;
// the held motion with the two companion models, ended by the enemy's
// release.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "player/action/PairedMot.h"
#include "scene/ComboManager.h"
#include "sound/SoundApi.h"
#include "scene/SceneUi.h"

#include <algorithm>

namespace holds_em0020 {

constexpr char kHoldPack[] = "em002f.dat";
constexpr int kHoldPull = 0x563, kHoldGrip = 0x564, kHoldWait = 0x565, kHoldSqueeze = 0x566, kHoldTurn = 0x567,
              kHoldRelease = 0x568;
constexpr char kHoldSecondary[] = "em002f.dat\\pl0010_c11.mot";
constexpr int kCompanionHold = 0x660;
constexpr char kCompanionOverlay[] = "em002f.dat\\pl0010_b1c.mot";
constexpr float kPullStart = 0.025f, kPullStep = 0.025f;
constexpr int kPullBone = 1;
constexpr int kLinkComboKind = 22;
constexpr float kHoldGuard = 60.0f;
constexpr int kCompanionEffect = 34;
constexpr float kCameraResetFrames = 90.0f;
constexpr std::uint32_t kHeldBits = 0x2 | 0x4;

void ResetCamera()
{
    CameraManager::MainCamera().Reset(kCameraResetFrames, 1);
}

MotFile HoldMot(const char* path)
{
    return player_paired::FindMot(path, nullptr, nullptr);
}

} // namespace holds_em0020

// ---- 299

void pl0000::CheckEm0020Hold()
{
    using namespace holds_em0020;
    if (step >= 1 && LinkedPartner() != nullptr) {
        if ((motion.seq.TestFlagA(4) != 0 && LeaveLinkedByTransition(0)) ||
            (motion.seq.TestFlagA(5) != 0 && LeaveLinkedByJumpEvade())) {
            ResetCamera();
            return;
        }
        if (motion.seq.TestFlagA(2) != 0 && stick.IsPushed()) {
            ResetCamera();
            EndLinked();
            return;
        }
    }
    // The simple check, with the rule that ends the wait once the enemy
    // has stopped holding the player.
    LinkedPartnerCheck();
}

// pl0000::em0020Hold. In: linkPartner (its bone 1), linkState (2 from the
// enemy lets the wait go on). State: step, actFloat[0] (the pull weight).
// Out: linkState 1 at the end of the pull, the motions 563-568.
void pl0000::em0020Hold()
{
    using namespace holds_em0020;
    LinkBlock(kLinkGameFlag | kLinkObjFlag | kLinkHandPose | kLinkGuard | kLinkForcedFrame | kLinkLinkedFrame |
              kLinkCostume | kLinkUpkeep | kLinkAuxMove);
    flags.fetch_and(~kHeldBits);
    frame.collisionResponseOff = 1;
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    switch (step) {
    case 0:
        frame.linkStartFrame = 1;
        ResetWeaponMotions();
        ComboManager::AddHit(kLinkComboKind, nullptr);
        PlayPackMotion(kHoldPack, kHoldPull, true, 3.0f, timeScale, 0);
        w.actFloat[0] = kPullStart;
        step = 1;
        [[fallthrough]];
    case 1: {
        const cModelNode* bone = e != nullptr ? e->AimNode(kPullBone) : nullptr;
        if (bone != nullptr) {
            const D3DXVECTOR4 local(0.0f, 1.0f, 0.75f, 1.0f);
            D3DXVECTOR4 point;
            D3DXVec4Transform(&point, &local, &bone->world);
            const float t = w.actFloat[0];
            D3DXVECTOR4& at = Position();
            at.x += (point.x - at.x) * t;
            at.y += (point.y - at.y) * t;
            at.z += (point.z - at.z) * t;
            at.w += (1.0f - at.w) * t;
        }
        w.actFloat[0] = std::min(1.0f, w.actFloat[0] + kPullStep);
        if (motion.Update() != 0) {
            step = 2;
            pairedHold.linkState = 1;
        }
        break;
    }
    case 2:
        PlayPackMotion(kHoldPack, kHoldGrip, true, 0.0f, timeScale, 0);
        PlaySubMotion(HoldMot(kHoldSecondary), 0, 0.0f, 1);
        step = 3;
        [[fallthrough]];
    case 3:
    case 7:
    case 9:
        frame.secondaryPoseSkip = 1;
        if (motion.Update() != 0)
            ++step;
        break;
    case 4:
        PlayPackMotion(kHoldPack, kHoldWait, false, 0.0f, timeScale, 0);
        step = 5;
        [[fallthrough]];
    case 5:
        frame.secondaryPoseSkip = 1;
        motion.Update();
        if (pairedHold.linkState == 2)
            step = 6;
        break;
    case 6:
    case 8:
        PlayPackMotion(kHoldPack, step == 6 ? kHoldSqueeze : kHoldTurn, false, 0.0f, timeScale, 0);
        ++step;
        break;
    case 10:
        PlayPackMotion(kHoldPack, kHoldRelease, true, 0.0f, timeScale, 0);
        step = 11;
        [[fallthrough]];
    case 11:
        if (motion.Update() != 0) {
            EndLinked();
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    default: break;
    }
    LinkedHoldTail();
    if (motion.seq.TestFlagA(30) != 0)
        Vibrate(0.5f, 0.5f, 10);
    if (motion.seq.TestFlagA(31) != 0)
        Vibrate(0.3f, 0.3f, 100);
}

// ---- 300

// The enemy's release (linkSignal 2) ends the hold with the companions
// released; a lost partner ends it too, and its companions go with it
// (they would stay attached to the player otherwise).
void pl0000::CheckEm0020CompanionHold()
{
    using namespace holds_em0020;
    if (linkSignal == 2) {
        ResetCamera();
        SoundEndSpecialBgm();
        ReleaseCompanionModels();
        EndLinked();
        SceneUi::HudSetTarget(nullptr);
        return;
    }
    if (LinkedPartnerCheck())
        ReleaseCompanionModels();
}

// pl0000::em0020CompanionHold. In: linkPartner (its transform), linkSignal
// (the Check's release). State: step, actInt[1] (the hold mark for the
// enemy). Out: the held motion 660 with its overlay, the companions with
// companion A's 660 and its effect, the HUD target.
void pl0000::em0020CompanionHold()
{
    using namespace holds_em0020;
    LinkBlock(kLinkGameFlag | kLinkObjFlag | kLinkHandPose | kLinkForcedFrame | kLinkLinkedFrame | kLinkCostume |
                  kLinkUpkeep | kLinkAuxMove | kLinkGuard,
              kHoldGuard);
    flags.fetch_and(~kHeldBits);
    frame.slowTimeMute = 1;
    frame.collisionResponseOff = 1;
    frame.secondaryPoseSkip = 1;
    frame.moveFrameWord = 0;
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    switch (step) {
    case 0: {
        frame.linkStartFrame = 1;
        w.actInt[1] = 1;
        SceneUi::HudSetTarget(e);
        ResetWeaponMotions();
        ComboManager::AddHit(kLinkComboKind, nullptr);
        if (e != nullptr) {
            Position() = e->Position();
            Angles().y = e->Angles().y;
            SetRotationMatrix(e->RotationMatrix());
            RebuildInverseRotation();
        }
        // The held motion starts at speed 1.0; the update sets it from the
        // next frame on.
        PlayPackMotion(kHoldPack, kCompanionHold, true, 0.0f, 1.0f, 0);
        PlayOverlayMotion(HoldMot(kCompanionOverlay), 0.0f);
        // A hold that follows one whose companions stayed starts fresh.
        BringOutCompanions(0, kCompanionEffect, 1);
        ClearGround();
        step = 1;
        break;
    }
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        motion.Update();
        motion.seq.SetFlagA(7);
        break;
    default: break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    comboFreezeFrame = 1;
    autoTarget = linkPartner;
}
