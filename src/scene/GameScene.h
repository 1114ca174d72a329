#pragma once
// The game scene's object side: it starts the hit systems, the object
// manager and the placement registry when it begins, runs the registry's
// two passes and the object frame every pass and ends them.
// Stand-in: the only scene there is, begun by the scene manager's task.

namespace GameScene {
// 1 when all three started.
int Begin();
// One pass: the overflow list's background job around the object phases,
// then the event and third lists.
void Frame();
void End();
int IsRunning();
} // namespace GameScene
