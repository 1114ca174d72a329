#pragma once
// The drones' homing orb (et0006): launched from a point on a drone, it
// steers toward the player's centre for up to 120 frames (or until within
// 1.5 of it), flies on straight, hurts what it touches with a small sphere
// and bursts on a hit, on a wall or when its 360 frames of life run out,
// then retires 60 frames later. Its effects are the leader's (em0012).

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
class cColck;

class et0006 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60006;
    static constexpr std::uint32_t kBank = 0x20012;
    static constexpr float kLife = 360.0f, kHomingFrames = 120.0f, kBurstFrames = 60.0f;
    static constexpr float kMaxSpeed = 0.25f, kSteer = 0.012f, kNear = 1.5f, kRadius = 0.3f;
    static constexpr int kAttackType = 354, kPower = 200;
    enum eAction : std::int32_t { kActFlight = 0, kActBurst = 2, kActWall = 3 };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    // Placed at start, flying at velocity, aimed at the player of the
    // moment; the value is not read.
    void Launch(const D3DXVECTOR4& start, const D3DXVECTOR4& velocity, int value);

    void Flight();
    void Unused() {}
    void Burst();
    void WallImpact();

    cAtHit* AttackVolume() const { return attackVolume; }

    float life = 0.0f;
    D3DXVECTOR4 orbVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t homing = 0;
    float orbTimer = 0.0f;
    // Where the frame's move began.
    D3DXVECTOR4 referencePoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 lastPos{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 wallNormal{0.0f, 1.0f, 0.0f, 0.0f};
    // Where the wall was met: the impact shows there, though the orb moves
    // on for the rest of that frame.
    D3DXVECTOR4 wallHit{0.0f, 0.0f, 0.0f, 1.0f};
    // What it steers at; once that is gone (or there was none) it flies
    // straight on.
    cObjRef target;

private:
    // The end of both bursts: its effect at the matrix, the orb's keyed
    // effects stopped, and the 60-frame wait before it retires.
    void EndWith(int effect, const D3DXMATRIX& at);

    cAtHit* attackVolume = nullptr;
    cColck* wallQuery = nullptr;
};

// The object as an orb, or null when it is none.
et0006* AsEt0006(cObj* object);
