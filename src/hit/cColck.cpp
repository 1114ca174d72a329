/*
 * Answers collision queries against the registered mesh instances and runs the registered sweeps
 * of a frame. A query is set up with filter, owner and mode, its local points go through an
 * optional bone matrix into world points, a gathering step collects candidate leaves, and the face
 * tests keep the nearest hit in the result. Segment queries then walk on from leaf to leaf. The
 * visit sets keep a face from being tested twice in one query, so they are cleared before the
 * first sweep and left alone during the walk. The query list groups its sweeps by owner and hands
 * each group to one worker, since a sweep may move its owner. The list must be started before a
 * sweep can be registered.
 */
#include "hit/cColck.h"

#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/HitScene.h"
#include "hit/cColMeshOwner.h"
#include "hit/cHitScr.h"
#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"
#include "hit/geom/GeomSweeps.h"
#include "hit/geom/GeomTriangles.h"
#include "hit/geom/GeomVector.h"
#include "hw/app/GameFlags.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

using Geom::detail::DistSq;
using Geom::detail::Dot;
using Geom::detail::Normalize;
using Geom::detail::TransformPoint;

namespace {

// The start value of the nearest distance. Distances are compared squared, so this is 32000 *
// 32000, and a hit at or beyond it does not count.
constexpr float kNoHit = 1.024e9f;
// The part of the exclude mask that can turn a face away; the bits above it do not take part in
// that test.
constexpr std::uint32_t kAttrBits = 0x00FFFFFF;
// Bits 24 to 27 hold the surface type, 0 to 15, as a number and not as separate flags.
constexpr std::uint32_t kTypeBits = 0x0F000000;
// AppFlags bits 30 (hit checks off) and 31 (a script has control): the
// sweeps take the plain step.
constexpr std::uint32_t kPlainSweepFlags = 0xC0000000u;
// Points closer than this (squared) make no slide.
constexpr float kSlideShortSq = 0.0001f;
// A slide starts this far off the surface along its normal, and the same amount is taken off the
// slide's length.
constexpr float kSlideLift = 0.01f;
// Each pass slides along the contact the pass before it met, so a corner of several faces costs
// several passes.
constexpr int kSlidePasses = 3;

// Both hooks are null until SetPlayerHooks; the readers check for null before they call.
std::atomic<const cColMeshOwner* (*)()> gPlayer{nullptr};
std::atomic<bool (*)()> gAlternate{nullptr};

// w is dropped here and comes back as 1 from V4, so a point that takes this round trip loses any
// other w.
D3DXVECTOR3 V3(const D3DXVECTOR4& v) { return {v.x, v.y, v.z}; }
D3DXVECTOR4 V4(const D3DXVECTOR3& v) { return {v.x, v.y, v.z, 1.0f}; }

// Row vector times matrix without the fourth row: a direction takes no translation.
D3DXVECTOR3 Rotate(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    return {v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
            v.x * m._13 + v.y * m._23 + v.z * m._33};
}

// Meshes whose faces the queries see in world space: room meshes and rigid
// copies.
bool WorldSpaceFaces(const cHitScrBase& m) { return m.GetOwner() == nullptr || m.IsRigidCopy(); }

// A skinned mesh joins the candidates with its root node, once: its bone
// groups are its bound test. True for every skinned mesh (the caller's
// gathering is not for them).
bool JoinSkinned(cHitScr* m, ColLeafList* list)
{
    if (!m->IsSkinned())
        return false;
    // Node 0 stands for the whole mesh in the list. A skinned mesh that cannot be queried is not
    // pushed, yet true is still returned so that the caller passes it over.
    if (m->IsQueryableSkin() && !list->HasInstance(m))
        list->Push(0, m);
    return true;
}

// x, y and z rounded to three decimals (half up on the fourth), w kept.
D3DXVECTOR4 Round3(const D3DXVECTOR4& v)
{
    return {Geom::RoundDecimals(v.x, 4), Geom::RoundDecimals(v.y, 4), Geom::RoundDecimals(v.z, 4), v.w};
}

// p moved along the unit normal n onto the plane through q.
D3DXVECTOR3 OntoPlane(const D3DXVECTOR3& p, const D3DXVECTOR3& n, const D3DXVECTOR3& q)
{
    // With p = (0,3,0), n = (0,1,0) and q = (0,1,0) the distance is 2 and the result (0,1,0). A
    // normal that is not of unit length would give a point off the plane.
    return p - n * Dot(p - q, n);
}

} // namespace

// ---- result

const D3DXVECTOR4& cColInfo::GetNormal()
{
    const cHitScr* m = ColMeshManager::FindByNumber(meshNumber);
    // Meshes with this flag answer with their own up axis, turned by their placement, in place of
    // the normal of the face that was hit.
    if (m != nullptr && m->TestFlags(cHitScrBase::kUpAxisNormal)) {
        D3DXVECTOR3 up(0, 1, 0);
        if (m->GetPlacement() != nullptr)
            up = Rotate(up, *m->GetPlacement());
        // Written back into the result, so later direct reads of the normal see the replaced one
        // too.
        normal = V4(up);
    }
    return normal;
}

// The low bits of the mask each name a surface type by position, the top four are compared with
// the surface flags directly. Flags 0x03000000 give type 3, so mask 0x8 matches. Mask 0x10000008
// does not: a top bit in the mask turns the type test off, and the flags lack that bit.
int cColInfo::MatchSurface(std::uint32_t mask) const
{
    if (mask == 0)
        return 0;
    const int t = static_cast<int>((surfaceFlags >> 24) & 0xF);
    // Type 15 has no mask bit of its own here; the global surface mask decides for it.
    if (t == 15)
        return (ColMeshManager::GetGlobalSurfaceMask() & mask) != 0;
    if ((mask & 0xF0000000u) & surfaceFlags)
        return 1;
    return ((mask >> t) & 1u) != 0 && (mask & 0xF0000000u) == 0;
}

// The type bits are a number, so they are taken out of the mask first. All other bits asked for
// must be set; a mask of 0, or of type bits alone, gives 1.
int cColInfo::HasFlags(std::uint32_t mask) const
{
    const std::uint32_t m = mask & ~kTypeBits;
    return (surfaceFlags & m) == m;
}

void cColInfo::GetFaceVertex(D3DXVECTOR4* out, int i) const
{
    *out = D3DXVECTOR4(0, 0, 0, 1);
    const cHitScr* m = ColMeshManager::FindByNumber(meshNumber);
    D3DXVECTOR3 v[3];
    // The number may by now belong to another instance, so the instance found must be the one that
    // was hit. On any failure out keeps (0,0,0,1).
    if (m == nullptr || m != mesh || face < 0 || i < 0 || i > 2 ||
        !m->GetWorldFaceVertices(static_cast<std::uint32_t>(face), v))
        return;
    *out = V4(v[i]);
}

// ---- query set-up

cColck::cColck()
{
    for (int i = 0; i < 3; ++i)
        local_[i] = world_[i] = D3DXVECTOR4(0, 0, 0, 1);
}

cColck::~cColck()
{
    // The list holds plain pointers, so a listed query has to leave it before its memory goes.
    if (listed_.on)
        ColckList::Remove(this);
}

void cColck::SetPlayerHooks(const ColckPlayerHooks& hooks)
{
    gPlayer.store(hooks.player);
    gAlternate.store(hooks.alternate);
}

