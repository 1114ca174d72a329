#pragma once
// What the rideable rocket gm0020 and the cars gm0021 share: the player's
// per-frame words (the engine request, the highlight) queued through the
// object command queue, the standing-spot test of their offers and the
// highlight's pulse.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cColck;
class cGameObj;

namespace gm00ride {

// Command of the player's words; the value says which.
constexpr std::int32_t kWordCommand = 0x7ebb;
constexpr std::int32_t kEngineWord = 1, kHighlightWord = 2;

// The player stands at the object: up vectors with a dot product of at
// least upDot, heights within level, horizontal squared distance within
// reachSq.
bool StandsAt(cGameObj& player, cGameObj& object, float upDot, float level, float reachSq);
// The colour of the pulse at the phase (1 without the highlight).
float PulseBrightness(float phase, bool highlighted);
// The phase one frame on (15 degrees, wrapped).
float NextGlowPhase(float phase);
// The look-ahead of both flights: this frame's displacement normalised,
// times length; false (no probe this frame) when the object did not move
// (time scale 0 gives a zero vector).
bool AheadOf(const D3DXVECTOR4& moved, float length, D3DXVECTOR4* out);
// One frame of a tumbling flight straight ahead: bone 0's x and z angles
// turned by turnStep x time scale (wrapped), the object moved along its
// local z by the time scale, then the look-ahead (lookAhead long) from bone
// 0's point (the previous position without the bone) along this frame's
// displacement. True when the query meets something; *probed false when
// there was nothing to test (no movement).
bool TumbleAhead(cGameObj& object, cColck* query, float timeScale, float turnStep, float lookAhead, bool* probed);

} // namespace gm00ride
