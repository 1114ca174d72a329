// em0300's moves played with the player: the face crush that offers the
// first link (14), the two links (37, 38), the catch of a fallen player
// (39), the reset pose (36), the finale (40) and the death (41); the
// player's entries into them, the rings and the link prop the body makes.

#include "enemy/em0300.h"
#include "enemy/em0300Names.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm03/gm0370.h"
#include "model/cModelMesh.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "obj/ChildFanOut.h"
#include "obj/EspHandle.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/PropCommands.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/cPlayerView.h"
#include "scene/cButtonMash.h"
#include "sound/SoundApi.h"
#include "state/StateFlags.h"
#include "ui/hud/HudFacade.h"

namespace em0300Links {

constexpr float kPi = 3.1415927f;
constexpr float kIdleBlend = 20.0f, kPartBlend = 40.0f;
// CheckPlayerFall only rejects heights above this, so a player whose centre is at exactly -50
// already counts as fallen.
constexpr float kFallY = -50.0f;
// Counted down by timeScale in the finale's step 7: 180 updates at scale 1, 360 at scale 0.5.
constexpr float kMashFrames = 180.0f;
// The finale's button mash: its slot's frames, presses, button kind,
// channel and gauge word; the flag that starts it; the gauge's buttons.
constexpr int kMashSlotFrames = 300, kMashPresses = 0, kMashKind = 2, kMashChannel = 10, kMashGaugeWord = 13;
constexpr int kMashStartFlag = 4;
constexpr std::uint32_t kMashButtons = 64;
// During the finale onceFlag holds the mash slot rather than a yes/no, and this value marks that
// no slot has been started yet.
constexpr std::int32_t kNoMashSlot = -1;
constexpr int kRingWord = 3, kRingVariant = 2;
// The rings' motions: ringA's under the crush, the bound ring's under the
// links (every frame), settled (the catch, the reset), posed (the finale).
constexpr std::uint32_t kCrushRingMotion = 8, kLinkRingMotion = 4, kRingSettle = 1, kFinaleRingMotion = 2;
// A plate breaks while shown and built.
constexpr std::uint32_t kShownAndBuilt = 0x4000001u;
constexpr float kDeathEffectFade = 10.0f;

// One step of a link: the face's, the striking part's motion, the ring
// (0 ringA, 1 ringB) and its motion, the prop's motion.
struct cLinkStep {
    int face, part, ring, ringMotion, prop;
};
// Indexed by step / 2, so steps 0, 2, 4 and 6 of the first link play rows 0 to 3. Row 2 is the
// success branch and row 3 the other one, which is the only row that uses ringB.
constexpr cLinkStep kLinkA[4] = {{26, 44, 0, 9, 0}, {27, 45, 0, 10, 1}, {28, 46, 0, 11, 2}, {29, 47, 1, 16, 2}};
// Steps 0, 2 and 4 of the second link play rows 0 to 2. Prop values 3 to 5 start no paired motion;
// they only end up in linkStepProp.
constexpr cLinkStep kLinkB[3] = {{30, 49, 1, 13, 3}, {31, 50, 1, 14, 4}, {32, 51, 1, 15, 5}};
constexpr int kLinkBFirstPropMotion = 3;

constexpr ObjSeqRumble kFinaleRumble[] = {{30, 0.2f, 160}, {31, 0.4f, 70}, {20, 0.2f, 276}, {21, 1.0f, 20}};

} // namespace em0300Links

namespace lk = em0300Links;

// ---- entries

void em0300::EnterPairedAction(int action, int pairStep)
{
    // The parameter hides the member of the same name, so the switch is on the requested action,
    // not the running one. The catch is taken over at pair step 2 alone; its other pair steps and
    // unlisted actions go to the base class.
    switch (action) {
    case kActLinkA: EnterLinkA(); break;
    case kActLinkB: EnterLinkB(); break;
    case kActCatch:
        if (pairStep == 2)
            EnterCatch();
        else
            cGameObj::EnterPairedAction(action, pairStep);
        break;
    case kActFinale: EnterFinale(); break;
    case kActFaceDestroyed: SnapToRing(); break;
    default: cGameObj::EnterPairedAction(action, pairStep); break;
    }
}

