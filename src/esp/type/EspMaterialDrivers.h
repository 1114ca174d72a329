#pragma once
// Effect types that draw nothing of their own and publish values into the
// effect manager's tables each frame: type 26 a force field that pulls,
// pushes or swirls the particles of the next frame; types 27 and 37 the
// values of a material slot that model materials read (scrolling layers,
// tiling, colour, strengths, a texture).

#include "esp/EspForceField.h"
#include "esp/EspMaterialSlots.h"
#include "esp/type/EspParticle.h"

// Type 26 (the published record is EspForceField).
class EspForceFieldEffect : public EspParticle {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override {}

    EspForceField record{};
    D3DXVECTOR3 localDirection{0, 0, 0};
};

// Wraps a scroll offset into [0, 1).
float EspWrapScroll(float v);

// Type 27: the oldest driver of the frame fills the whole slot.
class EspMaterialDriver : public EspParticle {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;

    // The slot values of this frame.
    void FillSlot(EspMaterialSlot* out) const;
    // The fields both writers fill alike: active, scalar 1, vectors D, E
    // and F, word 3.
    void FillShared(EspMaterialSlot* out) const;
    // The texture the slot takes (flags A bit 27), else null.
    const cTextureBank* SlotTexture(int* pattern) const;
    bool HiddenNow() const;
    // The common start of both writers: the primitive check, the generic
    // start, the slot and the scrolls at 0 with layer 0's speed.
    int StartSlot(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix,
                  const D3DXVECTOR4& rotation, std::uint32_t seed);

    std::int32_t slot = 0;
    int layers = 4; // scrolls advanced by the update
    float scroll[4][2] = {};
    float speed[4][2] = {};
};

// Type 37: the last scroll of the frame writes its fields of the slot
// (one scroll, layer 0).
class EspMaterialScroll : public EspMaterialDriver {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Draw() override;

    void FillScrollSlot(EspMaterialSlot* out) const;

    std::int32_t shaderType = 0;
};
