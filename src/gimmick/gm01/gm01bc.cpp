/*
 * Runs a breakable pillar as a table of step-driven actions, together with the partner it slides
 * toward or falls away from. PreUpdate takes hits and may set brokenFlag, but the move into a fall
 * comes from outside, through Topple or ContinueAfterBreak; Update then runs the current action.
 * FollowPartner copies the partner's centre into target, which the topple reads on its first step,
 * so it must have run by then. It also passes the pillar's motion frame and a play direction to
 * the partner, which steps its motion in PreUpdate and queues its open state and pose to the
 * carrier.
 */
#include "gimmick/gm01/gm01bc.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "model/MotFile.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjMath.h"
#include "obj/ObjSoundPort.h"
#include "obj/OnMoveObjList.h"
#include "obj/PadVibration.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <bit>
#include <cmath>

// ---- the carrier's slot reports

namespace Gm0323Slots {

std::int32_t FloatBits(float f) { return std::bit_cast<std::int32_t>(f); }
float BitsFloat(std::int32_t bits) { return std::bit_cast<float>(bits); }

void PushHasPart(cObj* carrier) { ObjCommandQueue::Push(carrier, kHasPart, 1); }

void PushOpen(cObj* carrier, int slot, int open)
{
    // Encode does not check the slot, and a negative or large one would spill into other bits of
    // the word, so it is tested first. Slot 2 gives 0x27eb8.
    if (SlotOk(slot))
        ObjCommandQueue::Push(carrier, Encode(kOpen, slot), open);
}

void PushPose(cObj* carrier, int slot, const D3DXVECTOR4& position, const D3DXVECTOR4& angles)
{
    if (!SlotOk(slot))
        return;
    // The loop relies on the six value commands being consecutive and in this order: index 4 is
    // angles.y and becomes 0x7eba + 4 = 0x7ebe, kAngleY. Reordering either list would send values
    // under the wrong command.
    const float values[6] = {position.x, position.y, position.z, angles.x, angles.y, angles.z};
    for (int i = 0; i < 6; ++i)
        ObjCommandQueue::Push(carrier, Encode(static_cast<eCommand>(kPositionX + i), slot), FloatBits(values[i]));
    ObjCommandQueue::Push(carrier, Encode(kUpdated, slot), 1);
}

} // namespace Gm0323Slots

namespace {

using PillarActions = ObjActionTable<gm01bc, gm01bc::kActions>;

// Room 0x320's scripted run: progress flag 1920 set and 1974 clear.
constexpr int kFlagScriptStart = 1920, kFlagScriptEnd = 1974;

int IsScriptedMode()
{
    return IsProgressFlagSet(kFlagScriptStart) && !IsProgressFlagSet(kFlagScriptEnd) ? 1 : 0;
}

constexpr int kEffectStand = 0, kEffectPart = 2, kEffectPartGround = 22, kEffectPartRestart = 23;
constexpr int kEffectPartner = 2;
constexpr float kGroundProbeUp = 1.5f, kGroundProbeDown = 3.0f;
constexpr float kToppleDrop = 0.5f;
constexpr float kPartnerCameraRange = 10.0f;
constexpr float kCameraResetFrames = 180.0f;
constexpr std::uint32_t kAppHoldsAlpha = 0x40400000u;

const D3DXVECTOR4 kFallCueAt(84.59f, -44.69f, -87.46f, 1.0f);
const D3DXVECTOR4 kLandCueAt(0.0f, -149.0f, 0.0f, 1.0f);
const D3DXVECTOR4 kFallAwayCueAt(1656.6f, 1469.9f, 2269.5f, 1.0f);

float Length3(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

// ---- gm01bc: life

int gm01bc::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    if (Angles().x != 0.0f || Angles().z != 0.0f)
        UpdateRotationMatrix();
    SetMotionName(GetName());
    mesh = CreateCollisionFromPack(0, -1, 1);
    BreakWalls::LoadBank(*this);
    MakeTargetable();
    Setup();
    SetHp(kMaxHp, kMaxHp);
    brokenFlag = 0;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // A ground pillar starts no effect here. The other kind starts one under key 0, which
    // StartBrokenMotion later ends by that key; a zero effectBank skips it.
    if (OnGround() != 0) {
        SetAction(kModeNormal, kGround, 0, 0);
        OnMoveObjList::Add(this, 1, 1);
    } else {
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, kEffectStand, &timeScaleHandle, this, 0, this, 0);
        SetAction(kModeNormal, kStand, 0, 0);
    }
    settleValue = -1.0f;
    regenDelay = 0.0f;
    ResetCameraSettings();
    ResetPartRecords();
    ClearLastHit();
    SetMeshFlag(0x10, 1);
    EnableCollision();
    UpdateMatrices();
    return 1;
}

