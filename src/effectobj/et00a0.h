#pragma once
// The rig a riding light bar follows (et00a0). Least form: it keeps the
// motion asked of it and its speed, and answers its bone point as the
// offset in its own frame.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et00a0 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x600a0;

    int Init() override { return 1; }
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override { UpdateMatrices(); }

    void PlayMotion(int motionNumber, float startFrame)
    {
        playedMotion = motionNumber;
        motionFrame = startFrame;
    }
    void SetSpeed(float speed) { motionSpeed = speed; }
    // The offset in the frame of the path's bone: here its own frame.
    D3DXVECTOR4 GetBonePoint(const D3DXVECTOR4& offset);

    std::int32_t playedMotion = -1;
    float motionFrame = 0.0f;
    float motionSpeed = 0.0f;
};

// The object as a rig, or null.
et00a0* AsEt00a0(cObj* object);
