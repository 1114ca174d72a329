#pragma once
// The flying serpent's packs, laid out as the object file manager finds
// them under data/: "em/em0020.dat" (a serpent of 33 bones: the root 0
// with the head 1, neck 2 and chest 3 ahead and the body 4, the wing bones
// 5-17, the tail chain 18-32 behind; meshes 0-5 as its mesh groups take
// them, each a box on one bone; a texture of kEm0020Argb and the cue table
// "em0020") and "em/em002f.dat", the family pack: the companion hold's
// motions 660 and b1c (DemoCompanionPacks) joined by the serpent's idle,
// hover, strike, sweep, shot, roar, flinch and placement motions with
// their sequences (windows of kind 0 on the head and tail, flag 6 for the
// shot, flag 4 for the sweeps) and "em0020.eff".

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

inline constexpr char kEm0020PackPath[] = "data/em/em0020.dat";
inline constexpr char kEm002fPackPath[] = "data/em/em002f.dat";
inline constexpr int kEm0020Bones = 33;
inline constexpr int kEm0020Meshes = 6;
inline constexpr std::uint32_t kEm0020Argb = 0xFF30C0A0u;
// The model with the bones of ids below `boneCount` (fewer for tests).
fixtures::Bytes Em0020Model(int boneCount = kEm0020Bones);
fixtures::Bytes Em0020PackWith(fixtures::Bytes model);
fixtures::Bytes Em0020Pack();
// The family pack's members of the serpent (the companion packs add theirs).
std::vector<fixtures::DatMember> Em002fMembers();
fixtures::Bytes Em002fPack();

} // namespace demodata