void gm01bc::PreUpdate()
{
    BrFlags &= ~kBrHit;
    if (brokenFlag != 0)
        return;
    for (int i = 0; i < hitCount && hitList != nullptr; ++i) {
        cDmgWk& v = hitList[i];
        // A record counts when its stored mark or IsHit() says so, and the mark is cleared once
        // taken. A nonzero OnHit breaks the pillar and ends the scan, leaving later records
        // unread.
        if (v.hit == 0 && v.IsHit() == 0)
            continue;
        v.hit = 0;
        BrFlags |= kBrHit;
        regenDelay = kRegenDelay;
        if (OnHit(v) != 0) {
            ColorGroup(0, kBrokenGlow);
            brokenFlag = 1;
            return;
        }
    }
}

void gm01bc::Update()
{
    static constexpr PillarActions::Handler kTable[kActions] = {
        &gm01bc::ActStand,  &gm01bc::ActFall,      &gm01bc::ActFallen, &gm01bc::ActGround,
        &gm01bc::ActTopple, &gm01bc::ActLand,      &gm01bc::ActRest,   &gm01bc::ActSlideBack,
        &gm01bc::ActRewind, &gm01bc::ActOff,       &gm01bc::ActFallAway};
    timeScale = timeScaleHandle.GetScale();
    if (brokenFlag == 0)
        UpdatePartGlow(GlowThreshold(hp));
    UpdateCamera();
    // Saved before the action steps the motion, so Passed can compare the frames before and after
    // that step.
    prevFrame_ = motion.GetFrame();
    PillarActions::RunEntry(*this, kTable);
    // The delay falls with timeScale, but the 4 hp are added per update whatever the scale: a
    // delay of 40 takes 40 updates at scale 1 and 80 at scale 0.5. Each hit PreUpdate takes starts
    // the delay again.
    if (brokenFlag == 0 && (action == kStand || action == kGround)) {
        regenDelay = std::max(0.0f, regenDelay - timeScale);
        if (regenDelay <= 0.0f)
            hp = std::min(maxHp, hp + 4);
    }
    UpdateMatrices();
}

void gm01bc::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0)
        return;
    if (GameFlags::Test(ObjFlags::kAppWord, kAppHoldsAlpha)) {
        cModel::SetFadeAlpha(1.0f);
        return;
    }
    UpdateOcclusionFade();
}

int gm01bc::IsSwayPart(const void* node)
{
    if (node == nullptr)
        return 0;
    const std::int32_t id = static_cast<const cModelNode*>(node)->boneId;
    return id != 35 && id != 39 ? 1 : 0;
}

void gm01bc::StartPartEffects()
{
    if (effectBank == 0)
        return;
    // Each part has its own key, part 3 using 93, so KillPartEffects can end these effects without
    // touching the one under key 0.
    const int effect = OnGround() != 0 ? kEffectPartGround : kEffectPart;
    for (int i = 0; i < ValidParts(); ++i)
        EspManager::CallEffectOnHandle(&partEffects[i], effectBank, effect, &timeScaleHandle, this, kPartKeyBase + i,
                                       this, 0);
}

// ---- gm01bc: the room scripts

void gm01bc::Topple() { SetAction(kModeNormal, OnGround() != 0 ? kTopple : kFall, 0, 0); }

void gm01bc::ContinueAfterBreak()
{
    // Acts only from the idle action of each placement, so a repeated call cannot restart a fall
    // already under way. Outside the scripted run a ground pillar falls away.
    if (OnGround() != 0) {
        if (action == kGround)
            SetAction(kModeNormal, IsScriptedMode() != 0 ? kTopple : kFallAway, 0, 0);
    } else if (action == kStand) {
        SetAction(kModeNormal, kFall, 0, 0);
    }
}

