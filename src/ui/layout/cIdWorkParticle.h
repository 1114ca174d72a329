#pragma once
// Types 0xfe and 0xff: a particle an emitter spawned. It flies from its
// node's base position with the node's velocity, drag, spin and growth over
// its lifetime (the emitter block's, 0 for endless), carried by the
// emitter's world matrix of the frame it was born in.

#include "ui/layout/cIdWorkBase.h"

class cIdWorkParticle : public cIdWorkBase {
public:
    // Converging motion runs at most this many frames when it is set up.
    static constexpr std::uint32_t kMaxPrerunFrames = 65535;

    void Update() override;

    void Setup(int index, int fromType5);
    void InitMotion();
    // Runs the motion forward over the lifetime and turns it back, so the
    // particle flies to where it started.
    void InitRadialMotion();
    // 0 once the particle has retired.
    int UpdateLife();

    float rotationSpeed[3] = {};
    float growth[2] = {};
    float acceleration[3] = {};
    std::int32_t spawnIndex = 0;
    std::uint32_t fromType5 = 0;
    D3DXVECTOR4 particlePosition{0, 0, 0, 1};
    D3DXVECTOR4 lifeRotation{0, 0, 0, 1};
    D3DXVECTOR4 lifeScale{1, 1, 1, 1};
    D3DXMATRIX spawnMatrix;
};
