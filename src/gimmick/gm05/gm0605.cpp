/*
 * Runs a structure whose blocks shake, then fall, each shadowed by a marker object that carries
 * its effects and sounds. Update takes the time scale, runs one of two actions through the table,
 * then puts the markers on their bones and rebuilds the matrices. Index i ties a block's bone,
 * marker, timer and fall speed together. PartTimer serves two phases in turn: ShakeDone measures
 * the shake with it, OnRelease clears it, and Fall then counts the drift with it.
 */
#include "gimmick/gm05/gm0605.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {

constexpr const char* k605CueBank = "r5a3";
constexpr int k605ShakeCue = 676, k605ReleaseCue = 677;
constexpr int k605MarkerEffect = 0, k605ShakeEffect = 1, k605StandingEffect = 10;
constexpr int k605NoOwnerKey = static_cast<int>(0x80000000u);
constexpr float k605MarkerFadeOnShake = 60.0f, k605MarkerFadeOnRelease = 30.0f;
constexpr float k605DriftFrames = 90.0f, k605Drift = 0.1f, k605FallGain = 0.004f;

constexpr const char* k605Motions[] = {
    "gm0605.dat\\gm0605_000.mot", "gm0605.dat\\gm0605_001.mot", "gm0605.dat\\gm0605_002.mot",
    "gm0605.dat\\gm0605_003.mot", "gm0605.dat\\gm0605_004.mot", "gm0605.dat\\gm0605_005.mot",
};
constexpr const char* k605AltMotion = "gm0605.dat\\gm0605_006.mot";

// Placed with parameter 0, only these blocks (numbered from 1) trigger.
constexpr bool FirstEnabledBlock605(int number)
{
    return number == 14 || (number >= 16 && number <= 20);
}

D3DXVECTOR4 BlockPosition605(const cModelNode& b)
{
    return D3DXVECTOR4(b.world._41, b.world._42, b.world._43, 1.0f);
}

} // namespace

gm0605* AsGm0605(cObj* object)
{
    return object != nullptr && object->objId == gm0605::kId ? dynamic_cast<gm0605*>(object) : nullptr;
}

float gm0605::ShakeFrames(int difficulty)
{
    // Every value outside the two pairs, 2 included, gets the 60 frames at the end.
    if (difficulty == 0 || difficulty == 1)
        return 120.0f;
    if (difficulty == 3 || difficulty == 4)
        return 45.0f;
    return 60.0f;
}

void gm0605::EnableAllParts()
{
    // Only 0 is replaced, so a motion choice already made survives. ExecRun tests this word on
    // each run, so the change also moves a running structure to the collider branch without
    // starting another motion.
    if (spawnWordA == 0)
        spawnWordA = 1;
}

int gm0605::IsPartEnabled(int i) const
{
    // i counts from 0 and the helper from 1: index 13 is block 14, and indices 15 to 19 are blocks
    // 16 to 20.
    return spawnWordA != 0 || FirstEnabledBlock605(i + 1) ? 1 : 0;
}

void gm0605::LoadBank()
{
    LoadEffectBank(kId, GetName());
}

void gm0605::InitMarkers()
{
    for (int i = 0; i < kBlocks; ++i) {
        ObjSpawnInfo s;
        s.Init();
        // A block without a bone still gets a marker, left at the position Init gave the spawn
        // info.
        if (const cModelNode* b = BlockBone(i))
            s.position = BlockPosition605(*b);
        cObj* made = ObjManager::Create(kMarkerId, &s, ObjManager::kCategoryAsTable);
        PartMarker[i].Set(made);
        // The key is the block index and the owner is the marker; OnShakeStart and ShakeDone must
        // pass the same pair to end this effect.
        if (made != nullptr)
            EspManager::CallEffectOnObject(kId, k605MarkerEffect, &timeScaleHandle, made, i, made, 0);
    }
}

void gm0605::StartStandingEffect()
{
    EspManager::CallEffectOnObject(kId, k605StandingEffect, &timeScaleHandle, this, k605NoOwnerKey, nullptr, 0);
}

void gm0605::ReleaseMarkers()
{
    for (cObjRef& m : PartMarker)
        ReleaseChild(m);
}

float gm0605::PlayerHeight() const
{
    return gPlayer != nullptr ? gPlayer->Root().world._42 : 0.0f;
}

void gm0605::OnShakeStart(int i)
{
    cObj* m = PartMarker[i].Get();
    if (m == nullptr)
        return;
    // The old effect ends before the new one starts because both use key i on the same marker.
    EspManager::EndByKey(k605MarkerFadeOnShake, i, m, 0);
    EspManager::CallEffectOnObject(kId, k605ShakeEffect, &timeScaleHandle, m, i, m, 0);
    SoundPlaySeOnObject(k605CueBank, k605ShakeCue, m, -1);
}

