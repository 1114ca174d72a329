#pragma once
// Turns one bone of an object (and a second one by half as much) toward a
// target point within yaw and pitch limits, at a speed scaled by the
// object's time scale. Heads and necks of enemies and characters.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

class cLookAtCtrl {
public:
    static constexpr float kDefaultLimit = 1.5707964f;
    static constexpr float kDefaultSpeed = 0.1f;
    static constexpr float kDefaultMaxStep = 0.5235988f;

    cLookAtCtrl();

    void Set(cGameObj* object, int bone, int secondBone);
    // Base angles (Euler, Z Y X, relative to the object); the current angles
    // start again from zero.
    void SetOffset(const D3DXVECTOR4& baseAngles, float yawLimit, float pitchLimit);
    // One step toward the target (none: back toward the base); 1 when the
    // bones were given the turn. A retired object is forgotten.
    int Update(const D3DXVECTOR4& target, bool hasTarget);
    // Current angles back to zero; both bones lose the turn.
    void Reset();
    // The look frame turned toward the target at once (limits about the
    // base angles, one max step); nothing is given to the bones. 0 when
    // there is no object or bone.
    int ComputeAim(D3DXMATRIX* out, const D3DXVECTOR4& target);

    cGameObj* object;
    std::int32_t bone;
    std::int32_t secondBone;
    D3DXVECTOR4 baseAngles;
    // Pitch, yaw and two words passed along.
    D3DXVECTOR4 currentAngles;
    D3DXMATRIX turn;
    D3DXMATRIX aim;
    float pitchLimit;
    float yawLimit;
    float speed;
    float maxStep;

private:
    // The look frame of steps 1 to 3; false without an object or bone.
    bool Frame(D3DXMATRIX* c);
    // Pitch and yaw of the target in the frame.
    static void Angles(const D3DXMATRIX& c, const D3DXVECTOR4& target, float* pitch, float* yaw);

    // The frame's two factors, R(base) and R(the object's angles) x its
    // rotation matrix: kept with the bits they were made from and made
    // again only when those change.
    struct cFrameFactors {
        std::uint32_t baseKey[3] = {};
        std::uint32_t ownKey[3 + 16] = {};
        D3DXMATRIX base;
        D3DXMATRIX own;
        bool baseMade = false;
        bool ownMade = false;
    };
    const D3DXMATRIX& BaseTurn();
    const D3DXMATRIX& ObjectTurn();
    cFrameFactors factors_;
};
