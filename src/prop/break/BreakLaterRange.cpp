/*
 * Sets up the later breakables, mostly from a constant table in which one row gives an id its hit
 * volume, hit points and flags. cBreakLaterPart::Init finds the row by object id after the base
 * init, and the row pointer it keeps also steers what happens at the break. Classes with logic of
 * their own either run that Init and add to it, or call cBreakObj::Init and do the whole setup
 * themselves. In every Init a failing base init returns 0 before anything else is touched, while a
 * missing volume merely skips the volume's part of the setup. Per-frame rules sit in PreUpdate and
 * Update, around the base call.
 */
#include "prop/break/BreakLaterRange.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "file/FileRegistry.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "model/cModelMesh.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

using LaterRow = BreakLaterRow;
// Added to each row's offset to make the full object id: 0xc0000 + 0x052 is 0xc0052, the value
// compared with objId.
constexpr std::uint32_t kLaterIds = 0xc0000;
constexpr std::uint32_t kBrokenByVariant = LaterRow::kBrokenVariants;
// bm0070's model box size component that would be 0.
constexpr float kLeastBoxSize = 0.1f;
constexpr float kLaterScaledHalfLength = 0.8f;
constexpr int kLaterFadePerMesh = 2;
// A marker as much as a value: a row with exactly these hit points goes through SetPartHp2400
// instead of the general SetPartHp.
constexpr int kLaterHp2400 = 2400;
constexpr float kLaterShakeDuration = -1.0f;
constexpr float kLaterShakeDecay = 0.4f;

