// The holds of the giant em0300 and its platforms (326-333): the ride on
// its grab node, the set-down and knock onto the platform, the two pinned
// struggles, the catch after a fall, the throw and the prompt answer; the
// four entries em0300 calls.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "obj/EnemyPartnerCalls.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cLinkedPartnerOps.h"
#include "player/action/PairedMot.h"
#include "scene/ComboManager.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "scene/SceneUi.h"

namespace em0300_links {

using linked_hold::cRumble;
// Runs the player's side of the holds by a giant boss, from the ride on its grab node to the throw
// and the prompt answer. The entries take the partner and set the action under the lock;
// TakeBossRequest unpacks a coded number into one of them or into a direct change. The per-frame
// methods are step machines that mostly fall through from starting a motion to updating it, so a
// new motion is already updated in its first frame. linkState carries signals both ways: the pins
// write their outcome there, while the fall reads a rescue from it.
constexpr char kPack[] = "em0300.dat";
constexpr std::uint32_t kBossId = 0x20300, kEffectOwner = 0x20300;
constexpr std::uint32_t kSkipEffectPlayer = 0x10023;
constexpr int kIdle = 0;
// 326 by variant: motion A, motion B, sub-motion C, the camera track.
struct cRide {
    int a, b, c, cameraSet;
};
// The second row differs from the first only in its camera track; the third has motions of its
// own.
constexpr cRide kRides[] = {{0x682, 0x683, 0xc1b, 0}, {0x682, 0x683, 0xc1b, 1}, {0x69a, 0x69b, 0xc1c, 0}};
constexpr int kRideEffect = 32;
// 327 and 328.
constexpr int kSetDownPlain = 0x680, kSetDownVariant = 0x69c, kLandPlain = 0x681, kLandVariant = 0x69d;
constexpr int kOverlayPlain = 0xb06, kOverlayVariant = 0xb07;
constexpr int kSetDownEffect = 30, kSetDownVariantEffect = 34;
constexpr int kKnock = 0x688;
// 329 and 330.
constexpr int kPinStart = 0x685, kPinStruggle = 0x686, kPinWon = 0x687, kPinLost = 0x689;
// 331.
constexpr int kFallCatch = 0x68c, kRescue = 0x68b;
constexpr float kFallFrames = 60.0f;
// No case of the fall's switch has this number, so the step can't move on from there by itself.
constexpr int kGameOverStep = 8;
// 332.
constexpr int kThrow = 0x69e;
constexpr float kThrowFrames = 60.0f, kThrowBack = -4.0f;
constexpr int kThrowWait = 2;
// 333.
constexpr int kAnswer = 0x68f, kAnswerHold = 0x684, kAnswerOverlay = 0xb08, kAnswerSub = 0xc07;
constexpr int kAnswerCompanionType = 7, kAnswerEffect = 33;

constexpr cRumble kSetDownRumble[] = {{30, 0.3f, 25}, {31, 1.0f, 40}, {20, 0.3f, 15}, {21, 0.4f, 10}};
constexpr cRumble kPinRumble[] = {{31, 1.0f, 15}, {20, 1.0f, 10}};
constexpr cRumble kAnswerRumble[] = {{30, 1.0f, 15}, {31, 1.0f, 10}, {20, 0.2f, 105}};

// Finds a motion without playing it and drops the sequence found with it. It serves sub-motions,
// overlays and the start pose borrowed by the knock.
MotFile Mot(int number)
{
    const void* seq = nullptr;
    std::uint32_t size = 0;
    return player_paired::FindPackMotion(kPack, number, nullptr, nullptr, &seq, &size);
}

// The partner's variant and grab node, read only of em0300 itself.
int BossVariant(const cGameObj* e, const cBossLinkData* d)
{
    // A partner of another kind, or one without link data, counts as variant 0 and gets the plain
    // motions.
    return e != nullptr && d != nullptr && e->objId == kBossId ? d->variant : 0;
}

bool IsVariant(int variant) { return variant == 1 || variant == 2; }

} // namespace em0300_links

