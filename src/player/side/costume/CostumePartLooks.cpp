// The costume part's looks: the glow timer, the aim bones of the strands,
// the strands' and ribbons' stretch textures and UV scroll, the ribbons'
// carrier-bone fades, the strands' part fade and the fade groups.

#include "player/side/costume/cCostumePart.h"

#include "hw/app/GameFlags.h"
#include "hw/graphic/cTextureBank.h"
#include "hw/math/HwMatrix.h"
#include "model/cModelMesh.h"
#include "obj/Player.h"
#include "player/pl0000.h"

#include <algorithm>
#include <initializer_list>

namespace {

using eFamily = cCostumePart::eFamily;

constexpr int kAppWord = 2;
constexpr std::uint32_t kClothsFrozen = 0x20000000u;

// The distance of bones c and d drives the look of mesh1 and mesh2, while a and b only have to
// exist. Row 0 measures bones 11 to 21 and sets meshes 0 and 7.
struct cStrandRow {
    int a, b, c, d, mesh1, mesh2;
};
constexpr cStrandRow kStrandRows[] = {
    {7, 17, 11, 21, 0, 7},  {17, 27, 21, 31, 1, 8},  {27, 37, 31, 41, 2, 9},  {37, 47, 41, 51, 3, 10},
    {47, 57, 51, 61, 4, 11}, {57, 67, 61, 71, 5, 12}, {67, 77, 71, 81, 6, 13},
};
constexpr float kStrandThreshold = 0.22f;

// The distance of bones a and b is held against threshold for the texture level and against
// speedBase for the scroll. These rows use the same strandLevel, strandDelay, strandSpeed and
// strandUv as the strands, so those arrays need eight entries, not seven.
struct cRibbonRow {
    int a, b, mesh1, mesh2;
    float threshold, speedBase;
};
constexpr cRibbonRow kRibbonRows[] = {
    {8, 16, 0, 4, 0.09f, 0.07f},   {16, 24, 1, 5, 0.09f, 0.07f},  {24, 32, 2, 6, 0.09f, 0.07f},
    {32, 40, 3, 7, 0.15f, 0.13f},  {49, 57, 8, 12, 0.09f, 0.07f}, {57, 65, 9, 13, 0.09f, 0.07f},
    {65, 73, 10, 14, 0.09f, 0.07f}, {73, 81, 11, 15, 0.15f, 0.13f},
};

constexpr int kStretchDelay = 3;
constexpr int kTopLevel = 3;
constexpr float kStrandSpeed = 0.08f;
constexpr float kRibbonSlowest = 0.15f;

constexpr int kAimBone = 82, kSeatBone = 83;
constexpr int kAimOrder = 5;
constexpr float kPi = 3.1415927f;

constexpr int kFadeBone = 145, kRibbonBone = 148, kGlowBone = 149;
// Steps per call, not scaled by time: a full fade out takes about 60 calls, a fade in about 20.
constexpr float kFadeOut = 0.016666668f, kFadeIn = 0.05f;
constexpr float kMeshScroll = 0.05f;
constexpr float kRibbonShown = 0.501f;
constexpr int kGlowMesh = 17, kScrollMesh = 18, kRibbonMesh = 16;
constexpr std::uint32_t kPl004c = 0x1004c;

constexpr float kGlowStep = 0.2f, kGlowScroll = 0.1f, kAccentStep = 0.1f;
constexpr int kOneClothGlow = 5;
constexpr int kStrandGlow[] = {19, 18};
// Meshes 15, 16 and 17 belong to this group too, so UpdateFadeGroups has to settle them after
// showing it.
constexpr int kStrandBase[] = {0, 7, 1, 8, 2, 9, 3, 10, 4, 11, 5, 12, 6, 13, 15, 16, 17};
constexpr int kOneClothBase[] = {0, 1, 2, 3, 4};
constexpr int kAccentMesh = 17;

bool Frozen()
{
    return GameFlags::Test(kAppWord, kClothsFrozen);
}

D3DXVECTOR3 WorldAt(const cModelNode& n)
{
    return D3DXVECTOR3(n.world._41, n.world._42, n.world._43);
}

float Distance(const cModelNode& a, const cModelNode& b)
{
    const D3DXVECTOR3 d = WorldAt(a) - WorldAt(b);
    return D3DXVec3Length(&d);
}

// Near 0 and near 1 snap to the ends.
float Snap(float x)
{
    // 0.995 becomes 1 and 0.005 becomes 0, which lets ShowWithAlpha hide the mesh altogether.
    // Values beyond the ends are held to them as well.
    return x > 0.99f ? 1.0f : x < 0.01f ? 0.0f : x;
}

float Wrap(float u)
{
    // Corrects by a single turn, which is enough as long as one step stays below 1: 1.03 becomes
    // 0.03.
    if (u > 1.0f)
        return u - 1.0f;
    if (u < 0.0f)
        return u + 1.0f;
    return u;
}

void ShowWithAlpha(cModelMesh* m, float a)
{
    if (m == nullptr)
        return;
    m->SetAlpha(a);
    m->SetFlags(cModelMesh::kShown, a > 0.0f ? 1 : 0);
}

// The weight a group shows with: alpha x weight while the weight is
// positive, else the group is hidden.
void ShowGroup(cCostumePart& part, std::initializer_list<int> meshes, float weight)
{
    for (int n : meshes) {
        cModelMesh* m = part.GetMesh(n);
        if (m == nullptr)
            continue;
        if (weight > 0.0f) {
            m->SetAlpha(part.Alpha() * weight);
            m->SetFlags(cModelMesh::kShown, 1);
        } else {
            m->SetFlags(cModelMesh::kShown, 0);
        }
    }
}

template <std::size_t N>
void ShowGroup(cCostumePart& part, const int (&meshes)[N], float weight)
{
    // The braces pick the initializer_list overload above; a named array cannot convert to a list
    // by itself.
    for (int n : meshes)
        ShowGroup(part, {n}, weight);
}

// One stretch step of a row: one level a delay of frames apart, up while
// stretched beyond the threshold, down otherwise.
void StepLevel(std::int32_t& level, float& delay, bool stretched)
{
    if (stretched) {
        // Clearing the delay at the top means the first call after the stretch ends lowers the
        // level at once.
        if (level >= kTopLevel) {
            level = kTopLevel;
            delay = 0.0f;
            return;
        }
        // The delay counts calls, not scaled time. From level 0 and delay 0 the first stretched
        // call gives level 1 and delay 3, and the third call after it gives level 2.
        delay -= 1.0f;
        if (delay <= 0.0f) {
            ++level;
            delay = kStretchDelay;
        }
        return;
    }
    if (level <= 0) {
        level = 0;
        delay = 0.0f;
        return;
    }
    delay -= 1.0f;
    if (delay <= 0.0f) {
        --level;
        delay = kStretchDelay;
    }
}

// Level 1 texC, 2 texB, 3 texA, 0 the model's own textures.
const cTextureBank* BankOfLevel(const cCostumePart& part, int level)
{
    if (level <= 0 || level > kTopLevel)
        return nullptr;
    // Level 3 reads texture 0 (A) and level 1 reads texture 2 (C); index 3 (D) is not reached from
    // here. An unbound set counts as none.
    const cTextureBank* bank = part.Texture(kTopLevel - level);
    return bank != nullptr && bank->IsBound() ? bank : nullptr;
}

void TakeRow(cModelMesh* m, const cCostumePart::cUv& uv, const cTextureBank* bank)
{
    m->SetTextureBank(bank);
    m->SetUvScroll(uv.u, uv.v);
}

// The companion slot of the player object (empty for any other player).
bool PlayerHasCompanion()
{
    const auto* player = dynamic_cast<pl0000*>(gPlayer);
    return player != nullptr && player->companionModelA.Get() != nullptr;
}

} // namespace

