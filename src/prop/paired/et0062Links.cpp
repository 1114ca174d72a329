// et0062's field links (modes 0-5: the prop takes a stage object's or an
// enemy's place and hands it back) and its enemy partners (variants 6,
// 8-20: steps set by the partner). Calls into the linked object and its
// pose go through its command queue.

#include "prop/paired/et0062.h"

#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "obj/EspHandle.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"
#include "obj/PropCommands.h"
#include "obj/TargetManager.h"
#include "obj/cFieldGimmick.h"

#include <cmath>
#include <numbers>

namespace et0062_links {

constexpr float kPi = std::numbers::pi_v<float>;
// Angles here are in radians, so a limit written as 10.0f * kDegree is about 0.1745.
constexpr float kDegree = kPi / 180.0f;
// Loaded into LinkHoldTimer when a hold starts; HoldEnded reports the end once that word is 0 or
// less.
constexpr std::int32_t kHoldFrames = 600;
constexpr int kPromptPriority = 17;
constexpr int kPromptNear = 95, kPromptNearAlt = 94, kPromptTurn = 130;
constexpr std::uint32_t kLinkAbortBit = 0x40000000;
constexpr std::uint32_t kEnemyMask = 0x400002;
constexpr std::uint32_t kSparkObject = 0x6001a;
constexpr char kEm002f[] = "em002f", kEm0300[] = "em0300", kEm0400[] = "em0400", kEm100e[] = "em100e";
constexpr std::uint32_t kEm0020Bank = 0x20020, kEm0300Bank = 0x20300, kEm0400Bank = 0x20400, kEt0065Bank = 0x60065;

// The em1000 family's types 1-7 (variants 14-20): start motion, effect,
// whether the effect goes with the player's key.
struct cEm100eRow {
    int motion;
    int effect;
    bool playerEffect;
};
// Indexed by variant - 13, so the order of the rows matters. Row 0 serves variant 13 and is also
// the fallback for an index outside the table. Variant 19 gives index 6: motion 0x014, effect 14,
// with the player effect flag set.
constexpr cEm100eRow kEm100eTypes[] = {{0x011, 11, false}, {0x012, 12, false}, {0x013, 13, false}, {0x018, 18, false},
                                  {0x019, 19, false}, {0x01a, 20, false}, {0x014, 14, true},  {0x016, 15, true}};

} // namespace et0062_links

using namespace PairedProp;

// ---- the link modes

void et0062::UpdateLinks()
{
    using Handler = void (et0062::*)();
    // The position in the table is the mode number, the same index that linkMode and linked use,
    // so the order must not change.
    static constexpr Handler kModes[kLinkModes] = {&et0062::UpdateLink0, &et0062::UpdateLink1, &et0062::UpdateLink2,
                                                   &et0062::UpdateLink3, &et0062::UpdateLink4, &et0062::UpdateLink5};
    // One mode runs per frame, the lowest that is set, because all handlers share step and
    // countdown. A higher mode waits until the lower one clears its word, and the idle update runs
    // only when no mode is set.
    for (int m = 0; m < kLinkModes; ++m)
        if (linkMode[m] != 0) {
            driven = 1;
            (this->*kModes[m])();
            return;
        }
    UpdateIdle();
}

// Counts a missing player or missing words as an ended hold, so a hold does not stay open when
// there is no timer to read.
bool et0062::HoldEnded() const
{
    const cPairedPropWords* w = PairedPropWords();
    return gPlayer == nullptr || w == nullptr || w->LinkHoldTimer <= 0;
}

// Does nothing when the words are missing; HoldEnded then reports the hold as over anyway.
void et0062::SetLinkTimer(std::int32_t frames)
{
    if (cPairedPropWords* w = PairedPropWords())
        w->LinkHoldTimer = frames;
}

