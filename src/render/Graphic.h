#pragma once
// Graphics start-up and shut-down: the frame size, the shader pack, every
// shader family in a fixed order and the frame's render targets
// (FrameTargets.h); the device-reset hook that recreates the frame-size
// targets; the frame's target begin and end; the target clear colour, the
// shadow size and the ambient-occlusion level. Main thread, except the frame
// begin and end, which run on the draw side.

#include "platform/gpu/GpuTypes.h"
#include "render/FrameTargets.h"
#include "render/ScreenSpace.h"

#include <cstdint>

namespace Graphic {

constexpr std::int32_t kDefaultFrameWidth = 1280;
constexpr std::int32_t kDefaultShadowSize = 1024;
constexpr D3DCOLOR kDefaultClearColour = 0xFF606060;
constexpr std::uint32_t kScreenCopyTextureId = 0x8000000C;
constexpr int kTargetGroups = 9;

// 1, or 0 at the first failing step (its message goes to the debug sink).
int Startup();
void Shutdown();
// After a settings-change reset: the frame-size targets at the new display
// size. 0 at the first target that cannot be made.
int OnDeviceReset();
// Before a settings-change reset: releases the frame-size targets.
void PreResetRelease();

// Target group n (1..9) creation; Startup runs them in order.
int CreateTargetGroup(int group);
// Tests: makes the creation of target group n fail (0: none).
void SetFailingTargetGroup(int group);

void ClearTarget();
// Its z (1.0) and stencil (0) parts alone.
void ClearDepthOnly();
// Stores argb with R, G and B halved.
void SetClearColour(D3DCOLOR argb);
void ResetClearColour();
D3DCOLOR GetClearColour();

// Binds a target (or the back buffer) and updates the model shaders'
// screen-size constant.
void SetRenderTargetAndSize(cTargetTexture* target);
void SetBackBufferAndSize(int flag);

// Shadow depth size: requests take effect at the end of the frame.
void RequestShadowSize(std::int32_t size);
std::int32_t GetShadowSize();
std::int32_t GetRequestedShadowSize();
void ApplyShadowSize();

// 0 (off) or 1..3; the levels set the ambient-occlusion shader's parameters.
void SetSsaoLevel(int level);
int GetSsaoLevel();
// The screen filter switch word read by the screen filter renderer.
void SetFilterOptionWord(int value);
int GetFilterOptionWord();

// Whether start-up made the targets with multisampling.
int IsMultisampled();

// Hooks into the scene's shadow record and scene record (their own targets);
// any may be null.
struct cSceneTargetHooks {
    // The shadow record's S x S colour target at a new size.
    int (*recreateShadowTarget)(std::int32_t size) = nullptr;
    // The scene record's frame-size target: release before a reset,
    // recreate after it.
    void (*releaseFrameTarget)() = nullptr;
    int (*recreateFrameTarget)(std::int32_t width, std::int32_t height) = nullptr;
};
void SetSceneTargetHooks(const cSceneTargetHooks& hooks);

// The start-up steps of the subsystems above graphics: the effect shaders
// (two runs), the layout shaders and the model layer's lock, run in that
// order among Startup's own steps; their releases at Shutdown. A null hook
// does nothing and counts as done.
struct cSubsystemHooks {
    int (*createEffectShadersFirst)() = nullptr;
    int (*createEffectShadersSecond)() = nullptr;
    int (*createLayoutShaders)() = nullptr;
    void (*initModelLayer)() = nullptr;
    void (*releaseEffectShaders)() = nullptr;
    void (*releaseLayoutShaders)() = nullptr;
};
void SetSubsystemHooks(const cSubsystemHooks& hooks);

} // namespace Graphic

// The frame's target begin (1/0) and end.
int BeginFrameTargets();
void EndFrameTargets();
// The substitute pass's draw: the last presented frame over the frame buffer.
void DrawLastPresentedFrame();
// Copies the finished frame into the target the substitute pass redraws.
void CopyFrameForSubstitute();
