// The delayed clone: the ring of recorded frames, the pose taken from the
// holder's history, the replay of its attack volumes and the shown effect.

#include "effectobj/et0010.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "model/cMotion.h"
#include "model/cModelMesh.h"
#include "obj/HitShapeBuild.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <algorithm>

namespace {

constexpr float kNearEye = 2.0f;
constexpr std::uint32_t kUnkeyed = 0x80000000u;
constexpr std::uint32_t kCostumeWithoutMarks = 0x10023;

// Chooses the call Replay makes for a recorded sphere: types 15, 27 and 32 go through SetSphere,
// which gets no direction, while the others pass the recorded direction to SetSphereDir.
bool PlainSphereType(int type)
{
    return type == 15 || type == 27 || type == 32;
}

} // namespace

int et0010::Init()
{
    holder.Clear();
    delay = kMaxDelay;
    strength = 0.0f;
    ringIndex = 0;
    for (int s = 0; s < kSlots; ++s)
        ClearSlot(s);
    for (D3DXVECTOR4& o : offsets)
        o = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    for (int n = 0; n < kRecords; ++n) {
        // AtHit members 0 to 4 serve shapes and 5 to 9 spheres, so record n of a slot has a volume
        // of its own in Replay.
        shapeVolumes[n] = static_cast<cAtHit*>(Member(ObjMem::AtHit, n));
        sphereVolumes[n] = static_cast<cAtHit*>(Member(ObjMem::AtHit, kRecords + n));
    }
    return 1;
}

void et0010::SetDelay(int n)
{
    // The ring uses slots 0 to delay, so the clamp keeps the index inside arrays of 61. Going from
    // 60 to 15 with ringIndex at 40 puts it back at 0, since slot 40 is no longer part of the
    // ring.
    delay = std::clamp(n, 0, kMaxDelay);
    if (ringIndex > delay)
        ringIndex = 0;
}

int et0010::Setup(cGameObj* newHolder, void* wmb, std::uint32_t wmbSize, void* wtb, std::uint32_t wtbSize)
{
    if (newHolder != holder.Get())
        holder.Set(newHolder);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[et0010] no clone model: the clone retires\n");
        Retire();
        holder.Clear();
        return 0;
    }
    SetMeshFlag2(1);
    // Lets the next shown frame in PostUpdate start the shown effect anew.
    effectOn = 0;
    return 1;
}

void et0010::Start(cObj* clone)
{
    if (et0010* e = AsEt0010(clone)) {
        e->strength = kOnStrength;
        HwDebugPrint("[et0010] clone %d frames behind starts\n", e->delay);
    }
}

void et0010::Stop(cObj* clone)
{
    if (et0010* e = AsEt0010(clone))
        e->strength = 0.0f;
}

int et0010::IsActive(const cObj* clone)
{
    const et0010* e = AsEt0010(const_cast<cObj*>(clone));
    return e != nullptr && e->strength > 0.0f ? 1 : 0;
}

void et0010::MarkA()
{
    // A mark takes no record but shares the spheres' limit: once the count stands at five, it is
    // dropped.
    if (sphereCount < kRecords)
        markA[RecordSlot()] = 1;
}

void et0010::MarkB()
{
    if (sphereCount < kRecords)
        markB[RecordSlot()] = 1;
}

void et0010::StoreOffset(const D3DXVECTOR4& v)
{
    // A slot holds one offset, so a second call before the next PostUpdate replaces the first
    // instead of adding to it.
    offsets[RecordSlot()] = v;
}

int et0010::RecordSphere(const D3DXVECTOR4& centre, const D3DXVECTOR4& direction, float radius, int type, int value)
{
    if (sphereCount < 0 || sphereCount >= kRecords)
        return 0;
    cSphereRecord& r = sphereRecords[RecordSlot()][sphereCount];
    r.centre = centre;
    r.direction = direction;
    r.used = 1;
    r.radius = radius;
    r.attackType = type;
    r.value = value;
    ++sphereCount;
    return 1;
}

int et0010::RecordShape(const SeqWindow& definition, int part, int attackType, float powerFactor)
{
    if (shapeCount < 0 || shapeCount >= kRecords)
        return -1;
    const int slot = RecordSlot();
    cShapeRecord& r = shapeRecords[slot][shapeCount];
    r.used = 1;
    r.part = part;
    r.attackType = attackType;
    r.powerFactor = powerFactor;
    r.definition = definition;
    // Slot 3 with one shape already held returns 3 x 5 + 1 = 16 and leaves shapeCount at 2. The
    // first record of slot 0 returns 0, so only -1 means dropped.
    return slot * kRecords + shapeCount++;
}

void et0010::Update()
{
    if (auto* m = static_cast<cMotion*>(Member(ObjMem::Motion, 0)))
        m->Update();
}

void et0010::AdvanceRing()
{
    // Goes round delay + 1 slots. With delay 15, a slot emptied in PostUpdate 1 is filled before
    // PostUpdate 2 and comes up again in PostUpdate 17, 15 frames after it was filled.
    ++ringIndex;
    if (ringIndex > delay)
        ringIndex = 0;
}

void et0010::ClearSlot(int slot)
{
    // Resetting the used flags is enough, as Replay skips such records and the record calls
    // overwrite them. The two counts exist once, for the slot being recorded, so they restart here
    // too.
    for (cShapeRecord& r : shapeRecords[slot])
        r.used = 0;
    for (cSphereRecord& r : sphereRecords[slot])
        r.used = 0;
    shapeCount = 0;
    sphereCount = 0;
    markA[slot] = 0;
    markB[slot] = 0;
}