void gm01bc::FollowPartner(cGameObj* partner)
{
    if (partner == nullptr)
        return;
    target = partner->centre;
    partnerRotation = partner->Angles();
    gm01bd* p = ObjLiveAs<gm01bd>(partner);
    if (p == nullptr)
        return;
    // While the pillar lands or falls away, its frame is copied to the partner at each call. A
    // slide back only turns the partner's direction to -1. A finished partner is left as it is.
    if (action == kLand || action == kFallAway) {
        p->SyncMotion(motion.GetFrame(), action == kLand ? gm01bd::kModeA : gm01bd::kModeB);
        if (p->finished == 0)
            p->direction = 1.0f;
    } else if (action == kSlideBack && p->finished == 0) {
        p->direction = -1.0f;
    }
}

void gm01bc::Settle()
{
    DisableHits();
    if (action != kFallAway)
        SetAction(kModeNormal, kOff, 0, 0);
}

// ---- gm01bc: helpers

bool gm01bc::Passed(float frame)
{
    // A motion played backwards fires nothing, so sounds and vibration tied to a frame do not
    // repeat while it rewinds. Going forward, a step from 28.5 to 29.5 passes frame 29.
    const float now = motion.GetFrame();
    const bool passed = motion.GetSpeed() >= 0.0f ? ObjMath::Crossed(prevFrame_, now, frame) : false;
    eventsFired += passed ? 1 : 0;
    return passed;
}

void gm01bc::Cue(int cue) { PlaySe(cue); }

void gm01bc::CueAt(int cue, const D3DXVECTOR4& at)
{
    if ((BrFlags & kBrSilent) != 0)
        return;
    lastCue = cue;
    ++cuesPlayed;
    ObjSoundPlaySeAt(GetName(), cue, &at, 0.0f);
}

void gm01bc::Pad(unsigned type, int frames) { PadVibrateByType(type, frames, 1, 0, 1.0f); }

void gm01bc::KillPartEffects()
{
    for (int i = 0; i < ValidParts(); ++i)
        EspManager::KillByKey(kPartKeyBase + i, this, 0);
}

void gm01bc::RestartPartEffects()
{
    KillPartEffects();
    if (effectBank == 0)
        return;
    const int effect = OnGround() != 0 ? kEffectPartRestart : kEffectPart;
    for (int i = 0; i < ValidParts(); ++i)
        EspManager::CallEffectOnHandle(&partEffects[i], effectBank, effect, &timeScaleHandle, this, kPartKeyBase + i,
                                       this, 0);
}

bool gm01bc::BeginSlide(const D3DXVECTOR4& to)
{
    const D3DXVECTOR4 way(to.x - Position().x, to.y - Position().y, to.z - Position().z, 0.0f);
    const float length = Length3(way);
    // No way to go: no direction to take and no frames to take it in.
    if (length < kMinSlide)
        return false;
    slideDirection = D3DXVECTOR4(way.x / length, way.y / length, way.z / length, 0.0f);
    // The negated comparison catches NaN as well as zero and negative speeds, and the second test
    // catches infinity, so the division below has a usable divisor. A way of 30 at 0.6 gives 50
    // frames.
    if (!(slideSpeed > 0.0f) || !std::isfinite(slideSpeed))
        slideSpeed = kSlideSpeed;
    slideFrames = length / slideSpeed;
    slideCounter = 0.0f;
    return true;
}

float gm01bc::FirstHalfScale() const
{
    // Falls from 0.3 to 0 over the first fifth of the slide: with 50 slideFrames, count 5 gives
    // 0.15 and counts from 10 on give 0. BeginSlide must have succeeded, since slideFrames is the
    // divisor.
    return std::max(0.0f, (1.0f - 5.0f * slideCounter / slideFrames) * 0.3f);
}

float gm01bc::SecondHalfScale() const
{
    // Rises from 0 to 1 between phaseMark and the end of the slide: mark 25, 50 frames and count
    // 30 give 0.2. An empty span gives full scale.
    const float span = slideFrames - phaseMark;
    return span > 0.0f ? std::min(1.0f, (slideCounter - phaseMark) / span) : 1.0f;
}

