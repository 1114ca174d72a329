/*
 * Keeps a copy of the Direct3D state that a command stream builds up. Apply stores the payload of
 * one state command and answers with bits telling which group changed, so the caller can limit
 * what it updates. A reset command goes through Reset, which drops the old references, restores
 * the defaults and binds the new back and depth buffers. ClearAreas derives the rectangles of a
 * clear from the stored viewport and changes nothing.
 */
#include "platform/gpu/GpuStreamState.h"

#include "platform/gpu/GpuDevice.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads `autoDepth`, because a default render state can depend on it; the flag must be set before
// this runs.
void DefaultStates(cGpuStreamState* s)
{
    for (DWORD state = 0; state < kGpuRenderStateCount; ++state) {
        s->renderStates[state] = GpuDefaultRenderState(state, s->autoDepth);
    }
    for (auto& sampler : s->samplerStates) {
        for (DWORD state = 0; state < kGpuSamplerStateCount; ++state) {
            sampler[state] = GpuDefaultSamplerState(state);
        }
    }
}

} // namespace

cGpuStreamState::cGpuStreamState()
{
    // The two state arrays have no initialisers and get their first values here. `autoDepth` is
    // already false from its own initialiser.
    DefaultStates(this);
}

void cGpuStreamState::DropReferences()
{
    for (auto& texture : textures) {
        texture = nullptr;
    }
    for (auto& target : targets) {
        target = nullptr;
    }
    depth = backBuffer = nullptr;
    vertexShader = pixelShader = nullptr;
    declaration = nullptr;
    for (auto& stream : streams) {
        stream = nullptr;
    }
    indices = nullptr;
}

void cGpuStreamState::Reset(const cGpuCommand& c)
{
    DropReferences();
    // Must come before DefaultStates, which would otherwise pick defaults by the previous reset's
    // flag.
    autoDepth = c.params.EnableAutoDepthStencil != 0;
    DefaultStates(this);
    // The back buffer is held twice: targets[0] can be replaced by SetRenderTarget, while
    // `backBuffer` stays until the next reset or DropReferences.
    backBuffer = targets[0] = c.surface.get();
    depth = c.source.get();
    viewport = {0, 0, c.params.BackBufferWidth, c.params.BackBufferHeight, 0.0f, 1.0f};
    std::memset(streamOffsets, 0, sizeof(streamOffsets));
    std::memset(streamStrides, 0, sizeof(streamStrides));
    std::memset(clipPlanes, 0, sizeof(clipPlanes));
}

std::vector<RECT> cGpuStreamState::ClearAreas(const std::vector<RECT>& rects) const
{
    const RECT view = {static_cast<std::int32_t>(viewport.X), static_cast<std::int32_t>(viewport.Y),
                       static_cast<std::int32_t>(viewport.X + viewport.Width),
                       static_cast<std::int32_t>(viewport.Y + viewport.Height)};
    std::vector<RECT> areas;
    // An empty list means the whole viewport. A list whose rectangles all miss the viewport gives
    // an empty result instead, so nothing is cleared.
    if (rects.empty()) {
        areas.push_back(view);
    }
    for (const RECT& r : rects) {
        // With a 640x480 viewport at the origin, (600, 400, 700, 500) becomes (600, 400, 640,
        // 480). A rectangle from 700 to 800 gets left 700 and right 640, and the test below drops
        // it.
        const RECT clipped = {std::max(r.left, view.left), std::max(r.top, view.top), std::min(r.right, view.right),
                              std::min(r.bottom, view.bottom)};
        if (clipped.left < clipped.right && clipped.top < clipped.bottom) {
            areas.push_back(clipped);
        }
    }
    return areas;
}

unsigned cGpuStreamState::Apply(const cGpuCommand& c)
{
    switch (c.type) {
    case eGpuCommand::Reset:
        Reset(c);
        return kGpuChangedAll;
    case eGpuCommand::SetRenderTarget:
        if (c.index >= kTargets) {
            return 0;
        }
        targets[c.index] = c.surface.get();
        return kGpuChangedTargets;
    case eGpuCommand::SetDepthStencil:
        depth = c.surface.get();
        return kGpuChangedTargets;
    case eGpuCommand::SetViewport:
        viewport = c.viewport;
        return kGpuChangedViewport;
    case eGpuCommand::SetRenderState:
        // Bounds come first, as the index is used right after. Setting the value already held
        // answers 0, which spares the caller a needless update.
        if (c.index >= kGpuRenderStateCount || renderStates[c.index] == c.value) {
            return 0;
        }
        renderStates[c.index] = c.value;
        return kGpuChangedRenderState;
    case eGpuCommand::SetSamplerState:
        if (c.index >= kGpuSamplerSlots || c.index2 >= kGpuSamplerStateCount ||
            samplerStates[c.index][c.index2] == c.value) {
            return 0;
        }
        samplerStates[c.index][c.index2] = c.value;
        return kGpuChangedSampler;
    case eGpuCommand::SetTexture:
        if (c.index < kGpuSamplerSlots) {
            // Textures, shaders, indices and clip planes are stored but answer 0, since no change
            // bit stands for them; the caller has to read them from the state.
            textures[c.index] = c.texture.get();
        }
        return 0;
    case eGpuCommand::SetVertexShader:
        vertexShader = c.shader.get();
        return 0;
    case eGpuCommand::SetPixelShader:
        pixelShader = c.shader.get();
        return 0;
    case eGpuCommand::SetVertexDeclaration:
        declaration = c.declaration.get();
        return kGpuChangedVertices;
    case eGpuCommand::SetStreamSource:
        if (c.index >= kStreams) {
            return 0;
        }
        // Reported as changed even when the same buffer, offset and stride are set again.
        streams[c.index] = c.buffer.get();
        streamOffsets[c.index] = c.value;
        streamStrides[c.index] = c.value2;
        return kGpuChangedVertices;
    case eGpuCommand::SetIndices:
        indices = c.buffer.get();
        return 0;
    case eGpuCommand::SetClipPlane:
        // A plane takes four floats (16 bytes); with fewer, the previous plane stays.
        if (c.index < kClipPlanes && c.floats.size() >= 4) {
            std::memcpy(clipPlanes[c.index], c.floats.data(), sizeof(clipPlanes[0]));
        }
        return 0;
    default:
        return 0;
    }
}
