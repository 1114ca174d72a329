/*
 * Runs two short-lived objects, both driven by spawnWordA and a step counter. A falling piece
 * reads the word as a fixed code that picks its motion, plays it while its sequence switches it on
 * and off, then counts down and retires; before each update it also reports which end the player
 * stands on. The prompt point reads the word as a state that Use changes, which moves it from the
 * waiting branch to the used branch. Timers in both fall by the time scale, so slow motion
 * stretches the waits.
 */
#include "gimmick/arena/gm0244.h"

#include "esp/EspCallEffect.h"
#include "gimmick/base/GimmickEventPalettes.h"
#include "hit/cColliderSet.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"
#include "state/TimeScale.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kPieceColliderRadius = 3.0f, kPiecePushRate = 0.5f, kPiecePushAngle = 0.5235988f;
constexpr float kEnemyReach = 99999.9f;
constexpr float kPiecePulseStep = 0.17453292f;

// A scale of 1 becomes 0.2 while slow motion runs and is unchanged otherwise.
float SlowScale(float scale) { return SlowMotionManager::IsRunning() != 0 ? scale * gm0244::kSlowFactor : scale; }

// The motion-frame flag that hides the piece and turns it solid off.
bool HideFlag(const cSeqPlayer& seq) { return seq.IsBound() != 0 && seq.TestFlagA(gm0244::kHideBit) != 0; }

} // namespace

gm0244::cFall gm0244::FallOf(int code)
{
    // Flag 2 picks the mirrored form of the same file, as codes 2 and 5 show. Codes 14 and 17 pair
    // motion "803" with the sequence of "800". Code 0, negative codes and those from 20 up take
    // the default, which shares time channel 1 with code 1.
    switch (code) {
    case 1: return {"804", nullptr, 0, 1};
    case 2: return {"800", "800", 0, 2};
    case 5: return {"800", "800", 2, 2};
    case 3:
    case 18: return {"801", "801", 0, 2};
    case 6:
    case 15: return {"801", "801", 2, 2};
    case 4:
    case 19: return {"802", "802", 0, 2};
    case 7:
    case 16: return {"802", "802", 2, 2};
    case 17: return {"803", "800", 0, 2};
    case 14: return {"803", "800", 2, 2};
    case 8: return {"107", nullptr, 0, 2};
    case 11: return {"107", nullptr, 2, 2};
    case 9: return {"108", nullptr, 0, 2};
    case 12: return {"108", nullptr, 2, 2};
    case 10: return {"109", nullptr, 0, 2};
    case 13: return {"109", nullptr, 2, 2};
    default: return {"003", "003", 0, 1};
    }
}

int gm0244::EndWord(int code, bool nearerBone2)
{
    if (code < 2 || code > 19)
        return 0;
    static constexpr int kNear2[3] = {1, 5, 4}, kNear3[3] = {2, 3, 6};
    // Codes repeat in threes, matching the groups in FallOf: 2, 5 and 8 give group 0. Code 6 gives
    // (6 - 2) % 3 = 1, so the word is 5 nearer bone 2 and 3 otherwise.
    const int g = (code - 2) % 3;
    return nearerBone2 ? kNear2[g] : kNear3[g];
}

void gm0244::OnEventBegin(int flag)
{
    static constexpr int kEvents[] = {46};
    BuildEventPalettes(*this, kPaletteMeshes, kEvents, flag);
}

void gm0244::OnEventEnd(int) { ReleaseEventPalettes(*this, kPaletteMeshes); }

int gm0244::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    ShowAllMeshes();
    SetDrawLayer(7);
    SetSortKey(2);
    DisableCollision();
    SetMeshFlag8(0);
    SetMeshFlag20(1);
    bounceTarget.store(0, std::memory_order_relaxed);
    bounceBone.store(0, std::memory_order_relaxed);
    pulsePhase = 0.0f;
    CreateColliders();
    return 1;
}

void gm0244::CreateColliders()
{
    for (int i = 0; i < 2; ++i) {
        // Slots already filled are skipped, so a second call only retries the ones that failed.
        if (colliders[i] != nullptr)
            continue;
        // The spheres sit on bones 2 and 3, the same two that ReportPlayerEnd measures against.
        colliders[i] = cColliderSet::CreateBoneSphere(&hitOwner, 2 + i, kPieceColliderRadius * Scale().z, 1, 0);
        if (colliders[i] == nullptr)
            continue;
        colliders[i]->SetPushDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f));
        colliders[i]->SetPushLimit(kPiecePushRate, kPiecePushAngle);
    }
}