int gm0605::ShakeDone(int i)
{
    if (PartTimer[i] < ShakeFrames(gGameProgress.difficulty))
        return 0;
    // A finished shake also fades the marker's effect here, so this query changes state when it
    // answers 1.
    if (cObj* m = PartMarker[i].Get())
        EspManager::EndByKey(k605MarkerFadeOnRelease, i, m, 0);
    return 1;
}

void gm0605::OnRelease(int i)
{
    // Fall needs the timer from zero. Left at a 120-frame shake, 120 / 90 would clamp to 1, where
    // the sine is about 0, and the block would drop without drifting.
    PartTimer[i] = 0.0f;
    SoundPlaySeOnObject(k605CueBank, k605ReleaseCue, PartMarker[i].Get(), -1);
    HwDebugPrint("[gm0605] block %d falls\n", i + 1);
}

void gm0605::Fall(int i, cModelNode& bone)
{
    // Outward from the centre, in the structure's own frame.
    D3DXVECTOR3 d(bone.world._41 - Position().x, 0.0f, bone.world._43 - Position().z);
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    // A block exactly on the centre has no outward direction; the zero vector avoids a division by
    // zero and lets it fall straight.
    d = length > 0.0f ? d * (1.0f / length) : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    // The turn by minus the yaw, made once a frame.
    if (turnYaw_ != Angles().y || !turnMade_) {
        D3DXMatrixRotationY(&unturn_, -Angles().y);
        turnYaw_ = Angles().y;
        turnMade_ = true;
    }
    // d is level: only the turn's x and z rows act on it.
    const D3DXVECTOR3 local(d.x * unturn_._11 + d.z * unturn_._31, 0.0f, d.x * unturn_._13 + d.z * unturn_._33);
    // The drift swells and dies within 90 frames: at 45, f is 0.5 and the push peaks at 0.1 per
    // frame; from 90 on it is practically nil.
    const float f = std::clamp(PartTimer[i] / k605DriftFrames, 0.0f, 1.0f);
    PartTimer[i] += timeScale;
    const D3DXVECTOR3 lateral = local * (k605Drift * std::sin(f * std::numbers::pi_v<float>));
    // The speed is read before the gain, so this frame moves at the old speed; at scale 1 a block
    // starting from 0 moves 0, then 0.004, then 0.008.
    const float v = PartFallSpeed[i];
    PartFallSpeed[i] = std::min(PartFallSpeed[i] + timeScale * k605FallGain, kMaxFallSpeed);
    bone.translation.x += lateral.x * timeScale;
    bone.translation.y += (lateral.y - v) * timeScale;
    bone.translation.z += lateral.z * timeScale;
}

void gm0605::ExecRun()
{
    if (step == 0) {
        // A word past the table starts no motion, yet the step still advances and the blocks run.
        if (spawnWordA < std::size(k605Motions)) {
            PlayMotionFile(k605Motions[spawnWordA]);
            // One update applies the pose, since the nonzero branch below does not advance the
            // motion again.
            if (spawnWordA != 0)
                motion.Update();
        }
        step = 1;
    }
    if (step != 1)
        return;
    if (spawnWordA != 0) {
        SwitchCollider();
        // Halting stops the blocks only in this branch; with word 0 the motion and blocks run on
        // regardless.
        if (Halted != 0)
            return;
    } else {
        motion.SetSpeed(timeScale);
        motion.Update();
    }
    RunParts();
}

void gm0605::ExecRunAlt()
{
    if (step == 0) {
        PlayMotionFile(k605AltMotion);
        step = 1;
        // The first run only starts the motion; blocks begin on the next.
        return;
    }
    motion.SetSpeed(timeScale);
    if (Halted != 0)
        return;
    motion.Update();
    RunParts();
}

void gm0605::Update()
{
    // Read first, because the handlers and Fall scale their steps by it.
    timeScale = timeScaleHandle.GetScale();
    using Run = ObjActionTable<gm0605, 2>;
    static constexpr Run::Handler kTable[2] = {&gm0605::ExecRun, &gm0605::ExecRunAlt};
    Run::RunEntry(*this, kTable);
    // The markers are this object's own: they ride their blocks' bones.
    for (int i = 0; i < kBlocks; ++i) {
        cObj* m = PartMarker[i].Get();
        const cModelNode* b = BlockBone(i);
        if (m != nullptr && b != nullptr)
            m->Position() = BlockPosition605(*b);
    }
    SetMeshFlag8(0);
    UpdateMatrices();
}
