/*
 * Fades breakables that hide the player from the camera and sets up the damage volumes, hit
 * points, effects and cloths of several breakable classes. Each UpdateFade first asks Begins and
 * CurrentSight whether to fade, then passes the sight to one of three methods, which choose a
 * target alpha and step toward it. The Init methods run the base Init first and give up if it
 * fails; what they set afterwards is particular to the class. The cloth classes share InitCloth,
 * and bm0056 also tracks pushes from one update to the next.
 */
#include "prop/break/BreakFadeCloth.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"
#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFlags.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/ObjClassNames.h"

#include <algorithm>
#include <cmath>

// The fades' box tests are Geom::SegmentBoxFaces (SegmentBoxTest, the box
// placed by a matrix) and Geom::SegmentBoxInFrameTest; the
// fade floor is the GetFadeAlpha getter (GetShadowRadius, set with
// SetFadeAlpha: SetShadowRadius).
namespace BreakFade {
using ObjOcclusionFade::cSight;
using ObjOcclusionFade::Toward;

namespace {

constexpr std::uint32_t kMeshShown = 0x1;
constexpr std::uint32_t kMeshFades = 0x4000000;
// SegmentBoxFaces: the camera's eye inside the box.
constexpr int kEyeInBox = 1;

// Both bits are needed, and a null mesh counts as having neither, so callers can pass GetMesh's
// result directly.
bool Takes(const cModelMesh* mesh)
{
    const std::uint32_t f = mesh != nullptr ? mesh->GetFlags() : 0u;
    return (f & kMeshShown) != 0 && (f & kMeshFades) != 0;
}

const D3DXMATRIX& CentreMatrix(cObj& o)
{
    cModelNode* node = o.GetCenterNode();
    return node != nullptr ? node->world : o.Root().world;
}

D3DXVECTOR3 IntoFrame(const D3DXVECTOR3& p, const D3DXMATRIX& w)
{
    D3DXMATRIX inverse;
    // A matrix without an inverse leaves the point as it was, still in world space.
    if (D3DXMatrixInverse(&inverse, nullptr, &w) == nullptr)
        return p;
    return ObjMath::Through(p, inverse);
}

void SetEveryMesh(cObj& o, float alpha)
{
    for (int i = 0; i < o.GetMeshCount(); ++i)
        if (cModelMesh* m = o.GetMesh(i))
            m->SetFadeAlpha(alpha);
}

} // namespace

bool HeldOpaque()
{
    return GameFlags::Test(ObjFlags::kAppWord, kHeldOpaque);
}

bool Begins(cObj& o)
{
    // Here the alpha stays where it is, unlike in a cut scene, where it jumps to 1 without steps.
    // Both cases tell the caller to skip the fade.
    if ((o.flags.load() & cObj::kFlagCollision) == 0)
        return false;
    if (GameFlags::Test(ObjFlags::kAppWord, kCutScene)) {
        o.cModel::SetFadeAlpha(1.0f);
        return false;
    }
    return true;
}

// Fades the whole object by the first mesh that decides the matter. Mesh order counts: a fading
// mesh whose sphere misses the sight's sphere ends the search, and later ones are not tested.
void FirstMesh(cObj& o, const cSight& s)
{
    const D3DXMATRIX& w = o.Root().world;
    const float floor = o.GetFadeAlpha();
    int hiding = 0, inside = 0;
    for (int i = 0; i < o.GetMeshCount(); ++i) {
        cModelMesh* mesh = o.GetMesh(i);
        if (!Takes(mesh))
            continue;
        if (!Geom::PointInSphereSum(ObjMath::Through(mesh->GetSphereCentre(), w), mesh->GetRadius(), s.centre,
                                    s.radius))
            break;
        unsigned faces = 0;
        const int r = Geom::SegmentBoxFaces(&faces, s.player, s.eye, mesh->GetBoxCorner0(), mesh->GetBoxCorner1(), &w);
        if (r != 0) {
            hiding = 1;
            inside = r == kEyeInBox ? 1 : 0;
            break;
        }
    }
    // With a floor of 0.3 the target is 0 when the eye is inside the box, 0.3 when the box only
    // cuts the line from player to eye, and 1 otherwise.
    const float target = inside != 0 ? 0.0f : hiding != 0 ? floor : 1.0f;
    // Being held opaque takes effect at once; all other changes go by the fade step.
    o.fadeAlpha = HeldOpaque() ? 1.0f : Toward(o.fadeAlpha, target, o.GetFadeStep());
    SetEveryMesh(o, o.fadeAlpha);
}

// Tests one box in the centre node's frame, with the model's own height but a given half width in
// x and z, so parts that stick out sideways do not cause a fade.
void FixedWidth(cObj& o, const cSight& s, float halfWidth)
{
    const D3DXMATRIX& w = CentreMatrix(o);
    const float step = o.GetFadeStep();
    const D3DXVECTOR3 c = ObjMath::Through(o.GetBoundsCentre(), w);
    if (Geom::PointInSphereSum(c, o.GetRadius(), s.centre, s.radius)) {
        const D3DXVECTOR3 max(halfWidth, o.GetBoundsMax().y, halfWidth);
        const D3DXVECTOR3 min(-halfWidth, o.GetBoundsMin().y, -halfWidth);
        float t = 1.0f;
        if (Geom::SegmentBoxInFrameTest(s.player, s.eye, max, min, w))
            t = Geom::PointInAabb(IntoFrame(s.eye, w), max, min) ? 0.0f : o.GetFadeAlpha();
        o.fadeAlpha = Toward(o.fadeAlpha, t, step);
    } else if (o.fadeAlpha < 1.0f) {
        // Out of the sight's reach the object only recovers, and the cap stops it at 1: 0.95 with
        // a step of 0.1 gives 1.
        o.fadeAlpha = std::min(1.0f, o.fadeAlpha + step);
    }
    o.cModel::SetFadeAlpha(o.fadeAlpha);
}

// Works in two passes: the first looks for a mesh that blocks the sight, the second moves the
// fading meshes toward the target that follows from it. The kept index only matters while near is
// set.
void PerMeshNear(cObj& o, const cSight& s, int near, int kept)
{
    const D3DXMATRIX& w = CentreMatrix(o);
    const float step = o.GetFadeStep();
    // The sight in the centre node's frame, taken once for every mesh.
    D3DXMATRIX inverse;
    const bool invertible = D3DXMatrixInverse(&inverse, nullptr, &w) != nullptr;
    // The identity leaves the sight's points unchanged, so the tests below still have defined
    // input when the matrix has no inverse.
    if (!invertible)
        D3DXMatrixIdentity(&inverse);
    const D3DXVECTOR3 player = ObjMath::Through(s.player, inverse);
    const D3DXVECTOR3 eye = ObjMath::Through(s.eye, inverse);
    const D3DXVECTOR3 eyeInside = invertible ? eye : s.eye;
    int hide = 0, cross = 0;
    for (int i = 0; i < o.GetMeshCount(); ++i) {
        cModelMesh* mesh = o.GetMesh(i);
        if (!Takes(mesh))
            continue;
        if (!Geom::PointInSphereSum(ObjMath::Through(mesh->GetSphereCentre(), w), mesh->GetRadius(), s.centre,
                                    s.radius)) {
            const float a = mesh->GetFadeAlpha();
            if (a < 1.0f)
                mesh->SetFadeAlpha(std::min(1.0f, a + step));
            continue;
        }
        const D3DXVECTOR3 max = mesh->GetBoxCorner0(), min = mesh->GetBoxCorner1();
        // The box corners are in the node's frame, so the segment is tested there too. The first
        // mesh crossed settles the result, and the eye being inside it is what sets hide.
        cross = Geom::SegmentAabbTest(player, eye, max, min) != 0 ? 1 : 0;
        if (cross != 0) {
            hide = Geom::PointInAabb(eyeInside, max, min) != 0 ? 1 : 0;
            break;
        }
        // While near, the search goes no further than the kept mesh, so a mesh after it cannot
        // cause a fade.
        if (near != 0 && i == kept) {
            hide = 0;
            cross = 0;
            break;
        }
    }
    const bool held = HeldOpaque();
    const float target = hide != 0 ? 0.0f : cross != 0 ? o.GetFadeAlpha() : 1.0f;
    for (int i = 0; i < o.GetMeshCount(); ++i) {
        cModelMesh* mesh = o.GetMesh(i);
        if (!Takes(mesh))
            continue;
        // While near, only the kept mesh may fade. With kept = 2, meshes 0, 1 and 3 head for 1 and
        // mesh 2 heads for the target.
        const float t = near != 0 && i != kept ? 1.0f : target;
        mesh->SetFadeAlpha(held ? 1.0f : Toward(mesh->GetFadeAlpha(), t, step));
    }
}

} // namespace BreakFade

