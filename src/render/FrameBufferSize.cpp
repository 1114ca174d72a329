/*
 * Reads the scene target's size on every call, so a size kept from before RecreateRenderTargets
 * may no longer match.
 */
#include "render/FrameBufferSize.h"

#include "render/FrameTargets.h"
#include "render/Graphic.h"

std::int32_t GetFrameBufferWidth()
{
    return static_cast<std::int32_t>(FrameTargets().sceneTarget.GetWidth());
}

std::int32_t GetFrameBufferHeight()
{
    return static_cast<std::int32_t>(FrameTargets().sceneTarget.GetHeight());
}

int RecreateRenderTargets()
{
    Graphic::OnDeviceReset();
    return 1;
}
