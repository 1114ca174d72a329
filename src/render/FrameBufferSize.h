#pragma once
// The frame buffer's size as game code asks for it, and the recreation of
// the render targets after a device reset.

#include <cstdint>

// Width and height of the scene target (0 before graphics start-up).
std::int32_t GetFrameBufferWidth();
std::int32_t GetFrameBufferHeight();
// The frame-size targets and their textures made again; answers 1.
int RecreateRenderTargets();
