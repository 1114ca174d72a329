// The player's four motion layers over its main motion: A the accessory
// pose with its small state machine, B the overlay, C the face and D the
// secondary one-off motions that the rest motion follows.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "player/side/costume/cCostumePart.h"
#include "prop/paired/et0062.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "state/WeaponSetState.h"

namespace {

constexpr char kRestA[] = "pl0010.dat\\pl0010_910.mot";
constexpr char kRestC[] = "pl0010.dat\\pl0010_922.mot";
constexpr char kBlinkC[] = "pl0010.dat\\pl0010_920.mot";
constexpr char kRestD[] = "pl0010.dat\\pl0010_c00.mot";
constexpr char kCostumeMotion[] = "pl0010.dat\\pl0023_000.mot";
// The row is the value OverlayGroup returns, 0 or 1. Each path must fit 32 bytes including its
// terminator.
constexpr char kOverlayA[2][32] = {"pl0010.dat\\pl0010_930.mot", "pl0010.dat\\em1000_000.mot"};
constexpr char kOverlayB[2][32] = {"pl0010.dat\\pl0010_931.mot", "pl0010.dat\\em1000_001.mot"};

// The accessory layer's entry states (even) and their motions.
struct cAccessoryEntry {
    std::int32_t state;
    const char* motion;
};
// An entry state lasts for part of one step: its motion starts and the state moves to the odd one
// after it, which waits. States 4 and 14 share motion 912, so the raised pose looks the same
// whether it was reached from rest or from the timed pose.
constexpr cAccessoryEntry kAccessoryEntries[] = {
    {0, kRestA},
    {2, "pl0010.dat\\pl0010_911.mot"},
    {4, "pl0010.dat\\pl0010_912.mot"},
    {6, "pl0010.dat\\pl0010_913.mot"},
    {8, "pl0010.dat\\pl0010_915.mot"},
    {10, "pl0010.dat\\pl0010_916.mot"},
    {12, "pl0010.dat\\pl0010_918.mot"},
    {14, "pl0010.dat\\pl0010_912.mot"},
    {16, "pl0010.dat\\pl0010_919.mot"},
    {18, "pl0010.dat\\pl0010_917.mot"},
};
// One past the highest waiting state, 19. It bounds the state check and sizes the next-state
// table, so a new pair of states needs all three tables kept in step.
constexpr int kAccessoryStates = 20;
constexpr float kAccessoryHoldFrames = 15.0f;
constexpr int kRaiseWord = 18;
constexpr std::uint32_t kRaiseBit = 1u << 14;
constexpr int kNoRaiseRooms[] = {0x1b0, 0x1c0};
constexpr int kAppWord = 2;
constexpr std::uint32_t kAppDefaultsBits = 0x40000000u | 0x2000000u;

// The special-prop kinds that replace the accessory layer's outputs.
struct cPropOutputs {
    std::int32_t first, last;
    float values[pl0000::kAccessoryOutputs];
};
// Both ends of a range are included. Kinds in the gaps, such as 35 or 49, and kind 0 match no row
// and leave the defaults in place.
constexpr cPropOutputs kPropOutputs[] = {
    {29, 30, {25, 3, 1, 1}},  {33, 34, {25, 3, 1, 1}},  {36, 42, {25, 3, 1, 1}},  {43, 44, {11, 8, 22, 1}},
    {47, 48, {11, 8, 22, 1}}, {50, 56, {11, 8, 22, 1}}, {57, 60, {10, 11, 13, 1}}, {62, 68, {10, 11, 13, 1}},
};

// The costumes whose overlay motions are the first pair.
constexpr std::uint32_t kOverlayFirstGroup[] = {0x10000, 0x10080, 0x10081, 0x10082, 0x10083,
                                                0x10085, 0x10087, 0x10089, 0x1008a};
constexpr std::uint32_t kOverlayRangeFirst = 0x10025, kOverlayRangeLast = 0x10030;

// A missing file gives an empty MotFile, which tests false; callers check that instead of a
// pointer.
MotFile FindMotion(const char* path)
{
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile{};
}

// On a missing file the layer is left untouched, so whatever it was playing carries on.
bool PlayFile(cMotion& layer, const char* path, float start)
{
    const MotFile m = FindMotion(path);
    if (!m)
        return false;
    layer.Play(m, 0.0f, start, 1.0f, 0, 0);
    return true;
}

// 0 the first overlay pair, 1 the second costume group's, -1 none.
int OverlayGroup(std::uint32_t costume)
{
    for (std::uint32_t id : kOverlayFirstGroup)
        if (id == costume)
            return 0;
    // Both ends are included, so 0x10025 and 0x10030 themselves use the first pair.
    if (costume >= kOverlayRangeFirst && costume <= kOverlayRangeLast)
        return 0;
    return pl0000::IsSecondCostumeGroup(costume) ? 1 : -1;
}

} // namespace

