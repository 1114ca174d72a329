/*
 * Answers segment, sphere and capsule queries on query objects kept per thread slot, and runs a
 * small batch of segment requests on job workers. A public function calls one of three helpers,
 * which picks the slot's object, resets its ignore object and filter, and runs the test; the
 * function then copies the answer out of that object. The result stays there after the helper
 * returns, so it must be read before the same slot queries with that object again. Startup
 * prepares the objects, and the camera requests go through the same public functions.
 */
#include "hit/ColQueryThread.h"

#include "hit/cHitScr.h"

#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/thread/JobManager.h"

#include <atomic>

namespace {

// A slot's three query objects on cache lines no other slot's touch: each
// worker writes its own slot's objects at every query.
struct alignas(cHitScrBase::kVisitLine) cSlotQueries {
    cColck segment, sphere, capsule;
};
cSlotQueries gSlots[ColQueryThread::kSlots];

cColck& Segment(int slot) { return gSlots[slot].segment; }
cColck& Sphere(int slot) { return gSlots[slot].sphere; }
cColck& Capsule(int slot) { return gSlots[slot].capsule; }

// A slot number outside 0 to 4 becomes 0, which keeps the index inside gSlots.
int Slot()
{
    const int s = ColQuerySlot();
    return s >= 0 && s < ColQueryThread::kSlots ? s : 0;
}

// Sets up the query object for one query and undoes the ignore afterwards.
class cQueryScope {
public:
    // The ignore object is set or cleared explicitly, so nothing carries over from the slot's
    // previous query.
    cQueryScope(cColck& q, const cColMeshOwner* ignore) : q_(q)
    {
        if (ignore != nullptr)
            q_.SetIgnoreObject(ignore);
        else
            q_.ClearIgnoreObject();
        q_.Filter().Clear();
    }
    // Drops the pointer to the ignored object, which the query object would otherwise hold after
    // the caller is done with it. The result is left alone, as callers read it after the scope
    // ends.
    ~cQueryScope() { q_.ClearIgnoreObject(); }
    // A copy's destructor would clear the ignore object while the first scope is still in use.
    cQueryScope(const cQueryScope&) = delete;
    cQueryScope& operator=(const cQueryScope&) = delete;

private:
    cColck& q_;
};

// The whole result; the mesh owner is kept when there is no hit mesh.
void CopyInfo(cColInfo* info, const cColInfo& r)
{
    // Saved first, because the assignment replaces the whole struct. A caller who comes in with
    // meshOwner X and gets a result without a mesh still has X afterwards.
    const cColMeshOwner* owner = info->meshOwner;
    *info = r;
    if (r.mesh == nullptr)
        info->meshOwner = owner;
}

// Gives the caller a usable point either way: the hit position, or the fallback when hit is 0.
void PosOr(D3DXVECTOR4* pos, int hit, const cColck& q, const D3DXVECTOR4& fallback)
{
    *pos = hit != 0 ? const_cast<cColck&>(q).Result().GetPos() : fallback;
}

void NormalOr(D3DXVECTOR4* normal, int hit, cColck& q)
{
    // A hit copies all four components; a miss writes only x, y and z.
    if (hit != 0) {
        *normal = q.Result().GetNormal();
        return;
    }
    normal->x = 0, normal->y = 1, normal->z = 0;
}

} // namespace

namespace ColQueryThread {

// Resets each slot's three objects and begins a query of its kind on them with null owner, zero
// masks and zero size. It replaces the objects whole, so no query may be running on another
// thread.
void Startup()
{
    const D3DXVECTOR4 origin(0, 0, 0, 1);
    for (int i = 0; i < kSlots; ++i) {
        Segment(i) = cColck();
        Segment(i).BeginOwnerQuery(nullptr, 0, 0);
        Sphere(i) = cColck();
        Sphere(i).BeginSweep(0, nullptr, 0, 0);
        Capsule(i) = cColck();
        Capsule(i).BeginCapsuleQuery(origin, origin, 0, nullptr, 0, 0);
    }
}

// These accessors use slot 0 for an index out of range: 7 gives the same object as 0.
cColck& SegmentObject(int slot) { return Segment(slot >= 0 && slot < kSlots ? slot : 0); }
cColck& SphereObject(int slot) { return Sphere(slot >= 0 && slot < kSlots ? slot : 0); }
cColck& CapsuleObject(int slot) { return Capsule(slot >= 0 && slot < kSlots ? slot : 0); }

} // namespace ColQueryThread

