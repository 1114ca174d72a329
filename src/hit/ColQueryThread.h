#pragma once
// Queries any thread can make at any time: each runs on a query object of
// the calling thread's query slot (one segment, one sphere and one capsule
// object per slot), from a cleared filter, and copies the answer out. The
// last two arguments are the exclusion mask pair and the object whose meshes
// are ignored (null: none). Each returns 1 on a hit, else 0.

#include "hit/cColck.h"

#include <cstdint>

class JobManager;

namespace ColQueryThread {
constexpr int kSlots = 5;

// Builds the per-slot objects (the sphere objects register in ColckList).
void Startup();
cColck& SegmentObject(int slot);
cColck& SphereObject(int slot);
cColck& CapsuleObject(int slot);
// The queries made through the functions below on every thread while
// counting is on (off at start: the count costs a shared write a query;
// tests turn it on). The camera's requests are not among them.
void SetQueryCounting(bool on);
std::uint64_t QueryCount();
} // namespace ColQueryThread

using ColMask = std::uint32_t;

int ColQueryThreadTestSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b, ColMask ex, ColMask ty,
                              const cColMeshOwner* ignore);
// No hit: the end point.
int ColQueryThreadSegmentPos(D3DXVECTOR4* pos, const D3DXVECTOR4& a, const D3DXVECTOR4& b, ColMask ex, ColMask ty,
                             const cColMeshOwner* ignore);
// No hit: the end point and the normal (0, 1, 0), its w kept.
int ColQueryThreadSegmentPosNormal(D3DXVECTOR4* pos, D3DXVECTOR4* normal, const D3DXVECTOR4& a,
                                   const D3DXVECTOR4& b, ColMask ex, ColMask ty, const cColMeshOwner* ignore);
// No hit: info untouched.
int ColQueryThreadSegment(cColInfo* info, const D3DXVECTOR4& a, const D3DXVECTOR4& b, ColMask ex, ColMask ty,
                          const cColMeshOwner* ignore);
int ColQueryThreadSphere(const D3DXVECTOR4& c, float r, ColMask ex, ColMask ty, const cColMeshOwner* ignore);
// No hit: the centre (and (0, 1, 0)).
int ColQueryThreadSpherePos(D3DXVECTOR4* pos, const D3DXVECTOR4& c, float r, ColMask ex, ColMask ty,
                            const cColMeshOwner* ignore);
int ColQueryThreadSpherePosNormal(D3DXVECTOR4* pos, D3DXVECTOR4* normal, const D3DXVECTOR4& c, float r, ColMask ex,
                                  ColMask ty, const cColMeshOwner* ignore);
int ColQueryThreadSphereInfo(cColInfo* info, const D3DXVECTOR4& c, float r, ColMask ex, ColMask ty,
                             const cColMeshOwner* ignore);
int ColQueryThreadCapsule(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float r, ColMask ex, ColMask ty,
                          const cColMeshOwner* ignore);
// No hit: the end point.
int ColQueryThreadCapsulePos(D3DXVECTOR4* pos, const D3DXVECTOR4& a, const D3DXVECTOR4& b, float r, ColMask ex,
                             ColMask ty, const cColMeshOwner* ignore);
int ColQueryThreadCapsuleInfo(cColInfo* info, const D3DXVECTOR4& a, const D3DXVECTOR4& b, float r, ColMask ex,
                              ColMask ty, const cColMeshOwner* ignore);
// No hit: nothing written.
int ColQueryThreadStaticCapsulePos(D3DXVECTOR4* pos, const D3DXVECTOR4& a, const D3DXVECTOR4& b, float r,
                                   const D3DXVECTOR4& centre, ColMask ex, ColMask ty, const cColMeshOwner* ignore);
int ColQueryThreadStaticCapsuleInfo(cColInfo* info, const D3DXVECTOR4& a, const D3DXVECTOR4& b, float r,
                                    const D3DXVECTOR4& centre, ColMask ex, ColMask ty, const cColMeshOwner* ignore);
// Sphere query on the calling thread's sphere object (masks 0): on a hit the
// hit position and the identity turned so that its up axis follows the hit
// normal, 1; otherwise the centre and the identity, 0.
int ColQueryThreadAlignToSurface(D3DXVECTOR4* position, const D3DXVECTOR4& centre, D3DXMATRIX* matrix,
                                 float radius);

// Up to four segment requests run at once on the "MoveJob" workers, request
// i on worker i (slot i).
class ColCameraRequests {
public:
    static constexpr int kCount = 4;
    enum Kind : std::uint32_t { kNone, kTest, kPos, kPosNormal, kInfo };

    static void Clear();
    // An index above 3 is ignored.
    static void SetTest(int i, const D3DXVECTOR4& a, const D3DXVECTOR4& b, ColMask ex, ColMask ty,
                        const cColMeshOwner* ignore);
    static void SetPos(int i, D3DXVECTOR4* pos, const D3DXVECTOR4& a, const D3DXVECTOR4& b, ColMask ex, ColMask ty,
                       const cColMeshOwner* ignore);
    static void SetPosNormal(int i, D3DXVECTOR4* pos, D3DXVECTOR4* normal, const D3DXVECTOR4& a,
                             const D3DXVECTOR4& b, ColMask ex, ColMask ty, const cColMeshOwner* ignore);
    static void SetInfo(int i, cColInfo* info, const D3DXVECTOR4& a, const D3DXVECTOR4& b, ColMask ex, ColMask ty,
                        const cColMeshOwner* ignore);
    // Kicks four workers of the queue and waits for them; 0 when the queue
    // has fewer than four workers or is not started.
    static int Run(JobManager& queue);
    static int GetHitCount(int i);

    struct Request {
        std::uint32_t kind = kNone;
        D3DXVECTOR4* pos = nullptr;
        D3DXVECTOR4* normal = nullptr;
        cColInfo* info = nullptr;
        D3DXVECTOR4 a{0, 0, 0, 1}, b{0, 0, 0, 1};
        ColMask ex = 0, ty = 0;
        const cColMeshOwner* ignore = nullptr;
    };

private:
    static Request* Set(int i, std::uint32_t kind, const D3DXVECTOR4& a, const D3DXVECTOR4& b, ColMask ex,
                        ColMask ty, const cColMeshOwner* ignore);
    static void Runner(void* item, void* data);
    static Request requests_[kCount];
};
