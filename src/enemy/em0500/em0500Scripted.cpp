// em0500's scripted actions: the arena events (lead-ins 24, 26, 30; events
// 25, 27, 31), the two struggles with the player (28, 29, 32, 33), the
// grab that ends the game (34) and the two phase shifts (35, 36), with
// their check steps, the arena gimmick's replacement, the platforms and
// emitters.

#include "enemy/em0500.h"

#include "enemy/LabTowerWords.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColMeshManager.h"
#include "hw/app/FramePacer.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "gimmick/gm05/gm0523.h"
#include "model/cMotion.h"
#include "obj/ChildFanOut.h"
#include "obj/MotionNames.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "player/PlayerOffers.h"
#include "prop/ScenePropWords.h"
#include "player/pl0000.h"
#include "scene/GameOver.h"
#include "sound/SoundApi.h"
#include "state/TimeScale.h"
#include "ui/hud/HudFacade.h"

#include <cmath>
#include <cstdio>

using E = em0500;

namespace em0500Scripted {

// Plays the actions in which the body, the player and the arena move together. The action
// functions advance `step` as their motions end, but some steps only hold a pose or a loop; the
// check functions leave those, turning the link state of the player's paired hold into the next
// step. Both sides rely on the same step numbers, so renumbering an action means changing its
// check too. The arena swap keeps the outgoing gimmick in a reference of its own until it has
// collapsed, and slow motion begun by one function may be ended in another. `workWord`,
// `secondWork` and `parameter` are scratch fields whose meaning depends on the running action.
constexpr std::uint32_t kKey = 0x80000000u;
constexpr std::uint32_t kProp508 = 0x20508;
constexpr std::uint32_t kEt0003 = 0x60003;
constexpr float kSlowScale = 0.001f;
constexpr int kSlowChannels[] = {7, 2, 3};
constexpr std::int32_t kTrack = 0x81;
constexpr float kFadeStart = -655350.0f;
constexpr int kPromptClosed = 15;
constexpr int kStruggleFlagWord = 18;
constexpr std::uint32_t kStruggleFlag = 0x8000u;
constexpr std::int32_t kStruggleDamage = 2000;
// Counted down by one per call and not by the time scale, so slow motion does not stretch the
// prompt window. kSlowFrames is counted in the same way.
constexpr int kFinisherFrames = 60;
constexpr float kPhaseOneRefillFrame = 1155.0f, kPhaseTwoRefillFrame = 1000.0f;
constexpr std::uint32_t kPhaseVoices = 0x61223;
constexpr int kBoneEm0508 = 18;
constexpr int kSlowFrames = 300;
constexpr float kTurn10 = 0.17453292f;

void Rumble(float strength, int frames)
{
    SetPadVibration(0, strength, strength, frames, 0);
}

// Gives null when there is no player and also when the player is of another class, so callers need
// a single test.
pl0000* MainPl0000()
{
    return dynamic_cast<pl0000*>(gPlayer);
}

D3DXMATRIX Identity()
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

} // namespace em0500Scripted

namespace sc = em0500Scripted;

// ---- helpers

cMotion* em0500::OverlayMotion() const
{
    // The cast is unchecked: it relies on `overlayMember` naming a motion member of the object.
    return static_cast<cMotion*>(Member(ObjMem::Motion, overlayMember));
}

// Returns 0 and leaves a running overlay alone when the motion or the overlay is missing,
// otherwise 1.
int em0500::PlayOverlayMotion(int number)
{
    const MotFile m = motionSet->FindMotion(number);
    cMotion* overlay = OverlayMotion();
    if (!m || overlay == nullptr)
        return 0;
    // An overlay without a model has not been bound yet, so it is bound to this body on first use,
    // before anything is played on it.
    if (overlay->GetModel() == nullptr)
        overlay->Bind(this, Hw::GetDefaultHeap());
    overlay->Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    overlayMotionActive = 1;
    return 1;
}

cObj* em0500::OldArenaGimmick() const
{
    // A retired gimmick counts as gone, so callers do not act on one that is already leaving.
    cObj* o = const_cast<cObjRef&>(oldArenaGimmick).Get();
    return o != nullptr && !o->IsRetired() ? o : nullptr;
}

void em0500::RetireOldArenaGimmick()
{
    FanOut(oldArenaGimmick).Release();
}

