#pragma once
// Damage volumes: where an object can be struck. A sphere, capsule or box
// fixed to bones of its owner, set up once and kept in DmgWkList until the
// owner dies or the record is destroyed. Every setter fills the record, then
// registers it.

#include "hit/geom/GeomTypes.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>
#include <limits>

class cAtHit;
class cHitVolumeOwner;

enum DmgWkKind : std::int32_t {
    kDmgWkSphere = 0,
    kDmgWkCapsule = 1,
    kDmgWkBox = 2,
    kDmgWkBoxOnlySphere = 3,
    kDmgWkInertCapsule = 4,
    kDmgWkInertBox = 5,
};

class cDmgWk {
public:
    using V4 = D3DXVECTOR4;

    static constexpr std::uint32_t kFlagExcluded = 0x1;
    static constexpr std::uint32_t kFlagNotResolved = 0x2;
    static constexpr std::uint32_t kFlagScaled = 0x4;
    // Attack types 0..kTypeCount-1 have a bit in the accept and reject sets.
    static constexpr int kTypeCount = 416;
    static constexpr int kTypeWords = kTypeCount / 32;

    cDmgWk();
    ~cDmgWk();
    cDmgWk(const cDmgWk&) = delete;
    cDmgWk& operator=(const cDmgWk&) = delete;

    void SetSphere(int side, cHitVolumeOwner* owner, int boneId, const V4& centre, float radius);
    void SetBoxOnlySphere(int side, cHitVolumeOwner* owner, int boneId, const V4& centre, float radius);
    // Without a second bone the capsule runs from the base point up +Y.
    void SetCapsule(int side, cHitVolumeOwner* owner, int boneId, const V4& base, float radius, float length);
    void SetCapsuleTwoBones(int side, cHitVolumeOwner* owner, int boneId1, const V4& point1, float radius,
                            int boneId2, const V4& point2);
    void SetInertCapsule(int side, cHitVolumeOwner* owner, int boneId, const V4& base, float radius, float length);
    // A box without a bound bone starts from the identity.
    void SetBox(int side, cHitVolumeOwner* owner, int boneId, const V4& centre, const V4& size);
    void SetBoxRotated(int side, cHitVolumeOwner* owner, int boneId, const V4& centre, const V4& size,
                       const V4& angles);
    void SetInertBox(int side, cHitVolumeOwner* owner, int boneId, const V4& centre, const V4& size);

    void MoveSphere(const V4& centre, float radius);
    void SetSphereSize(const V4& centre, float radius) { MoveSphere(centre, radius); }
    void MoveCapsule(const V4& a, const V4& b, float radius);
    void MoveBox(const V4& centre, const V4& size);
    void MoveBoxRotated(const V4& centre, const V4& size, const V4& angles);

    // As cAtHit::SetBone, on this volume's owner and bone slots.
    int SetBone(int boneId, cHitVolumeOwner* owner, int slot);

    // Types outside 0..415 have no bit: adding one does nothing, testing
    // one answers 0.
    void AddAcceptType(int n);
    void AddAcceptTypeBit(int n) { AddAcceptType(n); }
    void AddRejectType(int n);
    void AddRejectTypeBit(int n) { AddRejectType(n); }
    int IsAcceptType(int n) const { return TestType(acceptSet, n); }
    int IsRejectType(int n) const { return TestType(rejectSet, n); }
    void ClearAcceptTypes();
    void ClearRejectTypes();
    int HasAcceptTypes() const { return AnyType(acceptSet); }
    int HasRejectTypes() const { return AnyType(rejectSet); }
    // With the special-types-only flag, every type outside 221..224,
    // 229..255, 268..270 and 273..276 is refused.
    int RefusesBySpecialRule(int t) const
    {
        const bool special = (t >= 221 && t <= 224) || (t >= 229 && t <= 255) || (t >= 268 && t <= 270) ||
                             (t >= 273 && t <= 276);
        return specialTypesOnly != 0 && !special ? 1 : 0;
    }
    static int AnyType(const std::uint32_t (&set)[kTypeWords])
    {
        std::uint32_t any = 0;
        for (std::uint32_t w : set)
            any |= w;
        return any != 0 ? 1 : 0;
    }
    // Bit n of a set, most significant bit first in each word.
    static int TestType(const std::uint32_t (&set)[kTypeWords], int n)
    {
        return n >= 0 && n < kTypeCount && (set[n >> 5] & (0x80000000u >> (n & 31))) != 0 ? 1 : 0;
    }

