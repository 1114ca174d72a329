// em060c, a face of em0600's limbs: motions by type, shade and eye groups,
// the blink layer (one start per 10 frames), all at its limb's word.

#include "enemy/em060c.h"
#include "enemy/em0600.h"
#include "enemy/em0600/Em0600Shared.h"

#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "model/cAddMotion.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <atomic>

namespace em060cFace {

constexpr char kBankFile[] = "em060c.dat\\em060c.eff";
constexpr int kIdle = 0x000;
// Set by the first face that finds its bank missing, so the debug line prints once for the whole
// process, however many faces start.
std::atomic<bool> gBankReported{false};

// seq marks a motion whose sequence depends on em0600Shared::Strong(); MotionOfType turns a false
// into -1. blend goes to Play as it stands.
struct cTypeRow {
    int motion;
    bool seq;
    float blend;
};
// Types 1-7 (0 and any other: the idle).
constexpr cTypeRow kTypes[8] = {{kIdle, false, 10.0f}, {0x016, true, 10.0f},  {0x017, true, 10.0f},
                                {0x010, false, 10.0f}, {0x013, false, 10.0f}, {0x018, false, 10.0f},
                                {0x100, false, 1.0f},  {0x101, false, 1.0f}};

} // namespace em060cFace

namespace fc = em060cFace;

// The static is built on the first call and then shared. em0611 plays its own motions through this
// same set, so a change of pack or motion numbers here reaches the heads too.
const MotionNames& em060c::Motions()
{
    static const MotionNames names("em060c.dat", "em060c", "em060c");
    return names;
}

// The id is compared before the dynamic_cast, so the cast runs only for an object with the face's
// id. A null object or another id gives null.
em060c* AsEm060c(cObj* object)
{
    return object != nullptr && object->objId == em060c::kId ? dynamic_cast<em060c*>(object) : nullptr;
}

// The members are found by kind and index: the first MeshCtrl holds the shades and the second the
// eyes, so the two must keep this order in the member records. Later code tests each pointer, and
// a missing one switches off only its own feature.
em060c::em060c(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage)
{
    shadeMeshes = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
    eyeMeshes = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 1));
    blink_ = static_cast<cAddMotion*>(Member(ObjMem::AddMotion, 0));
}

// em060c::Init. In: the pack "em060c.dat" (its bank optional). Out: the
// idle, the mesh groups, eye group 0; 0 when the model does not load.
int em060c::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em060c", "em060c.dat\\em060c.wmb", "em060c.dat\\em060c.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fc::kBankFile, &bankSize);
    EspManager::RegisterBank(kBank, "em060c", bank, bankSize);
    if (EspManager::HasBank(kBank) == 0 && !fc::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em060c] %s is not registered: its effects do not show\n", fc::kBankFile);
    Motions().Play(motion, fc::kIdle, -1, 0.0f, timeScale);
    Motions().Play(motion, fc::kIdle, -1, 10.0f, timeScale);
    motionType = motionEnded = 0;
    motion.Update();
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetSortKey(8);
    SetAllBoneFlags(1);
    SetMeshFlag8(0);
    blinkActive = 0;
    if (blink_ != nullptr)
        blink_->Init(this);
    blinkCooldown = 0.0f;
    // Group numbers are not mesh numbers: group 0 is mesh 1, group 1 is mesh 0 and group 2 is mesh
    // 2. SelectShade relies on this layout.
    if (shadeMeshes != nullptr) {
        shadeMeshes->Add(*this, 0, 1);
        shadeMeshes->Add(*this, 1, 0);
        shadeMeshes->Add(*this, 2, 2);
        shadeMeshes->Select(0);
    }
    // Groups 0 to 3 hold one mesh each (3 to 6) and group 4 holds meshes 3 and 7. The -1 entries
    // only pad the table and are skipped.
    if (eyeMeshes != nullptr) {
        static constexpr int kEyes[5][2] = {{3, -1}, {4, -1}, {5, -1}, {6, -1}, {3, 7}};
        for (int g = 0; g < 5; ++g)
            for (int m : kEyes[g])
                if (m >= 0)
                    eyeMeshes->Add(*this, g, m);
        eyeMeshes->Select(0);
    }
    // Covers the three shade meshes and eye meshes 3 to 5, stopping early if the model has fewer.
    // Meshes 6 and 7 keep the state they were loaded with.
    for (int m = 0; m <= 5 && m < GetMeshCount(); ++m)
        if (cModelMesh* mesh = GetMesh(m))
            if (cMeshDrawState* state = mesh->DrawState()) {
                state->flags |= 0x2000u;
                state->byte84 = static_cast<std::uint8_t>(m <= 2 ? 0 : 20);
            }
    eyeState = 0;
    return 1;
}

// Type 1 gives motion 0x016 with sequence 1 when Strong() holds and 0 otherwise; type 3 gives
// 0x010 with sequence -1. A type outside 1..7, such as 9, reads row 0 and gives the idle. Either
// out pointer may be null.
int em060c::MotionOfType(int type, int* seq, float* blend)
{
    const fc::cTypeRow& r = fc::kTypes[type >= 1 && type <= 7 ? type : 0];
    if (seq != nullptr)
        *seq = r.seq ? (em0600Shared::Strong() ? 1 : 0) : -1;
    if (blend != nullptr)
        *blend = r.blend;
    return r.motion;
}

void em060c::PlayMotionByType(int type)
{
    int seq = -1;
    float blend = 10.0f;
    const int number = MotionOfType(type, &seq, &blend);
    Motions().Play(motion, number, seq, blend, timeScale);
    // Stored as 0 for an out-of-range type, because Update reads a nonzero motionType as "go back
    // to the idle when this ends".
    motionType = type >= 1 && type <= 7 ? type : 0;
    motionEnded = 0;
    motionNumber = number;
}

