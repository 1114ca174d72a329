#pragma once
// The Direct3D state a command stream has set, as a backend replays it: the
// state commands land here, and a reset restores Direct3D's defaults with
// the new back buffer and automatic depth buffer bound.

#include "platform/gpu/GpuCommand.h"

#include <vector>

// What a command changed (the bits `cGpuStreamState::Apply` answers).
enum eGpuStateChange : unsigned {
    kGpuChangedTargets = 1u << 0,     // a render target or the depth surface
    kGpuChangedViewport = 1u << 1,
    kGpuChangedRenderState = 1u << 2, // a render state took another value
    kGpuChangedSampler = 1u << 3,     // a state of sampler slot `command.index` took another value
    kGpuChangedVertices = 1u << 4,    // the declaration or a stream
    kGpuChangedAll = (1u << 5) - 1,   // a reset
};

struct cGpuStreamState {
    static constexpr UINT kTargets = 4;
    static constexpr UINT kStreams = 16;
    static constexpr UINT kClipPlanes = 6;

    cGpuStreamState();

    // Takes the state commands (a reset among them); answers what changed,
    // 0 for every other command.
    unsigned Apply(const cGpuCommand& command);
    // Direct3D's defaults for the reset command's back buffer (`surface`)
    // and automatic depth buffer (`source`).
    void Reset(const cGpuCommand& command);
    // Lets go of every object the state names.
    void DropReferences();
    // The rectangles a clear with these `rects` (none: the whole viewport)
    // covers: each inside the viewport, empty ones left out.
    std::vector<RECT> ClearAreas(const std::vector<RECT>& rects) const;

    DWORD renderStates[kGpuRenderStateCount];
    DWORD samplerStates[kGpuSamplerSlots][kGpuSamplerStateCount];
    bool autoDepth = false;
    cGpuRef<IDirect3DBaseTexture9> textures[kGpuSamplerSlots];
    cGpuRef<IDirect3DSurface9> targets[kTargets];
    cGpuRef<IDirect3DSurface9> depth;
    cGpuRef<IDirect3DSurface9> backBuffer;
    D3DVIEWPORT9 viewport{};
    cGpuRef<cGpuShader> vertexShader, pixelShader;
    cGpuRef<IDirect3DVertexDeclaration9> declaration;
    cGpuRef<cGpuBuffer> streams[kStreams];
    UINT streamOffsets[kStreams] = {};
    UINT streamStrides[kStreams] = {};
    cGpuRef<cGpuBuffer> indices;
    float clipPlanes[kClipPlanes][4] = {};
};