// ---- entries

void pl0000::EnterAction326(cGameObj* partner, int side)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    EndHoldSlowMotion();
    // Channels 1 to 3 go back to normal speed before the action is set, so a slowdown on them
    // doesn't carry over into the ride.
    for (int c = 1; c <= 3; ++c)
        TimeScaleManager::SetChannelScale(c, 1.0f);
    TakeBossPartner(partner);
    // A side other than 1 or 2 becomes 0, as in the other entries that take one.
    SetAction(kModeNormal, 326, 0, side == 1 || side == 2 ? side : 0);
}

void pl0000::EnterAction328(cGameObj* partner, int side)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    PrepareForcedAction(0);
    TakeBossPartner(partner);
    if (partner != nullptr)
        partner->noDamageTimer = 3.0f;
    // Partner and player get the same 3 frames without damage, so neither is hurt while the knock
    // begins.
    noDamageTimer = damageImmuneFrames = 3.0f;
    frame.mActionBusy = 1;
    EnemyPartnerCalls::StartAction35(partner);
    pairedHold.linkDamage = 10;
    SetAction(kModeNormal, 328, 0, side == 1 || side == 2 ? side : 0);
}

void pl0000::EnterAction331Fatal(cGameObj* partner, int side)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    TakeBossPartner(partner);
    frame.forcedActionFrame = 1;
    SetAction(kModeNormal, 331, 0, side == 1 || side == 2 ? side : 0);
}

void pl0000::EnterAction332(cGameObj* partner)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    TakeBossPartner(partner);
    frame.forcedActionFrame = 1;
    SetAction(kModeNormal, 332, 0, 0);
}

void pl0000::TakeBossRequest(std::int32_t value)
{
    // The low part means something different for each kind: a serial for the fall, the catch and
    // the snap, the stage number for the finale, and thousandths for the timed value, where 250
    // gives 0.25.
    const std::uint32_t low = PlayerBossRequest::LowOf(value);
    // The serial is looked up only when a case needs it. If the boss is gone, retired or not a
    // game object, the result is null and the request does nothing.
    const auto boss = [low]() -> cGameObj* {
        cObj* o = ObjManager::FindBySerial(low);
        return o != nullptr && !o->IsRetired() ? dynamic_cast<cGameObj*>(o) : nullptr;
    };
    switch (PlayerBossRequest::KindOf(value)) {
    case PlayerBossRequest::kFall:
        if (cGameObj* b = boss()) {
            const cLinkedPartnerOps* ops = LinkedPartnerOps(b);
            // A boss without link operations still starts the fall, with side 0.
            EnterAction331Fatal(b, ops != nullptr ? ops->bossLink.side : 0);
        }
        break;
    case PlayerBossRequest::kCatch:
        if (cGameObj* b = boss())
            EnterAction331(b);
        break;
    case PlayerBossRequest::kCrushedDeath: StartDeath457(); break;
    // The rate in thousandths (0: 0.02).
    case PlayerBossRequest::kTimedFloat: SetTimedFloat(low != 0 ? static_cast<float>(low) * 0.001f : 0.02f); break;
    case PlayerBossRequest::kFinaleStage: bossFinaleStage = static_cast<std::int32_t>(low); break;
    case PlayerBossRequest::kSnapToCore:
        if (cGameObj* b = boss())
            if (const cLinkedPartnerOps* ops = LinkedPartnerOps(b)) {
                // Up turned onto world +z (the core's z axis if that fails).
                const D3DXVECTOR4& a = ops->bossLink.coreSnapAxis;
                D3DXMATRIX r;
                MatrixTurnToward(&r, D3DXVECTOR3(0.0f, 1.0f, 0.0f), D3DXVECTOR3(0.0f, 0.0f, 1.0f),
                                 D3DXVECTOR3(a.x, a.y, a.z), 1.0f, 3.1415927f);
                // The rotation and its inverse are set as a pair before the warp to the core's
                // point.
                SetRotationMatrix(r);
                RebuildInverseRotation();
                WarpToIdle(ops->bossLink.coreSnapPoint, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 0, 0, 1, 0, 0);
            }
        break;
    // An unknown kind is ignored.
    default: break;
    }
}

