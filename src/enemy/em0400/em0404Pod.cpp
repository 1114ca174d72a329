// em0400's gun pods em0404: carried on the body's bones 140-143, each aims
// at the player within 30 degrees of its mount (1 degree a frame), fires
// an et0002 shot of type 38 from its muzzle when its aim is within 5
// degrees, it is on screen and its timer allows; the body's hit intake
// kills it and a later stage revives it with a quarter of its maximum. It
// takes the body's commands as its Update starts.

#include "enemy/em0400.h"
#include "enemy/em0400/em0400Shared.h"

#include "effectobj/et0002.h"
#include "obj/FamilyBody.h"
#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "model/cAddMotion.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

namespace em0404Pod {

// Turns the pod toward the player and fires in two stages spread over the frame. Update applies
// the body's commands, runs the timer and decides on a shot, which at that point is just the start
// of a fire motion; PostUpdate then launches the projectile when the motion's sequence raises its
// flag. The fire test reads the aimError that Aim left on an earlier frame, since Aim runs after
// it. hp is the switch for the whole pod: at 0 it stops aiming, firing and taking hits, and
// PostUpdate deactivates it until a revive raises hp again.
constexpr int kAppWord = 2;
constexpr std::uint32_t kScriptBits = 0xc0000000u, kEventRuns = 0x40000000u;
constexpr float kScale = 0.68f, kBlend = 10.0f;
// Aim takes its yaw from the first bone, while Fire sends the shot toward the second.
constexpr int kAimBone = 5, kTargetBone = 2;
constexpr int kReviveEffect = 92, kGlowEffect = 74;
constexpr int kFireCue = 171, kFocusCue = 173;
constexpr float kFocusFrames = 60.0f, kFocusScale = 0.01f;
constexpr int kRejectType = 266;
constexpr int kNoKey = static_cast<int>(0x80000000u);

// Picks the second pair of fire effects in PlayMotion and doubles the shot speed in Fire.
bool Strong()
{
    const int d = gGameProgress.difficulty;
    return d == 3 || d == 4;
}

} // namespace em0404Pod

namespace pd = em0404Pod;

const MotionNames& em0404::Motions()
{
    static const MotionNames names("em0404.dat", "em0404", "em0404");
    return names;
}

em0404::em0404(const ObjClass& cls, std::byte* storage) : cCatalogueObj<MotionTablePart>(cls, storage)
{
    damage_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
}

// A failed load returns before the pod is added to TargetManager or given hit points.
int em0404::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em0404", "em0404.dat\\em0404.wmb", "em0404.dat\\em0404.wtb") == 0)
        return 0;
    UpdateMatrices();
    // Must come before PlayMotion, which passes timeScale on to the motion player.
    timeScale = timeScaleHandle.SetChannel(2);
    PlayMotion(0);
    motionNumber = 0;
    endWord = 0;
    motion.Update();
    Scale() = D3DXVECTOR4(pd::kScale, pd::kScale, pd::kScale, 1.0f);
    cModel::SetMeshFlag2(1);
    SetDrawLayer(8);
    SetSortKey(8);
    SetAllBoneFlags(cModelNode::kScaleCompensation);
    SetMeshFlag8(0);
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    TargetManager::Add(this);
    lockOnBone = subAimBone = 0;
    lockOnOffset = D3DXVECTOR4(0.0f, 2.3f, 3.0f, 1.0f);
    SetHp(kHp, -1);
    if (damage_ != nullptr) {
        damage_->SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 3.5f);
        damage_->flags |= 2;
        damage_->AddRejectType(pd::kRejectType);
    }
    fireTimer = kFirstFire;
    aimError = focusFrames = 0.0f;
    EspManager::CallEffect(nullptr, em0400::kOwner, pd::kGlowEffect, &timeScaleHandle, this, nullptr, nullptr, 0,
                           this, 0);
    return 1;
}

// Any n other than 1 or 2 falls back to motion 0, which has no sequence and no effect. Clearing
// endWord keeps the end of the previous motion from being taken for the end of this one.
void em0404::PlayMotion(int n)
{
    const int number = n == 1 ? 0x016 : n == 2 ? 0x017 : 0x000;
    const MotFile m = Motions().FindMotion(number);
    motionNumber = n == 1 || n == 2 ? n : 0;
    endWord = 0;
    if (!m)
        return;
    std::uint32_t size = 0;
    const void* seq = number != 0 ? Motions().FindSequence(number, 0, &size) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, size, pd::kBlend, 0.0f, timeScale, 0, 0);
    else
        motion.Play(m, pd::kBlend, 0.0f, timeScale, 0, 0);
    if (number != 0) {
        const bool strong = pd::Strong();
        const int effect = n == 1 ? (strong ? 121 : 81) : (strong ? 122 : 93);
        EspManager::CallEffectOnHandle(&motionEffects.effectB, em0400::kOwner, effect, &timeScaleHandle, this,
                                       pd::kNoKey, nullptr, 0);
    }
}

