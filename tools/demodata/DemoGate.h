#pragma once
// The room gates' demo: the shop gate et0080 stands on the core pack's
// shared model beside the start of the families' room 0x191 (set kGateSet,
// armed alone by "demo-gate-settings.txt"), with its pack "data/et/
// et0080.dat" (the bank "et0080.eff": effects 0, 1, 2 and 10-13, 0 with a
// look; the challenge gate's "data/et/et0081.dat" the same without) loaded
// with the room.
// The scripted pad presses the prompt's button (action 4 of the first
// control scheme) with the player standing by it: the question opens, and
// the window's decide button answers its first choice, yes; the trip fades to black
// and asks for the shop room 0xF00 ("[et0080] warp 0xf00"), which the demo
// folder does not hold: the scene request is logged.

#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoRooms.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kGateSet = 46;
inline constexpr std::uint32_t kShopGateId = 0x60080, kChallengeGateId = 0x60081;
inline constexpr char kShopGatePackPath[] = "data/et/et0080.dat";
inline constexpr char kChallengeGatePackPath[] = "data/et/et0081.dat";
inline constexpr char kGateSettingsName[] = "demo-gate-settings.txt";
// Beside the start, to the player's side (the camera's right): the player
// stands within the gate's reach (1.2).
inline constexpr float kShopGateAt[3] = {-1.0f, 0.0f, 0.0f};
inline constexpr int kGateEffects[] = {0, 1, 2, 10, 11, 12, 13};
// The shop gate's loop effect (0) shows a violet billboard at this point
// of the gate's root (before the shared model, on the camera's side of it),
// so that a frame read back sees it run.
inline constexpr std::uint32_t kGateLoopRgb = 0x9020ff;
inline constexpr float kGateLoopAt[3] = {0.0f, 1.5f, -1.2f};
inline constexpr cEffectLook kGateLoopLooks[] = {
    {0, 255, 0, {kGateLoopAt[0], kGateLoopAt[1], kGateLoopAt[2]}, kGateLoopRgb, 600}};
// The pad: the prompt's button (X) tapped at kGateFirstTap, then the
// window's decide button (A) every kGateTapStride frames.
inline constexpr int kGateFirstTap = 20, kGateTapFrames = 4, kGateTapStride = 15, kGateTaps = 12;
inline constexpr unsigned kGatePromptBit = 0x40, kGateDecideBit = 0x10;

// A gate's pack: its bank of kGateEffects, with the looks given.
fixtures::Bytes GatePack(const char* bank, std::span<const cEffectLook> looks = {});
fixtures::EtbSetSpec GateSet();
std::string GateSettingsText();
std::vector<cGameFile> DemoGateFiles();

// The challenge trip: set kChallengeGateSet holds an et0081 of variant 1 at
// the shop gate's point of room 0x191, set kExitGateSet the exit gate
// (variant kExitGateVariant) beside the arena's start in "data/stb/
// rb00.dat" (past the arena's own sets 0-99, which its waves turn off).
// "demo-gatetrip-settings.txt" arms those two sets alone; its pad taps the
// prompt's button, then the decide button: the question is answered yes and
// the trip leads into room 0xB00 ("[et0081] challenge 1 of room 0x191"),
// whose exit gate takes the prompt's button without a question and leads
// back.
inline constexpr int kChallengeGateSet = 49, kExitGateSet = 149;
inline constexpr int kChallengeGateVariant = 1, kExitGateVariant = 99;
inline constexpr char kGateTripSettingsName[] = "demo-gatetrip-settings.txt";
inline constexpr float kExitGateAt[3] = {-1.0f, 0.0f, -5.0f};
// Prompt, decide, then in the arena the prompt's button every stride.
inline constexpr int kGateTripDecideTaps = 11, kGateTripExitFirstTap = 500, kGateTripExitTaps = 40;
fixtures::EtbSetSpec ChallengeGateSetOf(int number, const float (&at)[3], int variant);
fixtures::EtbSetSpec ChallengeGateSet();
fixtures::EtbSetSpec ExitGateSet();
std::string GateTripSettingsText();

} // namespace demodata
