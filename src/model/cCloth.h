#pragma once
// Secondary movement of a model's bones: one particle at the tip of every
// simulated bone, linked to its parent particle and optionally to a side and
// a quad partner, pushed by gravity and winds, kept out of spheres carried by
// the bones of a body model and above the ground, and after every step each
// bone turned to point at its particle.
//
// Built from three files of the owner's pack: ".clp" (points and parameters,
// required), ".clh" (collision spheres) and ".clw" (wind sources). Every
// reader takes the file's size and refuses a file whose records do not fit.
// The points and spheres come from the object heap (the object manager
// hands it over); the file data belongs to the owner and must outlive the
// cloth's use of it. Object models are held through references that clear
// when the object goes.
//
// Stepped once a frame by the owner's cloth update on its worker; the ground
// test runs on that worker's segment query object.

#include "hw/sync/HwSyncRef.h"
#include "model/ClothWind.h"
#include "model/node/cModelNode.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class cClothOwner;
class cModel;

// One simulated bone.
struct ClothPoint {
    std::uint16_t ownBone;
    std::uint16_t parentBone;
    std::uint16_t tipBone;
    std::uint16_t sideBone;   // bit 15: link to the partner's parent
    std::uint16_t quadBone;   // bit 14: reversed winding
    std::uint16_t followBone; // bit 13: copy the follow bone's whole matrix
    float restLength;
    float sideRestLength;
    float scaledRestLength;
    float scaledSideLength;
    float windPhase;
    D3DXVECTOR4 restOffset; // tip in the own bone's frame
    D3DXVECTOR4 restDirection;
    D3DXVECTOR4 velocity;
    D3DXVECTOR4 position;
    D3DXVECTOR4 previousPosition;
    D3DXVECTOR4 restPosition;
    D3DXVECTOR4 followPosition;
    D3DXVECTOR4 boneOrigin;
    D3DXVECTOR4 correction;
    D3DXVECTOR4* parentPosition; // the parent point's position, or boneOrigin
    D3DXVECTOR4* sidePosition;
    D3DXVECTOR4* parentCorrection;
    D3DXVECTOR4* sideCorrection;
    D3DXVECTOR4* quadParentPosition;
    D3DXVECTOR4* quadPosition;
    float weight;
    float maxAngle;
    cModelNode* boneNode;
    cModelNode* followNode;
    float damping;
};

// A collision sphere t of the way from a point on bone B to a point on bone A.
struct ClothSphere {
    std::uint16_t boneA;
    std::uint16_t boneB;
    float t;
    float radius;
    float scaledRadius;
    D3DXVECTOR4 offsetA;
    D3DXVECTOR4 offsetB;
    D3DXVECTOR4 centre;
};

// A switchable parameter set, read from a ".clp" header.
struct ClothParams {
    D3DXVECTOR4 gravity{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t gravityFrame = 0;
    float angleBlend = 0.0f;
    float velocityKeep = 0.0f;
    float sideStiffness = 0.0f;
    float collisionMargin = 0.0f;
    float parentPull = 0.0f;
    float pushOut = 0.0f;
    float maxStretch = 0.0f;
    std::uint16_t outerIterations = 0;
    std::uint16_t innerIterations = 0;
};

// A model the cloth reads: an object's through a reference that clears when
// the object is deleted, any other as a plain pointer.
class cClothModel {
public:
    void Set(cModel* model);
    // Null once the object went.
    cModel* Get() const;
    // The object's retired bit, or true once it went.
    bool Retired() const;

private:
    cModel* model_ = nullptr;
    cClothOwner* owner_ = nullptr;
    Hw::cSyncRef<cModel> ref_;
};

namespace ClothLayout {
constexpr std::size_t kClpHeaderBytes = 0x50;
constexpr std::size_t kClpRecordBytes = 28;
constexpr std::size_t kClhRecordBytes = 36;
constexpr std::size_t kClwRecordBytes = 56;
constexpr std::uint16_t kNoBone = 4095;
constexpr std::uint16_t kBoneMask = 0xFFF;
constexpr std::uint16_t kSideToParent = 0x8000;
constexpr std::uint16_t kQuadReversed = 0x4000;
constexpr std::uint16_t kFollowMatrix = 0x2000;
// The node flag that holds a point on its animated rest position.
constexpr std::uint32_t kNodeHold = 0x20000;
constexpr int kMaxWinds = 16;
} // namespace ClothLayout

namespace Hw {
class cHeap;
}

class cCloth {
public:
    // Where the points and spheres come from (null: nowhere, builds fail).
    using HeapSource = Hw::cHeap* (*)();
    static void SetHeapSource(HeapSource source);

    cCloth();
    ~cCloth();
    cCloth(const cCloth&) = delete;
    cCloth& operator=(const cCloth&) = delete;

    // Clears the state without freeing anything; keep tuning 0 also resets
    // the follow strength and the max stretch.
    void Reset(int keepTuning);
    // 0 when the file is absent, refused or the build failed; a file with
    // no points changes nothing and answers 1.
    int LoadClp(const void* file, std::size_t size, cModel* pointModel, cModel* followModel, float weight);
    int LoadClh(const void* file, std::size_t size, cModel* sphereModel);
    int LoadClw(const void* file, std::size_t size, cModel* windModel);
    // Nothing for an absent, empty or refused file.
    static void ReadParams(const void* file, std::size_t size, ClothParams* out);
    void SetParams(const ClothParams& p);
    void Release();
    void ResetToBones();
    void Translate(const D3DXVECTOR4& offset);
    void AddVelocity(const D3DXVECTOR4& v);
    // The cut-scene resets: every point's limit angle back from its ".clp"
    // record, the pull toward the bones, the wind sources rebuilt from the
    // ".clw" records, the link word cleared.
    void ResetPointParameters();
    void SetFollowFactor(float factor) { followStrength = factor; }
    void ResetWindRecords();
    void ClearLink() { forceLinks = 0; }
    void AddWindForce(const D3DXVECTOR4& force, float time);
    void Simulate(float dt);
    // The owners' frame step: back to the bones when the owner's reset word
    // is set, else simulated; the word cleared.
    void StepOrReset(std::int32_t& resetWord, float dt)
    {
        if (resetWord != 0)
            ResetToBones();
        else
            Simulate(dt);
        resetWord = 0;
    }

