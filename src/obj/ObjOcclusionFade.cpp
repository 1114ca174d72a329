/*
 * Computes how transparent a model or its meshes become while they stand between the player and
 * the camera. CurrentSight turns those two points into a segment with an enclosing sphere; the
 * sphere is the cheap first test, the boxes are then tested against the segment. The tests give a
 * target alpha that is approached by one step per call, so the alpha stored in the object or mesh
 * is the state carried between calls. Whole and AnyMesh keep one alpha per model, PerMeshWith and
 * PerMeshByReach one per mesh, the latter from distances instead of boxes.
 */
#include "obj/ObjOcclusionFade.h"

#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"
#include "model/cModelMesh.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

#include <algorithm>
#include <cmath>

namespace ObjOcclusionFade {
using namespace ObjMath;

namespace {

// The meshes that take part: shown and marked for fading.
constexpr std::uint32_t kMeshShown = 0x1;
constexpr std::uint32_t kMeshFades = 0x4000000;
// The camera inside the whole model's box.
constexpr float kInsideAlpha = 0.2f;
// SegmentBoxFaces results.
constexpr int kViewerInBox = 1;
constexpr int kCrossesBox = 2;

// The result refers to a matrix inside the object, so it follows later changes to the node and
// must not outlive it.
const D3DXMATRIX& CentreMatrix(cObj& o)
{
    cModelNode* node = o.GetCenterNode();
    return node != nullptr ? node->world : o.Root().world;
}

D3DXVECTOR3 IntoModel(const D3DXVECTOR3& p, const D3DXMATRIX& w)
{
    D3DXMATRIX inverse;
    // D3DXMatrixInverse returns null for a singular matrix, such as one with a zero scale; the
    // point then stays in world space.
    if (D3DXMatrixInverse(&inverse, nullptr, &w) == nullptr)
        return p;
    return Through(p, inverse);
}

// p through a model's placing matrix (affine: no divide).
D3DXVECTOR3 ThroughAffine(const D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    // Gives what Through gives as long as the matrix's fourth column is (0, 0, 0, 1).
    return {p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41, p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
            p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43};
}

bool FadesPaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseAll | ObjFlags::kPausePlayer);
}

bool Takes(const cModelMesh* mesh)
{
    const std::uint32_t f = mesh->GetFlags();
    return (f & kMeshShown) != 0 && (f & kMeshFades) != 0;
}

// Calls visit(i, mesh) for each mesh the options pick that takes part.
template <class Visit>
void EachFadingMesh(cObj& o, const cPerMeshOptions& options, Visit visit)
{
    int end = o.GetMeshCount();
    // With flags the walk ends at the smallest of the three limits, so no flag word past the array
    // is read: 200 meshes with a flagCount of 150 end at 129.
    if (options.flags != nullptr)
        end = std::min({end, options.flagCount, kMaxFlaggedMeshes});
    for (int i = std::max(options.first, 0); i < end; ++i) {
        if (i == options.skipMesh || (options.flags != nullptr && options.flags[i] == 0))
            continue;
        // The walk runs over mesh indices and looks each one up in the list, so an index listed
        // twice is still visited once, and list entries outside the range do nothing.
        if (options.only != nullptr &&
            std::find(options.only, options.only + options.onlyCount, i) == options.only + options.onlyCount)
            continue;
        cModelMesh* mesh = o.GetMesh(i);
        if (mesh != nullptr && Takes(mesh))
            visit(i, mesh);
    }
}

} // namespace

cSight MakeSight(const D3DXVECTOR3& player, const D3DXVECTOR3& eye)
{
    cSight s;
    s.player = player;
    s.eye = eye;
    // A player at (0, 0, 0) and an eye at (0, 0, 6) give centre (0, 0, 3) and radius 3.
    s.centre = (player + eye) * 0.5f;
    const D3DXVECTOR3 d = player - eye;
    s.radius = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) * 0.5f;
    return s;
}

bool CurrentSight(cSight* out)
{
    const Hw::cCameraView* view = ObjCurrentCameraView();
    // On failure the output is left unwritten, so callers must check the result before using it.
    if (gPlayer == nullptr || view == nullptr)
        return false;
    cModelNode* bone = gPlayer->GetBone(0);
    const D3DXMATRIX& m = bone != nullptr ? bone->world : gPlayer->Root().world;
    const D3DXVECTOR4& eye = view->GetEye();
    *out = MakeSight(D3DXVECTOR3(m._41, m._42, m._43), D3DXVECTOR3(eye.x, eye.y, eye.z));
    return true;
}

bool FadesHeldOpaque()
{
    return FadesPaused();
}

float Toward(float a, float t, float step)
{
    // The last step lands exactly on the target: from 0.3 toward 0.2 by 0.15 gives 0.2, not 0.15.
    if (t < a)
        a = a - step <= t ? t : a - step;
    else
        a = a + step >= t ? t : a + step;
    return std::clamp(a, 0.0f, 1.0f);
}

