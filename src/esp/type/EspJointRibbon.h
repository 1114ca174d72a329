#pragma once
// Effect type 29: a ribbon laid along the parent model's bones, through a
// run of consecutive bones from the part number, or between the part
// number's bone and a second chosen bone.

#include "esp/type/EspTrailRibbon.h"

class EspJointRibbon : public EspTrailRibbon {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;

    std::int32_t span = 0;       // bones in the run minus one
    std::int32_t secondBone = 0; // 0: the run; else the far bone

private:
    // The point o through the bone's world matrix; false without the bone.
    bool OnBone(int bone, const D3DXVECTOR3& o, D3DXVECTOR3* out) const;
};
