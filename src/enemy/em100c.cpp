/*
 * Loads one of two models with its cloth and drives it through three actions: appearing, striking
 * and resting. Appear, AppearLooping and Strike only set the action; Step then runs it, advances
 * the motion and leaves motionEnded and seqFlagSeen as results. The actions talk to the frame
 * methods through two flags: auraWanted, which Update turns into an effect and clears, and
 * activeRequest, which PostUpdate counts as being active and clears. Step therefore has to run
 * again before each Update for the aura to stay on.
 */
#include "enemy/em100c.h"

#include "obj/FamilyBody.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/cCloth.h"
#include "obj/GroundHelpers.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/TurnLean.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <cstdio>

namespace em100cFiles {

// Init takes row 0 for kId and row 1 for kIdD.
struct cFiles {
    const char* model;
    const char* textures;
    // The cloth files: "<pack>\\<name>_0_N.clp" (and .clh where collided).
    const char* pack;
    const char* name;
    // The N of the cloth files runs from 0 to cloths - 1; the second model has four and no .clh
    // files.
    int cloths;
    bool collided;
};
constexpr cFiles kFiles[2] = {{"em100c.dat\\pl0001.wmb", "em100c.dat\\pl0001.wtb", "em100c.dat", "pl0001", 5, true},
                              {"em100d.dat\\pl0005.wmb", "em100d.dat\\pl0005.wtb", "em100d.dat", "pl0005", 4, false}};
constexpr float kScale = 1.6f;
constexpr char kRest[] = "em100f.dat\\pl0001_006.mot", kRestSeq[] = "em100f.dat\\pl0001_006_0.seq";
constexpr char kFollow[] = "em100f.dat\\pl0001_001.mot", kFollowSeq[] = "em100f.dat\\pl0001_001_0.seq";
constexpr char kStrikeA[] = "em100f.dat\\pl0001_00f.mot", kStrikeASeq[] = "em100f.dat\\pl0001_00f_0.seq";
constexpr char kStrikeB[] = "em100f.dat\\pl0001_007.mot", kStrikeBSeq[] = "em100f.dat\\pl0001_007_0.seq";
constexpr char kLeanA[] = "em100f.dat\\pl0001_00b.mot", kLeanB[] = "em100f.dat\\pl0001_00c.mot";
constexpr std::uint32_t kKillKept = 0x20;
constexpr int kDecideBit = 2;
constexpr float kClothLoad = 0.5f;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kHalted = 0x40000000u;
constexpr std::uint32_t kCommonBank = 0x10000, kCommonCues = 0x10010;
constexpr int kAuraEffect = 18, kTrailEffect = 130, kFollowCue = 145;
constexpr float kFollowCueFrames = 30.0f;
constexpr std::uint32_t kTrailFlags = 0x80000000u;
// The pitch values are in radians; 0.5235988 is 30 degrees.
constexpr float kPitchAhead = 0.5f, kPitchRate = 0.3f, kPitchStep = 0.5235988f;
constexpr std::uint32_t kPitchTypes = 1;

// Update, PostUpdate and UpdateCloth all stop on this bit, but Step does not test it.
bool Halted()
{
    return GameFlags::Test(kSceneWord, kHalted);
}

} // namespace em100cFiles

namespace cf = em100cFiles;
using C = em100c;

// Both tables are indexed by action, so their order must match the kAct numbers. No action has a
// check of its own; changes come from the handlers below or from the calls that set an action.
constinit const C::Handler C::ActionCheckTable[kActionCount] = {&C::CheckNone, &C::CheckNone, &C::CheckNone};
constinit const C::Handler C::ActionExecTable[kActionCount] = {&C::ActAppear, &C::ActStrike, &C::ActRest};

