#pragma once
// The trap gm0364: it bursts once when the player comes within its radius
// (its meshes gone, an effect thrown away from the player); its attack box
// stays set every frame.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class EspHandle;

class gm0364 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50364;
    enum eAction : std::int32_t { kActIdle = 0, kActBurst = 1, kActionCount = 2 };

    int Init() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void ExecIdle() override;
    void ExecBurst();
    int IsPlayerNear() const;

    cAtHit* Attack() const;
    EspHandle* Effect() const;

    float triggerRadius = 10.0f;
    std::int32_t bursts = 0;
};