// Id, shape, side, bone, centre, radius, half length, box size, box
// rotation, accepted type, rejected type, hit points, shake, least power,
// flags.
// clang-format off
constexpr LaterRow kLaterRows[] = {
    {kLaterIds + 0x052, LaterRow::kCapsule, 2, -1, {0.0f, 0.5f, 0.0f}, 1.0f, 1.0f, {}, {}, -1, -1, 1, 0.0f, 0, LaterRow::kNoCollisionFirst},
    {kLaterIds + 0x053, LaterRow::kCapsule, 3, -1, {0.0f, 0.5f, 0.0f}, 1.0f, 1.0f, {}, {}, -1, -1, 0, 0.0f, 0, LaterRow::kNoCollisionFirst | LaterRow::kShowIntact | LaterRow::kObjectHp80},
    {kLaterIds + 0x054, LaterRow::kCapsule, 2, -1, {-1.0f, -2.5f, 0.0f}, 0.8f, 5.0f, {}, {}, -1, -1, 1, 0.0f, 0, LaterRow::kKeepCollision | LaterRow::kSecondEffect},
    {kLaterIds + 0x055, LaterRow::kCapsule, 2, -1, {-1.0f, -2.5f, 0.0f}, 0.8f, 5.0f, {}, {}, -1, -1, 1, 0.0f, 0, LaterRow::kKeepCollision},
    {kLaterIds + 0x057, LaterRow::kCapsule, 2, -1, {1.0f, -2.5f, 0.0f}, 0.8f, 5.0f, {}, {}, -1, -1, 1, 0.0f, 0, LaterRow::kKeepCollision},
    {kLaterIds + 0x059, LaterRow::kCapsule, 2, 0, {0.0f, 0.5f, 0.0f}, 0.0f, 0.0f, {}, {}, -1, -1, 1, 0.0f, 0, LaterRow::kScaledCapsule},
    {kLaterIds + 0x05b, LaterRow::kCapsule, 3, -1, {0.0f, 0.0f, 0.0f}, 0.8f, 6.0f, {}, {}, 399, -1, 1, 0.0f, 0, 0},
    {kLaterIds + 0x05c, LaterRow::kCapsule, 2, 0, {0.0f, 0.5f, 2.0f}, 0.0f, 0.0f, {}, {}, -1, -1, 1, 0.0f, 0, LaterRow::kScaledCapsule | LaterRow::kInvulnerable | LaterRow::kRareHits},
    {kLaterIds + 0x05f, LaterRow::kCapsule, 0, -1, {0.0f, 0.0f, 0.0f}, 1.2f, 4.0f, {}, {}, -1, -1, 1, 0.0f, 0, LaterRow::kHideMeshes},
    {kLaterIds + 0x060, LaterRow::kCapsule, 3, -1, {0.0f, 0.0f, 0.0f}, 0.8f, 5.0f, {}, {}, -1, -1, 0, 0.0f, 0, LaterRow::kNoDrop | LaterRow::kInvulnerable},
    {kLaterIds + 0x061, LaterRow::kSphere, 3, -1, {0.0f, 0.0f, 0.0f}, 6.0f, 0.0f, {}, {}, 261, -1, 1, 0.0f, 0, 0},
    {kLaterIds + 0x064, LaterRow::kCapsule, 3, -1, {0.0f, 0.0f, 0.0f}, 0.8f, 5.0f, {}, {}, 399, -1, 1, 0.0f, 0, 0},
    {kLaterIds + 0x065, LaterRow::kCapsule, 2, -1, {0.0f, 0.0f, 0.0f}, 2.0f, 1.0f, {}, {}, -1, -1, 2400, 0.03f, 0, LaterRow::kNoCollision},
    {kLaterIds + 0x067, LaterRow::kCapsule, 3, -1, {0.0f, 0.0f, 0.0f}, 0.8f, 5.0f, {}, {}, -1, -1, 800, 0.04f, 0, 0},
    {kLaterIds + 0x068, LaterRow::kModelBox, 2, -1, {}, 0.0f, 0.0f, {}, {}, -1, -1, 800, 0.04f, 0, 0},
    {kLaterIds + 0x082, LaterRow::kSphere, 2, -1, {0.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {}, {}, -1, -1, 1, 0.0f, 0, LaterRow::kNoDrop},
    {kLaterIds + 0x083, LaterRow::kModelBox, 1, -1, {}, 0.0f, 0.0f, {}, {}, -1, 405, 2000, 0.0f, 0, LaterRow::kTargetable},
    {kLaterIds + 0x090, LaterRow::kModelBox, 0, -1, {}, 0.0f, 0.0f, {}, {}, -1, -1, 1, 0.0f, 0, LaterRow::kNoDrop},
    {kLaterIds + 0x091, LaterRow::kModelBox, 0, -1, {}, 0.0f, 0.0f, {}, {}, -1, -1, 1, 0.0f, 0, LaterRow::kNoDrop},
    {kLaterIds + 0x140, LaterRow::kCapsule, 2, -1, {0.0f, 0.0f, 0.0f}, 2.0f, 1.0f, {}, {}, -1, -1, 0, 0.0f, 0, LaterRow::kInvulnerable | LaterRow::kMuted | LaterRow::kMeshFlag20},
    {kLaterIds + 0x200, LaterRow::kSphere, 2, 0, {0.0f, 0.7f, -0.1f}, 1.0f, 0.0f, {}, {}, -1, -1, 1, 0.0f, 0, kBrokenByVariant},
    {kLaterIds + 0x202, LaterRow::kRotatedBox, 2, 0, {-0.1f, 2.6f, 0.0f}, 0.0f, 0.0f, {3.4f, 6.0f, 2.4f}, {0.0f, 0.0f, 0.17453292f}, -1, -1, 800, 0.0f, 0, kBrokenByVariant},
    {kLaterIds + 0x203, LaterRow::kRotatedBox, 2, 0, {0.0f, -3.0f, 0.0f}, 0.0f, 0.0f, {4.0f, 9.0f, 8.0f}, {0.43633232f, 0.0f, 0.0f}, 331, -1, 1, 0.0f, 0, kBrokenByVariant},
    {kLaterIds + 0x32a, LaterRow::kCapsule, 3, -1, {0.0f, 0.5f, 0.0f}, 0.8f, 0.6f, {}, {}, -1, -1, 0, 0.0f, 0, LaterRow::kInvulnerable | LaterRow::kMuted | LaterRow::kNoCollision},
    {kLaterIds + 0x512, LaterRow::kModelBox, 3, -1, {}, 0.0f, 0.0f, {}, {}, -1, -1, 2500, 0.0f, 420, LaterRow::kCollision | LaterRow::kFadePerMesh},
    {kLaterIds + 0x513, LaterRow::kModelBox, 3, -1, {}, 0.0f, 0.0f, {}, {}, -1, -1, 2500, 0.0f, 420, LaterRow::kCollision | LaterRow::kFadePerMesh},
    {kLaterIds + 0x520, LaterRow::kCapsule, 3, -1, {0.0f, 0.5f, 0.0f}, 1.4f, 1.0f, {}, {}, -1, -1, 150, 0.0f, 0, 0},
    {kLaterIds + 0x524, LaterRow::kSphere, 3, -1, {0.0f, 10.0f, 5.0f}, 12.0f, 0.0f, {}, {}, 385, -1, 1, 0.0f, 0, LaterRow::kNoCollision | LaterRow::kMuted | LaterRow::kNoDrop},
    {kLaterIds + 0x530, LaterRow::kModelBox, 2, -1, {}, 0.0f, 0.0f, {}, {}, -1, -1, 1, 0.0f, 0, 0},
    {kLaterIds + 0x532, LaterRow::kModelBox, 2, -1, {}, 0.0f, 0.0f, {}, {}, -1, -1, 1, 0.0f, 0, 0},
};
// clang-format on

D3DXVECTOR4 LaterPoint(const float (&v)[3], float w)
{
    return {v[0], v[1], v[2], w};
}

} // namespace

