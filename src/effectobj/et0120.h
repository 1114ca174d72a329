#pragma once
// The perching bird (et0120): present only near the camera and in its view
// (the ambient birds' rule), it perches until a key-3 marker lands within
// 5 units across, the player comes within 30 or a marker holds it; then it
// takes off and flies between random points near its home height. Placed
// with second variant 1 it hangs still until the player is within 10, then
// dives at it for 60 frames with an attack sphere.

#include "effectobj/AmbientAnimal.h"

#include <cstdint>

class cAtHit;

class et0120 : public cAmbientAnimal {
public:
    using cAmbientAnimal::cAmbientAnimal;

    static constexpr std::uint32_t kId = 0x60120;
    static constexpr int kScareKey = 3;
    static constexpr int kDiveAttack = 330, kDivePower = 100;

    int Init() override;
    void CreateChildren() override { SetMeshFlag10(1); }
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}
    void Release() override;

    void CheckDisturb();
    void CheckNone() {}
    void ExecPerch();
    void ExecTakeOff();
    void ExecFly();
    void ExecDive();
    void ExecVanish();

    void PickFlightTarget();
    void FlyStep();
    int IsFlightBlocked();
    void SetDiveAttack();

    cAtHit* Attack() const;

    D3DXVECTOR4 scarePoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 flightDir{0.0f, 0.0f, 1.0f, 0.0f};
    D3DXVECTOR4 flightTarget{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 homePos{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t waiting = 0;
};