namespace {

// The counter stands alone and orders no other data, so relaxed access suffices; fetch_add keeps
// concurrent increments from being lost.
std::atomic<std::uint64_t> gQueries{0};
std::atomic<bool> gCounting{false};

void CountQuery()
{
    if (gCounting.load(std::memory_order_relaxed))
        gQueries.fetch_add(1, std::memory_order_relaxed);
}

// Runs a segment query on the calling slot and reports the object through used. That pointer
// outlives the scope because the objects are static, but the next segment query of the slot
// overwrites what it holds.
int Segment(cColck** used, const D3DXVECTOR4& a, const D3DXVECTOR4& b, ColMask ex, ColMask ty,
            const cColMeshOwner* ignore)
{
    CountQuery();
    cColck& q = Segment(Slot());
    *used = &q;
    cQueryScope scope(q, ignore);
    return q.TestSegment(a, b, ex, ty);
}

// Serves both shapes with the slot's sphere object, so a capsule query also replaces the last
// sphere result. When capsule is false, b is not read and callers pass the centre twice.
int Sphere(cColck** used, const D3DXVECTOR4& a, const D3DXVECTOR4& b, float r, bool capsule, ColMask ex,
           ColMask ty, const cColMeshOwner* ignore)
{
    CountQuery();
    cColck& q = Sphere(Slot());
    *used = &q;
    cQueryScope scope(q, ignore);
    return capsule ? q.TestCapsule(a, b, r, ex, ty) : q.TestSphere(a, r, ex, ty);
}

// The one helper that uses the slot's capsule object; its results therefore survive sphere and
// swept capsule queries made in between.
int Static(cColck** used, const D3DXVECTOR4& a, const D3DXVECTOR4& b, float r, const D3DXVECTOR4& centre,
           ColMask ex, ColMask ty, const cColMeshOwner* ignore)
{
    CountQuery();
    cColck& q = Capsule(Slot());
    *used = &q;
    cQueryScope scope(q, ignore);
    // Set anew for each query, before the test, so the centre of an earlier one is not used.
    q.SetCapsuleCentre(centre);
    return q.TestCapsuleDirect(a, b, r, ex, ty);
}

} // namespace

// Switching the count on or off does not reset it. To measure a stretch of work, take the
// difference of two QueryCount readings.
void ColQueryThread::SetQueryCounting(bool on) { gCounting.store(on, std::memory_order_relaxed); }

std::uint64_t ColQueryThread::QueryCount() { return gQueries.load(std::memory_order_relaxed); }

int ColQueryThreadTestSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b, ColMask ex, ColMask ty,
                              const cColMeshOwner* ignore)
{
    cColck* q;
    return Segment(&q, a, b, ex, ty, ignore);
}

int ColQueryThreadSegmentPos(D3DXVECTOR4* pos, const D3DXVECTOR4& a, const D3DXVECTOR4& b, ColMask ex, ColMask ty,
                             const cColMeshOwner* ignore)
{
    cColck* q;
    const int hit = Segment(&q, a, b, ex, ty, ignore);
    // With b at (0, 0, 0) and nothing in the way, pos becomes (0, 0, 0), so the caller can move to
    // pos without looking at the result first.
    PosOr(pos, hit, *q, b);
    return hit;
}

int ColQueryThreadSegmentPosNormal(D3DXVECTOR4* pos, D3DXVECTOR4* normal, const D3DXVECTOR4& a,
                                   const D3DXVECTOR4& b, ColMask ex, ColMask ty, const cColMeshOwner* ignore)
{
    cColck* q;
    const int hit = Segment(&q, a, b, ex, ty, ignore);
    PosOr(pos, hit, *q, b);
    NormalOr(normal, hit, *q);
    return hit;
}

int ColQueryThreadSegment(cColInfo* info, const D3DXVECTOR4& a, const D3DXVECTOR4& b, ColMask ex, ColMask ty,
                          const cColMeshOwner* ignore)
{
    cColck* q;
    const int hit = Segment(&q, a, b, ex, ty, ignore);
    // Only this info variant skips the copy on a miss; the sphere, capsule and static ones copy in
    // both cases.
    if (hit != 0)
        CopyInfo(info, q->Result());
    return hit;
}

int ColQueryThreadSphere(const D3DXVECTOR4& c, float r, ColMask ex, ColMask ty, const cColMeshOwner* ignore)
{
    cColck* q;
    return Sphere(&q, c, c, r, false, ex, ty, ignore);
}