    void SetHit(int type, int power, const V4& direction, const V4& point);
    // The victim's own query, from any worker in the pre-update: the attacks
    // of priority class 2, then 1, then 0, each in list order; the first that
    // hits is recorded here (and counted on the attack). 0 while hit checks
    // are off, with flags bit 0 or when not active.
    int IsHit();
    // The frame of the last hit's orientation vectors: 1, or the identity
    // and 0 when the hit carried none.
    int GetHitFrame(D3DXMATRIX* out) const;

    void UpdateWorld();
    void BuildBox();

    std::int32_t active = 0;
    std::int32_t hit = 0;
    cAtHit* attack = nullptr;
    std::int32_t side = 0;
    std::int32_t kind = kDmgWkSphere;
    std::int32_t attackType = 0;
    std::int32_t power = 0;
    float attackValue = 0.0f;
    V4 contact = {};
    std::uint32_t flags = 0;
    V4 hitDirection = {};
    float hitYaw = 0.0f;
    const D3DXMATRIX* reference = nullptr;
    const D3DXMATRIX* bones[2] = {nullptr, nullptr};
    cHitVolumeOwner* owner = nullptr;
    cHitVolumeOwner* attacker = nullptr;
    cHitVolumeOwner* attackerSecondOwner = nullptr;
    V4 localA = {};
    V4 localB = {};
    V4 worldA = {};
    V4 worldB = {};
    V4 carriedA = {};
    V4 carriedB = {};
    D3DXMATRIX boxMatrix;
    float radius = 0.0f;
    float baseRadius = 0.0f;
    float length = 0.0f;
    float baseLength = 0.0f;
    V4 boxSize = {};
    V4 boxAngles = {};
    Geom::PlaneRecord planes[6];
    // HitVolume::BoxReach of the planes, built with them.
    float boxReach = std::numeric_limits<float>::infinity();
    V4 hitOrientation[2] = {};
    std::int32_t hitOrientationValid = 0;
    std::uint32_t acceptSet[kTypeWords] = {};
    std::uint32_t rejectSet[kTypeWords] = {};
    std::int32_t silent = 0;
    std::int32_t refuseLockable = 0;
    std::int32_t specialTypesOnly = 0;
    std::int32_t lockableAttacker = 0;
    std::int32_t carriedValue = 0;
    // In DmgWkList; read and written under the list's lock.
    std::int32_t listed = 0;

private:
    void Begin(int side, cHitVolumeOwner* owner, DmgWkKind kind, int boneId, const V4& a);
    void FillSphere(int side, cHitVolumeOwner* owner, int boneId, const V4& centre, float radius, DmgWkKind kind);
    void FillCapsule(int side, cHitVolumeOwner* owner, int boneId, const V4& base, float radius, float length,
                     DmgWkKind kind);
    void SetBoxCommon(int side, cHitVolumeOwner* owner, int boneId, const V4& centre, const V4& size,
                      const V4& angles, DmgWkKind kind);
    void UpdatePoint();
    void UpdateCapsule();

public:
    // What BuildBox last built from, bit for bit: the same inputs build the
    // same box, so it is not built again.
    struct cBoxInputs {
        float angles[3];
        float centre[3];
        float size[3];
        std::int32_t bound;
        D3DXMATRIX bone;
    };

private:
    cBoxInputs builtFrom_{};
    bool built_ = false;
};