float FadeStep(const cSight& s, const D3DXMATRIX& w, const cBounds& b, float alpha, float step, float inside,
               float occluded)
{
    // A sphere clear of the sight cannot hide the player, so the box tests are skipped. An alpha
    // of 0.95 with step 0.1 stops at 1.
    if (!Geom::PointInSphereSum(Through(b.centre, w), b.radius, s.centre, s.radius))
        return alpha < 1.0f ? std::min(1.0f, alpha + step) : alpha;
    float target = 1.0f;
    // The eye's place matters only once the segment meets the box; otherwise the target stays 1.
    if (Geom::SegmentBoxTestInFrame(s.player, s.eye, b.max, b.min, w))
        target = Geom::PointInAabb(IntoModel(s.eye, w), b.max, b.min) ? inside : occluded;
    return Toward(alpha, target, step);
}

void Whole(cObj& o, const cSight& s)
{
    const cBounds b{o.GetBoundsMax(), o.GetBoundsMin(), o.GetBoundsCentre(), o.GetRadius()};
    // fadeAlpha is the running value, while GetFadeAlpha supplies the target for a hidden player.
    // The pause bits are not consulted here, so a call during a pause still steps the alpha.
    o.fadeAlpha = FadeStep(s, CentreMatrix(o), b, o.fadeAlpha, o.GetFadeStep(), kInsideAlpha, o.GetFadeAlpha());
    // The qualified name calls cModel's own version even if a derived class overrides it.
    o.cModel::SetFadeAlpha(o.fadeAlpha);
}

namespace {

void AnyMeshIn(cObj& o, const cSight& s, const D3DXMATRIX& w)
{
    o.cModel::SetFadeAlpha(1.0f);
    float target = 1.0f;
    for (int i = 0; i < o.GetMeshCount(); ++i) {
        cModelMesh* mesh = o.GetMesh(i);
        if (mesh == nullptr || !Takes(mesh))
            continue;
        if (!Geom::PointInSphereSum(Through(mesh->GetSphereCentre(), w), mesh->GetRadius(), s.centre, s.radius))
            break;
        // The first mesh in index order to report one of the two handled results sets the target
        // for the whole model.
        const int r = Geom::SegmentBoxClassify(s.player, s.eye, mesh->GetBoxCorner0(), mesh->GetBoxCorner1(), &w);
        if (r == kViewerInBox) {
            target = 0.0f;
            break;
        }
        if (r == kCrossesBox) {
            target = o.GetFadeAlpha();
            break;
        }
        // 0, and 4 (the player deep inside the box), go on.
    }
    // A pause jumps straight to 1 instead of stepping there.
    o.fadeAlpha = FadesPaused() ? 1.0f : Toward(o.fadeAlpha, target, o.GetFadeStep());
    o.cModel::SetFadeAlpha(o.fadeAlpha);
}

} // namespace

void AnyMesh(cObj& o, const cSight& s)
{
    AnyMeshIn(o, s, CentreMatrix(o));
}

void AnyMeshScaled(cObj& o, const cSight& s, const D3DXVECTOR3& scale)
{
    D3DXMATRIX scaling, w;
    D3DXMatrixScaling(&scaling, scale.x, scale.y, scale.z);
    // With row vectors the left factor applies first, so the scale acts along the model's own axes
    // before the model is placed.
    D3DXMatrixMultiply(&w, &scaling, &CentreMatrix(o));
    AnyMeshIn(o, s, w);
}

void PerMesh(cObj& o, const cSight& s)
{
    PerMeshIn(o, s, CentreMatrix(o), 0);
}

void PerMeshIn(cObj& o, const cSight& s, const D3DXMATRIX& w, int first)
{
    cPerMeshOptions options;
    options.first = first;
    PerMeshWith(o, s, w, options);
}