int ColQueryThreadSpherePos(D3DXVECTOR4* pos, const D3DXVECTOR4& c, float r, ColMask ex, ColMask ty,
                            const cColMeshOwner* ignore)
{
    cColck* q;
    const int hit = Sphere(&q, c, c, r, false, ex, ty, ignore);
    PosOr(pos, hit, *q, c);
    return hit;
}

int ColQueryThreadSpherePosNormal(D3DXVECTOR4* pos, D3DXVECTOR4* normal, const D3DXVECTOR4& c, float r, ColMask ex,
                                  ColMask ty, const cColMeshOwner* ignore)
{
    cColck* q;
    const int hit = Sphere(&q, c, c, r, false, ex, ty, ignore);
    PosOr(pos, hit, *q, c);
    NormalOr(normal, hit, *q);
    return hit;
}

int ColQueryThreadSphereInfo(cColInfo* info, const D3DXVECTOR4& c, float r, ColMask ex, ColMask ty,
                             const cColMeshOwner* ignore)
{
    cColck* q;
    const int hit = Sphere(&q, c, c, r, false, ex, ty, ignore);
    // Copied on a miss as well, so the caller's old contents are replaced. Only meshOwner is kept
    // when the result has no mesh, and the return value has to be checked.
    CopyInfo(info, q->Result());
    return hit;
}

int ColQueryThreadCapsule(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float r, ColMask ex, ColMask ty,
                          const cColMeshOwner* ignore)
{
    cColck* q;
    return Sphere(&q, a, b, r, true, ex, ty, ignore);
}

int ColQueryThreadCapsulePos(D3DXVECTOR4* pos, const D3DXVECTOR4& a, const D3DXVECTOR4& b, float r, ColMask ex,
                             ColMask ty, const cColMeshOwner* ignore)
{
    cColck* q;
    const int hit = Sphere(&q, a, b, r, true, ex, ty, ignore);
    // The fallback is b, the far end of the capsule's axis, not a.
    PosOr(pos, hit, *q, b);
    return hit;
}

int ColQueryThreadCapsuleInfo(cColInfo* info, const D3DXVECTOR4& a, const D3DXVECTOR4& b, float r, ColMask ex,
                              ColMask ty, const cColMeshOwner* ignore)
{
    cColck* q;
    const int hit = Sphere(&q, a, b, r, true, ex, ty, ignore);
    CopyInfo(info, q->Result());
    return hit;
}

int ColQueryThreadStaticCapsulePos(D3DXVECTOR4* pos, const D3DXVECTOR4& a, const D3DXVECTOR4& b, float r,
                                   const D3DXVECTOR4& centre, ColMask ex, ColMask ty, const cColMeshOwner* ignore)
{
    cColck* q;
    const int hit = Static(&q, a, b, r, centre, ex, ty, ignore);
    // Unlike the other position queries there is no fallback point, so pos must hold a sensible
    // value beforehand if the caller reads it after a miss.
    if (hit != 0)
        *pos = q->Result().GetPos();
    return hit;
}

int ColQueryThreadStaticCapsuleInfo(cColInfo* info, const D3DXVECTOR4& a, const D3DXVECTOR4& b, float r,
                                    const D3DXVECTOR4& centre, ColMask ex, ColMask ty, const cColMeshOwner* ignore)
{
    cColck* q;
    const int hit = Static(&q, a, b, r, centre, ex, ty, ignore);
    CopyInfo(info, q->Result());
    return hit;
}

int ColQueryThreadAlignToSurface(D3DXVECTOR4* position, const D3DXVECTOR4& centre, D3DXMATRIX* matrix,
                                 float radius)
{
    // Written before the query so that the early return on a miss already leaves the identity in
    // matrix.
    D3DXMatrixIdentity(matrix);
    cColck* q;
    if (Sphere(&q, centre, centre, radius, false, 0, 0, nullptr) == 0) {
        *position = centre;
        return 0;
    }
    *position = q->Result().GetPos();
    // A reference into the slot's query object, good only until the slot's next sphere or capsule
    // query; it is used up at once below.
    const D3DXVECTOR4& n = q->Result().GetNormal();
    MatrixTurnToward(matrix, D3DXVECTOR3(0, 1, 0), D3DXVECTOR3(n.x, n.y, n.z), D3DXVECTOR3(0, 0, 1), 1.0f, Hw::kPi);
    return 1;
}

// ---- camera requests

ColCameraRequests::Request ColCameraRequests::requests_[ColCameraRequests::kCount];

