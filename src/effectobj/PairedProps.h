#pragma once
// What the paired finishers tell their props (et0024 beside the disarm,
// et0026 beside the prop finisher) until those classes exist: the prop
// objects are any game objects of those ids.

class cGameObj;

namespace et0024 {
constexpr unsigned kId = 0x60024;
// Ended: hit points 0 and its action 3.
void Finish(cGameObj* prop);
} // namespace et0024

namespace et0026 {
constexpr unsigned kId = 0x60026;
void Finish(cGameObj* prop);
// The finisher's hit landed and the enemy lives: its action parameter 1.
void Signal(cGameObj* prop);
} // namespace et0026
