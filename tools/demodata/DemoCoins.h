#pragma once
// The currency pickup's members of "core.dat": "it0000.wmb" (three flat
// boxes on bone 0, meshes 0-2 for the 10, 100 and 500 coins, in a gold no
// other demo model shows), "it0000.wtb" and "it0000.eff" (the glow effects
// 0-2, an amber billboard on the coin), and the drop table "drp" whose keys
// 0-14 (a breakable's class: the player's vitality band, 3 of them, and the
// difficulty, 5) give kBreakCurrency, which falls as two 100 and four 10
// coins.

#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr std::uint32_t kCoinArgb = 0xFFC89010u;
inline constexpr std::uint32_t kCoinGlowRgb = 0xffb020;
inline constexpr int kBreakCurrency = 240;
inline constexpr int kBreakDropClasses = 15;
inline constexpr float kCoinHalfSizes[3] = {0.25f, 0.35f, 0.5f};
inline constexpr cEffectLook kCoinGlowLooks[] = {
    {0, 255, 0, {0.0f, 0.0f, 0.0f}, kCoinGlowRgb, 600},
    {1, 255, 0, {0.0f, 0.0f, 0.0f}, kCoinGlowRgb, 600},
    {2, 255, 0, {0.0f, 0.0f, 0.0f}, kCoinGlowRgb, 600},
};
// The player bank's glint on collection (no look: it runs unseen).
inline constexpr int kCoinGlintEffect = 14;

// The consumable 0x90001's members of "core.dat" (its item definition row
// names "it0011"): "it0011.wmb" (one box on bone 0 in a teal no other demo
// model shows), "it0011.wtb" and "it0011.eff" (its glow, effect 0, a green
// billboard).
inline constexpr std::uint32_t kConsumableId = 0x90001;
inline constexpr std::uint32_t kConsumableArgb = 0xFF30C0A0u;
inline constexpr std::uint32_t kConsumableGlowRgb = 0x40ffc0;
inline constexpr float kConsumableHalf = 0.2f;
inline constexpr cEffectLook kConsumableGlowLooks[] = {
    {0, 255, 0, {0.0f, 0.0f, 0.0f}, kConsumableGlowRgb, 600},
};

std::vector<fixtures::DatMember> DemoCoinMembers();

// The coins' demo: in room 0x191 set kCoinsSet holds one soldier (em0000,
// the battle room's kind) kCoinsSoldierAt ahead of the player's start. Its
// settings file ("demo-coins-settings.txt") arms only that set, gives the
// soldier one hit point and taps the hand button: the first strike fells
// it, its coins fall, fly to the player and are collected.
inline constexpr int kCoinsSet = 30;
inline constexpr float kCoinsSoldierAt[3] = {0.0f, 0.0f, 1.8f};
inline constexpr char kCoinsSettingsName[] = "demo-coins-settings.txt";
inline constexpr int kCoinsFirstTap = 40, kCoinsTapFrames = 4, kCoinsTapStride = 24, kCoinsTaps = 12;
inline constexpr unsigned kCoinsHandBit = 0x80;
fixtures::EtbSetSpec CoinsSoldierSet();
std::string CoinsSettingsText();
std::vector<cGameFile> DemoCoinsFiles();

} // namespace demodata
