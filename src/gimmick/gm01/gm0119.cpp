/*
 * Runs three kinds of pod on one state machine, with a constant row for each kind giving its file
 * names and effect choices. PreUpdate turns the player's distance, alignment and strikes into
 * podFlags; Update runs the current action, which reads those flags, and then lets Proximity wake
 * the pod or put it to sleep. PreUpdate therefore has to run before Update in a frame, because
 * entering and being struck are flagged for one frame only. Reset and SetBurst force a pose from
 * outside the normal flow.
 */
#include "gimmick/gm01/gm0119.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cDmgWk.h"
#include "hw/math/HwGeometry.h"
#include "model/MotFile.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjMath.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <cstdio>

namespace {

using PodActions = ObjActionTable<cPodObj, cPodObj::kActionCount, eActionGuard::kNoGuard>;

constexpr cPodObj::cRow kGm0119Row{"gm0119", gm0119::kId, true, true, false};
constexpr cPodObj::cRow kGm011dRow{"gm011d", gm011d::kId, true, false, true};
constexpr cPodObj::cRow kGm0128Row{"gm0128", gm0128::kId, false, true, false};

constexpr float kPodSphereY = 0.6f, kPodSphereRadius = 0.48f;
constexpr std::uint32_t kPodSphereFlags = 0x6;
constexpr int kPodStrikeTypes[] = {258, 259};
constexpr float kPodHoldScale = 0.36f;

} // namespace

const cPodObj::cRow& gm0119::Row() const { return kGm0119Row; }
const cPodObj::cRow& gm011d::Row() const { return kGm011dRow; }
const cPodObj::cRow& gm0128::Row() const { return kGm0128Row; }

// Gives null for an object that is not a pod, so the result needs a check.
cPodObj* AsPod(cObj* object) { return dynamic_cast<cPodObj*>(object); }

int cPodObj::Init()
{
    const cRow& r = Row();
    podFlags = 0;
    burstState = 0;
    glow = 0;
    action = kActionIdle;
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    if (r.registersBank) {
        char path[40];
        std::snprintf(path, sizeof path, "%s.dat\\%s.eff", r.tag, r.tag);
        bank.Load(*this, r.id, r.tag, path);
    }
    LoadSoundBank();
    if (cDmgWk* v = Sphere()) {
        v->SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, kPodSphereY, 0.0f, 1.0f), kPodSphereRadius);
        v->flags |= kPodSphereFlags;
        for (int t : kPodStrikeTypes)
            v->AddAcceptType(t);
    }
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // burstState is still 0 here, so this first reset plays no cue.
    Reset();
    baseHeight = Position().y;
    UpdateMatrices();
    return 1;
}

void cPodObj::Release()
{
    EspManager::KillByKey(-1, this, 1);
    cGameObj::Release();
    bank.Release();
}

void cPodObj::Cue(int cue) { ObjSoundPlaySeOnObject(Row().tag, cue, this, -1); }

void cPodObj::Effect(int n)
{
    // gm0128 names its id's bank without registering one: a call that
    // finds no bank starts nothing.
    EspManager::CallEffectOnObject(Row().id, n, &timeScaleHandle, this, n, this, 0);
}

void cPodObj::KillEffects() { EspManager::KillByKey(-1, this, 1); }

void cPodObj::PlayPod(const char* number, float start, float speed)
{
    char path[40];
    std::snprintf(path, sizeof path, "%s.dat\\%s_%s.mot", Row().tag, Row().tag, number);
    PlayMotionFile(path, 0.0f, start, speed);
}

void cPodObj::Reset()
{
    if (Row().resetEffect)
        Effect(0);
    if (burstState != 0)
        Cue(kCueReset);
    // Clears kNear, kStruck and kStruckHeld. With kNear gone, a player still standing aligned in
    // reach counts as entering again, and the pod can open once more.
    podFlags &= 0xe3;
    SetAction(kModeNormal, kActionIdle, 0, 0);
    PlayPod("002", 0.0f, 0.0f);
    // Speed 0 holds the motion on its start frame; one update is enough to put the pose on the
    // bones.
    motion.Update();
    burstState = 0;
}

