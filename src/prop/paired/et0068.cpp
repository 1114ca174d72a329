/*
 * Drives a finishing prop in three stages, the seven parts attached to its bones, and a separate
 * one-shot prop. The main object plays a motion per stage and passes the stage number to its
 * parts, so that all of them change motion together. A part works out its motion from its own
 * index plus that stage and copies its parent's visibility. CreateParts has to be called after
 * Init, as Init does not do it, and Release retires the parts again. The one-shot prop needs no
 * partner for its steps: it plays once, hides and retires.
 */
#include "prop/paired/et0068.h"

#include "file/FileRegistry.h"
#include "hw/input/HwPad.h"
#include "model/cCloth.h"
#include "model/node/cModelNode.h"
#include "obj/ChildFanOut.h"
#include "obj/EspHandle.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "scene/cButtonMash.h"
#include "state/GameProgress.h"

#include <cstdio>
#include <iterator>

namespace et0068_rows {

// Both tables are indexed by part number: the parent's bone the part hangs on, and the digit that
// selects its group of motions.
constexpr int kPartBones[et0068::kParts] = {100, 101, 102, 103, 105, 106, 104};
constexpr int kSetDigits[et0068::kParts] = {0, 4, 5, 6, 1, 2, 3};
constexpr int kStageEffects[3] = {57, 58, 59};
constexpr int kPropUseBit = 6;
constexpr int kSoundBone = 68;
constexpr float kClothWeight = 0.5f;
constexpr int kMashButton = 2, kMashChannel = 10, kMashSlotWord = 10;
constexpr int kMashFlag = 6;
constexpr std::uint32_t kEffectKey = 0x80000000u;

constexpr FigureOps::BoneDrivenMesh kControls[] = {{0, 502},  {1, 502},  {2, 502},  {3, 502},  {4, 502},
                                                   {5, 502},  {6, 502},  {7, 502},  {8, 502},  {9, 502},
                                                   {10, 500}, {11, 500}, {12, 501}, {13, 501}};
constexpr FigureOps::BoneDrivenMesh kPartControl[] = {{0, 502}};
constexpr FigureOps::BoneDrivenMesh kOneShotControls[] = {{0, 100}, {1, 100}, {2, 100}, {3, 100}};
constexpr std::uint32_t kOneShotBoneFlag = 0x10000;

// Pairs a sequence flag with the pad strength used in the frame the flag is set.
struct cFlagVibration {
    int flag;
    float strength;
};
constexpr cFlagVibration kVibrations[] = {{30, 0.2f}, {31, 0.5f}, {20, 0.4f}, {21, 1.0f}};

// The cloth and the parts test this one pause bit. The main object's own Update does not check it
// here.
bool PartsPaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, et0068::kPauseParts);
}

} // namespace et0068_rows

using namespace PairedProp;

// ---- et0068

int et0068::PartBone(int n)
{
    // The unsigned compare covers negative numbers as well; a part number outside 0 to 6 gives -1.
    return static_cast<unsigned>(n) < static_cast<unsigned>(kParts) ? et0068_rows::kPartBones[n] : -1;
}

cCloth* et0068::Cloth(int n) const
{
    return static_cast<cCloth*>(Member(ObjMem::Cloth, n));
}

// Null for a number out of range, for a part that was never created or is gone, and for an object
// of another class. Callers have to test the result.
et0069* et0068::Part(int n) const
{
    if (static_cast<unsigned>(n) >= static_cast<unsigned>(kParts))
        return nullptr;
    return dynamic_cast<et0069*>(parts[n].Get());
}

int et0068::Init()
{
    if (objId != kId || LoadPackModel(kId) == 0)
        return 0;
    firstGroupId = kId;
    if (motion.AllocLayers() == 0)
        return 0;
    // Loads a pair of files per cloth, numbered by its index: cloth 0 uses et0068_0_0.clp and
    // et0068_0_0.clh. A missing cloth member is skipped and does not fail Init.
    for (int i = 0; i < kCloths; ++i) {
        cCloth* cloth = Cloth(i);
        char clp[40], clh[40];
        std::snprintf(clp, sizeof clp, "et0068.dat\\et0068_0_%d.clp", i);
        std::snprintf(clh, sizeof clh, "et0068.dat\\et0068_0_%d.clh", i);
        std::uint32_t clpSize = 0, clhSize = 0;
        const void* p = FindFile(clp, &clpSize);
        const void* h = FindFile(clh, &clhSize);
        if (cloth == nullptr)
            continue;
        cloth->LoadClp(p, clpSize, this, this, et0068_rows::kClothWeight);
        cloth->LoadClh(h, clhSize, this);
    }
    LoadSoundBank();
    InitCommon();
    spareWord = 0;
    SetAction(0, 0, 0, 0);
    spare[0] = spare[1] = 0.0f;
    soundPart = et0068_rows::kSoundBone;
    flags.fetch_or(kObjFlagPaired);
    SetMeshFlag8(0);
    // Negative means that no button prompt has been started yet.
    promptSlot = -1;
    cGameProgress::SetPropUseBit(et0068_rows::kPropUseBit);
    return 1;
}

