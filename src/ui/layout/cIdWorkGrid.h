#pragma once
// Type 4: a quad cut into columns x rows cells that burst apart from a
// centre once the object plays (after its start delay), each cell flying
// off with its own spin, damping, gravity and drift.

#include "ui/layout/cIdWorkBase.h"

class cIdWorkGrid : public cIdWorkBase {
public:
    // Columns or rows when the node gives 0 or less; above the most, the
    // object is refused.
    static constexpr int kDefaultCells = 10;
    static constexpr int kMostCells = 64;

    struct cCell {
        float x, y;
        float vx, vy;
        float rotation[3];
        float spin[3];
        float u, v;
        float driftX, driftY;
        float uv[16];
        std::int32_t delay;
        std::uint32_t launched;
    };

    void Release() override;
    // 0 (nothing bound) for a grid above kMostCells columns or rows.
    int BindNode(IdNodeRecord* node) override;
    void Update() override;
    int Draw() override;

    // The cells back in their places, and the burst parameters from the
    // node.
    void ResetCells();
    void SetGravity();

    float burstCentre[4] = {};
    float gravity[3] = {};
    cCell* cells = nullptr;
    std::int32_t cellCount = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    float burstRadius = 0.0f;
    float radiusSpeed = 0.0f;
    float launchSpeed = 0.0f;
    float spin = 0.0f;
    float velocityDamping = 0.0f;
    float spinDamping = 0.0f;
    std::int32_t maxLaunchDelay = 0;
    std::uint32_t prevBurst = 0;
    std::int32_t startDelay = 0;

private:
    void FreeCells();
};
