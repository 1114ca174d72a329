#pragma once
// The em00d0 grab enemy in least form until its family exists: what the
// player's grabs by it (363, 364) read of it, its grab nodes and the
// player's stand point.

#include "enemy/LinkedPartnerRules.h"
#include "enemy/cStandInEnemy.h"

#include <cstdint>

class cModelNode;

class em00d0 : public cStandInEnemy, public cLinkedPartnerOps {
public:
    using cStandInEnemy::cStandInEnemy;
    static constexpr std::uint32_t kId = 0x200d0;
    static constexpr int kGrabNodes = 4;

    // The node of grabNodes at the index word, or null: an index outside
    // the table holds no one.
    const cModelNode* GrabNode() override;
    // The point 83 ahead and 1 up, turned by -120 degrees for side 1 and
    // +120 for side 2, with the yaw that faces back to em00d0 (always 1).
    int GrabStandPoint(D3DXVECTOR4* position, float* yaw) override;

    // Bone ids of the grab nodes (-1: none).
    std::int32_t grabNodes[kGrabNodes] = {-1, -1, -1, -1};
    std::int32_t grabNodeIndex = -1;
    std::int32_t side = 0;
};