// Points, radius, bone and the last result stay as they were. The restart flag makes the next
// sweep step begin at the current point instead of a previous one.
void cColck::Setup(int mode, cColMeshOwner* owner, std::uint32_t exclude, std::uint32_t type)
{
    candidates_.Clear();
    filter_.Init(exclude, type);
    restart_ = 1;
    owner_ = owner;
    mode_ = mode;
}

void cColck::BeginQuery(int mode, cColMeshOwner* owner, std::uint32_t exclude, std::uint32_t type)
{
    Setup(mode, owner, exclude, type);
}

int cColck::BeginOwnerQuery(cColMeshOwner* owner, std::uint32_t exclude, std::uint32_t type)
{
    Setup(kSegment, owner, exclude, type);
    return 1;
}

int cColck::BeginSweep(float radius, cColMeshOwner* owner, std::uint32_t exclude, std::uint32_t type)
{
    // Registration comes first: when the list is not started or is full, 0 is returned and the
    // query keeps its old set-up. A query already listed passes and is set up anew.
    if (ColckList::Add(this) == 0)
        return 0;
    Setup(kSweep, owner, exclude, type);
    radius_ = radius;
    return 1;
}

int cColck::BeginAttackSweep(const D3DXVECTOR4& point, float radius, int bone, cColMeshOwner* owner,
                             std::uint32_t exclude, std::uint32_t type)
{
    if (BeginSweep(radius, owner, exclude, type) == 0)
        return 0;
    // The bone must be set before UpdateWorld, which reads it. If the owner lacks the bone the
    // query stays unbound, its point counts as a world point, and 1 is still returned.
    SetBone(bone, owner);
    SetPointAll(point, false);
    UpdateWorld();
    // The swept step needs the bone's matrix of the previous frame, which is kept from this call
    // on.
    if (owner != nullptr)
        owner->TrackBone(bone);
    return 1;
}

void cColck::SetSweepPoint(const D3DXVECTOR4& point, float radius)
{
    radius_ = radius;
    SetPointAll(point, true);
    // The previous point belongs to the old sweep point; without a restart the next step could
    // sweep the way between the two.
    restart_ = 1;
}

void cColck::SetSweepPointOnBone(const D3DXVECTOR4& point, float radius, int bone)
{
    SetBone(bone, boneOwner_);
    SetSweepPoint(point, radius);
}

int cColck::BeginCapsuleQuery(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float radius, cColMeshOwner* owner,
                              std::uint32_t exclude, std::uint32_t type)
{
    Setup(kCapsule, owner, exclude, type);
    SetSegment(a, b, false);
    radius_ = radius;
    UpdateWorld();
    return 1;
}

void cColck::ApplyMasks(std::uint32_t exclude, std::uint32_t type)
{
    // Two zero masks leave the filter as the set-up made it, so a test without masks uses those of
    // the Begin call.
    if (exclude != 0 || type != 0)
        filter_.Apply(exclude, type);
}

// ---- points

void cColck::SetPointAll(const D3DXVECTOR4& p, bool update)
{
    // The anchor changes in this setter alone; the other point setters leave it where it was.
    localAnchor_ = p;
    SetPoint(p, update);
}

void cColck::SetPoint(const D3DXVECTOR4& p, bool update) { SetTriangle(p, p, p, update); }

// The third corner repeats the first, so a segment is a triangle without area.
void cColck::SetSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b, bool update) { SetTriangle(a, b, a, update); }

void cColck::SetTriangle(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& c, bool update)
{
    local_[0] = a, local_[1] = b, local_[2] = c;
    if (update)
        UpdateWorld();
}

// World points do not follow until the next UpdateWorld, and the third local point and the anchor
// are left alone. The other two radius setters do not update the world points either.
void cColck::SetPointRadius(const D3DXVECTOR4& p, float r)
{
    local_[0] = local_[1] = p;
    radius_ = r;
}

void cColck::SetSegmentRadius(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float r)
{
    SetSegment(a, b, false);
    radius_ = r;
}

void cColck::SetTriangleRadius(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& c, float r)
{
    SetTriangle(a, b, c, false);
    radius_ = r;
}

int cColck::SetModeOnBone(int mode, int bone, cColMeshOwner* object)
{
    mode_ = mode;
    return SetBone(bone, object);
}

int cColck::SetModeOnBonePoint(int mode, int bone, cColMeshOwner* object, const D3DXVECTOR4& point)
{
    // The point is set even when the bone is missing; a result of 0 then means that it was taken
    // as a world point.
    const int bound = SetModeOnBone(mode, bone, object);
    SetPointAll(point, true);
    return bound;
}

int cColck::SetModeOnBonePointRadius(int mode, int bone, cColMeshOwner* object, const D3DXVECTOR4& point,
                                     float radius)
{
    radius_ = radius;
    return SetModeOnBonePoint(mode, bone, object, point);
}

// Returns 0 when a bone was asked for and the object lacks it. A null object or an id from kNoBone
// up means no bone and counts as success. The object is remembered in each case, so
// SetSweepPointOnBone can later name a bone of it.
int cColck::SetBone(int bone, cColMeshOwner* object)
{
    boneOwner_ = object;
    bone_ = kNoBone;
    if (object == nullptr || bone >= kNoBone)
        return 1;
    if (!object->HasBone(bone))
        return 0;
    bone_ = bone;
    return 1;
}

void cColck::Unbind()
{
    // The world points are brought up to date while the bone is still known. Cleared first, the
    // bone would have no part in them and the query would jump to its local points.
    UpdateWorld();
    bone_ = kNoBone;
    boneOwner_ = nullptr;
}

void cColck::UpdateWorld()
{
    // Without a bone, an object or a matrix the local points serve as world points unchanged.
    const D3DXMATRIX* m = bone_ != kNoBone && boneOwner_ != nullptr ? boneOwner_->GetBoneMatrix(bone_) : nullptr;
    if (m == nullptr) {
        for (int i = 0; i < 3; ++i)
            world_[i] = local_[i];
        worldAnchor_ = localAnchor_;
        return;
    }
    // Points 0 and 1 are the ones the tests read, and those two follow the bone.
    for (int i = 0; i < 2; ++i)
        world_[i] = V4(TransformPoint(V3(local_[i]), *m));
    worldAnchor_ = V4(TransformPoint(V3(localAnchor_), *m));
}

// Point 0 is placed with the previous frame's matrix and point 1 with the current one, so the
// segment between them is the way travelled. For one local point at the bone's origin and a bone
// moved from x = 0 to x = 2, the points are at 0 and 2. Without a previous matrix both use the
// current one.
void cColck::UpdateWorldSwept()
{
    UpdateWorld();
    const D3DXMATRIX* m =
        bone_ != kNoBone && boneOwner_ != nullptr ? boneOwner_->GetPreviousBoneMatrix(bone_) : nullptr;
    if (m != nullptr)
        world_[0] = V4(TransformPoint(V3(local_[0]), *m));
}

// The pointer leads into the query itself: its target changes with the next update and ends with
// the query.
const D3DXVECTOR4* cColck::GetWorldPoint(int i, bool update)
{
    if (update)
        UpdateWorld();
    return i >= 0 && i < 3 ? &world_[i] : nullptr;
}

