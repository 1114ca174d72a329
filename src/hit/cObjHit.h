#pragma once
// Body push volumes: an upright capsule fixed to a bone of its owner. Every
// frame after the move phase ObjHitList pushes touching pairs apart along
// the line between their axes, shared by weight. The volume keeps six
// endpoints, its extent on each axis, in ObjHitList's three sorted axis
// lists.

#include "hit/cHitShape.h"

#include <cstdint>

class cHitVolumeOwner;
class cObjHit;

struct cObjHitEndpoint {
    static constexpr std::uint32_t kLinked = 0x1;
    static constexpr std::uint32_t kMinimum = 0x10;
    static constexpr std::uint32_t kMaximum = 0x20;

    cObjHit* volume = nullptr;
    float value = 0.0f;
    // Place in its axis list while linked.
    std::int32_t index = 0;
    std::uint32_t flags = 0;
};

class cObjHit : public cHitShape {
public:
    using V4 = D3DXVECTOR4;

    // Endpoint order: x minimum, x maximum, y minimum, y maximum, z minimum,
    // z maximum.
    enum eEnd : int { kXMin, kXMax, kYMin, kYMax, kZMin, kZMax, kEnds };

    static constexpr std::uint32_t kNoClass1 = 0x1;
    static constexpr std::uint32_t kNoClass2 = 0x2;
    static constexpr std::uint32_t kNoClass0 = 0x4;
    static constexpr std::uint32_t kImmovable = 0x10000;
    static constexpr float kDefaultWeight = 100.0f;
    // Share of the depth a movable pair is pushed by in one frame.
    static constexpr float kSoftFactor = 0.2f;

    cObjHit();
    ~cObjHit() override;
    cObjHit(const cObjHit&) = delete;
    cObjHit& operator=(const cObjHit&) = delete;

    // Sets the capsule up on the owner's bone and registers it: 1, or 0 when
    // the list is full (the volume is then active but never resolved). A
    // registered volume is not listed twice; its endpoints are re-placed.
    int SetCapsule(const V4& base, float radius, const V4& axis, int boneId, cHitVolumeOwner* owner,
                   int volumeClass, std::uint32_t flags);
    int SetUprightCapsule(const V4& base, float radius, float height, int boneId, cHitVolumeOwner* owner,
                          int volumeClass, std::uint32_t flags);
    // New geometry; owner, flags and registration stay. 1.
    int SetShape(const V4& base, float radius, const V4& axis);
    int SetUpright(const V4& base, float radius, float height);

    void Activate() { active = 1; }
    void Deactivate() { active = 0; }
    int IsActive() const { return active; }
    // Active, owned, and the owner has owner flag 2.
    int IsOwnerPushable() const;
    // The owner, attachment and class rules: 0 when the two never push.
    int CanPair(const cObjHit& other) const;
    // Pushes the two owners (and shapes) apart when the capsules overlap; 1
    // when a push was applied.
    int PushApart(cObjHit& other);
    // The value of endpoint `end` from W0, the radius and (on y) the length.
    float EndValue(int end) const;

    cObjHitEndpoint ends[kEnds];
    std::uint32_t flags = 0;
    cHitVolumeOwner* pushOwner = nullptr;
    float bodyRadius = 0.0f;
    float length = 0.0f;
    float weight = 0.0f;
    std::int32_t volumeClass = 0;
    std::int32_t active = 0;
    // In ObjHitList; read and written under the list's lock.
    std::int32_t listed = 0;
};
