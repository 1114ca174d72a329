#pragma once
// The seeker (et0008): launched from the player's bone 6 at the lock-on
// target, it flies a fifteenth of the distance each update (1.5 when that
// is below 2.25), never past the target, leaving a trail of core effects;
// on arrival it plays a core effect and, when the launch asked, touches the
// target with a zero-power volume, then lingers 30 frames. A target that
// retires takes the seeker with it at once.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;

class et0008 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60008;
    static constexpr std::uint32_t kCoreBank = 1;
    static constexpr int kFlightEffect = 7, kTrailEffect = 28, kArrivalEffect = 9;
    static constexpr int kAttackType = 277;
    static constexpr float kLife = 60.0f, kArrivedLife = 30.0f;
    static constexpr float kMinSpeed = 1.5f, kSlowBelow = 2.25f;

    // The step of a launch from this far: a fifteenth, or 1.5 below 2.25.
    static float SpeedFor(float distance);

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // From start at the target's lock-on point; nothing for a null target.
    void Launch(const D3DXVECTOR4& start, cGameObj* target, int flag);
    // The target while it stands (retired: null).
    cGameObj* SeekTarget() const;
    cAtHit* AttackVolume() const { return attackVolume; }

    float life = 0.0f;
    float seekSpeed = 0.0f;
    std::int32_t arrived = 0;
    std::int32_t touchOnArrival = 0;
    float trailTimer = 0.0f;

private:
    void Face(const D3DXVECTOR3& d);
    void End();

    cAtHit* attackVolume = nullptr;
    cObjRef seekTarget;
};