// Local points count as offsets from the moved anchor here, and the bone matrix is not applied.
// Anchor (1,0,0), offset (0,2,0) and local point (0,0,1) give (1,2,1). The next UpdateWorld
// replaces all of it.
void cColck::MoveAnchor(const D3DXVECTOR4& offset)
{
    worldAnchor_ = V4(V3(worldAnchor_) + V3(offset));
    for (int i = 0; i < 3; ++i)
        world_[i] = V4(V3(local_[i]) + V3(worldAnchor_));
}

// The way from world point 0 to the resolved point of the last hit, so it has to be read before
// the points are updated again.
void cColck::GetCorrection(D3DXVECTOR4* out) const
{
    const D3DXVECTOR4& r = result_.resolved;
    *out = D3DXVECTOR4(r.x - world_[0].x, r.y - world_[0].y, r.z - world_[0].z, r.w - world_[0].w);
}

// ---- face filter and mesh sweep

int cColck::QuerySlot() const
{
    if (visitSlotFlag_ != 0)
        return cHitScrBase::kRequestedSlot;
    return ColQuerySlot();
}

// Each move job thread gets a visit set of its own, so parallel sweeps do not mark faces as seen
// for one another. Slot kThreadSlotMoveJob + 2 gives 2; threads outside that range share set 0.
int ColQuerySlot()
{
    const int s = Hw::GetThreadSlot();
    return s >= Hw::kThreadSlotMoveJob && s < Hw::kThreadSlotLowerJob ? s - Hw::kThreadSlotMoveJob : 0;
}

// Gives the face flags this query must pass over. The player's own query skips one of the two
// player kinds, chosen by the alternate hook. Another owner's query skips both, as does an
// ownerless one while a player exists. With neither player nor owner nothing is skipped.
std::uint32_t cColck::PlayerFaceSkip() const
{
    const auto playerFn = gPlayer.load();
    const cColMeshOwner* player = playerFn != nullptr ? playerFn() : nullptr;
    if (player != nullptr && owner_ == player) {
        const auto alt = gAlternate.load();
        return alt != nullptr && alt() ? ColMesh::kPlayerFace : ColMesh::kPlayerAltFace;
    }
    return player != nullptr || owner_ != nullptr ? ColMesh::kPlayerAltFace | ColMesh::kPlayerFace : 0u;
}

bool cColck::FacePasses(const cHitScrBase& mesh, std::uint32_t face) const
{
    const ColMesh::ColBlock& b = mesh.GetBlock();
    return FacePasses(mesh, b.FaceGroup(face), b.FaceFlags(face), PlayerFaceSkip());
}

// The tests run in order: group switched on, exclude mask, player faces, the mesh's surface
// override, then the face's type. The first that decides ends the check.
bool cColck::FacePasses(const cHitScrBase& mesh, std::uint8_t group, std::uint32_t flags,
                        std::uint32_t playerSkip) const
{
    if (group != ColMesh::kNoGroup && static_cast<const cHitScr&>(mesh).IsGroupEnabled(group) == 0)
        return false;
    std::uint32_t x = filter_.exclude | filter_.fixedExclude;
    if (x != 0) {
        // Bits the mesh has removed cannot exclude it, neither through its faces nor through its
        // own attribute word.
        x &= ~mesh.GetRemovalMask();
        if (((flags & x) | (mesh.GetAttrWord() & x)) & kAttrBits)
            return false;
    }
    if (flags & playerSkip)
        return false;
    // A mesh with an override answers for all its faces and their own types are not looked at. All
    // ones lets every face through; any other value fails when it shares a bit with the type
    // filter.
    const std::uint32_t wordB = mesh.GetSurfaceOverride();
    if (wordB != 0)
        return wordB == 0xFFFFFFFFu || (wordB & filter_.type) == 0;
    if (filter_.type == 0)
        return true;
    // A set bit in the type filter turns that type away: flags 0x02000000 are type 2, so filter
    // 0x4 rejects the face.
    const int t = (flags >> 24) == 0 ? 0 : static_cast<int>((flags >> 24) & 0xF);
    return ((filter_.type >> t) & 1u) == 0;
}

// A segment hit has no radius to resolve, so the resolved point is the hit point and the contact
// normal the face's own. The sphere test fills in all three itself, and its contact normal can
// differ from the face's.
int cColck::SweepFace(int mode, float radius, const D3DXVECTOR3& p0, const D3DXVECTOR3& p1, const D3DXVECTOR3 v[3],
                      const D3DXVECTOR3& n, const Geom::TriangleRecord* record, D3DXVECTOR3* pos, D3DXVECTOR3* res,
                      D3DXVECTOR3* cn)
{
    // A mesh's records answer as its corners, bit for bit.
    if (mode == kSegment) {
        if ((record != nullptr ? Geom::SegmentTriangleIntersect(pos, p0, p1, *record)
                               : Geom::SegmentTriangleIntersect(pos, p0, p1, v[0], v[1], v[2])) == 0)
            return 0;
        *res = *pos;
        *cn = n;
        return 1;
    }
    // Required by the call but not passed on: FaceHit ranks hits by their distance.
    float t;
    return record != nullptr ? Geom::MovingSphereTriangle(pos, &t, cn, res, p0, p1, radius, *record)
                             : Geom::MovingSphereTriangle(pos, &t, cn, res, p0, p1, radius, v[0], v[1], v[2]);
}

// Tells whether the face is met, without a position. Each mode other than kSegment is treated as a
// moving sphere.
bool cColck::FaceMet(int mode, float radius, const D3DXVECTOR3& p0, const D3DXVECTOR3& p1, const D3DXVECTOR3 v[3],
                     const Geom::TriangleRecord* record)
{
    if (mode == kSegment) {
        D3DXVECTOR3 pos;
        return (record != nullptr ? Geom::SegmentTriangleIntersect(&pos, p0, p1, *record)
                                  : Geom::SegmentTriangleIntersect(&pos, p0, p1, v[0], v[1], v[2])) != 0;
    }
    return (record != nullptr ? Geom::MovingSphereMeetsTriangle(p0, p1, radius, *record)
                              : Geom::MovingSphereMeetsTriangle(p0, p1, radius, v[0], v[1], v[2])) != 0;
}

