/*
 * Runs a hand crank whose turn value drives its own motion, its sounds and effects, and the object
 * it is attached to. Update drains the queue, which brings in the slot states, and calls Operate
 * just while the crank is unlocked and the four slots are filled. Operate is a step machine: it
 * offers the grab, lets TurnStep integrate the player's input into turn, passes turn on to a
 * turntable or bridge parent, then commits the result and cools down. Parents are changed through
 * queued commands, with floats sent as their bits.
 */
#include "gimmick/gm03/gm0323.h"

#include "esp/EspCallEffect.h"
#include "gimmick/base/GimmickPackMotion.h"
#include "gimmick/gm01/gm01bc.h"
#include "gimmick/gm03/gm0322.h"
#include "gimmick/gm03/gm0333.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjOcclusionFade.h"
#include "obj/PadVibration.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr const char* kCrankBank = "gm0323";
constexpr const char* kGrabMotion = "gm0323.dat\\gm0323_000.mot";
constexpr const char* kTurnMotion = "gm0323.dat\\gm0323_001.mot";
constexpr int kEffectLit = 0, kEffectSlot = 1, kEffectSlotOut = 2, kEffectReady = 5, kEffectIdle = 6;
constexpr int kEffectTurn = 10;
constexpr int kCueTenth = 0, kCueA = 5, kCueFinish = 6, kCueB = 9, kCueC = 10;
constexpr int kFlaggedBones[] = {1, 6, 0, 2, 3, 4, 5};
constexpr std::uint32_t kBoneFlag = 0x10000;
constexpr float kTwoPi = 2.0f * gm0323::kPi;

// f wrapped into [0, length).
float Wrap(float f, float length)
{
    // Written as a negated test so that a NaN length is refused as well as zero or a negative one.
    if (!(length > 0.0f) || !std::isfinite(f))
        return 0.0f;
    f = std::fmod(f, length);
    // fmod keeps the sign of f, so Wrap(-0.25, 1) first gives -0.25 and then 0.75.
    return f < 0.0f ? f + length : f;
}

// Looks the motion up by its bare name: the part up to the last backslash is cut, leaving
// "gm0323_000.mot" for the grab motion.
MotFile Named(const cDatPack& pack, const char* path)
{
    const char* name = std::strrchr(path, '\\');
    return OwnPackMotionNamed(pack, name != nullptr ? name + 1 : path);
}

// A null target is ignored, so callers can pass FindParent's result directly and nothing happens
// under another kind of parent.
void Queue(cObj* target, std::int32_t command, std::int32_t value)
{
    if (target != nullptr)
        ObjCommandQueue::PushNextFrame(target, command, value);
}

std::int32_t Bits(float f)
{
    return std::bit_cast<std::int32_t>(f);
}

} // namespace

int gm0323::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    if (cHitScr* hit = CreateCollisionFromPack(0, -1, 1))
        SetHitMesh(hit);
    LoadEffectBank(kId, kCrankBank);
    SetBatchValue(1);
    UpdateMatrices();
    turn = frameTotal = 0.0f;
    frameCount = 0;
    if (const MotFile m = Named(ownPack, kTurnMotion)) {
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        // Holds the last frame's index rather than the count, so a fraction in [0, 1) times it
        // stays inside the motion.
        frameCount = std::max(0, m.FrameCount() - 1);
    }
    locked = soundFlag = turning = 0;
    SetAction(kModeNormal, kActionIdle, 0, 0);
    motion.Update();
    UpdateMatrices();
    motion.ClearChannels();
    for (int b : kFlaggedBones)
        if (cModelNode* node = GetBone(b))
            node->flags |= kBoneFlag;
    for (int i = 0; i < kSlots; ++i) {
        slotValue[i] = 0;
        // Starting at 1 against a value of 0 makes the first effect pass treat an empty slot as
        // changed, and a slot filled by then as unchanged, so the latter gets no slot effect.
        slotLast[i] = 1;
        slotEnabled[i] = 0;
    }
    anglePerTurn = kPi;
    linkedBase = linkedStart = 0.0f;
    startTaken = 0;
    level = 0.0f;
    lowerLimit = kLowerLimit;
    sensitivity = kSensitivity;
    rangeCheck = 0;
    slotsReady = firstLight = 1;
    endRequest = released = finishVibration = 0;
    damping = kDamping;
    if (cObjHit* body = Body()) {
        body->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.5f, 0.0f, -1, &hitOwner, 0, 0);
        // Heavy: a body pressing on the crank moves, not the crank.
        body->weight = kBodyWeight;
    }
    idleEffectOn = 0;
    EnableCollision();
    return 1;
}

