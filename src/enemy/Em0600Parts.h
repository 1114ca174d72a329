#pragma once
// The attack parts of em0600 (em0603-em0611) as the carriers of the
// player's carried flight (402): least form. A part starts the flight with
// itself as the carrier from one of its actions; while its stop word is
// nonzero the player's steering and movement stop; the flight writes the
// part's pitch and yaw every frame. One row per part, kept by self-clearing
// reference (a retired part drops out); the rows are shared by the parts'
// and the player's workers.

#include <cstdint>

class cObj;

namespace Em0600Parts {

constexpr std::uint32_t kFirstId = 0x20603, kLastId = 0x20611;
constexpr int kCarryAction = 2;

// 1 for the ids of the parts.
int IsPart(const cObj* object);
// The part's carry: its row and the player's flight with it as carrier
// (nothing for an object that is not a part).
void CarryPlayer(cObj* part);
void SetStop(cObj* part, int on);
// 0 for an object without a row.
int StopWord(cObj* part);
// The tilt the flight writes (nothing without a row).
void SetTilt(cObj* part, float pitch, float yaw);
float Pitch(cObj* part);
float Yaw(cObj* part);
void Reset();

} // namespace Em0600Parts
