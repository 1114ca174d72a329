#pragma once
// The render targets a layout node can show by a texture number that no
// effect texture has (list kind 1): the graphics layer's targets, read
// through small accessors, and the code table over them.
//
//   252 ScreenTargetA      253 ScreenTargetB      254 PrevFrameTarget
//   255 ScreenCopyTarget   256-271 OffscreenTargetsA   272-287 OffscreenTargetsB

#include "render/FrameTargets.h"
#include "render/ScreenQuad.h"

#include <cstdint>

class cTargetTexture;
class cTextureBank;

constexpr std::uint16_t kIdFirstSpecialTexture = 252;
constexpr std::uint16_t kIdLastSpecialTexture = 287;
constexpr int kIdOffscreenTargets = 16;

// The targets; null for an index outside 0..15 and, for PrevFrameTarget,
// while graphics start-up has not set the previous-frame target.
cTargetTexture* ScreenTargetA();
cTargetTexture* ScreenTargetB();
cTargetTexture* PrevFrameTarget();
cTargetTexture* ScreenCopyTarget();
cTargetTexture* OffscreenTargetsA(int i);
cTargetTexture* OffscreenTargetsB(int i);
// The resolved scene, which element parts can show as a custom texture.
cTargetTexture* SceneCaptureTarget();

// 1 for every code from 252 to 287, with the target's bank in `bank` (null
// for 254 without a previous-frame target); 0 for any other code.
int IdFindSpecialTexture(std::uint16_t code, const cTextureBank** bank);

// The render pass list's previous-frame words as the layout names them:
// while the capture word is set and the hold word clear, each finished frame
// is copied into PrevFrameTarget.
inline std::int32_t& PrevFrameCapture()
{
    return FramePassWords().captureScreen;
}
inline std::int32_t& PrevFrameHold()
{
    return FramePassWords().captureFrozen;
}
// The image drawn so far this frame into a target (the effect draws' copy).
inline constexpr auto& CaptureScreenToTarget = CopyScreenToTarget;
