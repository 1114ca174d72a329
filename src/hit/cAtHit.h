#pragma once
// Attack volumes: what strikes. A sphere, segment, capsule or box that an
// attacking object sets up for one frame; every setter fills the record and
// then registers it in AtHitList, so a reader that finds it there sees it
// whole. The hit count, hit flag and first victim are written by damage
// volumes on any worker (cDmgWk::IsHit), so they are atomic.

#include "hit/geom/GeomTypes.h"
#include "platform/math/D3DXMath.h"

#include <atomic>
#include <cstdint>
#include <limits>

class cDmgWk;
class cHitVolumeOwner;
template <typename T>
class cHitVolumeList;

enum AtHitKind : std::int32_t {
    kAtHitSphere = 0,
    kAtHitSegment = 1,
    kAtHitCapsule = 2,
    kAtHitBox = 3,
};

class cAtHit {
public:
    using V4 = D3DXVECTOR4;

    cAtHit();
    ~cAtHit();
    cAtHit(const cAtHit&) = delete;
    cAtHit& operator=(const cAtHit&) = delete;

    // Unbound, inactive, no hit; priority class 1. The planes stay.
    void Reset();

    void SetSphere(int filter, cHitVolumeOwner* owner, const V4& centre, float radius);
    void SetSphereDir(int filter, cHitVolumeOwner* owner, const V4& centre, float radius, const V4& direction);
    void SetSphereOnBone(int filter, cHitVolumeOwner* owner, int boneId, const V4& centre, float radius);
    void SetSphereDirOnBone(int filter, cHitVolumeOwner* owner, int boneId, const V4& centre, float radius,
                            const V4& direction);
    void SetSegment(int filter, cHitVolumeOwner* owner, const V4& a, const V4& b);
    void SetCapsule(int filter, cHitVolumeOwner* owner, const V4& a, const V4& b, float radius);
    void SetCapsuleDir(int filter, cHitVolumeOwner* owner, const V4& a, const V4& b, float radius,
                       const V4& direction);
    // The box matrix is a world matrix: a bone binding does not move it.
    // Point A (the centre a box hit measures from) is its translation.
    void SetBox(int filter, cHitVolumeOwner* owner, const D3DXMATRIX& matrix, const V4& halfExtents);
    void SetBoxDir(int filter, cHitVolumeOwner* owner, const D3DXMATRIX& matrix, const V4& halfExtents,
                   const V4& direction);
    void SetBoxOnBone(int filter, cHitVolumeOwner* owner, int boneId, const D3DXMATRIX& matrix,
                      const V4& halfExtents);
    void SetBoxDirOnBone(int filter, cHitVolumeOwner* owner, int boneId, const D3DXMATRIX& matrix,
                         const V4& halfExtents, const V4& direction);
    void SetBoxOnBoneDir(int filter, cHitVolumeOwner* owner, int boneId, const D3DXMATRIX& matrix,
                         const V4& halfExtents, const V4& direction)
    {
        SetBoxDirOnBone(filter, owner, boneId, matrix, halfExtents, direction);
    }

    // The shape `from` was last set up with (points, radius, box, direction,
    // bone), its owner and the target filter given; as the setter that built
    // it would, then listed. Type and power stay.
    void SetShapeOf(int filter, const cAtHit& from);

    // Stores the owner; 1 without binding for a null owner or an id of 240
    // or more, 0 for a missing bone or a slot (modulo 256) other than 0 or 1.
    int SetBone(int boneId, cHitVolumeOwner* owner, int slot);
    void SetTypePower(int type, int power, float value);
    void SetSecondOwner(cHitVolumeOwner* object) { secondOwner = object; }
    void SetOrientation(const V4& first, const V4& second);
    void SetSpareFlag() { spareFlag = 1; }
    // Marks the volume as one that hits once (the first of the two words
    // SetTypePower clears, so it is set after the type and power).
    void SetHitsOnce() { lockableAttacker = 1; }

    // World points from the local ones, through the first bone when bound.
    void UpdateWorld();
    void BuildBoxPlanes();

