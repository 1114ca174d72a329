/*
 * Folds seven sampler states into one 32-bit key with one bit per known value. Each setter stores
 * its value and then rebuilds the whole key from all seven fields.
 */
#include "hw/graphic/cSamplerState.h"

namespace {

std::uint32_t FilterBits(std::int32_t v, unsigned shift)
{
    // The range check also bounds the shift: value 2 at shift 4 sets bit 6.
    return v >= 0 && v <= 3 ? 1u << (shift + static_cast<unsigned>(v)) : 0u;
}

std::uint32_t AddressBits(std::int32_t v, unsigned shift)
{
    // Values start at 1, hence the subtraction: value 3 at shift 17 sets bit 19.
    return v >= 1 && v <= 5 ? 1u << (shift + static_cast<unsigned>(v - 1)) : 0u;
}

std::uint32_t AnisotropyBits(std::int32_t v)
{
    switch (v) {
    case 1: return 1u << 27;
    case 2: return 1u << 28;
    case 4: return 1u << 29;
    case 8: return 1u << 30;
    case 16: return 1u << 31;
    default: return 0;
    }
}

} // namespace

int cSamplerState::Reset()
{
    index = -1;
    minFilter = mipFilter = magFilter = 1;
    addressU = addressV = addressW = 1;
    maxAnisotropy = 1;
    return 1;
}

std::uint32_t cSamplerState::KeyOf(std::int32_t minF, std::int32_t mipF, std::int32_t magF, std::int32_t u,
                                   std::int32_t v, std::int32_t w, std::int32_t anisotropy)
{
    // The groups must not overlap: filters use bits 0-11, addresses 12-26 and anisotropy 27-31,
    // which fills the word. All seven states at 1 give 0x08421222.
    return FilterBits(minF, 0) | FilterBits(mipF, 4) | FilterBits(magF, 8) | AddressBits(u, 12) |
           AddressBits(v, 17) | AddressBits(w, 22) | AnisotropyBits(anisotropy);
}

void cSamplerState::UpdateKey()
{
    key = KeyOf(minFilter, mipFilter, magFilter, addressU, addressV, addressW, maxAnisotropy);
}

void cSamplerState::SetMinFilter(std::int32_t v) { minFilter = v; UpdateKey(); }
void cSamplerState::SetMipFilter(std::int32_t v) { mipFilter = v; UpdateKey(); }
void cSamplerState::SetMagFilter(std::int32_t v) { magFilter = v; UpdateKey(); }
void cSamplerState::SetAddressU(std::int32_t v) { addressU = v; UpdateKey(); }
void cSamplerState::SetAddressV(std::int32_t v) { addressV = v; UpdateKey(); }
void cSamplerState::SetAddressW(std::int32_t v) { addressW = v; UpdateKey(); }
void cSamplerState::SetMaxAnisotropy(std::int32_t v) { maxAnisotropy = v; UpdateKey(); }