// States 2 to 5 are the raise from rest and its hold, 12 to 15 the raise from the timed pose and
// its hold. Lowering states such as 6 and 16 do not count, so the effect tied to this test ends as
// the lowering begins.
bool pl0000::IsRaisedPose(int state)
{
    return (state >= 2 && state <= 5) || (state >= 12 && state <= 15);
}

// Binds the layers before anything is played on them and puts the state machines at their start.
// The scene heap is preferred, with the default heap as fallback.
void pl0000::BindMotionLayers()
{
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    if (heap == nullptr)
        heap = Hw::GetDefaultHeap();
    for (cMotion& layer : mMotionLayer)
        layer.Bind(this, heap);
    layerState[kLayerA] = layerState[kLayerB] = layerState[kLayerC] = 0;
    layerDPendingRest = layerDActive = 0;
    for (int i = 0; i < kAccessoryOutputs; ++i)
        accessoryOutput[i] = accessoryDefaults[i];
    // Layer B has no rest motion, so it stays without one until an overlay is requested. The
    // others are updated once here, ahead of their first regular step.
    const char* rest[kMotionLayers] = {kRestA, nullptr, kRestC, kRestD};
    for (int i = 0; i < kMotionLayers; ++i)
        if (rest[i] != nullptr && PlayFile(mMotionLayer[i], rest[i], 0.0f))
            mMotionLayer[i].Update();
    if (mCostumeId == static_cast<std::int32_t>(kCostumeWithOwnMotion))
        PlayFile(mCostumeMotion, kCostumeMotion, 0.0f);
}

void pl0000::StepCostumeMotion()
{
    if (mCostumeId != static_cast<std::int32_t>(kCostumeWithOwnMotion))
        return;
    // The speed is copied from the main motion, not from timeScale, so the costume's motion keeps
    // pace when the main motion is sped up or slowed.
    mCostumeMotion.SetSpeed(motion.GetSpeed());
    mCostumeMotion.Update();
}