// Clearing the kind is enough: Runner skips kNone, whatever pointers the request still holds. Run
// does not clear, so requests left in place are made again by the next Run.
void ColCameraRequests::Clear()
{
    for (Request& r : requests_)
        r.kind = kNone;
}

// Fills the part common to all kinds and returns the request for the caller to add its outputs, or
// null for an index out of range. The end points are copied, but ignore and the output pointers
// are kept as they are and must stay valid until Run has finished.
ColCameraRequests::Request* ColCameraRequests::Set(int i, std::uint32_t kind, const D3DXVECTOR4& a,
                                                   const D3DXVECTOR4& b, ColMask ex, ColMask ty,
                                                   const cColMeshOwner* ignore)
{
    if (i < 0 || i >= kCount)
        return nullptr;
    Request& r = requests_[i];
    // Resets the outputs too, so a request that was kInfo and becomes kPos keeps no old info
    // pointer.
    r = Request();
    r.kind = kind, r.a = a, r.b = b, r.ex = ex, r.ty = ty, r.ignore = ignore;
    return &r;
}

// Has no output to fill; the outcome is read from the slot's segment object, for instance through
// GetHitCount.
void ColCameraRequests::SetTest(int i, const D3DXVECTOR4& a, const D3DXVECTOR4& b, ColMask ex, ColMask ty,
                                const cColMeshOwner* ignore)
{
    Set(i, kTest, a, b, ex, ty, ignore);
}

void ColCameraRequests::SetPos(int i, D3DXVECTOR4* pos, const D3DXVECTOR4& a, const D3DXVECTOR4& b, ColMask ex,
                               ColMask ty, const cColMeshOwner* ignore)
{
    if (Request* r = Set(i, kPos, a, b, ex, ty, ignore))
        r->pos = pos;
}

void ColCameraRequests::SetPosNormal(int i, D3DXVECTOR4* pos, D3DXVECTOR4* normal, const D3DXVECTOR4& a,
                                     const D3DXVECTOR4& b, ColMask ex, ColMask ty, const cColMeshOwner* ignore)
{
    if (Request* r = Set(i, kPosNormal, a, b, ex, ty, ignore))
        r->pos = pos, r->normal = normal;
}

void ColCameraRequests::SetInfo(int i, cColInfo* info, const D3DXVECTOR4& a, const D3DXVECTOR4& b, ColMask ex,
                                ColMask ty, const cColMeshOwner* ignore)
{
    if (Request* r = Set(i, kInfo, a, b, ex, ty, ignore))
        r->info = info;
}

// Job entry point: data is the request array, and the worker's own slot selects the element, so
// the item argument is not needed.
void ColCameraRequests::Runner(void*, void* data)
{
    const int slot = Slot();
    // There are five slots but four requests, so slot 4 has nothing to do and must not index the
    // array.
    if (slot >= kCount)
        return;
    const Request& r = static_cast<Request*>(data)[slot];
    switch (r.kind) {
    case kTest:
        ColQueryThreadTestSegment(r.a, r.b, r.ex, r.ty, r.ignore);
        break;
    case kPos:
        // A request without its output is dropped before the query, which leaves the slot's
        // previous segment result in place.
        if (r.pos != nullptr)
            ColQueryThreadSegmentPos(r.pos, r.a, r.b, r.ex, r.ty, r.ignore);
        break;
    case kPosNormal:
        if (r.pos != nullptr && r.normal != nullptr)
            ColQueryThreadSegmentPosNormal(r.pos, r.normal, r.a, r.b, r.ex, r.ty, r.ignore);
        break;
    case kInfo:
        if (r.info != nullptr)
            ColQueryThreadSegment(r.info, r.a, r.b, r.ex, r.ty, r.ignore);
        break;
    default:
        break;
    }
}

int ColCameraRequests::Run(JobManager& queue)
{
    // Each request needs a worker of its own, so a smaller queue is refused before its settings
    // are changed. No output has been written in that case.
    if (!queue.IsStarted() || queue.GetCount() < kCount)
        return 0;
    queue.SetFetch(nullptr, nullptr, -1);
    queue.SetProcess(&Runner, requests_, -1);
    queue.Kick(kCount, 0);
    return 1;
}

// Reads slot i's segment object, not the request, so it reflects the last segment query made on
// that slot. Call it after Run and before that worker makes another; an index out of range reads
// slot 0.
int ColCameraRequests::GetHitCount(int i) { return Segment(i >= 0 && i < kCount ? i : 0).GetHitCount(); }