// One face of a leaf or bone group that passed the visit set and the bound
// tests: the filter, the side and motion rules, the mode's test, and the hit
// kept when nearer than *best.
inline void cColck::FaceHit(cHitScrBase* mesh, std::uint32_t f, const cFaceRun& run, float* best)
{
    // The face as queries see it: the file's, with the working normal.
    ColMesh::ColFace face;
    if (!mesh->GetFace(f, &face) || !FacePasses(*mesh, face.group, face.flags, run.playerSkip))
        return;
    D3DXVECTOR3 v[3];
    if (!mesh->GetFaceVertices(f, v))
        return;
    const D3DXVECTOR3& p0 = run.p0;
    const D3DXVECTOR3& p1 = run.p1;
    const D3DXVECTOR3 n = face.normal;
    if (!FacesQuery(mode_, p0, run.moving, run.dir, v[0], n))
        return;
    D3DXVECTOR3 pos, res, cn = n;
    float dist;
    if (mode_ == kSegment || mode_ == kSweptSphere || mode_ == kSweep) {
        if (SweepFace(mode_, radius_, p0, p1, v, n, mesh->GetFaceRecord(f), &pos, &res, &cn) == 0)
            return;
        // Ranked by the squared distance from the start to the point met on the face, not by how
        // far the sphere travelled.
        dist = DistSq(p0, pos);
    } else if (mode_ == kCapsule) {
        const D3DXVECTOR3& dir = run.dir;
        // The triangle's extent along the capsule's axis. It must overlap the stretch between the
        // two end points, and the radius is not added: for an axis from 0 to 4 a triangle from 5
        // to 6 is passed over, even with radius 2.
        float lo = Dot(v[0], dir), hi = lo;
        for (int i = 1; i < 3; ++i) {
            const float s = Dot(v[i], dir);
            lo = s < lo ? s : lo;
            hi = s > hi ? s : hi;
        }
        if (hi < Dot(p0, dir) || lo > Dot(p1, dir))
            return;
        // The midpoint is worked out for the first face that gets here and then kept, unless a
        // centre was set beforehand.
        if (capsuleCentreSet_ == 0) {
            capsuleCentre_ = (p0 + p1) * 0.5f;
            capsuleCentreSet_ = 1;
        }
        Geom::ClosestPointOnTriangle(&pos, capsuleCentre_, v[0], v[1], v[2]);
        D3DXVECTOR3 onSeg, onTri;
        // The second segment is the single point pos, so this is the squared distance from that
        // point to the capsule's axis. pos is the triangle point nearest the centre, which need
        // not be the one nearest the axis.
        dist = Geom::ClosestPointsSegSeg(&onSeg, &onTri, p0, p1, pos, pos);
        // Strict: a face that just touches the capsule is a miss.
        if (!(dist < radius_ * radius_))
            return;
        res = pos;
    } else {
        return;
    }
    // Of two faces at equal distance the one tested first stays.
    if (!(dist < *best))
        return;
    *best = dist;
    result_.position = V4(pos);
    result_.resolved = V4(res);
    result_.normal = V4(n);
    result_.contactNormal = V4(cn);
    result_.hit = 1;
    result_.face = static_cast<std::int32_t>(f);
    result_.meshNumber = mesh->GetNumber();
    result_.mesh = ColMeshManager::FindByNumber(mesh->GetNumber());
    result_.meshOwner = mesh->GetOwner();
    // Mesh attributes and face flags are joined, less the bits the mesh has removed; MatchSurface
    // and HasFlags read this word.
    result_.surfaceFlags = (mesh->GetAttrWord() | face.flags) & ~mesh->GetRemovalMask();
}

cColck::cFaceRun cColck::FaceRun() const
{
    cFaceRun run;
    run.p0 = V3(world_[0]);
    run.p1 = V3(world_[1]);
    const D3DXVECTOR3 d = run.p1 - run.p0;
    // A way of almost no length counts as standing still, which FacesQuery is told together with
    // the direction.
    run.moving = Geom::detail::LengthSq(d) > Geom::kEpsilon;
    run.dir = Normalize(d);
    run.playerSkip = PlayerFaceSkip();
    return run;
}

void cColck::LeafFaces(cHitScrBase* mesh, std::uint32_t leaf, int slot, float* best)
{
    const ColMesh::ColBlock& b = mesh->GetBlock();
    if (leaf >= b.nodeCount)
        return;
    const ColMesh::ColNodeBox node = b.NodeBox(leaf);
    // Written as a subtraction because firstFace + faceCount could wrap around. With 10 indices,
    // first face 8 and 3 faces, 3 > 2 ends it.
    if (!node.IsLeaf() || node.firstFace > b.faceIndexCount || node.faceCount > b.faceIndexCount - node.firstFace)
        return;
    // What holds for every face of the leaf: the points, the player's face
    // skip, the mesh's placement.
    const cFaceRun run = FaceRun();
    // A rigid copy's face spheres are stored in the block's space and need its placement; those of
    // room meshes already lie in world space.
    const D3DXMATRIX* bind = mesh->IsRigidCopy() ? mesh->GetPlacement() : nullptr;
    const float radiusScale = mesh->GetRadiusScale();
    for (std::uint32_t k = 0; k < node.faceCount; ++k) {
        const std::uint32_t f = b.FaceIndex(node.firstFace + k);
        // A face can be listed in several leaves, and the visit set lets it through once. The
        // range test has to come first, as the index comes from the mesh data.
        if (f >= b.faceCount || !mesh->TakeVisit(slot, f))
            continue;
        // The bounding sphere first: most faces of a leaf end there.
        D3DXVECTOR3 c;
        float faceRadius;
        b.FaceSphere(f, &c, &faceRadius);
        if (bind != nullptr)
            c = TransformPoint(c, *bind);
        if (Geom::PointInSphereSum(c, faceRadius * radiusScale, boundCentre_, boundRadius_) == 0)
            continue;
        FaceHit(mesh, f, run, best);
    }
}

void cColck::SkinnedFaces(cHitScrBase* mesh, int slot, float* best)
{
    // The bone groups whose sphere meets the query's bound sphere and holds
    // the segment within its radius, at most kSkinnedGroups of them; their
    // faces in world space as the last skinning left them (the file's face
    // spheres are of the bind pose: the group's sphere is the bound test).
    const cFaceRun run = FaceRun();
    std::uint32_t chosen[kSkinnedGroups];
    int count = 0;
    const std::uint32_t groups = mesh->GetBlock().boneGroupCount;
    for (std::uint32_t g = 0; g < groups && count < kSkinnedGroups; ++g) {
        D3DXVECTOR3 c;
        float r;
        const std::uint32_t* faces;
        std::uint32_t n;
        if (!mesh->GetSkinnedGroup(g, &c, &r, &faces, &n) || n == 0)
            continue;
        // The second test takes no account of the query's radius: the segment itself has to come
        // within the group's sphere.
        if (Geom::PointInSphereSum(c, r, boundCentre_, boundRadius_) == 0 ||
            Geom::PointSegmentDistanceSq(c, run.p0, run.p1) > r * r)
            continue;
        chosen[count++] = g;
    }
    if (count == 0)
        return;
    // Cleared once for all chosen groups, so a face that two groups share is tested a single time.
    mesh->ClearVisitSet(slot);
    for (int i = 0; i < count; ++i) {
        D3DXVECTOR3 c;
        float r;
        const std::uint32_t* faces;
        std::uint32_t n;
        mesh->GetSkinnedGroup(chosen[i], &c, &r, &faces, &n);
        for (std::uint32_t k = 0; k < n; ++k)
            if (mesh->TakeVisit(slot, faces[k]))
                FaceHit(mesh, faces[k], run, best);
    }
}

// Sweeps the faces of the listed leaves and returns 1 when one was hit. The visit sets are left as
// they are, and a miss does not touch the result.
int cColck::MeshSweep(ColLeafList& list)
{
    const D3DXVECTOR3 p0 = V3(world_[0]), p1 = V3(world_[1]);
    boundCentre_ = (p0 + p1) * 0.5f;
    boundRadius_ = BoundRadius(mode_, radius_, p0, p1);
    const int slot = QuerySlot();
    // Each call starts from no hit, so a later call may replace an earlier result with a farther
    // one. The walk prevents that by having the segment cut at the earlier hit.
    float best = kNoHit;
    for (int i = 0; i < list.count && i < ColLeafList::kEntries; ++i) {
        const ColLeafList::Entry& e = list.entries[i];
        // A list can outlive the registration of a mesh, so the entry is checked by number and
        // pointer before the instance is used.
        if (e.instance == nullptr || ColMeshManager::HasEntry(e.number, e.instance) == 0)
            continue;
        if (ignore_ != 0 && e.instance->GetOwner() == ignored_)
            continue;
        if (e.instance->IsSkinned()) {
            if (e.instance->IsQueryableSkin())
                SkinnedFaces(e.instance, slot, &best);
            continue;
        }
        // Owned meshes without working copies hold their faces in the
        // block's space only.
        if (!WorldSpaceFaces(*e.instance))
            continue;
        LeafFaces(e.instance, e.leaf, slot, &best);
    }
    return best < kNoHit - 1e-6f;
}

