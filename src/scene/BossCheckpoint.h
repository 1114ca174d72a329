#pragma once
// The progress record's boss checkpoint word (0 none, 1-6 the stage a boss
// passed), which the bosses write as they pass their stages and the rooms
// read to resume a fight. Stand-in until the record carries it: one word
// beside the record, cleared with it by the tests.

#include <cstdint>

namespace BossCheckpoint {

constexpr std::uint32_t kLast = 6;

std::uint32_t& Word();
// The word as a checkpoint: above kLast it is taken as 0 (no resume),
// reported once per bad value.
std::uint32_t Checked();
// The arena's word (room 0x5a0's, which em0600 restarts by): the second
// word of the progress record's checkpoint scratch; a value outside 0..kLast
// reads 0, and is stored as 0.
std::uint32_t ArenaWord();
void SetArenaWord(std::int32_t value);

} // namespace BossCheckpoint

// Whether the boss's first down plays its scene (0: it never plays); the
// boss reads it as it loads and clears it once the scene has run.
extern std::int32_t gFirstDownScene;
