#pragma once
// The surface marker folder (demodata --surface-marker <folder>, written
// over a demo folder; scripts/run --demo surface-marker): the battle room
// 0x190 without its soldiers, a patch of its floor behind the player's
// start whose faces carry the contact-marker flag 0x40000, the player's
// costume pack whose effect bank "pl0000.eff" draws the surface marker's
// effects (et0014: 31 on a flagged ground, 75 on a gimmick's aim, 82 on a
// wall, 86 where a wall's marker closed), and a settings file whose
// scripted pad runs the player back onto the patch. While the player
// stands there its et0014 holds effect 31 at its feet: two lime billboards
// circling them as the marker spins ("[et0014] kind 2 effect 31 at ...");
// the pad then runs the player off the patch again and the marker fades
// ("[et0014] kind 2 off at ..."). Every other folder's room and bank have
// none.

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoRooms.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr char kSurfaceMarkerSettingsName[] = "demo-surface-marker-settings.txt";
inline constexpr std::uint32_t kContactMarkerFlag = 0x40000u;
// The patch: behind the player's start, clear of the mound ahead.
inline constexpr cFloorPatch kMarkerPatch{-4.0f, -12.0f, 4.0f, -2.0f, kContactMarkerFlag};
// The scripted run: the stick pulled back (toward the camera) from this
// frame for these frames, which ends on the patch.
inline constexpr int kMarkerWalkFrame = 200;
inline constexpr int kMarkerWalkFrames = 30;
inline constexpr float kMarkerWalkStick = -1.0f;
// Then the stick pushed forward: the player runs off the patch again, and
// the marker fades.
inline constexpr int kMarkerLeaveFrame = 330;
inline constexpr int kMarkerLeaveFrames = 30;

// The surface marker's effects by kind and their colours: lime on the
// ground (kind 2), purple on a gimmick's aim (kind 1), olive on a wall
// (kind 0) and its closing.
inline constexpr int kGroundMarkerEffect = 31, kAimMarkerEffect = 75, kWallMarkerEffect = 82,
                     kClosingMarkerEffect = 86;
inline constexpr std::uint32_t kGroundMarkerRgb = 0x80ff00;
inline constexpr std::uint32_t kAimMarkerRgb = 0xc000c0;
inline constexpr std::uint32_t kWallMarkerRgb = 0x806000;
// The ground marker's billboards either side of its spinning bone, clear
// of the figure standing over it, just above the ground.
inline constexpr float kGroundMarkerSide = 1.1f, kGroundMarkerRaise = 0.3f;
inline constexpr cEffectLook kSurfaceMarkerLooks[] = {
    {kGroundMarkerEffect, 255, 0, {kGroundMarkerSide, kGroundMarkerRaise, 0.0f}, kGroundMarkerRgb, 600},
    {kGroundMarkerEffect, 255, 0, {-kGroundMarkerSide, kGroundMarkerRaise, 0.0f}, kGroundMarkerRgb, 600},
    {kAimMarkerEffect, 255, 0, {0.0f, 0.0f, 0.0f}, kAimMarkerRgb, 600},
    {kWallMarkerEffect, 255, 0, {0.0f, 0.0f, 0.0f}, kWallMarkerRgb, 600},
    {kClosingMarkerEffect, 255, 0, {0.0f, 0.0f, 0.0f}, kWallMarkerRgb, 30},
};

// The costume pack with the marker's looks in its effect bank (its path
// as the demo folder's).
std::vector<cGameFile> SurfaceMarkerCostumeFiles();
// The room without soldiers, its floor with the patch (without it: the
// plain floor, which no marker shows on).
fixtures::Bytes SurfaceMarkerRoomPack(bool patch = true);
std::string SurfaceMarkerSettingsText();
std::vector<cGameFile> DemoSurfaceMarkerFiles();
// The files with their costume pack replaced by SurfaceMarkerCostumeFiles'.
void WithSurfaceMarkerLooks(std::vector<cGameFile>& files);

} // namespace demodata
