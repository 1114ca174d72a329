#pragma once
// Sizes and projections used across the game: the render-target size, the
// frame size kept by graphics start-up, the 1280 x 720 orthographic space
// and the perspective of the logical aspect.

#include "platform/math/D3DXMath.h"

#include <cstdint>

namespace Graphic {

constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;

std::int32_t GetRenderTargetWidth();
std::int32_t GetRenderTargetHeight();
std::int32_t GetFrameWidth();
std::int32_t GetFrameHeight();
// Frame height of a frame width: (w / 16) x 9.
constexpr std::int32_t FrameHeightOf(std::int32_t width)
{
    return width / 16 * 9;
}

// Left 0, right 1280, bottom 720, top 0.
D3DXMATRIX* MatrixOrtho1280x720(D3DXMATRIX* out, float zn, float zf);
// Aspect = logical width / logical height.
D3DXMATRIX* MatrixPerspectiveLogical(D3DXMATRIX* out, float fovy, float zn, float zf);

} // namespace Graphic
