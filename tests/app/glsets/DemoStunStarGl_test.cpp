// The battle demo on GL: a soldier stunned shows the star of the core bank
// (effect 22, a gold billboard in the demo) on its marker above its head.
// The same frame of a run whose core bank has the star's look disabled
// shows none there, and once the stun is over the star is gone.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoSounds.h"
#include "demodata/DemoWindowLayout.h"
#include "enemy/em0000.h"
#include "effectobj/et0012.h"
#include "obj/ObjManager.h"
#include "sounddata/SoundData.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace stun_star_gl {

using demodata::cPicture;

constexpr int kStunFrame = 150;
constexpr float kStunFrames = 60.0f;
// Frames into the stun of the reading, and after its end.
constexpr int kInto = 12;
constexpr int kAfterEnd = 70;
constexpr std::uint32_t kSoldier = 0x20000;
constexpr float kSoldierSearch = 200.0f;
// Pixels either side of the star's projected point.
constexpr int kRound = 40;
constexpr int kMinStarPixels = 40;

struct cStarReading {
    cPicture picture, after;
    bool soldier = false, marker = false, started = false, seen = false, gone = false;
    float x = 0, y = 0;
};

// The demo files with the core pack's star disabled.
std::vector<demodata::cGameFile> FilesWithoutStar()
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    for (sounddata::cSoundFile& core :
         sounddata::SoundGameFiles(demodata::DemoCoreMembers(false), demodata::DemoCoreSoundTable()))
        for (demodata::cGameFile& f : files)
            if (f.path == core.path && std::string_view(f.path).ends_with("core.dat"))
                f.bytes = core.bytes;
    return files;
}

class DemoStunStarGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoStunStarGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The battle to kStunFrame, the nearest soldier stunned there, read
    // kInto frames on at its marker and again after the stun ran out.
    cStarReading Read(const std::vector<demodata::cGameFile>& files)
    {
        cStarReading r;
        Start(files, demodata::kBattleSettingsName);
        if (IsSkipped() || HasFatalFailure())
            return r;
        EXPECT_TRUE(PlayTo(1, kStunFrame)) << "after " << passes_ << " passes";
        auto* soldier = dynamic_cast<em0000*>(ObjManager::FindNearestObjToPlayer(kSoldier, kSoldierSearch));
        r.soldier = soldier != nullptr;
        if (soldier == nullptr) {
            Stop();
            return r;
        }
        soldier->stunTimer = kStunFrames;
        EXPECT_TRUE(PlayTo(1, kStunFrame + kInto - 1));
        auto* marker = dynamic_cast<et0012*>(soldier->stunFxObj.Get());
        r.marker = marker != nullptr;
        D3DXVECTOR3 at(0.0f, 0.0f, 0.0f);
        if (marker != nullptr) {
            r.started = marker->started != 0;
            at = D3DXVECTOR3(marker->Position().x, marker->Position().y + demodata::kStunStarRaise,
                             marker->Position().z);
        }
        EXPECT_TRUE(PlayTo(1, kStunFrame + kInto));
        r.picture = Presented();
        r.seen = marker != nullptr && r.picture.width > 0 && Project(r.picture, at, &r.x, &r.y);
        EXPECT_TRUE(PlayTo(1, kStunFrame + static_cast<int>(kStunFrames) + kAfterEnd));
        r.gone = soldier->stunFxObj.Get() == nullptr;
        r.after = Presented();
        Stop();
        return r;
    }

    // The star's gold (the billboard is drawn unlit): red and green both
    // bright, blue low; the soldiers' orange checks have far less green,
    // the floor and walls far more blue.
    static bool LooksStarGold(std::uint32_t pixel)
    {
        const int r = static_cast<int>((pixel >> 16) & 0xffu), g = static_cast<int>((pixel >> 8) & 0xffu),
              b = static_cast<int>(pixel & 0xffu);
        return r > 200 && g > 170 && b < 90;
    }
    static int Gold(const cPicture& p, float x, float y, int round)
    {
        return set_looks_gl::CountRound(p, x, y, round, [&](std::size_t i) { return LooksStarGold(p.pixels[i]); });
    }
};

TEST_F(DemoStunStarGl, AStunnedSoldiersStarShowsAboveItsHeadAndGoesWithTheStun)
{
    const cStarReading with = Read(demodata::DemoGameFilesOnce());
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(with.soldier) << "no soldier by frame " << kStunFrame;
    ASSERT_TRUE(with.marker) << "the stun made no marker";
    EXPECT_TRUE(with.started) << "the marker started no effect";
    ASSERT_TRUE(with.seen) << "the marker is off the picture";
    const cStarReading plain = Read(FilesWithoutStar());
    const int star = Gold(with.picture, with.x, with.y, Scaled(kRound));
    const int without = plain.picture.width > 0 ? Gold(plain.picture, with.x, with.y, Scaled(kRound)) : -1;
    const int after = with.after.width > 0 ? Gold(with.after, with.x, with.y, Scaled(kRound)) : -1;
    std::printf("the stun star at %.0f,%.0f: %d gold pixels round it, %d without the core bank's star, %d after "
                "the stun\n",
                with.x, with.y, star, without, after);
    EXPECT_TRUE(plain.marker) << "without the look the marker is still made";
    EXPECT_GE(star, ScaledCount(kMinStarPixels));
    EXPECT_LT(without, ScaledCount(kMinStarPixels) / 4);
    EXPECT_TRUE(with.gone) << "the marker outlived the stun";
    EXPECT_LT(after, ScaledCount(kMinStarPixels) / 4);
}

} // namespace stun_star_gl
