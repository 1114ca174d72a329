#pragma once
// The 3D sound test (et00f9): a sound source circling its start point at
// radius 10, once every 60 updates; variant 0 plays one cue of bank
// "gm0005" when made, variant 1 a cue of "pl0010" every 10 updates.

#include "obj/cObjMot.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et00f9 : public cCatalogueObj<cObjMot> {
public:
    using cCatalogueObj<cObjMot>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x600f9;
    static constexpr int kSteps = 60;
    static constexpr float kRadius = 10.0f;

    int Init() override;
    void Update() override;

    D3DXVECTOR4 start{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t angleCounter = 0;
    std::uint32_t updateCounter = 0;
    std::int32_t cues = 0;
};
