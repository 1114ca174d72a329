#pragma once
// Developer walks and tours (keys of the developer settings file that this
// project adds): "[DEV_WALK] x y z" moves the player by that vector every
// frame of play (without a player, the point the rooms follow, from the
// origin at each scene's start); "[DEV_TOUR] room" asks for that area room
// once the game has played "[DEV_TOUR_FRAMES] n" frames (240 without the
// key); "[DEV_CAM_MODE] n" requests follow sub-mode n (1-70) every frame of
// play, from the frame "[DEV_CAM_MODE_START] n" (0 without it) for
// "[DEV_CAM_MODE_FRAMES] n" frames (no end without it). The walk and the
// tour's count wait while an event holds the game. "[DEV_AREA] area first
// second" (hex) adds the link rows of an area the game's tables do not
// know, as area 0x120's: the area stands for its first room, which keeps
// the second and a dummy room loaded. "[DEV_EXIT] from to x z radius"
// (areas in hex) asks for area `to` once a play of area `from` brings the
// player within `radius` of (x, z). "[DEV_DOOR] from flag to" (areas in
// hex) asks for area `to` once a play of area `from` has the player inside
// the trigger area of scene flag `flag` of the area's room pack (its "sca"
// member), a door of the room's own data. "[DEV_NEW_GAME_ROOM] room" (hex): the
// title's new game starts there in place of chapter 0's first room.
// Without the keys nothing happens.
// Game task only.

namespace DevTour {

// Reads the keys (game start, after the settings are loaded).
void Configure();
// Once a game frame, before the scene's task runs.
void Step();
int IsWalking();

} // namespace DevTour