void cPodObj::SetBurst()
{
    // Comes first so that nothing the pod was emitting outlives the jump to the burst pose.
    KillEffects();
    podFlags |= kStruck | kStruckHeld;
    SetAction(kModeNormal, kActionBurstDone, 0, 0);
    PlayPod("002", -1.0f, 0.0f);
    motion.Update();
    burstState = 1;
}

bool cPodObj::PlayerFacesPod() const
{
    if (gPlayer == nullptr)
        return false;
    const D3DXVECTOR3 down(0.0f, -1.0f, 0.0f);
    const D3DXVECTOR3 a = ObjMath::Turned(down, gPlayer->RotationMatrix());
    const D3DXVECTOR3 b = ObjMath::Turned(down, RotationMatrix());
    // Compares the two down axes only, so the way the player looks about that axis does not
    // matter. 0.85 allows a tilt of about 32 degrees between them, which lets pods on walls or
    // ceilings react to a player standing there.
    return a.x * b.x + a.y * b.y + a.z * b.z > kFacingDot;
}

void cPodObj::PreUpdate()
{
    // Clears kEntered, kLeft and kStruck, which last one frame, and keeps kNear and kStruckHeld.
    podFlags &= 0xf4;
    if (action == kActionPoseOpen)
        return;
    cDmgWk* v = Sphere();
    if (v != nullptr && (v->hit != 0 || v->IsHit() != 0)) {
        // The hit is used up even when the player is not aligned, so such a strike is dropped and
        // not saved for later.
        v->hit = 0;
        if (PlayerFacesPod())
            podFlags |= kStruck | kStruckHeld;
    }
    if (gPlayer == nullptr)
        return;
    // The reach grows with the pod's vertical scale: at scale 2 it is 3.16.
    const float reach = kNearRadius * Scale().y;
    if (Hw::DistanceSq(gPlayer->Position(), Position()) > reach * reach) {
        if ((podFlags & kNear) != 0) {
            podFlags |= kLeft;
            podFlags &= static_cast<std::uint8_t>(~kNear);
        }
        return;
    }
    // Our reading of the player-state test: not in a hit reaction.
    const cPlayerView* view = MainPlayerView();
    const bool free = view == nullptr || view->InHitReaction() == 0;
    if (PlayerFacesPod() && free) {
        // kEntered is raised only on the change from away to near. Inside the reach, turning out
        // of alignment does not clear kNear; only distance does.
        if ((podFlags & kNear) == 0)
            podFlags |= kEntered;
        podFlags |= kNear;
    }
}

void cPodObj::Update()
{
    // The handlers stand in the order of eAction, so a new action needs its place in both.
    static constexpr PodActions::Handler kTable[kActionCount] = {
        &cPodObj::ActIdle,    &cPodObj::ActOpenIdle, &cPodObj::ActBurstDone, &cPodObj::ActOpening, &cPodObj::ActBurst,
        &cPodObj::ActClosing, &cPodObj::ActPoseOpen, &cPodObj::ActPoseBurst, &cPodObj::ActReset};
    timeScale = timeScaleHandle.GetScale();
    previousPosition = Position();
    PodActions::RunEntry(*this, kTable);
    Proximity();
    UpdateMatrices();
}

void cPodObj::Proximity()
{
    // A missing player counts as out of range, which puts the pod to sleep.
    const bool awake =
        gPlayer != nullptr && Hw::DistanceSq(gPlayer->Position(), Position()) <= kAwakeRange * kAwakeRange;
    if (awake) {
        Activate();
        // glow stops effect 0 from being started again every frame; leaving the range clears it,
        // so the effect returns on the next approach.
        if (action == kActionIdle && glow == 0) {
            if (Row().glowEffect)
                Effect(0);
            glow = 1;
        }
    } else {
        Deactivate();
        if (glow != 0) {
            KillEffects();
            glow = 0;
        }
    }
}

