// The fight with em0400 from the gm0148 mount: the counters 335 and 336,
// the hang on em0400's bone 95 whose outcome em0400 writes into linkState,
// and the landing back on the mount (337).

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm0148.h"
#include "player/action/PairedMot.h"
#include "player/pl0021.h"
#include "scene/SceneUi.h"

namespace {

constexpr int kHangBone = 95;
// em0400's paired row of the mount.
constexpr int kEm0400MountRow = 34;
// Counted down by timeScale in step 1 of action 335: at a time scale of 1.0 it lasts 580 updates,
// at 0.5 it lasts 1160.
constexpr float kEm0400CameraFrames = 580.0f;
constexpr std::uint32_t kEm0400CounterBank = 0x60065;
constexpr int kEm0400OnPlayerKey = static_cast<int>(0x80000000u);
// 96 is 32 with 64 added, so the second set keeps the first one's bit. Motions 0x720 and 0x728 of
// action 336 start with it.
constexpr std::uint32_t kEm0400Flags = 32, kEm0400NoSeqFlags = 96;
constexpr float kEm0400FallSpeed = -20.0f;
constexpr int kEm0400Fall = 11, kEm0400FallParameter = 2;
// The mount's motion types.
constexpr int kMountLand = 10, kMountCounter = 11, kMountCounterB = 12, kMountCounterHigh = 13;
// Companion model A's motion types and the effects' sub-variants on it.
constexpr int kCompanionCounter = 8, kCompanionCounterB = 9;
constexpr int kCounterOnCompanion = 3, kCounterBOnCompanion = 7;

MotFile Em0400Mot(const char* path)
{
    return player_paired::FindMot(path, nullptr, nullptr);
}

// The inverse rotation is rebuilt last because it has to match the matrix just set.
void CopyPose(cGameObj& to, cGameObj& from)
{
    to.Position() = from.Position();
    to.Angles() = from.Angles();
    to.SetRotationMatrix(from.RotationMatrix());
    to.RebuildInverseRotation();
}

} // namespace

// A null partner is accepted: 337 then starts from the player's present pose. The mutex is
// recursive, so a thread that already holds it can call this.
void pl0000::EnterAction337(cGameObj* partner)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    PrepareForcedAction(0);
    TakeBossPartner(partner);
    // Covers the time until 337 first runs; from then on Em0400HoldBlock rewrites both of the
    // player's values to 2.0 at the end of each held frame.
    noDamageTimer = damageImmuneFrames = 3.0f;
    if (partner != nullptr)
        partner->noDamageTimer = 3.0f;
    frame.mActionBusy = 1;
    mForcedDamage = pairedHold.linkDamage = 10;
    // Must come before the pose copy. While the player hangs on a bone, Position and Angles are
    // offsets from it (336 zeroes them on attaching), so a world pose written then would be
    // misread.
    Detach(0);
    if (partner != nullptr)
        CopyPose(*this, *partner);
    SetAction(kModeNormal, 337, 0, 0);
}

// Unlike 337 this takes no partner and sets no guard of its own. The enemy is only told to enter
// its mount row, and with a null enemy the player's action starts alone.
void pl0000::EnterAction334(cGameObj* enemy)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    PrepareForcedAction(0);
    SetAction(kModeNormal, 334, 0, 0);
    if (enemy != nullptr)
        enemy->EnterPairedAction(kEm0400MountRow, 0);
}

// Null has two sources: nobody rides a gimmick, or the ridden object is not a cGameObj. The ride
// handle is not read at all when gimmickRideActive is 0.
cGameObj* pl0000::Em0400Mount() const
{
    cObj* mount = gimmickRideActive != 0 ? rideGimmick.Get() : nullptr;
    return mount != nullptr ? dynamic_cast<cGameObj*>(mount) : nullptr;
}

// Called from the action steps beside the player's own motion update, so that mount and rider
// advance by one update in the same frame. A retired mount is left alone.
void pl0000::Em0400MountDrive()
{
    if (gm0148* mount = gm0148::Of(Em0400Mount()); mount != nullptr && !mount->IsRetired())
        mount->DriveMotion();
}

