#pragma once
// The ambient creatures' packs for the demo and the tests: a creature model
// of kAmbientBones bones ("<id>.dat" with "<id>.wmb" and ".wtb") and the
// holder's "pl0100.dat": every motion of families A and B (the walks and
// runs carry the creature forward, the others stay; the marked ones with
// their "_0.seq") and the family's effect bank "pl0100.eff".

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr int kAmbientBones = 8;
inline constexpr int kAmbientMotionFrames = 30;
inline constexpr float kAmbientWalkStep = 0.04f, kAmbientRunStep = 0.1f;

fixtures::Bytes AmbientCreaturePack(const char* id, std::uint32_t argb = 0);
fixtures::Bytes AmbientHolderPack();

// The ambient demo: room 0x240 ("data/st2/r240.dat"), the battle room's
// floor with a "path.rpt" of table 0x240 holding two loops of
// kAmbientLoopPoints points (path 1 ahead of the player's start, path 2
// behind it) and kAmbientCreatures pl0101 placed on them (three on path 1,
// two on path 2); the creature pack at "data/pl/pl0101.dat" in pale green,
// the holder's at "data/pl/pl0100.dat"; "demo-ambient-settings.txt".
inline constexpr int kAmbientRoom = 0x240;
inline constexpr char kAmbientRoomPath[] = "data/st2/r240.dat";
inline constexpr char kAmbientSettingsName[] = "demo-ambient-settings.txt";
inline constexpr int kAmbientCreatures = 5, kAmbientLoopPoints = 6;
inline constexpr float kAmbientLoopAhead = 12.0f, kAmbientLoopRadius = 6.0f;
inline constexpr std::uint32_t kAmbientArgb = 0xFF90E0A0u;
// The settings' pad runs the player straight ahead (stick pushed away) from
// frame kAmbientRunFrom (after the GL test's frames) for kAmbientRunFrames
// frames, across loop 1: its footsteps' markers startle the creatures it
// passes.
inline constexpr int kAmbientRunFrom = 120, kAmbientRunFrames = 90;

std::vector<cGameFile> DemoAmbientFiles();

} // namespace demodata
