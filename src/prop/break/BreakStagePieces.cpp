/*
 * Sets up and breaks two families of stage props on the shared break base: a single-part piece
 * configured by objId and variant, and a base whose twenty parts each sit on their own bone. Each
 * Init runs the base Init first and gives up with 0 when that fails, then loads effects, places
 * damage volumes and sets part hit points. The overrides then answer for the look and the break:
 * mesh names are printed from stage and number, and a break brings effects, sounds or pad
 * vibration.
 */
#include "prop/break/BreakStagePieces.h"

#include "hit/ColGroupSets.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/input/HwPad.h"
#include "model/node/cModelNode.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/ObjClassNames.h"

#include <cmath>
#include <cstdio>

namespace {

// One past the last collision group bit, so as a bit number it matches no group in the set.
constexpr std::uint32_t kStageGroupCount = ColGroupSet::kWords * 32;
constexpr std::uint32_t kStageModelFlag31 = 0x80000000u;
constexpr const char* kStageKept = "_NOTBREAK_";
constexpr std::size_t kStageNameBuffer = 32;

} // namespace

// ---- bm0500

cDmgWk* bm0500::Volume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

// Two kinds of piece return 1 early, with neither volume nor hit points: variant 2 of the first id
// and variant 1 of the side ids. Their cue and texture bank are already set by then, so those
// steps must stay above the early returns.
int bm0500::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    breakCue = kRoomCue;
    if (objId != 0xc0507 && objId != 0xc0508)
        LoadEffectBank(objId, name);
    if (IsLate())
        breakCue = kRoomCueLate;
    if (variant != 0)
        UseOwnTextureBank(variant);
    if (objId == kFirst && variant == kUnbreakableVariant)
        return 1;
    if (IsSideGroup()) {
        SetOnlyMeshAttrBit(0);
        if (variant == 1)
            return 1;
    }
    // Only the centre differs between pieces; the capsule's sizes, 3 and 8, are shared. Id 0xc0506
    // puts it at (2, 0.5, -3), and an id without a case keeps (0, 0.5, 0).
    D3DXVECTOR4 c(0.0f, 0.5f, 0.0f, 1.0f);
    if (objId == kFirst && variant == 0)
        c.x = -10.0f;
    else if (objId == kFirst && variant == 1)
        c.x = -4.0f;
    else if (objId == 0xc0506)
        c = D3DXVECTOR4(2.0f, 0.5f, -3.0f, 1.0f);
    else if (IsLate())
        c = D3DXVECTOR4(0.0f, -3.0f, 0.0f, 1.0f);
    if (cDmgWk* v = Volume()) {
        v->SetCapsule(0, &hitOwner, -1, c, 3.0f, 8.0f);
        SetDamageVolumesAll(v, 1);
    }
    SetPartHp(kHp, kAllParts);
    DisablePartDrop(kAllParts);
    return 1;
}

void bm0500::ShowStageMeshes()
{
    if (objId != kFirst) {
        cBreakObjSingle::ShowStageMeshes();
        return;
    }
    HideAllMeshes();
    char text[kStageNameBuffer];
    // Stage 1 of variant 2 gives BREAK01_T02. The variant stands where the twenty-part names have
    // the part number, and there is no leading underscore.
    std::snprintf(text, sizeof text, "BREAK%02d_T%02d", static_cast<int>(parts[0].stage), static_cast<int>(variant));
    ShowMeshesByName(text);
}

void bm0500::DisablePartCollision(BreakObjData* part)
{
    // The group kept is one above the variant: variant 0 leaves only bit 1, variant 1 only bit 2.
    if (objId == kFirst) {
        // Variant 99 (every look) keeps none, as does a group past the set.
        SetOnlyMeshAttrBit(variant != 99 ? static_cast<std::uint32_t>(variant) + 1u : kStageGroupCount);
        return;
    }
    // Init left only bit 0 for the unbroken piece; the break swaps it for bit 1.
    if (IsSideGroup()) {
        SetOnlyMeshAttrBit(1);
        return;
    }
    cBreakObjSingle::DisablePartCollision(part);
}

void bm0500::PadStrength(float d, float* low, float* high)
{
    *low = 0.25f;
    *high = 0.1f;
    // The falloff reaches zero at 20, so the strength has no jump there. The motors get 0.65 and
    // 0.3 at distance 0, 0.45 and 0.2 at 10, and 0.25 and 0.1 from 20 on.
    if (d < 20.0f) {
        const float k = 1.0f - d * 0.05f;
        *low = k * 0.4f + 0.25f;
        *high = k * 0.2f + 0.1f;
    }
}

void bm0500::OnPartBroken(BreakObjData* part)
{
    static_cast<void>(part);
    if (gPlayer == nullptr)
        return;
    const float dx = gPlayer->centre.x - centre.x;
    const float dy = gPlayer->centre.y - centre.y;
    const float dz = gPlayer->centre.z - centre.z;
    float low = 0.0f, high = 0.0f;
    PadStrength(std::sqrt(dx * dx + dy * dy + dz * dz), &low, &high);
    SetPadVibration(0, low, high, 30, 0);
}