// Runs on the frame that enters the hold and on each held frame. It can move step to 4 by itself,
// so callers set step to 3 before the call and test it again afterwards.
void et0062::HoldLink(int mode, int prompt)
{
    using namespace et0062_links;
    // The near prompt stays at 95 only with a player, valid words and a promptVariant of 0;
    // otherwise it becomes 94. Other prompts pass through unchanged.
    if (prompt == kPromptNear) {
        const cPairedPropWords* w = PairedPropWords();
        if (gPlayer == nullptr || w == nullptr || w->promptVariant != 0)
            prompt = kPromptNearAlt;
    }
    if (gPlayer != nullptr)
        gActionPromptManager.ShowAtPlayer(prompt, kPromptPriority);
    linkHold = 1;
    const cPairedPropWords* w = PairedPropWords();
    const cObj* o = linked[mode].Get();
    // A lost object ends the hold just as an abort does. Clearing the reference first turns the
    // later SyncLinked and CallLinked calls of the release steps into no-ops.
    if (o == nullptr || o->IsRetired()) {
        linked[mode].Clear();
        step = 4;
    } else if (w != nullptr && w->LinkAbortWord != 0) {
        step = 4;
    }
}

// Chooses a heading in order of preference: the nearest target to the prop, then one in a cone
// around the player's facing, then, during the hold, a point straight ahead of the player. If none
// applies, targetAngle keeps its earlier value and the prop goes on turning towards that.
void et0062::TurnToLinkTarget(float rate, float limit, int mode)
{
    using namespace et0062_links;
    // In mode 2 the linked object is itself an enemy carried by the prop, so it is left out of
    // both searches; otherwise the prop could aim at what it is holding.
    const cObj* skip = mode == 2 ? linked[2].Get() : nullptr;
    cGameObj* target = TargetManager::FindNearest(this, 100.0f, skip, nullptr, 0);
    if (target == nullptr && gPlayer != nullptr)
        target = TargetManager::FindInCone(gPlayer, gPlayer->Angles().y, kPi / 2.0f, 40.0f, skip, 0, 0, 0);
    if (target != nullptr) {
        SetTargetAngleToPos(target->Position());
    } else if (gPlayer != nullptr && (step == 2 || step == 3)) {
        const D3DXVECTOR4 ahead = ForwardOf(*gPlayer);
        const D3DXVECTOR4& p = gPlayer->Position();
        SetTargetAngleToPos(D3DXVECTOR4(p.x + ahead.x, p.y + ahead.y, p.z + ahead.z, 1.0f));
    }
    TurnToTargetAngle(rate, limit);
}

// Copies the prop's present position and angles to the linked object through its command queue.
// Call it after turning, so that the object receives this frame's yaw and not the previous one.
void et0062::SyncLinked(int mode)
{
    cObj* o = linked[mode].Get();
    if (o == nullptr || o->IsRetired())
        return;
    ObjCommandQueue::Push(o, PropCommands::kPlaceX, PlayerCommandFloat(Position().x));
    ObjCommandQueue::Push(o, PropCommands::kPlaceY, PlayerCommandFloat(Position().y));
    ObjCommandQueue::Push(o, PropCommands::kPlaceZ, PlayerCommandFloat(Position().z));
    ObjCommandQueue::Push(o, PropCommands::kPitch, PlayerCommandFloat(Angles().x));
    ObjCommandQueue::Push(o, PropCommands::kYaw, PlayerCommandFloat(Angles().y));
    ObjCommandQueue::Push(o, PropCommands::kRoll, PlayerCommandFloat(Angles().z));
}

// Gives null unless the linked object is a live cGameObj with a field gimmick whose link target is
// also live, so callers need a single null test.
cObj* et0062::LinkTargetOf(int mode)
{
    auto* o = dynamic_cast<cGameObj*>(linked[mode].Get());
    if (o == nullptr || o->IsRetired())
        return nullptr;
    cFieldGimmick* g = o->FieldGimmick();
    cObj* aim = g != nullptr ? g->LinkTarget() : nullptr;
    return aim != nullptr && !aim->IsRetired() ? aim : nullptr;
}

// Drops the call silently when the object is gone or retired. It finds the object through linked,
// so it has to come before that reference is cleared.
void et0062::CallLinked(int mode, std::int32_t call)
{
    if (cObj* o = linked[mode].Get(); o != nullptr && !o->IsRetired())
        ObjCommandQueue::Push(o, PropCommands::kLinkCall, call);
}

// Leaves step at its last value; StartLink sets it back to 0 for the next link. With the mode's
// word at 0, UpdateLinks passes over this mode from the next frame.
void et0062::EndLinkMode(int mode)
{
    linkMode[mode] = 0;
    linked[mode].Clear();
    Deactivate();
    ClearGround();
}

