/*
 * Checks that the shared pass device hands out the addresses of the global frame targets, so that
 * a pass asking by name and index reaches the same objects as code that goes through
 * FrameTargets(). An index outside an array has to give null and not a neighbouring target.
 */
#include "render/FramePassDevice.h"

#include "render/FrameTargets.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePassDevice, NamesTheFrameTargetsAndRefusesIndexesOutsideThem)
{
    cRenderPassDevice& device = FramePassDevice();
    cFrameTargets& t = FrameTargets();
    EXPECT_EQ(device.Target(ePassTarget::kScene), &t.sceneTarget);
    EXPECT_EQ(device.Target(ePassTarget::kSceneDepth), &t.sceneDepthTarget);
    EXPECT_EQ(device.Target(ePassTarget::kPrevScreenAlt), &t.prevScreenAlt);
    // 15 is the last layer. The array checks pair a last valid index with the first one past it:
    // 16 for layers and cubes, 3 for mirrors, 4 for readbacks.
    EXPECT_EQ(device.Target(ePassTarget::kLayer, 15), &t.layerTargets[15]);
    EXPECT_EQ(device.Target(ePassTarget::kLayerFloat, 3), &t.layerFloatTargets[3]);
    EXPECT_EQ(device.Target(ePassTarget::kMirror, 2), &t.mirrorTargets[2]);
    EXPECT_EQ(device.Target(ePassTarget::kLayer, 16), nullptr);
    EXPECT_EQ(device.Target(ePassTarget::kMirror, -1), nullptr);
    EXPECT_EQ(device.Target(ePassTarget::kMirror, 3), nullptr);
    EXPECT_EQ(device.CubeTarget(15), &t.cubeTargets[15]);
    EXPECT_EQ(device.CubeTarget(16), nullptr);
    EXPECT_EQ(device.ToneReadback(3), &t.toneReadback[3]);
    EXPECT_EQ(device.ToneReadback(4), nullptr);
    EXPECT_FALSE(device.QuadsReady()) << "no quad streams before the screen filter start-up";
}

TEST(FramePassDevice, TheSceneTextureIsTheSceneTargetWithoutAResolveTarget)
{
    cRenderPassDevice& device = FramePassDevice();
    cFrameTargets& t = FrameTargets();
    // The targets outlive this test, so the pointer is put back at the end for tests that run
    // later in the process.
    cTargetTexture* saved = t.sceneTexture;
    t.sceneTexture = nullptr;
    EXPECT_EQ(device.Target(ePassTarget::kSceneTexture), &t.sceneTarget);
    t.sceneTexture = &t.sceneResolveTarget;
    EXPECT_EQ(device.Target(ePassTarget::kSceneTexture), &t.sceneResolveTarget);
    t.sceneTexture = saved;
}

} // namespace