// pl0000::StepAccessoryLayer. In: the raised sources, the pose timers, the
// last special-prop kind. Out: layer A's state and pose, its four outputs.
void pl0000::StepAccessoryLayer()
{
    mAccessoryRaised =
        AnyPairedPropBusy() != 0 || GameFlags::Test(kRaiseWord, kRaiseBit) || costumeRaise != 0 ? 1 : 0;
    // The room check comes after the sources are combined, so it overrules all of them.
    for (int room : kNoRaiseRooms)
        if (SceneManager::GetRoomId() == room)
            mAccessoryRaised = 0;
    const bool raised = mAccessoryRaised != 0;
    const bool timers = poseTimer[0] > 0.0f || poseTimer[1] > 0.0f || poseTimer[2] > 0.0f;
    cMotion& layer = mMotionLayer[kLayerA];
    layer.SetSpeed(timeScale);
    // A reference, so the transitions below are already visible to StepRaisedEffect and to the
    // output choice later in the same step.
    std::int32_t& state = layerState[kLayerA];
    if (state >= 0 && state < kAccessoryStates) {
        // Entry and waiting are handled in one call: state 2 starts motion 911, becomes 3 and is
        // updated at once. Starting the motion in the even state keeps it from restarting on later
        // steps.
        if (state % 2 == 0) {
            for (const cAccessoryEntry& e : kAccessoryEntries)
                if (e.state == state)
                    PlayFile(layer, e.motion, 0.0f);
            if (state == 4 || state == 14) {
                accessoryHold = kAccessoryHoldFrames;
                // Motion 912 starts: a ribbon's mesh 17 glows for the frame.
                if (cCostumePart* part = AsCostumePart(mCompanionPart))
                    part->glowMeshD = 1;
            }
            ++state;
        }
        const int ended = layer.Update();
        switch (state) {
        case 1:
            mLastPropKind = 0;
            // Raising wins over the timed pose when both are wanted. After state 0 this runs in
            // the same call, so a reset layer can leave rest within one step.
            state = raised ? 2 : timers ? 8 : 1;
            break;
        case 5:
        case 15:
            // The hold counts down in scaled time, starting in the step that enters the pose. At
            // timeScale 1 the 15 frames are used up on the 15th step, at 0.5 on the 30th. The pose
            // then still waits until nothing asks for it to be raised.
            if (accessoryHold > 0.0f)
                accessoryHold -= timeScale;
            if (accessoryHold <= 0.0f && !raised)
                state = timers ? 16 : 6;
            break;
        case 11:
            // Clearing the kind here and in state 1 drops the prop's output values once the layer
            // has settled, so a later raise does not reuse them.
            mLastPropKind = 0;
            if (raised)
                state = 12;
            else if (!timers)
                state = 18;
            break;
        case 3:
        case 7:
        case 9:
        case 13:
        case 17:
        case 19:
            if (ended != 0) {
                // Indexed by the waiting state whose motion ended: 3 leads to 4, 9 and 17 to 10,
                // 13 to 14, while 7 and 19 return to rest through 0.
                static constexpr std::int32_t kNext[kAccessoryStates] = {0, 0, 0, 4, 0, 0, 0, 0, 0, 10,
                                                                         0, 0, 0, 14, 0, 0, 0, 10, 0, 0};
                state = kNext[state];
            }
            break;
        default:
            break;
        }
    }
    // Runs after the transitions, so the effect starts in the step that chooses state 2 or 12,
    // before that state's motion is played.
    StepRaisedEffect();
    // The defaults are written first on every step, so an override lasts just as long as its
    // conditions hold.
    for (int i = 0; i < kAccessoryOutputs; ++i)
        accessoryOutput[i] = accessoryDefaults[i];
    const bool defaults = GameFlags::Test(kAppWord, kAppDefaultsBits) || mode == kModeEvent;
    if (!defaults && state != 0 && state != 1)
        for (const cPropOutputs& o : kPropOutputs)
            if (mLastPropKind >= o.first && mLastPropKind <= o.last)
                for (int i = 0; i < kAccessoryOutputs; ++i)
                    accessoryOutput[i] = o.values[i];
    // The raise bit is a request for one step. Whoever wants the pose held must set it again
    // before the next step; clearing it earlier would lose the request.
    GameFlags::ClearBits(kRaiseWord, kRaiseBit);
}

// The raised states' effect on the companion part (key 27), started once;
// ended over 10 frames when the layer leaves them or a form is requested.
void pl0000::StepRaisedEffect()
{
    if (mCompanionPart == nullptr)
        return;
    constexpr int kRaisedKey = 27;
    constexpr std::uint32_t kPlayerBank = 0x10000;
    constexpr float kRaisedFade = 10.0f;
    const bool wanted = IsRaisedPose(layerState[kLayerA]) && mFormRequest == 0;
    // raisedEffectOn makes both branches act on a change alone; without it a new effect would
    // start on every step of the pose.
    if (wanted && raisedEffectOn == 0) {
        const bool alternative = mCompanionMode == 1 || gGameProgress.weaponSets.IsAccessoryEquipped(11) != 0;
        EspManager::CallEffectOnObject(kPlayerBank, alternative ? 200 : 187, &timeScaleHandle, mCompanionPart,
                                       kRaisedKey, this, 0);
        raisedEffectOn = 1;
    } else if (!wanted && raisedEffectOn != 0) {
        // Ends by the same key and owner that started the effect, so the key must match in both
        // calls.
        EspManager::EndByKey(kRaisedFade, kRaisedKey, this, 0);
        raisedEffectOn = 0;
    }
}