void cPodObj::ActIdle()
{
    if (step == 0)
        step = 1;
    // A strike wins when the player enters and strikes in the same frame.
    if ((podFlags & kStruck) != 0)
        SetAction(kModeNormal, kActionBurst, 0, 0);
    else if ((podFlags & kEntered) != 0)
        SetAction(kModeNormal, kActionOpening, 0, 0);
}

void cPodObj::ActOpenIdle()
{
    if (step == 0)
        step = 1;
    if ((podFlags & kNear) == 0)
        SetAction(kModeNormal, kActionClosing, 0, 0);
}

void cPodObj::ActBurstDone()
{
    if (step == 0) {
        PlayPod("003", 0.0f, timeScale);
        Position().y = baseHeight;
        step = 1;
        return;
    }
    if (step == 1 && (motion.Update() != 0 || motion.GetEnded() != 0))
        step = 3;
}

void cPodObj::ActOpening()
{
    switch (step) {
    case 0: {
        PlayPod("000", 0.0f, timeScale);
        Cue(kCueOpen);
        counter = 0.0f;
        char path[40];
        std::snprintf(path, sizeof path, "%s.dat\\%s_002.mot", Row().tag, Row().tag);
        std::uint32_t size = 0;
        void* data = FindFile(path, &size);
        const MotFile burst = data != nullptr ? MotFile::Make(data, size) : MotFile();
        // The opening is held for a share of the burst motion 002, not of the opening motion it
        // plays: 101 frames give 100 * 0.36 = 36. If the file is missing the hold is 0 and step 1
        // ends on its first pass.
        holdLength = burst.IsValid() ? static_cast<float>(burst.FrameCount() - 1) * kPodHoldScale : 0.0f;
        Effect(1);
        step = 1;
        break;
    }
    case 1:
        motion.Update();
        counter += timeScale;
        // Only this step of the opening answers a strike; in the later steps the flag lapses
        // unused.
        if ((podFlags & kStruck) != 0)
            SetAction(kModeNormal, kActionBurst, 0, 0);
        else if (counter >= holdLength)
            step = 2;
        break;
    case 2:
        counter = 0.0f;
        step = 3;
        break;
    case 3:
        counter += timeScale;
        if (counter >= kReverseWait)
            step = 4;
        break;
    case 4:
        // Runs the opening motion backwards from the point where the hold ended, so the pod shuts
        // without a jump.
        PlayPod("000", holdLength, -1.0f);
        step = 5;
        break;
    default:
        if (motion.Update() != 0 || motion.GetEnded() != 0)
            SetAction(kModeNormal, kActionIdle, 0, 0);
        break;
    }
}

void cPodObj::ActBurst()
{
    if (step == 0) {
        PlayPod("002", 0.0f, timeScale);
        Cue(kCueBurst);
        // Has to come before Effect(2), which is tied to the same object and would be killed with
        // the rest.
        KillEffects();
        Effect(2);
        step = 1;
        return;
    }
    if (motion.Update() != 0 || motion.GetEnded() != 0)
        SetAction(kModeNormal, kActionBurstDone, 0, 0);
}

void cPodObj::ActClosing()
{
    if (step == 0) {
        PlayPod("001", 0.0f, timeScale);
        Cue(kCueClose);
        step = 1;
        return;
    }
    if (motion.Update() != 0 || motion.GetEnded() != 0)
        SetAction(kModeNormal, kActionIdle, 0, 0);
}

void cPodObj::ActPoseOpen()
{
    // The pose is set once and then left alone; PreUpdate also skips this action, so neither
    // strikes nor the player's approach change it.
    if (step != 0)
        return;
    PlayPod("000", 0.0f, 0.0f);
    motion.Update();
    step = 1;
}

void cPodObj::ActPoseBurst()
{
    if (step != 0)
        return;
    PlayPod("002", -1.0f, 0.0f);
    motion.Update();
    step = 1;
}