void pl0000::Em0400MountMotion(int type)
{
    if (gm0148* mount = gm0148::Of(Em0400Mount()); mount != nullptr && !mount->IsRetired())
        mount->PlayMotion(type);
}

// pl0000::Em0400HoldBlock. In: the action and its step. Out: the words of
// the hold block at the start of the frame (before) or after the steps.
void pl0000::Em0400HoldBlock(bool after)
{
    if (after) {
        // Runs after the step so that the root motion applied is that of the motion as updated in
        // this frame.
        motion.ApplyRootMotion(1.0f, 1.0f);
        frame.mActionBusy = 1;
        // Renewed for as long as the hold goes on. Handlers that leave through EndAction or
        // SetAction return before this half, so nothing here extends the guard past the hold.
        noDamageTimer = damageImmuneFrames = 2.0f;
        frame.auxMoveFlag = 0;
        return;
    }
    LinkBlock(kLinkGameFlag | kLinkForcedFrame | kLinkLinkedFrame);
    // Clears bits 1 and 2 in one atomic operation and leaves the other flags as they are.
    flags.fetch_and(~std::uint32_t(0x6));
    frame.slowTimeMute = 1;
    frame.auxMoveFlag = 0;
    frame.collisionResponseOff = 1;
    frame.moveFrameWord = 0;
    // The step is read before the handler runs. In 336 the frame that goes from step 1 through 2
    // to 3 therefore still sets the skip, and the next one does not.
    if (action != 336 || step < 2)
        frame.secondaryPoseSkip = 1;
    frame.boneCtrlOffFrame = 1;
    frame.handPoseA = frame.handPoseB = 2;
    frame.costumePartRequest = 1;
    if (action == 335 || action == 337)
        DisableSlopeAlign();
    if (action == 335)
        linkModeWordB = 3;
}

// ---- 334

void pl0000::Em0080Stand()
{
    Em0400HoldBlock(false);
    if (step == 0) {
        PlayPackMotion("em0080.dat", 0x000, false, 0.0f, timeScale, kEm0400Flags);
        Position() = D3DXVECTOR4(0.0f, 2.0f, -100.0f, 1.0f);
        step = 1;
    } else if (UpdateActionMotion() != 0) {
        // The return skips the closing half of the hold block, which would mark the player busy
        // and guarded again after the action has ended.
        EndAction(0);
        return;
    }
    Em0400HoldBlock(true);
}

// ---- 335

void pl0000::Em0400Counter()
{
    Em0400HoldBlock(false);
    // A reference into actionWork, so the countdown survives from one frame to the next.
    float& cameraTimer = actionWork.actFloat[0];
    switch (step) {
    case 0: {
        PlayPackMotion("em0400.dat", 0x730, true, 0.0f, timeScale, kEm0400Flags);
        PlayOverlayMotion(Em0400Mot("em0400.dat\\pl0010_b0a.mot"), 0.0f);
        CreateCompanionModels(0, 0);
        auto* a = dynamic_cast<cGameObj*>(companionModelA.Get());
        if (a != nullptr)
            pl0021::PlayScene(a, kCompanionCounter);
        Em0400MountMotion(kMountCounter);
        if (a != nullptr) {
            // Both effects go into effectB, so the one KillAll in step 1 ends them together. The
            // first is tied to the player and the second to companion A; without that companion
            // neither starts.
            EspManager::CallEffectOnHandleSub(&motionEffects.effectB, a->objId, 53, 0, &timeScaleHandle, this,
                                              kEm0400OnPlayerKey, nullptr, 0x400);
            EspManager::CallEffectOnHandleSub(&motionEffects.effectB, a->objId, 53, kCounterOnCompanion,
                                              &timeScaleHandle, a, kEm0400OnPlayerKey, nullptr, 0x400);
        }
        SceneUi::HudSetTarget(LinkedPartner());
        PlaySubMotion(Em0400Mot("em0400.dat\\pl0010_c01.mot"), 0, 0.0f, 1);
        cameraTimer = kEm0400CameraFrames;
        step = 1;
        break;
    }
    case 1:
        Em0400MountDrive();
        // The outer test keeps KillAll to a single call: once the timer is at or below zero this
        // block is not entered again.
        if (cameraTimer > 0.0f) {
            RaiseCameraAdjustOff();
            cameraTimer -= timeScale;
            if (cameraTimer <= 0.0f)
                motionEffects.effectB.KillAll(0);
        }
        if (UpdateActionMotion() != 0) {
            PlayPackMotion("em0400.dat", 0x731, false, 0.0f, timeScale, kEm0400Flags);
            step = 3;
        }
        break;
    case 3:
        Em0400MountDrive();
        if (UpdateActionMotion() != 0) {
            // Step 5 falls to the default case, which ignores the motion's end. 335 then stays
            // until something outside this handler changes the action.
            PlayPackMotion("em0400.dat", 0x732, true, 0.0f, timeScale, kEm0400Flags);
            step = 5;
        }
        break;
    default: UpdateActionMotion(); break;
    }
    Em0400HoldBlock(true);
}

