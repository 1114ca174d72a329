#pragma once
// Segment, swept-sphere and capsule queries against the registered collision
// mesh instances, with attribute filters and one result record, and the list
// of queries registered for the per-frame sweeps.

#include "hit/ColLeafList.h"
#include "hw/thread/HwCriticalSection.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cColMeshOwner;
class cHitScrBase;

struct cColckFilter {
    std::uint32_t exclude = 0, type = 0, fixedExclude = 0, fixedType = 0;

    void Clear() { *this = {}; }
    void Init(std::uint32_t ex, std::uint32_t ty) { exclude = fixedExclude = ex, type = fixedType = ty; }
    void Apply(std::uint32_t ex, std::uint32_t ty) { exclude = fixedExclude | ex, type = fixedType | ty; }
    void SetFixedMask(std::uint32_t m) { fixedExclude = m; }
    void AddFixedMask(std::uint32_t m) { fixedExclude |= m; }
    void RemoveFixedMask(std::uint32_t m) { fixedExclude &= ~m; }
    void SetFixedTypeMask(std::uint32_t m) { fixedType = m; }
    void AddFixedTypeMask(std::uint32_t m) { fixedType |= m; }
    void RemoveFixedTypeMask(std::uint32_t m) { fixedType &= ~m; }
};

// The outcome of a query; the per-thread queries hand out copies.
struct cColInfo {
    D3DXVECTOR4 position{0, 0, 0, 1};
    D3DXVECTOR4 normal{0, 0, 0, 1};
    D3DXVECTOR4 resolved{0, 0, 0, 1};
    D3DXVECTOR4 contactNormal{0, 0, 0, 1};
    cHitScrBase* mesh = nullptr;
    int meshNumber = 1;
    const cColMeshOwner* meshOwner = nullptr;
    std::int32_t face = -1; // face number in the hit mesh's block
    std::uint32_t surfaceFlags = 0;
    int hit = 0;

    void Init() { *this = {}; }
    const D3DXVECTOR4& GetPos() const { return position; }
    // The hit mesh's up axis when it has flag 0x100 (stored as the normal),
    // else the face normal.
    const D3DXVECTOR4& GetNormal();
    std::uint32_t GetSurfaceFlags() const { return surfaceFlags; }
    int MatchSurface(std::uint32_t mask) const;
    // Every bit of the mask outside the surface type is set.
    int HasFlags(std::uint32_t mask) const;
    cHitScrBase* GetHitMesh() const { return mesh; }
    const cColMeshOwner* GetMeshOwner() const { return meshOwner; }
    std::int32_t GetFace() const { return face; }
    const D3DXVECTOR4& GetResolvedPos() const { return resolved; }
    const D3DXVECTOR4& GetContactNormal() const { return contactNormal; }
    // Vertex i (0-2) of the hit face; (0, 0, 0, 1) without a live mesh or face.
    void GetFaceVertex(D3DXVECTOR4* out, int i) const;
    void SetHit() { hit = 1; }
    void ClearHit() { hit = 0; }
    int GetHit() const { return hit; }
};

class cColckResult : public cColInfo {};

// The query slot of the calling thread: 1-4 on "MoveJob" workers 1-4, 0 on
// every other thread.
int ColQuerySlot();

// Who the player is, for the player-only faces; installed by the player.
struct ColckPlayerHooks {
    const cColMeshOwner* (*player)() = nullptr;
    bool (*alternate)() = nullptr; // the player's alternate-collision flag
};

class cColck {
public:
    static constexpr int kSegment = 1, kSweptSphere = 3, kSweep = 5, kCapsule = 7;
    static constexpr int kNoBone = 240;

    cColck();

    void BeginQuery(int mode, cColMeshOwner* owner, std::uint32_t exclude, std::uint32_t type);
    int BeginOwnerQuery(cColMeshOwner* owner, std::uint32_t exclude, std::uint32_t type);
    int BeginSweep(float radius, cColMeshOwner* owner, std::uint32_t exclude, std::uint32_t type);
    int BeginCapsuleQuery(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float radius, cColMeshOwner* owner,
                          std::uint32_t exclude, std::uint32_t type);
    void RestartSweep() { restart_ = 1; }
    void StartAttackSweep() { sweepEnabled_ = 1; }
    void StopAttackSweep() { sweepEnabled_ = 0; }
    int IsSweepEnabled() const { return sweepEnabled_; }

