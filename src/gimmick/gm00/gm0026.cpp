/*
 * Runs a bike that another object drives through PlayMotion, SetLean, SpinWheels and Crash, while
 * its own Update and PostUpdate keep it in step. A table turns the motion type into a motion,
 * blend, effect and sound. PostUpdate copies the rider's transform before the matrices are built;
 * Update advances the motion only when there is no rider. Crash sets the wrecked word, after which
 * both updates leave their normal path and a countdown ends in Retire.
 */
#include "gimmick/gm00/gm0026.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjEffectPort.h"
#include "obj/MotionNames.h"
#include "obj/ObjFlags.h"

#include <cstdio>

namespace {

constexpr float kBikeRumble = 0.7f;
constexpr int kBikeRumbleLength = 2;
constexpr float kBikeTwoPi = 6.2831855f;
constexpr int kBikeEngineKey = 1;
constexpr int kBikeNoOwnerKey = static_cast<int>(0x80000000u);
constexpr int kBikeEngineEffect = 0, kBikeCrashEffect = 1;
constexpr int kBikeEngineSound = 2, kBikeCrashSound = 8;
constexpr float kBikeEffectEnd = 10.0f;
constexpr std::uint32_t kBikeDrawFlag = 0x2000;
constexpr int kBikeDrawLayer = 7;
constexpr std::uint32_t kBikeSortKey = 2;
constexpr int kBikeLayerA = 0x003, kBikeLayerB = 0x002;
constexpr std::uint32_t kBikeMotionFlag11 = 64;

// What one motion type starts; -1 as effect or sound starts none. Type 2, for example, plays
// motion 0x005 with blend 3, effect 5 and sound 6.
struct cBikeRow {
    int motion;
    float blend;
    int effect;
    int sound;
    // 1: the lean layers and the kept engine sound (types 0 and 1); 2: the
    // sound is kept in the motion's list.
    int riding;
};

constexpr cBikeRow kBikeRows[gm0026::kLastType + 1] = {
    {0x001, 6.0f, -1, -1, 1}, {0x004, 6.0f, 9, 1, 1},  {0x005, 3.0f, 5, 6, 0},  {0x006, 3.0f, 6, 7, 0},
    {0x007, 3.0f, 8, 5, 0},   {0x00a, 3.0f, 3, 4, 0},  {0x009, 3.0f, 2, 4, 0},  {0x00b, 3.0f, -1, -1, 0},
    {0x010, 3.0f, -1, -1, 0}, {0x011, 3.0f, 7, 3, 0},  {0x013, 3.0f, 4, 4, 0},  {0x014, 3.0f, -1, -1, 0},
    {0x015, 3.0f, -1, 7, 0},  {0x016, 3.0f, -1, 0, 2},
};

// Types compare unsigned: every value outside 1-13 is type 0's row.
const cBikeRow& BikeRow(std::uint32_t type)
{
    return type <= gm0026::kLastType ? kBikeRows[type] : kBikeRows[0];
}

MotFile BikeMotion(int number)
{
    char path[40];
    // The number is printed in hex, so 0x00a names es009d_00a; the path takes 26 of the 40 bytes
    // with its terminator.
    std::snprintf(path, sizeof(path), "gm0026.dat\\es009d_%03x.mot", static_cast<unsigned>(number));
    return MotionAtPath(path);
}

bool BikePaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
}

} // namespace

gm0026* gm0026::Of(cObj* object)
{
    return object != nullptr ? dynamic_cast<gm0026*>(object) : nullptr;
}

int gm0026::MotionOfType(std::uint32_t type)
{
    return BikeRow(type).motion;
}