// For the one-cloth family this is a crossfade held in glowState: 0 the base, 1 the glow while
// effectTimer runs, 2 the way back. The other families only count the timer down. UpdateFadeGroups
// turns the two weights into mesh alpha.
void cCostumePart::UpdateGlow()
{
    const float ts = timeScale;
    if (Family() != eFamily::kOneCloth) {
        if (effectTimer > 0.0f)
            effectTimer -= ts;
        return;
    }
    // State 1 is set again on each call while the timer runs, so a timer restarted during the way
    // back returns to the glow. The call that ends the timer goes straight to state 2.
    if (effectTimer > 0.0f) {
        effectTimer -= ts;
        glowState = 1;
        if (effectTimer <= 0.0f) {
            glowState = 2;
            glowUv = {0.0f, 0.5f};
        }
    }
    const auto fadeBaseIn = [&] {
        baseWeight += kGlowStep * ts;
        // The glow falls only once the base has passed full weight, so the base covers before the
        // glow leaves. At time scale 1 a base of 0.9 reaches 1.1, is held at 1, and the glow drops
        // by 0.2.
        if (baseWeight > 1.0f) {
            baseWeight = 1.0f;
            glowWeight -= kGlowStep * ts;
        }
    };
    const auto scroll = [&] {
        glowUv.v += kGlowScroll * ts;
        if (glowUv.v >= 1.0f)
            glowUv.v -= 1.0f;
        if (cModelMesh* m = GetMesh(kOneClothGlow))
            m->SetUvScroll(glowUv.u, glowUv.v);
    };
    switch (glowState) {
    case 0:
        glowUv = {};
        fadeBaseIn();
        glowWeight = std::max(glowWeight, 0.0f);
        break;
    case 1:
        scroll();
        glowWeight += kGlowStep * ts;
        // The mirror of fadeBaseIn: the base starts to fall only when the glow is full.
        if (glowWeight > 1.0f) {
            glowWeight = 1.0f;
            baseWeight = std::max(baseWeight - kGlowStep * ts, 0.0f);
        }
        break;
    case 2:
        scroll();
        fadeBaseIn();
        // The glow weight dropping below 0 ends the way back; state 0 then clears the scroll.
        if (glowWeight < 0.0f) {
            glowWeight = 0.0f;
            glowState = 0;
        }
        break;
    default:
        break;
    }
}

