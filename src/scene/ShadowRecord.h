#pragma once
// The scene record's parts that the render pass list uses: the shadow
// record, the frame counter, the bone upload cache and the debug texture
// viewer. Stand-in: the shadow manager does not exist yet, so the shadow is
// off unless enabled (tests) and the viewer has no slots.

#include <cstdint>

class cTargetTexture;

namespace ShadowRecord {
// 0 while GameFlags word 14 bit 0x40 is set, else the enable word.
int IsShadowActive();
void SetEnable(int on);
// The record's S x S colour target and the shadow depth target (not owned).
void SetTargets(cTargetTexture* colour, cTargetTexture* depth, std::int32_t size);
void SetClearColour(std::uint32_t argb);
// Binds the depth target (cleared, colour 0) and the colour target (cleared)
// with the depth target second, viewport (0, 0, S, S).
void BeginShadow();
// Back buffer, default viewport, z cleared over (0, 0, S, S).
void EndShadow();
// The pending strength once, then the current one.
float GetShadowStrength();
void SetShadowStrength(float strength);
void SetPendingStrength(float strength);
// The float copied into the model shader constants each frame.
float GetParam();
void SetParam(float value);
// Words the pass list sets around the caster and receiver passes.
void SetCasterPass(int on);
void SetReceiverPass(int on);
int CasterPass();
int ReceiverPass();
} // namespace ShadowRecord

namespace SceneRecord {
void CountFrame();
std::uint32_t FrameCounter();
} // namespace SceneRecord

// The model mesh draw's last mesh group and bone count.
namespace BoneUploadCache {
void Reset();
} // namespace BoneUploadCache

namespace DebugTextureViewer {
void Draw();
} // namespace DebugTextureViewer
