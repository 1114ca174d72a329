// The em0090's five companions em0091 to em0095: their load, their attack
// volumes (built while active from the windows of their sequence), their
// fade, the scale compensation of em0091 and em0095, and em0093's
// emitters. Their owner places, times, activates and plays them.

#include "enemy/em0090.h"
#include "enemy/em0090/em0090Shared.h"

#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "model/MotQuery.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <algorithm>
#include <cstdio>

namespace em0091Companions {

// Loads one of five companion models by kind_ and turns its motion into attack volumes frame by
// frame. Init reads the kind's row for the file names and places the push volumes listed for it.
// Update and PostUpdate only forward to OwnerUpdate and OwnerPostUpdate while driven is 0;
// otherwise the driver has to call those itself. OwnerPostUpdate attaches and poses the active
// companion before UpdateAttacks builds its volumes, and HasHit and FindHitVolume report what was
// struck. The switches attacksOff, damageOff and doubleDamage and the timers youngTimer and
// rehitPause shape those results.
struct cKind {
    const char* name;
    int attackType;
    // Handed to the attack builder through AttackExtra, which gives 0 instead while em0091 is
    // young.
    float extra;
    // The most ObjHit slots Init may fill from kPushes; em0091 and em0094 have exactly as many
    // rows there, 7 and 4.
    int pushVolumes;
};
constexpr cKind kKinds[5] = {
    {"em0091", 335, 120.0f, 7}, {"em0092", 330, 120.0f, 10}, {"em0093", 330, 0.0f, 5},
    {"em0094", 330, 120.0f, 4}, {"em0095", 331, 120.0f, 50},
};

// One push volume of a kind: its place on a bone, with x fixed at 0, and its radius.
struct cPush {
    int kind, bone;
    float y, z, radius;
};
constexpr cPush kPushes[] = {
    {0, 1, 0.0f, 0.0f, 4.0f},  {0, 3, 0.0f, 0.0f, 2.5f},  {0, 4, 0.0f, 0.0f, 2.5f},  {0, 5, 0.0f, 0.0f, 2.5f},
    {0, 6, 0.0f, 0.0f, 2.5f},  {0, 6, 1.6f, 0.0f, 2.5f},  {0, 6, 3.0f, 0.0f, 2.0f},  {3, 7, 0.0f, 0.0f, 3.0f},
    {3, 9, 0.0f, 0.0f, 3.0f},  {3, 7, 0.0f, -2.0f, 3.0f}, {3, 7, 0.0f, -5.0f, 3.0f},
};
constexpr float kPushWeight = 9999990.0f;
constexpr float kYoungFrames = 120.0f;
constexpr std::uint32_t kEt0003 = 0x60003;
constexpr float kMinScale = 0.0001f, kTinyScale = 0.00001f;

} // namespace em0091Companions

namespace co = em0091Companions;
namespace sh = em0090Shared;

// The kind must be 0 to 4, since it indexes kKinds unchecked. The member pointers are looked up
// once here and kept for the object's life.
em009xCompanion::em009xCompanion(const ObjClass& cls, std::byte* storage, int kind)
    : cCatalogueObj<cEnemyPart>(cls, storage), kind_(kind)
{
    meshCtrl_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < kDamageVolumes; ++i)
        damage_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
}