// The aim of the strands: bone 82 turned toward the follow point, bone 83
// seated at it with the follow angles on the parent's rotation.
void cCostumePart::AimBones()
{
    cGameObj* parent = GetAttachParent();
    const eFamily family = Family();
    if (parent == nullptr || family != eFamily::kStrands)
        return;
    cModelNode* aim = GetBone(kAimBone);
    if (aim == nullptr)
        return;
    // Kept from before the turn, since the product below also rotates the translation about the
    // origin.
    const D3DXVECTOR3 at = WorldAt(*aim);
    const D3DXVECTOR3 back(0.0f, 0.0f, -1.0f), up(0.0f, 1.0f, 0.0f);
    D3DXVECTOR3 forward, upAxis;
    // The bone's local -z serves as its forward axis; TransformNormal leaves the translation out.
    D3DXVec3TransformNormal(&forward, &back, &aim->world);
    D3DXVec3TransformNormal(&upAxis, &up, &aim->world);
    D3DXVECTOR3 to(followPoint.x - at.x, followPoint.y - at.y, followPoint.z - at.z);
    D3DXVec3Normalize(&forward, &forward);
    D3DXVec3Normalize(&to, &to);
    D3DXMATRIX turn, turned;
    MatrixTurnToward(&turn, forward, to, upAxis, 1.0f, kPi);
    D3DXMatrixMultiply(&turned, &aim->world, &turn);
    turned._41 = at.x, turned._42 = at.y, turned._43 = at.z;
    aim->world = turned;
    cModelNode* seat = GetBone(kSeatBone);
    if (seat == nullptr)
        return;
    D3DXMATRIX euler;
    MatrixRotationEuler(&euler, D3DXVECTOR3(followAngles.x, followAngles.y, followAngles.z), kAimOrder);
    const D3DXMATRIX& rotation = parent->RotationMatrix();
    // With row vectors the follow angles apply first and the parent's rotation second. The
    // position is written afterwards, over whatever translation the product has.
    D3DXMatrixMultiply(&seat->world, &euler, &rotation);
    seat->world._41 = followPoint.x, seat->world._42 = followPoint.y, seat->world._43 = followPoint.z;
}