// Shared by modes 0 to 2: steps 0 and 1 play the opening motion, 2 and 3 hold, 4 starts the
// release and 5 plays it out. Mode 2 differs in that it carries an enemy, which is placed again at
// the end of each frame.
void et0062::UpdateNearLink(int mode)
{
    using namespace et0062_links;
    switch (step) {
    case 0:
        Activate();
        PlayPartnerMotion(kPlayerPack, 0x100, 0);
        StartEffect(&motionEffects.effectC, 3);
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        if (mode == 2)
            SetPadVibration(0, 0.5f, 0.5f, 15, 0);
        step = 1;
        break;
    case 1:
        // During the opening motion, turning and moving the object wait for the frames where flag
        // 3 of the motion's sequence is up.
        if (motion.seq.TestFlagA(3) != 0) {
            TurnToLinkTarget(0.1f, 10.0f * kDegree, mode);
            SyncLinked(mode);
        }
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayPartnerMotion(kPlayerPack, 0x101, -1, 3.0f, 0x40);
        // Starts the hold with no turn pending, so an angle left from step 1 does not keep
        // rotating the prop.
        targetAngle = Angles().y;
        SetLinkTimer(kHoldFrames);
        // Must come before HoldLink, which may set step to 4 at once; setting 3 afterwards would
        // lose an abort or a vanished object.
        step = 3;
        HoldLink(mode, kPromptNear);
        break;
    case 3:
        HoldLink(mode, kPromptNear);
        // HoldLink has just ended the hold, so the motion and the object stay as they are and step
        // 4 takes over next frame.
        if (step != 3)
            break;
        motion.Update();
        TurnToLinkTarget(0.1f, 10.0f * kDegree, mode);
        SyncLinked(mode);
        if (HoldEnded())
            step = 4;
        break;
    case 4:
        // The hold can end early through an abort or a lost object, so the time still left is
        // wiped here.
        SetLinkTimer(0);
        PlayPartnerMotion(kPlayerPack, 0x102, 0, 3.0f);
        StartEffect(&motionEffects.effectA, 4);
        // Modes 0 and 1 tell the object about the release now. Mode 2 keeps its enemy until the
        // countdown runs out and sends kLinkReaction then.
        if (mode != 2)
            CallLinked(mode, PropCommands::kLinkRelease);
        countdown = mode == 2 ? 20.0f : 15.0f;
        step = 5;
        break;
    case 5:
        // The object still follows the prop for a short while after the release. The countdown
        // drops by timeScale, so 15 lasts 15 frames at a scale of 1 and 30 frames at 0.5. The
        // limit of pi leaves the turn practically uncapped.
        if (countdown > 0.0f) {
            countdown -= timeScale;
            TurnToLinkTarget(0.3f, kPi, mode);
            SyncLinked(mode);
            if (countdown <= 0.0f) {
                if (mode == 2)
                    CallLinked(2, PropCommands::kLinkReaction);
                linked[mode].Clear();
            }
        }
        if (motion.Update() != 0)
            EndLinkMode(mode);
        break;
    default: break;
    }
    // Mode 0 alone can be cut off from any step. It skips the release motion and sends no release
    // call. The test of linkMode[0] prevents a second ending when step 5 has just closed the mode.
    if (mode == 0 && linkMode[0] != 0 && StateWordHas(kLinkAbortBit)) {
        KillHandles();
        EndLinkMode(0);
        return;
    }
    if (mode != 2)
        return;
    auto* enemy = dynamic_cast<cGameObj*>(linked[2].Get());
    if (enemy == nullptr)
        return;
    // Attachment and matrices are brought up to date first, so that bone 3 is read in this frame's
    // pose.
    UpdateAttach();
    UpdateMatrices();
    D3DXVECTOR4 at = Position();
    if (const cModelNode* bone = GetBone(3))
        at = BonePoint(*bone, D3DXVECTOR4(0.0f, 0.4f, 0.0f, 1.0f));
    // The second row of the rotation is the prop's local Y axis, so the segment starts one unit
    // along it from the prop's position.
    const D3DXMATRIX& turn = RotationMatrix();
    const D3DXVECTOR4 from(Position().x + turn._21, Position().y + turn._22, Position().z + turn._23, 1.0f);
    cColInfo hit;
    // If something matching the mask lies between that start and the bone, the enemy is put at the
    // point of contact instead of beyond it.
    if (ColQueryThreadSegment(&hit, from, at, kEnemyMask, 0, nullptr) != 0)
        at = hit.position;
    ObjCommandQueue::Push(enemy, PropCommands::kPlaceX, PlayerCommandFloat(at.x));
    ObjCommandQueue::Push(enemy, PropCommands::kPlaceY, PlayerCommandFloat(at.y));
    ObjCommandQueue::Push(enemy, PropCommands::kPlaceZ, PlayerCommandFloat(at.z));
    ObjCommandQueue::Push(enemy, PropCommands::kYaw, PlayerCommandFloat(Angles().y));
}

