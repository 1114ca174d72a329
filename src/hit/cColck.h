#pragma once
// Segment, swept-sphere and capsule queries against the registered collision
// mesh instances, with attribute filters and one result record, and the list
// of queries registered for the per-frame sweeps.

#include "hit/ColLeafList.h"
#include "hw/thread/HwCriticalSection.h"
#include "platform/math/D3DXMath.h"

#include <atomic>
#include <cmath>
#include <cstdint>

class JobManager;
class cColMeshOwner;
class cHitScr;
class cHitScrBase;
namespace Geom {
struct TriangleRecord;
}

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
    // The object services' name for it.
    int TestSurface(std::uint32_t mask) const { return MatchSurface(mask); }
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
    // A query still registered leaves ColckList.
    ~cColck();
    // A copy is not registered; assigning over a registered query keeps it
    // registered.
    cColck(const cColck&) = default;
    cColck& operator=(const cColck&) = default;

    void BeginQuery(int mode, cColMeshOwner* owner, std::uint32_t exclude, std::uint32_t type);
    int BeginOwnerQuery(cColMeshOwner* owner, std::uint32_t exclude, std::uint32_t type);
    // Registers in ColckList (once), then mode 5 with the radius; 0, the
    // query unchanged, when the list is full.
    int BeginSweep(float radius, cColMeshOwner* owner, std::uint32_t exclude, std::uint32_t type);
    // The query bound to the owner with a radius, no exclusion: BeginSweep.
    int BeginRadiusQuery(cColMeshOwner* owner, float radius) { return BeginSweep(radius, owner, 0, 0); }
    // BeginSweep, bound to the owner's bone with the anchor and the three
    // points at the point; the owner keeps previous-frame matrices for it.
    int BeginAttackSweep(const D3DXVECTOR4& point, float radius, int bone, cColMeshOwner* owner,
                         std::uint32_t exclude, std::uint32_t type);
    int BeginCapsuleQuery(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float radius, cColMeshOwner* owner,
                          std::uint32_t exclude, std::uint32_t type);
    void RestartSweep() { restart_ = 1; }
    // 1 until the next sweep step has taken the restart.
    int IsRestartPending() const { return restart_; }
    void StartAttackSweep() { sweepEnabled_ = 1; }
    void StopAttackSweep() { sweepEnabled_ = 0; }
    int IsSweepEnabled() const { return sweepEnabled_; }
    // Anchor and points at the point, the radius, the world update, restart.
    void SetSweepPoint(const D3DXVECTOR4& point, float radius);
    // The same after binding to that bone of the bone owner.
    void SetSweepPointOnBone(const D3DXVECTOR4& point, float radius, int bone);
    // One frame of a registered sweep (ColckList::RunSweeps): the swept
    // step, or the plain step after a restart or while hit checks are off.
    void SweepStep();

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
    // Points 0 and 1 at p.
    void SetPointRadius(const D3DXVECTOR4& p, float r);
    void SetSegmentRadius(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float r);
    void SetTriangleRadius(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& c, float r);
    void SetMode(int mode) { mode_ = mode; }
    void SetModeRadius(int mode, float r) { mode_ = mode, radius_ = r; }
    int GetMode() const { return mode_; }
    float GetRadius() const { return radius_; }
    // Binds when the object has the bone (-1 the root; 240 and above bind
    // nothing); 0 only for a missing bone.
    int SetBone(int bone, cColMeshOwner* object);
    int SetModeOnBone(int mode, int bone, cColMeshOwner* object);
    // With the anchor and the three points at the point, world updated.
    int SetModeOnBonePoint(int mode, int bone, cColMeshOwner* object, const D3DXVECTOR4& point);
    int SetModeOnBonePointRadius(int mode, int bone, cColMeshOwner* object, const D3DXVECTOR4& point, float radius);
    void Unbind();
    void UpdateWorld();
    // UpdateWorld with world point 0 from the bone's previous-frame matrix.
    void UpdateWorldSwept();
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

    // What the leaf sweeps make of one face, shared with the gathered face
    // sets (ColFaceSet.h): the reach of the query's bound sphere about the
    // segment's middle; whether the face is turned to the query (the start
    // not behind it, a moving segment or sweep not running along n); and the
    // segment (kSegment) or sphere sweep test, 1 on a hit with the contact,
    // the resolved point and the contact normal.
    static float BoundRadius(int mode, float radius, const D3DXVECTOR3& p0, const D3DXVECTOR3& p1)
    {
        const D3DXVECTOR3 d = p1 - p0;
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) * 0.5f + 0.2f + (mode == kSegment ? 0.0f : radius);
    }
    static bool FacesQuery(int mode, const D3DXVECTOR3& p0, bool moving, const D3DXVECTOR3& dir,
                           const D3DXVECTOR3& v0, const D3DXVECTOR3& n)
    {
        const D3DXVECTOR3 e = p0 - v0;
        if (mode != kCapsule && n.x * e.x + n.y * e.y + n.z * e.z < 0)
            return false;
        return !((mode == kSegment || mode == kSweep) && moving && n.x * dir.x + n.y * dir.y + n.z * dir.z > 0);
    }
    static int SweepFace(int mode, float radius, const D3DXVECTOR3& p0, const D3DXVECTOR3& p1,
                         const D3DXVECTOR3 v[3], const D3DXVECTOR3& n, const Geom::TriangleRecord* record,
                         D3DXVECTOR3* pos, D3DXVECTOR3* res, D3DXVECTOR3* cn);
    // SweepFace's answer alone.
    static bool FaceMet(int mode, float radius, const D3DXVECTOR3& p0, const D3DXVECTOR3& p1,
                        const D3DXVECTOR3 v[3], const Geom::TriangleRecord* record);

