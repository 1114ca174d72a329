/*
 * Sets up room objects that load a model with collision from their pack and differ in how they
 * move. gm014a takes a single pose, gm014b plays no motion, gm015e loops one and may own a marker
 * child, and gm0144 adds an effect bank. Those with actions run them through a one-entry table and
 * rebuild their matrices afterwards. In each Init, a model that fails to load returns 0 before
 * anything else is set up.
 */
#include "gimmick/gm01/gm0144.h"

#include "hit/cHitScr.h"
#include "model/MotFile.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cScrollLinkObj.h"

namespace {

using PoseActions = ObjActionTable<gm014a, 1>;
using IdleActions = ObjActionTable<gm014b, 1>;
using LoopActions = ObjActionTable<gm015e, 1>;

// Motion n of the own pack's ".mot" files from its first frame (blend 0,
// speed 1); 0 when the pack has no such motion.
int PlayPackMotion(cObjMot& object, int n)
{
    void* data = object.ownPack.FindByExt("mot", n);
    if (data == nullptr)
        return 0;
    const MotFile m = MotFile::Make(data, object.ownPack.SizeByExt("mot", n));
    // A missing or unusable motion returns before Play, so the object's current motion is left as
    // it was.
    if (!m)
        return 0;
    object.motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    return 1;
}

} // namespace

// ---- gm0144

int gm0144::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    bank.Load(*this, kId, "gm0144", "gm0144.dat\\gm0144.eff");
    UpdateMatrices();
    return 1;
}

void gm0144::Release()
{
    bank.Release();
    cGameObj::Release();
}

// ---- gm014a, gm014b

int gm014a::Init()
{
    if (InitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    // The collision mesh is attached but starts switched off.
    DisableCollision();
    return 1;
}

void gm014a::Update()
{
    static constexpr PoseActions::Handler kTable[1] = {&gm014a::ActPose};
    PoseActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm014a::ActPose()
{
    if (step != 0)
        return;
    // The first motion's first frame, once; without one the bind pose.
    if (PlayPackMotion(*this, 0) != 0)
        motion.Update();
    // Set even when no motion was found, so the pack is searched only once.
    step = 1;
}

int gm014b::Init()
{
    if (InitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    DisableCollision();
    SetMeshFlag8(0);
    return 1;
}

void gm014b::Update()
{
    static constexpr IdleActions::Handler kTable[1] = {&gm014b::ActIdle};
    IdleActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm014b::ActIdle()
{
    if (step == 0)
        step = 1;
}

// ---- gm015e

int gm015e::Init()
{
    if (InitModel() == 0)
        return 0;
    cHitScr* mesh = CreateCollisionFromPack(0, -1, 1);
    SetHitMesh(mesh);
    if (mesh != nullptr)
        mesh->SetFlagsChain(kChainFlag);
    if (variant == kSolidVariant)
        MeshOn();
    else
        MeshOff();
    DisableCollision();
    marker.Clear();
    return 1;
}

void gm015e::CreateChildren()
{
    if (variant < kMarkedFrom)
        return;
    ObjSpawnInfo record;
    record.Init();
    record.position = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    record.variant = variant;
    auto* m = dynamic_cast<cScrollLinkObj*>(ObjManager::Create(kMarkerId, &record, -1));
    if (m == nullptr)
        return;
    marker.Set(m);
    const cModelNode* bone = GetBone(0);
    // The marker receives the address of the bone's matrix, not its values, which is why Release
    // has to pass it null first.
    m->Follow(variant, bone != nullptr ? &bone->world : nullptr);
}

void gm015e::PreUpdate()
{
    static constexpr LoopActions::Handler kTable[1] = {&gm015e::ActLoop};
    // Read before the action runs, since ActLoop uses it as the motion's speed.
    timeScale = timeScaleHandle.GetScale();
    LoopActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm015e::ActLoop()
{
    if (step == 0) {
        if (variant < kMarkedFrom)
            return;
        // Without that motion it stays still.
        if (PlayPackMotion(*this, variant - kMarkedFrom) == 0)
            return;
        step = 1;
    }
    motion.SetSpeed(timeScale);
    motion.Update();
}

void gm015e::Release()
{
    // The marker follows this object's bone: it lets go first.
    if (auto* m = dynamic_cast<cScrollLinkObj*>(marker.Get()))
        m->Follow(variant, nullptr);
    cGimmickObj::ReleaseChild(marker);
    cRoomObj::Release();
}

// ---- gm0166

int gm0166::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    SetMeshFlag10(1);
    return 1;
}

void gm0166::PostUpdate()
{
    // Attachment comes first, so that what it changes is in the matrices built for this frame.
    UpdateAttach();
    UpdateMatrices();
}