// pl0000::StepOverlayScript. In: layer B's state and the costume. Out: the
// overlay stepped with bone group B held off; its end returns to state 0.
void pl0000::StepOverlayScript()
{
    cMotion& layer = mMotionLayer[kLayerB];
    layer.SetSpeed(timeScale);
    layerBPending = 0;
    // The hold on bone group B is lifted at the start of each call and set again by step(), so it
    // lapses by itself once no overlay is being stepped.
    boneGroupBSuppress[1] = 0;
    std::int32_t& state = layerState[kLayerB];
    const bool ownMotion = mCostumeId == static_cast<std::int32_t>(kCostumeWithOwnMotion);
    // On the motion's end this writes state 0. Callers therefore set their next state before
    // calling it; setting it afterwards would overwrite that return to idle.
    auto step = [&] {
        boneGroupBSuppress[1] = 1;
        SetBoneGroupB(this, 0);
        const int ended = layer.Update();
        if (ended != 0)
            state = 0;
        return ended;
    };
    switch (state) {
    case 0:
        state = 1;
        break;
    case 2:
    case 4: {
        const int group = OverlayGroup(static_cast<std::uint32_t>(mCostumeId));
        // A costume in neither group has no overlay, so the request is dropped and the layer goes
        // back to idle.
        if (group < 0) {
            state = 0;
            break;
        }
        PlayFile(layer, state == 2 ? kOverlayA[group] : kOverlayB[group], 0.0f);
        if (state == 2) {
            state = 3;
            step();
            break;
        }
        // State 4 runs straight on into 5 and, if the motion has not ended, into 6, all in one
        // call. The next call moves 6 to 7, which steps until the end. A costume with its own
        // motion stops at 5 and returns to 0.
        state = 5;
        [[fallthrough]];
    }
    case 5:
        if (step() == 0) {
            if (ownMotion) {
                state = 0;
            } else {
                state = 6;
                step();
            }
        }
        break;
    case 6:
        if (ownMotion) {
            state = 0;
        } else {
            state = 7;
            step();
        }
        break;
    case 3:
    case 7:
        step();
        break;
    default:
        break;
    }
}

// pl0000::StepFaceLayer. In: layer C's state, the action. Out: the face
// motion stepped; the idle time of the neutral actions.
void pl0000::StepFaceLayer()
{
    cMotion& layer = mMotionLayer[kLayerC];
    layer.SetSpeed(timeScale);
    std::int32_t& state = layerState[kLayerC];
    switch (state) {
    case 0:
        if (PlayFile(layer, kRestC, 0.0f))
            layer.SetLoop();
        // Set even when the rest file is missing, so the lookup is not repeated on every step.
        state = 1;
        layer.Update();
        break;
    case 1:
        layer.Update();
        break;
    case 2:
        PlayFile(layer, kBlinkC, 0.0f);
        state = 3;
        // The single-run motion returns to state 0 at its end, and the next step then restarts the
        // looping rest motion.
        if (layer.Update() != 0)
            state = 0;
        break;
    case 3:
        if (layer.Update() != 0)
            state = 0;
        break;
    default:
        break;
    }
    // While a form is requested the idle time is frozen, neither growing nor reset. It counts
    // scaled frames.
    if (mFormRequest == 0) {
        if (action > kActionStance)
            faceIdleTime = 0.0f;
        else
            faceIdleTime += timeScale;
    }
}