// Works on a copy, so the caller's list stays unchanged.
int cColck::SweepCandidates(const ColLeafList& list)
{
    ColLeafList copy;
    copy.CopyFrom(list);
    return SweepFresh(copy);
}

int cColck::SweepFresh(ColLeafList& list)
{
    if (list.count <= 0)
        return 0;
    const int slot = QuerySlot();
    // A separate pass, since one instance may have several leaves in the list: cleared between
    // them, its visit set would let shared faces through again.
    for (int i = 0; i < list.count && i < ColLeafList::kEntries; ++i)
        if (list.entries[i].instance != nullptr)
            list.entries[i].instance->ClearVisitSet(slot);
    if (MeshSweep(list) == 0)
        return 0;
    result_.SetHit();
    return 1;
}

// ---- segment queries

void cColck::GatherSegment()
{
    candidates_.Clear();
    const int n = ColMeshManager::GetCount();
    if (n <= 0)
        return;
    const D3DXVECTOR3 p0 = V3(world_[0]), p1 = V3(world_[1]);
    const D3DXVECTOR3 mid = (p0 + p1) * 0.5f;
    // Half the length around the midpoint is the smallest sphere that holds the segment.
    const float r = Geom::detail::Length(p1 - p0) * 0.5f;
    for (int i = 0; i < n; ++i) {
        cHitScr* m = ColMeshManager::GetAt(i);
        // The order matters: JoinSkinned adds to the list, so disabled meshes must drop out before
        // it is called.
        if (m == nullptr || m->TestFlags(cHitScrBase::kDisabled) || JoinSkinned(m, &candidates_) ||
            !WorldSpaceFaces(*m) || candidates_.HasInstance(m))
            continue;
        const ColMesh::ColBounds& bb = m->GetBounds();
        if (Geom::PointInSphereSum(m->GetWorldCentre(), bb.radius * m->GetRadiusScale(), mid, r) == 0)
            continue;
        // The box tests and the leaf search run in the block's space.
        const D3DXVECTOR3 b0 = m->ToBlockSpace(p0), b1 = m->ToBlockSpace(p1);
        D3DXVECTOR3 c;
        Geom::ClampToAabb(&c, b0, bb.max, bb.min);
        // A start inside the box, or within 0.1 of it (0.01 squared), first tries the leaf that
        // holds the start itself.
        if (DistSq(c, b0) <= 0.01f && m->FindLeafInBlock(b0, &candidates_) != 0)
            continue;
        if (Geom::SegmentAabbTest(b0, b1, bb.max, bb.min) == 0)
            continue;
        // The start clamped into the box and moved on by 0.1; a flat box
        // leaves that point outside every leaf, so the point where the
        // segment meets the box (clamped into it) serves then.
        const D3DXVECTOR3 dir = Normalize(b1 - b0);
        D3DXVECTOR3 touch;
        const bool near = Geom::MovingSphereAabb(&touch, b0, b1, 0.05f, bb.max, bb.min) != 0;
        if (m->FindLeafInBlock((near ? c : touch) + dir * 0.1f, &candidates_) != 0)
            continue;
        D3DXVECTOR3 in;
        if (Geom::SegmentAabbClip(&in, b0, b1, bb.max, bb.min) != 0) {
            Geom::ClampToAabb(&in, in, bb.max, bb.min);
            m->FindLeafInBlock(in, &candidates_);
        }
    }
}

namespace {

// The step taken beyond a leaf's side before looking for the next leaf.
constexpr float kPastCrossing = 1e-3f;

// A side can border several leaves while it names one neighbour: the walk
// goes on in the leaf holding the point just past the crossing, the named
// neighbour when that point is in no other leaf (or the end is nearer).
std::uint32_t LeafPastCrossing(cHitScrBase& instance, const D3DXVECTOR3& at, const D3DXVECTOR3& end,
                               std::uint32_t left, std::uint32_t neighbour)
{
    const D3DXVECTOR3 rest = end - at;
    if (Geom::detail::Length(rest) <= kPastCrossing)
        return neighbour;
    ColLeafList found;
    found.Clear();
    // If the point is still found in the leaf being left, the walk would stay on the spot; the
    // named neighbour takes it on.
    if (instance.FindLeafAtPoint(at + Normalize(rest) * kPastCrossing, &found) == 0 || found.entries[0].leaf == left)
        return neighbour;
    return found.entries[0].leaf;
}

} // namespace

// Follows the segment through the meshes: each round replaces the candidates by the leaves behind
// the sides where the segment leaves them, then sweeps those. It ends at the first round with a
// hit, when no leaf follows, when the rest is short, or after too many misses. A negative limit
// lets the remaining length choose.
void cColck::Walk(int fixedLimit)
{
    D3DXVECTOR3 start = V3(world_[0]);
    const D3DXVECTOR3 end = V3(world_[1]);
    int misses = 0;
    walkSteps_ = 0;
    if (candidates_.count == 0) {
        // What the first step leaves: no leaf to leave, the list as a new one.
        candidates_.SetCapacity(ColLeafList::kDefaultCapacity);
        return;
    }
    for (;;) {
        ColLeafList next;
        next.Clear();
        for (int i = 0; i < candidates_.count; ++i) {
            const ColLeafList::Entry& e = candidates_.entries[i];
            // A skinned mesh was swept whole: it has no leaves to walk.
            if (e.instance->IsSkinned())
                continue;
            D3DXVECTOR3 at;
            const std::int32_t side = e.instance->FindLeafExit(start, end, e.leaf, &at);
            if (side < 0 || side >= ColMesh::kNodeSides)
                continue;
            const std::int32_t nb = e.instance->GetBlock().NodeNeighbour(e.leaf, side);
            if (nb < 0 || static_cast<std::uint32_t>(nb) >= e.instance->GetBlock().nodeCount)
                continue;
            start = at;
            const std::uint32_t leaf = LeafPastCrossing(*e.instance, at, end, e.leaf, static_cast<std::uint32_t>(nb));
            // Two leaves can lead into the same neighbour, which is then listed once.
            if (!next.HasLeaf(leaf, e.instance))
                next.Push(leaf, e.instance);
        }
        candidates_.CopyFrom(next);
        if (candidates_.count == 0)
            return;
        ++walkSteps_;
        if (MeshSweep(candidates_) != 0) {
            // The segment now ends at the hit, and world point 1 no longer holds the end the
            // caller gave.
            world_[1] = result_.position;
            return;
        }
        const float left = Geom::detail::Length(end - start);
        if (left < 0.05f)
            return;
        ++misses;
        int limit = fixedLimit;
        // The limit is chosen anew each round and shrinks with the rest: 30 misses are allowed
        // with 20 units left (limit 100) but end the walk with 0.7 left (limit 25).
        if (limit < 0)
            limit = left >= 15 ? 100 : (left >= 1 ? 50 : (left >= 0.5f ? 25 : 15));
        if (misses > limit)
            return;
    }
}

