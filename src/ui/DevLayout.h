#pragma once
// The developer key "[DEV_LAYOUT] kind number scene [node]" (this project's
// own): once the layout (kind, number) is cached and ready, scene `scene` is
// built as a group on layer 72, shown in every display mode and played; the
// log names the group with its object count and, every 60 frames, the
// screen position of its object `node` (2 without it: the demo banner's
// title). Every radial object of the group fills round once a second.

namespace DevLayout {

// Reads the key (after the settings are loaded).
void Configure();
// Once a frame before the layout objects are split for the frame.
void Step();
// The group released.
void End();
// The group's handle, -1 before it is built.
int GetGroup();

// Frames a radial object of a developer group takes to fill round.
inline constexpr int kRadialSweepFrames = 60;
// Every radial object of the group at its fill for this frame of a sweep
// that starts again each kRadialSweepFrames (1/60 at frame 0, full at 59).
void SweepRadials(int group, int frame);

} // namespace DevLayout