    // One pair: the owner skips, PassesFilter, then the shape handler; 1 when
    // the damage volume now holds this attack's hit.
    int TestDmgWk(cDmgWk& d);
    // TestDmgWk of each of the `count` attacks in turn until one hits: 1
    // then, else 0. The loop sits beside the pair step so that it can be
    // folded in.
    static int FirstHit(cDmgWk& d, cAtHit* const* attacks, int count);
    // The prioritised search over a list's attacks (tombstones and inactive
    // ones passed over): those of class 2, then 1, then 0, each in list
    // order; 1 at the first hit. Reads the slots up to the published count.
    static int FirstHitByClass(cDmgWk& d, const cHitVolumeList<cAtHit>& list);
    // The special, accept, reject, lockable and side rules, in that order.
    int PassesFilter(const cDmgWk& d) const;
    // Counts the hit here (unless d is silent) and copies it into d. Safe
    // while other victims record hits of this attack on other threads.
    void RecordHit(cDmgWk& d);
    // The shape handlers: the pair test, then RecordHit and the hit
    // direction; they answer d's hit flag.
    int HitAsSphere(cDmgWk& d);
    int HitAsSegment(cDmgWk& d);
    int HitAsCapsule(cDmgWk& d);
    int HitAsBox(cDmgWk& d);
    // The handler of this attack's kind; 0 for an unknown kind.
    int StrikeByKind(cDmgWk& d);

    // What a damage volume's screen reads of every listed attack, together.
    std::int32_t active = 0;
    std::int32_t kind = kAtHitSphere;
    std::int32_t targetFilter = 0;
    std::int32_t sideRestriction = 0;
    std::int32_t priorityClass = 1;
    cHitVolumeOwner* owner = nullptr;
    cHitVolumeOwner* secondOwner = nullptr;
    std::atomic<std::int32_t> hit{0};
    std::atomic<cHitVolumeOwner*> firstVictim{nullptr};
    std::atomic<std::int32_t> hitCount{0};
    std::int32_t attackType = 0;
    std::int32_t power = 0;
    float attackValue = 0.0f;
    std::int32_t hasDirection = 0;
    V4 direction = {};
    float yaw = 0.0f;
    V4 orientation[2] = {};
    std::int32_t orientationValid = 0;
    std::int32_t spareFlag = 0;
    // The one-hit word: 1 when the volume hits once, as BuildHitShape
    // marks every volume of an always-lockable attacker (object flag 0x20)
    // and some classes mark their own; cleared by SetTypePower and Reset,
    // kept by the shape setters, copied to the victim by RecordHit.
    std::int32_t lockableAttacker = 0;
    std::int32_t carriedValue = 0;
    V4 pointA = {};
    V4 pointB = {};
    V4 worldA = {};
    V4 worldB = {};
    D3DXMATRIX boxMatrix;
    float radius = 0.0f;
    V4 halfExtents = {};
    Geom::PlaneRecord planes[6];
    // HitVolume::BoxReach of the planes, built with them.
    float boxReach = std::numeric_limits<float>::infinity();
    const D3DXMATRIX* bones[2] = {nullptr, nullptr};
    // In AtHitList; read and written under the list's lock.
    std::int32_t listed = 0;

private:
    void Begin(int filter, cHitVolumeOwner* owner, AtHitKind kind);
    void FillSphere(int filter, cHitVolumeOwner* owner, const V4& centre, float radius);
    void FillSegment(int filter, cHitVolumeOwner* owner, const V4& a, const V4& b);
    void FillCapsule(int filter, cHitVolumeOwner* owner, const V4& a, const V4& b, float radius);
    void FillBox(int filter, cHitVolumeOwner* owner, const D3DXMATRIX& matrix, const V4& halfExtents);
    // Registration comes last, once the record is whole.
    void Publish();
    // The pair test; on contact RecordHit and d's hit direction: this
    // attack's own when it has one and ownDirection, else the one `computed`
    // gives (only worked out on contact).
    template <typename Computed>
    int Strike(cDmgWk& d, Computed computed, bool ownDirection);
    void SetDirection(const V4& d);
    void Bind(int boneId);
};