// A linear search that returns a pointer into the constant table, so the result stays valid for
// the whole run and must not be freed. Callers have to handle null, since not every id has a row.
const BreakLaterRow* BreakLaterRowOf(std::uint32_t id)
{
    const auto* at = std::find_if(std::begin(kLaterRows), std::end(kLaterRows), [id](const LaterRow& r) { return r.id == id; });
    return at != std::end(kLaterRows) ? at : nullptr;
}

// Gives the whole table for walking; count is written without a test, so it must point to an int.
const BreakLaterRow* BreakLaterRows(int* count)
{
    *count = static_cast<int>(std::size(kLaterRows));
    return kLaterRows;
}

cDmgWk* cBreakLaterPart::Volume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

// Applies the row in a fixed order: early collision and mesh state, the volume, the part values,
// late collision and mesh state, then the broken start. The base init comes first because the
// volume shapes use the object's scale and model bounds.
int cBreakLaterPart::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    row = BreakLaterRowOf(objId);
    LoadEffectBank(objId, name);
    // An id without a row still succeeds: it keeps the hit points the base gave it, gets no volume
    // here, and the overrides below fall back to the common behaviour.
    if (row == nullptr) {
        UpdateMatrices();
        return 1;
    }
    const std::uint32_t f = row->flags;
    if ((f & LaterRow::kNoCollisionFirst) != 0)
        DisableCollision();
    if ((f & LaterRow::kShowIntact) != 0)
        ShowIntactMeshes();
    // The qualified call runs cObj's own version directly, passing over any override in the
    // classes between.
    if ((f & LaterRow::kCollision) != 0)
        cObj::EnableCollision();
    if ((f & LaterRow::kFadePerMesh) != 0)
        SetFadeMode(kLaterFadePerMesh);
    // Without a volume only this block is skipped; hit points, flags and collision further down
    // are still applied.
    if (cDmgWk* v = Volume()) {
        const D3DXVECTOR4 c = LaterPoint(row->centre, 1.0f);
        switch (row->shape) {
        case LaterRow::kCapsule:
            // The scaled rows hold 0 for radius and half length, so the size must come from the
            // object's scale. A scale of x 1.5 and y 2 gives radius 1.5 and half length 2 * 0.8 =
            // 1.6.
            if ((f & LaterRow::kScaledCapsule) != 0) {
                const D3DXVECTOR4& s = Scale();
                v->SetCapsule(row->side, &hitOwner, row->bone, c, s.x, s.y * kLaterScaledHalfLength);
            } else {
                v->SetCapsule(row->side, &hitOwner, row->bone, c, row->radius, row->halfLength);
            }
            break;
        case LaterRow::kSphere:
            v->SetSphere(row->side, &hitOwner, row->bone, c, row->radius);
            break;
        case LaterRow::kRotatedBox:
            v->SetBoxRotated(row->side, &hitOwner, row->bone, c, LaterPoint(row->size, 0.0f), LaterPoint(row->rotation, 1.0f));
            break;
        // These rows leave centre and size empty because the model's bounds supply both. No least
        // size is passed, so a flat model keeps a size of 0 on that axis.
        case LaterRow::kModelBox:
            BreakSetModelBox(*this, *v, row->side, 0.0f);
            break;
        }
        // Any value from 0 up counts as a type; -1 adds no filter. A row can hold one accepted and
        // one rejected type, and a class needing more adds them after this Init, as bm0064 does.
        if (row->acceptedType >= 0)
            v->AddAcceptType(row->acceptedType);
        if (row->rejectedType >= 0)
            v->AddRejectType(row->rejectedType);
        // The volume's half of kRareHits; the part flag and the hit interval follow below, outside
        // this block.
        if ((f & LaterRow::kRareHits) != 0)
            v->silent = 1;
        SetDamageVolumesAll(v, 1);
    }
    if ((f & LaterRow::kInvulnerable) != 0)
        SetPartInvulnerable(kAllParts);
    if (row->shake != 0.0f)
        SetHitShakeUniform(row->shake, kLaterShakeDuration, kLaterShakeDecay, 1);
    // A row value of 0 makes neither call, so the hit points from construction stay. Row 0x053
    // uses this: its parts keep theirs while kObjectHp80 sets the object's own count.
    if (row->hp == kLaterHp2400)
        SetPartHp2400(kAllParts);
    else if (row->hp != 0)
        SetPartHp(row->hp, kAllParts);
    if (row->minPower != 0)
        SetPartMinPower(row->minPower, kAllParts);
    if ((f & LaterRow::kRareHits) != 0) {
        SetPartFlags(LaterRow::kRarePartFlag, kAllParts);
        SetPartHitIntervalAll(LaterRow::kRareHitInterval);
    }
    if ((f & LaterRow::kMuted) != 0)
        MutePart(kAllParts);
    if ((f & LaterRow::kNoDrop) != 0)
        DisablePartDrop(kAllParts);
    if ((f & LaterRow::kNoCollision) != 0)
        DisableCollision();
    if ((f & LaterRow::kHideMeshes) != 0)
        HideAllMeshes();
    if ((f & LaterRow::kMeshFlag20) != 0)
        SetMeshFlag20(1);
    if ((f & LaterRow::kObjectHp80) != 0)
        SetHp(LaterRow::kObjectHp, -1);
    if ((f & LaterRow::kTargetable) != 0)
        SetTargetable(1);
    // Variant 1 or 2 puts every part in the broken stage at once; with variant 0 or 3, for
    // example, the object starts whole even though the flag is set.
    if ((f & LaterRow::kBrokenVariants) != 0 && (variant == 1 || variant == 2))
        SetBreakStage(-1, kAllParts);
    UpdateMatrices();
    return 1;
}