// Returns null for a dead pod, a missing volume or a frame without a hit, so callers must test the
// result. The null test has to stand before IsHit.
cDmgWk* em0404::GetHitVolume()
{
    return hp > 0 && damage_ != nullptr && damage_->IsHit() != 0 ? damage_ : nullptr;
}

void em0404::PlayFlinchAdd()
{
    ++flinches;
}

// The object itself stays, so that Revive can bring it back; PostUpdate does the deactivating once
// it sees hp at 0.
void em0404::Kill()
{
    hp = 0;
    EspManager::KillByKey(0, this, 0);
}

void em0404::Revive()
{
    // Integer division: a maximum of 1001 gives 250, and one below 4 gives 0, which still counts
    // as dead. Activation is left to PostUpdate, which copies the parent's state.
    hp = maxHp / 4;
    EspManager::CallEffect(nullptr, em0400::kOwner, pd::kReviveEffect, &timeScaleHandle, this, nullptr, nullptr,
                           pd::kNoKey, nullptr, 0);
}

void em0404::StartDestroyedFocus()
{
    focusFrames = pd::kFocusFrames;
    // Channel 2 is the one Init gave this pod, so its own motion, aim and fire timer slow down
    // too.
    for (int channel = 1; channel <= 3; ++channel)
        TimeScaleManager::FadeChannelScale(channel, pd::kFocusScale, static_cast<std::int16_t>(pd::kFocusFrames));
    PlaySe(pd::kFocusCue, static_cast<int>(em0400::kOwner), 0, 0);
}

void em0404::UpdateFocus()
{
    // The count drops by a whole frame per call, not by timeScale, so the slow motion does not
    // stretch it. Update skips this call while a script runs, which pauses the count.
    if (focusFrames <= 0.0f)
        return;
    // The frames count down here; the game camera takes no look request
    // from an object's worker, so it does not turn to the pod.
    focusFrames -= 1.0f;
}

void em0404::ApplyCommand(std::int32_t command, std::int32_t value)
{
    switch (command) {
    case Em0400Commands::kSetHp:
        hp = std::clamp(value, 0, maxHp);
        break;
    case Em0400Commands::kKill:
        Kill();
        break;
    case Em0400Commands::kRevive:
        Revive();
        break;
    case Em0400Commands::kFlinch:
        PlayFlinchAdd();
        break;
    case Em0400Commands::kFocus:
        StartDestroyedFocus();
        break;
    case Em0400Commands::kHoldFire:
        // Replaces the running timer instead of adding to it. Commands are drained before the fire
        // test, so a value of 0 allows a shot in the same Update.
        fireTimer = static_cast<float>(value);
        break;
    default:
        break;
    }
}

// Moves a tenth of the remaining error, capped at the step limit. From 0 with 50 degrees wanted,
// the target is 30, a tenth of the error is 3 and the cap makes it 1 degree; with 5 degrees left
// it moves 0.5. scale must not be negative, or the bounds of the second clamp would be reversed.
float em0404::AimStep(float now, float wanted, float scale)
{
    const float target = std::clamp(wanted, -kAimLimit, kAimLimit);
    const float error = WrapAngle(target - now);
    const float step = std::clamp(error * 0.1f * scale, -kAimStep * scale, kAimStep * scale);
    return WrapAngle(now + step);
}

void em0404::Aim()
{
    if (gPlayer == nullptr || hp <= 0 || GameFlags::Test(pd::kAppWord, pd::kEventRuns))
        return;
    const cModelNode* target = gPlayer->GetBone(pd::kAimBone);
    if (target == nullptr || GetBone(0) == nullptr)
        return;
    const D3DXVECTOR4 rel(target->world._41 - Position().x, target->world._42 - Position().y,
                          target->world._43 - Position().z, 0.0f);
    const D3DXMATRIX& inv = InverseRotationMatrix();
    // Brings the offset into the pod's own frame, where yaw 0 is straight ahead. The local y is
    // left out because the pod turns in yaw alone.
    const float lx = rel.x * inv._11 + rel.y * inv._21 + rel.z * inv._31;
    const float lz = rel.x * inv._13 + rel.y * inv._23 + rel.z * inv._33;
    const float yaw = std::atan2(lx, lz);
    // Measured against the unclamped yaw, before this frame's step. A player at 50 degrees leaves
    // the pod stopped at 30 with an error of 20, outside the fire cone, so it holds its fire.
    aimError = std::fabs(WrapAngle(yaw - aimYaw));
    aimYaw = AimStep(aimYaw, yaw, timeScale);
}