// pl0000::StepSubMotion. In: layer D's pending-rest word. Out: the rest
// motion started after a one-off motion ended; the layer stepped.
void pl0000::StepSubMotion()
{
    cMotion& layer = mMotionLayer[kLayerD];
    // The end seen by Update in one step is acted on at the start of the next, so another motion
    // played in between can still take the rest motion's place. layerDActive is set for the rest
    // motion too.
    if (layerDPendingRest != 0 && PlayFile(layer, kRestD, 0.0f)) {
        layerDPendingRest = 0;
        layerDActive = 1;
    }
    layer.SetSpeed(timeScale);
    layerDPendingRest = layer.Update();
    if (layerDPendingRest != 0)
        layerDActive = 0;
}

// Returns the companion part, which may itself be null, so a null result does not prove that the
// motion was empty.
cObj* pl0000::PlaySubMotion(const MotFile& m, std::uint32_t flags, float startFrame, int resetCompanion)
{
    if (!m)
        return nullptr;
    mMotionLayer[kLayerD].Play(m, 0.0f, startFrame, 1.0f, flags, 0);
    // Cancels a rest motion still waiting to start, which would otherwise replace this one on the
    // next step.
    layerDPendingRest = 0;
    layerDActive = 1;
    if (resetCompanion != 0)
        if (cCostumePart* part = AsCostumePart(mCompanionPart))
            part->ResetCloth();
    return mCompanionPart;
}

int pl0000::PlaySubMotionFile(const char* path, float startFrame)
{
    const MotFile m = FindMotion(path);
    if (!m) {
        HwDebugPrint("[pl0000] no sub-motion %s\n", path != nullptr ? path : "(none)");
        return 0;
    }
    PlaySubMotion(m, 0, startFrame, 0);
    return 1;
}

int pl0000::PlayOverlayMotionFile(const char* path, float startFrame)
{
    const MotFile m = FindMotion(path);
    if (!m) {
        HwDebugPrint("[pl0000] no overlay motion %s\n", path != nullptr ? path : "(none)");
        return 0;
    }
    PlayOverlayMotion(m, startFrame);
    return 1;
}

void pl0000::PlayOverlayMotion(const MotFile& m, float startFrame)
{
    if (!m)
        return;
    mMotionLayer[kLayerB].Play(m, 0.0f, startFrame, 1.0f, 0, 0);
    layerBPending = 1;
}

// Enters the script at state 6, past the costume's own overlay files, so the next step moves it to
// 7 and runs the given motion to its end. The costume with its own motion is refused, as state 6
// would drop it anyway.
void pl0000::PlayOverlayKind6(const MotFile& m)
{
    if (mCostumeId == static_cast<std::int32_t>(kCostumeWithOwnMotion) || !m)
        return;
    mMotionLayer[kLayerB].Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    layerState[kLayerB] = 6;
}

void pl0000::StartOverlayA()
{
    // States 6 and 7 are left to finish; a request made then is ignored. Lower states, including a
    // running 3, are restarted.
    if (layerState[kLayerB] < 6)
        layerState[kLayerB] = 2;
}

void pl0000::StartOverlayB()
{
    if (layerState[kLayerB] < 6)
        layerState[kLayerB] = 4;
}

void pl0000::ResetAccessoryPose()
{
    // State 0 makes the next accessory step play the rest motion again; playing it here as well
    // gives the rest pose without waiting for that step.
    layerState[kLayerA] = 0;
    if (PlayFile(mMotionLayer[kLayerA], kRestA, 0.0f))
        mMotionLayer[kLayerA].Update();
    layerState[kLayerB] = 0;
    for (int i = 0; i < kAccessoryOutputs; ++i)
        accessoryOutput[i] = accessoryDefaults[i];
    for (cObj* o : mPairedProp)
        if (et0062* prop = AsEt0062(o))
            prop->Refresh();
    // The mesh update is skipped while an alternate body is in use or all meshes are hidden. The
    // argument tells whether the second paired prop exists.
    if (alternateBody[0] == 0 && hideAllMeshes == 0)
        UpdateCostumeMeshes(mPairedProp[1] != nullptr ? 1 : 0);
    // Both words are cleared together, so the current and previous requests agree. With no request
    // left, the raised effect and the face idle time can run again.
    mFormRequest = previousFormRequest = 0;
}