// ---- 336

void pl0000::CheckEm0400Hang()
{
    cGameObj* partner = LinkedPartner();
    // Up to step 3 the hold depends on em0400, so losing it ends the action. From step 4 the
    // player is let go and the outcome can finish without a partner.
    if (step < 4 && partner == nullptr) {
        Detach(0);
        Position() = Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        EndAction(0);
        return;
    }
    if (partner == nullptr || step < 2)
        return;
    // Read once, so that the tests below judge the same value even if em0400 writes a new one in
    // between.
    const int state = pairedHold.linkState;
    // Steps 6 and 7 are left alone so that a linkState that stays 1 does not restart the fall. For
    // example, step 3 with state 1 becomes 6, the handler makes it 7, and the next check changes
    // nothing.
    if (step != 6 && step != 7) {
        if (state == 1)
            step = 6;
        else if (state == 3)
            step = 8;
    }
    // The same protection for state 2, whose motion starts in step 4 and runs in step 5.
    if (step != 4 && step != 5 && state == 2)
        step = 4;
}

void pl0000::Em0400Hang()
{
    Em0400HoldBlock(false);
    cGameObj* partner = LinkedPartner();
    switch (step) {
    case 0:
        // The parameter picks the counter: nonzero plays 0x738 with the mount's high motion, zero
        // plays 0x735 with an overlay and a scene on companion A. Both go on to the same hang.
        if (parameter != 0) {
            PlayPackMotion("em0400.dat", 0x738, true, 0.0f, timeScale, kEm0400Flags);
            Em0400MountMotion(kMountCounterHigh);
            CreateCompanionModels(1, 0);
            EspManager::CallEffectOnHandleSub(&motionEffects.effectC, kEm0400CounterBank, 8, 0, &timeScaleHandle, this,
                                              kEm0400OnPlayerKey, nullptr, 0);
            PlaySubMotion(Em0400Mot("em0400.dat\\pl0010_c1e.mot"), 0, 0.0f, 1);
        } else {
            PlayPackMotion("em0400.dat", 0x735, true, 0.0f, timeScale, kEm0400Flags);
            PlayOverlayMotion(Em0400Mot("em0400.dat\\pl0010_b09.mot"), 0.0f);
            Em0400MountMotion(kMountCounterB);
            CreateCompanionModels(0, 0);
            auto* a = dynamic_cast<cGameObj*>(companionModelA.Get());
            if (a != nullptr)
                pl0021::PlayScene(a, kCompanionCounterB);
            EspManager::CallEffectOnHandleSub(&motionEffects.effectC, kEm0400CounterBank, 9, 0, &timeScaleHandle, this,
                                              kEm0400OnPlayerKey, nullptr, 0);
            if (a != nullptr)
                EspManager::CallEffectOnHandleSub(&motionEffects.effectC, kEm0400CounterBank, 9, kCounterBOnCompanion,
                                                  &timeScaleHandle, a, kEm0400OnPlayerKey, nullptr, 0);
            PlaySubMotion(Em0400Mot("em0400.dat\\pl0010_c03.mot"), 0, 0.0f, 1);
        }
        step = 1;
        break;
    case 1:
        Em0400MountDrive();
        // The chain below the switch sees step 2 in this same frame, so the hang motion starts
        // without a frame in between.
        if (UpdateActionMotion() != 0)
            step = 2;
        break;
    default: break;
    }
    if (step == 2) {
        PlayPackMotion("em0400.dat", 0x720, false, 0.0f, timeScale, kEm0400NoSeqFlags);
        ReleaseCompanionModels();
        if (partner != nullptr) {
            // Zeroed before attaching, so the player sits exactly on the bone with no offset left
            // from his world position.
            Position() = Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            AttachToBone(partner, kHangBone);
        }
        step = 3;
    } else if (step == 3 || step == 5 || step == 7 || step == 9) {
        // Step 3 has no branch for its motion's end: the player keeps hanging until
        // CheckEm0400Hang moves the step by linkState.
        const int ended = UpdateActionMotion();
        if (step == 7)
            motion.seq.SetFlagA(7);
        if (ended != 0) {
            if (step == 5) {
                EndAction(0);
                return;
            }
            if (step == 7) {
                // The downward speed is set before the fall action takes over; with a fallFactor
                // of 1.0 it is -20.
                mVelocity.y = fallFactor * kEm0400FallSpeed;
                SetAction(kModeNormal, kEm0400Fall, 0, kEm0400FallParameter);
                return;
            }
            if (step == 9) {
                // SetAction is enough here, since step 8 has already detached the player and
                // copied the partner's pose, which EnterAction337 would otherwise do.
                SetAction(kModeNormal, 337, 0, 0);
                return;
            }
        }
    } else if (step == 4 || step == 6 || step == 8) {
        Detach(0);
        if (partner != nullptr)
            CopyPose(*this, *partner);
        static constexpr int kOutcome[3] = {0x728, 0x729, 0x72a};
        // Steps 4, 6 and 8 give 0, 1 and 2, that is motions 0x728, 0x729 and 0x72a. The increment
        // below then leads to the odd step that updates the motion.
        const int which = (step - 4) / 2;
        PlayPackMotion("em0400.dat", kOutcome[which], which == 1, 0.0f, timeScale,
                       which == 0 ? kEm0400NoSeqFlags : kEm0400Flags);
        ++step;
    }
    // Hung on em0400: the mount stays out of sight.
    if (step >= 2)
        if (gm0148* mount = gm0148::Of(Em0400Mount()))
            mount->HideForFrame();
    Em0400HoldBlock(true);
    RumbleByFlags();
}

// ---- 337

void pl0000::Em0400Land()
{
    Em0400HoldBlock(false);
    if (step == 0) {
        PlayPackMotion("em0400.dat", 0x72b, false, 0.0f, timeScale, kEm0400Flags);
        Em0400MountMotion(kMountLand);
        step = 1;
    } else {
        // The first update comes in the frame after the start, for the mount and the player alike,
        // so the two landing motions stay in step.
        Em0400MountDrive();
        if (UpdateActionMotion() != 0) {
            EndAction(0);
            return;
        }
    }
    Em0400HoldBlock(true);
}

void pl0000::FillEm0400Rows(HandlerTable& check, HandlerTable& exec)
{
    // Both tables are indexed by action number, and an action needs a row in each. 336 has its own
    // check because only there does linkState choose the step.
    check[334] = check[335] = check[337] = &pl0000::CheckLinkedNone;
    exec[334] = &pl0000::Em0080Stand;
    exec[335] = &pl0000::Em0400Counter;
    check[336] = &pl0000::CheckEm0400Hang;
    exec[336] = &pl0000::Em0400Hang;
    exec[337] = &pl0000::Em0400Land;
}
