/*
 * Holds a shutter that rises open with repeating cues, a figure that turns to watch the player or
 * an enemy, and several simpler model props. Each Init returns 0 before setting its own fields
 * when its base or model load fails. The objects that use scaled time join the same channel in
 * Init, and their Update reads the scale before moving anything. Matrices are rebuilt after a
 * position changes, so code that reads a bone's world matrix earlier in an update sees the last
 * rebuild.
 */
#include "gimmick/gm01/gm01be.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "model/MotFile.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/Player.h"
#include "obj/cLookAtCtrl.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/BattleEntries.h"
#include "state/TimeScale.h"

#include <algorithm>

namespace {

using ShutterActions = ObjActionTable<gm01be, gm01be::kActionCount>;

constexpr int kSetPieceChannel = 3;
constexpr int kShutterHoldWord = 6;
constexpr std::uint32_t kShutterHoldBit = 0x10000000u;
constexpr const char* kShutterMeshes[3] = {"shutter_00", "shutter_01", "shutter_02"};
constexpr std::uint32_t kWatcherMirrorFlag = 2;

// A model from two registry paths through the motion player's loader; 0
// when a file is missing or the load fails.
int LoadModelPaths(cObjMot& object, const char* wmbPath, const char* wtbPath)
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(wmbPath, &wmbSize);
    const void* wtb = FindFile(wtbPath, &wtbSize);
    // The order of the tests matters: LoadModel is not called unless both files were found.
    return wmb != nullptr && wtb != nullptr && object.LoadModel(wmb, wmbSize, wtb, wtbSize) != 0 ? 1 : 0;
}

// The point of bone 4, or the centre without it.
D3DXVECTOR4 TargetPoint(cGameObj& object)
{
    D3DXVECTOR4 out;
    if (object.AimPoint(gm01c6::kTargetBone, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), &out) == 0)
        out = object.centre;
    return out;
}

} // namespace

// ---- gm01be

int gm01be::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm01be");
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(kSetPieceChannel);
    cueFlag = 0;
    cueTimer = 0.0f;
    cueCount = 0;
    UpdateMatrices();
    return 1;
}

void gm01be::Update()
{
    static constexpr ShutterActions::Handler kTable[kActionCount] = {&gm01be::ActClosed, &gm01be::ActOpen};
    timeScale = timeScaleHandle.GetScale();
    ShutterActions::RunEntry(*this, kTable);
    // Visibility is worked out afresh on each update. A mesh is hidden when its bone is missing or
    // not below kShowBelow, judged by the heights of the last UpdateMatrices, as this update's
    // comes after the loop.
    ShowAllMeshes();
    for (int b = 0; b < 3; ++b) {
        const cModelNode* bone = GetBone(b);
        if (bone == nullptr || !(bone->world._42 < kShowBelow))
            HideMeshesByName(kShutterMeshes[b]);
    }
    UpdateMatrices();
}

void gm01be::PostUpdate()
{
    if (!GameFlags::Test(kShutterHoldWord, kShutterHoldBit))
        UpdateMatrices();
}

void gm01be::SetBoneOffset(float y)
{
    // Replaces the bone's offset and does not add to it, so callers pass the full height each
    // time.
    if (cModelNode* bone = GetBone(0))
        bone->translation = D3DXVECTOR4(0.0f, y, 0.0f, bone->translation.w);
}

void gm01be::ActClosed()
{
    if (step == 0) {
        SetBoneOffset(0.0f);
        step = 1;
    }
}

void gm01be::ActOpen()
{
    // The offset is relative to the object, so its own height is taken off: an object at y 3
    // raises the bone by kOpenHeight - 3.
    const float full = kOpenHeight - Position().y;
    if (step == 0) {
        PlaySe(0, -1, 0.0f);
        counter = 0.0f;
        SetBoneOffset(0.0f);
        cueFlag = 1;
    }
    if (step <= 1) {
        // Step 0 falls through to here, so the first write is 0. The counter is raised after the
        // write, which leaves the ramp just short of full; step 2 sets the exact height on the
        // next update.
        SetBoneOffset(full * (counter / kOpenFrames));
        counter += 1.0f;
        step = counter >= kOpenFrames ? 2 : 1;
    } else if (step == 2) {
        PlaySe(1, -1, 0.0f);
        EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, -1, nullptr, 0);
        SetBoneOffset(full);
        step = 3;
    }
    LoopCues();
}

void gm01be::LoopCues()
{
    if (cueFlag == 0)
        return;
    // The exact comparison works because the timer is assigned 0.0f at the end of a period,
    // dropping any remainder. The last cue clears cueFlag, and later calls return at once.
    if (cueTimer == 0.0f) {
        PlaySe(2, -1, 0.0f);
        if (++cueCount >= kLoopCues)
            cueFlag = 0;
    }
    cueTimer += timeScale;
    if (cueTimer >= kCuePeriod)
        cueTimer = 0.0f;
}

// ---- gm01c6

cLookAtCtrl* gm01c6::LookAt() const
{
    return static_cast<cLookAtCtrl*>(ObjClassMember(*this, ObjMem::LookAtCtrl, 0));
}