void PerMeshWith(cObj& o, const cSight& s, const D3DXMATRIX& w, const cPerMeshOptions& options)
{
    // Only a negative step falls back to the object's; a step of 0 is kept and freezes the alphas.
    const float step = options.step >= 0.0f ? options.step : o.GetFadeStep(), occluded = o.GetFadeAlpha();
    // The comparison holds as soon as bit 30 or a higher bit of the word is set, whatever the
    // lower bits are.
    const bool held = options.heldBy == kHeldByWordTwo
                          ? GameFlags::Word(ObjFlags::kAppWord).load() >= 0x40000000u
                          : FadesPaused();
    // The sight in the model's space, taken once for all its meshes (the
    // box tests of FadeStep, without a matrix inverse per mesh).
    bool local = false;
    D3DXVECTOR3 player, eye, eyeInside;
    EachFadingMesh(o, options, [&](int i, cModelMesh* mesh) {
        const float a = mesh->GetFadeAlpha();
        if (!Geom::PointInSphereSum(ThroughAffine(mesh->GetSphereCentre(), w), mesh->GetRadius(), s.centre, s.radius)) {
            // This comes before the held test, so a mesh clear of the sight rises by steps even
            // while others are held at 1. A mesh already at 1 is normally not written.
            if (a < 1.0f)
                mesh->SetFadeAlpha(std::min(1.0f, a + step));
            else if (options.rewriteClear)
                mesh->SetFadeAlpha(a);
            return;
        }
        if (held) {
            mesh->SetFadeAlpha(1.0f);
            return;
        }
        // The inverse is taken when the first mesh gets this far, so a model clear of the sight
        // never pays for it. Without an inverse, the identity leaves both points in world space.
        if (!local) {
            D3DXMATRIX inverse;
            const bool invertible = D3DXMatrixInverse(&inverse, nullptr, &w) != nullptr;
            if (!invertible)
                D3DXMatrixIdentity(&inverse);
            player = Through(s.player, inverse);
            eye = Through(s.eye, inverse);
            eyeInside = invertible ? eye : s.eye;
            local = true;
        }
        D3DXVECTOR3 max = mesh->GetBoxCorner0(), min = mesh->GetBoxCorner1();
        // Narrows the box about its middle: X from 0 to 4 with a share of 0.5 becomes 1 to 3. Y
        // and Z keep their extent.
        if (options.boxXShare != 1.0f) {
            const float mid = 0.5f * (max.x + min.x), half = 0.5f * (max.x - min.x) * options.boxXShare;
            max.x = mid + half;
            min.x = mid - half;
        }
        float target = 1.0f;
        // The rule runs first, so a refusal skips the segment test and sends the mesh back toward
        // 1.
        if ((options.rule == nullptr || options.rule(i, eyeInside)) && Geom::SegmentAabbTest(player, eye, max, min))
            target = Geom::PointInAabb(eyeInside, max, min) ? 0.0f : occluded;
        mesh->SetFadeAlpha(Toward(a, target, step));
    });
}

void FadeFlaggedMeshes(cObj& o, const cSight& s, const D3DXMATRIX& w, const std::int32_t* flags, int count,
                       float step, MeshFadeRule rule)
{
    // Needed because PerMeshWith takes null flags to mean every mesh, whereas here they mean none.
    if (flags == nullptr)
        return;
    PerMeshWith(o, s, w,
                {.step = step, .flags = flags, .flagCount = count, .rule = rule, .heldBy = kHeldByWordTwo,
                 .rewriteClear = true});
}

bool HeadAndEye(D3DXVECTOR3* head, D3DXVECTOR3* eye)
{
    const Hw::cCameraView* view = ObjCurrentCameraView();
    if (gPlayer == nullptr || view == nullptr)
        return false;
    *head = Through(D3DXVECTOR3(0.0f, 1.3f, 0.0f), gPlayer->Root().world);
    const D3DXVECTOR4& e = view->GetEye();
    *eye = D3DXVECTOR3(e.x, e.y, e.z);
    return true;
}

float ReachTarget(const D3DXVECTOR3& centre, float radius, const D3DXVECTOR3& head, const D3DXVECTOR3& eye,
                  float reachFactor, float least)
{
    const float reach = radius * reachFactor;
    // Written as a negated comparison so that a NaN is caught along with zero and negative
    // reaches, which keeps the division below valid.
    if (!(reach > 0.0f))
        return 1.0f;
    const float d = std::sqrt(Geom::PointSegmentDistanceSq(centre, head, eye));
    if (!(d < reach))
        return 1.0f;
    // Radius 2 and factor 1.5 give a reach of 3; at distance 1.5 the target is 0.5, or 0.6 if
    // least is 0.6.
    return std::max(least, d / reach);
}

void PerMeshByReach(cObj& o, const D3DXVECTOR3& head, const D3DXVECTOR3& eye, float reachFactor, float least)
{
    const D3DXMATRIX& w = CentreMatrix(o);
    const float step = o.GetFadeStep();
    // Default options pick every shown mesh marked for fading. Neither the pause bits nor the
    // boxes play a part, and each picked mesh is written on every call.
    EachFadingMesh(o, cPerMeshOptions{}, [&](int, cModelMesh* mesh) {
        const float target =
            ReachTarget(ThroughAffine(mesh->GetSphereCentre(), w), mesh->GetRadius(), head, eye, reachFactor, least);
        mesh->SetFadeAlpha(Toward(mesh->GetFadeAlpha(), target, step));
    });
}

} // namespace ObjOcclusionFade

// Without a player or camera this and the two methods below change nothing, so a half-faded object
// keeps its alpha until a sight exists again.
void cObj::UpdateOcclusionFade()
{
    ObjOcclusionFade::cSight s;
    if (ObjOcclusionFade::CurrentSight(&s))
        ObjOcclusionFade::Whole(*this, s);
}

void cObj::UpdateOcclusionFadeAnyMesh()
{
    ObjOcclusionFade::cSight s;
    if (ObjOcclusionFade::CurrentSight(&s))
        ObjOcclusionFade::AnyMesh(*this, s);
}

void cObj::UpdateOcclusionFadePerMesh()
{
    ObjOcclusionFade::cSight s;
    if (ObjOcclusionFade::CurrentSight(&s))
        ObjOcclusionFade::PerMesh(*this, s);
}