// A call during the rest is dropped, not queued. Otherwise one of two blink motions is picked at
// even odds, and the rest starts even when the motion was not found.
void em060c::Blink()
{
    if (blinkCooldown > 0.0f || blink_ == nullptr)
        return;
    const int number = random.RangeFloat(0.0f, 1.0f) > 0.5f ? 0x102 : 0x103;
    if (const MotFile m = Motions().FindMotion(number))
        blink_->Play(m, 0.0f, 1.0f, 0);
    blinkActive = 1;
    blinkCooldown = kBlinkRest;
    ++blinks;
}

// Kinds 1 and 2 cross over: kind 1 selects group 2 (mesh 2), kind 2 selects group 1 (mesh 0), and
// other kinds select group 0 (mesh 1). The choice is applied at once, while the eye groups wait
// for the Apply in PostUpdate.
void em060c::SelectShade(int kind)
{
    shade = kind == 1 ? 2 : kind == 2 ? 1 : 0;
    if (shadeMeshes != nullptr)
        shadeMeshes->Select(shade);
    if (shadeMeshes != nullptr)
        shadeMeshes->Apply();
    if (eyeMeshes != nullptr)
        eyeMeshes->Apply();
}

void em060c::ShowEyeGroup0()
{
    if (eyeMeshes != nullptr)
        eyeMeshes->Select(0);
    eyeState = 0;
}

// The effect starts only on the change into this state, so a command repeated every frame does not
// stack effects. Going from group 1 to group 2 does start it again.
void em060c::ShowEyeGroup1()
{
    if (eyeMeshes != nullptr)
        eyeMeshes->Select(1);
    if (eyeState != 1) {
        EspManager::CallEffect(nullptr, kBank, 0, &timeScaleHandle, this, nullptr, nullptr, em0600Shared::kNoKey,
                               nullptr, 0);
        ++eyeEffects;
    }
    eyeState = 1;
}

void em060c::ShowEyeGroup2()
{
    if (eyeMeshes != nullptr)
        eyeMeshes->Select(2);
    if (eyeState != 2) {
        EspManager::CallEffect(nullptr, kBank, 0, &timeScaleHandle, this, nullptr, nullptr, em0600Shared::kNoKey,
                               nullptr, 0);
        ++eyeEffects;
    }
    eyeState = 2;
}

void em060c::ShowEyeGroup3()
{
    if (eyeMeshes != nullptr)
        eyeMeshes->Select(3);
    eyeState = 3;
}

// Runs from the command drain in Update. A look value outside 1..3 falls back to eye group 0, and
// an unknown command is ignored.
void em060c::ApplyCommand(std::int32_t command, std::int32_t value)
{
    namespace C = Em0600Commands;
    switch (command) {
    case C::kFaceLook:
        switch (value) {
        case 1: ShowEyeGroup1(); break;
        case 2: ShowEyeGroup2(); break;
        case 3: ShowEyeGroup3(); break;
        default: ShowEyeGroup0(); break;
        }
        break;
    case C::kFaceMotion: PlayMotionByType(value); break;
    case C::kFacePatternLook: SelectShade(value); break;
    case C::kFaceBlink: Blink(); break;
    case C::kFaceAlpha: SetAlpha(CommandFloat(value)); break;
    case C::kFaceColour: {
        const float c = CommandFloat(value);
        SetColorRgb(c, c, c);
        break;
    }
    default: break;
    }
}

void em060c::Update()
{
    if (em0600Shared::Halted())
        return;
    // Drained before the motion steps, so a motion ordered by a command already advances in this
    // Update.
    em0600Shared::DrainCommands(*this);
    timeScale = timeScaleHandle.GetScale();
    // On its limb it runs at the limb's scale (its hit stop too), as the
    // last PostUpdate read it.
    if (following != 0)
        timeScale = limbScale;
    motion.SetSpeed(timeScale);
    // motionEnded still holds the last Update's result here. The end of a typed motion is
    // therefore published for one Update, just before the lines below return to the idle and clear
    // it; swapping the two would hide the end from readers.
    typedEnded.store(motionEnded != 0 && motionType != 0 ? 1 : 0, std::memory_order_release);
    if (motionEnded != 0 && motionType != 0) {
        Motions().Play(motion, fc::kIdle, -1, 10.0f, timeScale);
        motionType = motionEnded = 0;
    }
    motionEnded = motion.Update() != 0 ? 1 : 0;
    // The rest shrinks by the time scale, so at half speed it lasts twice as many frames.
    if (blinkCooldown > 0.0f)
        blinkCooldown -= timeScale;
    if (blinkActive != 0 && blink_ != nullptr) {
        blink_->SetSpeed(timeScale);
        if (blink_->Update() != 0)
            blinkActive = 0;
    }
    ObjFireSeqEvents(*this);
    seqFlag6.store(motion.seq.TestFlagA(6) != 0 ? 1 : 0, std::memory_order_release);
}

void em060c::PostUpdate()
{
    if (em0600Shared::Halted())
        return;
    // The follow comes before UpdateMatrices, so the matrices are built from the place it leaves.
    // Its result also decides which time scale the next Update uses.
    following = link.Follow(*this);
    if (following != 0)
        limbScale = timeScale;
    UpdateMatrices();
    if (shadeMeshes != nullptr)
        shadeMeshes->Apply();
    if (eyeMeshes != nullptr)
        eyeMeshes->Apply();
}

void em060c::Release()
{
    // The bank registered in Init is given back before the base class releases the object.
    EspManager::ReleaseBank(kBank, 0);
    cEnemyObj::Release();
}