em100c::em100c(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cGameObj>(cls, storage)
{
    // A member can be null, which is why each later use of a cloth tests it first.
    for (int i = 0; i < kCloths; ++i)
        cloths_[i] = static_cast<cCloth*>(Member(ObjMem::Cloth, i));
}

// Returns 0 for a foreign id, a model that does not load or missing motion layers. A cloth file
// that is not found is passed over and does not fail the object.
int em100c::Init()
{
    if (objId != kId && objId != kIdD)
        return 0;
    const cf::cFiles& f = cf::kFiles[objId == kId ? 0 : 1];
    if (FamilyBody::LoadModelOnly(*this, "em100c", f.model, f.textures) == 0)
        return 0;
    for (int i = 0; i < f.cloths; ++i) {
        if (cloth(i) == nullptr)
            continue;
        char path[48];
        std::uint32_t size = 0;
        std::snprintf(path, sizeof path, "%s\\%s_0_%d.clp", f.pack, f.name, i);
        if (const void* clp = FindFile(path, &size))
            cloth(i)->LoadClp(clp, size, this, this, cf::kClothLoad);
        std::snprintf(path, sizeof path, "%s\\%s_0_%d.clh", f.pack, f.name, i);
        // Without collision the lookup is skipped altogether, so the second model never asks for a
        // .clh file.
        if (const void* clh = f.collided ? FindFile(path, &size) : nullptr)
            cloth(i)->LoadClh(clh, size, this);
    }
    if (motion.AllocLayers() == 0) {
        HwDebugPrint("[em100c] no motion layers: no em100c is made\n");
        return 0;
    }
    UpdateMatrices();
    // Gives the object a pose at once, with no blend and no sequence; the rest action set next
    // plays the same motion again on the first Step.
    PlayOwn(cf::kRest, nullptr, 0.0f, 0.0f);
    SetAction(kModeNormal, kActRest, 0, 0);
    timeScale = timeScaleHandle.SetChannel(2);
    Rescale();
    SetDrawLayer(7);
    SetSortKey(2);
    SetMeshFlag10(1);
    auraOn = 0;
    groundPitch = 0.0f;
    return 1;
}

void em100c::Update()
{
    if (cf::Halted())
        return;
    // Acts only on a change: the effect is called once when the wish appears and killed once when
    // it goes, with auraOn remembering which state holds.
    if (auraWanted != 0 && auraOn == 0) {
        auraOn = 1;
        EspManager::CallEffect(nullptr, cf::kCommonBank, cf::kAuraEffect, &timeScaleHandle, this, nullptr, nullptr, 0, this,
                               0);
    } else if (auraWanted == 0 && auraOn != 0) {
        auraOn = 0;
        EspManager::KillByKey(0, this, 0);
    }
    auraWanted = 0;
}

void em100c::PostUpdate()
{
    if (cf::Halted())
        return;
    // activeRequest covers an action that has begun while IsActive is still 0.
    if (IsActive() != 0 || activeRequest != 0) {
        // Comes before UpdateMatrices because it changes the angles the matrices are built from.
        GroundPitch();
        UpdateMatrices();
        // Done once per active spell and after the matrices are updated, so the cloth starts from
        // the current bones and not from where it hung when last active.
        if (clothReady == 0) {
            clothReady = 1;
            for (cCloth* c : cloths_)
                if (c != nullptr)
                    c->ResetToBones();
        }
        wasActive = 1;
    } else {
        clothReady = 0;
        groundPitch = 0.0f;
        // wasActive limits this to the first inactive update.
        if (wasActive != 0)
            StopMotionOutputs();
        wasActive = 0;
    }
    // Each request lasts for one PostUpdate; a halted one returns earlier and leaves it standing.
    activeRequest = 0;
}

void em100c::GroundPitch()
{
    const float target = GroundSlopePitch(*this, cf::kPitchAhead, cf::kPitchAhead, cf::kPitchTypes, &colOwner);
    // Eased towards the slope so that a sudden change of ground does not snap the body.
    groundPitch = ApproachAngle(groundPitch, target, cf::kPitchRate, cf::kPitchStep);
    Angles().x += groundPitch;
}

void em100c::UpdateCloth()
{
    if (cf::Halted() || clothEnabled == 0 || IsActive() == 0)
        return;
    // Uses the scale from the last Step, so the cloth slows together with the motion.
    for (cCloth* c : cloths_)
        if (c != nullptr)
            c->Simulate(timeScale);
}

void em100c::Rescale()
{
    Scale() = D3DXVECTOR4(cf::kScale, cf::kScale, cf::kScale, 1.0f);
}

int em100c::PlayOwn(const char* motionPath, const char* seq, float blend, float start)
{
    return PlayMotionFile(motionPath, blend, start, timeScale, cf::kKillKept, seq);
}

void em100c::Appear()
{
    Rescale();
    SetAction(kModeNormal, kActAppear, 0, 0);
}

// Starts at step 2, which skips the opening motion and goes directly to the looping follow part.
void em100c::AppearLooping()
{
    Rescale();
    SetAction(kModeNormal, kActAppear, 2, 0);
}

// Any non-zero flag becomes 1 and selects the second strike motion.
void em100c::Strike(int flag)
{
    Rescale();
    SetAction(kModeNormal, kActStrike, 0, flag != 0 ? 1 : 0);
}

void em100c::Step(float scale)
{
    // Cleared before the action runs, so after Step they tell only of this step.
    motionEnded = seqFlagSeen = auraWanted = 0;
    // Set before the action because PlayOwn and the timers read it.
    timeScale = scale;
    motion.SetSpeed(scale);
    ++steps;
    ObjActionTable<em100c, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em100c&) {});
    // Tested after the action, so it sees the sequence as the motion has just left it.
    if (motion.seq.TestFlagA(cf::kDecideBit) != 0)
        seqFlagSeen = 1;
}