int em009xCompanion::Init()
{
    const co::cKind& k = co::kKinds[kind_];
    char model[48], textures[48];
    std::snprintf(model, sizeof model, "%s.dat\\%s.wmb", k.name, k.name);
    std::snprintf(textures, sizeof textures, "%s.dat\\%s.wtb", k.name, k.name);
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(model, &wmbSize);
    const void* wtb = FindFile(textures, &wtbSize);
    // Only a missing model is refused here; a missing texture file is passed on to LoadModel as
    // null.
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[%s] %s does not load: no %s is made\n", k.name, model, k.name);
        return 0;
    }
    // Only em0094 asks for motion layers here, and it is not made without them.
    if (kind_ == 3 && motion.AllocLayers() == 0) {
        HwDebugPrint("[%s] no motion layers: no %s is made\n", k.name, k.name);
        return 0;
    }
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    motion.Update();
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetLightMask(8);
    int slot = 0;
    for (const co::cPush& p : co::kPushes) {
        if (p.kind != kind_ || slot >= k.pushVolumes)
            continue;
        // The slot advances even when its member is null, so that row is dropped and the next row
        // takes the next slot.
        auto* v = static_cast<cObjHit*>(Member(ObjMem::ObjHit, slot++));
        if (v == nullptr)
            continue;
        v->SetUprightCapsule(D3DXVECTOR4(0.0f, p.y, p.z, 1.0f), p.radius, 0.0f, p.bone, &hitOwner, 0, 4);
        v->weight = co::kPushWeight;
    }
    // The two kinds with rows in kPushes lose the body push flag and keep the volumes placed
    // above.
    if (kind_ == 0 || kind_ == 3)
        flags.fetch_and(~kFlagBodyPush);
    attacksOff = damageOff = doubleDamage = 0;
    rehitPause = 0.0f;
    lean = 0.0f;
    SetHp(1000, -1);
    SetMeshFlag10(1);
    youngTimer = kind_ == 0 ? co::kYoungFrames : 0.0f;
    return 1;
}

void em009xCompanion::Update()
{
    if (driven == 0)
        OwnerUpdate();
}

// Running this step both here and from a driver would count the timers down twice in a frame.
void em009xCompanion::PostUpdate()
{
    if (driven == 0)
        OwnerPostUpdate();
}

void em009xCompanion::OwnerUpdate()
{
    if (kind_ == 2 && !sh::Frozen())
        CheckEmitters();
}

// Nothing is remembered between calls: each call that finds a flag set makes another emitter, flag
// 0 on side 0 and flag 1 on side 1.
void em009xCompanion::CheckEmitters()
{
    if (motion.seq.TestFlagB(0) != 0)
        SpawnEmitter(0);
    if (motion.seq.TestFlagB(1) != 0)
        SpawnEmitter(1);
}

void em009xCompanion::OwnerPostUpdate()
{
    // A freeze stops the timers too, so neither the young time nor the pause runs out during it.
    if (sh::Frozen())
        return;
    if (kind_ == 0 && youngTimer > 0.0f)
        youngTimer -= timeScale;
    if (IsActive() != 0) {
        // The order matters: attaching moves the companion, the matrices follow from that, and the
        // attack volumes come last so that they use this frame's pose.
        UpdateAttach();
        UpdateMatrices();
        meshCtrl_->Apply();
        UpdateAttacks();
    }
    // Counted after UpdateAttacks, so a pause of 2 at a timeScale of 1 holds the attacks for two
    // active frames.
    if (kind_ == 4 && rehitPause > 0.0f)
        rehitPause -= timeScale;
}

int em009xCompanion::AttackType() const
{
    return co::kKinds[kind_].attackType;
}

float em009xCompanion::AttackExtra() const
{
    if (kind_ == 0 && youngTimer > 0.0f)
        return 0.0f;
    return co::kKinds[kind_].extra;
}

void em009xCompanion::UpdateAttacks()
{
    const AttackKindRow rows[] = {{AttackType(), false}};
    const AttackTypeTable kinds{rows};
    // attacksOff holds the attacks of every kind, the pause only those of em0095.
    const bool held = attacksOff != 0 || (kind_ == 4 && rehitPause > 0.0f);
    const cSeqAttackFrame frame{0, AttackExtra(), -1, doubleDamage != 0, held};
    BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, kinds, frame,
                          [this](int i) -> cAtHit& { return attackVolume(i); });
}

