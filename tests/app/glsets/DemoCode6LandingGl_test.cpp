// The demo player with hand and foot code 6 on GL, in the first room of
// stage 1 (no soldier to move between two runs): a dive kick (144) from
// high above the floor, played twice, once with the landing effect's look
// in the foot bank ("wp0041" effects 96 and 140) and once with the same
// entries disabled. Three frames after the landing the two runs show the
// same landing pose, so what differs round the feet is the effect.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoFullBodyWeapons.h"
#include "model/node/cModelNode.h"
#include "player/action/wset/Code6Set.h"

#include <cstdio>
#include <string>

namespace code6_landing_gl {

using demodata::cPicture;

constexpr char kLandingSettings[] = "gl-landing-settings.txt";
constexpr int kDiveStartFrame = 40;
constexpr float kDiveLift = 14.0f;
constexpr int kDiveFramesLimit = 150;
constexpr int kDiveAction = 144;
constexpr int kLandStep = 4;
constexpr int kFramesAfterLanding = 3;
constexpr int kFeetAround = 24;
constexpr int kChanged = 30;
constexpr int kMinLandingPixels = 40;

struct cLandingReading {
    cPicture picture;
    int landedAt = -1, action = -1, step = -1;
    float fall = 0.0f;
    // The looks' two points beside the feet, projected.
    bool seen[2] = {false, false};
    float x[2] = {0, 0}, y[2] = {0, 0};
};

std::vector<demodata::cGameFile> LandingFiles(bool shown)
{
    std::vector<demodata::cGameFile> files = set_looks_gl::ClawFirstRoomFiles(kLandingSettings);
    set_looks_gl::ReplacePack(files, "data/wp/wp00ad.dat", demodata::Code6FootSetPack(shown));
    return files;
}

class DemoCode6LandingGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoCode6LandingGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The dive on these files, read three frames after its landing with
    // the feet of the frame before projected.
    cLandingReading Dive(bool shown)
    {
        cLandingReading r;
        Start(LandingFiles(shown), kLandingSettings);
        if (IsSkipped() || HasFatalFailure())
            return r;
        EXPECT_TRUE(PlayTo(1, kDiveStartFrame));
        pl0000* player = MainPlayer();
        if (player == nullptr || player->FootCode() != 6) {
            ADD_FAILURE() << "no player with foot code 6";
            return r;
        }
        D3DXVECTOR4& from = player->Position();
        from.y += kDiveLift;
        player->previousPosition = from;
        player->groundFlag = 0;
        player->mAttackTarget = nullptr;
        player->SetAction(pl0000::kModeNormal, kDiveAction, 0, 0);
        int f = kDiveStartFrame;
        for (; f < kDiveStartFrame + kDiveFramesLimit && player->action == kDiveAction && player->step < kLandStep; ++f)
            EXPECT_TRUE(PlayTo(1, f + 1));
        r.landedAt = f;
        EXPECT_TRUE(PlayTo(1, f + kFramesAfterLanding - 1));
        D3DXVECTOR3 at[2];
        const cModelNode* bone = player->GetBone(demodata::kCode6LandingBone);
        for (int side = 0; side < 2 && bone != nullptr; ++side) {
            const float* local = demodata::kCode6LandingLooks[side].at;
            const D3DXVECTOR3 offset(local[0], local[1], local[2]);
            D3DXVec3TransformCoord(&at[side], &offset, &bone->world);
        }
        r.action = player->action;
        r.step = player->step;
        r.fall = player->actionWork.Float(wset::c6::fallFrames);
        EXPECT_TRUE(PlayTo(1, f + kFramesAfterLanding));
        r.picture = Presented();
        for (int side = 0; side < 2; ++side)
            r.seen[side] = bone != nullptr && r.picture.width > 0 && Project(r.picture, at[side], &r.x[side], &r.y[side]);
        Stop();
        return r;
    }
};

TEST_F(DemoCode6LandingGl, TheLandingEffectIsWhatDiffersRoundTheFeetFromTheSameLandingWithoutIt)
{
    const cLandingReading shown = Dive(true);
    if (IsSkipped() || HasFatalFailure())
        return;
    const cLandingReading hidden = Dive(false);
    ASSERT_TRUE(shown.seen[0] && shown.seen[1] && hidden.seen[0] && hidden.seen[1]) << "the feet are off the screen";
    EXPECT_EQ(shown.action, kDiveAction);
    EXPECT_GE(shown.step, kLandStep) << "the dive landed";
    EXPECT_GT(shown.fall, 15.0f);
    // The same landing: frame, step and place.
    EXPECT_EQ(shown.landedAt, hidden.landedAt);
    EXPECT_EQ(shown.step, hidden.step);
    ASSERT_EQ(shown.picture.width, hidden.picture.width);
    ASSERT_EQ(shown.picture.height, hidden.picture.height);
    int changed = 0, looks = 0, without = 0;
    for (int side = 0; side < 2; ++side) {
        EXPECT_NEAR(shown.x[side], hidden.x[side], 1.0f);
        EXPECT_NEAR(shown.y[side], hidden.y[side], 1.0f);
        const float x = shown.x[side], y = shown.y[side];
        changed += set_looks_gl::CountRound(shown.picture, x, y, Scaled(kFeetAround), [&](std::size_t at) {
            return set_looks_gl::ChannelSum(shown.picture.pixels[at], hidden.picture.pixels[at]) > kChanged;
        });
        auto colour = [&](const cLandingReading& r) {
            return set_looks_gl::CountRound(r.picture, x, y, Scaled(kFeetAround), [&](std::size_t at) {
                return set_looks_gl::LooksLike(r.picture.pixels[at], demodata::kCode6LandingRgb);
            });
        };
        looks += colour(shown);
        without += colour(hidden);
    }
    std::printf("landing at frame %d, feet at %.0f,%.0f and %.0f,%.0f: %d pixels changed by the effect, %d of its "
                "colour (%d without it)\n",
                shown.landedAt, shown.x[0], shown.y[0], shown.x[1], shown.y[1], changed, looks, without);
    EXPECT_GE(changed, ScaledCount(kMinLandingPixels));
    EXPECT_GE(looks, ScaledCount(kMinLandingPixels));
    EXPECT_LT(without, ScaledCount(kMinLandingPixels) / 4);
}

} // namespace code6_landing_gl