// The plainest link: the prop neither turns nor moves the object. It holds, sends kLinkTurn, lets
// go of the object at once and then plays its closing motion alone.
void et0062::UpdateLink3()
{
    switch (step) {
    case 0:
        Activate();
        PlayPartnerMotion(kPlayerPack, 0x103, 0);
        StartEffect(&motionEffects.effectC, 5);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayPartnerMotion(kPlayerPack, 0x104, -1, 3.0f, 0x40);
        SetLinkTimer(et0062_links::kHoldFrames);
        step = 3;
        HoldLink(3, et0062_links::kPromptTurn);
        break;
    case 3:
        HoldLink(3, et0062_links::kPromptTurn);
        if (step != 3)
            break;
        motion.Update();
        if (HoldEnded())
            step = 4;
        break;
    case 4:
        SetLinkTimer(0);
        PlayPartnerMotion(kPlayerPack, 0x105, -1, 3.0f);
        StartEffect(&motionEffects.effectA, 6);
        CallLinked(3, PropCommands::kLinkTurn);
        linked[3].Clear();
        countdown = 15.0f;
        step = 5;
        break;
    case 5:
        if (motion.Update() != 0)
            EndLinkMode(3);
        break;
    default: break;
    }
}

// Modes 4 and 5 share this sequence: open, hold, turn towards the linked object's own target,
// wait, turn back to the stored yaw, close. Mode 4 also sends the object stage calls on the way;
// mode 5 sends none and instead works off yawOffset during the turn back.
void et0062::UpdateTurnLink(int mode)
{
    using namespace et0062_links;
    const bool five = mode == 5;
    const std::uint32_t extra = five ? 2u : 0u;
    // The turn comes first so that the object is sent the new yaw.
    auto turnAndSync = [this, mode](float rate, float limit) {
        TurnToTargetAngle(rate, limit);
        SyncLinked(mode);
    };
    switch (step) {
    case 0:
        Activate();
        PlayPartnerMotion(kPlayerPack, 0x103, 0, 3.0f, extra);
        StartEffect(&motionEffects.effectC, five ? 16 : 5);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayPartnerMotion(kPlayerPack, 0x104, -1, five ? 3.0f : 20.0f, 0x40u | extra);
        SetLinkTimer(kHoldFrames);
        step = 3;
        HoldLink(mode, kPromptTurn);
        break;
    case 3:
        HoldLink(mode, kPromptTurn);
        if (step != 3)
            break;
        motion.Update();
        // Without a player HoldEnded is true, which ends mode 4's hold. Mode 5 also requires a
        // player, so it keeps holding until one exists or HoldLink ends it.
        if (five ? gPlayer != nullptr && HoldEnded() : HoldEnded())
            step = 4;
        break;
    case 4:
        SetLinkTimer(0);
        PlayPartnerMotion(kPlayerPack, 0x106, -1, 20.0f, 0x40u | extra);
        countdown = 30.0f;
        // storedYaw is kept for the turn back in step 10. Setting targetAngle to the same yaw
        // means that, with no link target, the prop stays where it faces.
        storedYaw = targetAngle = Angles().y;
        if (cObj* aim = LinkTargetOf(mode))
            SetTargetAngleToPos(aim->Position());
        CallLinked(mode, PropCommands::kLinkTurn);
        step = 5;
        break;
    case 5:
    // Both turning stretches share this code; the increment leads from 5 to 6 and from 7 to 8.
    case 7:
        turnAndSync(0.05f, 5.0f * kDegree);
        motion.Update();
        if (RunCountdown())
            ++step;
        break;
    case 6:
        countdown = 30.0f;
        if (!five)
            CallLinked(mode, PropCommands::kLinkStage2);
        else
            turnAndSync(0.05f, 5.0f * kDegree);
        step = 7;
        break;
    case 8:
        countdown = 90.0f;
        // Only mode 4 spawns the extra object and sends the third call, and only while it still
        // has a link. Mode 5 just waits out the 90.
        if (!five && linked[mode].Get() != nullptr) {
            ObjSpawnInfo spawn;
            spawn.position = Position();
            ObjManager::Create(kSparkObject, &spawn, -1);
            CallLinked(mode, PropCommands::kLinkStage3);
        }
        step = 9;
        break;
    case 9:
        if (!five)
            turnAndSync(0.05f, 5.0f * kDegree);
        motion.Update();
        if (RunCountdown())
            step = 10;
        break;
    case 10:
        // The turn back uses the yaw saved in step 4, whatever target the prop has turned to
        // since.
        targetAngle = storedYaw;
        countdown = 120.0f;
        step = 11;
        break;
    case 11:
        turnAndSync(0.04f, 4.0f * kDegree);
        if (five && linked[mode].Get() != nullptr) {
            // Adds 2% of the remaining offset per frame, capped at 2 degrees either way. An offset
            // of 90 degrees gives 1.8 and leaves 88.2; one of 180 would give 3.6 and is cut to 2.
            // Subtracting the applied part makes the steps shrink as the offset is used up.
            const float limit = 2.0f * kDegree;
            float delta = yawOffset * 0.02f;
            delta = delta > limit ? limit : delta < -limit ? -limit : delta;
            Angles().y = WrapAngle(Angles().y + delta);
            yawOffset -= delta;
        }
        motion.Update();
        if (RunCountdown())
            step = 12;
        break;
    case 12:
        PlayPartnerMotion(kPlayerPack, 0x107, -1, 3.0f, extra);
        StartEffect(&motionEffects.effectA, five ? 17 : 6);
        // The closing call has to go out before the reference is cleared, or it would reach
        // nobody.
        CallLinked(mode, PropCommands::kLinkEnd);
        linked[mode].Clear();
        step = 13;
        break;
    case 13:
        if (motion.Update() != 0)
            EndLinkMode(mode);
        break;
    default: break;
    }
}

