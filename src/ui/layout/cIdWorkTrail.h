#pragma once
// Type 7: a ribbon of the object's recent places, a sample of its edge
// every interval frames, the oldest falling off the end.

#include "ui/layout/cIdWorkBase.h"

class cIdWorkTrail : public cIdWorkBase {
public:
    static constexpr std::int32_t kMostSegments = 256;

    void Release() override;
    int BindNode(IdNodeRecord* node) override;
    void Update() override;
    int Draw() override;

    std::int32_t segments = 0;
    std::int32_t vertexCount = 0;
    std::int32_t interval = 0;
    float* positions = nullptr; // 3 a vertex
    float* uvA = nullptr;       // 2
    float* uvB = nullptr;       // 2
    float* colours = nullptr;   // 4
    float* lengths = nullptr;   // 1 a vertex pair, from the newest
    std::int32_t frameCounter = 0;
    std::int32_t samples = 0;
    std::uint32_t orientation = 0;

private:
    void FreeArrays();
    void Sample();
};
