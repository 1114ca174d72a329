/*
 * Sets up and runs five breakable types made of several parts: each Init runs the shared
 * cBreakObj::Init first, then ties parts to bones, gives them damage volumes from the tables at
 * the top and sets their hit rules. From then on the overrides choose which meshes show at a
 * stage, which effect and sound a break plays, and how meshes fade in front of the player. Two
 * types carry breaks over to a later Init: bm0034 through a state byte in its placement link,
 * bm003e through two external words that SetBm003eWords must supply beforehand.
 */
#include "prop/break/BreakMultiPart.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"
#include "model/cModelMesh.h"
#include "hw/debug/HwDebug.h"
#include "obj/MachinePartCommands.h"
#include "obj/ObjMath.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/SceneManager.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// The meshes a fade takes: shown and marked for fading.
constexpr std::uint32_t kMeshFading = 0x1 | 0x4000000;
// Mesh names are formatted into this; the longest pattern needs 23 bytes.
constexpr std::size_t kMeshNameBuffer = 32;

// Finds the volume belonging to a part by index. The Init methods test the result for null and,
// without a volume, skip the volume setup for that part but still give it its node.
cDmgWk* VolumeAt(const cObj& o, int index)
{
    return static_cast<cDmgWk*>(ObjClassMember(o, ObjMem::DmgWk, index));
}

// bm0024's collision attributes.
constexpr int kCollisionBits[] = {0, 11, 12, 13};
// Levels count upwards from this bit: level 1 sets bit 11, level 3 sets 11, 12 and 13. Those are
// the same bits kCollisionBits clears, so a higher top level needs an entry added there too.
constexpr int kFirstLevelBit = 11;
constexpr const char* kSideMeshes[] = {"_T01_", "_T07_", "_T08_", "_T14_"};

// bm0030's capsules.
constexpr float kBm0030Radius = 0.8f;
// Passed to SetCapsule together with the radius; the capsule's centre comes from kCorners.
constexpr float kBm0030HalfLength = 3.0f;
constexpr int kBm0030PartsPerBone = 4;
// From this bone on, parts use the second four rows of kCorners.
constexpr int kBm0030SecondHalfBone = 6;
// Rows 0-3 serve the bones before kBm0030SecondHalfBone and rows 4-7 the bones from it on.
// CornerOf computes the row, so the order of the rows is part of the data.
constexpr float kCorners[8][3] = {{0.8f, 1.5f, -0.4f},  {-0.8f, 1.5f, 0.4f}, {0.8f, 4.5f, -0.4f},
                                  {-0.8f, 4.5f, 0.4f},  {-0.8f, 1.5f, -0.4f}, {0.8f, 1.5f, 0.4f},
                                  {-0.8f, 4.5f, 0.4f},  {0.8f, 4.5f, -0.4f}};

// bm0034's boxes: centre and rotation by part 1-6.
constexpr float kBm0034Centres[6][3] = {{1.0f, -2.5f, -1.5f}, {-1.8f, -5.0f, -0.7f}, {-1.0f, -4.5f, 0.1f},
                                        {-1.0f, -5.0f, 1.5f}, {-1.0f, -5.0f, 1.8f},  {-1.0f, -4.5f, 0.1f}};
// Indexed by part - 1, like the centres, and used as the second component of the rotation vector.
constexpr float kBm0034Turns[6] = {-0.6283f, 0.5934f, 0.1745f, 0.6283f, -0.5934f, -0.1745f};
constexpr float kBm0034HalfExtents[3] = {8.0f, 8.0f, 2.0f};
// Indexed by part - 1 as well. Parts whose cue is -1 break without a sound of their own.
constexpr bm0034::BreakLook kBm0034Looks[6] = {{3, 5, 0}, {2, 0, -1}, {4, 3, 1}, {1, 4, -1}, {0, 2, 2}, {5, 1, -1}};

