#include "prop/break/BreakLaterRange.h"

#include "hit/cDmgWk.h"
#include "obj/ObjEffectPort.h"
#include "hit/cHitScr.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"

#include <algorithm>
#include <iterator>

namespace {

using LaterRow = BreakLaterRow;
constexpr std::uint32_t kLaterIds = 0xc0000;
constexpr std::uint32_t kBrokenByVariant = LaterRow::kBrokenVariants;
// A model box's size component that would be 0.
constexpr float kLeastBoxSize = 0.1f;

// Id, shape, side, bone, centre, radius, half length, box size, box
// rotation, accepted type, hit points, flags.
// clang-format off
constexpr LaterRow kLaterRows[] = {
    {kLaterIds + 0x054, LaterRow::kCapsule, 2, -1, {-1.0f, -2.5f, 0.0f}, 0.8f, 5.0f, {}, {}, -1, 1, LaterRow::kKeepCollision | LaterRow::kSecondEffect},
    {kLaterIds + 0x055, LaterRow::kCapsule, 2, -1, {-1.0f, -2.5f, 0.0f}, 0.8f, 5.0f, {}, {}, -1, 1, LaterRow::kKeepCollision},
    {kLaterIds + 0x057, LaterRow::kCapsule, 2, -1, {1.0f, -2.5f, 0.0f}, 0.8f, 5.0f, {}, {}, -1, 1, LaterRow::kKeepCollision},
    {kLaterIds + 0x05b, LaterRow::kCapsule, 3, -1, {0.0f, 0.0f, 0.0f}, 0.8f, 6.0f, {}, {}, 399, 1, 0},
    {kLaterIds + 0x061, LaterRow::kSphere, 3, -1, {0.0f, 0.0f, 0.0f}, 6.0f, 0.0f, {}, {}, 261, 1, 0},
    {kLaterIds + 0x082, LaterRow::kSphere, 2, -1, {0.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {}, {}, -1, 1, LaterRow::kNoDrop},
    {kLaterIds + 0x200, LaterRow::kSphere, 2, 0, {0.0f, 0.7f, -0.1f}, 1.0f, 0.0f, {}, {}, -1, 1, kBrokenByVariant},
    {kLaterIds + 0x202, LaterRow::kRotatedBox, 2, 0, {-0.1f, 2.6f, 0.0f}, 0.0f, 0.0f, {3.4f, 6.0f, 2.4f}, {0.0f, 0.0f, 0.17453292f}, -1, 800, kBrokenByVariant},
    {kLaterIds + 0x203, LaterRow::kRotatedBox, 2, 0, {0.0f, -3.0f, 0.0f}, 0.0f, 0.0f, {4.0f, 9.0f, 8.0f}, {0.43633232f, 0.0f, 0.0f}, 331, 1, kBrokenByVariant},
};
// clang-format on

D3DXVECTOR4 LaterPoint(const float (&v)[3], float w)
{
    return {v[0], v[1], v[2], w};
}

} // namespace

const BreakLaterRow* BreakLaterRowOf(std::uint32_t id)
{
    const auto* at = std::find_if(std::begin(kLaterRows), std::end(kLaterRows), [id](const LaterRow& r) { return r.id == id; });
    return at != std::end(kLaterRows) ? at : nullptr;
}

const BreakLaterRow* BreakLaterRows(int* count)
{
    *count = static_cast<int>(std::size(kLaterRows));
    return kLaterRows;
}

cDmgWk* cBreakLaterPart::Volume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int cBreakLaterPart::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    row = BreakLaterRowOf(objId);
    LoadEffectBank(objId, name);
    if (row == nullptr) {
        UpdateMatrices();
        return 1;
    }
    if (cDmgWk* v = Volume()) {
        const D3DXVECTOR4 c = LaterPoint(row->centre, 1.0f);
        switch (row->shape) {
        case LaterRow::kCapsule:
            v->SetCapsule(row->side, &hitOwner, row->bone, c, row->radius, row->halfLength);
            break;
        case LaterRow::kSphere:
            v->SetSphere(row->side, &hitOwner, row->bone, c, row->radius);
            break;
        case LaterRow::kRotatedBox:
            v->SetBoxRotated(row->side, &hitOwner, row->bone, c, LaterPoint(row->size, 0.0f), LaterPoint(row->rotation, 1.0f));
            break;
        }
        if (row->acceptedType >= 0)
            v->AddAcceptType(row->acceptedType);
        SetDamageVolumesAll(v, 1);
    }
    SetPartHp(row->hp, kAllParts);
    if ((row->flags & LaterRow::kNoDrop) != 0)
        DisablePartDrop(kAllParts);
    if ((row->flags & LaterRow::kBrokenVariants) != 0 && (variant == 1 || variant == 2))
        SetBreakStage(-1, kAllParts);
    UpdateMatrices();
    return 1;
}

