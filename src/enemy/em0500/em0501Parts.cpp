// em0500's strands em0501 (fourteen ids, one class) and the one-shot prop
// em0508.

#include "enemy/em0500.h"

#include "obj/FamilyBody.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "obj/RetireAfter.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <cstdio>

namespace em0501Parts {

// Both bits live in word 6. kHalt stops the updates, the follow step and the cloth of the strands
// and the prop; kClothStop stops only the cloth.
constexpr int kSceneWord = 6;
constexpr std::uint32_t kHalt = 0x20000000u, kClothStop = 0x40000000u;
constexpr int kHideFlag = 7;

bool Halted()
{
    return GameFlags::Test(kSceneWord, kHalt);
}

} // namespace em0501Parts

namespace pp = em0501Parts;

em0501::em0501(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage)
{
    // Fetched once, at construction, from cloth slot 0; Init and UpdateCloth both test it for null
    // before use.
    cloth_ = static_cast<cCloth*>(Member(ObjMem::Cloth, 0));
}

em0501* AsEm0501(cObj* object)
{
    // The id is tested first, so the dynamic_cast runs just for objects in the strand ranges; null
    // and other ids give null.
    return object != nullptr && em0501::IsStrandId(object->objId) ? dynamic_cast<em0501*>(object) : nullptr;
}

bool em0501::IsStrandId(std::uint32_t id)
{
    // Two runs of seven ids; 0x20508 through 0x20510 lie between them and are refused.
    return (id >= 0x20501 && id <= 0x20507) || (id >= 0x20511 && id <= 0x20517);
}

// em0501::Init. In: the id's pack ("em05NN.dat"). Out: the model, the
// cloth when its ".clp" is there; 0 for an id outside the fourteen or a
// model that does not load.
int em0501::Init()
{
    if (!IsStrandId(objId))
        return 0;
    char model[32], textures[32], clp[36], tag[8];
    // The low 12 bits make every name: 0x20513 leaves 0x513, printed as em0513, so the model is
    // em0513.wmb in em0513.dat and the cloth em0513_0_0.clp.
    const unsigned n = objId & 0xfffu;
    std::snprintf(tag, sizeof tag, "em%04x", n);
    std::snprintf(model, sizeof model, "em%04x.dat\\em%04x.wmb", n, n);
    std::snprintf(textures, sizeof textures, "em%04x.dat\\em%04x.wtb", n, n);
    std::snprintf(clp, sizeof clp, "em%04x.dat\\em%04x_0_0.clp", n, n);
    if (FamilyBody::LoadModelOnly(*this, tag, model, textures) == 0)
        return 0;
    std::uint32_t size = 0;
    // Cloth is optional: without the file or the cloth object Init still succeeds, and UpdateCloth
    // does nothing while clothLoaded is 0.
    if (const void* data = FindFile(clp, &size); data != nullptr && cloth_ != nullptr)
        clothLoaded = cloth_->LoadClp(data, size, this, this, 0.5f) != 0 ? 1 : 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    motion.Update();
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetSortKey(8);
    SetAllBoneFlags(1);
    SetMeshFlag8(0);
    if (cModelMesh* m = GetMesh(3)) {
        m->SetFlags(0x2000u, 1);
        m->SetByte84(19);
        m->SetFlags(0x40u, 0);
    }
    forceInactive = 0;
    return 1;
}

void em0501::Update()
{
    if (pp::Halted())
        return;
    timeScale = timeScaleHandle.GetScale();
    // A parent's scale replaces the strand's own, so the two run at one speed. It has to be
    // settled before SetSpeed and motion.Update use it.
    if (cGameObj* parent = link.Parent())
        timeScale = parent->timeScale;
    motion.SetSpeed(timeScale);
    motion.Update();
}

void em0501::PostUpdate()
{
    if (pp::Halted())
        return;
    // The link is followed before the matrices are rebuilt, and Deactivate comes last so that
    // forceInactive has the final word on the frame.
    link.Follow(*this);
    UpdateMatrices();
    if (forceInactive != 0)
        Deactivate();
}

void em0501::UpdateCloth()
{
    if (pp::Halted() || GameFlags::Test(pp::kSceneWord, pp::kClothStop) || clothLoaded == 0 || cloth_ == nullptr)
        return;
    // A one-shot request: it is handed to the cloth before the step and then cleared. While one of
    // the gates above holds, it stays pending.
    if (clothReset != 0) {
        cloth_->resetRequest = 1;
        clothReset = 0;
    }
    cloth_->Simulate(timeScale);
}

// ---- em0508

em0508::em0508(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage) {}

em0508* AsEm0508(cObj* object)
{
    return object != nullptr && object->objId == em0508::kId ? dynamic_cast<em0508*>(object) : nullptr;
}

namespace {

void PlayProp(em0508& prop, bool withSeq)
{
    std::uint32_t size = 0;
    void* data = FindFile("em0508.dat\\em0508_000.mot", &size);
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    std::uint32_t seqSize = 0;
    const void* seq = withSeq ? FindFile("em0508.dat\\em0508_000_0.seq", &seqSize) : nullptr;
    // With no sequence wanted or found the plain motion plays; a motion file that is not found is
    // passed on as an empty MotFile.
    if (seq != nullptr)
        prop.motion.PlaySeq(m, seq, seqSize, 0.0f, 0.0f, prop.timeScale, 0, 0);
    else
        prop.motion.Play(m, 0.0f, 0.0f, prop.timeScale, 0, 0);
}

} // namespace

int em0508::Init()
{
    if (FamilyBody::LoadModelOnly(*this, "em0508", "em0508.dat\\em0508.wmb", "em0508.dat\\em0508.wtb") == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(2);
    // Gives the prop a pose for its first matrices, without the sequence; step 0 of Update starts
    // the same motion again with it.
    PlayProp(*this, false);
    motion.Update();
    UpdateMatrices();
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetSortKey(8);
    SetAllBoneFlags(1);
    SetMeshFlag8(0);
    SetMeshFlag10(1);
    return 1;
}

// Steps 0 (start) -> 1 (playing) -> 2 (ended) -> 3 (121 frames inactive,
// whatever the time scale) -> 4 (retired).
void em0508::Update()
{
    if (pp::Halted())
        return;
    timeScale = timeScaleHandle.GetScale();
    if (cGameObj* parent = link.Parent())
        timeScale = parent->timeScale;
    motion.SetSpeed(timeScale);
    if (step == 0) {
        PlayProp(*this, true);
        step = 1;
    }
    if (step == 1) {
        // When the motion ends here the else branch is already passed over, so the countdown
        // starts on the next frame that is not halted.
        if (motion.Update() != 0)
            step = 2;
    } else {
        if (step == 2) {
            countdown = kRetireFrames;
            step = 3;
        }
        if (step == 3) {
            Deactivate();
            if (RetireAfter::Tick(countdown, 1.0f)) {
                step = 4;
                RetireAfter::Finish(*this);
            }
        }
    }
    // Once set, hidden stays set through Update and PostUpdate, so one flagged frame is enough to
    // keep the prop out of sight.
    if (motion.seq.TestFlagA(pp::kHideFlag) != 0)
        hidden = 1;
    if (hidden != 0)
        Deactivate();
}

void em0508::PostUpdate()
{
    if (pp::Halted())
        return;
    link.Follow(*this);
    UpdateMatrices();
    // Hidden by its sequence or counting down: the parent's state does not
    // show it again.
    if (hidden != 0 || step >= 2)
        Deactivate();
}