// bm0035's capsules: first point, second point, radius.
struct TwoPoints {
    float a[3];
    float b[3];
    float radius;
};
// The row number is both the part and the bone, part 0 included, and both end points are given on
// that same bone.
constexpr TwoPoints kBm0035Capsules[13] = {
    {{0.0f, 3.0f, 0.0f}, {-8.0f, -1.0f, -3.0f}, 3.0f},  {{0.0f, 1.5f, 0.0f}, {5.0f, 0.0f, -3.0f}, 1.5f},
    {{0.0f, 3.0f, 0.0f}, {13.0f, -1.5f, 8.0f}, 3.0f},   {{0.0f, 2.0f, 0.0f}, {-8.0f, -2.0f, -5.0f}, 3.0f},
    {{0.0f, 1.5f, 0.0f}, {5.0f, 0.0f, -3.0f}, 1.5f},    {{0.0f, 3.0f, 0.0f}, {-10.0f, -1.5f, 10.0f}, 3.0f},
    {{0.0f, 3.0f, 0.0f}, {13.0f, -1.5f, 6.0f}, 3.0f},   {{0.0f, 1.5f, 0.0f}, {8.0f, 0.0f, 2.0f}, 1.5f},
    {{0.0f, 1.5f, 0.0f}, {-7.0f, 0.0f, -2.0f}, 1.5f},   {{0.0f, 3.0f, 0.0f}, {-10.0f, -1.5f, -10.0f}, 3.0f},
    {{0.0f, 2.0f, 0.0f}, {-8.0f, -2.0f, 5.0f}, 3.0f},   {{0.0f, 1.5f, 0.0f}, {-3.0f, 0.0f, 3.0f}, 1.5f},
    {{0.0f, 1.5f, 0.0f}, {3.0f, 0.0f, -3.0f}, 1.5f},
};

// bm003e's boxes: centre and half extents of parts 0 and 1.
constexpr float kBm003eBoxes[2][2][3] = {{{0.0f, 4.0f, 0.0f}, {0.8f, 8.0f, 1.8f}},
                                         {{0.0f, 5.0f, 0.0f}, {0.8f, 10.0f, 7.0f}}};

// The w of 1 marks a position, so a matrix applied to the result also applies its translation.
D3DXVECTOR4 Point(const float (&v)[3])
{
    return {v[0], v[1], v[2], 1.0f};
}

} // namespace

// ---- bm0024, bm002a

cDmgWk* bm0024::Volume(int part) const
{
    return VolumeAt(*this, part);
}

// Serves two object ids: kBm002a loads its own effect bank, and the rest of the setup is common.
// Returns 0 without touching the parts if the shared Init fails.
int bm0024::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    const bool second = objId == kBm002a;
    LoadEffectBank(second ? kBm002a : objId, second ? "bm002a" : "bm0024");
    // Both take the bm0024 sound bank.
    std::snprintf(name, sizeof name, "%s", "bm0024");
    DisablePartDrop(kAllParts);
    // Part 0 gets no volume, node or hit points here; the breakable parts begin at 1, and part n
    // sits on bone n.
    for (int n = 1; n < partCount; ++n) {
        if (cDmgWk* v = Volume(n)) {
            v->SetSphere(3, &hitOwner, n, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kRadius);
            for (int t : kAcceptedTypes)
                v->AddAcceptType(t);
            SetDamageVolumes(v, 1, n);
        }
        SetPartNode(n, n);
        SetPartHp1(n);
    }
    SetHp(10, 10);
    DisableCollision();
    // Begins at the top level, with all three level bits set. Queued commands change it later.
    CollisionLevel(3);
    UpdateMatrices();
    return 1;
}

// Clears every bit first and then sets the lowest ones again, so the result depends on the level
// alone and not on the one before. Level 2 leaves bits 11 and 12 set; level 0 leaves none. Bit 0
// is cleared and not set again here.
void bm0024::CollisionLevel(int level)
{
    if (mesh == nullptr)
        return;
    for (int bit : kCollisionBits)
        ClearMeshAttrBit(bit);
    for (int i = 0; i < level; ++i)
        SetMeshAttrBit(kFirstLevelBit + i);
}

