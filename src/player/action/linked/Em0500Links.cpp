// The holds of the fight with em0500 and its machine gm0523 (351-362):
// carried, dropped and worked by the machine, the push-back passes, the
// pin and the crush, the prompt answer, the throw, the frozen hold and the
// two finishers; the entries em0500 and its gimmicks call.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm05/gm0523.h"
#include "hw/debug/HwDebug.h"
#include "obj/cLinkedPartnerOps.h"
#include "player/PlayerOffers.h"
#include "player/action/PairedMot.h"
#include "scene/GameOver.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "scene/cButtonMash.h"

#include <algorithm>

namespace em0500_links {

using linked_hold::cRumble;
constexpr char kPack[] = "em0500.dat";
constexpr std::uint32_t kBank = 0x20500, kEm0500Id = 0x20500;
constexpr float kHoldGuard = 3.0f;
constexpr int kPoseBone = 1024;
// No branch of em0500Crushed acts on this step, so the action idles there with its motion stopped.
constexpr int kGameOverStep = 12;
// 351, 352, 353.
constexpr int kCarried = 0x790, kCarriedSecond = 0x791, kDropped = 0x789, kDroppedSecond = 0x78a;
constexpr int kFollows = 0x78e;
// 354: the passes.
constexpr int kPassStart = 0x785, kPassOut = 0x786, kPassPush = 0x787, kPassAnswered = 0x788;
constexpr int kPassLast = 0x792, kPassFinish = 0x793;
constexpr int kPassLimit = 3;
// The factor starts at 1.0 and grows after each answered pass. With a limit of 3 the passes run at
// 1.0, 1.5 and 2.0; the cap would be reached by a fifth pass and would hold back a sixth.
constexpr float kPassSpeedStep = 0.5f, kPassSpeedTop = 3.0f;
// Only written into linkDamage; the player's handlers do not apply it to him.
constexpr std::int32_t kPassDamage = 2000;
constexpr int kPassEffect = 26;
// 355, 356.
constexpr int kPinned = 0x78b, kCrushed = 0x78c, kCrushedOut = 0x78d;
// Applied by both 356 and 359. 356 lets it bring the player down, while 359 leaves him 1 hit
// point.
constexpr std::int32_t kCrushDamage = 500;
constexpr int kCrushEffect = 29, kCrushOutEffect = 30;
// 357.
constexpr int kWorked[] = {0x950, 0x951, 0x952};
// 358.
constexpr int kAnswer = 0x953, kAnswerMash = 0x954, kAnswerRelease = 0x956;
constexpr int kAnswerOverlays[] = {0xb0d, 0xb0e, 0xb0f};
constexpr int kAnswerSub = 0xc16;
constexpr int kAnswerEffects[] = {42, 43, 44};
constexpr int kSlowChannel = 7;
constexpr float kSlowScale = 0.1f;
constexpr int kAnswerMashFrames = 180, kAnswerMashWord = 9;
// 359.
constexpr int kThrown = 0x957, kThrownEffect = 47;
// 361, 362.
struct cFinisher {
    // Pack motions for steps 0, 2, 4 and 6. The odd step after each one waits for it to finish.
    int start, second, third, last;
    int overlay, companionType, effect;
    std::uint32_t prop;
    int types[4];  // gm0523 at the start, steps 2, 4 and 6
    // Length and slot word of the button prompt opened in step 3, not of the pressing in step 5,
    // which has its own timer.
    int mashFrames, mashWord;
};
// Row 0 serves 361 and row 1 serves 362; Em0500Finisher picks by its layered argument. The second
// row jumps from 0x972 to 0x974 because 0x973 is the layer laid over 0x972.
constexpr cFinisher kFinishers[] = {
    {0x960, 0x961, 0x962, 0x963, 0xb01, 10, 50, 0x60060, {20, 21, 22, 23}, 330, 13},
    {0x970, 0x971, 0x972, 0x974, 0xb08, 11, 55, 0x60067, {24, 25, 26, 27}, 390, 15},
};
constexpr int kLayer = 0x973;
constexpr float kPressFrames = 180.0f, kPressReserve = 60.0f, kPressReserveStep = 15.0f;
// From 1.0, ten frames with a press reach the top of 2.0. Without a press the gauge loses 0.005 a
// frame, so it drops from 1.0 to the floor of 0.7 in 60 frames.
constexpr float kPressGaugeStart = 1.0f, kPressGaugeStep = 0.1f, kPressGaugeTop = 2.0f;
constexpr float kPressGaugeFall = 0.005f, kPressGaugeFloor = 0.7f;
constexpr std::uint32_t kLayerMask = 64;
constexpr int kPressButton = 4;
// The prompt latch of the finishers' A6 window.
constexpr int kMashLatch = 2;

constexpr cRumble kRumbleA[] = {{30, 0.5f, 2}, {31, 1.0f, 2}, {20, 0.2f, 2}};
constexpr cRumble kRumbleB[] = {{31, 1.0f, 2}, {20, 0.2f, 2}, {21, 0.5f, 2}};
constexpr cRumble kPassRumble[] = {{31, 1.0f, 2}, {20, 0.2f, 2}, {21, 0.5f, 2}};

// The lookup also hands back the sequence and its size. Both are dropped, as overlays, sub motions
// and layers take just the motion file.
MotFile Mot(int number)
{
    const void* seq = nullptr;
    std::uint32_t size = 0;
    return player_paired::FindPackMotion(kPack, number, nullptr, nullptr, &seq, &size);
}

// Turns a retired object into null, so callers need a single test.
cGameObj* Live(cGameObj* o)
{
    return o != nullptr && !o->IsRetired() ? o : nullptr;
}

} // namespace em0500_links