void em0300::EnterLinkA()
{
    StartAction(kActLinkA);
}

void em0300::EnterLinkB()
{
    StartAction(kActLinkB);
}

void em0300::EnterFinale()
{
    StartAction(kActFinale);
}

// Goes straight to step 2, past the set-up of step 0 and the offer of step 1. ActCatch then plays
// the side's motion 59, settles the ring and moves to step 3, from where CheckCatch can end the
// action.
void em0300::EnterCatch()
{
    SetAction(kModeNormal, kActCatch, 2, 0);
}

// Returns 1 when this call starts the catch and 0 when a condition rules it out. A missing player,
// or either side without hit points, ends the test first.
int em0300::CheckPlayerFall()
{
    if (gPlayer == nullptr || hp <= 0 || gPlayer->hp <= 0 || gPlayer->centre.y > lk::kFallY)
        return 0;
    // Both ends are included: actions 326 and 333 block the catch, 325 and 334 do not.
    if (gPlayer->action >= 326 && gPlayer->action <= 333)
        return 0;
    if (IsStateFlag(0) != 0 || IsStateFlag(1) != 0)
        return 0;
    // A player still below the limit would otherwise restart the catch on every call while it is
    // running.
    if (action == kActCatch)
        return 0;
    // The ring is bound first because Ring() is used on the next line. The body is then put
    // upright and turned, and its matrices rebuilt, before the player is linked to it, so the link
    // starts from the new pose.
    BindRingByHeading();
    ResetRing(Ring());
    AlignUpright(1.0f, lk::kPi);
    TurnFace(1.0f, lk::kPi);
    UpdateMatrices();
    SetLinkedAction331(gPlayer, this);
    StartAction(kActCatch);
    HwDebugPrint("[em0300] the player fell: catch\n");
    return 1;
}

// ---- rings and props

namespace {

// Retires whatever the slot holds, then makes a new ring at the body's position. The slot is set
// only if the new object is a cGameObj; the return value is the raw result of the creation and can
// be null.
cObj* MakeRing(em0300& e, cObjRef& slot)
{
    RetireChild(slot);
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.spawnWordA = lk::kRingWord;
    spawn.variant = lk::kRingVariant;
    // Yaw follows the front face: index 1 gives -kFaceTurn, index 2 gives +kFaceTurn and any other
    // index gives 0.
    spawn.angles[1] = e.faceIndex == 1 ? -em0300::kFaceTurn : e.faceIndex == 2 ? em0300::kFaceTurn : 0.0f;
    spawn.position = e.Position();
    cObj* o = ObjManager::Create(em0300::kRing, &spawn, -1);
    if (auto* g = dynamic_cast<cGameObj*>(o)) {
        g->SetMeshFlag8(0);
        g->AttachToBone(&e, -1);
        slot.Set(g);
    }
    return o;
}

// One slot serves both links, so making the second link's prop retires the first one's. The object
// id depends on the player variant, the prop's own variant on the link.
void MakeLinkProp(em0300& e, int variant)
{
    RetireChild(e.linkProp);
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.variant = variant;
    spawn.position = e.Position();
    spawn.angles[1] = e.Angles().y;
    spawn.rotation = e.RotationMatrix();
    if (cObj* o = ObjManager::Create(gPlayerVariant == 1 ? em0300::kLinkPropAlt : em0300::kLinkProp, &spawn, -1))
        e.linkProp.Set(o);
}


} // namespace

void em0300::SpawnRingA()
{
    MakeRing(*this, ringA);
}

void em0300::SpawnRingB()
{
    MakeRing(*this, ringB);
}

void em0300::SpawnLinkPropA()
{
    MakeLinkProp(*this, 8);
}

void em0300::SpawnLinkPropB()
{
    MakeLinkProp(*this, 10);
}

void em0300::PlayLinkPropMotion(int n)
{
    cObj* prop = cLinkedPartnerOps::LiveObject(linkProp);
    // Records the step even when no motion is started: with a live prop, n = 4 stores 4 and plays
    // nothing. Without a live prop it stores -1.
    linkStepProp = prop != nullptr ? n : -1;
    // The first link's prop (variant 8) takes its paired motions 0-2 as its
    // steps; the second's (variant 10) plays its one motion through.
    if (prop != nullptr && n >= 0 && n < lk::kLinkBFirstPropMotion)
        PlayPairMotion(prop, n);
}

