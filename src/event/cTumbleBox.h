#pragma once
// A stage object that moves as a loose rigid body: it falls, tumbles when an
// attack hits it, and rolls and settles on the ground by probing its eight
// corners against the collision world every frame. There is no solver of
// forces: the frame's movement and rotation are built, corrected by pivot
// rotations about the pushed points, and the velocity and spin re-aimed
// along what was applied. bm0700 is of this class; stage gimmicks derive
// from it and probe points of their own (ResolveContacts).

#include "hit/cDmgWk.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

class cModelNode;

class cTumbleBox : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0xc0700;
    static constexpr float kGravity = 0.016333334f;
    static constexpr float kDamping = 0.99f;
    static constexpr float kHitPushScale = 0.0001f;
    static constexpr float kProbeRadius = 0.5f;
    static constexpr float kGroundNormalY = 0.5f;
    static constexpr float kFriction = 0.9f;
    static constexpr float kHurtRadiusScale = 1.5f;
    static constexpr int kSpinOrder = 5;
    static constexpr int kHurtSide = 2;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    // The contact pass: the eight corners (±1, ±1, ±1), scaled and turned,
    // each probed once. Derived classes probe their own points.
    virtual void ResolveContacts();

    cModelNode* GetRootBone() { return GetBone(0); }
    // Root bone's world position + move + PredictOffset() x local.
    D3DXVECTOR4 PredictPoint(const D3DXVECTOR4& local);
    // The same with PredictOffset() taken once for several points.
    D3DXVECTOR4 PredictPoint(const D3DXVECTOR4& local, const D3DXMATRIX& offset);
    // The object's scale followed by the root bone's rotation and the
    // frame's, through Euler angles back to a matrix.
    D3DXMATRIX PredictOffset();
    // One contact probe of the radius at the point: 1 when it touched.
    int ResolvePoint(const D3DXVECTOR4& centre, const D3DXVECTOR4& point, float radius);
    int ResolveSphereContact(const D3DXVECTOR4& centre, const D3DXVECTOR4& point, float radius)
    {
        return ResolvePoint(centre, point, radius);
    }

    // The pivot rotation of point a pushed to b about centre c: the new
    // centre (b + R (c - b)) and R folded into frameRotation. No rotation
    // (c returned) when the directions agree or the turn is undefined.
    D3DXVECTOR4 RotateAboutPivot(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& c);
    void CaptureHit();
    void ApplyHit();

    D3DXVECTOR4 appliedMove{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 spin{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 move{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 spinOut{0.0f, 0.0f, 0.0f, 1.0f};
    float linearDamping[4] = {kDamping, kDamping, kDamping, kDamping};
    float angularDamping[4] = {kDamping, kDamping, kDamping, kDamping};
    cDmgWk hurtVolume;
    D3DXQUATERNION frameRotation{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 hitPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 hitDirection{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t hitPending = 0;
    std::int32_t hitPower = 0;
    float linearFriction = kFriction;
    float angularFriction = kFriction;
    std::int32_t active = 0;

private:
    // A pivot turn folded into frameRotation (before it).
    void PivotRotation(const D3DXQUATERNION& q);
    void AddCorrection(const D3DXVECTOR4& from, const D3DXVECTOR4& to);

    // The root bone's rotation as a quaternion, taken once by the frame
    // step (valid while stepping_).
    D3DXQUATERNION boneTurn_{0.0f, 0.0f, 0.0f, 1.0f};
    bool stepping_ = false;
    // Frames of movement since the last pose line (the log's).
    std::int32_t logFrames_ = 0;
};

// The floating-object base under the gimmicks' name.
using cFloatObj = cTumbleBox;