namespace {

// The result may be null, so each Init tests it before it shapes the volume.
cDmgWk* FirstVolume(const cObj& o)
{
    return static_cast<cDmgWk*>(ObjClassMember(o, ObjMem::DmgWk, 0));
}

const D3DXVECTOR4 kOrigin(0.0f, 0.0f, 0.0f, 1.0f);

} // namespace

// ---- bm005a

cDmgWk* bm005a::Volume() const
{
    return FirstVolume(*this);
}

int bm005a::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, name);
    if (cDmgWk* v = Volume()) {
        v->SetCapsule(3, &hitOwner, -1, kOrigin, 0.8f, 5.5f);
        v->AddAcceptType(kAcceptedType);
        SetDamageVolumesAll(v, 1);
    }
    SetPartHp1(kAllParts);
    UpdateMatrices();
    return 1;
}

void bm005a::UpdateFade()
{
    ObjOcclusionFade::cSight s;
    if (BreakFade::Begins(*this) && ObjOcclusionFade::CurrentSight(&s))
        BreakFade::FirstMesh(*this, s);
}

// ---- bm005e

cDmgWk* bm005e::Volume() const
{
    return FirstVolume(*this);
}

int bm005e::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, name);
    if (cDmgWk* v = Volume()) {
        v->SetCapsule(3, &hitOwner, -1, kOrigin, 0.8f, 5.0f);
        v->AddAcceptType(kAcceptedType);
        SetDamageVolumesAll(v, 1);
    }
    SetPartHp(kHp, kAllParts);
    SetFadeMode(kFadeWhole);
    UpdateMatrices();
    return 1;
}