// Steps 0 and 1 play the opening motion, 2 sets up the follow motion with its two lean layers, and
// 3 repeats until the object is no longer active, then rests.
void em100c::ActAppear()
{
    activeRequest = 1;
    switch (step) {
    case 0:
        PlayOwn(cf::kRest, cf::kRestSeq, 0.0f, 10.0f);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0) {
            motionEnded = 1;
            step = 2;
        }
        break;
    case 2:
        PlayOwn(cf::kFollow, cf::kFollowSeq, 5.0f, 0.0f);
        leanLayerA = motion.AddLayer(MotionAtPath(cf::kLeanA), 0.0f, 0);
        leanLayerB = motion.AddLayer(MotionAtPath(cf::kLeanB), 0.0f, 0);
        // Makes the first yaw difference zero, so the body does not lean on entry.
        prevAngles = Angles();
        // With both timers at zero, the cue and the trail effect start on the first follow step.
        lean = soundTimer = effectTimer = 0.0f;
        step = 3;
        [[fallthrough]];
    default:
        // The wrap keeps a turn across the half circle small: from 3.1 to -3.1 the plain
        // difference is -6.2, but wrapped it is about 0.08.
        lean = StepTurnLean(lean, WrapAngle(Angles().y - prevAngles.y));
        SetTurnLeanWeights(leanLayerA, leanLayerB, lean);
        motionEnded = motion.Update();
        if (IsActive() == 0) {
            SetAction(kModeNormal, kActRest, 0, 0);
            break;
        }
        soundTimer -= timeScale;
        if (soundTimer <= 0.0f) {
            // At time scale 1 the cue repeats every 30 steps, at 0.5 every 60.
            soundTimer = cf::kFollowCueFrames;
            PlaySe(cf::kFollowCue, static_cast<int>(cf::kCommonCues), 0, 0);
        }
        effectTimer -= timeScale;
        if (effectTimer <= 0.0f) {
            // At time scale 1 the trail is called on every step, at 0.5 on every second one.
            effectTimer = 1.0f;
            EspManager::CallEffectOnHandle(&motionEffects.effectA, cf::kCommonBank, cf::kTrailEffect, &timeScaleHandle, this,
                                           -1, nullptr, cf::kTrailFlags);
        }
        break;
    }
    if (IsActive() != 0)
        auraWanted = 1;
    prevAngles = Angles();
}

// Never raises auraWanted, so an aura left on by the appear action is killed at the next unhalted
// Update.
void em100c::ActStrike()
{
    activeRequest = 1;
    if (step == 0) {
        if (parameter != 0)
            PlayOwn(cf::kStrikeB, cf::kStrikeBSeq, 3.0f, 0.0f);
        else
            PlayOwn(cf::kStrikeA, cf::kStrikeASeq, 3.0f, 0.0f);
        step = 1;
    }
    if (motion.Update() != 0) {
        motionEnded = 1;
        SetAction(kModeNormal, kActRest, 0, 0);
    }
}

// The motion is advanced once and then held still, since later calls return at the top. Without
// activeRequest the object counts as active only if IsActive says so.
void em100c::ActRest()
{
    if (step != 0)
        return;
    PlayOwn(cf::kRest, nullptr, 5.0f, 0.0f);
    motionEnded = motion.Update();
    step = 1;
}

// Accepts both ids; null, other ids and objects of another class give null.
em100c* AsEm100c(cObj* object)
{
    if (object == nullptr || (object->objId != em100c::kId && object->objId != em100c::kIdD))
        return nullptr;
    return dynamic_cast<em100c*>(object);
}