int gm0026::Init()
{
    if (LoadOwnModel() == 0 || motion.AllocLayers() == 0)
        return 0;
    std::uint32_t size = 0;
    // A missing or empty effect bank does not fail Init; only the model and the motion layers are
    // required.
    if (const void* bank = FindFile("gm0026.dat\\gm0026.eff", &size); bank != nullptr && size != 0)
        ObjRegisterEffectBank(kId, "gm0026", bank, size);
    LoadSoundBank();
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetMeshFlag(kBikeDrawFlag, 1);
    SetMeshFlag10(1);
    SetDrawLayer(kBikeDrawLayer);
    SetSortKey(kBikeSortKey);
    // This start uses blend 0; PlayRiding then starts the same motion again with row 0's blend of
    // 6 and adds the layers.
    if (const MotFile m = BikeMotion(kBikeRows[0].motion); m.IsValid())
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    PlayRiding(kBikeRows[0].motion);
    Scale() = D3DXVECTOR4(kScale, kScale, kScale, 1.0f);
    // The engine effect is tagged with key 1 and this object rather than held in effectHandle, so
    // Crash has to end it separately through KillByKey.
    EspManager::CallEffectOnObject(kId, kBikeEngineEffect, &timeScaleHandle, this, kBikeEngineKey, this, 0);
    rider.Clear();
    wrecked = 0;
    rumbleFrames = 0.0f;
    return 1;
}

void gm0026::Release()
{
    motion.sounds.StopAll();
    cGameObj::Release();
    rider.Clear();
    ObjReleaseEffectBank(kId, 1);
}

void gm0026::PlayRiding(int motionNumber)
{
    // Cleared before anything can fail, so that SetLean skips a layer that could not be added
    // instead of writing through a pointer from the previous motion.
    leanLayerA = leanLayerB = nullptr;
    const MotFile m = BikeMotion(motionNumber);
    if (!m.IsValid()) {
        HwDebugPrint("[gm0026] motion es009d_%03x is missing\n", static_cast<unsigned>(motionNumber));
        return;
    }
    motion.Play(m, kBikeRows[0].blend, 0.0f, 1.0f, 0, 0);
    if (const MotFile a = BikeMotion(kBikeLayerA); a.IsValid())
        leanLayerA = motion.AddLayer(a, 0.0f, 0);
    if (const MotFile b = BikeMotion(kBikeLayerB); b.IsValid())
        leanLayerB = motion.AddLayer(b, 0.0f, 0);
    // Keeping the id in the motion's list is what lets Release stop the engine sound with StopAll.
    if (const int id = PlaySe(kBikeEngineSound, static_cast<int>(kId), 0, 0); id != 0)
        motion.sounds.Add(id, 0.0f);
}

void gm0026::PlayMotion(std::uint32_t type)
{
    if (wrecked != 0)
        return;
    const cBikeRow& row = BikeRow(type);
    // The type is stored as given, even when it is out of range and row 0 is played: type 20
    // leaves 20 here.
    motionType = type;
    motionDone = 0;
    if (row.riding == 1) {
        // A missing motion ends only PlayRiding, so the row's effect and sound still start; in the
        // other branch a missing motion returns before both.
        PlayRiding(row.motion);
    } else {
        leanLayerA = leanLayerB = nullptr;
        const MotFile m = BikeMotion(row.motion);
        if (!m.IsValid()) {
            HwDebugPrint("[gm0026] motion es009d_%03x is missing\n", static_cast<unsigned>(row.motion));
            return;
        }
        motion.Play(m, row.blend, 0.0f, 1.0f, type == 11 ? kBikeMotionFlag11 : 0, 0);
    }
    // Effects of earlier types run on beside it (a crash ends them all).
    if (row.effect >= 0)
        EspManager::CallEffectOnHandle(&effectHandle, kId, row.effect, &timeScaleHandle, this, kBikeNoOwnerKey,
                                       nullptr, 0);
    // Only type 13 has riding 2, so only its sound joins the motion's list; the other rows' sounds
    // are started and their ids dropped.
    if (row.sound >= 0)
        if (const int id = PlaySe(row.sound, static_cast<int>(kId), 0, 0); id != 0 && row.riding == 2)
            motion.sounds.Add(id, 0.0f);
}

void gm0026::SetLean(float lean)
{
    // The sign picks the layer and the size becomes its weight: -0.4 gives A 0.4 and B 0, while
    // 0.25 gives A 0 and B 0.25. Nothing is clamped here, so the caller keeps the range.
    const float a = lean > 0.0f ? 0.0f : -lean, b = lean > 0.0f ? lean : 0.0f;
    if (leanLayerA != nullptr)
        leanLayerA->weight = a;
    if (leanLayerB != nullptr)
        leanLayerB->weight = b;
}