int cColck::TestSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b, std::uint32_t exclude, std::uint32_t type)
{
    SetSegment(a, b, true);
    ApplyMasks(exclude, type);
    result_.ClearHit();
    walkSteps_ = 0;
    GatherSegment();
    // A face of the start's leaves met far along does not end the query: a
    // face in the leaves before that point may be nearer, so the walk goes
    // on over the shortened segment.
    if (SweepFresh(candidates_) != 0) {
        world_[1] = result_.position;
    }
    // Less than 0.01 is left between start and end or hit, so there is nothing to walk.
    if (DistSq(V3(world_[0]), V3(world_[1])) < 0.0001f)
        return result_.hit;
    Walk(-1);
    return result_.hit;
}

// For repeated tests along nearly the same segment: the leaves of the last call are used again
// while the new segment still meets each of their boxes. Otherwise the start's leaves are gathered
// anew.
int cColck::TestSegmentCached(const D3DXVECTOR4& a, const D3DXVECTOR4& b, std::uint32_t exclude,
                              std::uint32_t type)
{
    candidates_.Revalidate();
    SetSegment(a, b, true);
    ApplyMasks(exclude, type);
    result_.ClearHit();
    walkSteps_ = 0;
    const D3DXVECTOR3 p0 = V3(world_[0]), p1 = V3(world_[1]);
    bool keep = candidates_.count > 0;
    for (int i = 0; keep && i < candidates_.count; ++i) {
        const ColLeafList::Entry& e = candidates_.entries[i];
        // Skinned entries have no leaf box to check and do not decide whether the list is kept.
        if (e.instance->IsSkinned())
            continue;
        const ColMesh::ColBlock& blk = e.instance->GetBlock();
        if (e.leaf >= blk.nodeCount) {
            keep = false;
            break;
        }
        const ColMesh::ColNodeBox n = blk.NodeBox(e.leaf);
        keep = Geom::SegmentAabbTest(e.instance->ToBlockSpace(p0), e.instance->ToBlockSpace(p1), n.max, n.min) != 0;
    }
    if (!keep) {
        candidates_.Clear();
        const D3DXVECTOR3 mid = (p0 + p1) * 0.5f;
        const int count = ColMeshManager::GetCount();
        for (int i = 0; i < count; ++i) {
            cHitScr* m = ColMeshManager::GetAt(i);
            // searchNodePoint adds the leaf holding the start and, when it finds one, finishes
            // this mesh. What goes on below is a room mesh whose leaves do not hold the start.
            if (m == nullptr || m->TestFlags(cHitScrBase::kDisabled) || searchNodePoint(m, p0) || m->IsSkinned() ||
                !WorldSpaceFaces(*m) || m->GetOwner() != nullptr)
                continue;
            const ColMesh::ColBounds& bb = m->GetBounds();
            if (DistSq(mid, m->GetWorldCentre()) > bb.radius * bb.radius ||
                Geom::SegmentAabbTest(p0, p1, bb.max, bb.min) == 0)
                continue;
            D3DXVECTOR3 c;
            // Only ownerless meshes get here, so the world point is used with the block's box
            // directly. The box point nearest the start picks the leaf to begin in.
            Geom::ClampToAabb(&c, p0, bb.max, bb.min);
            m->FindLeafAtPoint(c, &candidates_);
        }
    }
    // A hit in these leaves ends the query at once; TestSegment walks on over the shortened
    // segment instead.
    if (SweepFresh(candidates_) != 0) {
        world_[1] = result_.position;
        return 1;
    }
    if (DistSq(p0, p1) < 0.0001f)
        return 0;
    // The walk uses up the candidate list, so the start's leaves are put aside and restored as the
    // cache for the next call.
    ColLeafList kept;
    kept.CopyFrom(candidates_);
    Walk(10);
    candidates_.CopyFrom(kept);
    return result_.hit;
}

// Gathers the leaves along the capsule and sweeps them with the test of the current mode, so
// sphere sweeps use it as well as capsules. A miss does not clear the result; callers that need
// that do it first.
int cColck::CapsuleQuery()
{
    candidates_.Clear();
    const auto playerFn = gPlayer.load();
    const cColMeshOwner* player = playerFn != nullptr ? playerFn() : nullptr;
    // The player's query may fill the whole list, others stop at the default capacity.
    candidates_.SetCapacity(player != nullptr && owner_ == player ? ColLeafList::kEntries
                                                                  : ColLeafList::kDefaultCapacity);
    const D3DXVECTOR3 p0 = V3(world_[0]), p1 = V3(world_[1]);
    const D3DXVECTOR3 mid = (p0 + p1) * 0.5f;
    // Half the axis plus the radius: the sphere around the whole capsule, ends included.
    const float reach = Geom::detail::Length(p1 - p0) * 0.5f + radius_;
    const int count = ColMeshManager::GetCount();
    for (int i = 0; i < count; ++i) {
        cHitScr* m = ColMeshManager::GetAt(i);
        if (m == nullptr || m->TestFlags(cHitScrBase::kDisabled) || JoinSkinned(m, &candidates_) ||
            !WorldSpaceFaces(*m))
            continue;
        if (Geom::PointInSphereSum(m->GetWorldCentre(), m->GetBounds().radius * m->GetRadiusScale(), mid, reach) != 0)
            m->FindLeavesAlongCapsule(p0, p1, radius_, &candidates_);
    }
    const int found = SweepFresh(candidates_);
    capsuleCentreSet_ = 0; // a set centre serves one query
    return found;
}

// Changes the query's own points, radius and candidates. The mode stays as it was set, and it
// decides how the faces are tested.
int cColck::TestCapsuleDirect(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float radius, std::uint32_t exclude,
                              std::uint32_t type)
{
    SetSegment(a, b, true);
    radius_ = radius;
    ApplyMasks(exclude, type);
    result_.ClearHit();
    CapsuleQuery();
    return result_.hit;
}

// The test runs on a copy, so a registered sweep keeps its points, radius and candidates. The
// filter comes back with the result because the masks given here may have changed it.
int cColck::OnCopy(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float radius, std::uint32_t exclude,
                   std::uint32_t type)
{
    cColck work(*this);
    work.TestCapsuleDirect(a, b, radius, exclude, type);
    result_ = work.result_;
    filter_ = work.filter_;
    return result_.hit;
}

int cColck::TestSphere(const D3DXVECTOR4& centre, float radius, std::uint32_t exclude, std::uint32_t type)
{
    // A sphere is a capsule whose two ends are the same point.
    return OnCopy(centre, centre, radius, exclude, type);
}

int cColck::TestCapsule(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float radius, std::uint32_t exclude,
                        std::uint32_t type)
{
    return OnCopy(a, b, radius, exclude, type);
}

// True means that the mesh has joined the candidates, as a whole when skinned or with the leaf
// holding p.
bool cColck::searchNodePoint(cHitScr* m, const D3DXVECTOR3& p)
{
    if (JoinSkinned(m, &candidates_))
        return m->IsQueryableSkin();
    return WorldSpaceFaces(*m) && m->FindLeafAtPoint(p, &candidates_) != 0;
}