// The strand rows: the stretch level (texture) and the scroll by the
// distance of bones c and d.
void cCostumePart::UpdateStrands()
{
    if (Frozen())
        return;
    for (int k = 0; k < static_cast<int>(std::size(kStrandRows)); ++k) {
        const cStrandRow& r = kStrandRows[k];
        cModelNode *a = GetBone(r.a), *b = GetBone(r.b), *c = GetBone(r.c), *d = GetBone(r.d);
        cModelMesh *m1 = GetMesh(r.mesh1), *m2 = GetMesh(r.mesh2);
        if (a == nullptr || b == nullptr || c == nullptr || d == nullptr || m1 == nullptr || m2 == nullptr)
            continue;
        const float dist = Distance(*c, *d);
        StepLevel(strandLevel[k], strandDelay[k], dist > kStrandThreshold);
        // The speed grows from 0 at distance 0.05 to 0.08 at 0.45. A distance of 0.25 gives 0.2 x
        // 2.5 = 0.5, and so 0.04 a call at time scale 1.
        const float s = std::clamp((dist - 0.05f) * 2.5f, 0.0f, 1.0f) * kStrandSpeed;
        strandSpeed[k] = s;
        strandUv[k].u = Wrap(strandUv[k].u + timeScale * s);
        const cTextureBank* bank = BankOfLevel(*this, strandLevel[k]);
        TakeRow(m1, strandUv[k], bank);
        TakeRow(m2, strandUv[k], bank);
    }
}

// The strands fade out while the player's companion is out and its bone
// 145 sits low, and back in otherwise.
void cCostumePart::UpdatePartFade()
{
    cGameObj* parent = GetAttachParent();
    // Only a part attached to the player fades; on another parent partFade is left alone.
    if (parent == nullptr || parent != gPlayer)
        return;
    const cModelNode* bone = parent->GetBone(kFadeBone);
    if (bone != nullptr && PlayerHasCompanion() && bone->translation.z < 0.01f)
        partFade -= kFadeOut;
    else
        partFade += kFadeIn;
    partFade = std::min(partFade, 1.0f);
    if (partFade <= 0.0f) {
        partFade = 0.0f;
        HideAllMeshes();
    } else {
        SetAlpha(objectAlpha * partFade);
    }
}