// Swallows the call for rows with kKeepCollision, which leaves the part solid. An object without a
// row takes the common path.
void cBreakLaterPart::DisablePartCollision(BreakObjData* part)
{
    if (row == nullptr || (row->flags & LaterRow::kKeepCollision) == 0)
        cBreakObjSingle::DisablePartCollision(part);
}

// Only kSecondEffect rows are handled here; a missing row or a null part goes to the common
// effect.
void cBreakLaterPart::PlayBreakEffect(BreakObjData* part)
{
    if (row == nullptr || (row->flags & LaterRow::kSecondEffect) == 0 || part == nullptr) {
        cBreakObjSingle::PlayBreakEffect(part);
        return;
    }
    // This branch does not call the base version, so it clears the idle mark and ends the idle
    // effect itself before the break effects start.
    ClearPartFlags(BreakObjData::kIdleEffectStarted, kAllParts);
    EspManager::EndByKey(kIdleEndFrames, kIdleEffectKey, this, 0);
    const BreakObjData& first = parts[0];
    // The stage is read from part 0, whichever part broke. With three stages and stage 2 the
    // effect is 2 + 10 = 12; with fewer than two stages it is kEffectBreak. The second effect
    // follows in both cases under the same key.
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

// Reads the bounds at the moment of the call, so the model must already be loaded; the callers
// here run the base init first. raiseZ moves the centre and leaves the size alone.
void BreakSetModelBox(cBreakObj& o, cDmgWk& v, int side, float raiseZ, float leastSize)
{
    const D3DXVECTOR3& lo = o.GetBoundsMin();
    const D3DXVECTOR3& hi = o.GetBoundsMax();
    const D3DXVECTOR3& c = o.GetBoundsCentre();
    // Only an exact 0 is replaced. With a least size of 0.1, bounds -2 and 3 give 5, equal bounds
    // give 0.1, and a thickness of 0.01 stays 0.01.
    const auto Size = [leastSize](float a, float b) { return b - a != 0.0f ? b - a : leastSize; };
    v.SetBox(side, &o.hitOwner, -1, D3DXVECTOR4(c.x, c.y, c.z + raiseZ, 1.0f),
             D3DXVECTOR4(Size(lo.x, hi.x), Size(lo.y, hi.y), Size(lo.z, hi.z), 0.0f));
}

int bm006a::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, name);
    if (cDmgWk* v = Volume()) {
        BreakSetModelBox(*this, *v, 2, 0.0f);
        v->silent = 1;
        SetDamageVolumesAll(v, 1);
    }
    SetPartHp1(kAllParts);
    SetPartInvulnerable(kAllParts);
    MutePart(kAllParts);
    // Both branches set the collision explicitly, so the result does not depend on the state the
    // base init left.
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
        BreakSetModelBox(*this, *v, 3, objId == kRaised ? kRaise : 0.0f, kLeastBoxSize);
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
    // Both ends are included, so seven attribute bits, 70 to 76, are set one by one.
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

