#pragma once
// The effect holder (et0012) an enemy shows above its head while one of its
// states lasts (the stun star): made, placed and retired by its holder,
// which calls Start every frame; the first call starts CORE effect 22.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0012 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60012;
    static constexpr int kEffect = 22;

    // The placeholder model (0 without it), hidden.
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    // Follows its parent, unless objects are frozen.
    void PostUpdate() override;
    void Release() override;

    // The matrices; the effect started by the first call only.
    void Start();
    // The stun marker's hook: Start on a holder just made (an object of
    // another id is left alone; one of another class is only counted).
    static void StartMarker(cObj* marker);
    // Hook starts since the program began (tests).
    static int StartCount();

    int started = 0;
    int spare = 0;
};
