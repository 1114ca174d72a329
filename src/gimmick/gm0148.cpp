/*
 * Runs a ridden mount that is driven from outside and falls back to its rest motion when left
 * alone. A driver starts a motion with PlayMotion, then calls DriveMotion before each Update; the
 * first Update without it returns to rest. Update then matches the ride effects to the motion
 * type, the lean and the distance moved, and PostUpdate places the mount on its attach parent and
 * copies the parent's active state. While the enemy pause flag is set, both steps are skipped and
 * the per-frame marks keep their values.
 */
#include "gimmick/gm0148.h"

#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cModelMesh.h"
#include "obj/ObjEffectPort.h"
#include "obj/MotionNames.h"
#include "obj/ObjFlags.h"

#include <cstdio>

namespace {

constexpr int kLayerA = 0x711, kLayerB = 0x712;
constexpr float kEffectFade = 15.0f;
constexpr float kMovingSq = 0.01f;
constexpr float kLeanDead = 0.1f, kLeanStart = 0.3f;
constexpr int kEm0400SubVariant = 6;
constexpr int kBatchDuringEvent = 1;
constexpr int kDrawLayer = 7;
constexpr std::uint32_t kSortKey = 2;

struct cTypeRow {
    int motion;
    float blend;
    // The own bank's effect (through the handle or on the mount), or em0400's.
    int effect;
    enum eWay : int { kNone, kHandle, kOnMount, kEm0400 } way;
};

// Types 0-13 (0 is the rest motion).
constexpr cTypeRow kTypes[gm0148::kLastType + 1] = {
    {0x000, 6.0f, -1, cTypeRow::kNone},    {0x710, 6.0f, -1, cTypeRow::kNone},
    {0x713, 1.0f, 4, cTypeRow::kHandle},   {0x714, 20.0f, -1, cTypeRow::kNone},
    {0x715, 1.0f, 6, cTypeRow::kHandle},   {0x716, 1.0f, -1, cTypeRow::kNone},
    {0x71a, 1.0f, 11, cTypeRow::kHandle},  {0x719, 1.0f, 10, cTypeRow::kHandle},
    {0x717, 1.0f, 8, cTypeRow::kHandle},   {0x718, 1.0f, 9, cTypeRow::kHandle},
    {0x72b, 0.0f, 21, cTypeRow::kOnMount}, {0x730, 0.0f, 22, cTypeRow::kOnMount},
    {0x735, 0.0f, 78, cTypeRow::kEm0400},  {0x738, 0.0f, 91, cTypeRow::kEm0400},
};

const cTypeRow& RowOf(int type)
{
    // A type outside 1 to 13 falls back to row 0, so -1 or 14 gives the rest motion without an
    // effect.
    return type >= 1 && type <= gm0148::kLastType ? kTypes[type] : kTypes[0];
}

MotFile Gm0148Motion(int number)
{
    char path[40];
    // The number is written in hexadecimal: 0x71a becomes gm0148_71a.mot.
    std::snprintf(path, sizeof(path), "gm0148.dat\\gm0148_%03x.mot", static_cast<unsigned>(number));
    return MotionAtPath(path);
}

bool OthersPaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
}

// The key of a ride effect: 0 for standing and moving, 1 for the leans.
int KeyOf(int n)
{
    return n >= gm0148::kLeanLeft ? 1 : 0;
}

} // namespace

gm0148* gm0148::Of(cObj* object)
{
    return object != nullptr ? dynamic_cast<gm0148*>(object) : nullptr;
}

int gm0148::MotionOfType(int type)
{
    return RowOf(type).motion;
}

float gm0148::BlendOfType(int type)
{
    return RowOf(type).blend;
}

