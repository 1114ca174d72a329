/*
 * Drives several independent stage devices; each loads a model and a collision mesh in Init and
 * then works from its per-frame calls. The motion players start operating at once: step 0 chooses
 * and starts a motion, step 1 advances it, and the cues are fired from the step just made. Others
 * react to their surroundings: one is active only near the player, one glides to a height set by
 * calls, one ties an effect to its own visibility. The last repeats a wait and a motion with a
 * sound cue. Setting step to 0 restarts the running action.
 */
#include "gimmick/gm03/gm03Devices.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "model/MotFile.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"
#include "obj/cObjSeqEvents.h"
#include "sound/SoundApi.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kOwnKeyWord = 0x80000000u;

MotFile PackMotion(const cDatPack& pack, int n)
{
    // A missing entry gives an empty MotFile, which callers must test before playing.
    const int i = pack.IndexByExt("mot", n);
    return i < 0 ? MotFile() : MotFile::Make(pack.GetData(i), pack.GetSize(i));
}

void FireCues(cObjMot& o)
{
    cObjSeqEvents events(o);
    // Reads the last motion step, so it belongs after StepMotion.
    o.motion.seq.FireEvents(&events, o.motion.GetLastStep());
}

// The frame's time scale, then one motion step.
void StepMotion(cGameObj& o)
{
    // Read anew each time and applied before the motion advances, so a change of time scale acts
    // in the same frame.
    o.timeScale = o.timeScaleHandle.GetScale();
    o.motion.SetSpeed(o.timeScale);
    o.motion.Update();
}

} // namespace

// ---- gm0303

int gm0303::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    motionSelector = 0;
    StartOperate();
    GimmickFlags |= KeepOperating;
    SetMeshFlag8(0);
    return 1;
}

void gm0303::Update()
{
    // Comes before the base update so that a new selection and its step 0 are already in place.
    CycleMotion();
    cGimmickObj::Update();
    UpdateMatrices();
}

void gm0303::CycleMotion()
{
    if ((gPadCombined.pressed & kCycleBit) == 0)
        return;
    motionSelector = (motionSelector + 1) % kMotions;
    step = 0;
}

void gm0303::ExecOperate()
{
    static constexpr const char* kPaths[kMotions] = {"gm0303.dat\\gm0303_000.mot", "gm0303.dat\\gm0303_001.mot",
                                                     "gm0303.dat\\gm0303_002.mot"};
    if (step == 0) {
        OnOperateBegin();
        if (motionSelector >= 0 && motionSelector < kMotions) {
            std::uint32_t size = 0;
            void* data = FindFile(kPaths[motionSelector], &size);
            const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
            if (m)
                motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        }
        // Set even when the file was missing, so the lookup is not repeated; the next block then
        // advances whatever motion is loaded in this same call.
        step = 1;
    }
    if (step == 1)
        StepMotion(*this);
    if (step != kStepEnd)
        FireCues(*this);
}

// ---- gm0304, gm0305

int gm0304::InitDevice(int collisionBone, float start)
{
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, collisionBone, 1);
    startFrame = start;
    motionIndex = 0;
    StartOperate();
    GimmickFlags |= KeepOperating;
    SetMeshFlag8(0);
    return 1;
}

int gm0304::Init()
{
    static constexpr float kStarts[4] = {0.0f, 120.0f, 240.0f, 360.0f};
    // Only the low two bits count: spawn word 6 gives index 2 and starts at frame 240.
    return InitDevice(-1, kStarts[spawnWordA & 3u]);
}

void gm0304::Update()
{
    cGimmickObj::Update();
    UpdateMatrices();
}

void gm0304::Operate(int cuesInStepTwo)
{
    if (step == 0) {
        OnOperateBegin();
        const MotFile m = PackMotion(ownPack, motionIndex);
        const int s = ownPack.IndexByExt("seq", motionIndex);
        if (m) {
            // The sequence with the motion's index is optional; without one, null and size 0 are
            // passed.
            motion.PlaySeq(m, s < 0 ? nullptr : ownPack.GetData(s), s < 0 ? 0 : ownPack.GetSize(s), 0.0f, startFrame,
                           1.0f, 0, 0);
            // Advances only once a motion was found, so a missing one is looked up again on the
            // next call.
            step = 1;
        }
        StepMotion(*this);
    } else if (step == 1) {
        StepMotion(*this);
    }
    // gm0304 passes 0 and goes quiet at kStepEnd; gm0305 passes 1 and fires in every step.
    if (cuesInStepTwo != 0 || step != kStepEnd)
        FireCues(*this);
}

void gm0304::ExecOperate()
{
    Operate(0);
}

int gm0305::Init()
{
    // Variants start 40 frames apart, so variant 3 begins at frame 120.
    return InitDevice(0, static_cast<float>(variant) * 40.0f);
}

void gm0305::ExecOperate()
{
    Operate(1);
}

// ---- gm0306

int gm0306::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    StartOperate();
    GimmickFlags |= KeepOperating;
    return 1;
}

void gm0306::Update()
{
    // Without a player the device keeps its last state.
    if (gPlayer != nullptr) {
        const D3DXVECTOR4& c = gPlayer->centre;
        const D3DXVECTOR4& p = Position();
        const float dx = c.x - p.x, dy = c.y - p.y, dz = c.z - p.z;
        if (dx * dx + dy * dy + dz * dz < kNearSquared)
            Activate();
        else
            Deactivate();
    }
    cGimmickObj::Update();
    UpdateMatrices();
}

// ---- gm0325

