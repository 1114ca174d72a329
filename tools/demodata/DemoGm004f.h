#pragma once
// The carrier gm004f of the demo game: its pack ("data/gm/gm004f.dat": a
// one-bone model, motion 000 of 60 frames and the other carried types'
// motions (002-00a) of 120 frames, each carrying bone 0 across and down,
// each with a sequence whose flag A bit 2 marks the frames a rider fires at
// while the carrier's fire enable is set; the soldier's pose on it,
// "em0000_096.mot"). In room 0x191 (DemoWeaponFamilies.h) set
// kGm004fRideSet holds three em0000 of entry kind 35: each makes its carrier
// and rides type 2's course 120 units ahead of the player's start (a giant,
// carried 16 or more above the floor: that far off its body shows over the
// player in the camera's view; it throws at the player on the sequences'
// fire frames). "demo-carrier-settings.txt" arms that set alone,
// preloads the carrier's pack with the room and starts every carrier with
// fire on ("[DEV_CARRIER_FIRE] 1").

#include "demodata/DemoRooms.h"
#include "fixtures/EtbWriter.h"
#include "fixtures/ByteWriter.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr char kGm004fPackPath[] = "data/gm/gm004f.dat";
inline constexpr int kGm004fShortFrames = 60;
inline constexpr int kGm004fLongFrames = 120;
// The sequences' fire frames (flag A bit 2 on the step that passes f).
inline constexpr float kGm004fFireFrames[2] = {40.0f, 80.0f};

inline constexpr char kGm004fSettingsName[] = "demo-carrier-settings.txt";
inline constexpr int kGm004fRideSet = 19;
// The em0000 entry kind that rides the carrier's course of type 2.
inline constexpr int kGm004fRideKind = 35;
inline constexpr float kGm004fRideAt[3] = {0.0f, 0.0f, 120.0f};
inline constexpr int kGm004fRiders = 3;
inline constexpr float kGm004fRiderSpacing = 8.0f;

fixtures::Bytes Gm004fMotion(int frames);
fixtures::Bytes Gm004fFireSeq(int frames);
fixtures::Bytes Gm004fPack();
fixtures::EtbSetSpec Gm004fRideSet();
std::string Gm004fSettingsText();
std::vector<cGameFile> DemoGm004fFiles();

} // namespace demodata