int gm0148::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    if (motion.AllocLayers() == 0)
        return 0;
    std::uint32_t size = 0;
    if (const void* bank = FindFile("gm0148.dat\\gm0148.eff", &size); bank != nullptr && size != 0)
        ObjRegisterEffectBank(kId, "gm0148", bank, size);
    LoadSoundBank();
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetMeshFlag10(1);
    SetBatchValue(1);
    SetDrawLayer(kDrawLayer);
    SetSortKey(kSortKey);
    // Rest is started first, so it keeps playing if PlayMotion finds no file for the stance. The
    // layers must be allocated by then, since the stance adds two.
    if (const MotFile rest = Gm0148Motion(0); rest.IsValid())
        motion.Play(rest, 0.0f, 0.0f, 1.0f, 0, 0);
    PlayMotion(kStance);
    externalDriveFrame = 0;
    keepActiveFrame = 1;
    previousCentre = centre;
    return 1;
}

void gm0148::Release()
{
    cGameObj::Release();
    // The handle's effects are killed before the bank they were started from is released.
    effectHandle.KillAll(0);
    ObjReleaseEffectBank(kId, 1);
}

void gm0148::OnEventBegin(int phase)
{
    SetBatchValue(kBatchDuringEvent);
    // Palettes are built for one event number only, and not in phase 1. OnEventEnd releases them
    // without looking at the phase.
    if (phase == 1 || GetCurrentEventNumber() != kEventWithPalettes)
        return;
    if (cModelMesh* mesh = GetMesh(0)) {
        Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
        if (mesh->BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap()) != 0)
            palettesBuilt = 1;
    }
}

void gm0148::OnEventEnd(int phase)
{
    static_cast<void>(phase);
    SetBatchValue(0);
    if (cModelMesh* mesh = GetMesh(0))
        mesh->ReleasePalettes();
    palettesBuilt = 0;
}

void gm0148::StartTypeEffect(int type)
{
    const cTypeRow& row = RowOf(type);
    // A type without an effect leaves the handle alone, so type 2's effect 4 may run on into type
    // 3. Effects started on the mount are not kept in the handle, so a later KillAll on it does
    // not reach them.
    switch (row.way) {
    case cTypeRow::kHandle:
        // The handle holds one effect: the new one replaces it.
        effectHandle.KillAll(0);
        EspManager::CallEffectOnHandle(&effectHandle, kId, row.effect, &timeScaleHandle, this, 0, nullptr, 0);
        break;
    case cTypeRow::kOnMount:
        EspManager::CallEffectOnObject(kId, row.effect, &timeScaleHandle, this, 0, nullptr, 0);
        break;
    case cTypeRow::kEm0400:
        if (ObjHasEffectBank(kEm0400Bank) != 0) {
            EspManager::CallEffectOnObjectSub(kEm0400Bank, row.effect, kEm0400SubVariant, &timeScaleHandle, this, 0,
                                              nullptr, 0);
        } else if (em0400BankNoted == 0) {
            em0400BankNoted = 1;
            HwDebugPrint("[gm0148] em0400's bank is not registered: effect %d not played\n", row.effect);
        }
        break;
    default: break;
    }
}

void gm0148::PlayMotion(int type)
{
    lean = 0.0f;
    motionType = type;
    motionEnded = 0;
    ++motionStarts;
    const cTypeRow& row = RowOf(type);
    // Cleared before the new motion starts, so SetLeanWeights can't write into layers of the old
    // one. With a missing file the old motion plays on, but the new type is already recorded and
    // no effect starts.
    leanLayerA = leanLayerB = nullptr;
    const MotFile m = Gm0148Motion(row.motion);
    if (!m.IsValid()) {
        HwDebugPrint("[gm0148] motion %03x of type %d is missing\n", static_cast<unsigned>(row.motion), type);
        return;
    }
    motion.Play(m, row.blend, 0.0f, 1.0f, 0, 0);
    if (type == kStance) {
        const MotFile a = Gm0148Motion(kLayerA), b = Gm0148Motion(kLayerB);
        if (a.IsValid())
            leanLayerA = motion.AddLayer(a, 0.0f, 0);
        if (b.IsValid())
            leanLayerB = motion.AddLayer(b, 0.0f, 0);
    }
    StartTypeEffect(type);
}

