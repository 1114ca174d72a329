#pragma once
// The scene record's parts that the render pass list uses: the shadow
// strength words, the frame counter and the debug texture viewer (no slots
// yet). The shadow's targets are ShadowLight's.

#include <cstdint>

namespace ShadowRecord {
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

namespace DebugTextureViewer {
void Draw();
} // namespace DebugTextureViewer