void gm0244::PreUpdate()
{
    if (IsActive() != 0)
        ReportPlayerEnd();
}

void gm0244::ReportPlayerEnd()
{
    // Reset first, so each early return below leaves 0, meaning nothing was sent.
    endSent = 0;
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    cObj* boss = ObjManager::FindNearestObjToPlayer(kBossId, kEnemyReach);
    if (boss == nullptr || player->IsOnObject(this) == 0)
        return;
    // Runs before the code is checked, so a piece with code 0 or 1 still offers bounces although
    // it sends no word.
    ObjManager::FindBounceTarget(kBounceAngle, kBounceReach);
    const cModelNode* b2 = GetBone(2);
    const cModelNode* b3 = GetBone(3);
    if (b2 == nullptr || b3 == nullptr)
        return;
    const D3DXVECTOR3 c = Hw::Xyz(player->centre);
    // Squared distances are enough for a comparison. An exact tie counts as bone 3.
    const bool nearer2 =
        Hw::DistanceSq(c, ObjMath::Translation(b3->world)) > Hw::DistanceSq(c, ObjMath::Translation(b2->world));
    const int word = EndWord(Code(), nearer2);
    if (word == 0)
        return;
    ObjCommandQueue::Push(boss, kBossCommandPlayerEnd, word);
    endSent = word;
}

void gm0244::Update()
{
    timeScale = SlowScale(timeScaleHandle.GetScale());
    // The code is read here once to set up the motion, and control then falls into step 1, so the
    // motion already advances in the first update.
    if (step == 0) {
        const cFall f = FallOf(Code());
        char motionPath[40], seqPath[40];
        std::snprintf(motionPath, sizeof motionPath, "gm0244.dat\\gm0244_%s.mot", f.motion);
        if (f.sequence != nullptr)
            std::snprintf(seqPath, sizeof seqPath, "gm0244.dat\\gm0244_%s_0.seq", f.sequence);
        PlayMotionFile(motionPath, 0.0f, 0.0f, timeScale, f.flags, f.sequence != nullptr ? seqPath : nullptr);
        if (Code() <= 0 || Code() >= 20)
            EspManager::CallEffectOnObject(kBossBank, kBossEffect, &timeScaleHandle, this, kBossEffect, this, 0);
        if (Code() >= 2 && Code() <= 19)
            HideMesh(0);
        // The scale read at the top came from the handle before its channel was chosen, so it is
        // read again for the speed set below.
        timeScale = SlowScale(timeScaleHandle.SetChannel(f.channel));
        step = 1;
    }
    switch (step) {
    case 1:
        motion.SetSpeed(timeScale);
        // Tested on every update, so the piece can vanish and return several times during one
        // fall. A piece without a sequence never hides and stays active until its motion ends.
        if (HideFlag(motion.seq)) {
            Deactivate();
            if (mesh != nullptr)
                mesh->SetFlagsChain(kSolidOffFlag);
        } else {
            Activate();
            if (mesh != nullptr)
                mesh->ClearFlagsChain(kSolidOffFlag);
        }
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        // The piece keeps its last active state for this one update; step 3 is what deactivates
        // it.
        timer = kWaitFrames;
        step = 3;
        break;
    default:
        Deactivate();
        // At scale 1 the wait lasts 600 updates; at 0.2 it lasts about 3000.
        timer -= timeScale;
        if (timer <= 0.0f) {
            Deactivate();
            Retire();
        }
        break;
    }
    // Only code 0 has mesh 2 follow the hide flag, and this goes on after the motion has ended.
    if (Code() == 0) {
        if (HideFlag(motion.seq))
            HideMesh(2);
        else
            ShowMesh(2);
    }
    UpdateMatrices();
}

void gm0244::UpdateFade()
{
    // Returns the whole piece to plain colour, so a mesh lit last frame does not stay bright when
    // the mark moves to the other end.
    SetColorRgb(1.0f, 1.0f, 1.0f);
    glow = 1.0f;
    if (bounceTarget.load(std::memory_order_relaxed) != 0) {
        glow = std::sin(pulsePhase) + 2.0f;
        // The mesh is one below the marked bone: bone 2 lights mesh 1 and bone 3 lights mesh 2.
        if (cModelMesh* m = GetMesh(bounceBone.load(std::memory_order_relaxed) - 1))
            m->SetColorRgb(glow, glow, glow);
    }
    pulsePhase = WrapAngle(pulsePhase + kPiecePulseStep);
    bounceTarget.store(0, std::memory_order_relaxed);
}