void et0068::CreateParts()
{
    for (int k = 0; k < kParts; ++k) {
        ObjSpawnInfo spawn;
        // The part's index is handed over as its spawn variant, from which et0069 derives its
        // motion numbers. Changing the order of the parts therefore needs both tables changed too.
        spawn.variant = k;
        auto* part = dynamic_cast<cGameObj*>(ObjManager::Create(et0069::kId, &spawn, -1));
        parts[k].Set(part);
        if (part != nullptr)
            part->AttachToBone(this, et0068_rows::kPartBones[k]);
    }
}

void et0068::ReleaseParts()
{
    for (cObjRef& ref : parts)
        RetireChild(ref);
}

void et0068::Release()
{
    // The parts hang on this object's bones, so they are retired before the base class releases
    // it.
    ReleaseParts();
    cGameObj::Release();
}

void et0068::Simulate()
{
    if (et0068_rows::PartsPaused())
        return;
    for (int i = 0; i < kCloths; ++i)
        if (cCloth* c = Cloth(i))
            c->Simulate(timeScale);
}

void et0068::Update()
{
    using Table = ObjActionTable<et0068, 1>;
    // Single entry for action 0, the one Init selects with SetAction.
    static constexpr Table::Handler kTable[1] = {&et0068::UpdateFinisher};
    ReadTimeScale();
    RunPairedAction<et0068, 1>(*this, kTable);
}

void et0068::SetPartMotions(int kind)
{
    for (int k = 0; k < kParts; ++k)
        if (et0069* part = Part(k))
            part->SetMotionSet(kind);
}

void et0068::StartStageEffect(int n)
{
    ObjCallEffect(&motionEffects.effectA, kEm0600Bank, n, &timeScaleHandle, this, nullptr, nullptr,
                  static_cast<int>(et0068_rows::kEffectKey), this, 0, kObjEffectAnyVariant, 0, nullptr, 1);
}

void et0068::StartMashOnFlag()
{
    using namespace et0068_rows;
    // The prompt is started once: a slot number of 0 or more blocks later flags until step 6 sets
    // it back to -1.
    if (promptSlot >= 0 || motion.seq.TestFlagA(kMashFlag) == 0)
        return;
    promptSlot = cButtonMash::Start(kMashFrames, 0, kMashButton, kMashChannel);
    cButtonMash::End(promptSlot);
    cButtonMash::SetSlotWord(promptSlot, kMashSlotWord);
}

// Even steps 0, 2 and 4 start stage step / 2, odd steps wait for its motion, then 6 and 7 hide the
// prop and retire it. Step 2, for example, plays motion 1 with effect 58, becomes 3 and falls
// through, so the new motion is already advanced in the same frame.
void et0068::UpdateFinisher()
{
    using namespace et0068_rows;
    switch (step) {
    case 0:
    case 2:
    case 4: {
        const int stage = step / 2;
        PlayPartnerMotion("et0068", stage, 0);
        // Set in the same frame as the own motion, so that the parts stay in time with the body.
        SetPartMotions(stage);
        StartStageEffect(kStageEffects[stage]);
        ++step;
        [[fallthrough]];
    }
    case 1:
    case 3:
    case 5:
        if (motion.Update() != 0) {
            ++step;
            if (step == 6)
                promptSlot = -1;
        } else if (step == 3) {
            StartMashOnFlag();
        }
        break;
    case 6:
        motionEffects.effectC.EndAll(30.0f, 0);
        // The parts follow by themselves, since they copy this object's active state in their
        // PostUpdate.
        Deactivate();
        countdown = kFadeOut;
        step = 7;
        [[fallthrough]];
    case 7:
        if (RunCountdown()) {
            step = 8;
            Retire();
        }
        break;
    // Returns instead of breaking, so a retired prop no longer tests the vibration flags.
    default: return;
    }
    for (const cFlagVibration& v : kVibrations)
        if (motion.seq.TestFlagA(v.flag) != 0)
            SetPadVibration(0, v.strength, v.strength, 2, 0);
}

