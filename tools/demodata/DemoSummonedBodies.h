#pragma once
// The player's summoned bodies for the demo and the tests: the body packs
// ("pl0001.dat" a 20-bone body, "pl0002.dat", "pl0003.dat" and
// "pl0004.dat" of 4 bones), the partner's "pl0035.dat" with its motions,
// and the bodies' motions of the player's "pl0010.dat".

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr int kBodyBones = 20;
// The damage of the contact window of the body's run (pl0001_001).
inline constexpr int kBodyRunDamage = 50;
inline constexpr int kSmallBodyBones = 4;

// "<model>.wmb" and ".wtb" of a body of `bones` bones with a box on each.
fixtures::Bytes SummonedBodyPack(const char* model, int bones);
// The partner pack: model and the motions pl0045_000, 010-012 and 003 with
// their "pl0035_NNN_0.seq".
fixtures::Bytes PartnerPack();
// Appends the bodies' members of "pl0010.dat": pl0001_000, 001, 006, 00b,
// 00c, 00e; pl0002_004, 006, 007-00b; pl0003_000, each with its "_0.seq"
// (the run's 001 opens its cancel window and a contact window).
void AddSummonedBodyMotions(std::vector<fixtures::DatMember>& members);

// "demo-forms-settings.txt": the battle room with techniques 2, 3 and 4 and
// a scripted pad: the stick pushed and two evade presses (the body form's
// run through the soldiers), let go (the change back); a jump and two evade
// presses in the air (the flight form), its hand volley; then evades while
// the soldiers strike. The swarm evade (action 39, which only a hit's late
// window gives) is started by "[DEV_ACTIONS]" after the volley.
inline constexpr char kFormsSettingsName[] = "demo-forms-settings.txt";
inline constexpr int kFormsRunFrom = 10, kFormsRunFrames = 160;
inline constexpr int kFormsFlightFrom = 250;
inline constexpr int kFormsSwarmAt = kFormsFlightFrom + 230;
inline constexpr std::uint32_t kFormsEvadeBit = 0x4000, kFormsJumpBit = 0x10, kFormsHandBit = 0x80;
// The body packs at their paths and the settings file.
std::vector<cGameFile> DemoFormsFiles();

} // namespace demodata
