#pragma once
// Effect type 4: an effect model whose bones follow the particle's path
// like the segments of a snake. Bone 0 takes the particle's placement every
// frame; at each whole step of the counter every further bone takes the
// placement the bone before it had, shifted by a fixed random offset per
// bone. The model draws with the objects.

#include "esp/type/EspEffectModel.h"

class EspModelChain : public EspEffectModel {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override {}
    void Release() override;

    std::uint32_t boneCount = 0;
    D3DXMATRIX* boneMatrices = nullptr; // index 0 newest
    D3DXVECTOR3* boneOffsets = nullptr; // only with a scatter range
    D3DXVECTOR4 lastHeadPosition{0, 0, 0, 0};
    std::int32_t callId = 0;
    D3DXVECTOR4 scatterRange{0, 0, 0, 1};
    float stepCounter = 0.0f;
    float previousStepCounter = 0.0f;

private:
    // The placement of the head at `at` heading along d.
    void HeadPlacement(D3DXMATRIX* out, const D3DXVECTOR3& at, const D3DXVECTOR3& d) const;
    void WriteBones();
};