// Looks at part 0 alone. No hit or a hit without attacker gives 0, and so does the player's own
// hitOwner. With no player present, any attacker gives 1.
int bm0120::BrokenByEnemy() const
{
    const cDmgWk* hit = parts[0].lastHit;
    const cHitVolumeOwner* by = hit != nullptr ? hit->attacker : nullptr;
    return by != nullptr && (gPlayer == nullptr || by != &gPlayer->hitOwner) ? 1 : 0;
}

// The sound and the effect below share the same test on part 0's last hit, so the two agree on who
// broke it. With no hit recorded the result is 0 and no cue is asked for.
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
    // A bank of 0 means there is no effect to start. Update ends the effect by key and owner, so a
    // change to how it is started has to be matched there.
    if (effectBank != 0)
        ObjCallEffectOnObject(effectBank, kRunningEffect, &timeScaleHandle, this, 0, this, 0);
    UpdateMatrices();
    return 1;
}

void bm0121::Update()
{
    // The base update runs first, so a break it carries out is seen in the same frame. The kill is
    // then repeated each frame while part 0 stays broken.
    cBreakObjSingle::Update();
    if (IsBroken(0) != 0)
        ObjKillEffectsByKey(0, this, 0);
}

// ---- the later rows with logic of their own

void bm0060::Update()
{
    cBreakLaterPart::Update();
    // Step 1 is not cleared here, so the request repeats every frame until another command
    // arrives. Step 2 acts once and clears itself.
    if (step == 1) {
        RequestBreak(kAllParts);
        if (mesh != nullptr)
            mesh->SetFlagsChain(kBrokenColFlag);
    } else if (step == 2) {
        ResetPart(kAllParts);
        step = 0;
    }
}

void bm0060::SetSwitch(int value)
{
    // Just the low byte counts: 0x101 acts as 1, and -1 becomes 255, which matches no step. A
    // value of 0 stops the repeated requests but does not mend the object.
    step = value & 0xff;
}

int bm0083::Init()
{
    if (cBreakLaterPart::Init() == 0)
        return 0;
    lockOnOffset = D3DXVECTOR4(0.0f, 0.0f, -1.1f, 1.0f);
    subAimOffset = lockOnOffset;
    aimFloatA = kTargetRadius;
    return 1;
}