cObjHit* gm0323::Body() const
{
    return static_cast<cObjHit*>(ObjClassMember(*this, ObjMem::ObjHit, 0));
}

void gm0323::Update()
{
    ObjCommandQueue::DrainInto(*this);
    if (locked == 0 && AllSlotsFilled() != 0)
        Operate();
    // After LockOpen the opened angle is sent again on each Update, until Unlock clears
    // rangeCheck.
    if (rangeCheck != 0)
        SetLinkedAngle(linkedStart + anglePerTurn);
    SyncParentAttrs();
    UpdateSlotEffects();
    cFieldGimmickObj<cGimmickObj>::Update();
}

void gm0323::ApplyCommand(std::int32_t command, std::int32_t value)
{
    using namespace Gm0323Slots;
    const int slot = SlotOf(command);
    // Decoded for every command, but it means something just for the position and angle ones,
    // whose value is float bits.
    const float f = BitsFloat(value);
    switch (CommandOf(command)) {
    case kHasPart:
        hasPart = value;
        break;
    case kOpen:
        SetSlotValue(slot, value);
        break;
    case kUpdated:
        EnableSlot(slot);
        break;
    // One command carries one coordinate, so a full position takes three of them.
    case kPositionX:
    case kPositionY:
    case kPositionZ:
        if (SlotOk(slot)) {
            D3DXVECTOR4& p = slotPosition[slot];
            p.w = 1.0f;
            (CommandOf(command) == kPositionX ? p.x : CommandOf(command) == kPositionY ? p.y : p.z) = f;
        }
        break;
    case kAngleX:
    case kAngleY:
    case kAngleZ:
        if (SlotOk(slot)) {
            D3DXVECTOR4& r = slotRotation[slot];
            (CommandOf(command) == kAngleX ? r.x : CommandOf(command) == kAngleY ? r.y : r.z) = f;
        }
        break;
    default:
        break;
    }
}

void gm0323::SetSlotValue(int i, int v)
{
    if (Gm0323Slots::SlotOk(i))
        slotValue[i] = v;
}

void gm0323::EnableSlot(int i)
{
    if (Gm0323Slots::SlotOk(i))
        slotEnabled[i] = 1;
}

void gm0323::SetSlotPoints(int i, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation)
{
    if (!Gm0323Slots::SlotOk(i))
        return;
    slotPosition[i] = position;
    slotRotation[i] = rotation;
}

int gm0323::AllSlotsFilled() const
{
    return std::all_of(std::begin(slotValue), std::end(slotValue), [](std::int32_t v) { return v != 0; }) ? 1 : 0;
}

int gm0323::AllSlotsEnabled() const
{
    return std::all_of(std::begin(slotEnabled), std::end(slotEnabled), [](std::int32_t v) { return v != 0; }) ? 1 : 0;
}

cGameObj* gm0323::FindParent(std::uint32_t id) const
{
    cGameObj* p = GetAttachParent();
    // A retired parent counts as none, so no command is queued to it.
    return p != nullptr && !p->IsRetired() && p->objId == id ? p : nullptr;
}

void gm0323::SetLinkedAngle(float angle)
{
    if (!std::isfinite(angle))
        return;
    // Into [-2pi, 2pi).
    angle = std::fmod(angle + kTwoPi, 2.0f * kTwoPi);
    if (angle < 0.0f)
        angle += 2.0f * kTwoPi;
    linkedAngle = angle - kTwoPi;
    // linkedAngle is stored even without a bridge; just the command is skipped.
    Queue(FindParent(kIdBridge), gm0333::kCmdLinkedAngle, Bits(linkedAngle));
}