// ---- entries

int pl0000::EnterEm0500Hold(cGameObj* partner, bool gimmick)
{
    using namespace em0500_links;
    // Returns 0 when the hold is refused, and the callers then must not set the action. No lock is
    // taken here; each EnterAction function holds it around the call.
    if (partner == nullptr)
        return 0;
    // em0500 is reached through the gimmick's own partner link. The test stands before
    // PrepareForcedAction, so a refused hold leaves the player's state untouched.
    if (gimmick) {
        cGameObj* boss = Live(partner->partner);
        if (boss == nullptr)
            return 0;
        boss->noDamageTimer = kHoldGuard;
    }
    PrepareForcedAction(0);
    partner->noDamageTimer = kHoldGuard;
    noDamageTimer = damageImmuneFrames = kHoldGuard;
    frame.mActionBusy = 1;
    // Stops movement left over from the previous action, which would otherwise go on into the
    // hold.
    mVelocity = mLocalVelocity = mContactVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // From here LinkedPartner gives this object, which HoldEm0500 needs when 355 and 359 look up
    // em0500 right after this call.
    TakeBossPartner(partner);
    pairedHold.linkDamage = 10;
    return 1;
}

void pl0000::EnterAction351(cGameObj* partner, int skipSecond)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    // The flag becomes the action's parameter, reduced to 0 or 1. With 1, em0500Carried ends after
    // its first motion.
    if (EnterEm0500Hold(partner, false) != 0)
        SetAction(kModeNormal, 351, 0, skipSecond != 0 ? 1 : 0);
}

void pl0000::EnterAction352(cGameObj* partner)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    if (EnterEm0500Hold(partner, false) != 0)
        SetAction(kModeNormal, 352, 0, 0);
}

void pl0000::EnterAction353(cGameObj* gimmick)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    if (EnterEm0500Hold(gimmick, true) != 0)
        SetAction(kModeNormal, 353, 0, 0);
}

// The entry for a gimmick that starts the pin itself. em0500PushBack goes to 355 by SetAction
// instead, so these two paired actions are not sent on that path.
void pl0000::EnterAction355(cGameObj* gimmick)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    if (EnterEm0500Hold(gimmick, true) == 0)
        return;
    SetAction(kModeNormal, 355, 0, 0);
    // The linked partner is the gimmick by now, so HoldEm0500 follows its link to em0500.
    if (cGameObj* boss = HoldEm0500())
        boss->EnterPairedAction(29, 0);
    gimmick->EnterPairedAction(5, 0);
}

void pl0000::EnterAction356(cGameObj* partner)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    if (EnterEm0500Hold(partner, false) == 0)
        return;
    SetAction(kModeNormal, 356, 0, 0);
    // Row 29 as in the pin, but with 2 as the second argument where 355 passes 0. When the crush
    // follows the pin by itself, em0500Pinned sets 356 directly and this call is not made.
    partner->EnterPairedAction(29, 2);
}

void pl0000::EnterAction357(cGameObj* partner)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    if (EnterEm0500Hold(partner, false) != 0)
        SetAction(kModeNormal, 357, 0, 0);
}

void pl0000::EnterAction359(cGameObj* gimmick)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    if (EnterEm0500Hold(gimmick, true) == 0)
        return;
    SetAction(kModeNormal, 359, 0, 0);
    if (cGameObj* boss = HoldEm0500())
        boss->EnterPairedAction(33, 0);
    gimmick->EnterPairedAction(2, 0);
}

// Covers the three actions whose partner is a gimmick and not em0500 itself; other numbers are
// ignored.
void pl0000::EnterLinkedPropAction(int action, cGameObj* prop)
{
    switch (action) {
    case 353: EnterAction353(prop); break;
    case 355: EnterAction355(prop); break;
    case 359: EnterAction359(prop); break;
    default: break;
    }
}