void em0300::ReleaseRingA()
{
    RetireChild(ringA);
}

void em0300::ReleaseRingB()
{
    RetireChild(ringB);
}

void em0300::ReleaseLinkProp()
{
    RetireChild(linkProp);
}

void em0300::ReleaseFaceDouble()
{
    RetireChild(faceDouble);
}

// ---- 14

void em0300::ActFaceCrush()
{
    // The side takes its motion at its own update: on the frame it is asked
    // its end word is still the last motion's.
    const bool asked = step == 0;
    if (step == 0) {
        PlayBody(0x000, -1, lk::kIdleBlend);
        FaceMotion(FrontFace(), 25);
        SideMotion(SideA(), 43, lk::kPartBlend);
        SideMotion(SideB(), 53, lk::kPartBlend);
        SpawnRingA();
        gm0370::QueuePlayMotion(ringA.Get(), lk::kCrushRingMotion);
        step = 1;
        // Set here and cleared at the end of the same call, so the sequence flags of side A are
        // not tested on the frame its motion is asked for, when they may still belong to the
        // previous motion.
        onceFlag = 1;
    }
    motion.Update();
    cameraCueFaceCrush = 1;
    // 0.0008726646 is 0.05 degrees in radians, so the turn is very slow here, where the links pass
    // kPi.
    TurnFace(0.01f, 0.0008726646f);
    motion.ApplyRootMotion(1.0f, 1.0f);
    AlignUpToTarget(tiltRate, tiltStep);
    // Flag 2 opens the link prompt and flag 6 slows the world, but only while the player is on the
    // very ring the body is bound to.
    if (onceFlag == 0)
        if (em0303* a = SideA(); a != nullptr && Ring() != nullptr && FindRingUnderPlayer() == Ring()) {
            if (a->motion.seq.TestFlagA(2) != 0)
                linkPromptOpen = 1;
            if (a->motion.seq.TestFlagA(6) != 0)
                SlowWorldFor(gPlayer, false);
        }
    onceFlag = 0;
    if (step >= 1 && !asked)
        if (const em0303* a = SideA(); a != nullptr && a->endWord != 0) {
            // The ring is handed over to its drop and the slot emptied without retiring it. If the
            // slot kept it, the next MakeRing or ReleaseRingA would retire the ring while it
            // falls.
            BeginDrop(cLinkedPartnerOps::LiveObject(ringA));
            ringA.Set(nullptr);
            StartAction(kActIdle);
        }
}

// ---- 37 and 38

namespace {

// Applies one table row to the face, the striking part, the ring and the prop together. The part
// is passed in because the first link strikes with side A and the second with side B.
void PlayLinkStep(em0300& e, const lk::cLinkStep& s, em0303* part)
{
    em0300::FaceMotion(e.FrontFace(), s.face);
    em0300::SideMotion(part, s.part, lk::kPartBlend);
    cObjRef& ring = s.ring == 0 ? e.ringA : e.ringB;
    // A ring is built on demand. In the first link this is how ringB appears at step 6, since
    // nothing before that step makes it.
    if (cLinkedPartnerOps::LiveObject(ring) == nullptr)
        MakeRing(e, ring);
    gm0370::QueuePlayMotion(ring.Get(), static_cast<std::uint32_t>(s.ringMotion));
    e.PlayLinkPropMotion(s.prop);
}

// Step 5 of a link: the face's flag 6 takes its hit points; its end the
// props and rings, then 32 at step 2 (parameter 1).
bool EndLinkOnFace(em0300& e, int next, int nextStep, int nextParameter)
{
    em0302* f = e.FrontFace();
    if (f == nullptr)
        return false;
    if (f->motion.seq.TestFlagA(6) != 0)
        ObjCommandQueue::Push(f, Em0300Commands::kSetHp, 0);
    // False means the face's motion is still running, so the caller's step stays as it is and the
    // test is repeated at the next check.
    if (f->endWord == 0)
        return false;
    e.ReleaseLinkProp();
    e.ReleaseRingA();
    e.ReleaseRingB();
    // Makes sure the face is at zero hit points on the way to kActFaceDown even if flag 6 was
    // never seen. The idle exit does not force this.
    if (next == em0300::kActFaceDown)
        ObjCommandQueue::Push(f, Em0300Commands::kSetHp, 0);
    e.SetAction(cObj::kModeNormal, next, nextStep, nextParameter);
    return true;
}

// Gives 0 when there is no player view or no paired hold. The checks react to 1 and 2 only, so 0
// simply keeps the link waiting.
std::int32_t LinkResult()
{
    cPlayerView* v = MainPlayerView();
    const cPlayerPairedHold* h = v != nullptr ? v->PairedHold() : nullptr;
    return h != nullptr ? h->linkState.Load() : 0;
}

} // namespace

