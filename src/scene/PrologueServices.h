#pragma once
// Room script services the prologue rooms call whose owners do not give
// them yet. Least forms: each keeps what it was given and logs it.

#include <cstdint>

// The placements of the room marked with the key (a, b, c, scale).
void RoomMarkPlacements(int a, int b, int c, float scale);
// The effect a scripted scene starts with.
void PlayScriptStartEffect();
// The object manager's flag of every object of the id (kept per id).
void ObjManagerSetIdFlag(std::uint32_t id, int on);
int ObjManagerIdFlag(std::uint32_t id);
// The game's limits (vitality, gauges) computed again from the progress.
namespace PrologueLimits {
void RecomputeLimits();
}

struct cPrologueServiceCounts {
    int marks = 0;
    int startEffects = 0;
    int recomputes = 0;
};
cPrologueServiceCounts& PrologueServiceCounts();