// Set anew each frame before the base PreUpdate, so that call already works with this frame's
// state. With the centre at z 10, a player at z 8 can damage it; at exactly 10 it is invulnerable
// and muted.
void bm0083::PreUpdate()
{
    if (gPlayer != nullptr && centre.z > gPlayer->centre.z) {
        ClearPartInvulnerable(kAllParts);
        UnmutePart(kAllParts);
    } else {
        SetPartInvulnerable(kAllParts);
        MutePart(kAllParts);
    }
    cBreakLaterPart::PreUpdate();
}

// Falls in a straight line from 0.3 at distance 0: at 100 it is (1 - 0.4) * 0.3 = 0.18. kFalloff
// is 1 / kReach, so the line meets 0 at the limit; change one and the other must follow, or the
// strength jumps there.
float bm0524::Strength(float distance)
{
    return distance < kReach ? (1.0f - distance * kFalloff) * kStrength : 0.0f;
}

void bm0524::OnPartBroken(BreakObjData* part)
{
    static_cast<void>(part);
    if (gPlayer == nullptr)
        return;
    const float dx = gPlayer->centre.x - centre.x;
    const float dy = gPlayer->centre.y - centre.y;
    const float dz = gPlayer->centre.z - centre.z;
    // Uses the full distance between the two centres, height included. Beyond the reach the call
    // is still made, with strength 0.
    SetPadVibration(0, Strength(std::sqrt(dx * dx + dy * dy + dz * dz)), 0.0f, kFrames, 0);
}

int bm0530::PlayBreakSe(BreakObjData* part)
{
    static_cast<void>(part);
    return static_cast<int>(ObjSoundPlaySeOnObject("room", kRoomCue, this, -1));
}

void bm0532::PreUpdate()
{
    const cGameObj* parent = GetAttachParent();
    if (parent != nullptr && !parent->IsRetired() && parent->objId == kParentId) {
        const auto* p = dynamic_cast<const cBreakObj*>(parent);
        // The count test keeps a parent without parts from being taken as fully broken. The cast
        // gives null for a parent that is not a breakable, and then no break is asked for.
        if (p != nullptr && p->partCount > 0 && p->IsBroken(kAllParts) != 0)
            RequestBreak(kAllParts);
    }
    cBreakLaterPart::PreUpdate();
}

// ---- bm0064

int bm0064::Init()
{
    if (cBreakLaterPart::Init() == 0)
        return 0;
    // Added to the type the row already accepts, so the volume takes both 399 and 400.
    if (cDmgWk* v = Volume())
        v->AddAcceptType(kSecondAcceptedType);
    // Drops any earlier reference, so CreateChildren has to run after this Init or its child would
    // be forgotten.
    child.Set(nullptr);
    storedColour = kFullColour;
    colourPending = 1;
    if (const cModelMesh* m = GetMesh(0))
        if (const cMeshDrawState* d = m->DrawState())
            storedColour = d->colour[0];
    return 1;
}

// Gives null for no child, a retired one or one that is not a breakable, so callers need a single
// test.
cBreakObj* bm0064::Child() const
{
    cObj* c = child.Get();
    return c != nullptr && !c->IsRetired() ? dynamic_cast<cBreakObj*>(c) : nullptr;
}

void bm0064::CreateChildren()
{
    // The child draws on this object's layer.
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.drawLayer = static_cast<std::uint8_t>(GetDrawLayer());
    cObj* made = CreateChild(spawn);
    child.Set(made);
    // The cast of a failed creation is null too, so nothing is attached and the reference stays
    // empty.
    if (auto* g = dynamic_cast<cGameObj*>(made))
        g->AttachToBone(this, 0);
}

cObj* bm0064::CreateChild(const ObjSpawnInfo& spawn)
{
    return ObjManager::Create(kChildId, &spawn, ObjManager::kCategoryAsTable);
}