void gm0026::SpinWheels(float distance)
{
    const float circumference = kWheelCircumference * Scale().y;
    // A bike of no height has no wheel to turn.
    if (circumference == 0.0f) {
        ++spinsSkipped;
        return;
    }
    // At a y scale of 0.9 the circumference is about 2.262, so a distance of 1.131 adds half a
    // turn, about 3.1416 radians. Wrapping keeps the angle from growing with the distance ridden.
    const float turn = distance / circumference * kBikeTwoPi;
    for (int id : {kFrontWheel, kRearWheel})
        if (cModelNode* wheel = GetBone(id))
            wheel->rotation.x = WrapAngle(wheel->rotation.x + turn);
}

// Ends the effects held by the handle, starts the crash effect outside it, then kills the keyed
// engine effect. Resetting step makes the next unpaused Update load the wreck countdown, so a
// second call would start that wait again.
void gm0026::Crash()
{
    rumbleFrames = kRumbleFrames;
    wrecked = 1;
    effectHandle.EndAll(kBikeEffectEnd, 0);
    EspManager::CallEffectOnObject(kId, kBikeCrashEffect, &timeScaleHandle, this, kBikeNoOwnerKey, nullptr, 0);
    Deactivate();
    EspManager::KillByKey(kBikeEngineKey, this, 0);
    PlaySe(kBikeCrashSound, static_cast<int>(kId), 0, 0);
    step = 0;
    HwDebugPrint("[gm0026] crashed\n");
}

void gm0026::Update()
{
    if (BikePaused())
        return;
    // Counts whole unpaused frames, unlike the wreck countdown, and stands before the wrecked
    // branch because that branch returns.
    if (rumbleFrames > 0.0f) {
        rumbleFrames -= 1.0f;
        SetPadVibration(0, kBikeRumble, kBikeRumble, kBikeRumbleLength, 0);
    }
    if (wrecked != 0) {
        Deactivate();
        // The first wrecked frame only loads the countdown. From then on a time scale of 0.5
        // stretches the 300 to 600 frames, and a scale of 0 holds it still.
        if (step == 0) {
            countdown = kWreckFrames;
            step = 1;
            return;
        }
        timeScale = timeScaleHandle.GetScale();
        countdown -= timeScale;
        countdownWatch.Frame(timeScale == 0.0f, "gm0026", "wreck countdown");
        if (countdown <= 0.0f)
            Retire();
        return;
    }
    // With a rider set, the motion is left to the rider; stepping it here too would advance it
    // twice a frame.
    if (rider.Get() == nullptr) {
        timeScale = timeScaleHandle.GetScale();
        motion.SetSpeed(timeScale);
        motionDone = motion.GetMotion().IsValid() ? motion.Update() : 0;
    }
}

void gm0026::PostUpdate()
{
    if (BikePaused())
        return;
    // Returning here keeps the parent's state below from activating a wrecked bike again.
    if (wrecked != 0) {
        Deactivate();
        return;
    }
    cObj* r = rider.Get();
    // A retired rider, or one that is not a cGameObj, is not copied, and the bike keeps its last
    // transform.
    if (auto* g = r != nullptr && !r->IsRetired() ? dynamic_cast<cGameObj*>(r) : nullptr) {
        Scale() = g->Scale() * kScale;
        Position() = g->Position();
        Angles() = g->Angles();
        SetRotationMatrix(g->RotationMatrix());
        RebuildInverseRotation();
    }
    // Runs after the copy, so the matrices are built from this frame's rider transform and not the
    // last one.
    UpdateAttach();
    UpdateMatrices();
    if (cGameObj* parent = GetAttachParent()) {
        if (parent->IsActive() != 0)
            Activate();
        else
            Deactivate();
        // The parent's draw state: its first mesh holds what it set on all.
        if (const cModelMesh* m = parent->GetMesh(0))
            SetMeshFlag(kBikeDrawFlag, (m->GetFlags() & kBikeDrawFlag) != 0 ? 1 : 0);
    }
}
