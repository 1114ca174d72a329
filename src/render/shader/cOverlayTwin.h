#pragma once
// The overlay twins: Efs07 variants that no shader id reaches. The model draw
// pass draws every batch of a marked mesh a second time through one of them;
// a twin takes its textures from the batch's own variant and material,
// builds a material of its own and binds it through the table variant of
// its class.

#include "render/shader/cModelShaderVariant.h"

class cOverlayTwin : public cModelShaderTableVariant {
public:
    // `normal`: the BXNXX twin (four textures), else the BXXXX twin (three).
    cOverlayTwin(const ModelShaderDesc::cModelShaderDesc& desc, bool normal)
        : cModelShaderTableVariant(desc), mNormal(normal)
    {
    }
    // The class's Create; the twin then binds no material texture itself.
    int Create() override;
    void BindConstants(const std::uint8_t* material) override;

    static constexpr std::int32_t kDefaultTexture = static_cast<std::int32_t>(0x80000007u);
    static constexpr std::int32_t kOverlayTexture = static_cast<std::int32_t>(0x8000000Cu);
    static constexpr std::int32_t kMagTexture = static_cast<std::int32_t>(0x8000000Bu);

    // The batch's own variant, set by cModelShaderLib::SelectOverlayTwin.
    cModelShaderVariant* mBaseVariant = nullptr;

private:
    bool mNormal;
};

namespace OverlayTwins {
cOverlayTwin& BXXXX();
cOverlayTwin& BXNXX();
// BXXXX, then BXNXX; results ignored.
void CreateAll();
void ReleaseAll();
} // namespace OverlayTwins