// ---- the enemy partners

void et0062::UpdatePartner()
{
    // Set again on every frame, so a handler that wants the prop undriven must clear it on every
    // frame too, as the final steps of UpdateEm0400 and UpdateEm100e do.
    driven = 1;
    // Variants 8 and 9 are left out, so their half words stay as set elsewhere.
    if (variant == 6 || variant >= 10) {
        halfA = halfB = 1;
    }
    if (variant == 6)
        UpdateEm0020();
    else if (variant >= 8 && variant <= 10)
        UpdateEm0300();
    else if (variant == 11 || variant == 12)
        UpdateEm0400();
    else
        UpdateEm100e();
}

// Even steps start a motion and odd ones run it. Steps 1 and 3 loop until the partner sets a new
// phase, while 4 to 7 follow on by themselves.
void et0062::UpdateEm0020()
{
    using namespace et0062_links;
    switch (step) {
    case 0:
        PlayPartnerMotion(kEm002f, 0x200, -1);
        StartEffect(nullptr, 52, 4);
        partnerVibration = 0;
        step = 1;
        break;
    case 1: motion.Update(); break;
    case 2:
        PlayPartnerMotion(kEm002f, 0x202, 0, 0.0f, 0x40);
        step = 3;
        break;
    case 3:
        motion.SetSpeed(holdSpeedFactor * timeScale);
        motion.Update();
        break;
    case 4:
        PlayPartnerMotion(kEm002f, 0x204, 0);
        step = 5;
        break;
    case 5:
        if (motion.Update() != 0)
            step = 6;
        break;
    case 6:
        EndKeyedEffects(20.0f);
        step = 7;
        break;
    default: return;
    }
    if (motion.seq.TestFlagA(30) != 0) {
        StartOwnerEffect(nullptr, kEm0020Bank, 36);
        partnerVibration = 5;
    }
    if (motion.seq.TestFlagA(31) != 0) {
        StartOwnerEffect(nullptr, kEm0020Bank, 37);
        partnerVibration = 5;
    }
    // Either flag starts five frames of vibration, renewed frame by frame with a short request.
    // The count is in calls and ignores timeScale; step 7 returns before this point.
    if (partnerVibration > 0) {
        --partnerVibration;
        SetPadVibration(0, 0.7f, 0.7f, 2, 0);
    }
}