int gm0325::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    Deactivate();
    UpdateMatrices();
    baseHeight = targetHeight = kBase;
    glideStep = 0.0f;
    LoadEffectBank(0x50325, "gm0325");
    EspManager::CallEffectOnObject(0x50325, 0, &timeScaleHandle, this, static_cast<int>(kOwnKeyWord), nullptr, 0);
    spare = 0;
    raiseCount = 0;
    Scale() = D3DXVECTOR4(1.2f, 1.2f, 1.2f, 1.0f);
    if (mesh != nullptr)
        mesh->OrAttrWordChain(32);
    return 1;
}

void gm0325::Raise(float amount)
{
    // Amounts add to the target, not to the present height, so two calls during one glide both
    // count. A negative amount lowers it, but never below baseHeight.
    targetHeight = std::clamp(targetHeight + amount, baseHeight, baseHeight + kRange);
    ++raiseCount;
    // If the device is already at the target, the upward step overshoots once and Glide puts it
    // straight back.
    glideStep = targetHeight < Position().y ? -kGlide : kGlide;
    HwDebugPrint("[gm0325] water target %.4f\n", static_cast<double>(targetHeight));
}

void gm0325::Glide()
{
    if (glideStep == 0.0f)
        return;
    float& y = Position().y;
    y += glideStep;
    // The sign of the step tells which side counts as past the target; snapping to it stops any
    // overshoot.
    if ((glideStep > 0.0f && y >= targetHeight) || (glideStep < 0.0f && y <= targetHeight)) {
        y = targetHeight;
        glideStep = 0.0f;
    }
}

void gm0325::PreUpdate()
{
    Glide();
    ClearLastHit();
}

float gm0325::GetRaiseRatio() const
{
    // Gives 0 at baseHeight, 0.5 halfway and 1 at the top of the range, following the actual
    // height during a glide.
    return 1.0f - (baseHeight + kRange - const_cast<gm0325*>(this)->Position().y) * (1.0f / kRange);
}

void gm0325::Release()
{
    cRoomObj::Release();
    EspManager::KillByKey(0, nullptr, 0);
}

// ---- gm0328

int gm0328::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    LoadEffectBank(0x50328, "gm0328");
    UpdateMatrices();
    effect1Running = 0;
    return 1;
}

void gm0328::PreUpdate()
{
    const bool live = IsActive() != 0 && IsShown() != 0;
    // Acts only when the state changes; without effect1Running the effect would be started again
    // every frame.
    if (effect1Running != 0 && !live) {
        EspManager::KillByKey(1, this, 0);
        effect1Running = 0;
    } else if (effect1Running == 0 && live) {
        EspManager::CallEffectOnObject(0x50328, 1, &timeScaleHandle, this, 1, this, 0);
        effect1Running = 1;
    }
    ClearLastHit();
}

void gm0328::EndEffect2()
{
    EspManager::EndByKey(60.0f, 2, this, 0);
}

void gm0328::StartEffects()
{
    EspManager::CallEffectOnObject(0x50328, 0, &timeScaleHandle, this, 0, this, 0);
    // Key 2 with this object as owner is what EndEffect2 uses to find the effect.
    EspManager::CallEffectOnObject(0x50328, 2, &timeScaleHandle, this, 2, this, 0);
}

// ---- gm032b

namespace {
using LoopActions = ObjActionTable<gm032b, 2, eActionGuard::kNoGuard>;
}

int gm032b::Init()
{
    if (InitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    DisableCollision();
    SetAction(kModeNormal, 1, 0, 0);
    jumped = spare = 0;
    return 1;
}

void gm032b::Update()
{
    static constexpr LoopActions::Handler kTable[LoopActions::kCount] = {&gm032b::ActIdle, &gm032b::ActLoop};
    LoopActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm032b::ActIdle()
{
    if (step == 0) {
        spare = 0;
        step = 1;
    }
}

void gm032b::ActLoop()
{
    // After JumpAhead the start and the wait are skipped, so the motion plays on from the frame
    // set there.
    if (jumped != 0 && step < 2)
        step = 2;
    if (step == 0) {
        const MotFile m = PackMotion(ownPack, static_cast<int>(spawnWordA));
        if (!m)
            return;
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        waitCounter = 0.0f;
        step = 1;
        return;
    }
    if (step == 1) {
        // Counts calls and ignores the time scale, unlike the motion itself.
        waitCounter += 1.0f;
        if (waitCounter >= kWaitFrames)
            step = 2;
        return;
    }
    if (step == 2) {
        const float before = motion.GetFrame();
        motion.SetSpeed(timeScaleHandle.GetScale());
        const int ended = motion.Update();
        const float at = jumped != 0 ? kJumpedCueFrame : kCueFrame;
        // Fires on crossing the frame, not on landing on it: for a cue at 100, a step from 99.5 to
        // 100.5 fires once and the next does not.
        if (before < at && motion.GetFrame() >= at) {
            SoundPlaySe("gm032b", 0);
            ++cuesPlayed;
            HwDebugPrint("[gm032b] cue at %.0f\n", static_cast<double>(at));
        }
        // Starts the wait and motion over, except after a jump, when the motion is left at its
        // end.
        if (ended != 0 && jumped == 0)
            step = 0;
        // Checked after the restart so that the stop flag wins when both fall in one frame.
        if (GameFlags::Test(ObjFlags::kAppWord, kStopFlag))
            step = 3;
        return;
    }
    if (step == 3)
        Deactivate();
}

void gm032b::JumpAhead()
{
    // Works once only, and not before ActLoop has started a motion, as there would be no frame to
    // move.
    if (jumped != 0 || !motion.GetMotion())
        return;
    motion.SetFrame(kJumpFrame);
    jumped = 1;
}