void em0500::ReplaceArenaGimmick()
{
    // Swaps in the next arena gimmick at the same place and turn. Both stay reachable afterwards,
    // the new one through `arenaGimmick` and the former one through `oldArenaGimmick`, which lets
    // event A animate them side by side.
    cGameObj* old = ArenaGimmick();
    if (old == nullptr)
        return;
    oldArenaGimmick.Set(old);
    ObjSpawnInfo spawn;
    spawn.position = old->Position();
    spawn.position.w = 1.0f;
    spawn.rotation = old->RotationMatrix();
    spawn.angles[1] = old->Angles().y;
    // Variant 2 is stepped over and the row wraps: 0 gives 1, 1 gives 3, 3 gives 0.
    int variant = old->variant + 1;
    if (variant == 2)
        variant = 3;
    else if (variant > 3)
        variant = 0;
    spawn.variant = variant;
    if (cObj* made = ObjManager::Create(em0500::kArenaGimmick, &spawn, -1)) {
        // The battle's own pointer has to move together with this reference, or the two would name
        // different gimmicks.
        arenaGimmick.Set(made);
        Battle().stageObject = made;
    } else {
        // Without a replacement the present gimmick stays in use, so it must not remain listed as
        // the outgoing one, which the event would collapse and retire.
        oldArenaGimmick.Clear();
    }
}

cObj* em0500::SpawnPlatform(std::uint32_t id, std::uint32_t second)
{
    ObjSpawnInfo spawn;
    spawn.spawnWordA = second;
    cObj* made = ObjManager::Create(id, &spawn, -1);
    // The cast also covers a failed creation, so only a real game object gets its link back to
    // this body.
    if (auto* g = dynamic_cast<cGameObj*>(made))
        g->partner = this;
    return made;
}

cObj* em0500::SpawnArenaEmitter(int variant)
{
    // The emitter sits at the outgoing gimmick's centre, so this works only between
    // ReplaceArenaGimmick and the retirement; outside that span it makes nothing.
    cObj* at = OldArenaGimmick();
    if (at == nullptr)
        return nullptr;
    ObjSpawnInfo spawn;
    // The unchecked cast holds because ReplaceArenaGimmick stores a cGameObj in that reference.
    spawn.position = static_cast<cGameObj*>(at)->centre;
    spawn.position.w = 1.0f;
    spawn.variant = variant;
    return ObjManager::Create(sc::kEt0003, &spawn, -1);
}

void em0500::StruggleDamage()
{
    hitFromAngle = Angles().y;
    ApplyDamage(sc::kStruggleDamage, 1, 1);
    // Hp is held at 1 or more, so a struggle cannot finish the body off.
    if (hp < 1)
        hp = 1;
}

int em0500::StruggleResult()
{
    // Gives 0 when there is no player or no hold. The other codes have no common meaning: 1
    // continues struggle A but frees the player in the grab kill, so each check reads them for its
    // own step.
    const cPlayerPairedHold* hold = MainPlayerPairedHold();
    return gPlayer != nullptr && hold != nullptr ? static_cast<int>(hold->linkState) : 0;
}

bool em0500::PlayerStruggleActive()
{
    const cPlayerPairedHold* hold = MainPlayerPairedHold();
    return hold != nullptr && hold->linkedFrame != 0;
}

void em0500::StartSlowMotion()
{
    SlowMotionManager::StartSound();
    SlowMotionManager::Start(0, SlowMotionManager::kChosenByType, 0);
    // At this scale a channel moves a thousandth of its normal time per frame, which almost
    // freezes it.
    for (int c : sc::kSlowChannels)
        TimeScaleManager::SetChannelScale(c, sc::kSlowScale);
}

void em0500::StopSlowMotion()
{
    SlowMotionManager::Stop(1, SlowMotionManager::kChosenByType, 0);
    TimeScaleManager::SetChannelScale(2, 1.0f);
    TimeScaleManager::SetChannelScale(3, 1.0f);
}

void em0500::EnterGrabKill()
{
    // The slowdown is not ended here: it lasts until step 2 of ActGrabKill stops it and sets the
    // channels back.
    StartSlowMotion();
    StartAction(kActGrabKill);
}

void em0500::StartGrabKillScene()
{
    // The scene needs the pl0000 player class; with any other player neither the prop nor the
    // player's action is started.
    pl0000* p = sc::MainPl0000();
    if (p == nullptr)
        return;
    p->EnterAction360(this);
    ObjSpawnInfo spawn;
    spawn.position = D3DXVECTOR4(-0.2583f, 1371.65f, 251.263f, 1.0f);
    spawn.angles[2] = 0.932533f;
    cObj* prop = ObjManager::Create(es010c::kId, &spawn, -1);
    grabProp.Set(prop);
    es010c::SetOwner(prop, this);
}

void em0500::SetIdentityFrame()
{
    SetRotationMatrix(sc::Identity());
    // The inverse is stored separately, so it has to be rebuilt whenever the rotation is written
    // directly, or code that turns points into body space would use the old frame.
    RebuildInverseRotation();
}

