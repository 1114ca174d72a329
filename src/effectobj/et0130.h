#pragma once
// The animated prop that leaves (et0130): it idles until the player's
// point 1.5 above its root comes within 2.5, then plays its leave motion,
// fades out and stays inactive.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0130 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60130;
    static constexpr float kNearSq = 6.25f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    void CheckNear();
    void CheckNone() {}
    void ExecIdle();
    void ExecLeave();

    float colourAlpha = 1.0f;
};
