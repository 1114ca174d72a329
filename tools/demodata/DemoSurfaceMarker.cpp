/*
 * Assembles the surface marker folder from a costume pack with the marker's effects, a battle room
 * with the flagged floor patch and a pad script that walks onto the patch and off again.
 * WithSurfaceMarkerLooks puts the same costume pack into an existing file list.
 */
#include "demodata/DemoSurfaceMarker.h"

#include "demodata/DemoCoins.h"
#include "demodata/DemoPlayer.h"

#include <cstdio>

namespace demodata {

std::vector<cGameFile> SurfaceMarkerCostumeFiles()
{
    // The tether's looks stay in the bank because this pack replaces the whole costume pack, not
    // just its marker effects.
    std::vector<cEffectLook> looks(std::begin(kTetherLooks), std::end(kTetherLooks));
    looks.insert(looks.end(), std::begin(kSurfaceMarkerLooks), std::end(kSurfaceMarkerLooks));
    const fixtures::Bytes bank =
        LookedWeaponBank({kTetherEffect, kCoinGlintEffect, kGroundMarkerEffect, kAimMarkerEffect, kWallMarkerEffect,
                          kClosingMarkerEffect},
                         looks);
    return {{kCostumePackPath, PlayerCostumePackWith(bank)}};
}

fixtures::Bytes SurfaceMarkerRoomPack(bool patch)
{
    return BattleRoomPack({}, kBattleRoom, kBattleVerseGroup,
                          patch ? BattleFloorCollisionWithPatch(kMarkerPatch) : BattleFloorCollision());
}

std::string SurfaceMarkerSettingsText()
{
    char line[96];
    // Gives "200 30 0 0 -1.0, 330 30 0 0 1.0": the stick is free from frame 230 to 329, while the
    // player stands on the patch.
    std::snprintf(line, sizeof line, "[DEV_PAD] %d %d 0 0 %.1f, %d %d 0 0 %.1f\n", kMarkerWalkFrame,
                  kMarkerWalkFrames, static_cast<double>(kMarkerWalkStick), kMarkerLeaveFrame, kMarkerLeaveFrames,
                  static_cast<double>(-kMarkerWalkStick));
    return BattleSettingsText() + line;
}

std::vector<cGameFile> DemoSurfaceMarkerFiles()
{
    std::vector<cGameFile> files = SurfaceMarkerCostumeFiles();
    files.push_back({kBattleRoomPath, SurfaceMarkerRoomPack()});
    const std::string settings = SurfaceMarkerSettingsText();
    files.push_back({kSurfaceMarkerSettingsName, fixtures::Bytes(settings.begin(), settings.end())});
    return files;
}

// Matches by path and adds nothing, so the costume pack must already be in the list.
void WithSurfaceMarkerLooks(std::vector<cGameFile>& files)
{
    for (cGameFile& costume : SurfaceMarkerCostumeFiles())
        for (cGameFile& f : files)
            if (f.path == costume.path)
                f.bytes = costume.bytes;
}

} // namespace demodata
