#pragma once
// The escort companion's pack "pl0045.dat" for the demo and the tests: a
// 20-bone body with a box on every fourth bone and every motion her actions
// play, each kEscortMotionFrames long (the idle and the loops loop), the
// walk, run, stumble and flight with their "_0.seq".

#include "fixtures/DatWriter.h"

namespace demodata {

inline constexpr int kEscortBones = 20;
inline constexpr int kEscortMotionFrames = 20;

fixtures::Bytes EscortPack();

} // namespace demodata