void et0062::UpdateEm0300()
{
    using namespace et0062_links;
    if (variant == 9) {
        switch (step) {
        case 0:
            PlayPartnerMotion(kEm0300, 0x20b, -1);
            step = 1;
            motion.Update();
            break;
        case 2:
            PlayPartnerMotion(kEm0300, 0x20d, -1);
            step = 3;
            break;
        case 3:
            CoupleHoldSpeed();
            motion.Update();
            break;
        case 4:
            PlayPartnerMotion(kEm0300, 0x20f, -1);
            step = 5;
            motion.Update();
            break;
        case 1:
        case 5: motion.Update(); break;
        default: break;
        }
        return;
    }
    if (variant == 10) {
        // Separate tests instead of a switch let step 0 start the motion and update it in the same
        // frame.
        if (step == 0) {
            PlayPartnerMotion(kEm0300, 0x210, 0);
            StartEffect(&motionEffects.effectB, 21);
            StartOwnerEffect(&motionEffects.effectB, kEm0300Bank, 53);
            step = 1;
        }
        if (step == 1 && motion.Update() != 0)
            step = 2;
        if (motion.seq.TestFlagA(30) != 0)
            StartOwnerEffect(nullptr, kEm0300Bank, 52);
        if (motion.seq.TestFlagA(31) != 0)
            StartOwnerEffect(nullptr, kEm0300Bank, 55);
        return;
    }
    // Variant 8 goes through the same three phases twice: steps 6 to 11 repeat 0 to 5 with motion
    // flag 2 added and mostly different effects.
    const bool second = step >= 6;
    switch (step) {
    case 0:
    case 6:
        PlayPartnerMotion(kEm0300, 0x20a, 0, 0.0f, second ? 2u : 0u);
        StartEffect(&motionEffects.effectC, 21);
        StartOwnerEffect(nullptr, kEm0300Bank, second ? 56 : 51);
        ++step;
        motion.Update();
        break;
    case 2:
    case 8:
        PlayPartnerMotion(kEm0300, 0x20c, 0, 0.0f, second ? 0x42u : 0x40u);
        ++step;
        break;
    case 3:
    case 9:
        // Without a player or words the motion keeps the speed it already had.
        if (gPlayer != nullptr)
            if (const cPairedPropWords* w = PairedPropWords())
                motion.SetSpeed(w->MotionSpeedFactor * timeScale);
        motion.Update();
        break;
    case 4:
    case 10:
        PlayPartnerMotion(kEm0300, 0x20e, 0, 0.0f, second ? 2u : 0u);
        StartEffect(nullptr, 22);
        StartOwnerEffect(nullptr, kEm0300Bank, second ? 58 : 53, 9);
        ++step;
        motion.Update();
        break;
    case 1:
    case 5:
    case 7:
    case 11: motion.Update(); break;
    default: return;
    }
    // Read after the switch, where a starting step has already moved on: 0 has become 1 and 6 has
    // become 7. The boundary is therefore 7 here, against 6 for the test above. The second pass
    // swaps the effects of the two flags.
    const bool late = step >= 7;
    if (motion.seq.TestFlagA(30) != 0) {
        StartOwnerEffect(nullptr, kEm0300Bank, late ? 55 : 52);
        SetPadVibration(0, 0.4f, 0.4f, 3, 0);
    }
    if (motion.seq.TestFlagA(31) != 0) {
        StartOwnerEffect(nullptr, kEm0300Bank, late ? 52 : 55);
        SetPadVibration(0, 0.4f, 0.4f, 3, 0);
    }
}