// Works in turn with ActLinkA, which plays even steps and moves to the odd one after; this check
// leaves the odd ones. Result 1 runs 0, 1, 2, 3, 4, 5 and ends in kActFaceDown; result 2 goes from
// 3 to 6, 7 and ends in idle.
void em0300::CheckLinkA()
{
    const em0302* f = FrontFace();
    if (step == 1 && f != nullptr && f->endWord != 0)
        step = 2;
    else if (step == 3 && LinkResult() == 1)
        step = 4;
    else if (step == 3 && LinkResult() == 2)
        step = 6;
    else if (step == 5)
        EndLinkOnFace(*this, kActFaceDown, 2, 1);
    else if (step == 7)
        EndLinkOnFace(*this, kActIdle, 0, 0);
}

// Same pattern as the first link without the second branch: from step 3 only result 1 leads on, to
// steps 4 and 5.
void em0300::CheckLinkB()
{
    const em0302* f = FrontFace();
    if (step == 1 && f != nullptr && f->endWord != 0)
        step = 2;
    else if (step == 3 && LinkResult() == 1)
        step = 4;
    else if (step == 5)
        EndLinkOnFace(*this, kActFaceDown, 2, 1);
}

void em0300::ActLinkA()
{
    // Written again on every update, so the timer cannot run out while the link lasts.
    noDamageTimer = 2.0f;
    if (step == 0) {
        PlayIdleBody(lk::kIdleBlend);
        TurnFace(1.0f, lk::kPi);
        SpawnLinkPropA();
    }
    // The increment makes each row play once: at step 4 row 2 is started and the step becomes 5,
    // which waits for CheckLinkA.
    if (step % 2 == 0 && step <= 6) {
        PlayLinkStep(*this, lk::kLinkA[step / 2], SideA());
        // The row for step 6 moves side A and ringB only, so side B gets its motion here and ringA
        // is given row 2's ring motion, 11.
        if (step == 6) {
            SideMotion(SideB(), 52, lk::kPartBlend);
            gm0370::QueuePlayMotion(ringA.Get(), static_cast<std::uint32_t>(lk::kLinkA[2].ringMotion));
        }
        ++step;
    }
    motion.Update();
    gm0370::QueuePlayMotion(Ring(), lk::kLinkRingMotion);
    // Step 7 is where the second link is offered, for as long as side B's flag 2 is up.
    if (step == 7)
        if (em0303* b = SideB()) {
            if (b->motion.seq.TestFlagA(2) != 0)
                OfferLinkB(this);
            if (b->motion.seq.TestFlagA(6) != 0)
                SlowWorldFor(gPlayer, false);
        }
    AlignUpToTarget(1.0f, lk::kPi);
}

void em0300::ActLinkB()
{
    noDamageTimer = 2.0f;
    if (step == 0) {
        PlayIdleBody(lk::kIdleBlend);
        TurnFace(1.0f, lk::kPi);
        // The second link's rows all use ringB, so ringA has no further part to play.
        ReleaseRingA();
        SpawnLinkPropB();
    }
    if (step % 2 == 0 && step <= 4) {
        PlayLinkStep(*this, lk::kLinkB[step / 2], SideB());
        ++step;
    }
    motion.Update();
    gm0370::QueuePlayMotion(Ring(), lk::kLinkRingMotion);
    AlignUpToTarget(1.0f, lk::kPi);
}

// ---- 39