void gm0148::SetLeanWeights(float a, float b)
{
    leanWeights[0] = a;
    leanWeights[1] = b;
    if (leanLayerA != nullptr)
        leanLayerA->weight = a;
    if (leanLayerB != nullptr)
        leanLayerB->weight = b;
}

void gm0148::DriveMotion()
{
    // Advances the motion on the driver's behalf and marks the frame, so that Update neither
    // advances it a second time nor drops back to rest.
    motion.Update();
    externalDriveFrame = 1;
}

void gm0148::StartRideEffect(int n)
{
    if (effectOn[n] != 0)
        return;
    EspManager::CallEffectOnObject(kId, n, &timeScaleHandle, this, KeyOf(n), this, 0);
    effectOn[n] = 1;
    ++effectStarts;
}

void gm0148::EndRideEffect(int n)
{
    if (effectOn[n] == 0)
        return;
    EspManager::EndByKey(kEffectFade, KeyOf(n), this, 0);
    effectOn[n] = 0;
    ++effectEnds;
}

void gm0148::UpdateRideEffects()
{
    if (motionType != kStance) {
        for (int n = 0; n < kRideEffects; ++n)
            EndRideEffect(n);
        return;
    }
    const float dx = centre.x - previousCentre.x, dy = centre.y - previousCentre.y, dz = centre.z - previousCentre.z;
    if (dx * dx + dy * dy + dz * dz > kMovingSq) {
        // The old effect must end before the new one starts: standing and moving share key 0, and
        // ending by key afterwards would fade the new one too. Moving means more than 0.1 units
        // since the last Update.
        EndRideEffect(kStill);
        StartRideEffect(kMoving);
    } else {
        EndRideEffect(kMoving);
        StartRideEffect(kStill);
    }
    // The gap between the two limits stops flicker: a lean of 0.35 starts the right effect, 0.2
    // keeps it, and 0.05 fades it out.
    if (lean > kLeanDead) {
        if (lean > kLeanStart)
            StartRideEffect(kLeanRight);
    } else if (lean < -kLeanDead) {
        if (lean < -kLeanStart)
            StartRideEffect(kLeanLeft);
    } else {
        // Both lean effects share key 1: one fade ends both.
        if (effectOn[kLeanLeft] != 0 || effectOn[kLeanRight] != 0) {
            EspManager::EndByKey(kEffectFade, 1, this, 0);
            ++effectEnds;
        }
        effectOn[kLeanLeft] = effectOn[kLeanRight] = 0;
    }
}

void gm0148::Update()
{
    if (OthersPaused())
        return;
    // Nobody drove the motion since the last Update. Going to rest also drops the lean and its
    // layers, and from here the mount sets its own speed from the time scale.
    if (externalDriveFrame == 0) {
        if (motionType != kRest) {
            lean = 0.0f;
            if (const MotFile rest = Gm0148Motion(0); rest.IsValid())
                motion.Play(rest, BlendOfType(kRest), 0.0f, 1.0f, 0, 0);
            leanLayerA = leanLayerB = nullptr;
            motionType = kRest;
            motionEnded = 0;
        }
        timeScale = timeScaleHandle.GetScale();
        motion.SetSpeed(timeScale);
        motionEnded = motion.GetMotion().IsValid() ? motion.Update() : 0;
    }
    externalDriveFrame = 0;
    UpdateRideEffects();
    previousCentre = centre;
}

void gm0148::PostUpdate()
{
    if (OthersPaused())
        return;
    UpdateAttach();
    UpdateMatrices();
    // The parent's state is copied first, so a cleared keepActiveFrame wins over an active parent.
    // The mark returns to 1 below, which means hiding the mount has to be asked for every frame.
    // Without a parent the active state is left as it is.
    if (cGameObj* parent = GetAttachParent()) {
        if (parent->IsActive() != 0)
            Activate();
        else
            Deactivate();
        if (keepActiveFrame == 0)
            Deactivate();
    }
    keepActiveFrame = 1;
}
