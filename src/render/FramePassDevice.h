#pragma once
// The render pass list's device over the frame's render targets, the
// screen quads, the screen shaders and the model shader library.

#include "render/cRenderPassDevice.h"

cRenderPassDevice& FramePassDevice();