void em0300::CheckCatch()
{
    // Steps below 3 are left out because side A's motion 59 is asked for only at step 2; an end of
    // the earlier motion must not finish the catch.
    if (step >= 3)
        if (const em0303* a = SideA(); a != nullptr && a->endWord != 0)
            StartAction(kActIdle);
}

void em0300::ActCatch()
{
    noDamageTimer = 2.0f;
    switch (step) {
    case 0:
        PlayIdleBody(lk::kIdleBlend);
        // The front face takes motion 0 and the others motion 1.
        for (int i = 0; i < kFaces; ++i)
            FaceMotion(Face(i), i == faceIndex ? 0 : 1);
        SideMotion(SideB(), 1, lk::kPartBlend);
        SideMotion(Side(sideC), 2, lk::kPartBlend);
        for (int i = 0; i < kFaces; ++i)
            PartSwitch(Face(i), Em0300Commands::kMeshFlag2On);
        for (int i = 0; i < kFaces; ++i)
            PartSwitch(Face(i), Em0300Commands::kCollidersOff);
        // A front face without hit points gets a quarter of its maximum back: with a maximum of
        // 1000 it returns with 250. One that still has some keeps its value.
        if (em0302* f = FrontFace(); f != nullptr && f->hp <= 0)
            ObjCommandQueue::Push(f, Em0300Commands::kSetHp, f->maxHp / 4);
        SideMotion(SideA(), 58, lk::kPartBlend);
        ReleaseRingA();
        ReleaseRingB();
        step = 1;
        onceFlag = 0;
        [[fallthrough]];
    case 1:
        motion.Update();
        if (em0303* a = SideA()) {
            // onceFlag remembers that the flag was up. The offer is repeated while it stays up; on
            // the first update after it drops, difficulty 0 puts the player into the catch
            // directly and other difficulties show the prompt, once.
            if (a->motion.seq.TestFlagA(2) != 0) {
                onceFlag = 1;
                OfferCatch(this);
            } else if (onceFlag != 0) {
                onceFlag = 0;
                if (gGameProgress.difficulty == 0)
                    EnterCatchOf(gPlayer, this);
                else
                    HudShowActionPrompt(43, 15);
            }
            if (a->motion.seq.TestFlagA(6) != 0 && gPlayer != nullptr) {
                SlowWorldFor(gPlayer, true);
                SetPadVibration(0, 1.0f, 1.0f, 15, 0);
            }
        }
        break;
    case 2:
        SideMotion(SideA(), 59, lk::kPartBlend);
        gm0370::QueuePlayMotion(Ring(), lk::kRingSettle);
        step = 3;
        [[fallthrough]];
    default: motion.Update(); break;
    }
}

// ---- 36

void em0300::ActResetPose()
{
    noDamageTimer = 2.0f;
    if (step == 0) {
        PlayBody(0x209, -1, 0.0f);
        for (int i = 0; i < kFaces; ++i)
            FaceMotion(Face(i), i == faceIndex ? 0 : 1);
        // Each side's index is also its motion number, so side 2 takes motion 2.
        for (int i = 0; i < kSides; ++i)
            SideMotion(Side(i), i, lk::kPartBlend);
        SegmentMotion(Segment(coreIndex), 0);
        PartSwitch(Segment(coreIndex), Em0300Commands::kMeshFlag2On);
        PartSwitch(Segment(coreIndex), Em0300Commands::kCollidersOff);
        gm0370::QueuePlayMotion(Ring(), lk::kRingSettle);
        step = 1;
    }
    if (motion.Update() != 0)
        StartAction(kActIdle);
}

// ---- 40

void em0300::PoseRingUnderFinale()
{
    // With no bound ring there is nothing to pose. Otherwise position, rotation and the three
    // angles go through the ring's command queue instead of being written into it from here.
    cObj* r = Ring();
    if (r == nullptr)
        return;
    PropCommands::PushPose(r, Position(), RotationMatrix());
    const D3DXVECTOR4& a = Angles();
    ObjCommandQueue::Push(r, PropCommands::kPitch, PlayerCommandFloat(a.x));
    ObjCommandQueue::Push(r, PropCommands::kYaw, PlayerCommandFloat(a.y));
    ObjCommandQueue::Push(r, PropCommands::kRoll, PlayerCommandFloat(a.z));
    gm0370::QueuePlayMotion(r, lk::kFinaleRingMotion);
}