void gm01bc::SlideStep(float depthScale)
{
    // The turn, the move and the count advance by one step per call and ignore timeScale, so
    // slideFrames counts updates.
    for (int i = 0; i < kTurnBones; ++i) {
        cModelNode* bone = GetBoneAt(i);
        if (bone == nullptr)
            continue;
        bone->rotation.y += kTurnStep;
        bone->scale.z = depthScale;
    }
    Position().x += slideDirection.x * slideSpeed;
    Position().y += slideDirection.y * slideSpeed;
    Position().z += slideDirection.z * slideSpeed;
    slideCounter += 1.0f;
}

// ---- gm01bc: the actions

void gm01bc::ActStand()
{
    if (brokenFlag != 0)
        return;
    UpdateProximityEffect();
    if (step == 0) {
        ShowIntact();
        PlayOwn(0x000, 0.0f, 0.0f, 1.0f);
        Activate();
        MeshOn();
        step = 1;
    }
    StepMotion();
}

void gm01bc::StartBrokenMotion(int number)
{
    StartPartEffects();
    ShowBroken();
    PlayOwn(number, 0.0f, 0.0f, 1.0f);
    // Ends the effect Init started under key 0; the part effects just started use keys from 90 and
    // live on.
    EspManager::KillByKey(0, this, 0);
    Activate();
}

void gm01bc::ActFall()
{
    if (step == 0) {
        StartBrokenMotion(0x001);
        MeshOn();
        step = 1;
        // Update saved the previous motion's frame before this handler ran. Starting from -1 keeps
        // that old frame from triggering or swallowing an event of the new motion.
        prevFrame_ = -1.0f;
    }
    const int ended = StepMotion();
    if (Passed(29.0f))
        Pad(4, 20);
    if (Passed(30.0f))
        Cue(20);
    if (Passed(40.0f))
        MeshOff();
    if (Passed(132.0f))
        Cue(21);
    if (Passed(175.0f))
        Pad(2, 55);
    if (Passed(180.0f))
        CueAt(25, kFallCueAt);
    if (Passed(206.0f))
        Cue(22);
    if (Passed(239.0f)) {
        Cue(23);
        Pad(5, 30);
    }
    if (ended != 0) {
        EndPartEffects();
        SetAction(kModeNormal, kFallen, 0, 0);
    }
}

void gm01bc::ActFallen()
{
    if (step == 0) {
        ShowBroken();
        PlayOwn(0x002, 0.0f, 0.0f, 1.0f);
        Deactivate();
        MeshOff();
        step = 1;
    }
    StepMotion();
}

void gm01bc::ActGround()
{
    if (brokenFlag != 0)
        return;
    UpdateProximityEffect();
    if (step == 0) {
        if (shownIntact != 0)
            ShowIntact();
        else
            ShowBroken();
        PlayOwn(0x000, 0.0f, 0.0f, 1.0f);
        Activate();
        MeshOn();
        step = 1;
    }
    // Probed on each update until the segment hits something. With centre.y at 10 it runs from
    // 11.5 down to 7.
    if (step == 1) {
        const D3DXVECTOR4 top(centre.x, centre.y + kGroundProbeUp, centre.z, 1.0f);
        const D3DXVECTOR4 bottom(centre.x, centre.y - kGroundProbeDown, centre.z, 1.0f);
        cColInfo info;
        if (ColQueryThreadSegment(&info, top, bottom, 0, 0, nullptr) != 0) {
            SetGround(info);
            D3DXVECTOR3 e;
            // The angles come from the world matrix while the pillar is still attached and are
            // written after Detach, so it keeps its orientation in the world. w is left alone.
            MatrixToEuler(&e, Root().world, Root().order);
            Detach(1);
            Angles() = D3DXVECTOR4(e.x, e.y, e.z, Angles().w);
            step = 2;
        }
    }
    StepMotion();
}