void gm0323::SyncParentAttrs()
{
    cGameObj* table = FindParent(kIdTurntable);
    if (table == nullptr)
        return;
    // Sent on every Update, not just on a change. The slot is in the low byte and the filled state
    // in bit 8, so slot 2 filled is 0x102.
    for (int i = 0; i < kSlots; ++i)
        Queue(table, gm0322::kCmdSetSlotAttr, i | (slotValue[i] != 0 ? 1 : 0) << 8);
}

void gm0323::UpdateSlotEffects()
{
    // Waits until all four slots have reported, so that a partly reported set is not taken for
    // empty slots.
    if (AllSlotsEnabled() == 0)
        return;
    for (int i = 0; i < kSlots; ++i) {
        if ((slotValue[i] != 0) == (slotLast[i] != 0))
            continue;
        if (slotValue[i] != 0) {
            const D3DXVECTOR3 p(slotPosition[i].x, slotPosition[i].y, slotPosition[i].z);
            const D3DXVECTOR3 r(slotRotation[i].x, slotRotation[i].y, slotRotation[i].z);
            // The key is the slot plus one, so slots 0 to 3 use keys 1 to 4 and key 0 is left for
            // the lit effect.
            EspManager::CallEffect(nullptr, kId, kEffectSlot, &timeScaleHandle, nullptr, &p, &r, i + 1, this, 0);
        } else {
            EspManager::KillByKey(i + 1, this, 0);
            EspManager::KillByKey(kEffectSlotOut, this, 0);
        }
    }
    for (int i = 0; i < kSlots; ++i)
        slotLast[i] = slotValue[i];
    if (slotsReady != 0 && AllSlotsFilled() != 0) {
        // Runs just when the slots are already complete on the first pass. If they fill later,
        // firstLight has been cleared by the else branch and the lit effect starts alone.
        if (firstLight != 0)
            StartEffect5();
        EspManager::CallEffectOnObject(kId, kEffectLit, &timeScaleHandle, this, kEffectLit, this, 0);
        // The one lit effect replaces the four slot effects, so keys 1 to 4 are ended here.
        for (int k = 1; k <= kSlots; ++k)
            EspManager::KillByKey(k, this, 0);
        slotsReady = firstLight = 0;
    } else {
        firstLight = 0;
    }
}

void gm0323::StartEffect5()
{
    EspManager::CallEffectOnObject(kId, kEffectReady, &timeScaleHandle, this, kEffectReady, this, 0);
}

void gm0323::PostUpdate()
{
    cFieldGimmickObj<cGimmickObj>::PostUpdate();
    if (AllSlotsEnabled() == 0)
        return;
    // Without the range check the idle effect stays on at any distance; with it, the effect
    // follows the player in and out of range.
    const bool near = rangeCheck == 0 || IsPlayerNear() != 0;
    if (near && idleEffectOn == 0) {
        EspManager::CallEffectOnObject(kId, kEffectIdle, &timeScaleHandle, this, kEffectIdle, this, 0);
        idleEffectOn = 1;
    } else if (!near && idleEffectOn != 0) {
        EspManager::EndByKey(1.0f, kEffectIdle, this, 0);
        idleEffectOn = 0;
    }
}

void gm0323::UpdateFade()
{
    ObjOcclusionFade::cSight sight;
    cModelNode* centre = GetCenterNode();
    if (centre == nullptr || !ObjOcclusionFade::CurrentSight(&sight))
        return;
    static constexpr std::int32_t kFirstThree[3] = {1, 1, 1};
    ObjOcclusionFade::FadeFlaggedMeshes(*this, sight, centre->world, kFirstThree, 3, GetFadeStep());
}

int gm0323::IsPlayerNear() const
{
    // Answers 1 without looking for a player, so a missing player matters just while the range
    // check is on.
    if (rangeCheck == 0)
        return 1;
    if (gPlayer == nullptr)
        return 0;
    const D3DXVECTOR4 d = gPlayer->Position() - const_cast<gm0323*>(this)->Position();
    return d.x * d.x + d.y * d.y + d.z * d.z <= kNearRange * kNearRange ? 1 : 0;
}

int gm0323::IsPlayerOperating() const
{
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && view->OperatesGimmick(this) != 0 ? 1 : 0;
}