int gm01c6::Init()
{
    if (InitModel() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(kSetPieceChannel);
    variantCopy = variant;
    SetAction(kModeNormal, 0, 0, 0);
    if (cLookAtCtrl* look = LookAt()) {
        look->Set(this, kHeadBone, -1);
        look->SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), kYawLimit, kPitchLimit);
        // Random speed and step limits make figures turn differently; maxStep lies between half a
        // degree and one degree in radians.
        look->speed = gRandom.RangeFloat(0.02f, 0.06f);
        look->maxStep = gRandom.RangeFloat(0.008726646f, 0.01745329f);
    }
    return 1;
}

bool gm01c6::LookTarget(D3DXVECTOR4* out) const
{
    // A missing or retired enemy falls back to the player. Without a player the result is false
    // and out is not written.
    if (choice == 1) {
        if (cGameObj* enemy = FindEnemyInSet(kEm1001, 0); enemy != nullptr && !enemy->IsRetired()) {
            *out = TargetPoint(*enemy);
            return true;
        }
    }
    if (gPlayer == nullptr)
        return false;
    *out = TargetPoint(*gPlayer);
    return true;
}

void gm01c6::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    if (action == 0 && step == 0) {
        std::uint32_t size = 0;
        void* data = FindFile("gm01c6.dat\\gm01c6_000.mot", &size);
        const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
        PlayMotionPhased(&m, kFramesPerPhase, kPhases, serial % kPhases == 0 ? kWatcherMirrorFlag : 0);
        motion.SetSpeed(timeScale);
        step = 1;
    }
    motion.Update();
    // Counts updates, not scaled time, so a choice lasts 300 to 600 updates even in slow motion.
    if (--choiceTimer <= 0) {
        choice = gRandom.RangeInt(0, 1);
        choiceTimer = gRandom.RangeInt(300, 600);
    }
    if (cLookAtCtrl* look = LookAt()) {
        D3DXVECTOR4 target;
        if (LookTarget(&target))
            look->Update(target, true);
    }
}

// ---- gm01c9

int gm01c9::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, 0, 1);
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kSetPieceChannel);
    return 1;
}

// ---- gm01ca

int gm01ca::Init()
{
    if (LoadModelPaths(*this, "gm01ca.dat\\gm01ca.wmb", "gm01ca.dat\\gm01ca.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kSetPieceChannel);
    speed = 0.0f;
    upper = kUpper;
    restart = kRestart;
    ShowRandomLook();
    fadeAlpha = 1.0f;
    return 1;
}

void gm01ca::ShowRandomLook()
{
    look = static_cast<std::int32_t>(gRandom.RangeUInt(0, kLooks - 1));
    HideAllMeshes();
    ShowMesh(look);
}

void gm01ca::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (TestStateBits(0x1) != 0)
        Deactivate();
    else
        Activate();
    motion.SetSpeed(timeScale * kTuning);
    // Bit 0x2 stops the motion and its root movement, but the fade and the rise below go on.
    if (TestStateBits(0x2) == 0) {
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
    fadeAlpha = std::min(1.0f, fadeAlpha + kFadeStep);
    SetAlpha(fadeAlpha);
    Position().y += speed * timeScale;
    if (Position().y > upper) {
        // Keeps the overshoot, so the spacing between objects survives the wrap: with upper 10 and
        // restart -5, a height of 10.2 becomes -4.8. The new look then fades in from 0.
        Position().y = Position().y - upper + restart;
        ShowRandomLook();
        fadeAlpha = 0.0f;
    }
    UpdateMatrices();
}

// ---- gm01cb, gm01cc, gm01cd

int gm01cb::Init()
{
    if (LoadModelPaths(*this, "gm01cb.dat\\gm01cb.wmb", "gm01cb.dat\\gm01cb.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kSetPieceChannel);
    return 1;
}

void gm01cb::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    if (TestStateBits(0x1) != 0)
        Deactivate();
    else
        Activate();
    UpdateMatrices();
}

// ---- gm01ce

int gm01ce::Init()
{
    if (LoadModelPaths(*this, "core.dat\\et0001.wmb", "core.dat\\et0001.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kSetPieceChannel);
    // A negative index means the pack has no such member. bankRegistered records that this object
    // registered the bank, and Release gives it back only then.
    if (const int member = ownPack.IndexByExt("eff", 0); member >= 0) {
        ObjRegisterEffectBank(kId, "gm01ce", ownPack.GetData(member), ownPack.GetSize(member));
        bankRegistered = 1;
    }
    Deactivate();
    return 1;
}

void gm01ce::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (action == 0) {
        EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, kEffectKey, this, 0);
        action = 1;
    }
    Position().y += kRise * timeScale;
    // Without a player the object keeps rising and is not retired here.
    if (gPlayer != nullptr && Position().y - gPlayer->Position().y > kAbovePlayer)
        Retire();
}

void gm01ce::Release()
{
    cGameObj::Release();
    // The effect is ended before its bank is released. Clearing the flag afterwards keeps a second
    // call from releasing the bank twice.
    EspManager::KillByKey(kEffectKey, this, 0);
    if (bankRegistered != 0)
        ObjReleaseEffectBank(kId, 0);
    bankRegistered = 0;
}

// ---- gm01f0 to gm01ff

int gm01f0::Init()
{
    // Only the motion base is initialised, with no model load here.
    if (cObjMot::Init() == 0)
        return 0;
    ownWord = 0;
    return 1;
}