// Carries out the queued commands before the base update, so that update already sees a new stage
// or collision level.
void bm0024::Update()
{
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            // The cast relies on the queue being drained for this object, which is the target
            // passed in below.
            auto& part = static_cast<bm0024&>(target);
            if (c.command != kMachinePart)
                return;
            // The command value itself is handed on as the level, so the level commands must keep
            // values that CollisionLevel can use as a count.
            if (c.value >= MachinePartCommands::kLevel0 && c.value <= MachinePartCommands::kLevel3)
                part.CollisionLevel(c.value);
            else if (c.value == MachinePartCommands::kHideCover)
                part.HideSideMeshes();
            else if (c.value == MachinePartCommands::kLastStageAll)
                part.SetBreakStage(-1, kAllParts);
            else if (c.value == MachinePartCommands::kDeactivate)
                part.Deactivate();
        },
        nullptr);
    cCatalogueObj<cBreakObjN<15>>::Update();
}

void bm0024::HideSideMeshes()
{
    for (const char* n : kSideMeshes)
        HideMeshesByName(n);
}

void bm0024::ShowAlwaysMeshes()
{
    ShowMeshesByName("polymsh");
    ShowMeshesByName("polymsh3");
}

// The extra meshes come after the base's choice, so they are visible whatever the base has hidden.
// ShowStageMeshes follows the same order.
void bm0024::ShowIntactMeshes()
{
    cBreakObj::ShowIntactMeshes();
    ShowAlwaysMeshes();
}

void bm0024::ShowStageMeshes()
{
    cBreakObj::ShowStageMeshes();
    ShowAlwaysMeshes();
}

void bm0024::PlayBreakEffect(BreakObjData* part)
{
    if (part != nullptr)
        PlayPartEffectDir(part->number + kEffectBase, part, kBreakEffectKey);
}

// ---- bm0030

cDmgWk* bm0030::Volume(int part) const
{
    return VolumeAt(*this, part);
}

// Four parts share a bone, counted from part 1: parts 1-4 give bone 1, part 5 gives (5 - 1) / 4 +
// 1 = 2. Part 0 and below give bone 0.
int bm0030::BoneOf(int part)
{
    return part <= 0 ? 0 : (part - 1) / kBm0030PartsPerBone + 1;
}

// Gives the row of kCorners for a part, or -1 when it has none. Part 6 is on bone 2 with k = 1, so
// row 1; part 21 is on bone 6 with k = 0, so row 4.
int bm0030::CornerOf(int part)
{
    if (part <= 0)
        return -1;
    const int k = (part - 1) % kBm0030PartsPerBone;
    return BoneOf(part) >= kBm0030SecondHalfBone ? k + kBm0030PartsPerBone : k;
}

// An index outside the table, such as the -1 of part 0, gives the bone's origin.
D3DXVECTOR4 bm0030::CornerCentre(int corner)
{
    if (corner < 0 || corner >= static_cast<int>(std::size(kCorners)))
        return {0.0f, 0.0f, 0.0f, 1.0f};
    return Point(kCorners[corner]);
}

// The effect number equals the corner, except that 4 and 5 are swapped: part 21 has corner 4 and
// plays effect 5, part 22 has corner 5 and plays effect 4.
int bm0030::BreakEffectOf(int part)
{
    const int k = CornerOf(part);
    if (k == 4)
        return 5;
    return k == 5 ? 4 : k;
}

int bm0030::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, "bm0030");
    for (int n = 1; n < partCount; ++n) {
        const int bone = BoneOf(n);
        SetPartNode(bone, n);
        if (cDmgWk* v = Volume(n)) {
            // The volume hangs on the bone while the damage is booked to part n, so four volumes
            // on one bone can still break separately.
            v->SetCapsule(2, &hitOwner, bone, CornerCentre(CornerOf(n)), kBm0030Radius, kBm0030HalfLength);
            SetDamageVolumes(v, 1, n);
        }
    }
    SetPartHp(kHp, kAllParts);
    DisableCollision();
    SetBatchValue(1);
    UpdateMatrices();
    return 1;
}

