#pragma once
// The ambient creatures' packs for the demo and the tests: a creature model
// of kAmbientBones bones ("<id>.dat" with "<id>.wmb" and ".wtb") and the
// holder's "pl0100.dat": every motion of families A and B (the walks and
// runs carry the creature forward, the others stay; the marked ones with
// their "_0.seq") and the family's effect bank "pl0100.eff".

#include "fixtures/DatWriter.h"

namespace demodata {

inline constexpr int kAmbientBones = 8;
inline constexpr int kAmbientMotionFrames = 30;
inline constexpr float kAmbientWalkStep = 0.04f, kAmbientRunStep = 0.1f;

fixtures::Bytes AmbientCreaturePack(const char* id, std::uint32_t argb = 0);
fixtures::Bytes AmbientHolderPack();

} // namespace demodata
