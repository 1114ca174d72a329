#include "enemy/em00d0.h"

#include "enemy/cLinkedPartnerOps.h"

const cModelNode* em00d0::GrabNode()
{
    const auto i = static_cast<std::uint32_t>(grabNodeIndex);
    if (i >= static_cast<std::uint32_t>(kGrabNodes) || grabNodes[i] < 0)
        return nullptr;
    return GetBone(grabNodes[i]);
}

void em00d0::GetPlayerStandPoint(D3DXVECTOR4* position, float* yaw)
{
    PartnerStandPoint(*this, side, position, yaw);
}
