#pragma once
// Pieces the demo motion writers share: a motion of the sample curves
// without its root, and a motion's members with its sequences.

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

// The sample motion of FRAMES frames without the root's curves, looped or
// not.
fixtures::Bytes BareMotion(int frames, bool loop);
// The same curves, looped, and a root that travels `forward` a frame along
// z (walks and runs that carry their object).
fixtures::Bytes MovingMotion(int frames, float forward);

// Appends the member "pl0010_NNN.mot" and the sequence as its "_0.seq" ..
// (SEQUENCES of them).
void AddMotionMembers(std::vector<fixtures::DatMember>& members, int number, const fixtures::Bytes& motion,
                      const fixtures::Bytes& seq, int sequences);

} // namespace demodata
