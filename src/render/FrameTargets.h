#pragma once
// The frame's render targets: the fixed set of off-screen targets the render
// pass list and the screen filters draw into, created by graphics start-up
// (Graphic.h) and recreated at the new frame size after a settings-change
// reset. Also the pass list's frame words that start-up clears.

#include "hw/graphic/cTargetTexture.h"

#include <cstdint>

struct cFrameTargets {
    static constexpr int kFilterChain = 5;
    static constexpr int kToneReadbacks = 4;
    static constexpr int kLayerTargets = 16;
    static constexpr int kLayerReadbacks = 4; // the first four (256 x 256) keep a system-memory copy
    static constexpr int kMirrorTargets = 3;
    static constexpr int kCubeTargets = 16;
    static constexpr std::int32_t kFilterWidth = 320;
    static constexpr std::int32_t kFilterHeight = 176;
    static constexpr std::int32_t kToneSize = 8;
    static constexpr std::int32_t kSpareSize = 256;
    static constexpr std::int32_t kCubeSize = 32;

    // Group 1.
    cTargetTexture sceneTarget;
    cTargetTexture sceneResolveTarget; // only with multisampling
    cTargetTexture* sceneTexture = nullptr;
    // Group 2.
    cTargetTexture filterTarget;
    cTargetTexture filterChain[kFilterChain];
    cFloatTargetTexture sceneDepthTarget;
    cFloatTargetTexture auxDepthTarget;
    cFloatTargetTexture shadowDepthTarget;
    cFloatTargetTexture sourceDepthTarget;
    // Group 3.
    cTargetTexture screenCopyA;
    cTargetTexture prevScreen;
    cTargetTexture screenCopy;
    cTargetTexture prevScreenAlt; // made on demand by the afterimage pass
    // The previous-screen target and whether it is the alternate one.
    cTargetTexture* previousScreen = nullptr;
    int previousScreenAlternate = 0;
    // Group 4.
    cTargetTexture toneTarget;
    Hw::cLockableTexture toneReadback[kToneReadbacks];
    // Groups 5 and 6.
    cTargetSourceTexture layerTargets[kLayerTargets];
    cTargetSourceTexture layerFloatTargets[kLayerTargets];
    // Group 7.
    cTargetSourceTexture sourceTarget;
    cTargetSourceTexture mirrorTargets[kMirrorTargets];
    // Group 8.
    cTargetTexture spareTarget;
    cCubeTargetTexture cubeTargets[kCubeTargets];
    // Group 9.
    cTargetTexture sceneInfoTarget;
    cTargetTexture ssaoTarget;

    // Size of layer target i (groups 5 and 6): 4 of 256, 4 of 128, 8 of 64.
    static std::int32_t LayerSize(int i) { return i < 4 ? 256 : i < 8 ? 128 : 64; }
};

cFrameTargets& FrameTargets();

// Words of the render pass list that graphics start-up clears.
struct cFramePassWords {
    std::int32_t mirrorClipActive = 0;
    std::int32_t zPrepassActive = 0;
    std::int32_t captureScreen = 0;
    std::int32_t captureFrozen = 0;
    // Set while a pass draws through a reflecting view (winding mirrored)
    // and while the two special buffer passes draw; the mesh passes read them.
    std::int32_t mirroredPass = 0;
    std::int32_t specialPass = 0;
    std::int32_t secondSpecialPass = 0;
};

cFramePassWords& FramePassWords();
