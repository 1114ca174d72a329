#pragma once
// The shadow receiver pass's matrix upload, by the variant's vertex input mask.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cModelShaderVariant;

namespace ShadowMatrixBit {
constexpr std::uint32_t kWorldViewProjection = 1; // c24
constexpr std::uint32_t kWorldView = 2;           // c20
constexpr std::uint32_t kWorld = 4;               // c16
constexpr std::uint32_t kInverseWorldView = 8;    // c28
} // namespace ShadowMatrixBit

// The shared matrices the variant's mVertexInputMask names, each transposed,
// with the current view; nothing for the skinned mask 0x80000000.
void UploadShadowPassMatrices(const cModelShaderVariant& v, const D3DXMATRIX& world);
// The same for a mask.
void UploadPassMatrices(std::uint32_t mask, const D3DXMATRIX& world);