// The event actions' frame set-up: no frame following, no hits, opaque.
void em0500::EventFrameSetup()
{
    // Meant to be called at the top of each frame of an event, since the timers and requests set
    // here are short-lived values that the events renew and do not set once.
    move.SetPending();
    // Clears just these two bits in one atomic step and leaves the other flags as they are.
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    noDamageTimer = 2.0f;
    forceOpaque = 1;
    enableWords[0] = 0;
    fastChannelNextFrame = 1;
}

void em0500::RumbleByFlags(bool withBit21)
{
    // Each request lasts only 2 frames, so a rumble goes on as long as the motion keeps the flag
    // set and dies away right after.
    if (motion.seq.TestFlagA(30) != 0)
        sc::Rumble(0.5f, 2);
    if (motion.seq.TestFlagA(31) != 0)
        sc::Rumble(1.0f, 2);
    if (motion.seq.TestFlagA(20) != 0)
        sc::Rumble(0.2f, 2);
    if (withBit21 && motion.seq.TestFlagA(21) != 0)
        sc::Rumble(0.5f, 2);
}

// ---- check steps

void em0500::CheckStruggleA()
{
    if (gPlayer == nullptr)
        return;
    const int r = StruggleResult();
    // Steps 1 and 7 take the same answers, so the struggle can go round: 2, 3, 4, 5, 6, 7 and back
    // to 2 on result 1. Result 3 leaves the round with one dose of damage, because the step
    // changes in the same call.
    if (step == 1 || step == 7) {
        if (r == 1) {
            step = 2;
        } else if (r == 3) {
            StruggleDamage();
            step = 8;
        }
    } else if (step == 5) {
        // At step 5 result 2 carries the round on, while 4 hands over to the separate ending
        // action.
        if (r == 2)
            step = 6;
        else if (r == 4)
            StartAction(kActStruggleAEnd);
    }
}

void em0500::CheckStruggleB()
{
    if (gPlayer == nullptr || step != 3)
        return;
    const int r = StruggleResult();
    // Both answers lead to the same motion in ActStruggleB; step 4 also starts effect 44.
    if (r == 1)
        step = 4;
    else if (r == 2)
        step = 6;
}

void em0500::CheckGrabKill()
{
    if (gPlayer == nullptr || step != 1)
        return;
    const int r = StruggleResult();
    // Result 2 lets the kill run on to the game over; result 1 breaks it off and sends the body
    // into a hit reaction.
    if (r == 2) {
        step = 2;
    } else if (r == 1) {
        defeatedFlag = 1;
        StartAction(kActHitReactC);
    }
}

void em0500::CheckPhaseShift()
{
    if (gPlayer == nullptr || step != 5)
        return;
    // A lost link counts as an answer too, so the shift does not wait in step 5 for a result that
    // can no longer come.
    if (!PlayerStruggleActive() || StruggleResult() == 1)
        step = 6;
}

// ---- the lead-ins (24, 26, 30)

