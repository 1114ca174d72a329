// em060e: its variant's motion of each set, the scroll, the attach.

#include "enemy/em0600/em060e.h"
#include "enemy/em0600/Em0600Shared.h"

#include "obj/FamilyBody.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "obj/MotionNames.h"

namespace em060eLimb {

const MotionNames& Motions()
{
    static const MotionNames names("em060e.dat", "em060e", "em060e");
    return names;
}

} // namespace em060eLimb

em060e* AsEm060e(cObj* object)
{
    return object != nullptr && object->objId == em060e::kId ? dynamic_cast<em060e*>(object) : nullptr;
}

em060e::em060e(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cGameObj>(cls, storage) {}

// The variant gives the high digit and the set the low byte. Variant 2 with set 3 gives (5 << 8) |
// 0x02 = 0x502; variant 4 with set 1 gives 0x104. An out-of-range set reads as set 0.
int em060e::MotionOf(int variant, int set)
{
    static constexpr int kVariantDigit[7] = {0, 4, 5, 6, 1, 2, 3};
    static constexpr int kSetDigits[kSets] = {0x00, 0x04, 0x01, 0x02, 0x03};
    const int v = variant >= 1 && variant <= 6 ? kVariantDigit[variant] : 0;
    return (v << 8) | kSetDigits[set >= 0 && set < kSets ? set : 0];
}

void em060e::PlayMotionSet(int set)
{
    spare = 0;
    em060eLimb::Motions().Play(motion, MotionOf(variant, set), -1, 0.0f, timeScale);
    motionSet = set;
    motionEnded = 0;
}

// em060e::Init. In: "em060e.dat". Out: its set-0 motion; 0 when the model
// does not load.
int em060e::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em060e", "em060e.dat\\em060e.wmb", "em060e.dat\\em060e.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(1);
    em060eLimb::Motions().Play(motion, MotionOf(variant, 0), -1, 0.0f, timeScale);
    motion.Update();
    // Starts the same motion again after the Update above has stepped it, and resets the set
    // number and the end flag with it.
    PlayMotionSet(0);
    SetMeshFlag2(1);
    SetDrawLayer(7);
    SetSortKey(2);
    SetAllBoneFlags(1);
    SetMeshFlag8(0);
    SetMeshFlag(0x2000, 1);
    SetMeshWord84(20);
    return 1;
}

void em060e::Update()
{
    if (em0600Shared::Halted())
        return;
    timeScale = timeScaleHandle.GetScale();
    // While attached to a parent that is not retired, GetTimeScale() replaces the scale of its own
    // channel. This must come before SetSpeed and the scroll, which both use the result.
    if (attachParent != nullptr && !attachParent->IsRetired())
        timeScale = GetTimeScale();
    motion.SetSpeed(timeScale);
    scroll[1] += timeScale * 0.008f;
    if (scroll[1] < 0.0f)
        scroll[1] += 1.0f;
    if (cModelMesh* m = GetMesh(0))
        m->SetUvScroll(scroll[0], scroll[1]);
    motionEnded = motion.Update();
}

void em060e::PostUpdate()
{
    if (em0600Shared::Halted())
        return;
    // The attach is updated before the matrices, so they are built from the place it gives.
    UpdateAttach();
    UpdateMatrices();
    // Activity and the flag 2 switch are copied from the parent every frame, so the limb shows and
    // hides with it. Without a parent both stay as they were.
    if (attachParent != nullptr) {
        if (attachParent->IsActive() != 0)
            Activate();
        else
            Deactivate();
        SetMeshFlag2(attachParent->GetFlag2Switch());
    }
}
