#pragma once
// gm003d (also gm0041): room r500's homing missile. Launched at a target it
// flies toward the target's aim point, speeding up as it closes in along z;
// without a target (or once the target is gone) it flies along its own up
// axis and ages twice as fast. It explodes when its attack lands, after 300
// frames of flight or below height 0. The target is held by reference: one
// that retires while the missile homes is never read again.
//
// Actions: 0 wait, 1 flight.

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;

class gm003d : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x5003d, kAltId = 0x50041, kCompanionId = 0x50042;
    enum eAction : int { kActionWait = 0, kActionFlight = 1, kActionCount = 2 };
    static constexpr float kNoTarget = 9999999.0f;
    static constexpr float kLifeFrames = 300.0f;
    static constexpr std::int32_t kPower = 5000, kStrongPower = 10000;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // The room's launch: the target (null: aimless), the start velocity
    // and the offset the missile is moved by.
    void Launch(cGameObj* target, const D3DXVECTOR4& velocity, const D3DXVECTOR4& offset);
    // The distance factor of a launch distance: 0 at 100 or nearer, 1 at 400 or beyond.
    static float DistanceFactor(float distance);

    cAtHit* Attack() const;
    cGameObj* Target() const;

    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    // The unit direction it flies by (its up axis) and the last heading.
    D3DXVECTOR3 up{0.0f, 1.0f, 0.0f};
    D3DXVECTOR3 heading{0.0f, 1.0f, 0.0f};
    D3DXVECTOR4 previousPosition{0.0f, 0.0f, 0.0f, 1.0f};
    float distanceFactor = 0.0f;
    float speed = 0.0f;
    float acceleration = 0.0f;
    float timer = 0.0f;
    std::uint32_t aimless = 0;
    std::uint32_t hitLatch = 0;
    std::uint32_t effectBank = 0;
    std::int32_t explosions = 0;
    cObjRef target;
    cObjRef companion;

private:
    void ActWait();
    void ActFlight();
    void FlightStep();
    void SetAttack();

    cObjMemberCache<cAtHit, ObjMem::AtHit, 1> attack_;
};