void gm0323::PlayWheelMotion(int kind, float frame)
{
    if (kind == 0 || kind == 2) {
        if (const MotFile m = Named(ownPack, kGrabMotion))
            motion.Play(m, 0.0f, frame, 1.0f, 0, 0);
    } else if (kind == 1) {
        if (const MotFile m = Named(ownPack, kTurnMotion))
            motion.Play(m, 0.0f, frame, 0.0f, 0, 0);
    }
}

void gm0323::PlayerGrabPrompt()
{
    cPlayerView* view = MainPlayerView();
    if (view == nullptr || gPlayer == nullptr)
        return;
    cModelNode* bone = GetBone(0);
    D3DXMATRIX inverse;
    // A bone matrix with no inverse, such as one scaled to zero, gives no prompt.
    if (D3DXMatrixInverse(&inverse, nullptr, bone != nullptr ? &bone->world : &Root().world) == nullptr)
        return;
    const D3DXVECTOR4& p = gPlayer->Position();
    D3DXVECTOR3 l;
    const D3DXVECTOR3 at(p.x, p.y, p.z);
    D3DXVec3TransformCoord(&l, &at, &inverse);
    if (std::fabs(l.x) <= 1.7f && std::fabs(l.y) <= 2.0f && l.z >= 0.0f && l.z <= 3.0f)
        view->OfferFieldAction(this, 375);
}

int gm0323::Vibration(int bridge, int other) const
{
    return FindParent(kIdBridge) != nullptr ? bridge : other;
}

// The step is kept while Update's gate is closed, so an operation cut off by a lock or an emptied
// slot resumes where it stood.
void gm0323::Operate()
{
    switch (step) {
    case kStepOffer:
        PlayerGrabPrompt();
        if (IsPlayerOperating() != 0)
            step = kStepStart;
        else
            break;
        [[fallthrough]];
    case kStepStart: {
        step = kStepTurning;
        if (const MotFile m = Named(ownPack, kTurnMotion))
            motion.Play(m, 0.0f, 0.0f, 0.0f, 0, 0);
        turn = turnTime = previousTurn = momentum = 0.0f;
        stopSound = 1;
        // Resumes the wheel where earlier turns left it: with frameCount 60 and frameTotal 0.5 it
        // starts at frame 30.
        motion.SetFrame(static_cast<float>(frameCount) * Wrap(frameTotal, 1.0f));
        const auto* bridge = ObjLiveAs<gm0333>(FindParent(kIdBridge));
        // linkedStart is taken on the first operation alone, since LockOpen measures the opened
        // angle from it. linkedBase is read again at each start and serves the current turn.
        if (startTaken == 0) {
            linkedStart = bridge != nullptr ? bridge->TurnAngle() : 0.0f;
            startTaken = 1;
        }
        linkedBase = bridge != nullptr ? bridge->TurnAngle() : linkedBase;
        turning = 1;
        endRequest = 0;
        level = 0.0f;
        released = 0;
        if (cGameObj* table = FindParent(kIdTurntable)) {
            if (gm0322::DampsTurnFrom(table->Angles().y))
                damping = kTurntableDamping;
            Queue(table, gm0322::kCmdBeginCrankTurn, 0);
        }
        if (bridge != nullptr)
            lowerLimit = kBridgeLowerLimit;
        EspManager::CallEffectOnObject(kId, kEffectTurn, &timeScaleHandle, this, kEffectTurn, this, 0);
        break;
    }
    case kStepGrab:
        if (const MotFile m = Named(ownPack, kGrabMotion))
            motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        step = kStepGrabWait;
        break;
    case kStepGrabWait:
        if (motion.Update() != 0)
            step = kStepStart;
        break;
    case kStepTurning: {
        // TurnStep goes first so that the motion, the parent and the sounds all use this frame's
        // turn, including the final one before the finish.
        const int done = TurnStep();
        motion.SetFrame(static_cast<float>(frameCount) * Wrap(turn * 0.5f + frameTotal, 1.0f));
        motion.Update();
        Queue(FindParent(kIdTurntable), gm0322::kCmdSetCrankTurn, Bits(turn));
        if (FindParent(kIdBridge) != nullptr)
            SetLinkedAngle(anglePerTurn * turn + linkedBase);
        TurnSounds();
        if (done != 0)
            step = kStepFinish;
        break;
    }
    case kStepFinish: {
        EspManager::EndByKey(30.0f, kEffectTurn, this, 0);
        SoundStopCueImmediate(kCrankBank, kCueB);
        SoundStopCueImmediate(kCrankBank, kCueC);
        SoundPlaySeOnObject(kCrankBank, kCueFinish, this, -1);
        if (finishVibration != 0)
            PadVibrateByType(static_cast<unsigned>(Vibration(4, 5)), 30, 1, 1, 1.0f);
        // Bit 0 says the turn ended away from 0 and bit 1 that it was not negative: 1.0 sends 3,
        // -1.0 sends 1. A turn that fell back to 0 sends 2, which makes the turntable restore its
        // start angle.
        Queue(FindParent(kIdTurntable), gm0322::kCmdEndCrankTurn, (turn != 0.0f ? 1 : 0) | (turn >= 0.0f ? 2 : 0));
        if (FindParent(kIdBridge) != nullptr) {
            // A backward turn is scaled by the rest of the circle. With the pi set in Init both
            // factors are pi, so a turn of -1 gives linkedBase - pi.
            const float angle = turn * (turn < 0.0f ? kTwoPi - anglePerTurn : anglePerTurn) + linkedBase;
            SetLinkedAngle(angle);
            linkedBase = linkedAngle;
        }
        if (turn != 0.0f)
            stoppedWord = completedWord = 1;
        // A whole turn is half a cycle of the motion, so after a turn of 1.0 the next operation
        // begins halfway through it.
        frameTotal += turn * 0.5f;
        if (frameTotal >= 2.0f)
            frameTotal = 0.0f;
        if (const MotFile m = Named(ownPack, kGrabMotion))
            motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        turning = 0;
        // Cleared after the parent's commands, the reports and frameTotal have read it.
        turn = 0.0f;
        step = kStepSettle;
        endRequest = 0;
        break;
    }
    case kStepSettle:
        if (motion.Update() != 0) {
            step = kStepCoolDown;
            coolDown = kCoolDownFrames;
        }
        break;
    case kStepCoolDown:
        // The test is for below zero, so a start of 100 takes 101 passes before the grab is
        // offered again.
        coolDown -= 1.0f;
        if (coolDown < 0.0f)
            step = kStepOffer;
        break;
    default:
        break;
    }
}