// Called on each update of the finale's step 5. Since frames are compared with "at or past", a
// plate due at frame 50 still breaks when the motion jumps from 49.5 to 50.5.
void em0300::BreakPlates()
{
    const float frame = motion.GetFrame();
    for (const cPlateRow& r : kPlates) {
        cModelMesh* mesh = GetMesh(r.mesh);
        if (mesh == nullptr || frame < r.frame)
            continue;
        // A plate still shown breaks with its effect; hidden, it stays so.
        if ((mesh->GetFlags() & lk::kShownAndBuilt) == lk::kShownAndBuilt) {
            // One bit per mesh index: mesh 3 sets 0x8. The effect number is also taken from the
            // index, so mesh 3 plays effect 87.
            platesBroken |= 1u << r.mesh;
            ++plateBreaks;
            EspManager::CallEffectOnObject(kOwner, 84 + r.mesh, &timeScaleHandle, this, -1, nullptr, 0x80000000u);
        }
        HideMesh(r.mesh);
    }
}

void em0300::ActFinale()
{
    flags.fetch_and(~kFlagBodyPush);
    noDamageTimer = 2.0f;
    const auto parts = [this](int n) {
        for (int i = 0; i < kSides; ++i)
            SideMotion(Side(i), n, lk::kPartBlend);
    };
    // Keeps the stage on the body and tells the player about it through the player's queue.
    const auto stage = [this](int n) {
        finaleStage = n;
        if (gPlayer != nullptr)
            ObjCommandQueue::Push(gPlayer, kPlayerBossRequest,
                                  PlayerBossRequest::Make(PlayerBossRequest::kFinaleStage, static_cast<std::uint32_t>(n)));
    };
    // Even steps start a motion and odd ones wait for it to end, except step 7, which ends by
    // timer. Steps 0 and 4 fall through into their waiting step on the same update.
    switch (step) {
    case 0:
        PlayBody(0x210, 0, 0.0f, 0x10);
        parts(39);
        SegmentMotion(Segment(coreIndex), 10);
        PoseRingUnderFinale();
        SpawnLinkPropB();
        EspManager::CallEffectOnObject(kOwner, 59, &timeScaleHandle, this, -1, nullptr, 0x80000000u);
        SoundBgmStopTrack(0, 105, 30.0f);
        SoundBeginSpecialBgm(1);
        platesBroken = 0;
        onceFlag = lk::kNoMashSlot;
        // Drops any layer pointer kept from before, so it cannot be written through once the
        // body's motion has changed.
        finaleLayer = nullptr;
        step = 1;
        [[fallthrough]];
    case 1:
    case 3:
        if (motion.Update() != 0)
            ++step;
        break;
    case 2:
        ReleaseLinkProp();
        PlayBody(0x404, -1, 0.0f, 0x10);
        parts(40);
        PoseRingUnderFinale();
        for (int i = 3; i <= 5; ++i)
            SegmentMotion(Segment(i), 0);
        // The finale prop of the player's form; left to the room (not
        // retired here).
        if (cPlayerView* v = MainPlayerView(); v != nullptr && gPlayer != nullptr) {
            ObjSpawnInfo spawn;
            spawn.Init();
            spawn.position = Position();
            spawn.rotation = RotationMatrix();
            if (cObj* prop = ObjManager::Create(v->MapPropObjectId(kFinaleProp), &spawn, -1))
                finaleProp.Set(prop);
        }
        step = 3;
        // Step 3 is not reached until the next update, so the newly started motion is advanced
        // here.
        motion.Update();
        break;
    case 4:
        PlayBody(0x400, 0, 0.0f);
        ringsAway = 1;
        step = 5;
        [[fallthrough]];
    case 5:
        BreakPlates();
        if (motion.Update() != 0) {
            step = 6;
        } else if (motion.seq.TestFlagA(lk::kMashStartFlag) != 0 && onceFlag == lk::kNoMashSlot) {
            // One slot for the finale: the flag holds over several frames.
            onceFlag = cButtonMash::Start(lk::kMashSlotFrames, lk::kMashPresses, lk::kMashKind, lk::kMashChannel);
            cButtonMash::End(onceFlag);
            cButtonMash::SetSlotWord(onceFlag, lk::kMashGaugeWord);
        }
        break;
    case 6:
        PlayBody(0x401, -1, 0.0f);
        finaleLayer = nullptr;
        // The layer starts at weight 0 and has no effect until step 7 raises it. If motion 0x402
        // is not found the pointer stays null and step 7 leaves it alone.
        if (const MotFile m = Motions().FindMotion(0x402))
            finaleLayer = motion.AddLayer(m, 0.0f, 0);
        aimWeight = 0.0f;
        parts(41);
        actionTimer = lk::kMashFrames;
        // The player's gauge is reset and stepped on the player's own worker.
        if (gPlayer != nullptr)
            ObjCommandQueue::Push(gPlayer, kPlayerMashMode, 0);
        step = 7;
        break;
    case 7:
        // The gauge is read before this update's step is queued, so the weight reflects steps the
        // player has already worked through.
        if (gPlayer != nullptr) {
            if (const cPlayerView* v = MainPlayerView())
                aimWeight = v->MashGauge();
            ObjCommandQueue::Push(gPlayer, kPlayerMashStep, static_cast<std::int32_t>(lk::kMashButtons));
        }
        if (finaleLayer != nullptr)
            finaleLayer->weight = aimWeight;
        // The finale prop gets the same weight as the body's layer, which keeps the two poses
        // together.
        if (cObj* prop = cLinkedPartnerOps::LiveObject(finaleProp))
            ObjCommandQueue::Push(prop, PropCommands::kLayerWeight, PlayerCommandFloat(aimWeight));
        motion.Update();
        actionTimer -= timeScale;
        // Time alone ends the mash. The gauge changes only the blend here and cannot cut the step
        // short or prolong it.
        if (actionTimer > 0.0f)
            SetPadVibration(0, 0.2f, 0.2f, 2, 0);
        else
            step = 8;
        break;
    case 8:
        finaleLayer = nullptr;
        PlayBody(0x403, 0, 0.0f);
        EspManager::CallEffectOnObject(kOwner, 37, &timeScaleHandle, this, -1, nullptr, 0x80000000u);
        stage(1);
        parts(42);
        SetPadVibration(0, 0.2f, 0.2f, 60, 0);
        step = 9;
        break;
    default:
        if (motion.Update() != 0) {
            stage(2);
            hp = 0;
            defeated = 1;
            HwDebugPrint("[em0300] defeated\n");
            StartAction(lyingVariant != 0 ? kActDeath : kActIdle);
            // Leaves before the sequence flag tests below, which would otherwise run after the
            // next action has been started.
            return;
        }
        break;
    }
    // Flag 6 counts in any step, but only while a face, a side or the weapon still exists.
    if (motion.seq.TestFlagA(6) != 0 && (face.CountLive() + side.CountLive() > 0 || weapon.Get() != nullptr))
        ShowDefeated();
    ObjRumbleOnSeqFlags(*this, lk::kFinaleRumble);
}

// ---- 41

void em0300::ActDeath()
{
    flags.fetch_and(~kFlagBodyPush);
    defeated = 1;
    // Time scale and motion speed are put back to 1 on every update, so a slowdown still in force
    // does not carry into the death.
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    timeScaleReset = 1;
    // Runs once: stops effects and sounds, resets the sequence and starts the retire timer. The
    // rest of the method repeats until the body is retired.
    if (step == 0) {
        setWords.counted = 0;
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        motionEffects.effectC.EndAll(lk::kDeathEffectFade, 0);
        hp = 0;
        motion.sounds.StopAll();
        motion.seq.Reset();
        AddComboBonusOnce();
        step = 1;
        deathTimer = RetireAfter::kFrames;
    }
    Deactivate();
    bodyColour = 0.0f;
    // The IsRetired test comes first, so the timer stops ticking and the children are not released
    // again once the body has been retired.
    if (!IsRetired() && RetireAfter::Tick(deathTimer, timeScaleHandle.GetScale())) {
        RetireAfter::Finish(*this);
        ReleaseChildren();
        HwDebugPrint("[em0300] retired\n");
    }
}