// cCostumePart's ribbon look. In: the parent's carrier bones 148 and 149
// (local positions set by its motions), the hide request, the rows' bone
// distances. Out: meshes 16-18 faded and scrolled, each row's texture,
// scroll and alpha, mesh 17's texD.
void cCostumePart::UpdateRibbon()
{
    // These values stand when there is no parent or no bone 148: the rows fully shown, at v 0.
    float ribbonAlpha = 1.0f, ribbonV = 0.0f;
    if (cGameObj* parent = GetAttachParent()) {
        if (const cModelNode* glow = parent->GetBone(kGlowBone)) {
            const D3DXVECTOR4& p = glow->translation;
            float a1 = Snap(objectAlpha * p.z);
            // The request hides meshes 17 and 18 here; the ribbon rows take their alpha from bone
            // 148 instead.
            if (meshHideRequest != 0)
                a1 = 0.0f;
            if (cModelMesh* m = GetMesh(kGlowMesh)) {
                m->SetUvScroll(1.0f - p.x, 1.0f - p.y);
                ShowWithAlpha(m, a1);
            }
            if (cModelMesh* m = GetMesh(kScrollMesh)) {
                ShowWithAlpha(m, a1);
                if (const float* uv = m->GetUvScroll()) {
                    // Moves by 0.05 a call whatever the time scale, so the scroll repeats after
                    // about 20 calls.
                    float u = uv[0] + kMeshScroll;
                    if (u > 1.0f)
                        u -= 1.0f;
                    m->SetUvScroll(u, uv[1]);
                }
            }
        }
        if (const cModelNode* carrier = parent->GetBone(kRibbonBone)) {
            const D3DXVECTOR4& p = carrier->translation;
            ribbonV = 1.0f - p.y;
            // The rows vanish once p.y reaches about 0.499. With p.y at 0.2, v is 0.8 and the
            // alpha follows p.z; with p.y at 0.6, v is 0.4 and they are hidden.
            ribbonAlpha = ribbonV <= kRibbonShown ? 0.0f : Snap(objectAlpha * p.z);
            const float a3 = objId == kPl004c ? 1.0f - 2.0f * p.y * objectAlpha : (1.0f - 2.0f * p.y) * objectAlpha;
            ShowWithAlpha(GetMesh(kRibbonMesh), Snap(a3));
        }
    }
    if (!Frozen()) {
        for (int k = 0; k < static_cast<int>(std::size(kRibbonRows)); ++k) {
            const cRibbonRow& r = kRibbonRows[k];
            cModelNode *a = GetBone(r.a), *b = GetBone(r.b);
            cModelMesh *m1 = GetMesh(r.mesh1), *m2 = GetMesh(r.mesh2);
            if (a == nullptr || b == nullptr || m1 == nullptr || m2 == nullptr)
                continue;
            const float dist = Distance(*a, *b);
            StepLevel(strandLevel[k], strandDelay[k], dist > r.threshold);
            // The floor of 0.15 keeps slack ribbons scrolling, at 0.15 x 0.08 = 0.012. With
            // speedBase 0.07 a distance of 0.17 gives 0.5 and so 0.04, and from 0.27 on the full
            // 0.08.
            const float s = std::clamp((dist - r.speedBase) * 5.0f, kRibbonSlowest, 1.0f) * kStrandSpeed;
            strandSpeed[k] = s;
            strandUv[k].u = Wrap(strandUv[k].u + s * timeScale);
            strandUv[k].v = ribbonV;
            const cTextureBank* bank = BankOfLevel(*this, strandLevel[k]);
            for (cModelMesh* m : {m1, m2}) {
                TakeRow(m, strandUv[k], bank);
                ShowWithAlpha(m, ribbonAlpha);
            }
        }
    }
    // Outside the frozen test, so mesh 17 takes or drops texture D even while the rows stand
    // still.
    if (cModelMesh* m = GetMesh(kGlowMesh)) {
        const cTextureBank* d = Texture(kTexD);
        m->SetTextureBank(glowMeshD != 0 && d->IsBound() ? d : nullptr);
    }
}

void cCostumePart::UpdateFadeGroups()
{
    switch (Family()) {
    case eFamily::kStrands: {
        ShowGroup(*this, kStrandGlow, glowWeight);
        ShowGroup(*this, kStrandBase, baseWeight);
        const bool accent = clothMode == 3 || clothMode == 4;
        // Rises by 0.1 a call in cloth modes 3 and 4 and falls otherwise, so a full change takes
        // about ten calls.
        accentWeight = std::clamp(accentWeight + (accent ? kAccentStep : -kAccentStep), 0.0f, 1.0f);
        // Must follow the base group, which also lists mesh 17, so that the accent weight has the
        // last word. An object alpha of 0 hides the mesh instead of showing it at alpha 0.
        ShowGroup(*this, {kAccentMesh}, objectAlpha * accentWeight > 0.0f ? accentWeight : 0.0f);
        // The base group shows 15 and 16 whenever its weight is positive, so they are hidden again
        // last.
        HideMesh(15);
        HideMesh(16);
        break;
    }
    case eFamily::kOneCloth:
        ShowGroup(*this, {kOneClothGlow}, glowWeight);
        ShowGroup(*this, kOneClothBase, baseWeight);
        break;
    case eFamily::kRibbon:
    case eFamily::kSingleSet:
    case eFamily::kNone:
        break;
    }
}