// Builds the visible set from nothing: hide all, then show the unbreakable meshes, then each
// part's mesh by name. A non-zero intact forces stage 0, whatever stage the parts hold.
void bm0030::ShowStage(int intact)
{
    HideAllMeshes();
    ShowMeshesByName("_NOTBREAK_");
    // Without break meshes there are no stage names to look for. The intact object shows
    // everything, a broken one keeps just its _NOTBREAK_ meshes.
    if (!HasBreakMeshes()) {
        if (intact != 0)
            ShowAllMeshes();
        return;
    }
    char meshName[kMeshNameBuffer];
    if (partCount == 1) {
        std::snprintf(meshName, sizeof meshName, "_BREAK%02d_", intact != 0 ? 0 : static_cast<int>(parts[0].stage));
        ShowMeshesByName(meshName);
    } else {
        // Part 7 at stage 1 looks for "_BREAK01_MERGE_T07".
        ForParts(kAllParts, [&](const BreakObjData& p) {
            std::snprintf(meshName, sizeof meshName, "_BREAK%02d_MERGE_T%02d", intact != 0 ? 0 : p.stage,
                          static_cast<int>(p.number));
            ShowMeshesByName(meshName);
        });
    }
    // This range is shown by index, not by name, and stops early if the model has fewer meshes.
    for (int i = kFirstKeptMesh; i <= kLastKeptMesh && i < GetMeshCount(); ++i)
        ShowMesh(i);
}

void bm0030::ShowIntactMeshes()
{
    ShowStage(1);
}

void bm0030::ShowStageMeshes()
{
    ShowStage(0);
}

void bm0030::PlayBreakEffect(BreakObjData* part)
{
    // Up, on the bone the part sits on.
    if (part != nullptr)
        PlayPartEffectAlong(BreakEffectOf(part->number), kBreakEffectKey, part, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f),
                            part->node != nullptr ? &part->node->world : nullptr);
}

// ---- bm0034

cDmgWk* bm0034::Volume(int part) const
{
    return VolumeAt(*this, part);
}

// Null for part 0 and for numbers past the table, which PlayBreakEffect takes as nothing to play.
const bm0034::BreakLook* bm0034::BreakLookOf(int part)
{
    return part >= 1 && part <= static_cast<int>(std::size(kBm0034Looks)) ? &kBm0034Looks[part - 1] : nullptr;
}

int bm0034::Init()
{
    return InitWithMask(placementLink.GetStateByte());
}

// Bit n of the mask means that part n is already gone. With mask 0x06, parts 1 and 2 get no damage
// volume and are put in their broken stage, while the others stay breakable. Bit 0 is not looked
// at. The part count must not exceed the six table rows plus part 0.
int bm0034::InitWithMask(int mask)
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, "bm0034");
    for (int n = 1; n < partCount; ++n) {
        SetPartNode(n, n);
        if ((mask & (1 << n)) != 0)
            continue;
        if (cDmgWk* v = Volume(n)) {
            v->SetBoxRotated(0, &hitOwner, n, Point(kBm0034Centres[n - 1]), Point(kBm0034HalfExtents),
                             D3DXVECTOR4(0.0f, kBm0034Turns[n - 1], 0.0f, 1.0f));
            v->AddAcceptType(kAcceptedType);
            SetDamageVolumes(v, 1, n);
        }
    }
    // A second pass, so that every part has its node before any of them changes stage.
    for (int n = 1; n < partCount; ++n)
        if ((mask & (1 << n)) != 0)
            SetBreakStage(-1, n);
    SetHp(kHp, kHp);
    SetFadeMode(kFadePerMesh);
    UpdateMatrices();
    return 1;
}

