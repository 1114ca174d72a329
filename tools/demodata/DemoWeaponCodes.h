#pragma once
// The demo's weapons of hand codes 2, 3 and 9 under data/wp/: each weapon's
// own pack (model of boxes, textures, effect bank) and its set pack of
// motions (the neutral one and a few coded ones with their sequences) and
// of the objects worn or shown with it: "wp0009.dat" and "wp000a.dat" with
// "wp00a9.dat" and "wp00aa.dat" (code 2), "wp000b.dat" with "wp00ab.dat"
// (code 3: the afterimage wp000c and the prop wp000e), "wp0003.dat" with
// "wp00a3.dat" (code 9: the prop wp0011). A settings file per code starts
// the demo with set 0's hand weapon of that code ("[WEP_A_HAND]").

#include "demodata/DemoRooms.h"
#include "fixtures/ByteWriter.h"

#include <string>
#include <vector>

namespace demodata {

// The settings files of the three codes (the demo's, plus the hand weapon).
inline constexpr char kBladeSettingsName[] = "demo-blade-settings.txt";
inline constexpr char kWhipSettingsName[] = "demo-whip-settings.txt";
inline constexpr char kNunchukSettingsName[] = "demo-nunchuk-settings.txt";

// Code 3's weapon: its bones (23-33 held, 70 recorded), the frames of the
// motion of code 7 (afterimages on) and the box of its mesh 0 beside the
// right hand.
inline constexpr int kWhipBones = 36;
inline constexpr int kWhipAfterimageFrames = 240;
inline constexpr float kWhipBoxAt[3] = {-0.9f, 0.0f, 0.0f};
inline constexpr float kWhipBoxHalf = 0.25f;

// The set 0 hand weapon line of the settings ("BLADE", "WHIP", "NUNCHUK").
std::string HandWeaponSettingsLine(const char* weapon);
// The packs and the three settings files.
std::vector<cGameFile> DemoWeaponCodeFiles();

fixtures::Bytes Wp0009Pack();
// The blade's pack with a bank of these effect numbers, the hold's glows
// drawn when `glowsShown` (else present but disabled).
fixtures::Bytes Wp0009Pack(const std::vector<int>& effects, bool glowsShown = true);
fixtures::Bytes Wp000aPack();
fixtures::Bytes Wp00a9Pack();
fixtures::Bytes Wp00aaPack();
fixtures::Bytes Wp000bPack();
fixtures::Bytes Wp00abPack();
fixtures::Bytes Wp0003Pack();
fixtures::Bytes Wp00a3Pack();

} // namespace demodata
