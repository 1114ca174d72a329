#pragma once
// The props of the soldiers' finishers as boxes in the player's hands:
// "data/et/et0024.dat", "et0025.dat", "et0027.dat" and "et0028.dat", each a
// small cube of one colour no other demo model shows; the player's
// finisher motions that make them (610, 611, 593, 616, 618 of the family
// pack) put them there by their second pair pose (bone 1025). The
// program's pack tables do not yet bring these packs with the soldiers' (a
// missing pack would hold back a set): the GL test adds the rows. Each pack
// holds the prop's own still motions: et0024's main one, et0025's entrance,
// struggle with its layer and finish (both sizes), et0027's and et0028's
// two.

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr std::uint32_t kFinisherPropIds[] = {0x60024, 0x60025, 0x60027, 0x60028};
inline constexpr float kFinisherPropHalfSize = 0.2f;
// A yellow (its red and green high, blue low).
inline constexpr std::uint32_t kFinisherPropArgb = 0xFFFFE020u;
// The second pair pose: the prop at the hands, ahead of the chest.
inline constexpr int kFinisherPropBone = 1025;
inline constexpr float kFinisherPropUp = 1.2f, kFinisherPropAhead = 0.7f;
// The player's motions whose moves make props.
inline constexpr int kFinisherPropMotions[] = {0x593, 0x610, 0x611, 0x616, 0x618};
// The props' own motions: still, long enough that a prop shows past its
// fade-in (et0024 unseen 47 frames, full 15 later) before its break.
inline constexpr int kFinisherPropMotionFrames = 90;
// The player's moves that make props last as long, so that a prop shows
// while the move still runs.
inline constexpr int kFinisherPropMoveFrames = 90;

std::vector<cGameFile> DemoFinisherPropFiles();

} // namespace demodata