// The return value is the answer: a miss leaves the earlier result in place.
int cColck::TestPoint()
{
    candidates_.Clear();
    const D3DXVECTOR3 p = V3(world_[0]);
    const int count = ColMeshManager::GetCount();
    for (int i = 0; i < count; ++i) {
        cHitScr* m = ColMeshManager::GetAt(i);
        if (m == nullptr || m->TestFlags(cHitScrBase::kDisabled))
            continue;
        // Skinned meshes skip the bounding sphere test, as their bone groups are tested in the
        // sweep.
        if (m->IsSkinned() || DistSq(p, m->GetWorldCentre()) <= m->GetBounds().radius * m->GetBounds().radius)
            searchNodePoint(m, p);
    }
    return SweepFresh(candidates_);
}

// ---- slide query and registered sweeps

int cColck::SlideQuery()
{
    // All passes run on a copy: the caller still needs this query's own start and end points to
    // work out the push.
    cColck work(*this);
    if (work.CapsuleQuery() == 0) {
        result_ = work.result_;
        return 0;
    }
    const D3DXVECTOR3 p0 = V3(world_[0]), p1 = V3(world_[1]);
    // Too short a way gives no direction to slide in, so the first contact stands as it is.
    if (DistSq(p0, p1) < kSlideShortSq) {
        result_ = work.result_;
        return 1;
    }
    // The direction of the whole way, kept for all passes and not renewed by each slide.
    const D3DXVECTOR3 d = Normalize(p1 - p0);
    for (int pass = 0; pass < kSlidePasses; ++pass) {
        cColckResult& r = work.result_;
        D3DXVECTOR3 n = V3(r.normal);
        // A surface that faces along the motion does not block it, so the slide ends with the
        // contact found so far.
        if (Dot(n, d) > 0)
            break;
        D3DXVECTOR3 v[3];
        if (r.mesh == nullptr || r.face < 0 || !r.mesh->GetFaceVertices(static_cast<std::uint32_t>(r.face), v))
            break;
        const D3DXVECTOR3 end = V3(work.world_[1]);
        D3DXVECTOR3 onFace = OntoPlane(end, n, v[0]);
        const Geom::TriangleRecord* record = r.mesh->GetFaceRecord(static_cast<std::uint32_t>(r.face));
        const int inside =
            record != nullptr ? Geom::PointInTriangle(onFace, *record) : Geom::PointInTriangle(onFace, v[0], v[1], v[2]);
        // The end lies beside the triangle, so the sphere met an edge or corner or slides off the
        // face. The contact normal and the plane through the contact point then guide the slide.
        if (inside == 0) {
            n = V3(r.contactNormal);
            onFace = OntoPlane(end, n, V3(r.position));
        }
        const D3DXVECTOR3 start = V3(r.resolved) + n * kSlideLift;
        // The sphere's centre has to stay one radius off the plane.
        D3DXVECTOR3 to = onFace + n * radius_;
        const float reach = Geom::detail::Length(to - start);
        // The lift is taken off the length: a reach of 0.5 becomes 0.49. The absolute value keeps
        // a very short reach going forward, so 0.004 becomes 0.006.
        to = start + Normalize(to - start) * std::fabs(reach - kSlideLift);
        work.world_[0] = Round3(V4(start));
        work.world_[1] = Round3(V4(to));
        if (work.CapsuleQuery() == 0) {
            // The way is free, so the sphere ends at the slide's end. Hit flag, normal and face
            // are still those of the last contact, since a missing query does not clear them.
            // After a hit the next pass slides along the new contact instead.
            r.resolved = work.world_[1];
            break;
        }
    }
    result_ = work.result_;
    return 1;
}

// Takes the point into the carrying mesh's previous frame and out again through its current one.
// If the mesh moved from x = 0 to x = 3, a point at x = 1 goes to 4. Without a carry the point is
// unchanged and false comes back.
bool cColck::Carry(D3DXVECTOR4* p) const
{
    cColMeshOwner::cCarry c;
    if (owner_ == nullptr || !owner_->GetCarry(&c))
        return false;
    *p = V4(TransformPoint(TransformPoint(V3(*p), c.previousInverse), c.current));
    return true;
}

// A swept step shifts the current position by the way from the sweep's end to the resolved point:
// end 5, resolved 4.2 and owner 10 give 9.2. A plain step shifts the saved position by the way
// from the start instead. The owner must not be null.
void cColck::PushOwner(const D3DXVECTOR4& from, bool swept)
{
    D3DXVECTOR4 p = swept ? owner_->GetPosition() : owner_->GetSavedPosition();
    const D3DXVECTOR3 r = V3(result_.resolved);
    const D3DXVECTOR3 shift = swept ? r - V3(world_[1]) : r - V3(from);
    p.x += shift.x, p.y += shift.y, p.z += shift.z;
    owner_->SetPosition(Round3(p));
    // The bones have to follow the new position before SlideAndPush reads the points again.
    owner_->UpdateMatrices();
}

// The sweep of one frame. In: the bone's previous and current matrices,
// the owner's position-set flag, carry and flag 4, the restart flag and the
// previous point. Out: the result, the owner pushed out of what the sphere
// met on its way, the previous point for the next frame.
void cColck::SweepStep()
{
    result_.ClearHit();
    if ((AppFlags().load(std::memory_order_relaxed) & kPlainSweepFlags) != 0 || restart_ != 0)
        PlainStep();
    else
        SweptStep();
}

void cColck::SweptStep()
{
    UpdateWorldSwept();
    // The mesh the owner stands on has moved the start too, so being carried is not swept as the
    // owner's own motion. An owner whose position was set gets no carry, and the flag is used up
    // by asking.
    if (owner_ != nullptr && !owner_->TakePositionSet())
        Carry(&world_[0]);
    previous_ = world_[0];
    SlideAndPush(true);
}

void cColck::PlainStep()
{
    UpdateWorld();
    // First step after a set-up or a new point: start and end are both the current points, and the
    // position-set flag is taken so that it does not act on the next frame.
    if (restart_ != 0) {
        restart_ = 0;
        if (owner_ != nullptr)
            owner_->TakePositionSet();
    } else if (owner_ != nullptr && !owner_->TakePositionSet()) {
        // The way begins where the last step ended, carried along with the ground. If the position
        // was set, this is skipped and the start stays at the current point.
        world_[0] = previous_;
        Carry(&world_[0]);
    }
    SlideAndPush(false);
}

void cColck::SlideAndPush(bool swept)
{
    // Nobody to push: the point is remembered for the next frame and no query runs, so the result
    // stays cleared.
    if (owner_ == nullptr || !owner_->IsPushedBySweeps()) {
        previous_ = world_[1];
        return;
    }
    const int hit = SlideQuery();
    previous_ = world_[1];
    if (hit == 0)
        return;
    PushOwner(world_[0], swept);
    // The push moved the bones, so the points are worked out again and the previous point is taken
    // from the corrected ones.
    if (swept)
        UpdateWorldSwept();
    else
        UpdateWorld();
    previous_ = world_[0];
}

// ---- registered queries

