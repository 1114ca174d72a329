#pragma once
// The perching bird (et0120): present only near the camera and in its view
// (the ambient birds' rule), it perches until a key-3 marker lands within
// 5 units across, the player comes within 30 or a marker holds it; then it
// takes off and flies between random points near its home height. Placed
// with second variant 1 it hangs still until the player is within 10, then
// dives at it for 60 frames with an attack sphere.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cColck;

class et0120 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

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
    cColck* Query(int n) const;

    float presence = 0.0f;
    float colourAlpha = 1.0f;
    std::int32_t effectsOn = 0;
    std::int32_t forceVisible = 0;
    D3DXVECTOR4 scarePoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 flightDir{0.0f, 0.0f, 1.0f, 0.0f};
    D3DXVECTOR4 flightTarget{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 homePos{0.0f, 0.0f, 0.0f, 1.0f};
    float timer = 0.0f;
    float speedFactor = 1.0f;
    std::int32_t waiting = 0;
    std::int32_t retired = 0;

private:
    bool Step();
    void Play(const char* path, float blend);
};