// ---- what the holds share

// A gimmick partner's em0500 is its own partner (gimmick.em0500Link);
// em0500 names its machine.
cGameObj* pl0000::HoldEm0500()
{
    using namespace em0500_links;
    cGameObj* partner = LinkedPartner();
    // Example: with a gimmick as partner the result is the gimmick's partner, or null if that one
    // is retired. A partner with another id but no partner of its own is returned as it is.
    if (partner != nullptr && partner->objId != kEm0500Id && partner->partner != nullptr)
        return Live(partner->partner);
    return partner;
}

cGameObj* pl0000::HoldGm0523()
{
    using namespace em0500_links;
    // Null when em0500 has no link data or names no live machine. The two placement helpers below
    // then leave the player where he stands.
    const cBossLinkData* d = BossLinkOf(HoldEm0500());
    return d != nullptr ? cLinkedPartnerOps::LiveObject(d->gm0523Link) : nullptr;
}

void pl0000::Em0500HoldBlock()
{
    using namespace em0500_links;
    LinkBlock(kLinkGameFlag | kLinkObjFlag | kLinkForcedFrame | kLinkLinkedFrame | kLinkGuard | kLinkUpkeep,
              kHoldGuard);
    frame.handPoseA = frame.handPoseB = 2;
    frame.auxMoveFlag = 0;
    frame.boneCtrlOffFrame = 1;
    frame.costumePartRequest = 1;
}

// Called after the step's work in several holds, and left out of the closing blend of 354 so that
// the player's collision response is not switched off there.
void pl0000::Em0500Closing()
{
    flags.fetch_and(~std::uint32_t(0x2 | 0x4));
    frame.collisionResponseOff = 1;
    frame.moveFrameWord = 0;
}

// Without a machine the player plays in place.
void pl0000::MachinePlacement(int type)
{
    using namespace em0500_links;
    cGameObj* machine = HoldGm0523();
    if (machine == nullptr)
        return;
    // The order matters: the machine's motion is started, updated once and its matrices rebuilt,
    // so that the start pose is read from bones that already stand in the new motion.
    gm0523::PlayMotion(machine, type);
    machine->motion.Update();
    machine->UpdateMatrices();
    gm0523::PlaceByStartPose(machine, type, this, kPoseBone);
    // The player has just jumped to a new place. The sweep restarts so it does not run from the
    // old position to the new one, and the ground he stood on is forgotten.
    mBodySweep.RestartSweep();
    move.SetPending();
    ClearGround();
}

void pl0000::MachineCopy(int type, bool replay)
{
    cGameObj* machine = HoldGm0523();
    if (machine == nullptr)
        return;
    Position() = machine->Position();
    Angles() = machine->Angles();
    // Position and angles come from the machine but the rotation matrix is reset to identity,
    // unlike FollowCopy, which hands on the matrix as well.
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    SetRotationMatrix(identity);
    RebuildInverseRotation();
    gm0523::PlayMotion(machine, type);
    // The update brings the machine's matrices to the new motion's pose, and the second PlayMotion
    // starts the motion again so that the update does not cost it a frame.
    if (replay) {
        machine->motion.Update();
        machine->UpdateMatrices();
        gm0523::PlayMotion(machine, type);
    }
    mBodySweep.RestartSweep();
    move.SetPending();
    ClearGround();
}

// Copies the player's pose onto the others, so it has to follow MachinePlacement or MachineCopy;
// called earlier it would spread the old position.
void pl0000::FollowCopy(bool toEm0500Only)
{
    cGameObj* partner = LinkedPartner();
    cGameObj* boss = HoldEm0500();
    // The list avoids writing one object twice. With em0500 as partner it is {em0500, null}, with
    // a gimmick {gimmick, em0500}, and with toEm0500Only {null, em0500}. The || binds tighter than
    // the ?:, so either condition selects em0500.
    for (cGameObj* o : {toEm0500Only ? nullptr : partner, boss != partner || toEm0500Only ? boss : nullptr}) {
        if (o == nullptr)
            continue;
        o->Position() = Position();
        o->Angles() = Angles();
        o->SetRotationMatrix(RotationMatrix());
        o->RebuildInverseRotation();
    }
}

// ---- checks

void pl0000::CheckEm0500Passes()
{
    // An answer counts only in step 5, while the push motion runs. It returns at once, so the
    // partner check is skipped in the frame of the answer.
    if (step == 5 && pairedHold.linkState == 2) {
        step = 6;
        return;
    }
    LinkedPartnerCheck();
}

void pl0000::CheckEm0500Frozen()
{
    // Tested before the partner check, so a hold that was won ends here even if the partner is
    // gone by then.
    if (pairedHold.linkState == 1) {
        EndAction(0);
        return;
    }
    LinkedPartnerCheck();
}

