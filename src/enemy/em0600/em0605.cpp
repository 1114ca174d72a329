// em0605: its two motions, the control bone's fade and scroll, the vanish
// after the motion that plays.

#include "enemy/em0600/em0605.h"

#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "state/TimeScale.h"

namespace em0605Piece {

// Plays a set piece through a two-entry action table, indexed by the action enum: one action plays
// an opening motion and then a second one, the other ends the effects and retires the object.
// Update runs the action, which advances the motion, and then rebuilds the matrices. PostUpdate
// reads the control bone that the motion has posed and turns its translation into scroll, alpha
// and visibility of the meshes. StartVanish switches to the second action from outside.
constexpr em0605::Handler kExec[em0605::kActions] = {&em0605::ActPlay, &em0605::ActVanish};

// The em0605-named motions from the object's own pack.
const MotionNames& Motions(bool second)
{
    static const MotionNames first("em0605.dat", "em0605", "em0605"), other("em0610.dat", "em0605", "em0605");
    return second ? other : first;
}

} // namespace em0605Piece

namespace pc = em0605Piece;

em0605* AsEm0605(cObj* object)
{
    return object != nullptr && (object->objId == em0605::kId || object->objId == em0605::kSecondId)
               ? dynamic_cast<em0605*>(object)
               : nullptr;
}

em0605::em0605(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage) {}

// em0605::Init. In: by its id "em0605.dat" or "em0610.dat" (bank and
// sounds optional). Out: the play; 0 when the model does not load.
int em0605::Init()
{
    const bool second = objId == kSecondId;
    const char* name = second ? "em0610" : "em0605";
    if (FamilyBody::LoadModelAndLayers(*this, name, second ? "em0610.dat\\em0610.wmb" : "em0605.dat\\em0605.wmb",
                                       second ? "em0610.dat\\em0610.wtb" : "em0605.dat\\em0605.wtb") == 0)
        return 0;
    std::uint32_t size = 0;
    const void* bank = FindFile(second ? "em0610.dat\\em0610.eff" : "em0605.dat\\em0605.eff", &size);
    // The bank number is the same for either id; ActPlay and ActVanish start their effects from
    // it, so it is registered before the first action runs.
    EspManager::RegisterBank(kBank, name, bank, size);
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(1);
    UpdateMatrices();
    SetAllBoneFlags(1);
    SetMeshFlag8(0);
    fadeAlpha = 1.0f;
    SetDrawLayer(7);
    SetSortKey(2);
    SetAction(kModeNormal, kActPlay, 0, 0);
    return 1;
}

void em0605::Release()
{
    motion.sounds.StopAll();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kBank, 0);
}

float em0605::AlphaOf(float z)
{
    // Snapping the ends gives exact values: 0.995 becomes 1, and 0.004 becomes 0, which lets
    // PostUpdate hide the mesh instead of drawing it nearly clear.
    return z > 0.99f ? 1.0f : z < 0.01f ? 0.0f : z;
}

void em0605::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // The speed is set before this call because the handlers advance the motion themselves.
    ObjActionTable<em0605, kActions>::RunEntry(*this, pc::kExec);
    ObjFireSeqEvents(*this);
    UpdateMatrices();
}

void em0605::PostUpdate()
{
    namespace mb = MaterialBoneTable;
    for (int i = 0; i < mb::kPairs; ++i) {
        cModelMesh* mesh = GetMesh(mb::kMesh[i]);
        cModelNode* bone = GetBone(mb::kBone[i]);
        if (mesh == nullptr || bone == nullptr)
            continue;
        // The bone's translation carries data, not a place: x and y are the scroll, inverted (x
        // 0.25 gives u 0.75), and z is the alpha.
        mesh->SetUvScroll(1.0f - bone->translation.x, 1.0f - bone->translation.y);
        const float a = AlphaOf(bone->translation.z);
        mesh->SetColor(1.0f, 1.0f, 1.0f, a);
        if (a > 0.0f)
            ShowMesh(mb::kMesh[i]);
        else
            HideMesh(mb::kMesh[i]);
    }
}

void em0605::ActPlay()
{
    const bool second = objId == kSecondId;
    switch (step) {
    case 0:
        pc::Motions(second).Play(motion, 0x20a, 0, 0.0f, 1.0f);
        EspManager::CallEffect(nullptr, kBank, 0, &timeScaleHandle, this, nullptr, nullptr, 0, this, 0);
        step = 1;
        break;
    case 1:
        // A nonzero return means the motion has ended; the flag is not tested on that update.
        if (motion.Update() != 0)
            step = 2;
        else if (motion.seq.TestFlagA(6) != 0)
            motion.sounds.Add(PlaySe(1, static_cast<int>(kBank), 0, 0), 0.0f);
        break;
    case 2:
        pc::Motions(second).Play(motion, 0x20b, -1, 0.0f, 1.0f, 0x200);
        step = 3;
        break;
    default: motion.Update(); break;
    }
}

void em0605::ActVanish()
{
    switch (step) {
    case 0: {
        motion.sounds.StopAll();
        EspManager::EndByKey(30.0f, 0, this, 0);
        // This effect gets no owner and no ordinary key, unlike effect 0, which the call above
        // ends by key 0 and owner.
        EspManager::CallEffect(nullptr, kBank, 1, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(0x80000000u), nullptr, 0);
        PlaySe(2, static_cast<int>(kBank), 0, 0);
        step = 1;
        break;
    }
    case 1:
        // The motion that was playing runs on to its end before the object is deactivated.
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        // The fall through takes the first step in this same update, so at scale 1 the object
        // retires on the 121st count, and at scale 0.5 after 242.
        vanish = 121.0f;
        step = 3;
        [[fallthrough]];
    default:
        Deactivate();
        vanish -= TimeScaleManager::GetChannelScale(1);
        if (vanish <= 0.0f && ReturnTrue() != 0)
            Retire();
        break;
    }
}