void bm0034::Update()
{
    cBreakObj::Update();
    // Part 0 never breaks: the six others decide.
    for (int n = 1; n < partCount; ++n)
        if (IsBroken(n) == 0)
            return;
    DisableCollision();
}

void bm0034::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0)
        return;
    ObjOcclusionFade::cSight s;
    if (ObjOcclusionFade::CurrentSight(&s))
        FadeBy(s);
}

// Moves each fading mesh's alpha one step per call towards what the view asks for. Sight is tested
// in the object's own space, where the mesh boxes lie, so the player and eye points go through the
// inverse world matrix; the sphere test stays in world space.
void bm0034::FadeBy(const ObjOcclusionFade::cSight& s)
{
    const D3DXMATRIX& w = Root().world;
    D3DXMATRIX inverse;
    // D3DXMatrixInverse returns null for a matrix that has no inverse; identity keeps the points
    // usable.
    if (D3DXMatrixInverse(&inverse, nullptr, &w) == nullptr)
        D3DXMatrixIdentity(&inverse);
    const D3DXVECTOR3 player = ObjMath::Through(s.player, inverse), eye = ObjMath::Through(s.eye, inverse);
    const float dx = s.eye.x - kClearSpotX, dz = s.eye.z - kClearSpotZ;
    // Measured on the ground plane from the world-space eye, height ignored. Inside this circle
    // nothing is faded for blocking the view.
    const bool clearSpot = dx * dx + dz * dz <= kClearSpotReach * kClearSpotReach;
    const bool held = ObjOcclusionFade::FadesHeldOpaque();
    for (int i = 0; i < GetMeshCount(); ++i) {
        cModelMesh* mesh = GetMesh(i);
        // Both bits of kMeshFading must be set; a mesh with just one of them keeps its alpha.
        if (i == kUnfadedMesh || mesh == nullptr || (mesh->GetFlags() & kMeshFading) != kMeshFading)
            continue;
        float a = mesh->GetFadeAlpha();
        // A mesh out of reach of the sight sphere fades back in gradually and skips the box test.
        if (!Geom::PointInSphereSum(ObjMath::Through(mesh->GetSphereCentre(), w), mesh->GetRadius(), s.centre,
                                    s.radius)) {
            a = std::min(1.0f, a + kFadeStepPerFrame);
        } else if (held) {
            // The hold takes effect at once, without the step, unlike the other two cases.
            a = 1.0f;
        } else {
            const D3DXVECTOR3& max = mesh->GetBoxCorner0();
            const D3DXVECTOR3& min = mesh->GetBoxCorner1();
            float target = 1.0f;
            // The line from player to eye must cross the box. If the eye is inside it the mesh
            // goes fully clear, otherwise it stops at kCoveredAlpha.
            if (!clearSpot && Geom::SegmentAabbTest(player, eye, max, min))
                target = Geom::PointInAabb(eye, max, min) ? 0.0f : kCoveredAlpha;
            a = ObjOcclusionFade::Toward(a, target, kFadeStepPerFrame);
        }
        mesh->SetFadeAlpha(a);
        // Anything short of fully opaque takes the see-through order, and the bias returns to 0
        // when alpha reaches 1.
        mesh->SetSortBias(a < 1.0f ? kSeeThroughSort : 0);
    }
}

void bm0034::ShowIntactMeshes()
{
    HideAllMeshes();
    ShowMeshesByName("_NOTBREAK_");
    ShowMeshesByName("all");
    // The intact stage of each part: a bare "_T%02d" would show the
    // shards of the later stages too.
    char meshName[kMeshNameBuffer];
    for (int i = 0; i < partCount; ++i) {
        std::snprintf(meshName, sizeof meshName, "_BREAK00_T%02d", i);
        ShowMeshesByName(meshName);
    }
}

void bm0034::ShowStageMeshes()
{
    cBreakObj::ShowStageMeshes();
    ShowMeshesByName("all");
}