void gm01bc::ActTopple()
{
    if (step == 0) {
        StartBrokenMotion(0x003);
        MeshOff();
        // Both positions are saved before the 0.5 drop, so the way back and the restore return to
        // the original height, while the slide itself starts from the lowered point.
        startRotation = Angles();
        startPosition = Position();
        restorePosition = Position();
        Position().y -= kToppleDrop;
        BrFlags |= kBrCameraOff;
        slideSpeed = kSlideSpeed;
        if (!BeginSlide(target)) {
            SetAction(kModeNormal, kLand, 0, 0);
            return;
        }
        step = 1;
        prevFrame_ = -1.0f;
    }
    if (step == 1) {
        StepMotion();
        if (Passed(1.0f))
            Cue(20);
        Pad(3, 5);
        if (motion.GetFrame() < 19.0f)
            return;
        step = 2;
    }
    if (step == 2) {
        // The rest of the motion is spread over half the slide: a motion of 79 frames and 60
        // slideFrames give (79 - 19) / 30 = 2 frames per update.
        const float half = slideFrames * 0.5f;
        motion.SetSpeed(half > 0.0f ? (static_cast<float>(FrameCountOf(0x003)) - 19.0f) / half : 0.0f);
        EndPartEffects();
        step = 3;
        return;
    }
    if (step == 3) {
        const int ended = StepMotion();
        SlideStep(FirstHalfScale());
        if (ended == 0)
            return;
        // Speed and count are scaled by one factor that adds 4 units to the remaining distance. At
        // speed 0.6 with 25 of 50 frames done, rest is 15, k is 19 / 15, the speed becomes 0.76
        // and the count about 31.7.
        const float rest = slideSpeed * (slideFrames - slideCounter);
        const float k = rest != 0.0f ? (rest + 4.0f) / rest : 1.0f;
        slideSpeed *= k;
        slideCounter *= k;
        const float half = slideFrames * 0.5f;
        PlayOwn(0x004, half, 0.0f, half > 0.0f ? 15.0f / half : 0.0f);
        phaseMark = slideCounter;
        RestartPartEffects();
        step = 4;
        return;
    }
    StepMotion();
    SlideStep(SecondHalfScale());
    // The last two counts are not walked; setting Position to target closes the gap exactly,
    // whatever the steps added up to.
    if (slideCounter >= slideFrames - 2.0f) {
        SetAction(kModeNormal, kLand, 0, 0);
        slideCounter = 1.0f;
        Position() = target;
    }
}

void gm01bc::ActLand()
{
    if (step == 0) {
        // Needed as well as the placement at the end of ActTopple, because a way too short to
        // slide comes straight here with the position still lowered.
        Position() = target;
        PlayOwn(0x004, 2.0f, 15.0f, 2.0f);
        Cue(21);
        MeshOff();
        step = 1;
        prevFrame_ = motion.GetFrame();
    }
    motion.SetSpeed(2.0f * timeScale);
    const int ended = StepMotion();
    if (Passed(20.0f)) {
        CueAt(25, kLandCueAt);
        Pad(2, 20);
    }
    if (ended != 0) {
        KillPartEffects();
        Pad(5, 30);
        SetAction(kModeNormal, kRest, 0, 0);
    }
}

void gm01bc::ActRest()
{
    if (step != 0)
        return;
    Cue(22);
    Deactivate();
    BrFlags |= kBrCameraOff;
    step = 1;
}

void gm01bc::ActSlideBack()
{
    if (step == 0) {
        Activate();
        // The topple's motions are played backwards in the opposite order, 4 and then 3. A motion
        // that is not found is skipped, but the slide still goes ahead.
        const MotFile mot = FindMotion(0x004);
        if (mot)
            motion.PlayFromEnd(mot, 0.0f, -timeScale, 0, 0);
        MeshOff();
        if (!BeginSlide(startPosition)) {
            SetAction(kModeNormal, kRewind, 0, 0);
            Position() = startPosition;
            return;
        }
        step = 1;
    }
    if (step == 1) {
        StepMotion();
        if (motion.GetFrame() > 15.0f)
            return;
        step = 2;
    }
    if (step == 2) {
        const float half = slideFrames * 0.5f;
        PlayOwn(0x004, 0.0f, 15.0f, half > 0.0f ? -(15.0f / half) : 0.0f);
        step = 3;
        return;
    }
    if (step == 3) {
        const int ended = StepMotion();
        SlideStep(FirstHalfScale());
        if (ended == 0)
            return;
        phaseMark = slideCounter;
        // The speed leaves about 10 motion frames unplayed, which ActRewind then covers: a motion
        // of 70 frames and a half of 30 give -(60 / 30) = -2.
        const float half = slideFrames * 0.5f;
        const MotFile mot = FindMotion(0x003);
        if (mot)
            motion.PlayFromEnd(mot, half, half > 0.0f ? -((static_cast<float>(mot.FrameCount()) - 10.0f) / half) : 0.0f,
                               0, 0);
        step = 4;
        return;
    }
    StepMotion();
    SlideStep(SecondHalfScale());
    if (slideCounter >= slideFrames) {
        SetAction(kModeNormal, kRewind, 0, 0);
        Position() = startPosition;
    }
}

