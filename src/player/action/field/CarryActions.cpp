// The hold (377), the pick-ups into the hand props (378-380, 382), the
// drop (381) and the two carries: et0024 over the head (383) and gm018d
// carried and thrown (384).

#include "player/pl0000.h"

#include <algorithm>

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "effectobj/et0024Family.h"
#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/MotQuery.h"
#include "obj/cEnemyObj.h"
#include "obj/cFieldGimmick.h"
#include "player/PlayerOffers.h"
#include "player/action/PairedMot.h"
#include "prop/HandProp.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs the actions in which the player holds, picks up, drops, carries or throws an object, as
// step machines advanced once per call. The entry methods store the object in a slot and set the
// action; the check handlers decide early exits, and the exec handlers play the motions and
// command the object. In the carries an even step from 2 on starts a motion and the odd step after
// it runs that motion, with CarryLoopStep choosing between idle, walk and release. The pick-ups
// share PickUpSteps, which passes objects to the hand props through HandOver. FillCarryRows binds
// the handlers to their action numbers.
constexpr int kCarryCamera = 9;
constexpr float kCarryHitStop = 2.0f;
// The literal does not fit a positive int, so it is written unsigned and cast, which gives the
// lowest int value.
constexpr int kCarryOnPlayerKey = static_cast<int>(0x80000000u);
constexpr std::uint32_t kGm018dBank = 0x5018d;
constexpr int kGm018dLiftEffect = 1;
constexpr std::uint32_t kHoldGimmickWithEffects = 0xc0022;
constexpr int kHoldEffect = 100;
// The steps are in radians: 0.0698 is 4 degrees and 0.5236 is 30 degrees, so the throw turns onto
// its target far faster than the walk follows the stick.
constexpr float kWalkTurnRate = 0.05f, kWalkTurnStep = 0.0698131695f;
constexpr float kThrowTurnRate = 0.3f, kThrowTurnStep = 0.52359878f;
constexpr float kThrowFaceFrames = 15.0f;
constexpr int kOverheadBone = 4, kThrowBone = 12;
constexpr int kHoldAction = 1, kReleaseAction = 3;
constexpr int kTakeActionA = 2, kTakeActionB = 1, kPairTakeAction = 1;
constexpr int kGm018dCarried = 2, kGm018dThrown = 3;
// Carry slots passed to HandProp::TakeObject. The value 5 also picks the prop: PickUpSteps hands
// slot 5 to handPropB and the other slots to handPropA.
constexpr int kSlotA = 0, kSlotB = 1, kSlotEnemy = 2, kSlotPairA = 4, kSlotPairB = 5;

// The carried object laid on the player's bone: zero pose (w 1), attached.
void LayOnBone(cGameObj* object, pl0000& p, int bone)
{
    object->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    object->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    object->AttachToBone(&p, bone);
}

// gm018d's carry commands: objFlags value 2 cleared, hit points 0, its
// sub-collision off, then its action.
void Gm018dCommand(cGameObj* object, int command)
{
    // The atomic and with ~0x2 drops that one bit and keeps the rest, so flags of 0x7 become 0x5.
    object->flags.fetch_and(~std::uint32_t(0x2));
    object->hp = 0;
    if (cFieldGimmick* g = object->FieldGimmick())
        g->SetSubCollisionOff();
    object->EnterPairedAction(command, 0);
}

} // namespace

// ---- entries and the shared steps

void pl0000::EnterAction377(cGameObj* gimmick)
{
    if (gimmick == nullptr)
        return;
    // Held over the slot and the action together, so other code that takes mLock cannot see the
    // new partner with the old action. The mutex is recursive, so a call made from here may lock
    // it again on the same thread.
    std::lock_guard<std::recursive_mutex> hold(mLock);
    NormaliseForForcedAction();
    holdPartner = gimmick;
    carryFrame = 1;
    SetAction(kModeNormal, 377, 0, 0);
    // The hold command: the gimmick's collision mesh off, its action 1,
    // no hit points left.
    if (cFieldGimmick* g = FieldCommandTarget(gimmick)) {
        g->SetSubCollisionOff();
        gimmick->EnterPairedAction(kHoldAction, 0);
        gimmick->hp = 0;
    }
}