int em009xCompanion::HasHit() const
{
    for (int i = 0; i < kAttackVolumes; ++i)
        if (attackVolume(i).hit.load() != 0)
            return 1;
    return 0;
}

// Gives the first struck volume in index order, so others struck at the same time go unreported;
// null when none was or when damageOff is set.
cDmgWk* em009xCompanion::FindHitVolume()
{
    if (damageOff != 0)
        return nullptr;
    for (int i = 0; i < kDamageVolumes; ++i)
        if (damageVolume(i).IsHit() != 0)
            return &damageVolume(i);
    return nullptr;
}

void em009xCompanion::UpdateFade()
{
    // During these holds the companion stays fully opaque, whatever stands in the camera's way.
    if (GameFlags::Test(sh::kAppWord, sh::kEventHolds | 0x00400000u))
        SetFadeAlpha(1.0f);
    else
        UpdateOcclusionFadeAnyMesh();
}

// The bones the motion scales keep their own scale: each scale component
// divided by the product of the ancestors' (1 where that product is at or
// below 1e-5), and their position by the same when the motion moves them.
void em009xCompanion::CompensateScale(const MotFile& file)
{
    if (!file.IsValid())
        return;
    // The work is done in place, so parents need to come before their children. With motion scales
    // 2, 3 and 1 down a chain, the second becomes 3 / 2 = 1.5, and the third sees 2 * 1.5 = 3 and
    // becomes 1/3, which leaves each at its own size. A second pass over the same pose would
    // divide again.
    for (int index = 0; index < GetBoneCount(); ++index) {
        const int id = GetBoneIdAt(index);
        cModelNode* bone = GetBone(id);
        if (bone == nullptr)
            continue;
        D3DXVECTOR3 s;
        // Only the result counts, telling whether the motion scales this bone; the value read into
        // s is not used.
        if (MotGetBoneScale(&s, file, 0.0f, id) == 0)
            continue;
        float p[3] = {1.0f, 1.0f, 1.0f};
        // The climb ends at the first node with a negative boneId, whose scale is left out.
        for (const cModelNode* up = bone->parent; up != nullptr && up->boneId >= 0; up = up->parent) {
            p[0] *= up->scale.x;
            p[1] *= up->scale.y;
            p[2] *= up->scale.z;
        }
        float* scale[3] = {&bone->scale.x, &bone->scale.y, &bone->scale.z};
        // The floor of 0.0001 keeps a bone scaled to 0 from giving its children a zero product;
        // under unscaled ancestors it stays above kTinyScale, so they can still divide it out.
        for (int c = 0; c < 3; ++c)
            *scale[c] = p[c] > co::kTinyScale ? std::max(*scale[c], co::kMinScale) / p[c] : 1.0f;
        D3DXVECTOR3 t;
        if (MotGetBonePosition(&t, file, 0.0f, id) == 0)
            continue;
        float* pos[3] = {&bone->translation.x, &bone->translation.y, &bone->translation.z};
        // A position of 6 under a product of 2 becomes 3, which the ancestors' scale brings back
        // to 6. Where the product is too small the position stays as it is.
        for (int c = 0; c < 3; ++c)
            if (p[c] > co::kTinyScale)
                *pos[c] *= 1.0f / p[c];
    }
}

void em009xCompanion::SpawnEmitter(int side)
{
    ObjSpawnInfo record;
    record.variant = 4;
    record.angles[1] = Angles().y;
    record.rotation = RotationMatrix();
    const D3DXMATRIX& root = Root().world;
    const float x = side == 1 ? 2.0f : -2.0f;
    // Steps from the root's position along its own x axis: side 0 with an unrotated, unscaled root
    // at x 10 lands at x 8, side 1 at x 12.
    record.position = D3DXVECTOR4(root._41 + root._11 * x, root._42 + root._12 * x, root._43 + root._13 * x, 1.0f);
    ObjManager::Create(co::kEt0003, &record, -1);
}