// Records the part in the placement's state byte, which Init reads back as its mask. The limit of
// 8 keeps the shift within one byte; hitting part 3 adds 0x08, and hitting it again changes
// nothing.
void bm0034::OnPartHit(BreakObjData* part)
{
    if (part != nullptr && part->number >= 0 && part->number < 8)
        placementLink.SetStateByte(placementLink.GetStateByte() | (1 << part->number));
}

void bm0034::PlayBreakEffect(BreakObjData* part)
{
    const BreakLook* look = part != nullptr ? BreakLookOf(part->number) : nullptr;
    if (look == nullptr)
        return;
    // Without a bank just the effect is skipped; the cue and the debug line still follow.
    if (effectBank != 0)
        ObjCallEffectOnObject(effectBank, look->effect, &timeScaleHandle, this, look->key, this, 0);
    if (look->cue >= 0)
        PlayPartSe(look->cue, part);
    HwDebugPrint("[bm0034] part %d effect %d cue %d\n", static_cast<int>(part->number), look->effect, look->cue);
}

// ---- bm0035

cDmgWk* bm0035::Volume(int part) const
{
    return VolumeAt(*this, part);
}

int bm0035::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, "bm0035");
    // Bounded by the table as well as by the part count, so a part beyond the thirteenth gets
    // neither node nor volume here.
    for (int n = 0; n < partCount && n < static_cast<int>(std::size(kBm0035Capsules)); ++n) {
        const TwoPoints& c = kBm0035Capsules[n];
        if (cDmgWk* v = Volume(n)) {
            v->SetCapsuleTwoBones(2, &hitOwner, n, Point(c.a), c.radius, n, Point(c.b));
            v->AddAcceptType(kAcceptedType);
            v->silent = 1;
            SetDamageVolumes(v, 1, n);
        }
        SetPartNode(n, n);
    }
    SetPartHitInterval(kHitInterval, kAllParts);
    SetPartHitCount(kHits, kAllParts);
    DisablePartDrop(kAllParts);
    return 1;
}

// Needs the part's last hit, as the contact point and direction come from it.
void bm0035::SpawnHitEffect(BreakObjData* part)
{
    if (part == nullptr || part->lastHit == nullptr)
        return;
    const cDmgWk& v = *part->lastHit;
    // The attacker's freeze: the player's hit stop, queued by the object
    // manager while the phases run on the workers. Other attackers have no
    // freeze this object may write.
    if (cGameObj* player = gPlayer; player != nullptr && v.attacker == &player->hitOwner)
        ObjManager::RequestHitStopFreeze(kAttackerFreeze, false);
    cGameObj::SpawnHitEffect(static_cast<int>(kHitBank), kHitEffect, v.contact, v.hitDirection, 0, 0.0f);
    // While the counter is at most 1, the hit also starts the part's own effect and hides its
    // stage 0 mesh, for part 3 "_BREAK00_T03_". The effect's key is derived from the part number,
    // so parts can be ended one by one.
    if (part->hitCounter <= 1) {
        PlayPartEffectDir(part->number + kFirstHitBase, part, part->number + kFirstHitBase);
        char meshName[kMeshNameBuffer];
        std::snprintf(meshName, sizeof meshName, "_BREAK00_T%02d_", static_cast<int>(part->number));
        HideMeshesByName(meshName);
    }
    PlayPartSe(kHitCue, nullptr);
}

void bm0035::PlayBreakEffect(BreakObjData* part)
{
    if (part == nullptr)
        return;
    // The key must be the one SpawnHitEffect used, or this part's earlier effect would not be
    // found.
    ObjKillEffectsByKey(part->number + kFirstHitBase, this, 0);
    PlayPartEffectDir(part->number, part, kBreakEffectKey);
}

// ---- bm003e

namespace {
// The atomics guard the pointers, not the words behind them. SerialUpdate does a plain read and
// write on the second word, so it has to run where nothing else changes that word.
std::atomic<std::uint32_t*> gBm003eFirst{nullptr};
std::atomic<std::uint32_t*> gBm003eSecond{nullptr};
} // namespace

