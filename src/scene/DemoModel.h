#pragma once
// The demo model shown when the game folder has no game data: the figure of
// the demo archive ("demo.dat"), its texture bank and looping motion, with
// camera 0 on it and one light. The scene frame calls Frame once a frame;
// the model's items draw through the pass list like any model's.

#include <cstddef>

namespace DemoModel {

// The archive image to show (it must stay valid while the demo runs); null
// forgets it. Frame sets the model up from it the first time.
void SetPack(const void* pack, std::size_t size);
// Sets the model up when a pack is given and it is not yet up: 1 when
// running, 0 (with a debug message, nothing kept) when a member is missing
// or refused.
int Start();
// One frame: the motion, the matrices, camera 0, the light and the
// submission of the model's items. Nothing without a running demo.
void Frame();
// Releases the model and its motion; the pack stays given.
void Stop();
int Running();
// The frames shown since Start.
int FrameCount();

} // namespace DemoModel
