#pragma once
// The em0080's packs, laid out as the object file manager finds them under
// data/: "em/em0080.dat", a box figure on a skeleton of the player's layout
// (bones 0-26: spine 1-4, head 4, prop hand 6, arms 8-18, legs 20-26) with
// meshes 0-19 (the costume's pieces, mesh n on the bone of its row), a
// texture, "em0080.eff", the sound table "em0080", the stands
// ("pl0010_000.mot", "em0080_002.mot"), the face motion ("em0080_000.mot"),
// the fall, landing and leap (006-008), the pose (em0080_001); and "em/em008f.dat" with the openings' motions (the
// copy's "em0080_004.mot", the string's close "pl0010_19a.mot"), set 1's
// stand (040), the walks and runs (001, 031, 032, with their sequences)
// the dodges (018-01b, their sequences' flag 4 from kEm0080DodgeChainFrom
// to the end), the vanish and reappearance (em0080_003, em0080_005) and the
// ground waves' throws (em0080_106, em0080_107: flag 6 over two frames from
// kEm0080WaveFrom), the evade in the air (004), the repel stance (011),
// the deflects (050, 051), the weapon-set changes (em0080_100-105), the
// gun sweep's draw, fire and holster (pl0010_100, 200, 101; the draw and
// holster kEm0080GunDrawFrames long) and the strings of 19-25 (1c0, 1c1,
// 14f, 150; 14a, 14b; 158, 159, 15a; 160-166, 287; 185, 289, 28a; 180,
// 038, 186-189; 190, 197, 19a: each kEm0080StringFrames long with a strike
// window of kind 1 on the right hand from kEm0080StrikeFrom to
// kEm0080StrikeTo; the flag 4 of 1c1, 190 and 197 from
// kEm0080StringCutFrom to the end, 14a's flag B0 over its strike) and the
// wave throw (020, kEm0080ThrowFrames long). Its texture is a solid red
// (kEm0080Argb).

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm0080PackPath[] = "data/em/em0080.dat";
inline constexpr char kEm008fPackPath[] = "data/em/em008f.dat";
inline constexpr int kEm0080Meshes = 20;
inline constexpr std::uint32_t kEm0080Argb = 0xFFC03030u;
inline constexpr int kEm0080DodgeFrames = 20;
inline constexpr int kEm0080VanishFrames = 15;
inline constexpr int kEm0080WaveFrames = 30;
inline constexpr float kEm0080WaveFrom = 10.0f;
inline constexpr float kEm0080DodgeChainFrom = 12.0f;
inline constexpr int kEm0080EvadeFrames = 20;
inline constexpr int kEm0080StanceFrames = 30;
inline constexpr int kEm0080DeflectFrames = 15;
inline constexpr int kEm0080SetChangeFrames = 20;
inline constexpr int kEm0080StringFrames = 20;
inline constexpr int kEm0080GunDrawFrames = 10;
inline constexpr int kEm0080ThrowFrames = 45;
inline constexpr float kEm0080StrikeFrom = 5.0f, kEm0080StrikeTo = 12.0f;
inline constexpr float kEm0080StringCutFrom = 14.0f;
// The reactions (pl0010_400-43d, em0080_304), the finisher's blow (205:
// flag 6 from kEm0080BlowFrom, flag 2 from kEm0080KillFrom), the halves
// (em0080_300-303) and the player's side of the finisher (em008f's
// pl0010_619-61e).
inline constexpr int kEm0080ReactFrames = 20;
inline constexpr int kEm0080FinisherFrames = 30;
inline constexpr float kEm0080BlowFrom = 8.0f, kEm0080KillFrom = 20.0f;
inline constexpr int kEm0080HalfFrames = 150;
// The set piece's pose (em0080_001, 30 frames): flag 6 over these frames.
inline constexpr float kEm0080PoseFireFrom = 10.0f, kEm0080PoseFireTo = 15.0f;

// The model alone, with the bones of these ids (all by default).
fixtures::Bytes Em0080Model(const std::vector<int>& boneIds = {});
fixtures::Bytes Em0080PackWith(fixtures::Bytes model);
fixtures::Bytes Em0080Pack();
fixtures::Bytes Em008fPack();

// In room 0x191 (DemoWeaponFamilies.h) set kEm0080Set holds one em0080
// ahead of the player's start, facing it. The settings file
// ("demo-em0080-settings.txt") arms that set alone, keeps the gauge full,
// wears the rival down to a tenth of its hit points at kEm0080WearFrame
// and has the player strike it and press the finisher's prompt in turns
// (kEm0080Strikes of each, kEm0080StrikeStride apart).
inline constexpr int kEm0080WearFrame = 180, kEm0080WearHit = 4600;
inline constexpr int kEm0080FirstStrike = 200, kEm0080StrikeStride = 40, kEm0080Strikes = 30;
inline constexpr unsigned kEm0080StrikeBit = 0x80, kEm0080PromptBits = 0xa0;
inline constexpr int kEm0080Set = 11;
inline constexpr char kEm0080SettingsName[] = "demo-em0080-settings.txt";
inline constexpr float kEm0080At[3] = {0.0f, 0.0f, 8.0f};
fixtures::EtbSetSpec Em0080Set();
std::string Em0080SettingsText();
std::vector<cGameFile> DemoEm0080Files();

} // namespace demodata