void em0500::ActEventLeadIn()
{
    FollowPlayerFrame();
    noDamageTimer = 2.0f;
    if (action == kActEventCLeadIn)
        decisionWait = 60.0f;
    if (step == 0) {
        PlayMotion(0x021, -1, 20.0f, 0);
        actionTimer = 60.0f;
        step = 1;
    }
    motion.Update();
    if (gPlayer != nullptr) {
        FacePlayer(0.1f, sc::kTurn10);
        Drive(D3DXVECTOR4(0.0f, 0.0f, -0.01f, 0.0f), 0.3f);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    KeepHoverHeight(hoverHeight, 0.1f, 0.1f);
    // 225 is 15 squared: for events A and B a player farther off than 15 cuts the wait short and
    // the event starts on this frame.
    if (action != kActEventCLeadIn && playerDistSq > 225.0f)
        actionTimer = 0.0f;
    actionTimer -= timeScale;
    if (actionTimer > 0.0f)
        return;
    pl0000* p = sc::MainPl0000();
    if (action == kActEventALeadIn) {
        StartAction(kActEventA);
        // When the player is not a pl0000 the body's event still starts, just without the player's
        // matching action.
        if (p != nullptr)
            p->EnterAction351(this, resumedAtCheckpoint != 0 ? 1 : 0);
    } else if (action == kActEventBLeadIn) {
        StartAction(kActEventB);
        if (p != nullptr)
            p->EnterAction352(this);
    } else {
        if (p != nullptr)
            p->EnterAction357(this);
        StartAction(kActEventC);
    }
}

// ---- event A (25)

void em0500::ActEventA()
{
    EventFrameSetup();
    decisionWait = 60.0f;
    switch (step) {
    case 0:
        // The matrix and the stored angles are reset together, so that neither keeps the old
        // facing; w of the angles is carried over.
        SetIdentityFrame();
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
        PlayMotion(0x049, 0, 0.0f, 0);
        PlayOverlayMotion(0x800);
        EspManager::CallEffectOnObject(kOwner, 34, &timeScaleHandle, this, static_cast<int>(sc::kKey), this, 0);
        // `parameter` 1 marks a run with the full opening. The later steps test it to choose the
        // gimmick motion, the music fade and the slow motion.
        if (resumedAtCheckpoint == 0) {
            SpawnPlatformA();
            parameter = 1;
        } else {
            cameraResetReference = 1;
        }
        // Drops any reference left from an earlier swap, so the steps below cannot act on the
        // wrong gimmick.
        oldArenaGimmick.Clear();
        EventHide();
        slowCount = 0;
        step = 1;
        [[fallthrough]];
    case 1:
        cameraHold = 1;
        if (motion.Update() != 0)
            step = resumedAtCheckpoint != 0 ? 4 : 2;
        break;
    case 2:
        PlayMotion(0x04a, -1, 0.0f, 0);
        SoundBgmFadeTrack(0, sc::kTrack, 0.5f, 60.0f, sc::kFadeStart, 0.0f);
        step = 3;
        // This does not alter the current run: step 1 has already branched and the later steps
        // look at `parameter`. The next run of the event goes from step 1 straight to step 4.
        resumedAtCheckpoint = 1;
        [[fallthrough]];
    case 3:
        cameraSwayOff = 1;
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4: {
        PlayMotion(0x000, -1, 0.0f, 0);
        // An upper limit of 600 frames on the collapse; normally flag 2 of the old gimmick's
        // motion ends the event sooner.
        actionTimer = 600.0f;
        ReplaceArenaGimmick();
        cGameObj* fresh = ArenaGimmick();
        auto* old = static_cast<cGameObj*>(OldArenaGimmick());
        if (fresh != nullptr && old != nullptr) {
            // The motion is stepped once and the matrices built so the new gimmick has a proper
            // pose at once; playing 9 again then starts it from the beginning.
            gm0523::PlayMotion(fresh, 9);
            fresh->motion.Update();
            fresh->UpdateMatrices();
            gm0523::PlayMotion(fresh, 9);
            gm0523::PlayMotion(old, parameter == 1 ? 7 : 8);
        }
        if (parameter == 1)
            SoundBgmFadeTrack(0, sc::kTrack, 1.0f, 120.0f, sc::kFadeStart, 0.0f);
        SpawnArenaEmitterB();
        step = 5;
        view4Flag = 0;
        [[fallthrough]];
    }
    default: {
        cameraView3Request = 1;
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            RetireOldArenaGimmick();
            StartAction(kActIdle);
            break;
        }
        auto* old = static_cast<cGameObj*>(OldArenaGimmick());
        if (gPlayer == nullptr || old == nullptr)
            break;
        // The old gimmick's motion sets the pace from here on: flag 4 is the collapse, flag 2 the
        // end and flag 6 the slowdown or the camera view.
        if (old->motion.seq.TestFlagA(4) != 0) {
            SpawnArenaEmitterA();
            sc::Rumble(1.0f, 60);
            // Tested before Collapse, while the gimmick is still as the player stood on it.
            if (ColMeshManager::IsStandingOn(&gPlayer->colOwner, &old->colOwner) != 0)
                ObjCommandQueue::Push(gPlayer, kPlayerKnockByEnemy, 0);
            gm0523::Collapse(old);
        }
        if (old->motion.seq.TestFlagA(2) != 0) {
            RetireOldArenaGimmick();
            const cPlayerView* view = MainPlayerView();
            // A player still in a hit reaction when the collapse ends is drawn into the follow-up
            // action; otherwise the body simply goes idle.
            if (view != nullptr && view->InHitReaction() != 0) {
                if (pl0000* p = sc::MainPl0000())
                    p->EnterAction356(this);
                else
                    EnterStruggleAEndLate();
            } else {
                StartAction(kActIdle);
            }
            return;
        }
        if (old->motion.seq.TestFlagA(6) != 0) {
            if (parameter == 1) {
                StartSlowMotion();
                slowCount = sc::kSlowFrames;
            } else {
                view4Flag = 1;
            }
        }
        break;
    }
    }
    // An action started inside the switch has already replaced this one, so the root motion and
    // the slow-motion bookkeeping must not run for it.
    if (action != kActEventA)
        return;
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Landing on the new gimmick ends the slowdown early. `slowCount` then runs out without
    // effect, since the manager is no longer running, and view 4 is not requested.
    if (parameter == 1 && SlowMotionManager::primaryRunning.load() != 0 && gPlayer != nullptr) {
        cGameObj* fresh = ArenaGimmick();
        if (fresh != nullptr && ColMeshManager::IsStandingOn(&gPlayer->colOwner, &fresh->colOwner) != 0)
            StopSlowMotion();
    }
    // The slowdown lasts at most 300 calls, counted without the time scale, which would otherwise
    // stretch the limit itself.
    if (slowCount > 0) {
        --slowCount;
        if (slowCount == 0 && SlowMotionManager::primaryRunning.load() != 0) {
            StopSlowMotion();
            view4Flag = 1;
        }
    }
    if (view4Flag != 0)
        cameraView4Request = 1;
    RumbleByFlags(false);
}

