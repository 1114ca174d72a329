#pragma once
// The deck hazards of room 0x400 (et0078, et007a, et007b) and the
// aircraft's et121a as the room sees them: each reports finished by its
// own done word (et0078's strike-done, et007a's and et007b's ended). An
// object of another class (et121a, a test's stand-in) keeps its word here,
// by reference (a retired object forgets it), logged.

class cObj;

namespace DeckHazardEffects {

constexpr unsigned kEt0078 = 0x60078, kEt007a = 0x6007a, kEt007b = 0x6007b, kEt121a = 0x6121a;

int IsDone(cObj* effect);
void SetDone(cObj* effect, int done);
// Every kept word forgotten (scene reset, tests).
void Reset();

} // namespace DeckHazardEffects