void et0010::Replay(int slot)
{
    cGameObj* player = gPlayer;
    cHitVolumeOwner* spared = player != nullptr ? &player->hitOwner : nullptr;
    for (int n = 0; n < kRecords; ++n) {
        cShapeRecord& r = shapeRecords[slot][n];
        cAtHit* v = ShapeVolume(n);
        if (r.used == 0 || v == nullptr)
            continue;
        // Enlarges the stored record itself: 1.0 becomes 1.5, while a size of 0 stays 0.
        // PostUpdate clears the slot right after the replay, so the growth does not add up.
        for (float* size : {&r.definition.size, &r.definition.size2, &r.definition.size3})
            if (*size > 0.0f)
                *size += 0.5f;
        if (BuildHitShape(*this, v, r.definition, r.part, r.attackType, r.powerFactor, 0.0f, -1, 0)) {
            v->SetSecondOwner(spared);
            ++replayed;
        }
    }
    for (int n = 0; n < kRecords; ++n) {
        const cSphereRecord& r = sphereRecords[slot][n];
        cAtHit* v = SphereVolume(n);
        if (r.used == 0 || v == nullptr)
            continue;
        // The recorded type and value are the replayed volume's own.
        v->SetTypePower(r.attackType, r.value, 0.0f);
        if (PlainSphereType(r.attackType))
            v->SetSphere(1, &hitOwner, r.centre, r.radius);
        else
            v->SetSphereDir(1, &hitOwner, r.centre, r.radius, r.direction);
        v->SetSecondOwner(spared);
        ++replayed;
    }
}

void et0010::PostUpdate()
{
    // The clone starts each frame inactive, and only the shown branch at the end activates it
    // again.
    Deactivate();
    cGameObj* h = Holder();
    if (h == nullptr) {
        AdvanceRing();
        return;
    }
    if (const cPlayerView* view = MainPlayerView(); view != nullptr && h == gPlayer)
        view->CopyPoseHistory(this, delay);
    D3DXVECTOR3 carried(0.0f, 0.0f, 0.0f);
    // Sums all delay + 1 slots, the oldest at ringIndex included, so this must run before that
    // slot is zeroed below. With delay 15 and 0.1 along x in every slot, the clone is carried 1.6.
    for (int s = 0; s <= delay; ++s) {
        carried.x += offsets[s].x;
        carried.y += offsets[s].y;
        carried.z += offsets[s].z;
    }
    // Each node keeps its own world matrix, so the translation is added to the root and to every
    // bone separately.
    auto carry = [&](cModelNode& node) {
        node.world._41 += carried.x;
        node.world._42 += carried.y;
        node.world._43 += carried.z;
    };
    carry(Root());
    for (int i = 0; i < GetBoneCount(); ++i)
        if (cModelNode* bone = GetBoneAt(i))
            carry(*bone);
    // This slot is the next one recorded; zeroing it means a frame without StoreOffset adds
    // nothing to the sum.
    offsets[ringIndex] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // The replay and the markA test both read what ClearSlot wipes, so they have to come before
    // it.
    if (strength > 0.0f)
        Replay(ringIndex);
    markAlpha = std::clamp(markAlpha + (markA[ringIndex] != 0 ? 0.1f : -0.1f), 0.0f, 1.0f);
    ClearSlot(ringIndex);
    AdvanceRing();
    bool shown = strength > 0.0f && !GameFlags::Test(ObjFlags::kAppWord, kHideBits);
    if (shown && gPlayer != nullptr && (gPlayer->flags.load() & cObj::kFlagHidden) != 0)
        shown = false;
    // The index has already advanced, so this reads the mark of the slot the next PostUpdate will
    // replay, not of the one just cleared.
    if (markB[ringIndex] != 0 && shown) {
        // effectOn makes the effect start once, on the first shown frame, while Activate is needed
        // on every one.
        if (effectOn == 0) {
            effectOn = 1;
            EspManager::CallEffectOnObject(kPlayerEffects, kShownEffect, &timeScaleHandle, this, 0, this, 0);
        }
        Activate();
    } else if (effectOn != 0) {
        effectOn = 0;
        EspManager::KillByKey(0, this, 0);
        EspManager::CallEffectOnObject(kPlayerEffects, kGoneEffect, &timeScaleHandle, this, static_cast<int>(kUnkeyed),
                                       nullptr, 0);
        PlaySe(kGoneSound, kPlayerSounds, 0, 0);
    }
}

void et0010::UpdateFade()
{
    const cModelNode* bone = GetBone(0);
    if (gPlayer == nullptr || bone == nullptr)
        return;
    const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    // Compares squared distances, so the limit is 4.0 for a distance of 2.0.
    const bool near = camera != nullptr && Hw::DistanceSq(camera->View().GetEye(), at) < kNearEye * kNearEye;
    // Near the camera the clone fades from 0.5 to 0.2 in about three frames, and it never vanishes
    // entirely.
    drawAlpha = std::clamp(drawAlpha + (near ? -0.1f : 0.1f), 0.2f, 0.5f);
    SetColor(1.5f, 1.0f, 2.0f, drawAlpha);
    // With this player object, mesh 3 is neither shown nor given the alpha that PostUpdate builds
    // up from markA.
    if (gPlayer->objId == kCostumeWithoutMarks)
        return;
    ShowMesh(3);
    if (cModelMesh* mesh = GetMesh(3))
        mesh->SetAlpha(markAlpha);
}

et0010* AsEt0010(cObj* object)
{
    return object != nullptr && object->objId == et0010::kId ? dynamic_cast<et0010*>(object) : nullptr;
}
