#pragma once
// Graphics start-up, the frame's render targets, the ordering-table manager
// and the render pass list. Stand-in: there is no renderer yet; every call
// succeeds and draws nothing.

namespace Graphic {
int Startup();
void Shutdown();
} // namespace Graphic

int BeginFrameTargets();
void EndFrameTargets();
void ReadToneLuminance();
// The substitute pass's draw: the last presented frame over the frame buffer.
void DrawLastPresentedFrame();
// Copies the finished frame into the target the substitute pass redraws.
void CopyFrameForSubstitute();
