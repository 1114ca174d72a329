#pragma once
// The demo game folder: room packs of stage 1 laid out along +x, and a
// developer settings file that starts the game in area 0x100, walks the
// player along +x and, after a while, tours to the tour area (0x180,
// DemoTourArea.h).
//
// Area 0x100 (common room r100): sub-room 0x103 for x in [-60, -20), 0x101
// for [-20, 15), 0x102 for [15, 60). 0x102 has no link row: walking into it
// leaves the others behind. The tour area (common room r180): 0x18b for
// [-20, 30), 0x18c for [30, 80). Each pack carries its area map, a scene
// flag area, a capture file of one map and, in r101, a camera path; r180
// also an enemy set table (one set that arms round the origin, where the
// walk starts), its battle result limits and its music entry. r102 holds
// what the walk meets there: a fixed-view camera track over [20, 30) and,
// past it, an exit over [36, 40) whose target marker stands ahead at x = 50.

#include "demodata/DemoTourArea.h"
#include "fixtures/ByteWriter.h"
#include "fixtures/TriggerVolumeWriter.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr char kSettingsName[] = "demo-settings.txt";
// The game's settings ("demo-game-settings.txt"): the program starts at the
// title; its new game goes to the demo's own room kGameRoom with the player
// under the person's control, and the door at (0, kGameExitZ), ahead of the
// player's start (the room's exit kGameRoomExit), leads to the battle room
// 0x190 (DemoBattleRoom.h), whose soldiers' set is graded as a verse with a
// clear bonus of kGameVerseBonus. The save spot of kGameRoom lies at
// (kGameSaveSpotX, 0), to the side of the start (the D key walks there).
// Area 0x100's common room keeps a trigger area of scene flag kGameDoorFlag
// round the same point (the developer door, "[DEV_DOOR]"). Its soldiers have kGameSoldierHp hit
// points: four punches fell one, so presses alone win the fight.
inline constexpr char kGameSettingsName[] = "demo-game-settings.txt";
// The game's settings started in kGameRoom, event 1 played at
// kCutsceneStartFrame of play.
inline constexpr char kCutsceneSettingsName[] = "demo-cutscene-settings.txt";
inline constexpr int kCutsceneStartFrame = 120;
// The demo's own room (the room script cDemoGameRoom): a single-room area of
// stage 1 for x in [kGameRoomFrom, kGameRoomTo), where the new game starts.
// Its exit 1 round the door (0, kGameExitZ) puts the player at marker 1 on
// the door and messages the room's script, which asks for the battle room.
inline constexpr int kGameRoom = 0x1f8;
inline constexpr float kGameRoomFrom = -30.0f, kGameRoomTo = 30.0f;
inline constexpr int kGameRoomExit = 1;
inline constexpr int kGameSoldierHp = 320;
inline constexpr float kGameExitZ = 8.0f, kGameExitRadius = 3.0f;
inline constexpr int kGameDoorFlag = 0x21;
inline constexpr int kGameVerseBonus = 500;
inline constexpr float kGameSaveSpotX = -20.0f, kGameSaveSpotRadius = 2.0f;
inline constexpr int kDemoArea = 0x100;
inline constexpr float kWalkStep = 0.5f; // x per frame
inline constexpr int kTourFrames = 240;
// The camera sub-mode the settings request (a fixed shot), from that frame
// of play and for that many frames.
inline constexpr int kCameraMode = 7;
inline constexpr int kCameraModeStart = 100;
inline constexpr int kCameraModeFrames = 60;
// The room whose start opens the room intro ([DEV_INTRO]); its camera set
// holds the opening motion, a key list of that many keys.
inline constexpr int kIntroRoom = kTourArea;
inline constexpr int kIntroMotionKeys = 30;
// The sub-room boundaries along x.
inline constexpr float kBoundary101To102 = 15.0f;
inline constexpr float kBoundaryTourRooms = 30.0f;
// The music track of room 0x101's music area (bank 0).
inline constexpr int kAreaTrack = 3;
// r102's fixed view (track key 1) and its exit (id 1, to marker 1).
inline constexpr float kFixedViewFrom = 20.0f, kFixedViewTo = 30.0f;
inline constexpr float kExitFrom = 36.0f, kExitTo = 40.0f;
inline constexpr float kExitTargetX = 50.0f;
// The scene flag of each room's area (near the middle of its first region).
inline constexpr int kSceneFlag = 0x20;
// A single room of stage 0 round the origin, the player's start there.
inline constexpr int kPlayerRoom = 0x3;
inline constexpr char kPlayerRoomPath[] = "data/st0/r003.dat";

// Music bank 0's track table (bank 1 is left out).
inline constexpr char kMusicTablePath[] = "data/bgm/BGM000.bdx";

struct cGameFile {
    std::string path; // relative to the game folder
    fixtures::Bytes bytes;
};

// The room packs ("data/st1/r100.dat" ...), the player's packs, the music
// table and the settings file.
std::vector<cGameFile> DemoGameFiles();
std::string DemoGameSettingsText();
// The demo rooms' Day and Battle tracks over a looping cue sheet.
fixtures::Bytes DemoMusicTable();
// The rooms with a pack.
std::vector<int> DemoRooms();
// An upright box from x0 to x1 across the walk (20 either side of z = 0,
// from y -10 to 10).
fixtures::TriggerVolumeSpec DemoSpan(float x0, float x1);
fixtures::Bytes DemoRoomPack(int room);
std::string DemoSettingsText();

} // namespace demodata