void cBreakLaterPart::DisablePartCollision(BreakObjData* part)
{
    if (row == nullptr || (row->flags & LaterRow::kKeepCollision) == 0)
        cBreakObjSingle::DisablePartCollision(part);
}

void cBreakLaterPart::PlayBreakEffect(BreakObjData* part)
{
    if (row == nullptr || (row->flags & LaterRow::kSecondEffect) == 0 || part == nullptr) {
        cBreakObjSingle::PlayBreakEffect(part);
        return;
    }
    ClearPartFlags(BreakObjData::kIdleEffectStarted, kAllParts);
    ObjKillEffectsByKey(kIdleEffectKey, this, 0);
    const BreakObjData& first = parts[0];
    PlayPartEffectDir(first.stageCount < 2 ? kEffectBreak : first.stage + kStageEffectBase, part, kBreakEffectKey);
    PlayPartEffectDir(kSecondEffect, part, kBreakEffectKey);
}

// ---- commanded breakables

cDmgWk* cBreakCommanded::Volume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

void cBreakCommanded::SetSwitch(int value)
{
    if (value == 1)
        RequestBreak(kAllParts);
    else if (value == 0)
        ResetPart(kAllParts);
}

void cBreakCommanded::SetModelBox(cDmgWk& v, int side, float raiseZ)
{
    const D3DXVECTOR3& lo = GetBoundsMin();
    const D3DXVECTOR3& hi = GetBoundsMax();
    const D3DXVECTOR3& c = GetBoundsCentre();
    const auto Size = [](float a, float b) { return b - a != 0.0f ? b - a : kLeastBoxSize; };
    v.SetBox(side, &hitOwner, -1, D3DXVECTOR4(c.x, c.y, c.z + raiseZ, 1.0f),
             D3DXVECTOR4(Size(lo.x, hi.x), Size(lo.y, hi.y), Size(lo.z, hi.z), 0.0f));
}

int bm006a::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, name);
    if (cDmgWk* v = Volume()) {
        SetModelBox(*v, 2, 0.0f);
        SetDamageVolumesAll(v, 1);
    }
    SetPartHp1(kAllParts);
    SetPartInvulnerable(kAllParts);
    MutePart(kAllParts);
    if (variant != 0)
        cObj::EnableCollision();
    else
        DisableCollision();
    return 1;
}

int bm0070::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, name);
    SetPartHp1(kAllParts);
    DisablePartDrop(kAllParts);
    if (cDmgWk* v = Volume()) {
        SetModelBox(*v, 3, objId == kRaised ? kRaise : 0.0f);
        v->AddAcceptType(kAcceptedType);
        SetDamageVolumesAll(v, 1);
    }
    classWord = 0;
    return 1;
}

void bm0070::OnPartBroken(BreakObjData* part)
{
    static_cast<void>(part);
    if (mesh == nullptr)
        return;
    for (int bit = kFirstBrokenAttr; bit <= kLastBrokenAttr; ++bit)
        mesh->SetAttrBitChain(bit);
}

// ---- bm0120, bm0121

int bm0120::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, "bm0120");
    DisableCollision();
    if (auto* v = static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0))) {
        v->SetCapsule(2, &hitOwner, -1, D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f), 0.8f, 2.0f);
        SetDamageVolumesAll(v, 1);
    }
    SetPartHp1(kAllParts);
    UpdateMatrices();
    return 1;
}

int bm0120::BrokenByEnemy() const
{
    const cDmgWk* hit = parts[0].lastHit;
    const cHitVolumeOwner* by = hit != nullptr ? hit->attacker : nullptr;
    return by != nullptr && (gPlayer == nullptr || by != &gPlayer->hitOwner) ? 1 : 0;
}

int bm0120::PlayBreakSe(BreakObjData* part)
{
    if (parts[0].lastHit == nullptr)
        return 0;
    return PlayPartSe(BrokenByEnemy() != 0 ? kEnemyCue : kCueBreak, part);
}

void bm0120::PlayBreakEffect(BreakObjData* part)
{
    if (parts[0].lastHit == nullptr)
        return;
    if (BrokenByEnemy() != 0)
        PlayPartEffectDir(kEnemyEffect, part, kBreakEffectKey);
    else
        cBreakObjSingle::PlayBreakEffect(part);
}

int bm0121::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, "bm0121");
    if (auto* v = static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0))) {
        v->SetSphere(3, &hitOwner, 0, D3DXVECTOR4(0.5f, 0.2f, -1.2f, 1.0f), 2.0f);
        SetDamageVolumesAll(v, 1);
    }
    SetPartHp150(kAllParts);
    if (effectBank != 0)
        ObjCallEffectOnObject(effectBank, kRunningEffect, &timeScaleHandle, this, 0, this, 0);
    UpdateMatrices();
    return 1;
}

void bm0121::Update()
{
    cBreakObjSingle::Update();
    if (IsBroken(0) != 0)
        ObjKillEffectsByKey(0, this, 0);
}
