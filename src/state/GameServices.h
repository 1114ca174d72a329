#pragma once
// The per-frame game services the object manager starts, steps and ends.
// Stand-ins until the scenes own them: they keep no state beyond what the
// object manager reads.

namespace SceneManager {
// Workers the object phases use: 3 while GameFlags word 2 bit 0x4000 is set,
// else 5 while bit 0x10000 is set, else 4.
int GetSceneMode();
} // namespace SceneManager

namespace GameTimers {
void Init();
void Update();
void End();
} // namespace GameTimers

