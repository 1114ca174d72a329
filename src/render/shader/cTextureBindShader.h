#pragma once
// A program-less shader with two sampler slots, through which binders bind
// one texture beyond their material's: slot 2 at s13 (point filtered),
// slot 1 at s14 (linear).

#include "hw/graphic/HwShader.h"
#include "hw/graphic/cSamplerState.h"

#include <cstdint>

class cTextureBank;

class cTextureBindShader : public Hw::cShader {
public:
    static constexpr std::int32_t kSlot1Register = 14;
    static constexpr std::int32_t kSlot2Register = 13;

    static cTextureBindShader& Instance();

    // Slot 1: s14, linear, wrap; slot 2: s13, point, wrap, anisotropy 1.
    void SetupSamplers();
    // Texture `index` of `bank` on the slot with the slot's own states.
    int BindTexture1(const cTextureBank* bank, std::uint32_t index);
    int BindTexture2(const cTextureBank* bank, std::uint32_t index);

    const cSamplerState& Slot1() const { return slot1_; }
    const cSamplerState& Slot2() const { return slot2_; }

private:
    cSamplerState slot1_;
    cSamplerState slot2_;
};

// The library's screen-sized target, copied, through slot 2 (s13).
int BindScreenTargetAt13();