// ---- checks

void pl0000::CheckEm0300Release()
{
    HoldReleaseCheck(1);
}

// em0300's save (linkState 1) before the catch has run its course.
void pl0000::CheckEm0300Rescue()
{
    // The rescue counts only in steps 0 and 1. Once the game over has moved the step to 8, a late
    // linkState 1 changes nothing.
    if (step < 2 && pairedHold.linkState == 1) {
        // This is the only way into step 2 of the fall; its own switch goes from step 1 to the
        // game over.
        step = 2;
        return;
    }
    if (step >= 5)
        HoldReleaseCheck(5);
    else
        LinkedPartnerCheck();
}

// ---- 326

// pl0000::em0300NodeRide. In: linkPartner (em0300: its variant, grab
// nodes and index), the parameter (side). State: step. Out: the player on
// the grab node, then placed by motion B against the partner; idle at the
// end.
void pl0000::em0300NodeRide()
{
    using namespace em0300_links;
    HoldBlockStart(linked_hold::kBoneCtrl);
    cGameObj* e = LinkedPartner();
    const cBossLinkData* d = BossLinkOf(e);
    const int variant = BossVariant(e, d);
    // Variants 1 and 2 pick their own rows; any other value picks row 0, so the index stays inside
    // the table.
    const cRide& ride = kRides[variant == 1 ? 1 : variant == 2 ? 2 : 0];
    switch (step) {
    case 0: {
        const void* seq = nullptr;
        std::uint32_t size = 0;
        const MotFile a = player_paired::FindPackMotion(kPack, ride.a, "_0.seq", nullptr, &seq, &size);
        // The motion may come without a sequence; it then plays alone with the same speed, flags
        // and camera track.
        if (seq != nullptr)
            motion.PlaySeq(a, seq, size, 0.0f, 0.0f, timeScale, 0x20, ride.cameraSet);
        else
            motion.Play(a, 0.0f, 0.0f, timeScale, 0x20, ride.cameraSet);
        EspManager::CallEffectOnObject(kEffectOwner, kRideEffect, &timeScaleHandle, this, -1, nullptr, 0);
        if (e != nullptr && e->objId == kBossId && d != nullptr && !d->grabNodes.empty()) {
            // The node index is the partner's: out of range, no hold.
            if (d->grabIndex >= d->grabNodes.size()) {
                // An index equal to the node count is already out of range: with 3 nodes, only 0
                // to 2 are valid. The hold ends here before the list is read.
                HwDebugPrint("[Player] action 326: grab node %u of %zu\n", d->grabIndex, d->grabNodes.size());
                EndLinked();
                return;
            }
            HoldOnGrabNode(d->grabNodes[d->grabIndex]);
            SettleLinkPlacement();
        }
        step = 1;
        [[fallthrough]];
    }
    case 1:
        // The break leaves step 2 to the next frame, so the ride's second motion starts one frame
        // after the first has ended.
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2: {
        const MotFile b = PlayPackMotion(kPack, ride.b, true, 0.0f, timeScale, 0x20);
        PlaySubMotion(Mot(ride.c), 0, 0.0f, 1);
        // Needs the motion just started, since the player is placed by its start pose.
        PlaceAtLinkStartPose(b, e, true, true, true);
        ResetCameraReference();
        step = 3;
        [[fallthrough]];
    }
    case 3:
        if (motion.Update() != 0) {
            // Returning at once keeps the hold's closing calls from running on the new action.
            SetAction(kModeNormal, kIdle, 0, 0);
            return;
        }
        break;
    default: break;
    }
    const bool a6 = motion.seq.TestFlagA(6) != 0;
    HoldBlockEnd(a6 ? linked_hold::kEndRoot | linked_hold::kEndGuard | linked_hold::kEndUpkeep : linked_hold::kEndAll);
    HoldBlockA6();
}

// ---- 327 and 328