// ---- 351, 352, 353

void pl0000::em0500Carried()
{
    using namespace em0500_links;
    Em0500HoldBlock();
    switch (step) {
    case 0:
        ResetWeaponMotions();
        MachinePlacement(5);
        PlayPackMotion(kPack, kCarried, false, 0.0f, timeScale, 0);
        step = 1;
        // Falls through so that the new motion gets its first update in the frame it starts; the
        // other fallthroughs after a motion start serve the same end.
        [[fallthrough]];
    case 1:
        if (motion.Update() == 0)
            break;
        // Set by the skipSecond argument of EnterAction351: the hold ends here and the machine is
        // not given type 6.
        if (parameter != 0) {
            EndAction(0);
            return;
        }
        step = 2;
        [[fallthrough]];
    case 2:
        gm0523::PlayMotion(HoldGm0523(), 6);
        PlayPackMotion(kPack, kCarriedSecond, false, 0.0f, timeScale, 0);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0)
            EndAction(0);
        break;
    default: break;
    }
}

void pl0000::em0500Dropped()
{
    using namespace em0500_links;
    Em0500HoldBlock();
    switch (step) {
    case 0:
        ResetWeaponMotions();
        MachinePlacement(4);
        PlayPackMotion(kPack, kDropped, false, 0.0f, timeScale, 0);
        step = 1;
        [[fallthrough]];
    case 1:
        RaiseCameraAdjustOff();
        // Unlike 351, the second motion starts in the next frame, because the break ends this one.
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayPackMotion(kPack, kDroppedSecond, false, 0.0f, timeScale, 0);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0)
            EndAction(0);
        break;
    default: break;
    }
}

void pl0000::em0500GimmickFollows()
{
    using namespace em0500_links;
    Em0500HoldBlock();
    if (step == 0) {
        PlayPackMotion(kPack, kFollows, true, 0.0f, timeScale, 0);
        // No machine placement comes first: the player stays where he is, and the gimmick and
        // em0500 are brought to him.
        FollowCopy();
        step = 1;
    }
    if (motion.Update() != 0) {
        EndAction(0);
        return;
    }
    HoldRumble(kRumbleA);
}

// ---- 354