// Must be called before an object's Init for earlier breaks to be restored. A null in either place
// turns both restoring and recording off.
void SetBm003eWords(std::uint32_t* first, std::uint32_t* second)
{
    gBm003eFirst.store(first);
    gBm003eSecond.store(second);
}

cDmgWk* bm003e::Volume(int part) const
{
    return VolumeAt(*this, part);
}

int bm003e::InRoom() const
{
    return SceneManager::GetRoomId() == kRoom ? 1 : 0;
}

int bm003e::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, "bm003e");
    for (int n = 0; n < partCount && n < static_cast<int>(std::size(kBm003eBoxes)); ++n) {
        // Parts count from 0 but bones from 1: part 0 sits on bone 1, part 1 on bone 2.
        SetPartNode(n + 1, n);
        if (cDmgWk* v = Volume(n)) {
            v->SetBox(3, &hitOwner, n + 1, Point(kBm003eBoxes[n][0]), Point(kBm003eBoxes[n][1]));
            for (int t : kRejectedTypes)
                v->AddRejectType(t);
            SetDamageVolumes(v, 1, n);
        }
    }
    SetPartHp2400(kAllParts);
    DisableCollision();
    const std::uint32_t* first = gBm003eFirst.load();
    const std::uint32_t* second = gBm003eSecond.load();
    if (InRoom() != 0 && first != nullptr && second != nullptr) {
        const std::uint32_t kept = *second;
        // With kFirstBroken set, part 1 starts broken whatever the second word says, and
        // kAfterFirst alone decides on part 0. With it clear, each part has its own bit in the
        // second word.
        if ((*first & kFirstBroken) != 0) {
            SetBreakStage(1, 1);
            if ((kept & kAfterFirst) != 0)
                SetBreakStage(1, 0);
        } else {
            if ((kept & kPart0Broken) != 0)
                SetBreakStage(1, 0);
            if ((kept & kPart1Broken) != 0)
                SetBreakStage(1, 1);
        }
    }
    // Comes after the restoring, so any bit that it may have raised is dropped and not recorded as
    // a new break.
    pendingParts = 0;
    return 1;
}

// Just notes the break in a bit mask; SerialUpdate writes it to the shared word later. Outside
// kRoom nothing is noted.
void bm003e::OnPartBroken(BreakObjData* part)
{
    if (part != nullptr && part->number >= 0 && part->number < partCount && InRoom() != 0)
        pendingParts |= 1u << part->number;
}

void bm003e::SerialUpdate()
{
    const std::uint32_t parts = pendingParts;
    // Cleared before the checks, so breaks noted while the words are missing are discarded, not
    // kept for later.
    pendingParts = 0;
    const std::uint32_t* first = gBm003eFirst.load();
    std::uint32_t* second = gBm003eSecond.load();
    if (parts == 0 || first == nullptr || second == nullptr)
        return;
    // Mirrors the choice in Init. With the first word's bit clear, parts = 3 adds both
    // kPart0Broken and kPart1Broken; with it set, just kAfterFirst is added. Bits are added and
    // never removed here.
    if ((*first & kFirstBroken) != 0)
        *second |= kAfterFirst;
    else
        *second |= ((parts & 1u) != 0 ? kPart0Broken : 0u) | ((parts & 2u) != 0 ? kPart1Broken : 0u);
}

void bm003e::UpdateFade()
{
    if ((flags.load() & kFlagCollision) != 0)
        UpdateOcclusionFadePerMesh();
}

void bm003e::PlayBreakEffect(BreakObjData* part)
{
    if (part == nullptr)
        return;
    EspManager::EndByKey(kIdleEndFrames, kIdleEffectKey, this, 0);
    // The idle effect was just told to end, so the part must no longer claim to have one started.
    part->flags &= ~BreakObjData::kIdleEffectStarted;
    PlayPartEffectDir(part->number + kEffectBase, part, kBreakEffectKey);
}