// ---- gm0261

int gm0261::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(2);
    HideAllMeshes();
    // Exactly one mesh is shown: the second for variant 1, the first for any other variant.
    ShowMesh(variant == 1 ? 1 : 0);
    return 1;
}

cGameObj* gm0261::Owner() const
{
    auto* o = dynamic_cast<cGameObj*>(owner.Get());
    // A retired owner counts as gone even while the reference still finds it.
    return o != nullptr && !o->IsRetired() ? o : nullptr;
}

void gm0261::Use()
{
    // States 3 and 4 are refused, so a second use cannot restart the used motion. A point whose
    // waiting motion has ended can still be used until its countdown retires it.
    if (State() == 1 || State() == 2) {
        spawnWordA = static_cast<std::uint32_t>(State() + 2);
        step = 0;
    }
}

void gm0261::EnterPairedAction(int pairedAction, int pairedStep)
{
    static_cast<void>(pairedAction);
    static_cast<void>(pairedStep);
    // Queued instead of applied at once, so state and step change only inside Update and never in
    // the middle of one.
    ObjCommandQueue::Push(this, kCommandUse, 1);
}

void gm0261::ApplyCommand(std::int32_t command, std::int32_t value)
{
    static_cast<void>(value);
    if (command == kCommandUse)
        Use();
}

void gm0261::Update()
{
    // Drained before the state is read, so a use takes effect in this same update.
    ObjCommandQueue::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    if (SlowMotionManager::IsRunning() != 0)
        timeScale *= kSlowFactor;
    motion.SetSpeed(timeScale);
    switch (State()) {
    case 1:
    case 2: Waiting(); break;
    case 3:
    case 4: Used(); break;
    default: break;
    }
}

void gm0261::Waiting()
{
    if (step == 0) {
        PlayMotionFile("gm0261.dat\\gm0261_800.mot", 0.0f, 0.0f, 1.0f, State() == 2 ? 2u : 0u);
        step = 1;
    }
    if (step == 1) {
        // The update that ends the motion makes no offer; it goes straight on to step 2 and sets
        // the timer.
        if (motion.Update() != 0) {
            step = 2;
        } else {
            const cModelNode* bone = GetBone(0);
            cGameObj* player = gPlayer;
            if (bone != nullptr && player != nullptr &&
                Hw::DistanceSq(Hw::Xyz(player->centre), ObjMath::Translation(bone->world)) <=
                    kPromptReach * kPromptReach)
                if (cPlayerView* view = MainPlayerView()) {
                    // Offered again on each update while the player is within 10 units, so offers
                    // counts updates, not separate prompts.
                    view->OfferEnemyAction(318, this, nullptr);
                    ++offers;
                }
            return;
        }
    }
    if (step == 2) {
        timer = kEndFrames;
        step = 3;
        return;
    }
    timer -= timeScale;
    if (timer <= 0.0f)
        Retire();
}

void gm0261::Used()
{
    // Replaces the scale Update worked out, slow factor included, which is why the motion speed
    // has to be set again below.
    timeScale = TimeScaleManager::GetChannelScale(1);
    if (step == 0) {
        PlayMotionFile("gm0261.dat\\gm0261_107.mot", 0.0f, 0.0f, 1.0f, State() == 4 ? 2u : 0u);
        step = 1;
    }
    if (step == 1) {
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0) {
            timer = kEndFrames;
            // Step 2 is skipped because the timer is already set. The point stays active until the
            // next update reaches the countdown.
            step = 3;
        }
        return;
    }
    Deactivate();
    timer -= timeScale;
    if (timer <= 0.0f)
        Retire();
}

void gm0261::PostUpdate()
{
    UpdateAttach();
    UpdateMatrices();
}

void gm0261::Release()
{
    cRoomObj::Release();
    // CreateChildren only clears this reference, so whatever object has been put there since is
    // retired along with the point.
    if (cObj* c = child.Get()) {
        c->Deactivate();
        c->Retire();
    }
}

gm0244* AsGm0244(cObj* object)
{
    return object != nullptr && object->objId == gm0244::kId ? dynamic_cast<gm0244*>(object) : nullptr;
}

gm0261* AsGm0261(cObj* object)
{
    return object != nullptr && object->objId == gm0261::kId ? dynamic_cast<gm0261*>(object) : nullptr;
}
