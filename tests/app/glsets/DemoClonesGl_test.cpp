// The delayed clones on GL, on the clones' demo settings: with accessory 1
// worn, hand and foot held together release it and the stick then runs the
// player on; the clone 30 frames behind stands away from the player in its
// cyan. The same run without the accessory shows no cyan there.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoClones.h"
#include "effectobj/et0010.h"
#include "model/node/cModelNode.h"
#include "player/pl0000.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace clones_gl {

using demodata::cPicture;

constexpr char kOffSettings[] = "clones-off-settings.txt";
// Well into the run: both clones trail.
constexpr int kCheckFrame = demodata::kClonesRunFrom + 60;
constexpr float kMidHeight = 1.5f;
constexpr int kRound = 24;
constexpr int kMinPixels = 60;

// The clone's cyan: blue and green high over red (the room and the figure's
// checks are warm or grey).
bool LooksCyan(std::uint32_t pixel)
{
    const int r = static_cast<int>((pixel >> 16) & 0xffu), g = static_cast<int>((pixel >> 8) & 0xffu),
              b = static_cast<int>(pixel & 0xffu);
    return b > 90 && g > 70 && b > r + 40 && g > r + 25;
}

class DemoClonesGl : public demo_gl::DemoGameGl {
protected:
    DemoClonesGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    static std::vector<demodata::cGameFile> Files()
    {
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        const std::string off = demodata::ClonesSettingsText(false);
        files.push_back({kOffSettings, fixtures::Bytes(off.begin(), off.end())});
        return files;
    }

    int CyanRound(const cPicture& p, const D3DXVECTOR3& at) const
    {
        float x = 0, y = 0;
        if (!Project(p, at, &x, &y))
            return 0;
        return set_looks_gl::CountRound(p, x, y, Scaled(kRound), [&](std::size_t i) { return LooksCyan(p.pixels[i]); });
    }
};

TEST_F(DemoClonesGl, TheCloneStandsBehindThePlayerInItsCyanAndNotWithTheAccessoryOff)
{
    const std::vector<demodata::cGameFile> files = Files();
    Start(files, demodata::kClonesSettingsName);
    if (IsSkipped())
        return;
    ASSERT_TRUE(PlayTo(1, kCheckFrame));
    pl0000* player = MainPlayer();
    ASSERT_NE(player, nullptr);
    et0010* clone = AsEt0010(player->accessoryPropB);
    ASSERT_NE(clone, nullptr) << "the clone 30 frames behind made with its model";
    EXPECT_EQ(et0010::IsActive(clone), 1) << "started by the accessory's release";
    EXPECT_EQ(et0010::IsActive(player->accessoryPropA), 1);
    const cModelNode* bone = clone->GetBone(0);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR3 at(bone->world._41, bone->world._42 + kMidHeight, bone->world._43);
    const D3DXVECTOR4 own = player->Position();
    const float apart = std::hypot(at.x - own.x, at.z - own.z);
    const cPicture on = Presented();
    const int shown = CyanRound(on, at);
    Stop();

    Start(files, kOffSettings);
    ASSERT_TRUE(PlayTo(1, kCheckFrame));
    player = MainPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(et0010::IsActive(player->accessoryPropB), 0);
    const cPicture off = Presented();
    const int hidden = CyanRound(off, at);
    std::printf("clone at (%.2f, %.2f, %.2f), %.2f from the player: %d cyan pixels, %d with the accessory off\n",
                static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
                static_cast<double>(apart), shown, hidden);
    EXPECT_GT(apart, 1.0f) << "the clone trails the running player";
    EXPECT_GE(shown, ScaledCount(kMinPixels));
    EXPECT_LT(hidden, ScaledCount(kMinPixels) / 4);
}

} // namespace clones_gl