void pl0000::EnterAction383(cGameObj* et0024Object)
{
    if (et0024Object == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> hold(mLock);
    NormaliseForForcedAction();
    // The slot is filled before the action starts because CheckCarryOverhead ends 383 when it
    // finds no object in steps 1 to 5.
    overheadObject = et0024Object;
    carryFrame = 1;
    SetAction(kModeNormal, 383, 0, 0);
    et0024::Pickup(et0024Object);
}

int pl0000::AnyHandPropCarrying() const
{
    for (cObj* o : mPairedProp)
        if (HandProp* prop = AsHandProp(o); prop != nullptr && prop->IsCarrying() != 0)
            return 1;
    return 0;
}

int pl0000::CheckDropCarriedInput()
{
    // Needs both a fresh press of button 2 and a prop that is carrying something; with empty props
    // the press is left for other uses. Returns 1 when 381 has been started, so the caller knows
    // the action has changed.
    if ((padTriggered & cGameProgress::GetActionButtons(2)) == 0 || AnyHandPropCarrying() == 0)
        return 0;
    SetAction(kModeNormal, 381, 0, 0);
    return 1;
}

void pl0000::DropHandPropsOnRequest()
{
    // Does the actual dropping for DropCarried, which just raises dropCarriedRequest. Entries of
    // mPairedProp that are not hand props are skipped.
    if (dropCarriedRequest == 0)
        return;
    for (cObj* o : mPairedProp)
        if (HandProp* prop = AsHandProp(o))
            prop->DropCarried();
}

bool pl0000::LetGoPressed() const
{
    // Gathers the masks of buttons 0, 1, 3 and 4 into one, so a press of one of them is enough.
    // Button 2 is left out; CheckDropCarriedInput uses it.
    std::uint32_t buttons = 0;
    for (int b : {0, 1, 3, 4})
        buttons |= cGameProgress::GetActionButtons(b);
    return (mPadInput.pressed & buttons) != 0;
}

// pl0000::CarryLoopStep. In: the pad's presses, the stick. Out: the
// release step on a let-go press (before the stick), the other step of
// the loop when the stick crosses the push line, else -1.
int pl0000::CarryLoopStep(bool walking, int releaseStep, int otherStep)
{
    // The stick steers only in the walk step; standing idle, the player keeps its heading.
    if (walking) {
        FaceStickDirection();
        TurnToTargetAngle(kWalkTurnRate, kWalkTurnStep);
    }
    UpdateActionMotion();
    // Tested before the stick, so a let-go press in the same frame as a stick change goes to the
    // release and not to the other loop step.
    if (LetGoPressed())
        return releaseStep;
    // The two values differ exactly when the loop is in the wrong half: idle with the stick
    // pushed, or walking with it released. Otherwise the current motion carries on.
    if (walking != stick.IsPushed())
        return otherStep;
    return -1;
}

// The steps 1, 3, 5 and 7 that 377 and 383 share: the lift, the idle and
// walk of the loop (release 6) and the end. The next step, -1 to stay, or
// kHoldLoopEnded.
int pl0000::HoldLoopStep()
{
    // Only odd steps arrive here, since the callers turn 2, 4 and 6 into 3, 5 and 7 in the frame
    // they are reached. The protection timer and the busy mark are renewed in step 1 alone, so
    // they cover the lift and not the loop.
    switch (step) {
    case 1:
        LinkBlock(kLinkGameFlag);
        noDamageTimer = kCarryHitStop;
        frame.mActionBusy = 1;
        return UpdateActionMotion() != 0 ? 2 : -1;
    case 3: return CarryLoopStep(false, 6, 4);
    case 5: return CarryLoopStep(true, 6, 2);
    case 7:
        if (UpdateActionMotion() != 0)
            EndField();
        // Returned on each frame of step 7, also while the motion is still running. The callers
        // must test for it before they store the result as a step, and then leave at once, since
        // EndField may already have set another action.
        return kHoldLoopEnded;
    default: return -1;
    }
}

// pl0000::HandOver. In: the object, its hand prop and carry slot. Out: the
// object's take command, the prop carrying it where the object lay; a
// missing object or prop hands nothing.
void pl0000::HandOver(cObj*& slot, cObj* prop, int carrySlot)
{
    // FieldPartner takes the slot by reference and empties it when the object is retired, so a
    // dead object is forgotten here as well as skipped.
    cGameObj* object = FieldPartner(slot);
    HandProp* hand = AsHandProp(prop);
    if (object == nullptr || hand == nullptr)
        return;
    // How the object learns that it is taken depends on the action: an enemy gets OnPickedUp, a
    // 382 object gets paired action 1, and a 378 or 379 gimmick loses its sub-collision and hit
    // points and gets action 2 or 1. An object that fits none of these gets no command but is
    // still offered to the prop below.
    if (action == 380) {
        if (auto* e = dynamic_cast<cEnemyObj*>(object))
            e->OnPickedUp(hand);
    } else if (action == 382) {
        object->EnterPairedAction(kPairTakeAction, 0);
    } else if (cFieldGimmick* g = FieldCommandTarget(object)) {
        g->SetSubCollisionOff();
        g->TakenByProp(hand);
        object->EnterPairedAction(action == 378 ? kTakeActionA : kTakeActionB, 0);
        object->hp = 0;
    }
    if (hand->TakeObject(object, carrySlot) != 0)
        HwDebugPrint("[Player] pick-up %d: 0x%x into hand prop slot %d\n", action, object->objId, carrySlot);
    // The prop takes over the object's position, angles and rotation matrix. The inverse is
    // rebuilt last because it is derived from the matrix just set.
    hand->Position() = object->Position();
    hand->Angles() = object->Angles();
    hand->SetRotationMatrix(object->RotationMatrix());
    hand->RebuildInverseRotation();
}

// The body shared by 378, 379, 380 and 382. Step 0 starts the motion and arms a latch; later calls
// run the motion, hand the objects over once at flag A6 and end the action with the motion. The
// arrays objects and slots run in parallel and must both hold count entries.
void pl0000::PickUpSteps(cObj** objects, const int* slots, int count, std::uint32_t motionFlags)
{
    frame.cameraSwingRequest = 2;
    FieldGuard(kFieldCommon | kFieldNoGuard);
    propHandFrame = 1;
    // Lives in actionWork so that it lasts from frame to frame: 1 means the hand-over is still to
    // come, 0 that it is done.
    int& latch = actionWork.actInt[0];
    if (step == 0) {
        PlayFieldMotion("pl0010.dat\\pl0010_065.mot", true, 3.0f, timeScale, motionFlags);
        ResetCombo(0);
        latch = 1;
        step = 1;
        return;
    }
    frame.mActionBusy = 1;
    noDamageTimer = kCarryHitStop;
    const int ended = UpdateActionMotion();
    // Flag A6 can stay up for several frames, and the latch keeps the objects from being handed
    // over again. The test follows the motion update but comes before EndField, so a flag raised
    // on the last frame still counts.
    if (latch == 1 && motion.seq.TestFlagA(6) != 0) {
        latch = 0;
        cObj* const props[2] = {handPropA, handPropB};
        for (int i = 0; i < count; ++i)
            HandOver(objects[i], props[slots[i] == kSlotPairB ? 1 : 0], slots[i]);
    }
    if (ended != 0)
        EndField();
}

// ---- 377

void pl0000::CheckGimmickHold() { CheckWallSlide(); }

// Frame of 377. Step 0 places the player against the gimmick and starts the lift; HoldLoopStep
// then runs the odd steps, and the block at the end starts the motion of an even step. While it
// runs: 1 lift, 3 idle, 5 walk, 7 release.
void pl0000::GimmickHold()
{
    frame.cameraSwingRequest = 2;
    carryFrame = 1;
    CameraManager::MainCamera().RequestMode(kCarryCamera);
    FieldGuard(kFieldCommon | kFieldNoGuard);
    propHandFrame = 1;
    static constexpr const char* kHoldMotion = "pl0010.dat\\pl0010_000.mot";
    cGameObj* partner = FieldPartner(holdPartner);
    int next = -1;
    switch (step) {
    case 0: {
        PlayFieldMotion(kHoldMotion, false, 3.0f, timeScale, 0);
        if (partner != nullptr) {
            std::uint32_t size = 0;
            const MotFile m = player_paired::FindMot(kHoldMotion, nullptr, &size);
            // These stay zero when the motion is missing, and the player is then put exactly on
            // the gimmick with its angles.
            D3DXVECTOR3 t(0.0f, 0.0f, 0.0f), r(0.0f, 0.0f, 0.0f);
            if (m.IsValid())
                MotGetBoneStartPose(m, &t, &r, 0x400);
            SetRotationMatrix(partner->RotationMatrix());
            RebuildInverseRotation();
            const D3DXVECTOR4& a = partner->Angles();
            // Solves for the player transform that brings the motion's start pose onto the
            // gimmick: its angles less the pose's angles, then its position less the pose's offset
            // turned by that result. With no turn, an offset of (0, 0, 2) and a gimmick at (10, 0,
            // 5), the player stands at (10, 0, 3).
            const D3DXVECTOR3 angles(WrapAngle(a.x - r.x), WrapAngle(a.y - r.y), WrapAngle(a.z - r.z));
            Angles() = D3DXVECTOR4(angles.x, angles.y, angles.z, 1.0f);
            D3DXMATRIX turn;
            MatrixRotationEuler(&turn, angles, EULER_ZYX);
            D3DXVECTOR3 back;
            D3DXVec3TransformNormal(&back, &t, &turn);
            const D3DXVECTOR4& at = partner->Position();
            Position() = D3DXVECTOR4(at.x - back.x, at.y - back.y, at.z - back.z, 1.0f);
        }
        ResetCombo(0);
        next = 1;
        break;
    }
    default:
        next = HoldLoopStep();
        if (next == kHoldLoopEnded)
            return;
        break;
    }
    if (next >= 0)
        step = next;
    // Starts the motion of an even step in the frame that chose it and moves on to the odd step.
    // When the stick is pushed in step 3, next is 4, the walk motion starts and step is 5, all in
    // one call.
    if (step == 2) {
        PlayFieldMotion(kHoldMotion, false, 20.0f, timeScale, 0);
        step = 3;
    } else if (step == 4) {
        PlayFieldMotion(kHoldMotion, false, 20.0f, timeScale, 0);
        step = 5;
    } else if (step == 6) {
        PlayFieldMotion(kHoldMotion, false, 3.0f, timeScale, 0);
        if (partner != nullptr) {
            FieldPartnerAction(partner, kReleaseAction, 0);
            if (partner->objId == kHoldGimmickWithEffects)
                EspManager::EndByEffect(0.0f, partner->objId, kHoldEffect, 1);
        }
        // Cleared as soon as the release starts, so RidesObject stops reporting the gimmick while
        // step 7 still plays.
        holdPartner = nullptr;
        step = 7;
    }
}

// ---- 378-382

void pl0000::CheckPickUp() { FieldExitCheck(true); }

void pl0000::PickUpToPropA()
{
    const int slot = kSlotA;
    PickUpSteps(&pickUpObjectA, &slot, 1, 0);
}

void pl0000::PickUpToPropB()
{
    const int slot = kSlotB;
    PickUpSteps(&pickUpObjectB, &slot, 1, 0);
}

void pl0000::PickUpFromEnemy()
{
    transitionWindowFlag = 0;
    const int slot = kSlotEnemy;
    PickUpSteps(&pickUpEnemy, &slot, 1, 0);
}

void pl0000::PickUpPair()
{
    // PickUpSteps wants one array, so the two members are copied into it. HandOver can empty only
    // the copies, which is why the nulls are written back to the members below.
    cObj* pair[2] = {pairPickA, pairPickB};
    const int slots[2] = {kSlotPairA, kSlotPairB};
    PickUpSteps(pair, slots, 2, 0x10);
    if (pair[0] == nullptr)
        pairPickA = nullptr;
    if (pair[1] == nullptr)
        pairPickB = nullptr;
}

void pl0000::CheckDropCarried() { FieldExitCheck(false); }

void pl0000::DropCarried()
{
    frame.cameraSwingRequest = 2;
    FieldGuard(kFieldCommon | kFieldNoGuard);
    propHandFrame = 1;
    if (step == 0) {
        PlayFieldMotion("pl0010.dat\\pl0010_066.mot", true, 3.0f, timeScale, 0);
        // Raises the request once, at the start; DropHandPropsOnRequest acts on it. The later
        // frames only play the motion out.
        dropCarriedRequest = 1;
        ResetCombo(0);
        step = 1;
        return;
    }
    frame.mActionBusy = 1;
    noDamageTimer = kCarryHitStop;
    if (UpdateActionMotion() != 0)
        EndField();
}

// ---- 383

void pl0000::CheckCarryOverhead()
{
    if (CheckWallSlide() != 0)
        return;
    // Losing the object ends the carry only before step 6. The release empties overheadObject
    // itself, and without the step limit its own motion would be cut off on the next check.
    if (FieldPartner(overheadObject) == nullptr && step < 6)
        EndField();
}

void pl0000::CarryOverhead()
{
    frame.cameraSwingRequest = 2;
    carryFrame = 1;
    CameraManager::MainCamera().RequestMode(kCarryCamera);
    FieldGuard(kFieldCommon | kFieldNoGuard);
    cGameObj* object = FieldPartner(overheadObject);
    int next = -1;
    switch (step) {
    case 0:
        PlayFieldMotion("pl0010.dat\\pl0010_070.mot", false, 0.0f, timeScale, 0);
        if (object != nullptr) {
            // The object is put on the player's transform for the lift; it is attached to the bone
            // only when step 2 starts.
            object->Position() = Position();
            object->Angles() = Angles();
            object->SetRotationMatrix(RotationMatrix());
            object->RebuildInverseRotation();
            HwDebugPrint("[Player] carry 383: lifts 0x%x over the head\n", object->objId);
        }
        ResetCombo(0);
        next = 1;
        break;
    default:
        next = HoldLoopStep();
        if (next == kHoldLoopEnded)
            return;
        break;
    }
    if (next >= 0)
        step = next;
    if (step == 2) {
        PlayFieldMotion("et0024.dat\\pl0010_00e.mot", false, 20.0f, timeScale, 0);
        // The loop comes back through step 2 whenever the player stops walking, so the object is
        // laid on the bone and raised again each time, undoing the CarryLower of step 4.
        if (object != nullptr) {
            LayOnBone(object, *this, kOverheadBone);
            et0024::CarryRaise(object);
        }
        step = 3;
    } else if (step == 4) {
        PlayFieldMotion("et0024.dat\\pl0010_014.mot", true, 20.0f, timeScale, 0);
        et0024::CarryLower(object);
        step = 5;
    } else if (step == 6) {
        PlayFieldMotion("et0024.dat\\pl0010_00f.mot", true, 3.0f, timeScale, 0);
        et0024::Throw(object);
        if (object != nullptr)
            HwDebugPrint("[Player] carry 383: puts 0x%x down\n", object->objId);
        overheadObject = nullptr;
        step = 7;
    }
}

// ---- 384

void pl0000::CheckCarryAndThrow()
{
    if (CheckWallSlide() != 0)
        return;
    if (FieldPartner(throwObject) != nullptr)
        return;
    // With the object gone, the action ends if the throw had not begun. In step 9 the throw itself
    // may have emptied the slot, so the motion plays on and the player may leave it by the usual
    // exits. While the object is held, those exits stay closed.
    if (step <= 7)
        EndField();
    else if (step == 9)
        FieldExitCheck(false);
}

void pl0000::CarryAndThrow()
{
    frame.cameraSwingRequest = 2;
    carryFrame = 1;
    FieldGuard(kFieldCommon | kFieldNoGuard);
    cGameObj* object = FieldPartner(throwObject);
    int next = -1;
    switch (step) {
    case 0:
        PlayFieldMotion("gm018d.dat\\pl0010_06d.mot", true, 6.0f, timeScale, 0);
        EspManager::CallEffectOnObject(kGm018dBank, kGm018dLiftEffect, &timeScaleHandle, this, kCarryOnPlayerKey,
                                       nullptr, 0);
        ResetCombo(0);
        next = 1;
        break;
    case 1:
        frame.mActionBusy = 1;
        noDamageTimer = kCarryHitStop;
        if (UpdateActionMotion() != 0)
            next = 2;
        break;
    case 3:
        if (UpdateActionMotion() != 0)
            next = 4;
        break;
    case 5: next = CarryLoopStep(false, 8, 6); break;
    case 7: next = CarryLoopStep(true, 8, 4); break;
    case 9: {
        FaceObject(attackTarget, 0);
        TurnToTargetAngle(kThrowTurnRate, kThrowTurnStep);
        const int ended = UpdateActionMotion();
        // The object leaves the player only when the swing hits something. Both the member and the
        // local pointer are cleared, because the end test below reads the local one.
        if (object != nullptr && AnyAttackHit() != 0) {
            Gm018dCommand(object, kGm018dThrown);
            throwObject = nullptr;
            object = nullptr;
        }
        // A swing that ended without a hit still has the object, so the player goes back to the
        // idle carry. It returns to step 4 and not 2, since the object is still attached and
        // already has its carried command.
        if (ended != 0) {
            if (object != nullptr)
                next = 4;
            else
                EndField();
        }
        break;
    }
    default: break;
    }
    if (next >= 0)
        step = next;
    if (step == 2) {
        PlayFieldMotion("gm018d.dat\\pl0010_03f.mot", true, 3.0f, timeScale, 0);
        if (object != nullptr) {
            LayOnBone(object, *this, kThrowBone);
            Gm018dCommand(object, kGm018dCarried);
        }
        step = 3;
    } else if (step == 4) {
        PlayFieldMotion("gm018d.dat\\pl0010_06e.mot", false, 20.0f, timeScale, 0);
        step = 5;
    } else if (step == 6) {
        PlayFieldMotion("gm018d.dat\\pl0010_06f.mot", true, 20.0f, timeScale, 0);
        step = 7;
    } else if (step == 8) {
        PlayFieldMotion("gm018d.dat\\pl0010_874.mot", true, 3.0f, timeScale, 0);
        TurnForAttack(0);
        faceTargetTimer = kThrowFaceFrames;
        step = 9;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Holds the timer at 2 on each frame after the object has left, starting with the frame of the
    // hit, because the slot was emptied above.
    if (throwObject == nullptr)
        attackHitTimer = 2.0f;
}

void pl0000::OfferFieldAction(cGameObj* object, int offered)
{
    // Turns an action number into its offer call. 378 and 385 go through prompts below that first
    // test for null and for CanStartInteraction; numbers not listed are ignored.
    switch (offered) {
    case 374: OfferAction374(object); break;
    case 375: OfferAction375(object); break;
    case 376: OfferAction376(object); break;
    case 378: OfferCarPrompt(object); break;
    case 385: OfferRocketPrompt(object); break;
    case 379: OfferAction379(object); break;
    case 369: OfferAction369(object); break;
    case 384: OfferAction384(object); break;
    case 404: OfferCannonPrompt(object); break;
    default: break;
    }
}

void pl0000::OfferPickUpPrompt(cGameObj* object)
{
    if (object != nullptr && CanStartInteraction(3) != 0 && ArePairedPropsFree() != 0)
        OfferAction379(object);
}

void pl0000::OfferOperatePrompt(cGameObj* object, cGameObj* marker)
{
    if (object != nullptr && !object->IsRetired())
        OfferAction368(object, marker);
}

void pl0000::AddPadCharge()
{
    // Adds one step and stops at the maximum, so repeated calls cannot push the charge past
    // padChargeMax.
    padCharge = std::min(padCharge + kPadChargeStep, padChargeMax);
    padChargeFlag = 1;
}

void pl0000::OfferSocketPrompt(cGameObj* object, cGameObj* marker)
{
    if (object != nullptr && !object->IsRetired())
        OfferAction367(object, marker);
}

void pl0000::OfferMachinePrompt(cGameObj* object)
{
    if (object != nullptr && !object->IsRetired())
        OfferAction384(object);
}

void pl0000::OfferUsePrompt(cGameObj* object)
{
    if (object != nullptr && CanStartInteraction(3) != 0)
        OfferAction382Alt3(object);
}

void pl0000::OfferUsePrompt129(cGameObj* object)
{
    if (object != nullptr && CanStartInteraction(3) != 0)
        OfferAction382(object);
}

void pl0000::OfferUsePrompt129Alt2(cGameObj* object)
{
    if (object != nullptr && CanStartInteraction(3) != 0)
        OfferAction382Alt2(object);
}

void pl0000::OfferCatchPrompt(cGameObj* object, cGameObj* marker)
{
    if (object != nullptr && !object->IsRetired())
        OfferAction372(object, marker);
}

void pl0000::OfferBreakPrompt(cGameObj* wall)
{
    if (wall != nullptr && !wall->IsRetired())
        OfferAction387(wall);
}

void pl0000::OfferRocketPrompt(cGameObj* rocket)
{
    if (rocket != nullptr && CanStartInteraction(3) != 0)
        OfferAction385(rocket);
}

void pl0000::OfferCarPrompt(cGameObj* car)
{
    if (car != nullptr && CanStartInteraction(3) != 0 && ArePairedPropsIdle() != 0)
        OfferAction378(car);
}

int pl0000::RidesObject(const cObj* object) const
{
    // Null is refused first; otherwise it would match a holdPartner already cleared by the
    // release.
    if (object == nullptr || mode != kModeNormal)
        return 0;
    if ((action == 385 || action == 386) && operatePartner == object)
        return 1;
    if (action == 377 && holdPartner == object)
        return 1;
    // Carried objects count as ridden whatever the action is, as long as the mode is normal; the
    // two tests above apply only in their own actions.
    for (cObj* o : mPairedProp)
        if (HandProp* prop = AsHandProp(o))
            for (const auto& slot : prop->carry)
                if (slot.object.Get() == object)
                    return 1;
    return 0;
}

int pl0000::UsesObject(const cObj* object) const
{
    // Becomes 0 in the frame the throw hits, since CarryAndThrow empties throwObject there,
    // although 384 may still be playing.
    return object != nullptr && mode == kModeNormal && action == 384 && throwObject == object ? 1 : 0;
}

int pl0000::OperateHold() const
{
    // The grab and the loop; the release motion (step 4 on) lets go.
    return mode == kModeNormal && action == 368 && step <= 3 ? 1 : 0;
}

int pl0000::OfferDoorAction(cGameObj* door, float heightLimit, float radius, float angleLimit)
{
    return OfferAction370(door, heightLimit, radius, angleLimit);
}

// Called from FillFieldRows. The four pick-ups share one check row because they leave by the same
// rules, while each has its own exec row to choose the slot and the object.
void pl0000::FillCarryRows(HandlerTable& check, HandlerTable& exec)
{
    check[377] = &pl0000::CheckGimmickHold;
    exec[377] = &pl0000::GimmickHold;
    check[378] = check[379] = check[380] = check[382] = &pl0000::CheckPickUp;
    exec[378] = &pl0000::PickUpToPropA;
    exec[379] = &pl0000::PickUpToPropB;
    exec[380] = &pl0000::PickUpFromEnemy;
    exec[382] = &pl0000::PickUpPair;
    check[381] = &pl0000::CheckDropCarried;
    exec[381] = &pl0000::DropCarried;
    check[383] = &pl0000::CheckCarryOverhead;
    exec[383] = &pl0000::CarryOverhead;
    check[384] = &pl0000::CheckCarryAndThrow;
    exec[384] = &pl0000::CarryAndThrow;
}
