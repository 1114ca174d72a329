#pragma once
// Two stage words the room scripts write and nothing reads yet: the ride's
// speed pair (kept in two words beside the item store) and the stage hint
// word, whose bits tell the hints which zone the player is in. Cleared by
// ResetStageScriptWords at a scene's start. Game task.

#include <cstdint>

// Stores a, and b (or a again when b <= 0).
void SetScriptSpeedPair(std::int32_t a, std::int32_t b);
// Word 0 or 1 of the pair; 0 for another index.
std::int32_t ScriptSpeedWord(int which);

std::uint32_t StageHintWord();
void SetStageHintBits(std::uint32_t bits);
void ClearStageHintBits(std::uint32_t bits);

void ResetStageScriptWords();