void pl0000::em0300SetDown()
{
    Em0300Land(false);
}

void pl0000::em0300KnockedOnto()
{
    Em0300Land(true);
}

// pl0000::Em0300Land. In: em0300 (its variant: 327 only), its platform or
// stand point, the parameter (side). Out: the player set down (327) or
// knocked (328, "pl0010_688" placed by the start pose of "pl0010_680")
// against the partner, then placed on the platform; idle at the end.
void pl0000::Em0300Land(bool knock)
{
    using namespace em0300_links;
    HoldBlockStart(knock ? 0u : linked_hold::kBoneCtrl);
    cGameObj* e = LinkedPartner();
    // The knock ignores the variant, so its effect and its landing are the plain ones.
    const bool variant = !knock && IsVariant(BossVariant(e, BossLinkOf(e)));
    switch (step) {
    case 0: {
        if (knock) {
            PlayPackMotion(kPack, kKnock, false, 0.0f, timeScale, 0x20);
            PlaceAtLinkStartPose(Mot(kSetDownPlain), e, false, true);
        } else {
            PlaceAtLinkStartPose(
                PlayPackMotion(kPack, variant ? kSetDownVariant : kSetDownPlain, true, 0.0f, timeScale, 0), e, false,
                true);
            PlayOverlayMotion(Mot(variant ? kOverlayVariant : kOverlayPlain), 0.0f);
        }
        // The knock shows its effect for any player; the set-down leaves it out for the player id
        // 0x10023.
        if (knock || objId != kSkipEffectPlayer)
            EspManager::CallEffectOnObject(kEffectOwner, variant ? kSetDownVariantEffect : kSetDownEffect,
                                           &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
        [[fallthrough]];
    }
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        // Both actions share this landing. The motion is started first because its handle is what
        // places the player on the platform.
        PlaceOnBossPlatform(PlayPackMotion(kPack, variant ? kLandVariant : kLandPlain, true, 0.0f, timeScale, 0x20));
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0) {
            SetAction(kModeNormal, kIdle, 0, 0);
            return;
        }
        break;
    default: break;
    }
    HoldBlockEnd(linked_hold::kEndAll);
    HoldBlockA6();
    // The knock has no rumble of its own here.
    if (!knock)
        HoldRumble(kSetDownRumble);
}

// ---- 329 and 330

void pl0000::em0300PinnedOutcome()
{
    Em0300Pin(true);
}

void pl0000::em0300Pinned()
{
    Em0300Pin(false);
}