// The partner's phases land on even steps up to 12. Step 1 leads into the leaning hold of steps 2
// and 3; later motions that end lead to 14, which starts the countdown to retirement.
void et0062::UpdateEm0400()
{
    using namespace et0062_links;
    const bool first = variant == 11;
    auto endKeyed = [this](int next) {
        EndKeyedEffects(20.0f);
        step = next;
    };
    switch (step) {
    case 0:
        Scale() = D3DXVECTOR4(7.0f, 7.0f, 7.0f, Scale().w);
        PlayPartnerMotion(kEm0400, first ? 0x410 : 0x411, -1);
        StartOwnerEffect(nullptr, kEt0065Bank, first ? 9 : 8, 5, 0x400);
        DisableCollision();
        step = 1;
        break;
    case 1:
    case 9:
    case 11:
    case 13:
        // Step 13 (after the last phase's motion) runs out like 9 and 11, so
        // the prop reaches its countdown.
        if (motion.Update() != 0)
            step = step == 1 ? 2 : 14;
        break;
    case 2:
        PlayPartnerMotion(kEm0400, 0x301, -1);
        // Both lean layers start at weight 0, so the hold begins as the plain base motion.
        leanLayers[0] = motion.AddLayer(PartnerMotion(kEm0400, 0x309), 0.0f, 0);
        leanLayers[1] = motion.AddLayer(PartnerMotion(kEm0400, 0x302), 0.0f, 0);
        StartOwnerEffect(&motionEffects.effectC, kEm0400Bank, 72, 7);
        layerLean = 0.0f;
        step = 3;
        break;
    case 3:
        // One signed value drives two layers, never both at once: a lean of -0.4 gives weights 0.4
        // and 0, a lean of 0.4 gives 0 and 0.4. A null layer is skipped.
        if (leanLayers[0] != nullptr)
            leanLayers[0]->weight = layerLean > 0.0f ? 0.0f : -layerLean;
        if (leanLayers[1] != nullptr)
            leanLayers[1]->weight = layerLean > 0.0f ? layerLean : 0.0f;
        motion.Update();
        break;
    case 4:
    case 6:
        // Step 3 is the only reader of these pointers and step 2 fetches new ones, so they are
        // dropped before another motion replaces the hold.
        leanLayers[0] = leanLayers[1] = nullptr;
        PlayPartnerMotion(kEm0400, step == 4 ? 0x304 : 0x305, -1);
        StartOwnerEffect(nullptr, kEm0400Bank, step == 4 ? 75 : 70, 7);
        ++step;
        motion.Update();
        break;
    case 5:
    case 7: motion.Update(); break;
    case 8:
    case 10:
        leanLayers[0] = leanLayers[1] = nullptr;
        PlayPartnerMotion(kEm0400, step == 8 ? 0x306 : 0x308, -1);
        if (step == 8)
            StartOwnerEffect(nullptr, kEm0400Bank, 76);
        else
            StartOwnerEffect(nullptr, kEt0065Bank, 10, 7);
        endKeyed(step + 1);
        // A motion that has already ended skips the running step and goes straight to the
        // countdown.
        if (motion.GetEnded() != 0)
            step = 14;
        break;
    case 12:
        leanLayers[0] = leanLayers[1] = nullptr;
        PlayPartnerMotion(kEm0400, 0x30a, -1);
        endKeyed(motion.GetEnded() != 0 ? 14 : 13);
        break;
    case 14:
        countdown = 60.0f;
        endKeyed(15);
        break;
    case 15:
        // UpdatePartner has just set this to 1, so it is cleared on each frame of the countdown.
        driven = 0;
        Deactivate();
        ClearGround();
        if (RunCountdown()) {
            // Step 16 has no case, so Retire is not called again if another update comes.
            step = 16;
            Retire();
        }
        break;
    default: break;
    }
}

void et0062::UpdateEm100e()
{
    using namespace et0062_links;
    // The cast to unsigned turns a variant below 13 into a huge index, so the single upper bound
    // test below catches both ends.
    const auto type = static_cast<unsigned>(variant - 13);
    const cEm100eRow& row = kEm100eTypes[type < std::size(kEm100eTypes) ? type : 0u];
    switch (step) {
    case 0:
        PlayPartnerMotion(kEm100e, row.motion, -1);
        // Type 0 ties its effect to the player under key 31; the other types, and type 0 without a
        // player, use the ordinary start.
        if (type == 0u && gPlayer != nullptr)
            ObjCallEffect(nullptr, kId, row.effect, &timeScaleHandle, this, nullptr, nullptr, 31, gPlayer, 0);
        else
            StartEffect(nullptr, row.effect);
        // Remembered until step 2, which removes the effects under key 31 on the player once the
        // motion has ended.
        if (row.playerEffect)
            playerEffect = 1;
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        countdown = 60.0f;
        if (playerEffect != 0 && gPlayer != nullptr) {
            // Cleared together with the kill, so the removal happens once.
            playerEffect = 0;
            ObjKillEffectsByKey(31, gPlayer, 1);
        }
        step = 3;
        [[fallthrough]];
    case 3:
        driven = 0;
        Deactivate();
        ClearGround();
        break;
    default: break;
    }
}