void et0068::PostUpdate()
{
    // A hidden prop gets neither new matrices nor a fade update.
    if (IsActive() == 0)
        return;
    UpdateMatrices();
    UpdateBoneFade(et0068_rows::kControls, static_cast<int>(std::size(et0068_rows::kControls)));
}

// ---- et0069

int et0069::SetDigit(int part)
{
    return part >= 1 && part < et0068::kParts ? et0068_rows::kSetDigits[part] : 0;
}

int et0069::MotionNumber(int kind) const
{
    // The digit fills the hundreds place in hex and the stage the lowest: part 4 has digit 1, so
    // stage 2 gives 0x102.
    return SetDigit(variant) * 0x100 + kind;
}

int et0069::Init()
{
    if (objId != kId || LoadPackModel(kId) == 0)
        return 0;
    firstGroupId = kId;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(1);
    motion.Play(PartnerMotion("et0069", MotionNumber(0)), 0.0f, 0.0f, timeScale, 0, 0);
    motion.Update();
    SetMotionSet(0);
    SetMeshFlag2(1);
    InitCommon();
    SetMeshFlag8(0);
    return 1;
}

void et0069::SetMotionSet(int kind)
{
    spareWord = 0;
    // Stages 0 to 2 exist. A negative or larger number plays stage 0, and motionKind records the
    // stage really used.
    const auto k = static_cast<unsigned>(kind) <= 2u ? kind : 0;
    motion.Play(PartnerMotion("et0069", MotionNumber(k)), 0.0f, 0.0f, timeScale, 0, 0);
    motionKind = k;
    motionFinished = 0;
}

void et0069::Update()
{
    if (et0068_rows::PartsPaused())
        return;
    timeScale = GetTimeScale();
    motion.SetSpeed(timeScale);
    // The end is recorded and nothing more: a part does not retire itself but stays until its
    // owner releases it.
    motionFinished = motion.Update();
}

void et0069::PostUpdate()
{
    if (et0068_rows::PartsPaused())
        return;
    UpdateAttach();
    UpdateMatrices();
    // Visibility and the flag 2 switch come from the parent in each unpaused frame, so setting
    // them on the part itself does not last. Without a parent the part keeps its last state.
    if (cGameObj* parent = GetAttachParent()) {
        if (parent->IsActive() != 0)
            Activate();
        else
            Deactivate();
        SetMeshFlag2(parent->GetFlag2Switch());
    }
    DriveMesh();
}

void et0069::DriveMesh()
{
    cGameObj* parent = GetAttachParent();
    if (parent == nullptr)
        return;
    // The parent's bones, not the part's own, control the part's single mesh, so both fade in
    // step.
    UpdateBoneDrivenMeshesFrom(*this, *parent, et0068_rows::kPartControl, 1);
}

// ---- et006a

int et006a::Init()
{
    if (objId != kId || LoadPackModel(kId) == 0)
        return 0;
    firstGroupId = kId;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(1);
    SetDrawLayer(7);
    SetSortKey(2);
    SetMeshFlag8(0);
    return 1;
}

// Step 0 starts the motion and effect on the first unpaused update and falls through, so the
// motion advances in that frame as well. When it ends, the prop hides in steps 2 and 3, counts
// down kFadeFrames and retires.
void et006a::Update()
{
    if (PlayerSidePaused())
        return;
    timeScale = timeScaleHandle.GetScale();
    timeScale = GetTimeScale();
    motion.SetSpeed(timeScale);
    switch (step) {
    case 0:
        PlayPartnerMotion("et006a", 0x7de, -1);
        motion.SetSpeed(timeScale);
        StartOwnerEffect(&motionEffects.effectA, et0068::kEm0600Bank, 56, 4);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        countdown = kFadeFrames;
        step = 3;
        [[fallthrough]];
    case 3:
        Deactivate();
        if (RunCountdown()) {
            step = 4;
            Retire();
        }
        break;
    default: break;
    }
}

void et006a::PostUpdate()
{
    if (PlayerSidePaused())
        return;
    UpdateAttach();
    UpdateMatrices();
    for (const FigureOps::BoneDrivenMesh& pair : et0068_rows::kOneShotControls) {
        // Takes the pairs singly so that the bone of the pair can be flagged right after its fade.
        // All four name bone 100, and setting the same bit again changes nothing.
        UpdateBoneFade(&pair, 1);
        if (cModelNode* bone = GetBone(pair.bone))
            bone->flags |= et0068_rows::kOneShotBoneFlag;
    }
}