void gm01bc::ActRewind()
{
    if (step == 0) {
        PlayOwn(0x003, 1.0f, 10.0f, 0.0f);
        countdown = 10.0f;
        step = 1;
    }
    if (step == 1) {
        // The frame is set by hand at speed 0. The first call already lowers the count to 9, so
        // the tenth reaches 0 and goes straight on to step 2.
        countdown = std::max(0.0f, countdown - 1.0f);
        motion.SetFrame(countdown);
        StepMotion();
        if (countdown > 0.0f)
            return;
        step = 2;
    }
    if (step == 2) {
        SetHp(kMaxHp, kMaxHp);
        brokenFlag = 0;
        shownIntact = 0;
        PlayOwn(0x000, 0.0f, 0.0f, 0.0f);
        Position() = restorePosition;
        ShowBroken();
        restoreLevel = 0.0f;
        step = 3;
    }
    // At timeScale 1 this takes seven updates: six steps of 0.16 make 0.96 and the seventh passes
    // 1, while the group value falls from 0.84 to 0.
    restoreLevel += kRestoreStep * timeScale;
    ColorGroup(0, 1.0f - std::min(1.0f, restoreLevel));
    if (restoreLevel > 1.0f) {
        restoreLevel = 1.0f;
        SetAction(kModeNormal, kGround, 0, 0);
        MakeTargetable();
    }
}

void gm01bc::ActOff()
{
    Deactivate();
    MeshOff();
}

void gm01bc::ActFallAway()
{
    if (step == 0) {
        // Keeps PreUpdate from taking hits and Update from changing the glow during the fall; it
        // is cleared again on the way to kOff.
        brokenFlag = 1;
        StartPartEffects();
        Activate();
        PlayOwn(0x005, 0.0f, 0.0f, 1.0f);
        step = 1;
        prevFrame_ = -1.0f;
    }
    if (step == 1) {
        const int ended = StepMotion();
        if (Passed(35.0f)) {
            Pad(4, 20);
            Cue(20);
        }
        if (Passed(118.0f))
            Cue(21);
        if (Passed(159.0f))
            Pad(2, 64);
        if (Passed(161.0f))
            CueAt(25, kFallAwayCueAt);
        if (Passed(190.0f))
            Cue(22);
        if (ended == 0)
            return;
        Cue(23);
        Pad(5, 30);
        step = 2;
        return;
    }
    KillPartEffects();
    brokenFlag = 0;
    SetAction(kModeNormal, kOff, 0, 0);
}

// ---- gm01bd

int gm01bd::Init()
{
    if (InitModel() == 0)
        return 0;
    SetMotionName(GetName());
    BreakWalls::LoadBank(*this);
    Deactivate();
    linked = attached = finished = glow = 0;
    // Parks the partner in the open pose. With 60 motion frames it holds frame 58, past the open
    // threshold of 57 in PreUpdate, and setting effectStarted to 1 below keeps the open effect
    // from firing for this starting pose.
    PlayOwn(kModeA, 0.0f, static_cast<float>(FrameCountOf(kModeA) - 2), 0.0f);
    direction = 0.0f;
    motionMode = kModeA;
    ShowBroken();
    UpdateMatrices();
    effectStarted = 1;
    return 1;
}