// Meant to run once per Init, because it overwrites storedColour, its own divisor, with the
// percent. The early return keeps a stored colour of 0 out of the division.
void bm0064::ApplyChildColour(cBreakObj& c)
{
    const cModelMesh* m0 = GetMesh(0);
    const cMeshDrawState* d0 = m0 != nullptr ? m0->DrawState() : nullptr;
    if (d0 == nullptr || storedColour == 0.0f)
        return;
    const float percent = d0->colour[0] / storedColour * 100.0f;
    storedColour = percent;
    // The percent loses its fraction and keeps its low byte before it becomes a factor. Red 0.8 at
    // Init and 0.4 now give 50 and a factor of 0.5; 33.9 percent becomes 33, a factor of 0.33.
    const float k = static_cast<float>(static_cast<std::uint32_t>(static_cast<std::int64_t>(percent)) & 0xffu) * 0.01f;
    for (int i = 0; i < c.GetMeshCount(); ++i) {
        cModelMesh* m = c.GetMesh(i);
        const cMeshDrawState* d = m != nullptr ? m->DrawState() : nullptr;
        // The one factor, taken from red, scales all three colour channels; the child's alpha is
        // passed back unchanged.
        if (d != nullptr)
            m->SetColor(d->colour[0] * k, d->colour[1] * k, d->colour[2] * k, d->colour[3]);
    }
}

void bm0064::Update()
{
    cBreakLaterPart::Update();
    cBreakObj* c = Child();
    if (colourPending != 0) {
        if (c != nullptr)
            ApplyChildColour(*c);
        // Cleared even when there is no child, so a child that appears later is not tinted.
        colourPending = 0;
    }
    if (c == nullptr)
        return;
    // Copied every frame, so a state set on the child from elsewhere lasts until the next update
    // at most.
    if (IsActive() != 0)
        c->Activate();
    else
        c->Deactivate();
}

void bm0064::OnPartBroken(BreakObjData* part)
{
    static_cast<void>(part);
    if (cBreakObj* c = Child())
        c->SetBreakStage(-1, kAllParts);
}

void bm0064::Release()
{
    cBreakLaterPart::Release();
    // Takes the raw reference rather than Child(), so an object that is not a breakable is retired
    // as well. Clearing the reference afterwards makes Child() return null from then on.
    if (cObj* c = child.Get()) {
        c->Deactivate();
        c->Retire();
    }
    child.Set(nullptr);
}

// ---- bm003d

namespace {

// clang-format off
constexpr bm003d::Rule kBm003dRules[] = {
    {0x5012e, 2, 1000, 0.0f, -1, false},
    {0xc003d, 3, 250, 0.0f, -1, false},
    {0xc0050, 3, 2400, 0.04f, -1, true},
    {0xc0080, 1, 1, 0.0f, -1, false},
    {0xc0081, 1, 300, 0.0f, -1, true},
    {0xc0084, 2, 1, 0.0f, 372, false},
    {0xc0325, 2, 1, 0.0f, -1, true},
    {0xc0531, 3, 500, 0.0f, -1, false},
    {0xc0533, 3, 500, 0.0f, -1, false},
    {0xc006b, 2, 1, 0.0f, -1, false},
    {0xc006c, 2, 1, 0.0f, -1, false},
    {0xc032c, 2, 1, 0.0f, -1, false},
    {0xc052b, 2, 1, 0.0f, -1, false},
    {0xc052c, 2, 1, 0.0f, -1, false},
};
// clang-format on
constexpr D3DXVECTOR3 kBm0325BoxMin{-20.0f, -1.0f, -20.0f};
constexpr D3DXVECTOR3 kBm0325BoxMax{20.0f, 5.0f, 20.0f};

} // namespace

const bm003d::Rule* bm003d::RuleOf(std::uint32_t id)
{
    const auto* at =
        std::find_if(std::begin(kBm003dRules), std::end(kBm003dRules), [id](const Rule& r) { return r.id == id; });
    return at != std::end(kBm003dRules) ? at : nullptr;
}