int gm0323::TurnStep()
{
    cPlayerView* view = MainPlayerView();
    // Without a player the turn counts as over, and Operate finishes it with the value it has
    // reached.
    if (view == nullptr || gPlayer == nullptr)
        return 1;
    turnTime += timeScale;
    view->crankWord.store(kCrankWord);
    const bool operating = IsPlayerOperating() != 0;
    float d = 0.0f;
    if (endRequest == 0) {
        if (!operating) {
            PadVibrateByType(static_cast<unsigned>(Vibration(3, 4)), 1, 0, 0, 0.6f);
            released = 1;
            // The exact float comparison works because lowerLimit is assigned from the named
            // constants. The longer bridge range gets the faster return.
            const float s = lowerLimit == kLowerLimit ? kReturnStep : kReturnStepFar;
            // Let go, the crank runs back toward 0, and max and min keep it from crossing. Within
            // two steps it snaps: from 0.010 at 0.003 a frame it goes to 0.007, then 0.004, which
            // is under 0.006 and becomes 0.
            turn = turn > 0.0f ? std::max(0.0f, turn - s) : std::min(0.0f, turn + s);
            if (operating)
                view->RequestGimmickRelease();
            if (std::fabs(turn) < 2.0f * s) {
                turn = 0.0f;
                return 1;
            }
            return 0;
        }
        const float input = view->GimmickTurnInput();
        // No input holds turn and momentum as they are for this frame.
        if (input > kNoInput)
            return 0;
        // The sign is flipped, so an input of -1 drives the turn forward.
        d = std::clamp(-input, -1.0f, 1.0f);
    } else {
        // With an end requested, the crank carries on by itself at half input in the direction it
        // already has.
        d = turn >= 0.0f ? 0.5f : -0.5f;
        PadVibrateByType(static_cast<unsigned>(Vibration(3, 4)), 1, 0, 0, 0.6f);
    }
    // Damping sets the top speed, sensitivity * damping / (1 - damping): at full input about
    // 0.0036 a frame with 0.97 and 0.0023 with 0.955.
    momentum = (d * sensitivity + momentum) * damping;
    turn += momentum;
    if (FindParent(kIdBridge) != nullptr)
        PadVibrateByType(4, 1, 1, 0, std::fabs(momentum) * 80.0f);
    else
        PadVibrateByType(5, 1, 1, 0, std::fabs(momentum) * 150.0f);
    if (turn >= 1.0f || turn <= lowerLimit) {
        // Clamped so that a finished turn is exactly 1 or the lower limit, whatever the last step
        // overshot.
        turn = turn <= lowerLimit ? lowerLimit : 1.0f;
        view->RequestGimmickRelease();
        return 1;
    }
    return 0;
}