HwCriticalSection ColckList::lock_;
// The first count_ entries are valid and in order of registration. The list does not own the
// queries.
cColck* ColckList::entries_[ColckList::kCapacity];
int ColckList::count_ = 0;
bool ColckList::started_ = false;
JobManager* ColckList::workers_ = nullptr;
std::atomic<int (*)()> ColckList::specialScene_{nullptr};

namespace {

// One frame's sweeps grouped by owner: the queries sorted by (owner, list
// position), and each owner's run of them.
struct cSweepRun {
    // A half-open range of positions in the order array: end is one past the last.
    int begin, end;
};
struct cSweepFrame {
    cColck* order[ColckList::kCapacity];
    cSweepRun runs[ColckList::kCapacity];
    int runCount = 0;
    int cursor = 0;
    HwCriticalSection* lock = nullptr;
};
// Shared by RunSweeps and the jobs it starts, so a new round must not begin while jobs of the last
// one still run.
cSweepFrame gSweeps;

// Called by several workers at once; the lock makes each run go out once. Null tells the caller
// that none are left.
void* FetchSweepRun(void*)
{
    HwLockGuard g(*gSweeps.lock);
    return gSweeps.cursor < gSweeps.runCount ? &gSweeps.runs[gSweeps.cursor++] : nullptr;
}

// One owner's sweeps run one after another on the same thread: each may move the owner, and the
// next must see the new position. Sweeps without an owner form a run together.
void RunSweepRun(void* item, void*)
{
    const cSweepRun& run = *static_cast<cSweepRun*>(item);
    for (int i = run.begin; i < run.end; ++i)
        gSweeps.order[i]->SweepStep();
}

bool Swept(const cColck& q) { return q.GetMode() == cColck::kSweep && q.IsSweepEnabled() != 0; }

} // namespace

void ColckList::Startup()
{
    // The lock has to exist before the guard below takes it; the other list calls return early
    // until then.
    lock_.Init();
    {
        HwLockGuard g(lock_);
        for (int i = 0; i < count_; ++i)
            entries_[i]->listed_.on = false;
        count_ = 0;
        started_ = true;
    }
    ColQueryThread::Startup();
}

void ColckList::Shutdown()
{
    {
        HwLockGuard g(lock_);
        // With the mark cleared, a query destroyed after the shutdown does not try to leave the
        // list.
        for (int i = 0; i < count_; ++i)
            entries_[i]->listed_.on = false;
        count_ = 0;
        started_ = false;
    }
    // Stands outside the block, so the guard has released the lock before it is deleted.
    lock_.Delete();
}

void ColckList::SetWorkers(JobManager* workers) { workers_ = workers; }

int ColckList::Add(cColck* query)
{
    if (query == nullptr || !lock_.IsInitialised())
        return 0;
    HwLockGuard g(lock_);
    if (!started_)
        return 0;
    // Adding twice is harmless: the query keeps its single entry and its place.
    if (query->listed_.on)
        return 1;
    if (count_ >= kCapacity)
        return 0;
    entries_[count_++] = query;
    query->listed_.on = true;
    return 1;
}

void ColckList::Remove(cColck* query)
{
    if (!lock_.IsInitialised())
        return;
    HwLockGuard g(lock_);
    // Closing the gap keeps the order of the rest, which decides the order of an owner's sweeps. A
    // query that is not listed changes nothing.
    int kept = 0;
    for (int i = 0; i < count_; ++i)
        if (entries_[i] != query)
            entries_[kept++] = entries_[i];
    count_ = kept;
    query->listed_.on = false;
}

int ColckList::GetCount()
{
    if (!lock_.IsInitialised())
        return 0;
    HwLockGuard g(lock_);
    return count_;
}

// The lock is released on return, so the caller must see to it that the query lives on while the
// pointer is used.
cColck* ColckList::GetAt(int i)
{
    if (!lock_.IsInitialised())
        return nullptr;
    HwLockGuard g(lock_);
    return i >= 0 && i < count_ ? entries_[i] : nullptr;
}

// Takes out the queries whose owner is gone, retired or dead, and those that have no owner. The
// query objects themselves remain and can be added again.
void ColckList::DropDead()
{
    if (!lock_.IsInitialised())
        return;
    HwLockGuard g(lock_);
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        cColck* q = entries_[i];
        const cColMeshOwner* o = q->GetOwner();
        if (o == nullptr || o->IsRetired() || o->IsDead())
            q->listed_.on = false;
        else
            entries_[kept++] = q;
    }
    count_ = kept;
}

void ColckList::PreStep()
{
    if (!lock_.IsInitialised())
        return;
    HwLockGuard g(lock_);
    for (int i = 0; i < count_; ++i)
        if (Swept(*entries_[i]) && entries_[i]->GetOwner() != nullptr)
            entries_[i]->UpdateWorld();
}

void ColckList::SetSpecialSceneQuery(int (*query)())
{
    specialScene_.store(query);
}

// A special scene limits the sweeps to one worker; without a hook the scene's own number holds.
int ColckList::SweepWorkerCount()
{
    int (*special)() = specialScene_.load();
    return special != nullptr && special() != 0 ? 1 : HitScene::SweepWorkers();
}

int ColckList::RunSweeps()
{
    if (!lock_.IsInitialised())
        return 0;
    int n = 0;
    {
        // Held just for copying the list: FetchSweepRun takes the same lock later.
        HwLockGuard g(lock_);
        for (int i = 0; i < count_; ++i)
            if (Swept(*entries_[i]))
                gSweeps.order[n++] = entries_[i];
    }
    // Registration order within an owner is list order: stable by position.
    struct cKey {
        std::uintptr_t owner;
        int position;
    };
    static cKey keys[kCapacity];
    static cColck* listed[kCapacity];
    for (int i = 0; i < n; ++i) {
        // The owner's address serves for grouping. The order between owners follows from it and
        // carries no meaning.
        keys[i] = {reinterpret_cast<std::uintptr_t>(gSweeps.order[i]->GetOwner()), i};
        listed[i] = gSweeps.order[i];
    }
    std::sort(keys, keys + n, [](const cKey& a, const cKey& b) {
        return a.owner != b.owner ? a.owner < b.owner : a.position < b.position;
    });
    gSweeps.runCount = 0;
    // Owners B, A, B with A at the lower address sort to positions 1, 0, 2 and make two runs, 0 to
    // 1 and 1 to 3.
    for (int i = 0; i < n; ++i) {
        gSweeps.order[i] = listed[keys[i].position];
        if (i == 0 || keys[i].owner != keys[i - 1].owner)
            gSweeps.runs[gSweeps.runCount++] = {i, i + 1};
        else
            gSweeps.runs[gSweeps.runCount - 1].end = i + 1;
    }
    // Cursor and lock must be in place before the kick, as the jobs read both.
    gSweeps.cursor = 0;
    gSweeps.lock = &lock_;
    JobManager* w = workers_;
    // Without usable workers the same two functions run here until no run is left, and 0 is
    // returned.
    if (w == nullptr || !w->IsStarted() || w->GetCount() == 0) {
        while (void* run = FetchSweepRun(nullptr))
            RunSweepRun(run, nullptr);
        return 0;
    }
    w->SetFetch(&FetchSweepRun, nullptr, -1);
    w->SetProcess(&RunSweepRun, nullptr, -1);
    // No more workers are asked for than the manager has.
    return w->Kick(std::min(SweepWorkerCount(), w->GetCount()), 0);
}
