#pragma once
// Room 0x5a0's fading overlay: StartFade(n) brings it in over n frames
// (full on the n-th update), Stop hides it; while FollowPlayer is set it
// stands where the player stands.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class gm056b : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5056b;

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    void StartFade(float frames);
    void Stop();

    std::uint32_t followPlayer = 0;
    float fadeFrames = 0.0f;
    float FadeValue = 0.0f;
    std::uint32_t spare = 0;
};

// The object as that class, or null.
gm056b* AsGm056b(cObj* object);
