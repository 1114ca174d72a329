// em0607: its motion with the root motion, the vanish.

#include "enemy/em0600/em0607.h"

#include "obj/FamilyBody.h"
#include "hit/cHitScr.h"
#include "model/cMotion.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "state/TimeScale.h"

namespace em0607Piece {

// Plays motion 20a and carries the object along by its root motion until StartVanish switches it
// to the second action. Init loads the model and starts the motion; each Update then reads the
// time scale, runs one entry of this table and rebuilds the matrices from the result. The table is
// indexed by action number, so its order has to follow kActPlay, kActVanish.
constexpr em0607::Handler kExec[em0607::kActions] = {&em0607::ActPlay, &em0607::ActVanish};

const MotionNames& Motions()
{
    static const MotionNames names("em0607.dat", "em0607", "em0607");
    return names;
}

} // namespace em0607Piece

namespace pp = em0607Piece;

em0607* AsEm0607(cObj* object)
{
    return object != nullptr && object->objId == em0607::kId ? dynamic_cast<em0607*>(object) : nullptr;
}

em0607::em0607(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage) {}

// em0607::Init. In: "em0607.dat" (collision and sounds optional). Out: its
// motion playing; 0 under another id or when the model does not load.
int em0607::Init()
{
    if (objId != kId)
        return 0;
    if (FamilyBody::LoadModelAndLayers(*this, "em0607", "em0607.dat\\em0607.wmb", "em0607.dat\\em0607.wtb") == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(1);
    pp::Motions().Play(motion, 0x20a, -1, 0.0f, 1.0f);
    motion.Update();
    UpdateMatrices();
    LoadSoundBank();
    fadeAlpha = 1.0f;
    SetAllBoneFlags(1);
    SetMeshFlag8(0);
    SetDrawLayer(7);
    SetSortKey(2);
    SetAction(kModeNormal, kActPlay, 0, 0);
    return 1;
}

void em0607::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    ObjActionTable<em0607, kActions>::RunEntry(*this, pp::kExec);
    UpdateMatrices();
}

void em0607::ActPlay()
{
    // Init has already started this motion and advanced it once before its first UpdateMatrices.
    // Step 0 starts it again, step 1 advances it until Update reports the end, and step 2 no
    // longer advances it.
    if (step == 0) {
        pp::Motions().Play(motion, 0x20a, -1, 0.0f, 1.0f);
        step = 1;
    } else if (step == 1 && motion.Update() != 0) {
        step = 2;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0607::ActVanish()
{
    if (step == 0) {
        vanish = 121.0f;
        if (collisionMesh != nullptr)
            collisionMesh->SetFlagsChain(2);
        step = 1;
    }
    Deactivate();
    // 121 counted down by channel 1's scale lasts 121 frames at 1.0 or 242 at 0.5. Retire also
    // waits for ReturnTrue.
    vanish -= TimeScaleManager::GetChannelScale(1);
    if (vanish <= 0.0f && ReturnTrue() != 0)
        Retire();
}
