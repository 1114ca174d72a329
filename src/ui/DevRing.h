#pragma once
// The demo ring menu (this project's own): "[DEV_HUD] 505" creates element
// 0x505, a ring menu on scene 505 of "core.idd", which is given six entries
// (scene 506, values 0-5) on its base (scene 508, anchor part 2) and source
// (scene 507) once it is made. Right on pad 0 turns it a sixth one way,
// left the other; the log prints the front entry at the start and after
// each turn ("[DevRing] front entry 1"). A ring menu named by any other id
// is turned the same way, with the entries its owner gives it.

#include <cstdint>

namespace DevRing {

inline constexpr std::uint32_t kRingId = 0x00000505u, kEntryId = 0x00000506u, kSourceId = 0x00000507u,
                               kBaseId = 0x00000508u;
inline constexpr int kEntries = 6;
inline constexpr int kAnchorPart = 2;

// Reads the key (after DevList's, whose element creator it keeps).
void Configure();
// Once a frame in the UI pre-frame step, after DevHud's.
void Step();
void End();

} // namespace DevRing