cDmgWk* bm003d::Volume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int bm003d::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, name);
    const Rule* r = RuleOf(objId);
    cDmgWk* v = Volume();
    if (v != nullptr) {
        // An id without a rule gets side 2 and, below, one hit point with no further settings.
        BreakSetModelBox(*this, *v, r != nullptr ? r->side : 2, 0.0f);
        SetDamageVolumesAll(v, 1);
    }
    // The default for every id; a rule with hp 1 relies on it and makes no second call, while any
    // other value replaces it.
    SetPartHp1(kAllParts);
    if (r == nullptr)
        return 1;
    if (r->rejectedType >= 0 && v != nullptr)
        v->AddRejectType(r->rejectedType);
    if (r->shake != 0.0f)
        SetHitShakeUniform(r->shake, kLaterShakeDuration, kLaterShakeDecay, 1);
    if (r->hp == kLaterHp2400)
        SetPartHp2400(kAllParts);
    else if (r->hp != 1)
        SetPartHp(r->hp, kAllParts);
    if (r->noCollision)
        DisableCollision();
    // Other ids keep an all-zero box, which CanTakeDamage does not read for them.
    if (objId == kBoxed) {
        boxMin = kBm0325BoxMin;
        boxMax = kBm0325BoxMax;
    }
    return 1;
}

// Brings the player into the object's local space, so the box moves, turns and scales with the
// object. With an unturned, unscaled object at (100, 0, 0), a player at (115, 2, 0) becomes (15,
// 2, 0) and is inside; at x 121 the local x is 21, past the limit of 20.
int bm003d::CanTakeDamage(BreakObjData* part)
{
    static_cast<void>(part);
    if (objId != kBoxed)
        return 1;
    if (gPlayer == nullptr)
        return 0;
    D3DXMATRIX toLocal;
    // D3DXMatrixInverse returns null for a matrix that cannot be inverted, such as one with a zero
    // scale; the object then takes no damage.
    if (D3DXMatrixInverse(&toLocal, nullptr, &Root().world) == nullptr)
        return 0;
    const D3DXVECTOR4& at = gPlayer->Position();
    const D3DXVECTOR3 world(at.x, at.y, at.z);
    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, &world, &toLocal);
    const bool inside = p.x >= boxMin.x && p.y >= boxMin.y && p.z >= boxMin.z && p.x <= boxMax.x &&
                        p.y <= boxMax.y && p.z <= boxMax.z;
    return inside ? 1 : 0;
}

// ---- bm0063

int bm0063::Init()
{
    std::uint32_t size = 0;
    const void* pack = FindFile(kModelPack, &size);
    if (pack == nullptr) {
        HwDebugPrint("[bm0063] %s is not loaded\n", kModelPack);
        return 0;
    }
    // Has to come before the base init, which is to find this pack in place of one under the
    // object's own id.
    ownPack.Set(pack, size);
    // Calls cBreakObj::Init, not cBreakLaterPart::Init: the latter looks up objId, and the table
    // has no row for 0xc0063.
    if (cBreakObj::Init() == 0)
        return 0;
    std::uint32_t sdxSize = 0;
    void* sdx = FindFile(kSoundBankPath, &sdxSize);
    // A missing or refused cue bank is only reported; the object is still made.
    if (sdx == nullptr || ObjSoundRegisterBank(sdx, sdxSize, kSoundBankKind) == 0)
        HwDebugPrint("[bm0063] no cue bank %s\n", kSoundBankPath);
    // The name is replaced before the effect bank is loaded, because the load takes both the id
    // and the name of bm0068.
    std::snprintf(name, sizeof name, "%s", kModelName);
    LoadEffectBank(kModelId, name);
    row = BreakLaterRowOf(kModelId);
    if (row == nullptr)
        return 1;
    // Applies the row's side, shake and hit points directly, without the tests of the common Init.
    // It therefore relies on the row being a model box with nonzero shake and hp (0.04 and 800);
    // flags, type filters or least power added to that row would have no effect in this Init.
    if (cDmgWk* v = Volume()) {
        BreakSetModelBox(*this, *v, row->side, 0.0f);
        SetDamageVolumesAll(v, 1);
    }
    SetHitShakeUniform(row->shake, kLaterShakeDuration, kLaterShakeDecay, 1);
    SetPartHp(row->hp, kAllParts);
    return 1;
}
