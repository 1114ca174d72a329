#pragma once
// em1010's pack "em1010.dat": the demo player's motions as pl0010 members,
// each with em1010's sequence where it has one (Em1010Motions), a box body
// copy "em0080.wmb"/"em0080.wtb" and the bank "em0080.eff".

#include "demodata/DemoEm1000.h"
#include "fixtures/DatWriter.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr char kEm1010PackPath[] = "data/em/em1010.dat";
inline constexpr std::uint32_t kEm1010CopyArgb = 0xFF8040C0u;

// The motions: the strings' sequences strike in their middle third, open
// window A bit 4 (the chain) after it; the flight's attacks window A bit 6.
std::vector<cEm1000Motion> Em1010Motions();
// Without the body copy when bodyCopy is false.
fixtures::Bytes Em1010PackOf(const std::vector<cEm1000Motion>& motions, bool bodyCopy = true);
fixtures::Bytes Em1010Pack();

// The duel with em1010: set kDuel1010Set of room 0x191 holds one em1010 at
// kDuel1010At; "demo-duel1010-settings.txt" arms it alone. Its scripted pad
// backs the player away kDuel1010BackFrames frames (over 6 units off, in
// view: em1010 sweeps its gun), walks it back up for kDuel1010UpFrames from
// kDuel1010UpAt, then strikes kDuel1010Strikes times from kDuel1010FirstStrike
// and fires; em1010 has kDuel1010Hp hit points, two landed strikes, so that
// the strikes beat it however many of them its dodges and guards let through.
inline constexpr int kDuel1010Set = 42;
inline constexpr int kDuel1010BackFrames = 60, kDuel1010UpAt = 120, kDuel1010UpFrames = 80;
inline constexpr int kDuel1010FirstStrike = 200, kDuel1010Strikes = 40, kDuel1010FireFrames = 120;
inline constexpr int kDuel1010Hp = 160;
inline constexpr char kDuel1010SettingsName[] = "demo-duel1010-settings.txt";
inline constexpr float kDuel1010At[3] = {-4.0f, 0.0f, 8.0f};
fixtures::EtbSetSpec Duel1010Set();
// em1010's wall climb: set kDuel1010WallSet holds one em1010 at
// kDuel1010WallAt, facing the player with its back a little over a unit
// from em0030's wall (z = 12); "demo-duel1010-wall-settings.txt" arms it
// alone, opens room 0x191's intro ("[DEV_INTRO]": em1010 takes to a wall
// behind it only while an intro runs) and starts its back jump (8) at
// frame kDuel1010WallFrame: it lands on the wall and stands on it.
inline constexpr int kDuel1010WallSet = 44;
inline constexpr float kDuel1010WallAt[3] = {-4.0f, 0.0f, 10.8f};
inline constexpr int kDuel1010WallFrame = 2, kDuel1010WallAction = 8;
inline constexpr std::int8_t kDuel1010WallYaw = 90;
inline constexpr char kDuel1010WallSettingsName[] = "demo-duel1010-wall-settings.txt";
fixtures::EtbSetSpec Duel1010WallSet();
// Its pack and the settings file.
std::vector<cGameFile> DemoEm1010Files();

} // namespace demodata
