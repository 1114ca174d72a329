/*
 * Runs a target object that takes damage through several hit volumes and keeps a record of what
 * struck it. Init loads the model and flags every volume as excluded; giving a volume a sphere or
 * capsule lifts that flag. PreUpdate turns the first struck volume into damage and updates the
 * record. The accept and reject calls pass their type to one volume or to all.
 */
#include "scene/MultiVolumeTarget.h"

#include "file/FileRegistry.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"

namespace {

constexpr const char* kBoardModel = "bm0100.dat\\bm0100.wmb";
constexpr const char* kBoardTextures = "bm0100.dat\\bm0100.wtb";
constexpr const char* kPlaceholderModel = "core.dat\\et0000.wmb";
constexpr const char* kPlaceholderTextures = "core.dat\\et0000.wtb";
constexpr int kVolumeSide = 0;
constexpr float kTargetRadius = 2.5f;
constexpr float kTargetHeight = 1.0f;

// The attacker is the player when it moves the player's root: owners are
// compared by the bones they stand for, whatever class serves them.
bool IsPlayer(const cHitVolumeOwner* attacker)
{
    const cGameObj* player = gPlayer;
    const D3DXMATRIX* root = player != nullptr ? player->colOwner.GetBoneMatrix(-1) : nullptr;
    // Both pointers must be non-null: otherwise an attacker without that matrix would equal a
    // missing player.
    return attacker != nullptr && root != nullptr && attacker->GetBoneMatrix(-1) == root;
}

} // namespace

int MultiVolumeTarget::Init()
{
    const bool board = objId == kBoardId;
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(board ? kBoardModel : kPlaceholderModel, &wmbSize);
    const void* wtb = FindFile(board ? kBoardTextures : kPlaceholderTextures, &wtbSize);
    // On failure Init ends here, before health, volumes or time scale are set up.
    if (LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    LoadSoundBank();
    SetHp(1, -1);
    for (cDmgWk& v : volumes)
        v.flags |= cDmgWk::kFlagExcluded;
    hitRecord = cHitRecord{};
    timeScale = timeScaleHandle.SetChannel(kTimeScaleChannel);
    Deactivate();
    // One atomic step clears both bits and keeps the others.
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    UpdateMatrices();
    return 1;
}

void MultiVolumeTarget::PreUpdate()
{
    if (hp > 0) {
        hitRecord.hitThisFrame = false;
        for (cDmgWk& v : volumes) {
            if (v.hit == 0)
                continue;
            ApplyDamage(v.power, 0, 0);
            if (IsPlayer(v.attacker))
                SetFreeze(static_cast<float>(GetPlayerActionGroup(static_cast<std::uint32_t>(v.attackType))));
            hitRecord.hitThisFrame = true;
            hitRecord.lastAttackType = v.attackType;
            // One hit counts per call: if volumes 1 and 3 are both struck, only volume 1's power
            // is applied.
            break;
        }
    }
    // Tested after the damage, so a killing blow is recorded in the same call.
    if (hp <= 0)
        hitRecord.dead = true;
}

void MultiVolumeTarget::SetTargetable()
{
    TargetManager::Add(this);
    flags.fetch_or(kFlagTargetable);
    lockOnBone = 0;
    aimFloatA = kTargetRadius;
    aimFloatB = 0.0f;
    aimFloatC = kTargetHeight;
}

void MultiVolumeTarget::SetVolumeSphere(int index, int boneId, const D3DXVECTOR4& centre, float radius)
{
    // An index for which Volume returns null changes nothing.
    if (cDmgWk* v = Volume(index)) {
        v->SetSphere(kVolumeSide, &hitOwner, boneId, centre, radius);
        v->flags &= ~cDmgWk::kFlagExcluded;
    }
}

void MultiVolumeTarget::SetVolumeCapsule(int index, int boneId, const D3DXVECTOR4& base, float radius, float length)
{
    if (cDmgWk* v = Volume(index)) {
        v->SetCapsule(kVolumeSide, &hitOwner, boneId, base, radius, length);
        v->flags &= ~cDmgWk::kFlagExcluded;
    }
}

// Applies one change to a single volume or, for kAllVolumes, to each in turn, whether or not it
// has a shape yet. Any other index without a volume is ignored.
template <typename Apply>
void MultiVolumeTarget::ForVolumes(int index, Apply apply)
{
    if (index == kAllVolumes) {
        for (cDmgWk& v : volumes)
            apply(v);
    } else if (cDmgWk* v = Volume(index)) {
        apply(*v);
    }
}

void MultiVolumeTarget::AddAcceptType(int index, int type)
{
    ForVolumes(index, [type](cDmgWk& v) { v.AddAcceptType(type); });
}

void MultiVolumeTarget::AddAcceptTypeBit(int index, int type)
{
    ForVolumes(index, [type](cDmgWk& v) { v.AddAcceptTypeBit(type); });
}

void MultiVolumeTarget::AddRejectType(int index, int type)
{
    ForVolumes(index, [type](cDmgWk& v) { v.AddRejectType(type); });
}

void MultiVolumeTarget::AddRejectTypeBit(int index, int type)
{
    ForVolumes(index, [type](cDmgWk& v) { v.AddRejectTypeBit(type); });
}