cGameObj* gm01bd::Carrier()
{
    cGameObj* parent = GetAttachParent();
    // Losing the parent before it was first recorded leaves holderSeen at 0, so a later parent can
    // still be taken.
    if (parent == nullptr) {
        holder.Clear();
        carrier.Clear();
        return nullptr;
    }
    // The parent as first seen; once gone (its reference cleared) never
    // read again.
    if (holder.Get() == nullptr && holderSeen == 0) {
        holder.Set(parent);
        if (cGameObj* above = parent->GetAttachParent())
            carrier.Set(above);
        holderSeen = 1;
    }
    auto* h = ObjLiveAs<cGameObj>(holder.Get());
    if (h == nullptr || h != parent || h->objId != kGm0324)
        return nullptr;
    auto* c = ObjLiveAs<cGameObj>(carrier.Get());
    return c != nullptr && c == h->GetAttachParent() && c->objId == kGm0323 ? c : nullptr;
}

void gm01bd::PreUpdate()
{
    cGameObj* ride = Carrier();
    if (linked != 0 && attached != 0) {
        Activate();
    } else if (ride != nullptr) {
        auto* h = ObjLiveAs<cGameObj>(holder.Get());
        // The move to the ride bone and the message to the carrier each happen once, guarded by
        // attached and linked. Detach and AttachToBone run within one call, so Carrier does not
        // meet the gap between them.
        if (attached == 0 && h != nullptr) {
            Detach(0);
            AttachToBone(h, kRideBone);
            attached = 1;
        }
        if (linked == 0) {
            Gm0323Slots::PushHasPart(ride);
            linked = 1;
        }
    }
    // A finished partner stops stepping and reporting, so Finish has to bring it to its final pose
    // itself.
    if (finished != 0)
        return;
    motion.SetSpeed(direction);
    StepMotion();
    const float frame = motion.GetFrame();
    if (frame <= 0.0f) {
        Deactivate();
        if (glow == 0) {
            ColorGroup(0, gm01bc::kBrokenGlow);
            glow = 1;
        }
    } else {
        Activate();
    }
    if (ride == nullptr)
        return;
    const float open = static_cast<float>(FrameCountOf(motionMode) - 3);
    if (frame <= open) {
        Gm0323Slots::PushOpen(ride, variant, 0);
        // Rearms the effect, so it plays once per opening and not on each update spent open.
        effectStarted = 0;
    } else {
        Gm0323Slots::PushOpen(ride, variant, 1);
        if (effectStarted == 0) {
            if (effectBank != 0)
                EspManager::CallEffectOnObject(effectBank, kEffectPartner, &timeScaleHandle, this, 0, this, 0);
            effectStarted = 1;
        }
        ColorGroup(0, 0.0f);
        glow = 0;
    }
    const D3DXMATRIX& w = Root().world;
    D3DXVECTOR3 e;
    MatrixToEuler(&e, w, Root().order);
    Gm0323Slots::PushPose(ride, variant, D3DXVECTOR4(w._41, w._42, w._43, 1.0f), D3DXVECTOR4(e.x, e.y, e.z, 0.0f));
}

void gm01bd::SyncMotion(float frame, int m)
{
    if (finished != 0 || (m != kModeA && m != kModeB))
        return;
    PlayOwn(m, 0.0f, 0.0f, 1.0f);
    motionMode = m;
    motion.SetFrame(frame);
}

void gm01bd::Finish()
{
    if (motionMode == kModeA || motionMode == kModeB)
        PlayOwn(motionMode, 0.0f, static_cast<float>(FrameCountOf(motionMode) - 2), 0.0f);
    StepMotion();
    UpdateMatrices();
    direction = 0.0f;
    finished = 1;
    cGameObj* player = gPlayer;
    // Squared distances are compared, so the limit is 100 for a range of 10. The scripted run
    // leaves the camera alone.
    if (IsScriptedMode() == 0 && player != nullptr &&
        Hw::DistanceSq(player->Position(), centre) < kPartnerCameraRange * kPartnerCameraRange) {
        CameraManager::MainCamera().Reset(kCameraResetFrames, 1);
        ++cameraResets;
    }
}

void gm01bd::Rewind()
{
    PlayOwn(kModeA, 0.0f, 0.0f, 1.0f);
    StepMotion();
    if (finished == 0)
        direction = -1.0f;
}
