// The battle demo on GL: the player hauls the nearest soldier (282). In the
// haul's first frame the link line leaves the player's hand bone toward the
// soldier, and the line's effect (164 of the player's bank, an orange
// billboard on each of the line's bones) shows round its ends; the same
// frame of a run without the haul shows none there, and neither does the
// hauled run once the haul no longer renews the line's life.

#include "DemoGameGl.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoEffectLooks.h"
#include "effectobj/et0001.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <algorithm>
#include <cstdio>

namespace {

using demodata::cPicture;

constexpr int kHaulFrame = 150;
// The haul's first frame runs in the pass after it is entered, and the
// presented frame shows the objects of the frame before it.
constexpr int kHaulReadAfter = 2;
// Frames after that read when the line, no longer renewed by the haul (its
// 20-frame life), has gone.
constexpr int kGoneAfter = 30;
constexpr std::uint32_t kSoldier = 0x20000;
constexpr float kSoldierSearch = 200.0f;
// Pixels either side of an end's projected point.
constexpr int kLineEndRound = 40;
constexpr int kMinLineEndPixels = 30;

// Near the line's orange (after the frame's filter).
bool LooksLineOrange(std::uint32_t pixel)
{
    const int r = static_cast<int>((pixel >> 16) & 0xffu), g = static_cast<int>((pixel >> 8) & 0xffu),
              b = static_cast<int>(pixel & 0xffu);
    return r > 170 && g > 50 && g < 160 && b < 90 && r - g > 70;
}

struct cHaulReading {
    cPicture picture, later;
    int action = -1;
    bool soldier = false, fromHand = false;
    bool seen[2] = {};
    float end[2][2] = {};
};

class DemoHaulTetherGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoHaulTetherGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The battle to kHaulFrame, the haul started there on the nearest
    // soldier (or not), read at the line's ends kHaulReadAfter frames on
    // and again kGoneAfter frames later.
    cHaulReading Read(bool haul)
    {
        cHaulReading r;
        Start(demodata::DemoGameFilesOnce(), demodata::kBattleSettingsName);
        if (IsSkipped() || HasFatalFailure())
            return r;
        EXPECT_TRUE(PlayTo(1, kHaulFrame)) << "after " << passes_ << " passes";
        pl0000* player = MainPlayer();
        auto* soldier = dynamic_cast<cGameObj*>(ObjManager::FindNearestObjToPlayer(kSoldier, kSoldierSearch));
        auto* line = player != nullptr ? dynamic_cast<et0001*>(player->linkLine) : nullptr;
        r.soldier = soldier != nullptr;
        EXPECT_NE(line, nullptr) << "the player has no line";
        if (player == nullptr || soldier == nullptr || line == nullptr) {
            Stop();
            return r;
        }
        if (haul)
            player->EnterAction282(soldier);
        EXPECT_TRUE(PlayTo(1, kHaulFrame + kHaulReadAfter - 1));
        r.action = player->action;
        r.fromHand = line->ends[0].Get() == player && line->endBones[0] == 12;
        D3DXVECTOR3 ends[2];
        bool bones = true;
        for (int i = 0; i < 2; ++i) {
            const cModelNode* bone = line->GetBone(i);
            bones = bones && bone != nullptr;
            if (bone != nullptr)
                ends[i] = D3DXVECTOR3(bone->world._41, bone->world._42, bone->world._43);
        }
        EXPECT_TRUE(PlayTo(1, kHaulFrame + kHaulReadAfter));
        r.picture = Presented();
        for (int i = 0; i < 2; ++i)
            r.seen[i] = bones && r.picture.width > 0 && Project(r.picture, ends[i], &r.end[i][0], &r.end[i][1]) &&
                        r.end[i][0] >= 0.0f && r.end[i][0] < static_cast<float>(r.picture.width) &&
                        r.end[i][1] >= 0.0f && r.end[i][1] < static_cast<float>(r.picture.height);
        EXPECT_TRUE(PlayTo(1, kHaulFrame + kHaulReadAfter + kGoneAfter));
        r.later = Presented();
        Stop();
        return r;
    }

    // Orange pixels of the picture round the point.
    int LineOrangeRound(const cPicture& p, const float at[2]) const
    {
        int count = 0;
        const int x0 = std::max(0, static_cast<int>(at[0]) - Scaled(kLineEndRound));
        const int y0 = std::max(0, static_cast<int>(at[1]) - Scaled(kLineEndRound));
        const int x1 = std::min(p.width, static_cast<int>(at[0]) + Scaled(kLineEndRound));
        const int y1 = std::min(p.height, static_cast<int>(at[1]) + Scaled(kLineEndRound));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += LooksLineOrange(p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                                  static_cast<std::size_t>(x)])
                             ? 1
                             : 0;
        return count;
    }
};

TEST_F(DemoHaulTetherGl, TheHaulsLineShowsFromTheHandAndGoesWhenTheHaulStops)
{
    const cHaulReading hauled = Read(true);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(hauled.soldier) << "no soldier by frame " << kHaulFrame;
    const cHaulReading plain = Read(false);
    EXPECT_EQ(hauled.action, 282);
    EXPECT_TRUE(hauled.fromHand) << "the line leaves the player's hand bone";
    ASSERT_TRUE(hauled.seen[0]) << "the hand is off the picture";
    // The run without the haul read where the hauled run's ends were.
    const int hand = LineOrangeRound(hauled.picture, hauled.end[0]);
    const int handWithout = plain.picture.width > 0 ? LineOrangeRound(plain.picture, hauled.end[0]) : 0;
    const int handLater = hauled.later.width > 0 ? LineOrangeRound(hauled.later, hauled.end[0]) : 0;
    std::printf("the haul's line: hand end at %.0f,%.0f with %d orange pixels (%d without the haul, %d %d frames "
                "later)\n",
                hauled.end[0][0], hauled.end[0][1], hand, handWithout, handLater, kGoneAfter);
    EXPECT_GT(plain.picture.width, 0);
    EXPECT_GE(hand, ScaledCount(kMinLineEndPixels));
    EXPECT_LT(handWithout, ScaledCount(kMinLineEndPixels) / 4);
    EXPECT_LT(handLater, ScaledCount(kMinLineEndPixels) / 4) << "the line outlived its life";
    if (hauled.seen[1]) {
        const int far = LineOrangeRound(hauled.picture, hauled.end[1]);
        std::printf("the far end at %.0f,%.0f with %d orange pixels\n", hauled.end[1][0], hauled.end[1][1], far);
        EXPECT_GE(far, ScaledCount(kMinLineEndPixels));
    }
}

} // namespace