private:
    friend class ColckList;
    friend class cColFaceSet;

    // Whether the query is in ColckList; copies start unregistered.
    struct cListed {
        bool on = false;
        cListed() = default;
        cListed(const cListed&) {}
        cListed& operator=(const cListed&) { return *this; }
    };

    void Setup(int mode, cColMeshOwner* owner, std::uint32_t exclude, std::uint32_t type);
    void ApplyMasks(std::uint32_t exclude, std::uint32_t type);
    int QuerySlot() const;
    bool FacePasses(const cHitScrBase& mesh, std::uint32_t face) const;
    // The filter on a face's group and flags, with the player's face skip
    // (PlayerFaceSkip) taken once for a run of faces.
    bool FacePasses(const cHitScrBase& mesh, std::uint8_t group, std::uint32_t flags, std::uint32_t playerSkip) const;
    std::uint32_t PlayerFaceSkip() const;
    int MeshSweep(ColLeafList& list);
    // Clears the list's visit sets, sweeps it and sets the result's hit.
    int SweepFresh(ColLeafList& list);
    // What every face of one leaf or bone group shares.
    struct cFaceRun {
        D3DXVECTOR3 p0, p1, dir;
        bool moving;
        std::uint32_t playerSkip;
    };
    cFaceRun FaceRun() const;
    void FaceHit(cHitScrBase* mesh, std::uint32_t face, const cFaceRun& run, float* best);
    void LeafFaces(cHitScrBase* mesh, std::uint32_t leaf, int slot, float* best);
    // A skinned mesh's faces: those of the bone groups the query reaches.
    static constexpr int kSkinnedGroups = 256;
    void SkinnedFaces(cHitScrBase* mesh, int slot, float* best);
    void GatherSegment();
    // The node at p of one mesh joins the candidates: a skinned mesh's root
    // node, else the leaf that holds p. True when one joined.
    bool searchNodePoint(cHitScr* m, const D3DXVECTOR3& p);
    // Gathers along the capsule and sweeps; 1 when this sweep found a hit
    // (the result's hit flag is only ever set).
    int CapsuleQuery();
    // The capsule query on a working copy, then up to three slides along the
    // faces met; the result comes back.
    int SlideQuery();
    void SweptStep();
    void PlainStep();
    // Owners that sweeps push: the slide query, and on a hit the push and the
    // points brought up to date (swept or plain); previous ends at point 1,
    // or at point 0 after a push.
    void SlideAndPush(bool swept);
    // Point p carried by the owner's carry of this frame; false when none.
    bool Carry(D3DXVECTOR4* p) const;
    // Pushes the owner by the sweep's correction of world point 1.
    void PushOwner(const D3DXVECTOR4& from, bool swept);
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
    cListed listed_;
};

// The registered queries: a fixed array under one lock, in registration
// order.
class ColckList {
public:
    static constexpr int kCapacity = 512;

    static void Startup();
    static void Shutdown();
    // Under the lock; 0 when full or not started. A query already listed
    // stays listed once.
    static int Add(cColck* query);
    static void Remove(cColck* query);
    static int GetCount();
    static cColck* GetAt(int i);
    // The retire step: drops queries without owner or whose owner retired
    // or is flagged dead.
    static void DropDead();
    // "AppHitPre": the world points of every owned query in mode 5 with its
    // sweep enabled.
    static void PreStep();
    // "AppHitPost": the sweep step of every query in mode 5 with its sweep
    // enabled, on the workers (the calling thread without any). All of one
    // owner's queries run on one worker, in list order. Answers the workers
    // kicked (0: the calling thread ran them).
    static int RunSweeps();
    // The "MoveJob" queue the sweeps are kicked on (null: none).
    static void SetWorkers(JobManager* workers);
    // Workers kicked: the scene mode's count, or 1 while the special-scene
    // query (installed by the highway room's owner) answers nonzero.
    static int SweepWorkerCount();
    // Null: no special scene.
    static void SetSpecialSceneQuery(int (*query)());

private:
    static HwCriticalSection lock_;
    static cColck* entries_[kCapacity];
    static int count_;
    static bool started_;
    static JobManager* workers_;
    static std::atomic<int (*)()> specialScene_;
};
