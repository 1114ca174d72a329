// gm053c, room r520's spin pole.

#include "gimmick/gm05/gm053c.h"

#include "camera/CameraObjectRequests.h"
#include "esp/EspCallEffect.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <algorithm>
#include <bit>

namespace {

using PoleActions = ObjActionTable<gm053c, gm053c::kActionCount, eActionGuard::kNoGuard>;

// Turns the player's spinning of a pole into a gauge stored as one bone's x translation, and
// drives gears, a looping effect and cue, and pad vibration from it. Update first drains queued
// input, then SpinStep moves the gauge, and last the current action's handler runs. Idle and held
// alternate by whether the player's view names this pole. Charged, launch and reset are ordered
// through SetSwitch; SpinStep is skipped during them because they set the gauge themselves.
constexpr float kGear1Rate = 0.0034906585f, kGear23Rate = -0.0052359877f;
constexpr std::uint32_t kMeshDrawFlag = 0x2000;
constexpr float kLaunchStart = 0.1f, kLaunchAccel = 0.001f, kLaunchMax = 0.2f;
constexpr float kPoleMainFade = 60.0f, kPoleLoopFade = 30.0f;

} // namespace

int gm053c::Init()
{
    Done = 0;
    LoopCue = 0;
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    SetupGears();
    LoadEffectBank(kId, "gm053c");
    MainEffectOn = 1;
    EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
    if (cModelMesh* m = GetMesh(1)) {
        m->SetFlags(kMeshDrawFlag, 1);
        m->SetSortBias(0);
    }
    return 1;
}

void gm053c::SetupGears()
{
    Gear1 = GetBone(1);
    Gear2 = GetBone(2);
    Gear3 = GetBone(3);
    Gear1Rate = kGear1Rate;
    Gear2Rate = Gear3Rate = kGear23Rate;
}

void gm053c::SetDriveInput(float speed)
{
    // The queue carries integers, so the float travels as its bit pattern and ApplyCommand casts
    // it back. A numeric conversion would lose the fraction, turning 0.5 into 0.
    ObjCommandQueue::PushNextFrame(this, kCmdSpinInput, std::bit_cast<std::int32_t>(speed));
}

void gm053c::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCmdSpinInput)
        SetSpinInput(std::bit_cast<float>(value));
}

// The bone itself holds the value, so moving the gauge also moves the model. Without the bone this
// reads 0 and SetGauge does nothing.
float gm053c::Gauge()
{
    const cModelNode* b = GetBone(kGaugeBone);
    return b != nullptr ? b->translation.x : 0.0f;
}

void gm053c::SetGauge(float x)
{
    if (cModelNode* b = GetBone(kGaugeBone))
        b->translation.x = x;
}

bool gm053c::IsPlayerHolding() const
{
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && view->SpinningPole() == this;
}

void gm053c::TurnGears(float d)
{
    drive = d;
    // Gear 1 turns against the other two: a drive of 2 gives it 0.4 degrees per update and them
    // -0.6. A missing bone is skipped.
    for (auto [gear, rate] : {std::pair{Gear1, Gear1Rate}, std::pair{Gear2, Gear2Rate}, std::pair{Gear3, Gear3Rate}})
        if (gear != nullptr)
            gear->rotation.x = WrapAngle(gear->rotation.x + rate * d);
}

void gm053c::StopLoop(float frames)
{
    // LoopOn makes repeated calls harmless, which SpinStep relies on: it calls this on each update
    // without drive.
    if (LoopOn == 0)
        return;
    LoopOn = 0;
    EspManager::KillByKey(kLoopEffect, this, 0);
    if (LoopCue != 0)
        ObjSoundStop(LoopCue, frames);
    LoopCue = 0;
}

void gm053c::SpinStep()
{
    // Grip climbs while held and falls after release, so the drive builds up and dies away instead
    // of jumping.
    Grip = Held != 0 ? std::min(Grip + kGripStep, 1.0f) : std::max(Grip - kGripStep, 0.0f);
    float d = SpinInput * Grip;
    if (GetBone(kGaugeBone) != nullptr) {
        float gauge = Gauge();
        if (Held != 0 && d != 0.0f) {
            gauge += d * kFill;
            if (gauge > kFull) {
                gauge = kFull;
                // Set only when the gauge would pass kFull, not on merely reaching it. Draining
                // afterwards doesn't clear it.
                Done = 1;
            }
        } else {
            gauge -= kDrain;
            // While the gauge drains, the gears run on kBackDrive instead of the input. At empty
            // the drive becomes 0, which also stops the loop below.
            d = kBackDrive;
            if (gauge < 0.0f) {
                gauge = 0.0f;
                d = 0.0f;
            }
        }
        SetGauge(gauge);
    }
    if (d != 0.0f) {
        // The loop's effect and cue start once, while the vibration is asked for again on each
        // driven update.
        if (LoopOn == 0) {
            LoopOn = 1;
            EspManager::CallEffectOnObject(kRoomBank, kLoopEffect, &timeScaleHandle, this, kLoopEffect, this, 0);
            LoopCue = static_cast<std::uint32_t>(PlaySe(kLoopCue, kGaugeBone, 0.0f));
        }
        SetPadVibration(0, 0.1f, 0.5f, 30, 0);
    } else {
        StopLoop(kPoleLoopFade);
    }
    TurnGears(d);
}