void bm005e::UpdateFade()
{
    ObjOcclusionFade::cSight s;
    if (BreakFade::Begins(*this) && ObjOcclusionFade::CurrentSight(&s))
        BreakFade::FixedWidth(*this, s, kHalfWidth);
}

// ---- bm052d

cDmgWk* bm052d::Volume() const
{
    return FirstVolume(*this);
}

int bm052d::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, name);
    cObj::EnableCollision();
    if (cDmgWk* v = Volume()) {
        const D3DXVECTOR3& lo = GetBoundsMin();
        const D3DXVECTOR3& hi = GetBoundsMax();
        const D3DXVECTOR3& c = GetBoundsCentre();
        constexpr float kGrow = 1.2f;
        // The centre is a point, with w = 1, and the size a plain extent, with w = 0. The size is
        // 1.2 times the full bounds: x from -1 to 1 passes 2.4.
        v->SetBox(3, &hitOwner, -1, D3DXVECTOR4(c.x, c.y, c.z, 1.0f),
                  D3DXVECTOR4((hi.x - lo.x) * kGrow, (hi.y - lo.y) * kGrow, (hi.z - lo.z) * kGrow, 0.0f));
        SetDamageVolumesAll(v, 1);
    }
    SetPartHp(kHp, kAllParts);
    SetPartMinPower(kMinPower, kAllParts);
    PlayPartEffectUp(kIdleEffect, kIdleKey, GetPart(0));
    nearFlag = 0;
    UpdateMatrices();
    return 1;
}

void bm052d::PreUpdate()
{
    // Cleared first, so that without a player the object counts as not near. UpdateFade reads the
    // flag later.
    nearFlag = 0;
    if (gPlayer != nullptr) {
        const D3DXVECTOR4& p = gPlayer->Position();
        const D3DXVECTOR4& q = Position();
        // Only x and z are measured, so the player's height makes no difference; comparing squares
        // avoids a root, and the range's edge still counts as near.
        const float dx = p.x - q.x, dz = p.z - q.z;
        nearFlag = dx * dx + dz * dz <= kNearRange * kNearRange ? 1 : 0;
    }
    // This gain comes on top of the fade's own steps and stops at 1.
    if (nearFlag != 0)
        fadeAlpha = std::min(1.0f, fadeAlpha + kNearGain);
    cObj::EnableCollision();
    cBreakObjSingle::PreUpdate();
}

