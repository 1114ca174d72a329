#pragma once
// em0607, the set piece em0600 places beside em0605: a collision mesh that
// moves with its 20a motion's root motion.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cEnemyObj.h"

#include <cstdint>

class cHitScr;

class em0607 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em0607::*)();
    static constexpr std::uint32_t kId = 0x20607;
    enum : std::int32_t { kActPlay, kActVanish, kActions };

    em0607(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}

    void StartVanish() { SetAction(kModeNormal, kActVanish, 0, 0); }
    void ActPlay();
    void ActVanish();

    cHitScr* collisionMesh = nullptr;
    float vanish = 0.0f;
};

em0607* AsEm0607(cObj* object);