int em0404::Fire()
{
    if (gPlayer == nullptr)
        return 0;
    const cModelNode* muzzle = GetBone(kMuzzleBone);
    const cModelNode* aimAt = gPlayer->GetBone(pd::kTargetBone);
    if (muzzle == nullptr || aimAt == nullptr)
        return 0;
    const D3DXVECTOR4 from(muzzle->world._41, muzzle->world._42, muzzle->world._43, 1.0f);
    D3DXVECTOR3 to(aimAt->world._41 - from.x, aimAt->world._42 - from.y, aimAt->world._43 - from.z);
    const float len = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    if (len <= 0.0f)
        return 0;
    // Created after the bone and distance checks, so no early return leaves behind a shot that was
    // never started.
    et0002* shot = AsEt0002(ObjManager::Create(et0002::kId, nullptr, -1));
    if (shot == nullptr)
        return 0;
    // Toward the player's bone 2, within 30 degrees of the pod's forward.
    const D3DXMATRIX& m = RotationMatrix();
    // Rotates the local direction (sin yaw, 0, cos yaw) into the world; at yaw 0 this is the
    // matrix's third row.
    const D3DXVECTOR3 fwd(std::sin(aimYaw) * m._11 + std::cos(aimYaw) * m._31,
                          std::sin(aimYaw) * m._12 + std::cos(aimYaw) * m._32,
                          std::sin(aimYaw) * m._13 + std::cos(aimYaw) * m._33);
    to *= 1.0f / len;
    // Rounding can push the dot product slightly past 1, for which acos gives NaN.
    const float cosine = std::clamp(fwd.x * to.x + fwd.y * to.y + fwd.z * to.z, -1.0f, 1.0f);
    D3DXVECTOR3 dir = to;
    if (std::acos(cosine) > kAimLimit) {
        // Blends along the chord and normalises, so the limit is met approximately: a target 60
        // degrees off gives t = 0.5 and exactly 30 degrees, one 90 degrees off about 26.6.
        const float t = kAimLimit / std::acos(cosine);
        dir = fwd + (to - fwd) * t;
        const float l = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
        if (l > 0.0f)
            dir *= 1.0f / l;
    }
    const float speed = pd::Strong() ? 1.5f : 0.75f;
    shot->Start(from, D3DXVECTOR4(dir.x * speed, dir.y * speed, dir.z * speed, 0.0f), kShotType);
    PlaySe(pd::kFireCue, static_cast<int>(em0400::kOwner), 0, 0);
    ++shots;
    return 1;
}

void em0404::Update()
{
    if (em0400Shared::Halted())
        return;
    // Runs ahead of the timer and the fire test, so a kill or hold order counts in this frame.
    em0400Shared::DrainCommands(*this);
    if (link.Parent() != nullptr)
        link.Follow(*this);
    timeScale = GetTimeScale();
    motion.SetSpeed(timeScale);
    if (fireTimer > 0.0f)
        fireTimer -= timeScale;
    // endWord comes from the previous frame's motion.Update. Returning to motion 0 here, before
    // the fire test, is what lets the pod fire again.
    if (endWord != 0 && motionNumber != 0)
        PlayMotion(0);
    const bool script = GameFlags::Test(pd::kAppWord, pd::kScriptBits);
    // Rewritten on every scripted frame, so the full hold still has to run down after the script
    // ends.
    if (script)
        fireTimer = kScriptHold;
    // The view test (a pure query) last: only a pod ready to fire asks it.
    const auto seen = [this] { return onScreen >= 0 ? onScreen != 0 : IsPosInCameraView(Position()) != 0; };
    // Starts the fire motion without making a shot. A draw above 0.5 plays motion 1, otherwise
    // motion 2.
    if (motionNumber == 0 && hp >= 1 && fireTimer <= 0.0f && aimError < kFireCone && gPlayer != nullptr && seen()) {
        fireTimer = kFireInterval;
        PlayMotion(random.RangeFloat(0.0f, 1.0f) > 0.5f ? 1 : 2);
    }
    endWord = motion.Update() != 0 ? 1 : 0;
    ObjFireSeqEvents(*this);
    if (!script) {
        Aim();
        UpdateFocus();
    }
    // Comes after the motion step, so Fire reads the muzzle bone from this frame's pose in
    // PostUpdate.
    UpdateMatrices();
}

void em0404::PostUpdate()
{
    // Tested before the parent, since an active body would otherwise switch its dead pod back on.
    if (hp <= 0) {
        Deactivate();
        return;
    }
    // A pod without a parent keeps its current active state.
    if (cGameObj* parent = link.Parent()) {
        if (parent->IsActive())
            Activate();
        else
            Deactivate();
    }
    if (motion.seq.TestFlagA(6) != 0)
        Fire();
}
