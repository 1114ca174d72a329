#pragma once
// gm0000: a test object circling the world origin at the distance it was
// placed, bobbing and rocking, turned along its circle. With the test-object
// keys of the developer settings on, key 84 switches it off and on (it keeps
// circling while off).

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0000 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50000;
    static constexpr int kToggleKey = 84;
    enum eAction : int { kActionStart = 0, kActionOrbit = 1 };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}

    void Start();
    void Orbit();

    D3DXVECTOR4 orbitCentre{0.0f, 0.0f, 0.0f, 1.0f};
    // Euler angles; only y (the orbit angle, radians) moves.
    D3DXVECTOR4 orbitRotation{0.0f, 0.0f, 0.0f, 0.0f};
    float orbitRadius = 0.0f;
    // Degrees a frame.
    float angularSpeed = 0.0f;
    float turnTimer = 0.0f;
    float bobTimer = 0.0f;
    // Degrees.
    float bobPhase = 0.0f;
    float bobSpeed = 0.0f;
    D3DXVECTOR4 previousAngles{0.0f, 0.0f, 0.0f, 0.0f};
    // Key 84 toggles the object (read from the developer settings at Init).
    bool toggleKey = false;
};
