#pragma once
// The demo game on GL with the player's hands on code 18: the holder pack
// of the looks shown or disabled in place of the demo's, requested early,
// and the weapons rebuilt once it is loaded (under load it can come later
// than on a quiet machine). The tests count their frames from the rebuild.

#include "DemoGameGl.h"

#include "demodata/DemoFullBodyWeapons.h"
#include "file/ObjFileManager.h"
#include "player/action/code18/Code18Set.h"
#include "state/GameProgress.h"
#include "weapon/wp0034.h"

#include <vector>

namespace demo_gl {

class Code18HolderGl : public DemoGameGl {
protected:
    static constexpr int kHolderRequestFrame = 5;
    static constexpr int kHolderRebuildFrame = 20;
    static constexpr int kHolderLoadFrames = 600;

    Code18HolderGl() : DemoGameGl(kQuarterFrame) {}
    void SetUp() override {}

    // The player with code 18 in both hands and the frame of its rebuild;
    // null when the game did not start.
    pl0000* StartOnCode18(bool looksShown, int* rebuildFrame)
    {
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        for (demodata::cGameFile& f : files)
            if (f.path == "data/wp/wp0034.dat")
                f.bytes = demodata::Code18HolderPack(looksShown);
        Start(files);
        if (IsSkipped() || HasFatalFailure())
            return nullptr;
        EXPECT_TRUE(PlayTo(1, kHolderRequestFrame));
        ObjFileManager::Request(static_cast<int>(wp0034::kOwner), 0, 0);
        int frame = kHolderRebuildFrame;
        EXPECT_TRUE(PlayTo(1, frame));
        while (ObjFileManager::IsLoaded(static_cast<int>(wp0034::kOwner), 0) == 0 &&
               frame < kHolderRebuildFrame + kHolderLoadFrames)
            EXPECT_TRUE(PlayTo(1, ++frame));
        gGameProgress.weaponSets.SetWeapon(0, 0, code18::kCode);
        gGameProgress.weaponSets.SetWeapon(0, 1, code18::kCode);
        pl0000* player = MainPlayer();
        EXPECT_NE(player, nullptr);
        if (player == nullptr)
            return nullptr;
        player->RebuildWeaponObjects();
        *rebuildFrame = frame;
        return player;
    }
};

} // namespace demo_gl
