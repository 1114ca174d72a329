#pragma once
// A damage block a room script raises (gm0405, gm0406): Rise moves it up
// by a height at a speed and it stops there; gm0406 also hums and glows.
// A rise that cannot arrive (no speed, or moving away from its end) stops
// at once.
//
// Actions: 0 idle, 1 rise, 2 stop (the attack off).

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cAtHit;

class gm0405 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50405, kIdGm0406 = 0x50406;
    static constexpr int kAttackType = 372, kAttackPower = 50;
    enum eAction : std::int32_t { kActionIdle, kActionRise, kActionStop, kActionCount };
    static constexpr std::int32_t kStepRisen = 2;

    int Init() override;
    void Update() override;

    void Rise(float speed, float height);
    void StartStop();
    cAtHit* Attack() const;

    float riseSpeed = 0.0f;
    float currentStep = 0.0f;
    float riseHeight = 0.0f;
    float baseHeight = 0.0f;
    std::int32_t attackEnabled = 0;
    std::int32_t counter = 0;
    cHitScr* collisionMesh = nullptr;

private:
    void ExecIdle();
    void ExecRise();
    void ExecStop();
};