    // The parts of the step, exposed for the owners and the tests.
    void UpdateSpheres();
    void UpdateWinds(float dt);
    void UpdateOwnWind(float dt);
    static void UpdateWindSource(ClothWind* w, const cModelNode* node, float dt);
    void ApplyWindSources(ClothPoint* p, float dt);
    void ApplyGlobalWinds(ClothPoint* p, float dt);
    void CollidePoint(ClothPoint* p, float margin, float fraction);
    void CollideTriangle(D3DXVECTOR4* p1, D3DXVECTOR4* p2, D3DXVECTOR4* p3, float margin, float fraction);

    int GetPointCount() const { return pointCount_; }
    ClothPoint* GetPoints() const { return points_; }
    int GetSphereCount() const { return sphereCount_; }
    ClothSphere* GetSpheres() const { return spheres_; }
    int GetWindCount() const { return windCount_; }
    ClothWind* GetWinds() { return winds_; }
    const std::uint8_t* GetClpRecords() const { return clpRecords_; }
    cModel* GetPointModel() const { return pointModel_.Get(); }
    cModel* GetFollowModel() const { return followModel_.Get(); }
    cModel* GetSphereModel() const { return sphereModel_.Get(); }
    cModel* GetWindModel() const { return windModel_.Get(); }
    float GetScale() const { return scale_; }
    int IsAccumulating() const { return accumulate_; }
    int SpheresReady() const { return spheresReady_; }
    int WindsReady() const { return windsReady_; }
    int TouchedGround() const { return touchedGround_; }

    // ".clp" parameters.
    float angleBlend = 0.0f;
    float velocityKeep = 0.0f;
    float sideStiffness = 0.0f;
    std::uint16_t outerIterations = 0;
    std::uint16_t innerIterations = 0;
    float collisionMargin = 0.0f;
    D3DXVECTOR4 gravity{0.0f, 0.0f, 0.0f, 1.0f};
    // Below -1 world (scaled), -1 the model's root node, else a bone id.
    std::int32_t gravityFrame = 0;
    float parentPull = 0.0f;
    float pushOut = 0.0f;
    // Header words 0x2C to 0x48, kept with the cloth, no effect.
    std::uint32_t kept[8] = {};

    // Settings owners and the cut-scene cloth unit write directly.
    std::uint32_t ownWindOn = 0;
    ClothWind ownWind;
    float windScale = 1.0f;
    float angleLimit = 1.0471976f;
    float angleLimitWeight = 0.0f;
    float followStrength = 0.0f;
    std::uint32_t scaleBone = 0;
    std::uint32_t sphereScaleBone = 0;
    float maxStretch = 1.5f;
    std::uint32_t windEnabled = 1;
    std::uint32_t windMuteMask = 0; // bit (31 - i) mutes source i
    std::uint32_t groundOn = 0;
    std::uint32_t forceLinks = 0;
    float groundOffset = 0.1f;
    std::uint32_t scaleAxis = 2; // 0 X, 2 Z, else Y
    std::uint32_t planeLock = 0; // 1, 2, 3: the plane x, y, z = 0 of the bone
    std::uint32_t gravityFromParent = 0;
    std::uint32_t resetRequest = 0;
    // While 0, Simulate, Translate and AddWindForce do nothing (the owner's
    // switch; Reset leaves it).
    std::uint32_t enabled = 1;

private:
    int BuildPoints(cModel* m, cModel* f, const std::uint8_t* records, int n, float weight);
    int BuildSpheres(cModel* s, const std::uint8_t* records, int n);
    void BuildWinds(cModel* w, const std::uint8_t* records, int n);
    void FreePoints();
    void FreeSpheres();
    bool IsPinned(const ClothPoint& p) const;
    // The hold flag of the point's bone, read once a step: no point is held
    // in most steps.
    bool Held(const ClothPoint& p) const { return anyHeld_ && (p.boneNode->flags & ClothLayout::kNodeHold) != 0; }
    // The step's parts after the guard.
    float MeasureScale(cModel* model, std::uint32_t bone) const;
    void Refresh();
    D3DXVECTOR3 Gravity(cModel* m) const;
    void Integrate(const D3DXVECTOR3& g, float dt);
    void LockPlane();
    void KeepAboveGround(cModel* m);
    void Orient();
    void Iterate();
    void Finish(float dt, bool reset);

    std::uint32_t active_ = 0;
    std::uint32_t spheresReady_ = 0;
    std::uint32_t windsReady_ = 0;
    const void* clp_ = nullptr;
    int pointCount_ = 0;
    ClothPoint* points_ = nullptr;
    const std::uint8_t* clpRecords_ = nullptr;
    int sphereCount_ = 0;
    ClothSphere* spheres_ = nullptr;
    int windCount_ = 0;
    ClothWind winds_[ClothLayout::kMaxWinds];
    std::uint32_t clwCount_ = 0;
    const void* clw_ = nullptr;
    cClothModel pointModel_;
    cClothModel followModel_;
    cClothModel sphereModel_;
    cClothModel windModel_;
    float scale_ = 1.0f;
    std::uint32_t accumulate_ = 0;
    std::uint32_t touchedGround_ = 0;
    bool anyHeld_ = false;
};
