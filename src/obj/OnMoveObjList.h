#pragma once
// The list of objects whose movement records the move phase steps.
// Stand-in: no object registers yet, so every step has nothing to do.

namespace OnMoveObjList {
void Init();
void End();
void FrameStart();
// The move phase: the objects move, then their records are stepped.
void Move();
void Step();
// Drops retired objects (every frame) and dead ones (flagged purges).
void DropRetired();
void DropDead();
} // namespace OnMoveObjList