// pl0000::Em0300Pin. In: the parameter (329: 1 loses whatever is pressed),
// the presses of the struggle. State: step, the gauge's work values. Out:
// linkState 1 (won) or 2 (lost), the struggle's speed to the partner
// through motionSpeedFactor; idle at the end.
void pl0000::Em0300Pin(bool outcome)
{
    using namespace em0300_links;
    HoldBlockStart(0);
    // Added to the flags of the start, struggle and won motions: action 330 starts with 0x22,
    // action 329 with 0x20.
    const std::uint32_t second = outcome ? 0u : 2u;
    switch (step) {
    case 0:
        PlaceOnBossPlatform(PlayPackMotion(kPack, kPinStart, true, 0.0f, timeScale, 0x20 | second));
        // Cleared at the start so that the partner can't take an earlier hold's result for this
        // one's.
        pairedHold.linkState = 0;
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayPackMotion(kPack, kPinStruggle, true, 0.0f, timeScale, second);
        // The gauge is started once, before the fall into step 3, which then runs its first frame
        // at once.
        StartStruggleGauge();
        step = 3;
        [[fallthrough]];
    case 3:
        // Nothing is decided until the gauge reports its end. Only action 329 with a non-zero
        // parameter goes to the lost branch at step 6; with parameter 0, and in action 330, the
        // struggle is won.
        if (StruggleGaugeFrame() != 0)
            step = outcome && parameter != 0 ? 6 : 4;
        break;
    case 4:
        PlayPackMotion(kPack, kPinWon, true, 0.0f, timeScale, second);
        // Set as the won motion begins, so the partner can react while it is still playing.
        pairedHold.linkState = 1;
        HwDebugPrint("[pl0000] hold %d: the struggle won at gauge %.2f\n", action,
                     static_cast<double>(actionWork.actFloat[1]));
        step = 5;
        [[fallthrough]];
    case 5:
        if (motion.Update() != 0) {
            SetAction(kModeNormal, kIdle, 0, 0);
            return;
        }
        break;
    case 6:
        PlayPackMotion(kPack, kPinLost, true, 0.0f, timeScale, 0);
        pairedHold.linkState = 2;
        HwDebugPrint("[pl0000] hold %d: the struggle lost through pl0010_%03x at gauge %.2f\n", action, kPinLost,
                     static_cast<double>(actionWork.actFloat[1]));
        step = 7;
        [[fallthrough]];
    case 7:
        // Flag A30 can end the lost motion early; the won motion has to play to its end.
        if (motion.Update() != 0 || motion.seq.TestFlagA(30) != 0) {
            SetAction(kModeNormal, kIdle, 0, 0);
            return;
        }
        break;
    default: break;
    }
    // Step is read after the switch. The frame in which the gauge ends and step becomes 6
    // therefore already uses the reduced set of closing calls, and so do the frames of the lost
    // motion. Action 330 can't reach step 6 and keeps the full set.
    const bool guarded = !outcome || step < 6;
    HoldBlockEnd(guarded ? linked_hold::kEndAll : linked_hold::kEndRoot | linked_hold::kEndFlags);
    HoldBlockA6();
    HoldRumble(kPinRumble);
}

// ---- 331

void pl0000::em0300FallCatch()
{
    using namespace em0300_links;
    HoldBlockStart(0);
    auto& w = actionWork;
    switch (step) {
    case 0:
        PlayPackMotion(kPack, kFallCatch, true, 0.0f, timeScale, 0);
        // The placement comes from the linked partner, after the motion has started and before its
        // first update.
        CopyLinkPlacement(LinkedPartner(), true);
        cGameProgress::ClearGauge();
        ComboManager::DropCombo();
        w.actFloat[0] = w.actFloat[1] = kFallFrames;
        step = 1;
        [[fallthrough]];
    case 1:
        // The camera's no-offset frames.
        if (w.actFloat[1] > 0.0f) {
            // Lowered by timeScale: 60 gives 60 frames at full speed and 120 at half speed. The
            // camera adjustment stays off for as long as the value is above zero.
            w.actFloat[1] -= timeScale;
            RaiseCameraAdjustOff();
        }
        // The game over once, and no rescue after it: the hold waits in
        // step 8 for the game-over room.
        if (motion.Update() != 0) {
            StartGameOver(0);
            step = kGameOverStep;
        }
        break;
    case 2:
        // The rescue motion replaces the fall wherever it was, since the check can move the step
        // here in the middle of a motion.
        PlayPackMotion(kPack, kRescue, true, 0.0f, timeScale, 0);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        // The landing uses the same motion as the plain set-down, but with no flags.
        PlaceOnBossPlatform(PlayPackMotion(kPack, kLandPlain, true, 0.0f, timeScale, 0));
        ResetCameraReference();
        step = 5;
        [[fallthrough]];
    case 5:
        if (motion.Update() != 0) {
            SetAction(kModeNormal, kIdle, 0, 0);
            return;
        }
        break;
    default: break;
    }
    HoldBlockEnd(linked_hold::kEndAll);
    HoldBlockA6();
    HoldRumble(kSetDownRumble);
}

// ---- 332