// pl0000::em0500PushBack. In: linkState 2 from the answered prompt 53 (the
// Check moves step 5 to 6). State: actInt[0] (passes run), actInt[1] (the
// limit 3), actFloat[2] (the speed factor). Out: motionSpeedFactor, the
// passes 1.0, 1.5, 2.0 ... (at most 3.0); an unanswered pass gives 355.
void pl0000::em0500PushBack()
{
    using namespace em0500_links;
    Em0500HoldBlock();
    comboFreezeFrame = 1;
    auto& w = actionWork;
    // Sets the player's motion speed and publishes the same factor in the hold, so that the
    // partner can keep pace. The time scale is only in the player's speed, not in the published
    // factor.
    const auto speed = [this, &w] {
        motion.SetSpeed(timeScale * w.actFloat[2]);
        pairedHold.motionSpeedFactor = w.actFloat[2];
    };
    switch (step) {
    case 0:
        ResetWeaponMotions();
        MachinePlacement(4);
        PlayPackMotion(kPack, kPassStart, true, 0.0f, timeScale, 0);
        FollowCopy();
        pairedHold.linkDamage = kPassDamage;
        // actInt[0] counts the passes begun, not those answered: it goes to 1 when the start
        // motion ends.
        w.actInt[0] = 0;
        w.actInt[1] = kPassLimit;
        w.actFloat[2] = 1.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        RaiseCameraAdjustOff();
        if (motion.Update() == 0)
            break;
        if (w.actInt[0] < w.actInt[1]) {
            ++w.actInt[0];
            step = 2;
        } else {
            step = 8;
            break;
        }
        [[fallthrough]];
    case 2:
        PlayPackMotion(kPack, kPassOut, false, 0.0f, timeScale, 0);
        FollowCopy();
        // Also wipes the 2 left by the last answer. Without it CheckEm0500Passes would take the
        // next pass as answered as soon as step 5 came.
        pairedHold.linkState = 1;
        HwDebugPrint("[pl0000] hold 354: pass %d at speed %.1f\n", w.actInt[0], static_cast<double>(w.actFloat[2]));
        step = 3;
        [[fallthrough]];
    case 3:
        RaiseCameraAdjustOff();
        speed();
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlayPackMotion(kPack, kPassPush, true, 0.0f, timeScale, 0);
        FollowCopy();
        step = 5;
        [[fallthrough]];
    case 5:
        RaiseCameraAdjustOff();
        speed();
        // The prompt is offered afresh in each frame in which the sequence holds flag 6, so the
        // motion's data sets the window.
        if (motion.seq.TestFlagA(6) != 0)
            OfferPrompt53();
        // The push motion ran out with no answer. linkState 4 is written before the change to 355,
        // and the return keeps the rest of this frame from acting on the new action.
        if (motion.Update() != 0) {
            pairedHold.linkState = 4;
            HwDebugPrint("[pl0000] hold 354: pass %d unanswered, pinned\n", w.actInt[0]);
            SetAction(kModeNormal, 355, 0, 0);
            return;
        }
        break;
    case 6:
        PlayPackMotion(kPack, kPassAnswered, true, 0.0f, timeScale, 0);
        FollowCopy();
        step = 7;
        [[fallthrough]];
    case 7:
        RaiseCameraAdjustOff();
        speed();
        if (motion.Update() == 0)
            break;
        // Traced with the limit of 3: the answers to passes 1 and 2 start passes 2 and 3, at 1.5
        // and 2.0. The answer to pass 3 finds 3 < 3 false and goes to the last push.
        if (w.actInt[0] < w.actInt[1]) {
            ++w.actInt[0];
            w.actFloat[2] = std::min(w.actFloat[2] + kPassSpeedStep, kPassSpeedTop);
            step = 2;
        } else {
            step = 8;
        }
        break;
    case 8:
        pairedHold.linkState = 3;
        HwDebugPrint("[pl0000] hold 354: the last push after %d passes\n", w.actInt[0]);
        PlayPackMotion(kPack, kPassLast, false, 0.0f, timeScale, 0);
        FollowCopy();
        step = 9;
        [[fallthrough]];
    case 9:
        RaiseCameraAdjustOff();
        // Drops the passes' speed-up for both sides, so the last push runs at the plain time
        // scale.
        motion.SetSpeed(timeScale);
        pairedHold.motionSpeedFactor = 1.0f;
        if (motion.Update() != 0)
            step = 10;
        break;
    case 10:
        MachinePlacement(11);
        // This motion is played in relation to em0500, so step 11 advances it with
        // UpdateTransformBlendOnParent and not with motion.Update.
        PlayLinkedMotionIn(kPack, kPassFinish, false, 2, 1.0f, HoldEm0500());
        step = 11;
        [[fallthrough]];
    case 11:
        RaiseCameraAdjustOff();
        if (UpdateTransformBlendOnParent() != 0) {
            // Puts the machine back to type 0 before the player leaves, since after EndAction this
            // handler no longer drives it.
            gm0523::PlayMotion(HoldGm0523(), 0);
            EndAction(0);
            return;
        }
        break;
    default: break;
    }
    if (step < 10)
        Em0500Closing();
    if (motion.seq.TestFlagA(30) != 0)
        EspManager::CallEffectOnObject(kBank, kPassEffect, &timeScaleHandle, this, -1, nullptr, 0);
    if (motion.seq.TestFlagA(30) != 0)
        Vibrate(1.0f, 1.0f, 10);
    HoldRumble(kPassRumble);
}

// ---- 355, 356

void pl0000::em0500Pinned()
{
    using namespace em0500_links;
    Em0500HoldBlock();
    if (step == 0) {
        ResetWeaponMotions();
        // Comes before FollowCopy, which passes the place just taken from the machine on to the
        // gimmick and em0500.
        MachineCopy(2);
        PlayPackMotion(kPack, kPinned, true, 0.0f, timeScale, 0);
        FollowCopy();
        step = 1;
    }
    RaiseCameraAdjustOff();
    Em0500Closing();
    if (motion.Update() != 0) {
        // 356 works with em0500 itself as partner, so the gimmick is replaced here. The lookup
        // still goes through the gimmick, which is why it stands before the action change.
        linkPartner = HoldEm0500();
        SetAction(kModeNormal, 356, 0, 0);
        return;
    }
    HoldRumble(kRumbleB);
}

void pl0000::em0500Crushed()
{
    using namespace em0500_links;
    Em0500HoldBlock();
    if (step == 0) {
        ResetWeaponMotions();
        MachineCopy(3, true);
        // The damage comes first so that alive describes the player after the hit. It then picks
        // motion and effect together: 0x78c with 29 if he lives, 0x78d with 30 if not.
        ApplyDamage(kCrushDamage, 0);
        const bool alive = vitality > 0;
        PlayPackMotion(kPack, alive ? kCrushed : kCrushedOut, true, 0.0f, timeScale, 0);
        EspManager::CallEffectOnObject(kBank, alive ? kCrushEffect : kCrushOutEffect, &timeScaleHandle, this, -1,
                                       nullptr, 0);
        step = 1;
    }
    if (step == 1)
        RaiseCameraAdjustOff();
    // Once the step has moved to kGameOverStep the motion is no longer updated, which also keeps
    // StartGameOver from being called again.
    if (step == 1 && motion.Update() != 0) {
        if (vitality > 0) {
            EndAction(0);
            return;
        }
        // Once: the hold waits for the game-over room.
        StartGameOver(0);
        step = kGameOverStep;
    }
    HoldBlockA6();
    HoldRumble(kRumbleB);
}