void gm0323::TurnSounds()
{
    if (turn != previousTurn) {
        // The three turning cues start on the first move away from 0, and stopSound keeps them
        // from starting again until turn has come back to 0.
        if (stopSound != 0 && previousTurn == 0.0f) {
            SoundPlaySeOnObject(kCrankBank, kCueC, this, -1);
            SoundPlaySeOnObject(kCrankBank, kCueB, this, -1);
            SoundPlaySeOnObject(kCrankBank, kCueA, this, -1);
            stopSound = 0;
        } else if (turn == 0.0f) {
            SoundStopCueImmediate(kCrankBank, kCueA);
            SoundStopCueImmediate(kCrankBank, kCueC);
            SoundStopCueImmediate(kCrankBank, kCueB);
            stopSound = 1;
        }
        const float t = std::floor(turn * 10.0f) / 10.0f;
        // Sounds when a tenth is crossed either way: from 0.19 to 0.21, t is 0.2 and the old value
        // lies below it; from 0.21 to 0.19, t is 0.1 and the old value lies above 0.2.
        if (previousTurn < t || previousTurn > t + 0.1f)
            SoundPlaySeOnObject(kCrankBank, kCueTenth, this, -1);
        if (released == 0)
            level += 0.004f;
    }
    if (std::fabs(turn) > 0.05f)
        finishVibration = 1;
    if (released != 0)
        level -= 0.01f;
    level = std::clamp(level, 0.0f, 1.0f);
    // Stored last, because the tests above compare against the previous frame.
    previousTurn = turn;
}

float gm0323::GetGearFrame(float length) const
{
    float f = motion.GetFrame();
    // Takes off a frameCount-th part while turning: frame 30 of 60 gives 29.5. The count is tested
    // first to avoid dividing by zero.
    if (turning != 0 && frameCount > 0)
        f -= f / static_cast<float>(frameCount);
    return Wrap(std::max(f, 0.0f), length);
}

float gm0323::GetGearFrameSmooth(float length) const
{
    float f = motion.GetFrame();
    if (turning != 0) {
        // Built from the running total instead of the wrapped motion frame, so it does not jump
        // back when the motion wraps. With frameCount 60, turn 0.5 and frameTotal 0.5, b is 0.75
        // and the frame 45.375 before wrapping to length.
        const float b = turn * 0.5f + frameTotal;
        f = static_cast<float>(frameCount) * b + b * 0.5f;
    }
    return Wrap(f, length);
}

void gm0323::LockOpen()
{
    openFlag = 1;
    locked = 1;
    // If the crank has never been operated, linkedStart is still 0 and the opened angle is
    // anglePerTurn itself.
    SetLinkedAngle(linkedStart + anglePerTurn);
    rangeCheck = 1;
    EspManager::KillByKey(kEffectLit, this, 0);
    EspManager::KillByKey(kEffectReady, this, 0);
}

// Brings back the two effects LockOpen ended and lets Operate run again. No angle is queued here,
// so linkedAngle keeps its last value.
void gm0323::Unlock()
{
    openFlag = 0;
    locked = 0;
    rangeCheck = 0;
    EspManager::CallEffectOnObject(kId, kEffectLit, &timeScaleHandle, this, kEffectLit, this, 0);
    StartEffect5();
}
