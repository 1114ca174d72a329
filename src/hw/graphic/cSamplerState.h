#pragma once
// One named sampler of one shader: its sampler index and the seven states
// it applies, with a key that stands for the states so that an unchanged
// sampler is not set again.

#include <cstdint>

class cSamplerState {
public:
    cSamplerState() = default;

    // Index -1 and every state 1; returns 1.
    int Reset();

    void SetMinFilter(std::int32_t v);
    void SetMipFilter(std::int32_t v);
    void SetMagFilter(std::int32_t v);
    void SetAddressU(std::int32_t v);
    void SetAddressV(std::int32_t v);
    void SetAddressW(std::int32_t v);
    void SetMaxAnisotropy(std::int32_t v);

    // The key of seven states: one bit per known value of each state; a
    // value outside its list adds no bit.
    static std::uint32_t KeyOf(std::int32_t minFilter, std::int32_t mipFilter, std::int32_t magFilter,
                               std::int32_t addressU, std::int32_t addressV, std::int32_t addressW,
                               std::int32_t maxAnisotropy);

    std::int32_t index = 0; // -1 = none; 0..15 pixel, 16 first vertex sampler, 256.. as the device numbers them
    std::uint32_t key = 0;
    std::int32_t minFilter = 1;
    std::int32_t mipFilter = 1;
    std::int32_t magFilter = 1;
    std::int32_t addressU = 1;
    std::int32_t addressV = 1;
    std::int32_t addressW = 1;
    std::int32_t maxAnisotropy = 1;

private:
    void UpdateKey();
};
