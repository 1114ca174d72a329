#pragma once
// The pack of the self-animating room piece ("et0007.dat"): a model of five
// box meshes (the three scrolled parts, the glow and a spare) on 21 bones,
// its effect bank (effects 0 and 1) and two motions with their sequences:
// the first holds flags 2, 5 and 6 for its first frames, the second flag 2
// alone; bones 18-20 slide along x and y.

#include "fixtures/ByteWriter.h"

namespace demodata {

inline constexpr int kEt0007Frames[2] = {24, 16};
inline constexpr int kEt0007FlagFrames = 10;

fixtures::Bytes Et0007Pack();
// The same pack with its motions and sequences left out.
fixtures::Bytes Et0007ModelOnlyPack();

} // namespace demodata