int bm0500::PlayBreakSe(BreakObjData* part)
{
    static_cast<void>(part);
    return static_cast<int>(ObjSoundPlaySeOnObject("room", breakCue, this, -1));
}

// ---- the twenty-part breakables

cDmgWk* cBreak20Obj::Volume(int i) const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, i));
}

void cBreak20Obj::NoDrops()
{
    SetModelFlags(kStageModelFlag31, 1);
    DisablePartDrop(kAllParts);
    currencyDropped = 1;
    noCurrencyDrop = 1;
}

void cBreak20Obj::ShowIntactMeshes()
{
    // Without break meshes there are no names to match, so everything is shown instead of being
    // left hidden.
    if (!HasBreakMeshes()) {
        ShowAllMeshes();
        return;
    }
    HideAllMeshes();
    ShowMeshesByName(kStageKept);
    const bool fromOne = NamesFromOne();
    char text[kStageNameBuffer];
    for (int i = 0; i < partCount; ++i) {
        std::snprintf(text, sizeof text, fromOne ? "_BREAK00_T%02d_" : "_BREAK00_T%02d", fromOne ? i + 1 : i);
        ShowMeshesByName(text);
    }
}

void cBreak20Obj::ShowStageMeshes()
{
    HideAllMeshes();
    ShowMeshesByName(kStageKept);
    if (!HasBreakMeshes())
        return;
    const bool fromOne = NamesFromOne();
    char text[kStageNameBuffer];
    // Each part is named by its own stage, so broken and intact parts can show together. Part 4 at
    // stage 1 is _BREAK01_T04, or _BREAK01_T05_ when names count from one.
    ForParts(kAllParts, [&](const BreakObjData& p) {
        const int n = fromOne ? p.number + 1 : p.number;
        std::snprintf(text, sizeof text, fromOne ? "_BREAK%02d_T%02d_" : "_BREAK%02d_T%02d", static_cast<int>(p.stage),
                      n);
        ShowMeshesByName(text);
    });
}

D3DXMATRIX cBreak20Obj::FacingMatrix(const D3DXMATRIX& bone)
{
    D3DXMATRIX turn;
    // A turn by this angle takes local +z to the horizontal direction (-x, -z). For an unrotated
    // bone at x = 5, z = 0 the angle is -90 degrees and +z becomes -x, back toward the origin.
    // Turning before the bone's matrix leaves its position unchanged.
    D3DXMatrixRotationY(&turn, std::atan2(-bone._41, -bone._43));
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &turn, &bone);
    return m;
}

void cBreak20Obj::PlayBreakEffect(BreakObjData* part)
{
    if (part == nullptr)
        return;
    SetEffectOverrides(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), nullptr);
    const int k = part->number;
    cModelNode* node = GetBone(k + 1);
    if (node == nullptr)
        return;
    StartBreakEffect(k, FacingMatrix(node->world));
    ObjSoundPlaySeOnObject(name, 0, this, k + 1);
}

int bm0510::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, name);
    for (int i = 0; i < kParts; ++i) {
        // Part i, volume i and bone i + 1 belong together; PlayBreakEffect finds the bone by the
        // same number + 1, so the two must change together.
        SetPartNode(i + 1, i);
        if (cDmgWk* v = Volume(i)) {
            v->SetSphere(2, &hitOwner, i + 1, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kRadius);
            SetDamageVolumes(v, 1, i);
        }
    }
    SetPartHp(kHp, kAllParts);
    DisableCollision();
    NoDrops();
    UpdateMatrices();
    SetBatchValue(1);
    return 1;
}

int bm0510::StartBreakEffect(int number, const D3DXMATRIX& m)
{
    static_cast<void>(number);
    return ObjCallEffectMatrix(nullptr, objId, kBreakEffect, &timeScaleHandle, nullptr, &m, nullptr, kBreakEffectKey,
                               this, 0);
}

int bm0511::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, name);
    for (int i = 0; i < kParts; ++i) {
        const int n = i + 1;
        SetPartNode(n, i);
        if (cDmgWk* v = Volume(i)) {
            const bool alongZ = AlongZ(i);
            // The two capsule ends lie one unit either side of the bone: part 5 on bone 6 runs
            // from z = 1 to z = -1, part 0 on bone 1 from y = 1 to y = -1.
            const D3DXVECTOR4 a = alongZ ? D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f) : D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
            const D3DXVECTOR4 b = alongZ ? D3DXVECTOR4(0.0f, 0.0f, -1.0f, 1.0f) : D3DXVECTOR4(0.0f, -1.0f, 0.0f, 1.0f);
            v->SetCapsuleTwoBones(2, &hitOwner, n, a, kRadius, n, b);
            SetDamageVolumes(v, 1, i);
        }
    }
    SetPartHp(kHp, kAllParts);
    cObj::EnableCollision();
    SetFadeMode(kFadePerMesh);
    NoDrops();
    UpdateMatrices();
    return 1;
}

int bm0511::StartBreakEffect(int number, const D3DXMATRIX& m)
{
    return ObjCallEffectMatrix(&effects, effectBank, EffectOf(number), &timeScaleHandle, nullptr, &m, nullptr,
                               kBreakEffectKey, this, 0);
}