void pl0000::em0300Thrown()
{
    using namespace em0300_links;
    HoldBlockStart(0);
    auto& w = actionWork;
    // Puts the player upright on the platform, facing the partner. Without a platform nothing
    // changes; without a partner the old yaw stays.
    const auto place = [this] {
        cGameObj* platform = BossPlatform();
        if (platform == nullptr)
            return;
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        SetRotationMatrix(identity);
        // Must follow the new rotation, or the inverse would still belong to the old one.
        RebuildInverseRotation();
        Position() = platform->Position();
        if (cGameObj* e = LinkedPartner())
            Angles().y = GetAngleToPos(e->Position());
    };
    switch (step) {
    case 0:
        PlayPackMotion(kPack, kThrow, false, 0.0f, timeScale, 0x20);
        place();
        ResetCameraReference();
        w.actFloat[0] = kThrowFrames;
        // Step 0 falls into step 1, so the count drops from 2 to 1 in the first frame and reaches
        // 0 in the second.
        w.actInt[0] = kThrowWait;
        step = 1;
        [[fallthrough]];
    case 1:
        // The first test stops the count at zero, so the block runs once. By then the platform or
        // the partner may have moved, so the player is placed again from their current positions
        // before being pushed back.
        if (w.actInt[0] > 0 && --w.actInt[0] == 0) {
            place();
            D3DXMATRIX euler;
            MatrixRotationEuler(&euler, D3DXVECTOR3(Angles().x, Angles().y, Angles().z), EULER_ZYX);
            const D3DXVECTOR3 back(0.0f, 0.0f, kThrowBack);
            D3DXVECTOR3 moved;
            // Turns the offset of 4 units backward into the player's facing. With all angles at
            // zero it is (0, 0, -4), so only z changes. The yaw has to be set by the placement
            // above before it is used here.
            D3DXVec3TransformNormal(&moved, &back, &euler);
            Position().x += moved.x;
            Position().y += moved.y;
            Position().z += moved.z;
        }
        if (motion.Update() != 0) {
            SetAction(kModeNormal, kIdle, 0, 0);
            return;
        }
        break;
    default: break;
    }
    // Stands outside the switch, so it counts from the first frame. At full speed flag A7 is
    // raised for 60 frames, whatever the step.
    if (w.actFloat[0] > 0.0f) {
        w.actFloat[0] -= timeScale;
        motion.seq.SetFlagA(7);
    }
    HoldBlockEnd(linked_hold::kEndAll);
}

// ---- 333

void pl0000::em0300PromptAnswer()
{
    using namespace em0300_links;
    HoldBlockStart(linked_hold::kBoneCtrl);
    // These values are set again on every frame of the action, before the step is looked at.
    frame.slowTimeMute = 1;
    frame.secondaryPoseSkip = 1;
    frame.collisionResponseOff = 1;
    frame.moveFrameWord = 0;
    // Clears both bits in one atomic step and leaves the others as they are.
    flags.fetch_and(~std::uint32_t(0x2 | 0x4));
    frame.auxMoveFlag = 0;
    switch (step) {
    case 0:
        PlayPackMotion(kPack, kAnswer, true, 0.0f, timeScale, 0);
        CopyLinkPlacement(LinkedPartner(), false);
        SceneUi::HudSetTarget(LinkedPartner());
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayPackMotion(kPack, kAnswerHold, true, 0.0f, timeScale, 0);
        PlayOverlayMotion(Mot(kAnswerOverlay), 0.0f);
        // The overlay, the companions and the sub-motion are started once here, together with the
        // hold motion, before the fall into step 3.
        BringOutCompanions(kAnswerCompanionType, kAnswerEffect, 2);
        PlaySubMotion(Mot(kAnswerSub), 0, 0.0f, 1);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        // Held here until em0300 moves the player on.
        ReleaseCompanionModels();
        // Repeated on each frame of the wait, as step 4 doesn't advance by itself.
        espHandle[0].KillAll(0);
        // Counts the frames spent waiting in step 4, on top of the value the action started with.
        ++parameter;
        // Raised again on each waiting frame, so the flag stays visible for as long as the player
        // is held.
        motion.seq.SetFlagA(7);
        break;
    default: break;
    }
    // Uses the same reduced set of closing calls as the ride does under flag A6, but for the whole
    // action.
    HoldBlockEnd(linked_hold::kEndRoot | linked_hold::kEndGuard | linked_hold::kEndUpkeep);
    HoldRumble(kAnswerRumble);
}
