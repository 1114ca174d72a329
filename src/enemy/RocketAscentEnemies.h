#pragma once
// Least forms of what room 0x5a0 asks of its enemies: em0600's phase words
// and checkpoint resume, em0603's effects, em0606's engagement of the
// player (em0606's own operations), and the spawn words (roomMark, dropValue) of em0010-em0070.
// One record each, whatever was last stored (tests set it); the calls are
// logged. The camera reads em0600 from its own camera record.

#include <cstdint>

class cObj;

struct cEm0600Phases {
    // The phase words, first match fire, water, wind; then the finale, calm
    // and close-camera words; the drop value the room clears.
    std::int32_t fire = 0, water = 0, wind = 0;
    std::int32_t finale = 0, calm = 0, closeCamera = 0;
    std::int32_t dropValue = 0;
    std::int32_t resumed = 0;
};

namespace RocketAscentEnemies {

cEm0600Phases& Em0600Phases();
// The words the room reads of its boss: an em0600's own (its stages A, B
// and C as fire, water and wind; its finale request, finale strike and
// finale cue as finale, calm and close camera), else the record's.
cEm0600Phases PhasesOf(const cObj* boss);
void Reset();

// em0600: restarts at the arena's boss checkpoint (em0600::RestoreCheckpoint
// on a boss of its class; any other object is only counted).
void RestoreCheckpoint(cObj* boss);
// em0603: its parts' effects killed (em0603::KillPartEffects); the count
// of calls.
void StopEffects(cObj* body);
int StopEffectsCount();
// em0606 (on another object: a line to the debug sink): em0606::StartFollow,
// StartSettle, StartFinale, StopFinaleCue and ReleasePlayer.
void Engage(cObj* body);
void ResetEm0606(cObj* body);
void Finish(cObj* body);
void StopSound(cObj* body);
void ReleasePlayer(cObj* body);

} // namespace RocketAscentEnemies
