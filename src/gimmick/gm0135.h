#pragma once
// The ceiling debris gm0135, gm013c and gm013d of em0100's room: made where
// they fall, they drop straight down to the ground under them and stay
// there as a surface to stand on. Least form: the fall and the landing,
// logged. The other ids of the same catalogue class are the generic game
// object.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class gm0135 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50135, kIdB = 0x5013c, kIdC = 0x5013d;
    // The fall's gain a frame and its most, and how far below its feet a
    // frame's probe reaches beyond the step.
    static constexpr float kGravity = 0.05f, kMostFall = 3.0f, kProbeMargin = 0.5f;

    static bool IsDebris(std::uint32_t id) { return id == kId || id == kIdB || id == kIdC; }

    void Update() override;
    // The point it is aimed at, stored; its yaw turned toward it.
    void AimAt(const D3DXVECTOR4& point);

    float fallSpeed = 0.0f;
    std::int32_t landed = 0;
    D3DXVECTOR4 aimPoint{0.0f, 0.0f, 0.0f, 1.0f};
};

// A debris object of the three ids, or null.
gm0135* AsDebris(cObj* object);
