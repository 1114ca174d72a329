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
//
// Its room, kEm0020Room ("data/st1/r192.dat", run by the fallback room
// script): the battle room's floor and low walls with set kEm0020Set, one
// em0020 of placement 0 ahead of the player's start, facing it, and one of
// placement kEm0020PerchedPlacement on that placement's perch (its roars
// and its shot come from the perch loops). The settings file
// ("demo-em0020-settings.txt") starts there with only that set armed and a
// pad that walks the player into the perched one's view, beyond the 20
// units past which its roar spits a shot.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm0020PackPath[] = "data/em/em0020.dat";
inline constexpr char kEm002fPackPath[] = "data/em/em002f.dat";
inline constexpr int kEm0020Bones = 33;
inline constexpr int kEm0020Meshes = 6;
inline constexpr std::uint32_t kEm0020Argb = 0xFF30C0A0u;
inline constexpr char kEm0020SettingsName[] = "demo-em0020-settings.txt";
inline constexpr int kEm0020Set = 6;
inline constexpr int kEm0020Room = 0x192;
inline constexpr char kEm0020RoomPath[] = "data/st1/r192.dat";
// Where the serpent stands in its room: 15 units ahead of the start.
inline constexpr float kEm0020At[3] = {0.0f, 0.0f, 15.0f};
inline constexpr int kEm0020PerchedPlacement = 10;
// The walk: the stick held from frame kEm0020WalkFrom for kEm0020WalkFrames.
inline constexpr int kEm0020WalkFrom = 30, kEm0020WalkFrames = 210;
inline constexpr float kEm0020WalkStick[2] = {-0.9f, 0.45f};
// The ride ("demo-em0020-ride-settings.txt"): set kEm0020RideSet alone, one
// serpent of the perched placement without a revival (the entry's second
// word -1), worn down at kEm0020RideWearFrame by kEm0020RideWearHit. The
// pad waits out the perch's cooldown far off, then walks the player from
// kEm0020RideWalkFrom for kEm0020RideWalkFrames to a spot within reach of
// the point before its head but over 10 units from the serpent (nearer,
// before the speed-up, it would leave its perch for the fight), where the
// ride is offered while the speed-up runs; it presses kEm0020RidePromptBits every kEm0020RidePressStride
// frames from kEm0020RideFirstPress and holds the mash button
// (kEm0020RideMashBit) from kEm0020RideMashFrom through the struggle, so
// the ride's last blow kills it.
inline constexpr char kEm0020RideSettingsName[] = "demo-em0020-ride-settings.txt";
inline constexpr int kEm0020RideSet = 7;
inline constexpr int kEm0020RideWearFrame = 40, kEm0020RideWearHit = 5000;
inline constexpr int kEm0020RideWalkFrom = 1040, kEm0020RideWalkFrames = 240;
inline constexpr float kEm0020RideWalkStick[2] = {-0.72f, 0.69f};
inline constexpr int kEm0020RideFirstPress = 1280, kEm0020RidePressStride = 20, kEm0020RidePresses = 25;
inline constexpr unsigned kEm0020RidePromptBits = 0xa0, kEm0020RideMashBit = 0x40;
inline constexpr int kEm0020RideMashFrom = 1300, kEm0020RideMashFrames = 800;
// The dive ("demo-em0020-dive-settings.txt"): set kEm0020DiveSet alone, one
// serpent of placement kEm0020DivingPlacement: out of its intro it dives,
// surfaces at the fixed point nearest the player (the floor under the
// player is no water) and flies to its perch, from which it dives again.
// At kEm0020DiveKnockFrame, low over the floor on its way up, it is
// knocked down (action kEm0020KnockedDownAction), falls and lies downed.
inline constexpr char kEm0020DiveSettingsName[] = "demo-em0020-dive-settings.txt";
inline constexpr int kEm0020DiveSet = 8, kEm0020DivingPlacement = 2;
inline constexpr int kEm0020DiveKnockFrame = 1100, kEm0020KnockedDownAction = 35;
// The pool of the room: a rectangle (x0, z0, x1, z1) of its floor sunk
// kEm0020PoolDepth, the serpent's water (ground under the player below
// -1.8), with a water plane kEm0020PoolSurface below the floor and a water
// area up to it. In "demo-em0020-water-settings.txt" the pad walks the
// player onto it (from kEm0020PoolWalkFrom for kEm0020PoolWalkFrames, after
// the riser's look at it has turned the camera: the stick is the camera's),
// and
// the dive's serpent surfaces under it or ahead of it in place of the fixed
// point; set kEm0020SplashSet's serpent of placement kEm0020SplashPlacement
// starts surfacing from the pool's bottom at kEm0020SplashAt, its splash
// (effect 12) at the water plane.
inline constexpr float kEm0020Pool[4] = {-10.0f, -10.0f, -2.0f, -2.0f};
inline constexpr float kEm0020PoolDepth = 4.0f, kEm0020PoolSurface = 0.5f;
inline constexpr int kEm0020SplashSet = 9, kEm0020SplashPlacement = 7;
inline constexpr float kEm0020SplashAt[3] = {-6.0f, -4.0f, -6.0f};
inline constexpr char kEm0020WaterSettingsName[] = "demo-em0020-water-settings.txt";
inline constexpr int kEm0020PoolWalkFrom = 90, kEm0020PoolWalkFrames = 60;
inline constexpr float kEm0020PoolWalkStick[2] = {-0.7f, 0.7f};
// The finisher ("demo-em0020-finisher-settings.txt"): the dive's set, the
// serpent worn to 1 hit point (kEm0020FinisherWearHit at
// kEm0020FinisherWearFrame) just before the knock-down, so it falls as the
// last of its kind beaten, a few units from the player's start; the pad
// presses the prompt (the ride's bits and stride, kEm0020FinisherPresses
// times from kEm0020FinisherFirstPress): the finisher kills it.
inline constexpr char kEm0020FinisherSettingsName[] = "demo-em0020-finisher-settings.txt";
inline constexpr int kEm0020FinisherWearFrame = 1090, kEm0020FinisherWearHit = 4999;
inline constexpr int kEm0020FinisherFirstPress = 1150, kEm0020FinisherPresses = 30;
// The player's hold motions (299) in the family pack: 563-568.
inline constexpr int kEm0020HoldFrames = 40;
// The model with the bones of ids below `boneCount` (fewer for tests).
fixtures::Bytes Em0020Model(int boneCount = kEm0020Bones);
fixtures::Bytes Em0020PackWith(fixtures::Bytes model);
fixtures::Bytes Em0020Pack();
// The family pack's members of the serpent (the companion packs add theirs).
std::vector<fixtures::DatMember> Em002fMembers();
fixtures::Bytes Em002fPack();
fixtures::EtbSetSpec Em0020Set();
fixtures::EtbSetSpec Em0020RideSet();
fixtures::EtbSetSpec Em0020DiveSet();
fixtures::EtbSetSpec Em0020SplashSet();
fixtures::Bytes Em0020RoomPack();
std::string Em0020SettingsText();
std::string Em0020RideSettingsText();
std::string Em0020DiveSettingsText();
std::string Em0020FinisherSettingsText();
std::string Em0020WaterSettingsText();
// The serpent's pack, the family pack (with the companion hold's members),
// its room and the two settings files.
std::vector<cGameFile> DemoEm0020Files();

} // namespace demodata