    int TestSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b, std::uint32_t exclude, std::uint32_t type);
    int TestSegmentCached(const D3DXVECTOR4& a, const D3DXVECTOR4& b, std::uint32_t exclude, std::uint32_t type);
    int TestSphere(const D3DXVECTOR4& centre, float radius, std::uint32_t exclude, std::uint32_t type);
    int TestCapsule(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float radius, std::uint32_t exclude,
                    std::uint32_t type);
    int TestCapsuleDirect(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float radius, std::uint32_t exclude,
                          std::uint32_t type);
    int TestPoint();
    int SweepCandidates(const ColLeafList& list);
    int GetHitCount() const { return result_.hit; }

    void SetPointAll(const D3DXVECTOR4& p, bool update);
    void SetPoint(const D3DXVECTOR4& p, bool update);
    void SetSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b, bool update);
    void SetTriangle(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& c, bool update);
    void SetRadius(float r) { radius_ = r; }
    void SetMode(int mode) { mode_ = mode; }
    void SetModeRadius(int mode, float r) { mode_ = mode, radius_ = r; }
    int GetMode() const { return mode_; }
    float GetRadius() const { return radius_; }
    // Binds when the object has the bone (-1 the root; 240 and above bind
    // nothing); 0 only for a missing bone.
    int SetBone(int bone, cColMeshOwner* object);
    void Unbind();
    void UpdateWorld();
    // World point i; an index other than 0-2 answers null.
    const D3DXVECTOR4* GetWorldPoint(int i, bool update);
    void MoveAnchor(const D3DXVECTOR4& offset);
    cColMeshOwner* GetOwner() const { return owner_; }
    void SetOwner(cColMeshOwner* owner) { owner_ = owner; }
    void SetIgnoreObject(const cColMeshOwner* o) { ignore_ = 1, ignored_ = o; }
    void ClearIgnoreObject() { ignore_ = 0, ignored_ = nullptr; }
    void SetCapsuleCentre(const D3DXVECTOR4& p) { capsuleCentreSet_ = 1, capsuleCentre_ = {p.x, p.y, p.z}; }
    void SetVisitSetFlag() { visitSlotFlag_ = 1; }
    void ClearVisitSetFlag() { visitSlotFlag_ = 0; }
    void GetCorrection(D3DXVECTOR4* out) const;

    cColckFilter& Filter() { return filter_; }
    cColckResult& Result() { return result_; }
    const ColLeafList& Candidates() const { return candidates_; }
    // Leaf steps the last segment query's walk took.
    int GetWalkSteps() const { return walkSteps_; }

    static void SetPlayerHooks(const ColckPlayerHooks& hooks);

private:
    void Setup(int mode, cColMeshOwner* owner, std::uint32_t exclude, std::uint32_t type);
    void ApplyMasks(std::uint32_t exclude, std::uint32_t type);
    int QuerySlot() const;
    bool FacePasses(const cHitScrBase& mesh, std::uint32_t face) const;
    int MeshSweep(ColLeafList& list);
    // Clears the list's visit sets, sweeps it and sets the result's hit.
    int SweepFresh(ColLeafList& list);
    void LeafFaces(cHitScrBase* mesh, std::uint32_t leaf, int slot, float* best);
    void GatherSegment();
    int CapsuleQuery();
    // The capsule query on a working copy; only the result comes back.
    int OnCopy(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float radius, std::uint32_t exclude, std::uint32_t type);
    // The walk across leaf exits; steps without a hit end it above limit (a
    // negative limit: the length-dependent one).
    void Walk(int fixedLimit);

    D3DXVECTOR4 local_[3];
    D3DXVECTOR4 world_[3];
    D3DXVECTOR4 localAnchor_{0, 0, 0, 1}, worldAnchor_{0, 0, 0, 1};
    int mode_ = kSegment;
    float radius_ = 0;
    cColMeshOwner* boneOwner_ = nullptr;
    int bone_ = kNoBone; // kNoBone: unbound
    cColckFilter filter_;
    cColckResult result_;
    int restart_ = 0;
    int sweepEnabled_ = 1;
    cColMeshOwner* owner_ = nullptr;
    float boundRadius_ = 0;
    D3DXVECTOR3 boundCentre_{0, 0, 0};
    D3DXVECTOR4 previous_{0, 0, 0, 1};
    ColLeafList candidates_;
    int ignore_ = 0;
    const cColMeshOwner* ignored_ = nullptr;
    int capsuleCentreSet_ = 0;
    D3DXVECTOR3 capsuleCentre_{0, 0, 0};
    int visitSlotFlag_ = 0;
    int walkSteps_ = 0;
};

// The registered queries: a fixed array under one lock.
class ColckList {
public:
    static constexpr int kCapacity = 512;

    static void Startup();
    static void Shutdown();
    // Under the lock; 0 when full or not started.
    static int Add(cColck* query);
    static int GetCount();
    static cColck* GetAt(int i);

private:
    static HwCriticalSection lock_;
    static cColck* entries_[kCapacity];
    static int count_;
    static bool started_;
};