void bm052d::UpdateFade()
{
    ObjOcclusionFade::cSight s;
    if (BreakFade::Begins(*this) && ObjOcclusionFade::CurrentSight(&s))
        BreakFade::PerMeshNear(*this, s, nearFlag, kKeptMesh);
}

void bm052d::ShowIntactMeshes()
{
    ShowAllMeshes();
}

void bm052d::ShowStageMeshes()
{
    // Everything is hidden first, so that only the bt_ meshes remain in view.
    HideAllMeshes();
    ShowMeshesByName("bt_");
}

void bm052d::OnPartBroken(BreakObjData* part)
{
    static_cast<void>(part);
    // The key is the one Init gave the idle effect, and the owner limits the call to this object.
    EspManager::EndByKey(20.0f, kIdleKey, this, 0);
}

void bm052d::PlayBreakEffect(BreakObjData* part)
{
    if (part == nullptr)
        return;
    part->flags &= ~BreakObjData::kIdleEffectStarted;
    PlayPartEffectDir(kBreakEffect, part, kBreakEffectKey);
}

// ---- the cloth breakables

cCloth* cBreakClothObj::Cloth() const
{
    return static_cast<cCloth*>(ObjClassMember(*this, ObjMem::Cloth, 0));
}

cDmgWk* cBreakClothObj::Volume() const
{
    return FirstVolume(*this);
}

// Does the setup the cloth classes share. They set hit points and push values only after it
// succeeds, and pass the two cloth arguments straight through to AttachPartClothAll.
int cBreakClothObj::InitCloth(std::uint32_t modeWord, int keepReacting)
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, name);
    if (cDmgWk* v = Volume()) {
        // The capsule sits one unit along negative x from the origin, unlike the ones above, which
        // are centred on it.
        v->SetCapsule(2, &hitOwner, -1, D3DXVECTOR4(-1.0f, 0.0f, 0.0f, 1.0f), 0.8f, 0.5f);
        SetDamageVolumesAll(v, 1);
    }
    AttachPartClothAll(Cloth(), modeWord, keepReacting);
    return 1;
}

int bm0056::Init()
{
    if (InitCloth(1, 1) == 0)
        return 0;
    SetPartClothPushAll(1, 1.0f, 0.5f);
    SetPartHp150(kAllParts);
    pushedNow = 0;
    pushedBefore = 0;
    return 1;
}

void bm0056::Update()
{
    // Cleared before the base update so that only a push reported during it counts.
    pushedNow = 0;
    cBreakClothObj::Update();
    // A push that was there last time and is missing now has ended. For pushes of 0, 1, 1, 0 over
    // four updates, the begin cue plays in the second and the end cue in the fourth.
    if (pushedBefore == 1 && pushedNow == 0)
        PlayPushSe(kCuePushEnd, kAllParts);
    pushedBefore = pushedNow;
}

void bm0056::OnPartPushed(BreakObjData* part)
{
    // pushedBefore does not change until Update ends, so each part pushed in the first such update
    // plays its own begin cue.
    if (pushedBefore == 0 && part != nullptr)
        PlayPushSe(kCuePushBegin, part->number);
    pushedNow = 1;
}

int bm0058::Init()
{
    if (InitCloth(1, 0) == 0)
        return 0;
    SetPartHp1(kAllParts);
    return 1;
}

int bm005d::Init()
{
    if (InitCloth(0, 1) == 0)
        return 0;
    // These parts are made invulnerable and are still given hit points.
    SetPartInvulnerable(kAllParts);
    SetPartHp150(kAllParts);
    return 1;
}

int bm006d::Init()
{
    if (InitCloth(1, 1) == 0)
        return 0;
    // The setup matches bm0056's except for the last push value, 0.1 here against 0.5 there.
    SetPartClothPushAll(1, 1.0f, 0.1f);
    SetPartHp150(kAllParts);
    pushedNow = 0;
    pushedBefore = 0;
    return 1;
}
