#pragma once
// The armoured em0070's packs: "em0070.dat" (a figure of boxes on bones
// 0-36, 81, 82 and 93 with 46 meshes, the armour groups' meshes apart, and
// a texture), and the holders' packs from one motion-row table:
// "em007f.dat" (the base pose 000 and the layer motions 002, 003, 02b, the
// bank "em0070.eff" of two particles) and "em007e.dat" (the stand 010), with
// the attacks' motions and their sequences (a hand window, the turn, armour
// and cancel flags, and the variant k marked as sequence flag A(48 + k)),
// and the player's paired throw 570-573 ("pl0010_57N.mot") beside them.
//
// In room 0x191 (DemoWeaponFamilies.h) set kEm0070Set holds two em0070
// (spawn kind 1) and three em0073 ahead of the player's start, armed from
// the start; the settings file ("demo-em0070-settings.txt") arms that set
// alone and has the player strike (Em0070StrikeScript) as the figures come.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kEm0070Meshes = 46;
// The sequence flag that marks the variant k of an attack's sequence.
inline constexpr int kEm0070SeqMarkFlag = 48;
inline constexpr std::uint32_t kEm0070Argb = 0xFF6070A0u;

// The figure's bone ids (tests drop some).
std::vector<int> Em0070BoneIds();
fixtures::Bytes Em0070Model(const std::vector<int>& boneIds = Em0070BoneIds());
// The variant's pack ("em0070" ... "em0076") of that model.
fixtures::Bytes Em0070Pack(const char* name = "em0070", fixtures::Bytes model = Em0070Model());
// A holder's pack by its letter ('c' to 'f'); em007f carries the bank.
fixtures::Bytes Em007xPack(char letter);
// A head piece's pack ("wp0141", "wp0143"): a box over its bone 0 (mesh 0;
// mesh 1 the alternate look), in the head pieces' yellow (kEm0070HeadArgb).
inline constexpr std::uint32_t kEm0070HeadArgb = 0xFFE0C020u;
fixtures::Bytes Em0070HeadPack(const char* name);

inline constexpr int kEm0070Set = 10;
inline constexpr char kEm0070SettingsName[] = "demo-em0070-settings.txt";
// Where the five stand, within reach of the player's start: the two
// em0070, then the three em0073 (a group that fuses).
inline constexpr float kEm0070At[5][3] = {
    {-2.0f, 0.0f, 6.0f}, {2.0f, 0.0f, 6.0f}, {0.0f, 0.0f, 11.0f}, {-2.5f, 0.0f, 13.0f}, {2.5f, 0.0f, 13.0f}};
fixtures::EtbSetSpec Em0070Set();
std::string Em0070SettingsText();
// Set kEm0070FinisherSet: one em0070 alone ahead of the start; its
// settings ("demo-em0070-finisher-settings.txt") arm it alone, wear it down
// at kEm0070WearFrame to kEm0070WearLeft hit points and have the player
// strike it and take the offered prompt in turns (as the rival's settings).
inline constexpr int kEm0070FinisherSet = 38;
inline constexpr char kEm0070FinisherSettingsName[] = "demo-em0070-finisher-settings.txt";
inline constexpr float kEm0070FinisherAt[3] = {0.0f, 0.0f, 6.0f};
inline constexpr int kEm0070WearFrame = 120, kEm0070WearHit = 14700;
inline constexpr int kEm0070FirstStrike = 140, kEm0070StrikeStride = 40, kEm0070Strikes = 30;
inline constexpr unsigned kEm0070StrikeBit = 0x80, kEm0070PromptBits = 0xa0;
fixtures::EtbSetSpec Em0070FinisherSet();
// The pad script both settings files carry: from kEm0070FirstStrike, every
// kEm0070StrikeStride frames, a blow (kEm0070StrikeBit for 4 frames) and,
// half a stride on, the prompt's buttons (kEm0070PromptBits for 2).
std::string Em0070StrikeScript();
std::string Em0070FinisherSettingsText();
// The packs (em0070, em0073, em007e, em007f, the head pieces wp0141 and
// wp0143) and the two settings files.
std::vector<cGameFile> DemoEm0070Files();

} // namespace demodata
