/*
 * Finds the bone the player grabs, or null for an out-of-range or unset slot, and where the player
 * stands.
 */
#include "enemy/em00d0.h"

#include "enemy/LinkedPartnerRules.h"

const cModelNode* em00d0::GrabNode()
{
    const auto i = static_cast<std::uint32_t>(grabNodeIndex);
    if (i >= static_cast<std::uint32_t>(kGrabNodes) || grabNodes[i] < 0)
        return nullptr;
    return GetBone(grabNodes[i]);
}

int em00d0::GrabStandPoint(D3DXVECTOR4* position, float* yaw)
{
    PartnerStandPoint(*this, side, position, yaw);
    return 1;
}
