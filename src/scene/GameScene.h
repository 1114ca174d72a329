#pragma once
// The game scene's object side: it starts the hit systems and the object
// manager when it begins, runs the object frame every pass and ends both.
// Stand-in: the only scene there is, begun by the scene manager's task.

namespace GameScene {
// 1 when both started.
int Begin();
// One pass: the overflow list's background job around the object phases,
// then the event and third lists.
void Frame();
void End();
int IsRunning();
} // namespace GameScene
