#pragma once
// em0500's own room, written over the demo game folder (demodata --em0500-room
// <folder> after --game): room 0x530 of stage 5 ("data/st5/r530.dat", the
// tumbling box's flat floor with walls round it) with the room's three
// placements: the boss em0500 (number 0) ahead of the player's start, the
// bridge machine gm0520 (number 0) behind it and the arena machine gm0523
// (number 20) under it; the two machines' packs ("data/gm/gm0520.dat", a
// steel box; "data/gm/gm0523.dat", a sand-coloured slab with a still
// motion of each file its motion table names, "_002_0.seq" and
// "_040_0.seq" empty) and the
// restart point 1 the boss's stage changes save. Of the room's events only
// the grab scene's 0xe6 is in the folder; the others play as nothing, so its
// start chain runs through to the battle and its end chain to the chapter's
// end.
//
// The settings file ("demo-em0500-room-settings.txt") starts the game in
// the room with the boss's first action its event A lead-in ("[DEV_BOSS]
// 20500", "[DEV_BOSS_ACTION] 24"), and lethal strikes of the player
// ("[DEV_ATTACK]") that open its finisher window, whose prompt the scripted
// pad answers: the first into the first phase shift, the second into the
// second.

#include "demodata/DemoRooms.h"
#include "fixtures/ObiWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kEm0500Room = 0x530;
inline constexpr char kEm0500RoomPath[] = "data/st5/r530.dat";
inline constexpr char kGm0520PackPath[] = "data/gm/gm0520.dat";
inline constexpr char kGm0523PackPath[] = "data/gm/gm0523.dat";
inline constexpr char kEm0500RoomSettingsName[] = "demo-em0500-room-settings.txt";
inline constexpr std::uint32_t kRoomEm0500 = 0x20500, kRoomGm0520 = 0x50520, kRoomGm0523 = 0x50523;
inline constexpr int kRoomGm0523Number = 20;
// Where the three stand (the player starts at the origin facing +z).
inline constexpr float kEm0500RoomBossAt[3] = {0.0f, 0.0f, 14.0f};
inline constexpr float kEm0500RoomBridgeAt[3] = {0.0f, 0.0f, -30.0f};
inline constexpr float kEm0500RoomArenaAt[3] = {0.0f, -0.5f, 14.0f};
inline constexpr std::uint32_t kGm0520Argb = 0xFF8090A0u, kGm0523Argb = 0xFFC8B070u;
inline constexpr float kGm0520Half = 2.0f, kGm0523Half = 6.0f;
// The machine's motions written (types 0 to this, in hex) and their length.
inline constexpr int kGm0523MotionFrames = 60;
inline constexpr int kEm0500RoomRestartPoint = 1;
// The fight's two props the boss makes in its events B and C
// ("data/gm/gm050b.dat", "data/gm/gm050e.dat"): a box each with still
// motions of kGm0523MotionFrames; the counter's motions (gm050b's 008,
// gm050e's 002) last kLinkedPropOfferFrames and their sequences offer the
// player's counter over all but kLinkedPropOfferFrom frames at each end. The folder's em0500 pack
// carries the player's paired motions (Em0500PairedPack).
inline constexpr char kGm050bPackPath[] = "data/gm/gm050b.dat";
inline constexpr char kGm050ePackPath[] = "data/gm/gm050e.dat";
inline constexpr std::uint32_t kGm050bArgb = 0xFF40A0A0u, kGm050eArgb = 0xFFA04040u;
inline constexpr float kLinkedPropHalf = 1.0f;
inline constexpr int kLinkedPropOfferFrom = 5, kLinkedPropOfferFrames = 300;
// The boss's first action (its event A lead-in); the player's lethal
// strikes (a sphere of the type and power round the room's middle, which
// reaches the boss's hurt volumes wherever it hovers) at frames of play
// kEm0500RoomStrikes, three for each phase: a strike that meets a lunge or
// a swipe turns into the boss's flinch attack, one in an event, the window
// or a shift does nothing, the first that lands opens the window; after
// each the finisher's prompt answered on the pad (Y and B,
// kEm0500RoomAnswers presses kEm0500RoomAnswerEvery frames apart from
// kEm0500RoomAnswerAfter frames after the strike). The first phase's shift
// ends before the second phase's strikes, whose last comes before the
// boss's event C.
inline constexpr int kEm0500RoomFirstAction = 24;
inline constexpr int kEm0500RoomStrikes[] = {800, 950, 1100, 4600, 4750, 4900};
inline constexpr int kEm0500RoomStrikeType = 11, kEm0500RoomStrikePower = 100000;
inline constexpr float kEm0500RoomStrikeAt[3] = {0.0f, 3.0f, 0.0f};
inline constexpr float kEm0500RoomStrikeRadius = 60.0f;
inline constexpr int kEm0500RoomAnswerAfter = 6, kEm0500RoomAnswerEvery = 12, kEm0500RoomAnswers = 3;
// The props' counters: presses kEm0500RoomCounterEvery frames apart from
// the frames where event C (phase one, some 900 frames after the first
// shift) and event B (phase two, some 1800 after the second) come, over
// spans longer than the props' offers, as the boss's choices move them.
inline constexpr int kEm0500RoomCounterCFrom = 3100, kEm0500RoomCounterBFrom = 7700;
inline constexpr int kEm0500RoomCounterPresses = 22, kEm0500RoomCounterEvery = 40;
// The grab kill: after struggle A's end the phase-two strikes
// (kEm0500RoomGrabStrikes) open the window again, and its prompt 55,
// answered, is the boss's mid-battle request. The room's event 0xe6
// ("data/event/eve6.dat": one cut of fixed points, kEm0500RoomGrabEventFrames
// long, the eye behind the missile's launch point) plays the placed boss and
// its move record puts the boss on kEm0500RoomGrabAt facing the launch
// point, straight ahead of the missile the scene then launches from its
// fixed point (kEm0500RoomLaunchAt, flying along +z). The missile's pack
// ("data/es/es010c.dat", a small box) comes with the boss's; the demo boss
// has no bone 6, so the missile aims at its place, and meets it head-on.
inline constexpr int kEm0500RoomGrabStrikes[] = {8350, 8500, 8650};
inline constexpr char kEm0500GrabEventPath[] = "data/event/eve6.dat";
inline constexpr char kEs010cPackPath[] = "data/es/es010c.dat";
inline constexpr std::uint32_t kEs010cArgb = 0xFFE0E0E0u;
inline constexpr int kEm0500RoomGrabEventFrames = 30;
inline constexpr float kEm0500RoomLaunchAt[3] = {-0.2583f, 1371.65f, 251.263f};
inline constexpr float kEm0500RoomGrabAhead = 2.0f;
inline constexpr float kEm0500RoomGrabAt[3] = {kEm0500RoomLaunchAt[0], kEm0500RoomLaunchAt[1],
                                               kEm0500RoomLaunchAt[2] + kEm0500RoomGrabAhead};

std::vector<fixtures::ObiRecordSpec> Em0500RoomPlacements();
fixtures::Bytes Em0500RoomPack(bool withBoss = true);
fixtures::Bytes Gm0520Pack();
fixtures::Bytes Gm0523Pack();
// The props' packs; for tests every sequence also raises the flag A bits
// `seqBitsA` over its whole motion and, with `frameEvents`, fires a frame
// event at frame 1.
fixtures::Bytes Gm050bPack(std::uint32_t seqBitsA = 0, bool frameEvents = false);
fixtures::Bytes Gm050ePack(bool frameEvents = false);
fixtures::Bytes Es010cPack();
fixtures::Bytes Em0500GrabEvent();
std::string Em0500RoomSettingsText();
std::vector<cGameFile> DemoEm0500RoomFiles();

} // namespace demodata