// ---- 357

void pl0000::em0500Worked()
{
    using namespace em0500_links;
    Em0500HoldBlock();
    switch (step) {
    case 0:
        ResetWeaponMotions();
        MachinePlacement(12);
        PlayPackMotion(kPack, kWorked[0], false, 0.0f, timeScale, 0);
        step = 1;
        [[fallthrough]];
    case 1:
        RaiseCameraAdjustOff();
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
    case 4:
        // Step 2 gives index 1 (0x951, machine type 13) and step 4 gives index 2 (0x952, type 14).
        // The increment then leads to step 3, which waits, or to step 5, which stays in the
        // default case.
        PlayPackMotion(kPack, kWorked[step / 2], false, 0.0f, timeScale, 0);
        gm0523::PlayMotion(HoldGm0523(), step == 2 ? 13 : 14);
        FollowCopy(true);
        ++step;
        break;
    case 3:
        if (motion.Update() != 0)
            step = 4;
        break;
    default:
        // Held here until em0500 moves the player on.
        motion.Update();
        break;
    }
    HoldRumble(kRumbleA);
}

// ---- 358

// The release's frame: the motion at the answer's speed factor, which the
// partner reads; step 8 at its end.
void pl0000::AnswerReleaseFrame()
{
    // Shared by steps 5, 6 and 7, so the release runs alike whichever way it was entered. The
    // factor is the 1.0 stored in step 0.
    RaiseCameraAdjustOff();
    const float factor = actionWork.actFloat[2];
    motion.SetSpeed(timeScale * factor);
    pairedHold.motionSpeedFactor = factor;
    if (motion.Update() != 0)
        step = 8;
}

void pl0000::em0500PromptAnswer()
{
    using namespace em0500_links;
    Em0500HoldBlock();
    comboFreezeFrame = 1;
    linkModeWordB = 2;
    auto& w = actionWork;
    switch (step) {
    case 0:
        ResetWeaponMotions();
        MachinePlacement(15);
        PlayPackMotion(kPack, kAnswer, true, 0.0f, timeScale, 0);
        PlayOverlayMotion(Mot(kAnswerOverlays[0]), 0.0f);
        EspManager::CallEffectOnObject(kBank, kAnswerEffects[0], &timeScaleHandle, this, -1, nullptr, 0);
        FollowCopy();
        pairedHold.linkDamage = kPassDamage;
        w.actInt[0] = 0;
        w.actInt[1] = kPassLimit;
        w.actFloat[2] = 1.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        RaiseCameraAdjustOff();
        // The slow motion hangs on flag 6 of the first motion's sequence, so it may not have
        // started by the time step 4 ends it.
        if (motion.seq.TestFlagA(6) != 0) {
            SlowMotionManager::StartSound();
            SlowMotionManager::Start(0, SlowMotionManager::kChosenByType, 0);
            TimeScaleManager::SetChannelScale(kSlowChannel, kSlowScale);
        }
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2: {
        PlayPackMotion(kPack, kAnswerMash, true, 0.0f, timeScale, 0);
        PlayOverlayMotion(Mot(kAnswerOverlays[1]), 0.0f);
        EspManager::CallEffectOnObject(kBank, kAnswerEffects[1], &timeScaleHandle, this, -1, nullptr, 0);
        PlaySubMotion(Mot(kAnswerSub), 0, 0.0f, 1);
        gm0523::PlayMotion(HoldGm0523(), 16);
        FollowCopy();
        w.actFloat[0] = static_cast<float>(kAnswerMashFrames);
        // The slot number is kept because the calls below address the prompt by it. The presses
        // are not read in this handler: step 3 goes on when the motion ends, whatever the player
        // did.
        const int slot = cButtonMash::Start(kAnswerMashFrames, 0, 2, 10);
        w.actInt[0] = slot;
        cButtonMash::End(slot);
        cButtonMash::FlagSlot(slot);
        cButtonMash::SetSlotWord(slot, kAnswerMashWord);
        pairedHold.linkDamage = kPassDamage;
        SetMashMode(0);
        step = 3;
        [[fallthrough]];
    }
    case 3:
        RaiseCameraAdjustOff();
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        MachinePlacement(17);
        PlayPackMotion(kPack, kAnswerRelease, true, 0.0f, timeScale, 0);
        PlayOverlayMotion(Mot(kAnswerOverlays[2]), 0.0f);
        EspManager::CallEffectOnObjectSub(kBank, kAnswerEffects[2], 0, &timeScaleHandle, this, -1, nullptr, 0);
        FollowCopy();
        // Tells the partner that the release has begun; step 6 writes 2 instead.
        pairedHold.linkState = 1;
        // Stopped only if running, since step 1 starts it only when its flag came up.
        if (SlowMotionManager::IsRunning() != 0)
            SlowMotionManager::Stop(1, SlowMotionManager::kChosenByType, 0);
        step = 5;
        [[fallthrough]];
    case 5:
    case 7:
        AnswerReleaseFrame();
        break;
    // Nothing moves the action from step 5 to 6: the release without its
    // sequence, let go (linkState 2), then as step 5.
    case 6:
        MachinePlacement(18);
        PlayPackMotion(kPack, kAnswerRelease, false, 0.0f, timeScale, 0);
        FollowCopy();
        pairedHold.linkState = 2;
        step = 7;
        AnswerReleaseFrame();
        break;
    case 8:
        // Closes as 354 does: the same machine type, the same linked motion relative to em0500,
        // and type 0 for the machine at the end.
        MachinePlacement(11);
        PlayLinkedMotionIn(kPack, kPassFinish, false, 2, 1.0f, HoldEm0500());
        step = 9;
        [[fallthrough]];
    case 9:
        RaiseCameraAdjustOff();
        if (UpdateTransformBlendOnParent() != 0) {
            gm0523::PlayMotion(HoldGm0523(), 0);
            EndAction(0);
            return;
        }
        break;
    default: break;
    }
    if (step < 10)
        Em0500Closing();
    HoldRumble(kRumbleA);
}

