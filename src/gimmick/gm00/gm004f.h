#pragma once
// The carrier gm004f: a small motion-driven object whose bone 0 is the point
// a rider (as a rule an enemy) is held at while it is brought in. It plays
// one of fourteen motion types, or for type 11 flies a zig-zag path of its
// own; the rider turns self-step off, steps it (StepNow) and takes its carry
// point each frame. It can hang on a bone of another object with an offset.
//
// Riders step the carrier from their own Update and the carrier reads its
// attach target's bone from its Update: both safe because riders and
// targets (category 3) update before the carrier (category 9).

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <array>
#include <cstdint>

class cModelNode;

class gm004f : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x5004f;
    static constexpr int kPathType = 11;
    static constexpr int kEndlessType = 14;
    static constexpr int kPathPoints = 11;
    static constexpr float kMinCarryHeight = 16.0f;
    using PathTable = std::array<D3DXVECTOR4, kPathPoints>;
    static const PathTable kPath;
    static const PathTable kMirroredPath;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;

    // Stores the speed factor and the type, starts the type's motion, and
    // for any type but 0 steps the motion once more at the factor.
    void PlayMotion(int type, float speed);
    // Off, the pulses cleared, one step of the motion or the path, the
    // matrices.
    void StepNow();
    int IsMotionDone() const { return done; }
    int IsLegStart() const { return legStart; }
    // 0 while fire is off; else the shot pulse, or flag A bit 2 of the
    // sequence's current frame.
    int IsFireTime() const;
    // The fade of the motion's last 24 frames: 1 before them (and without a
    // motion), 0 at or past the last frame.
    float GetEndFade() const;
    // Bone 0's world point, mirrored, scaled and held above 16 as the flags
    // ask, into `pos` (its w kept); nothing written after the end. The bone,
    // or null (without it, or after the end).
    cModelNode* GetCarryPos(D3DXVECTOR4* pos);
    // Hangs on the target's bone (-1: its root) at the offset from the next
    // Update.
    void AttachTo(cObj* target, int bone, const D3DXVECTOR4& offset);

    // The motion player's frame and the motion's frame count (0 without one).
    float MotionFrame() const { return motion.GetFrame(); }
    float MotionLength() const;

    // The operations' bodies.
    void StartMotion();
    void StepMotion();
    void StepPath();
    void FollowTarget();

    float anchorX = 0.0f;
    float anchorY = 0.0f;
    std::int32_t followX = 0;
    std::int32_t followY = 0;
    float horizontalFactor = 1.0f;
    float verticalFactor = 1.0f;
    float speedFactor = 1.0f;
    std::int32_t done = 0;
    std::int32_t motionType = 0;
    std::int32_t mirror = 0;
    std::int32_t legStart = 0;
    std::int32_t shotPulse = 0;
    std::int32_t fireEnable = 0;
    std::int32_t selfStep = 1;
    cObjRef attachTarget;
    std::int32_t attachBone = -1;
    D3DXVECTOR4 attachOffset{0.0f, 0.0f, 0.0f, 1.0f};
    // The path (type 11).
    std::int32_t legIndex = 0;
    std::int32_t shotsLeft = 0;
    float legTimer = 0.0f;
    float legDuration = 0.0f;
    float shotCountdown = 0.0f;

private:
    void StepBody();
};

// The object as a carrier, or null when it is none.
gm004f* AsGm004f(cObj* object);