// ---- event B (27)

void em0500::ActEventB()
{
    EventFrameSetup();
    decisionWait = 60.0f;
    cameraView2Request = 1;
    // A straight run: motions 0x100, 0x105 and 0x108 each play to their end, then the idle motion
    // covers a wait of 300 frames. The arena gimmick is not replaced in this event.
    switch (step) {
    case 0:
        SetIdentityFrame();
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
        PlayMotion(0x100, 0, 0.0f, 0);
        PlayOverlayMotion(0x801);
        EspManager::CallEffectOnObject(kOwner, 38, &timeScaleHandle, this, static_cast<int>(sc::kKey), this, 0);
        SpawnPlatformB();
        EventHide();
        step = 1;
        [[fallthrough]];
    case 1:
        cameraHold = 1;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(0x105, -1, 0.0f, 0);
        SoundBgmFadeTrack(0, sc::kTrack, 0.5f, 60.0f, sc::kFadeStart, 0.0f);
        step = 3;
        [[fallthrough]];
    case 3:
        cameraSwayOff = 1;
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlayMotion(0x108, -1, 0.0f, 0);
        SoundBgmFadeTrack(0, sc::kTrack, 1.0f, 120.0f, sc::kFadeStart, 0.0f);
        step = 5;
        [[fallthrough]];
    case 5:
        if (motion.Update() != 0)
            step = 6;
        break;
    case 6:
        PlayMotion(0x000, -1, 20.0f, 0);
        step = 7;
        actionTimer = 300.0f;
        [[fallthrough]];
    default:
        // The idle motion plays through the wait.
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            StartAction(kActIdle);
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    RumbleByFlags(false);
}

// ---- event C (31)

void em0500::ActEventC()
{
    EventFrameSetup();
    cameraView2Request = 1;
    switch (step) {
    case 0:
        SetIdentityFrame();
        // Unlike events A and B, this one also moves the body to the world origin.
        Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
        PlayMotion(0x120, 0, 0.0f, 0);
        PlayOverlayMotion(0x120);
        EspManager::CallEffect(nullptr, kOwner, 39, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(sc::kKey), this, 0, 255, 0, nullptr, 3, 1.0f);
        SpawnPlatformC();
        EventHide();
        // Switched on here and switched off again by ActStruggleB or ActStruggleBEnd, so every way
        // out of what follows has to pass one of them.
        Battle().R530SetArenaEffects(1);
        step = 1;
        [[fallthrough]];
    case 1:
    case 3:
        cameraHold = 1;
        if (motion.Update() != 0)
            step = step == 1 ? 2 : 4;
        break;
    case 2:
        PlayMotion(0x121, 0, 0.0f, 0);
        EspManager::CallEffect(nullptr, kOwner, 40, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(sc::kKey), this, 0, 255, 0, nullptr, 3, 1.0f);
        EventHide();
        step = 3;
        cameraHold = 1;
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlayMotion(0x122, 0, 0.0f, 0);
        step = 5;
        [[fallthrough]];
    default:
        // This step has no exit of its own: the body keeps playing 0x122 until something outside
        // this function starts another action.
        cameraHold = 1;
        motion.Update();
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    RumbleByFlags(false);
}

// ---- the struggles (28, 29, 32, 33)

namespace em0500Scripted {

// The struggles' common set-up; the held bodies animate at the player's
// speed.
void StruggleFrame(em0500& e, bool held)
{
    e.cameraView2Request = 1;
    e.FollowPlayerFrame(false);
    e.decisionWait = 60.0f;
    e.forceOpaque = 1;
    e.enableWords[0] = 0;
    if (!held)
        return;
    e.flags.fetch_and(~(cObj::kFlagBodyPush | cObj::kFlagBackground));
    e.fastChannelNextFrame = 1;
    // Worked out anew per call, before the motion update, so a change in the hold's factor shows
    // in the same frame: a factor of 0.5 at a time scale of 1 plays at half speed. Without a hold
    // the speed stays as it was.
    if (const cPlayerPairedHold* hold = MainPlayerPairedHold(); gPlayer != nullptr && hold != nullptr)
        e.motion.SetSpeed(hold->motionSpeedFactor * e.timeScale);
}

} // namespace em0500Scripted

void em0500::ActStruggleA()
{
    sc::StruggleFrame(*this, true);
    constexpr std::uint32_t kFlags = 0x20;
    switch (step) {
    case 0:
        PlayMotion(0x101, -1, 0.0f, kFlags);
        EventHide();
        motion.Update();
        step = 1;
        break;
    // Waiting steps: the motion keeps playing and only CheckStruggleA moves on from here.
    case 1:
    case 5:
    case 7:
        motion.Update();
        break;
    case 2:
        PlayMotion(0x102, 0, 0.0f, kFlags);
        // The first update may already end the motion, in which case the waiting step 3 is
        // skipped.
        step = motion.Update() != 0 ? 4 : 3;
        break;
    case 3:
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlayMotion(0x103, -1, 0.0f, kFlags);
        motion.Update();
        step = 5;
        break;
    case 6:
        PlayMotion(0x104, -1, 0.0f, kFlags);
        motion.Update();
        step = 7;
        break;
    // The two halves of the ending share this code: 8 becomes 9 and, when its motion ends, 10; 10
    // becomes 11, whose end leads to the idle.
    case 8:
    case 10:
        PlayMotion(step == 8 ? 0x109 : 0x10a, 0, 0.0f, kFlags);
        EspManager::CallEffectOnObject(kOwner, step == 8 ? 45 : 46, &timeScaleHandle, this,
                                       static_cast<int>(sc::kKey), this, 0);
        if (step == 10)
            cameraResetReference = 1;
        ++step;
        [[fallthrough]];
    default:
        cameraHold = 1;
        if (motion.Update() != 0) {
            if (step == 9) {
                step = 10;
            } else {
                StartAction(kActIdle);
                return;
            }
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Flag 30 is handled here and not through RumbleByFlags, because in this struggle it also
    // starts an effect and gives a stronger, longer rumble.
    if (motion.seq.TestFlagA(30) != 0) {
        EspManager::CallEffect(nullptr, kOwner, 27, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(sc::kKey), this, 0);
        sc::Rumble(1.0f, 10);
    }
    if (motion.seq.TestFlagA(31) != 0)
        sc::Rumble(1.0f, 2);
    if (motion.seq.TestFlagA(20) != 0)
        sc::Rumble(0.2f, 2);
    if (motion.seq.TestFlagA(21) != 0)
        sc::Rumble(0.5f, 2);
}

void em0500::ActStruggleAEnd()
{
    sc::StruggleFrame(*this, false);
    constexpr std::uint32_t kFlags = 0x20;
    if (step == 0) {
        PlayMotion(0x106, -1, 0.0f, kFlags);
        EventHide();
        GameFlags::SetBits(sc::kStruggleFlagWord, sc::kStruggleFlag);
        HudShowActionPrompt(0, sc::kPromptClosed);
        step = 1;
    } else if (step == 2) {
        PlayMotion(0x10b, -1, 0.0f, kFlags);
        EventHide();
        // Set again in the second half, so the bit is also in place if the action is entered
        // directly at step 2.
        GameFlags::SetBits(sc::kStruggleFlagWord, sc::kStruggleFlag);
        step = 3;
    }
    if (motion.Update() != 0) {
        if (step == 1) {
            step = 2;
        } else {
            StartAction(kActIdle);
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    RumbleByFlags(false);
}

void em0500::ActStruggleB()
{
    sc::StruggleFrame(*this, true);
    constexpr std::uint32_t kFlags = 0x20;
    bool ended = false;
    switch (step) {
    case 0:
        PlayMotion(0x123, -1, 0.0f, kFlags);
        EventHide();
        step = motion.Update() != 0 ? 2 : 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(0x124, -1, 0.0f, kFlags);
        motion.Update();
        step = 3;
        break;
    case 3:
        motion.Update();
        break;
    case 4:
    case 6:
        PlayMotion(0x126, 0, 0.0f, kFlags);
        if (step == 4)
            EspManager::CallEffectOnObjectSub(kOwner, 44, 3, &timeScaleHandle, this, static_cast<int>(sc::kKey),
                                              this, 0);
        ++step;
        [[fallthrough]];
    case 5:
    case 7:
        // Steps 5 and 7 end alike: the arena effects started by event C go off and the closing
        // motion follows.
        if (motion.Update() != 0) {
            Battle().R530SetArenaEffects(0);
            step = 8;
        }
        break;
    case 8:
        PlayMotion(0x10a, 0, 0.0f, kFlags);
        cameraResetReference = 1;
        EventHide();
        step = 9;
        [[fallthrough]];
    default:
        cameraHold = 1;
        ended = motion.Update() != 0;
        break;
    }
    // Returns before the root motion, since `motion` now belongs to the action just started.
    if (ended) {
        StartAction(kActIdle);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Here the motion's flag times the damage, whereas in struggle A the check step deals it.
    if (motion.seq.TestFlagA(6) != 0)
        StruggleDamage();
    RumbleByFlags(false);
}

void em0500::ActStruggleBEnd()
{
    sc::StruggleFrame(*this, false);
    if (step == 0) {
        PlayMotion(0x127, -1, 0.0f, 0x20);
        EventHide();
        HudShowActionPrompt(0, sc::kPromptClosed);
        step = 1;
    }
    if (motion.Update() != 0) {
        // This ending bypasses steps 5 and 7 of ActStruggleB, so it has to switch the arena
        // effects off itself.
        Battle().R530SetArenaEffects(0);
        StartAction(kActIdle);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    RumbleByFlags(false);
}

// ---- the grab kill (34)

void em0500::ActGrabKill()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    forceOpaque = 1;
    enableWords[0] = 0;
    fastChannelNextFrame = 1;
    hideHealthGauge = 1;
    cameraSwayOff = 1;
    decisionWait = 60.0f;
    switch (step) {
    case 0:
        PlayMotion(0x09b, -1, 0.0f, 0x20);
        EspManager::CallEffect(&motionEffects.effectB, kOwner, 60, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(sc::kKey), this, 0);
        motion.Update();
        EventHide();
        move.SetPending();
        ClearGround();
        step = 1;
        break;
    // The motion is deliberately not updated: the pose reached by the single update in step 0 is
    // held until CheckGrabKill decides.
    case 1:
        break;
    case 2:
        PlayMotion(0x09c, 0, 0.0f, 0x20);
        EventHide();
        // Undoes what EnterGrabKill began before the second motion plays. The manager is stopped
        // only if it is still running, but the channels are set back in either case.
        if (gPlayer != nullptr)
            ObjCommandQueue::Push(gPlayer, kPlayerEndSlowState, 0);
        if (SlowMotionManager::primaryRunning.load() != 0)
            SlowMotionManager::Stop(1, SlowMotionManager::kChosenByType, 0);
        for (int c : {1, 2, 3})
            TimeScaleManager::SetChannelScale(c, 1.0f);
        SoundBgmStop(1, 240.0f);
        step = 3;
        [[fallthrough]];
    default:
        if (motion.Update() != 0)
            StartGameOver(0);
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- the phase shifts (35, 36)

void em0500::ActPhaseShift()
{
    const bool two = action == kActPhaseTwoShift;
    cameraView2Request = 1;
    move.SetPending();
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    decisionWait = 60.0f;
    noDamageTimer = 2.0f;
    forceOpaque = 1;
    enableWords[0] = 0;
    fastChannelNextFrame = 1;
    const cPlayerPairedHold* hold = MainPlayerPairedHold();
    switch (step) {
    case 0:
        PlayMotion(two ? 0x140 : 0x130, -1, 0.0f, 0);
        EventHide();
        if (!two)
            workWord = 0;
        // Does two jobs until the refill: it hides the health gauge and lets the refill happen
        // only once.
        secondWork = 1;
        step = 1;
        [[fallthrough]];
    case 1:
    case 3:
        if (motion.Update() != 0)
            ++step;
        break;
    case 2:
        PlayMotion(two ? 0x141 : 0x131, 0, 0.0f, 0);
        PlayOverlayMotion(two ? 0x805 : 0x803);
        if (two) {
            EspManager::CallEffectOnHandleSub(&motionEffects.effectA, kOwner, 56, 3, &timeScaleHandle, this,
                                              static_cast<int>(sc::kKey), this, 0);
        } else {
            EspManager::CallEffectOnObject(kOwner, 51, &timeScaleHandle, this, static_cast<int>(sc::kKey), this, 0);
            // The request is withdrawn by flag 6 of the closing motion, and again at its end in
            // case the flag did not come.
            RequestHalfFrameRate(1);
        }
        step = 3;
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        if (two) {
            PlayMotion(0x142, -1, 0.0f, 0);
            blendLayerA = nullptr;
            if (const MotFile layer = motionSet->FindMotion(0x143); layer)
                blendLayerA = motion.AddLayer(layer, 0.0f, 0);
            blendLayerWeight = 0.0f;
        } else {
            PlayMotion(0x132, 0, 0.0f, 0);
            EspManager::CallEffectOnHandle(&motionEffects.effectC, kOwner, 52, &timeScaleHandle, this,
                                           static_cast<int>(sc::kKey), this, 0);
        }
        step = 5;
        [[fallthrough]];
    case 5:
        if (gPlayer != nullptr && hold != nullptr) {
            if (two) {
                // The player's hold drives this body's pose: the layer weight in the second shift,
                // the playing speed in the first. CheckPhaseShift ends the loop.
                blendLayerWeight = hold->blendLayerWeight;
                if (blendLayerA != nullptr)
                    blendLayerA->weight = blendLayerWeight;
            } else {
                motion.SetSpeed(hold->motionSpeedFactor * gPlayer->timeScale);
            }
        }
        motion.Update();
        break;
    case 6:
        // The layer belonged to the motion that is about to be replaced, so the pointer is dropped
        // first.
        blendLayerA = nullptr;
        PlayMotion(two ? 0x144 : 0x133, 0, 0.0f, two ? 0x20u : 0u);
        PlayOverlayMotion(two ? 0x806 : 0x804);
        if (two) {
            EspManager::CallEffectOnObjectSub(kOwner, 59, 3, &timeScaleHandle, this, static_cast<int>(sc::kKey),
                                              this, 0);
            ObjSpawnInfo spawn;
            if (auto* prop = dynamic_cast<cGameObj*>(ObjManager::Create(sc::kProp508, &spawn, -1)))
                prop->AttachToBone(this, sc::kBoneEm0508);
        } else {
            EspManager::CallEffectOnObjectSub(kOwner, 53, 3, &timeScaleHandle, this, static_cast<int>(sc::kKey),
                                              this, 0);
        }
        step = 7;
        [[fallthrough]];
    default:
        if (motion.Update() != 0) {
            // Both shifts set the battle stage and the event timers here, as the last act before
            // the idle, so neither changes while the scene is still playing.
            eventTimerA = 900.0f;
            if (two) {
                eventTimerB = 1800.0f;
                Battle().stage = 4;
            } else {
                Battle().stage = 1;
                SetHp(maxHp, -1);
                eventTimerB = 3600.0f;
                RequestHalfFrameRate(0);
            }
            StartAction(kActIdle);
            return;
        }
        // Once the closing motion passes its mark, hp is filled and `secondWork` drops to 0, which
        // also lets the gauge show from this frame on.
        if (motion.GetFrame() > (two ? sc::kPhaseTwoRefillFrame : sc::kPhaseOneRefillFrame) && secondWork == 1) {
            secondWork = 0;
            SetHp(maxHp, -1);
            if (two) {
                gaugeEnabled = 1;
                UpdateHealthGauge(maxHp, maxHp, 1);
            }
        }
        if (!two && motion.seq.TestFlagA(6) != 0)
            RequestHalfFrameRate(0);
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (!two && motion.seq.TestFlagA(18) != 0) {
        // Walks through entries 5 to 9 in turn: `workWord` 0 gives 5, 4 gives 9, and after 4 it
        // returns to 0.
        const int entry = workWord >= 1 && workWord <= 4 ? 5 + workWord : 5;
        PlaySe(entry, static_cast<int>(sc::kPhaseVoices), 1, 0);
        workWord = workWord + 1 > 4 ? 0 : workWord + 1;
    }
    if (secondWork != 0)
        hideHealthGauge = 1;
}

// ---- the finisher window (43)

void em0500::ActFinisherWindow()
{
    reacting = 1;
    dying = 1;
    // At 1 hp the body takes no more damage, so the ending is left to the prompt.
    if (hp <= 1)
        noDamageTimer = 2.0f;
    if (step == 0) {
        PlayMotion(0x09a, 0, 3.0f, 0x20);
        PlaySe(57, static_cast<int>(kOwner), 1, 0);
        actionTimer = 30.0f;
        workWord = 0;
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(4) != 0)
        SetHp(kFinisherHp, -1);
    if (motion.seq.TestFlagA(6) != 0) {
        StartSlowMotion();
        SetPadVibration(0, 0.8f, 0.8f, 12, 0);
        workWord = sc::kFinisherFrames;
    }
    // The count drops before the offer, so a single flagged frame gives 59 offers, that frame
    // included; on the sixtieth call the prompt is closed instead.
    if (workWord > 0) {
        --workWord;
        if (workWord > 0) {
            if (phase == 0) {
                OfferPrompt56(this);
            } else if (phase == 1) {
                OfferPrompt57(this);
            } else {
                noComboCredit = 1;
                OfferPrompt55(this);
            }
        } else {
            // Slow motion may have been ended elsewhere by now, so it is stopped, with the
            // matching rumble, only if it is still running.
            if (SlowMotionManager::primaryRunning.load() != 0) {
                StopSlowMotion();
                SetPadVibration(0, 0.8f, 0.8f, 12, 0);
            }
            HudShowActionPrompt(41, sc::kPromptClosed);
        }
    }
    // The phase-two answer is the mid-battle request the room polls.
    if (promptAccepted != 0 && phase == 2) {
        finisherAccepted = 1;
        Battle().midRequest = 1;
    }
    if (hp <= 1)
        ShowHealthGauge();
    if (ended)
        StartAction(kActIdle);
}