// ---- 359, 360

void pl0000::em0500ThrownOnto()
{
    using namespace em0500_links;
    Em0500HoldBlock();
    if (step == 0) {
        ResetWeaponMotions();
        // The player takes the machine's pose first, and FollowCopy then puts the gimmick and
        // em0500 on the same spot.
        MachineCopy(19);
        PlayPackMotion(kPack, kThrown, true, 0.0f, timeScale, 0);
        FollowCopy();
        EspManager::CallEffectOnObject(kBank, kThrownEffect, &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
    }
    RaiseCameraAdjustOff();
    Em0500Closing();
    // Keeps at least 1 hit point.
    if (motion.seq.TestFlagA(6) != 0)
        ApplyDamage(kCrushDamage, 1);
    // The update comes after the flag test above, so damage raised by the motion is applied before
    // the hold can end.
    if (motion.Update() != 0) {
        EndAction(0);
        return;
    }
    HoldRumble(kRumbleA);
}

// The frozen hold of em0500's grab scene waits on the missile the scene
// launches (es010c): its outcome, the paired-action end byte (1 hit, 2
// failure), becomes the hold's result, which em0500's grab kill reads (1
// defeats it, 2 goes on to the kill). The byte is cleared as the hold
// starts; the result is set here and 1 lets the player go in the next
// frame's Check, so the boss reads it first.
void pl0000::em0500Frozen()
{
    Em0500HoldBlock();
    // Only in the first frame, so an end byte left from an earlier scene is not taken for this
    // one's outcome.
    if (step == 0)
        pairedPropWords.PairedActionEnd = 0;
    step = 1;
    const std::int32_t outcome = pairedPropWords.PairedActionEnd;
    // Only 1 and 2 count, and only while linkState is still 0. The first outcome stays; a later
    // change of the byte cannot replace it.
    if ((outcome == 1 || outcome == 2) && pairedHold.linkState.Load() == 0)
        pairedHold.linkState = outcome;
    motion.seq.SetFlagA(7);
    Em0500Closing();
}

// ---- 361, 362

void pl0000::em0500FinisherPress()
{
    Em0500Finisher(false);
}

void pl0000::em0500FinisherLayer()
{
    Em0500Finisher(true);
}

// pl0000::Em0500Finisher. In: presses of logical action 4 (361) or the
// mash gauge (362). State: step, actFloat[0] (timer), actFloat[1] (gauge),
// actFloat[2] (press reserve), actInt[0] (prompt slot), actInt[2] (the
// prompt's latch). Out: motionSpeedFactor or the layer's weight; linkState
// 1 at the last motion.
void pl0000::Em0500Finisher(bool layered)
{
    using namespace em0500_links;
    // Both finishers share the steps and differ by this row and by steps 4 and 5, where 361 counts
    // presses and 362 weights a layer.
    const cFinisher& f = kFinishers[layered ? 1 : 0];
    Em0500HoldBlock();
    frame.secondaryPoseSkip = 1;
    auto& w = actionWork;
    cGameObj* machine = HoldGm0523();
    switch (step) {
    case 0:
        ResetWeaponMotions();
        MachinePlacement(f.types[0]);
        PlayPackMotion(kPack, f.start, true, 0.0f, timeScale, 0);
        PlayOverlayMotion(Mot(f.overlay), 0.0f);
        BringOutCompanions(f.companionType, f.effect, 2);
        FollowCopy(true);
        CreateLinkProp(MapPropObjectId(f.prop), 1, -1);
        // Cleared at the start because actionWork carries over; a leftover 1 would keep the prompt
        // from opening.
        w.actInt[kMashLatch] = 0;
        step = 1;
        [[fallthrough]];
    case 1:
        RaiseCameraAdjustOff();
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayPackMotion(kPack, f.second, true, 0.0f, timeScale, 0);
        gm0523::PlayMotion(machine, f.types[1]);
        FollowCopy(true);
        // The companions belong to the first motion, so they go as the second one starts.
        ReleaseCompanionModels();
        step = 3;
        [[fallthrough]];
    case 3:
        RaiseCameraAdjustOff();
        // One prompt for the window (a new one each frame would drop the
        // presses counted so far).
        if (motion.seq.TestFlagA(6) != 0 && w.actInt[kMashLatch] == 0) {
            w.actInt[kMashLatch] = 1;
            const int slot = cButtonMash::Start(f.mashFrames, 0, 2, 10);
            w.actInt[0] = slot;
            cButtonMash::End(slot);
            cButtonMash::SetSlotWord(slot, f.mashWord);
        }
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        if (layered) {
            PlayPackMotion(kPack, f.third, false, 0.0f, timeScale, 0);
            blendLayerA = motion.AddLayer(Mot(kLayer), 0.0f, 0);
            // Remembers which motion start the layer was added to. Step 5 compares it before
            // writing through blendLayerA, so a layer from an earlier start is not touched.
            blendLayerPlay = motion.PlayCount();
            SetMashMode(0);
        } else {
            PlayPackMotion(kPack, f.third, true, 0.0f, timeScale, 0);
            w.actFloat[2] = kPressReserve;
            w.actFloat[1] = kPressGaugeStart;
        }
        w.actFloat[0] = kPressFrames;
        gm0523::PlayMotion(machine, f.types[2]);
        FollowCopy(true);
        step = 5;
        [[fallthrough]];
    case 5:
        if (layered) {
            // The mash gauge is used directly as the layer's weight, so pressing shows in the pose
            // while the base motion keeps its speed.
            blendLayerWeight = UpdateMashGauge(kLayerMask);
            // The layer belongs to this motion's start only.
            if (blendLayerA != nullptr && blendLayerPlay == motion.PlayCount())
                blendLayerA->weight = blendLayerWeight;
            motion.Update();
            // In 362 the timer alone ends the step and the motion's end is ignored. At a time
            // scale of 1.0 that takes 180 frames.
            w.actFloat[0] -= timeScale;
            if (w.actFloat[0] <= 0.0f)
                step = 6;
            else
                Vibrate(0.2f, 0.2f, 2);
            break;
        }
        if ((padTriggered & cGameProgress::GetActionButtons(kPressButton)) != 0) {
            // Several buttons triggered in one frame still count as one step: from 1.95 a press
            // gives 2.0, not 2.05.
            w.actFloat[1] = std::min(w.actFloat[1] + kPressGaugeStep, kPressGaugeTop);
            w.actFloat[2] += kPressReserveStep;
        } else {
            w.actFloat[1] = std::max(w.actFloat[1] - kPressGaugeFall, kPressGaugeFloor);
        }
        // The gauge speeds up the player's motion and goes to the partner through the hold, so
        // both sides react to the pressing at the same rate.
        pairedHold.motionSpeedFactor = w.actFloat[1];
        motion.SetSpeed(timeScale * w.actFloat[1]);
        if (w.actFloat[0] > 0.0f)
            w.actFloat[0] -= timeScale;
        // Both conditions are needed. A motion that ends while the timer is positive does not move
        // on, so pressing fast cannot cut the step short.
        if (motion.Update() != 0 && w.actFloat[0] <= 0.0f)
            step = 6;
        break;
    case 6:
        // The new motion replaces the one the layer was added to, so the pointer is dropped before
        // it can be used again.
        blendLayerA = nullptr;
        PlayPackMotion(kPack, f.last, true, 0.0f, timeScale, 0);
        gm0523::PlayMotion(machine, f.types[3]);
        FollowCopy(true);
        // Announces the last motion to the partner in the frame it starts, not when it ends.
        pairedHold.linkState = 1;
        ResetCameraReference();
        step = 7;
        [[fallthrough]];
    case 7:
        RaiseCameraAdjustOff();
        if (motion.Update() != 0) {
            EndAction(0);
            return;
        }
        break;
    default: break;
    }
    if (step >= 3)
        motion.seq.SetFlagA(7);
    HoldRumble(kRumbleA);
}
