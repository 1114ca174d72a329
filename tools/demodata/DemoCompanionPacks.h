#pragma once
// The companion hold's packs: the two companion models the player brings
// out in the em0020 family's hold ("data/pl/pl0021.dat", a small yellow
// cube over the player's head; "data/pl/pl0022.dat", a green block wider
// than the player round its legs and waist), both on their root bone, and
// the family pack "data/em/em002f.dat" with the player's held motion 660
// and its sequence, the body overlay b1c and companion A's own 660, joined
// by the serpent's own motions (DemoEm0020.h). No em0020 stands in the
// demo rooms, so the packs are not in the demo folder: the GL test adds
// them.

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr std::uint32_t kCompanionAId = 0x10021, kCompanionBId = 0x10022;
inline constexpr std::uint32_t kHoldFamilyPackId = 0x2002f;
// A yellow (red and green high, blue low) and a green nothing else of the
// demo shows.
inline constexpr std::uint32_t kCompanionAArgb = 0xFFF0F020u;
inline constexpr std::uint32_t kCompanionBArgb = 0xFF20D040u;
// The cubes' half sizes and their middles' heights above their bone 0.
// Companion A's bone 0 follows the player's bone 6, 1.5 up the figure: its
// cube stands 3.3 over the player's root, over the head.
inline constexpr float kCompanionAHalfSize = 0.3f, kCompanionARaise = 1.8f;
inline constexpr float kCompanionBHalfSize = 1.0f, kCompanionBRaise = 1.0f;
// The held motion's length: the hold waits in its last step past it.
inline constexpr int kCompanionHoldFrames = 60;

std::vector<cGameFile> DemoCompanionPackFiles();

} // namespace demodata