void gm053c::PullCamera()
{
    CameraObjectRequests::cPull pull;
    pull.distance = 18.0f;
    pull.distanceSpeed = 0.05f;
    pull.pitch = -0.20943952f;
    pull.pitchLimit = 0.7853982f;
    CameraObjectRequests::AskPull(pull);
}

void gm053c::Update()
{
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    ObjCommandQueue::DrainInto(*this);
    if (!IsAction(0, kCharged) && !IsAction(0, kLaunch) && !IsAction(0, kReset))
        SpinStep();
    static constexpr PoleActions::Handler kTable[kActionCount] = {&gm053c::ExecIdleStep, &gm053c::ExecHeld,
                                                                  &gm053c::ExecCharged, &gm053c::ExecLaunch,
                                                                  &gm053c::ExecReset};
    PoleActions::RunEntry(*this, kTable);
    if (Held != 0)
        PullCamera();
}

void gm053c::ExecIdle()
{
    if (step == 0) {
        Held = 0;
        step = 1;
    }
    // The pole only offers the action; it becomes held once the player's view reports spinning it.
    OfferPolePrompt(this);
    if (IsPlayerHolding())
        SetAction(0, kHeld, 0, 0);
}

void gm053c::OfferPolePrompt(gm053c* pole)
{
    if (cPlayerView* view = MainPlayerView(); view != nullptr && pole != nullptr)
        view->OfferFieldAction(pole, kPrompt);
}

void gm053c::ExecHeld()
{
    if (step == 0) {
        Held = 1;
        step = 1;
        // The first held pass only sets Held, which SpinStep reads from the next update on. The
        // test for letting go waits for a later pass.
        return;
    }
    if (gPlayer == nullptr || !IsPlayerHolding())
        SetAction(0, kIdle, 0, 0);
}

void gm053c::ExecCharged()
{
    if (step == 0) {
        SetGauge(kFull);
        // SpinStep no longer runs in this action, so the loop has to be stopped here.
        StopLoop(kPoleLoopFade);
        step = 1;
    }
    TurnGears(2.0f);
}

void gm053c::ExecLaunch()
{
    if (step == 0) {
        if (MainEffectOn == 0) {
            MainEffectOn = 1;
            EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
        }
        SetGauge(kFull);
        LaunchSpeed = kLaunchStart;
        step = 1;
    } else if (step == 1) {
        // The gauge rises by 0.1, then 0.101 and so on, up to 0.2 per update. Once it reaches
        // kLaunched, step 2 leaves it there while the gears keep turning.
        SetGauge(Gauge() + LaunchSpeed);
        LaunchSpeed = std::min(LaunchSpeed + kLaunchAccel, kLaunchMax);
        if (Gauge() >= kLaunched)
            step = 2;
    }
    TurnGears(2.0f);
}

void gm053c::ExecReset()
{
    if (step == 0) {
        SetGauge(kLaunched);
        if (MainEffectOn == 0)
            EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
        // Marked off so that a later launch starts the main effect again.
        MainEffectOn = 0;
        EspManager::EndByKey(kPoleMainFade, 0, this, 0);
        step = 1;
    }
    TurnGears(2.0f);
}

void gm053c::SetSwitch(int value)
{
    switch (value) {
    case 0:
        ShowAllMeshes();
        SetAction(0, kCharged, 0, 0);
        break;
    case 1:
        ShowAllMeshes();
        SetAction(0, kLaunch, 0, 0);
        break;
    case 2: SetAction(0, kReset, 0, 0); break;
    // Hides the meshes but leaves the action running. Values without a case are ignored.
    case 5: HideAllMeshes(); break;
    default: break;
    }
}

void gm053c::Release()
{
    // Ends the loop before the base class releases the object, cutting the cue at once where
    // StopLoop's other callers fade it over 30 frames.
    if (LoopOn != 0) {
        LoopOn = 0;
        EspManager::KillByKey(kLoopEffect, this, 0);
        if (LoopCue != 0)
            ObjSoundStop(LoopCue, 0.0f);
        LoopCue = 0;
    }
    cCatalogueObj<cGimmickObj>::Release();
}

int gm053c::IsGearReady(const cObj* gimmick)
{
    // Null or another kind of object answers 0, so the caller needn't check first.
    if (gimmick == nullptr || gimmick->objId != kId)
        return 0;
    const auto* g = dynamic_cast<const gm053c*>(gimmick);
    return g != nullptr && g->IsDone() != 0 ? 1 : 0;
}
