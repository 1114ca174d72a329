// The duel on GL (room 0x191, set 41): the double's ground string (13-15)
// at its strike frame bends the figure forward; round the double's upper
// body the picture differs from the same frame of a run whose "em100f.dat"
// has the same motions without the strike pose (the same lengths and
// sequences: the same actions at the same frames).

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoEm1000.h"
#include "enemy/em1000.h"
#include "obj/ObjManager.h"

#include <cstdio>
#include <vector>

namespace duel_strike_gl {

using demodata::cPicture;

// The most frames to the string's strike frame; the motion frame read
// (the lean is fullest in the middle of the strings' 24 frames); the
// pixels round the upper body; a pixel counted as changed by this much.
constexpr int kStrikeLimit = 600;
constexpr float kStrikeFrame = 11.0f;
constexpr float kUpperBody = 1.5f;
constexpr int kRound = 40;
constexpr int kChanged = 30;
constexpr int kMinChangedPixels = 60;

struct cReading {
    cPicture picture;
    int frame = 0, action = -1;
    float motionFrame = -1.0f;
    bool seen = false;
    float x = 0, y = 0;
};

std::vector<demodata::cGameFile> StrikeFiles(bool pose)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    if (!pose)
        set_looks_gl::ReplacePack(files, demodata::kEm100fPackPath,
                                  demodata::Em100fPackOf(demodata::Em1000Motions(), false));
    return files;
}

em1000* Double()
{
    return AsEm1000(ObjManager::FindByIdIndex(demodata::kDuelDoubleId, 0));
}

bool InString(const em1000* e)
{
    return e != nullptr && e->action >= 13 && e->action <= 15 && e->motion.GetFrame() >= kStrikeFrame;
}

class DemoDuelStrikeGl : public demo_gl::DemoGameGl {
protected:
    DemoDuelStrikeGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The duel to the frame after the double's first string reaches its
    // strike frame (frame 0), or to `frame`.
    cReading Read(const std::vector<demodata::cGameFile>& files, int frame)
    {
        cReading r;
        Start(files, demodata::kDuelSettingsName);
        if (IsSkipped() || HasFatalFailure())
            return r;
        if (frame == 0) {
            int at = 1;
            for (; at < kStrikeLimit; ++at)
                if (!PlayTo(1, at) || InString(Double()))
                    break;
            frame = at + 1;
        } else {
            EXPECT_TRUE(PlayTo(1, frame - 1)) << "after " << passes_ << " passes";
        }
        r.frame = frame;
        D3DXVECTOR3 at(0, 0, 0);
        em1000* e = Double();
        if (e != nullptr) {
            r.action = e->action;
            r.motionFrame = e->motion.GetFrame();
            at = D3DXVECTOR3(e->Position().x, e->Position().y + kUpperBody, e->Position().z);
        }
        EXPECT_TRUE(PlayTo(1, frame));
        r.picture = Presented();
        r.seen = e != nullptr && r.picture.width > 0 && Project(r.picture, at, &r.x, &r.y);
        Stop();
        return r;
    }
};

TEST_F(DemoDuelStrikeGl, TheStringsStrikePoseShowsRoundTheDoubleWhereAStandingRunShowsNone)
{
    const cReading pose = Read(StrikeFiles(true), 0);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(pose.action >= 13 && pose.action <= 15) << "no ground string within " << kStrikeLimit << " frames";
    ASSERT_TRUE(pose.seen) << "the double is off the picture";
    const cReading plain = Read(StrikeFiles(false), pose.frame);
    EXPECT_EQ(plain.action, pose.action) << "the same action at the same frame";
    EXPECT_EQ(plain.motionFrame, pose.motionFrame);
    ASSERT_EQ(plain.picture.width, pose.picture.width);
    ASSERT_EQ(plain.picture.height, pose.picture.height);
    const int changed = set_looks_gl::CountRound(pose.picture, pose.x, pose.y, Scaled(kRound), [&](std::size_t i) {
        return set_looks_gl::ChannelSum(pose.picture.pixels[i], plain.picture.pixels[i]) > kChanged;
    });
    std::printf("action %d at motion frame %.1f on frame %d; the double's upper body at %.0f,%.0f: %d pixels "
                "changed by the strike pose\n",
                pose.action, static_cast<double>(pose.motionFrame), pose.frame, pose.x, pose.y, changed);
    EXPECT_GE(changed, ScaledCount(kMinChangedPixels));
}

} // namespace duel_strike_gl
