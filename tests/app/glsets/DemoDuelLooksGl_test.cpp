// The duel on GL (room 0x191, set 41), each look read a few frames after
// the double first reaches it and compared with the same frame of a run
// whose files hold it back (the same lengths and sequences, so the same
// actions at the same frames):
// - the ground string (13-15) at its strike frame bends the figure
//   forward: round its upper body the picture differs from a run whose
//   "em100f.dat" has the motions without the strike pose;
// - the barrage's gun fire starts the gun's muzzle effects, which this
//   test's gun bank draws as magenta billboards beside the gun's box: they
//   show round the gun, and not in a run whose bank holds them disabled.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoEm1000.h"
#include "enemy/em1000.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "weapon/wp0000.h"

#include <cstdio>
#include <vector>

namespace duel_looks_gl {

using demodata::cPicture;

// A pixel counted as changed by this much (the three channels' sum).
constexpr int kChanged = 30;

struct cReading {
    cPicture picture;
    int frame = 0, action = -1;
    float motionFrame = -1.0f;
    bool seen = false;
    float x = 0, y = 0;
};

em1000* Double()
{
    return AsEm1000(ObjManager::FindByIdIndex(demodata::kDuelDoubleId, 0));
}

class DemoDuelLooksGl : public demo_gl::DemoGameGl {
protected:
    DemoDuelLooksGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The duel on `files` to `after` frames past the first (within `limit`)
    // at which `reached` holds (`frame` 0), or to `frame`; `point` (a world
    // point, false without one) is taken the frame before the picture.
    template <class Reached, class Point>
    cReading Read(const std::vector<demodata::cGameFile>& files, int frame, int limit, int after, Reached reached,
                  Point point)
    {
        cReading r;
        Start(files, demodata::kDuelSettingsName);
        if (IsSkipped() || HasFatalFailure())
            return r;
        int played = 0;
        if (frame == 0) {
            for (played = 1; played < limit; ++played)
                if (!PlayTo(1, played) || reached())
                    break;
            frame = played + after;
        }
        // The presented frame shows the objects of the frame before.
        if (frame - 1 > played) {
            EXPECT_TRUE(PlayTo(1, frame - 1)) << "after " << passes_ << " passes";
        }
        r.frame = frame;
        D3DXVECTOR3 at(0, 0, 0);
        const bool have = point(&at);
        if (em1000* e = Double()) {
            r.action = e->action;
            r.motionFrame = e->motion.GetFrame();
        }
        EXPECT_TRUE(PlayTo(1, frame));
        r.picture = Presented();
        r.seen = have && r.picture.width > 0 && Project(r.picture, at, &r.x, &r.y);
        Stop();
        return r;
    }

    template <class Test>
    int Round(const cReading& r, int round, Test test) const
    {
        return set_looks_gl::CountRound(r.picture, r.x, r.y, Scaled(round), test);
    }
};

} // namespace duel_looks_gl

namespace duel_looks_gl {

// The most frames to the string's strike frame; the motion frame read
// (the lean is fullest in the middle of the strings' 24 frames); the
// pixels round the upper body.
constexpr int kStrikeLimit = 600;
constexpr float kStrikeFrame = 11.0f;
constexpr float kUpperBody = 1.5f;
constexpr int kStrikeRound = 40;
constexpr int kMinPosePixels = 60;

std::vector<demodata::cGameFile> StrikeFiles(bool pose)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    if (!pose) {
        // The game's pack without the strike poses: the same bank, so both runs play alike.
        std::vector<fixtures::DatMember> members = demodata::Em100fMembersOf(demodata::Em1000Motions(), false);
        members.push_back(demodata::Em1000BankMember());
        set_looks_gl::ReplacePack(files, demodata::kEm100fPackPath, fixtures::BuildDat(members));
    }
    return files;
}

bool InString()
{
    const em1000* e = Double();
    return e != nullptr && e->action >= 13 && e->action <= 15 && e->motion.GetFrame() >= kStrikeFrame;
}

bool UpperBody(D3DXVECTOR3* at)
{
    em1000* e = Double();
    if (e == nullptr)
        return false;
    *at = D3DXVECTOR3(e->Position().x, e->Position().y + kUpperBody, e->Position().z);
    return true;
}

TEST_F(DemoDuelLooksGl, TheStringsStrikePoseShowsRoundTheDoubleWhereAStandingRunShowsNone)
{
    const cReading pose = Read(StrikeFiles(true), 0, kStrikeLimit, 1, InString, UpperBody);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(pose.action >= 13 && pose.action <= 15) << "no ground string within " << kStrikeLimit << " frames";
    ASSERT_TRUE(pose.seen) << "the double is off the picture";
    const cReading plain = Read(StrikeFiles(false), pose.frame, 0, 0, InString, UpperBody);
    EXPECT_EQ(plain.action, pose.action) << "the same action at the same frame";
    EXPECT_EQ(plain.motionFrame, pose.motionFrame);
    ASSERT_EQ(plain.picture.width, pose.picture.width);
    ASSERT_EQ(plain.picture.height, pose.picture.height);
    const int changed = Round(pose, kStrikeRound, [&](std::size_t i) {
        return set_looks_gl::ChannelSum(pose.picture.pixels[i], plain.picture.pixels[i]) > kChanged;
    });
    std::printf("action %d at motion frame %.1f on frame %d; the double's upper body at %.0f,%.0f: %d pixels "
                "changed by the strike pose\n",
                pose.action, static_cast<double>(pose.motionFrame), pose.frame, pose.x, pose.y, changed);
    EXPECT_GE(changed, ScaledCount(kMinPosePixels));
}

} // namespace duel_looks_gl

namespace duel_looks_gl {

// The most frames to the double's first shot, the frames after it to the
// picture (within the flash's life), the pixels round the gun.
constexpr int kFireLimit = 400;
constexpr int kInto = 3;
constexpr int kMuzzleRound = 30;
constexpr int kMinFlashPixels = 30;
constexpr int kBarrage = 23;

std::vector<demodata::cGameFile> MuzzleFiles(bool shown)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    set_looks_gl::ReplacePack(files, "data/wp/wp0000.dat", demodata::DuelMuzzleGunPack(shown));
    return files;
}

wp0000* Gun(int i)
{
    em1000* e = Double();
    return e != nullptr && i >= 0 ? dynamic_cast<wp0000*>(e->guns[i].Get()) : nullptr;
}

// The first of the double's guns that has fired (its recoil runs), or -1.
int FiredGun()
{
    for (int i = 0; i < em1000::kGuns; ++i)
        if (wp0000* g = Gun(i); g != nullptr && g->recoilOn != 0)
            return i;
    return -1;
}

// The flash's point beside gun `gun`'s box.
bool FlashPoint(int gun, D3DXVECTOR3* at)
{
    wp0000* g = Gun(gun);
    const demodata::cEffectLook look = demodata::DuelMuzzleLook(gun);
    const cModelNode* bone = g != nullptr ? g->GetBone(look.bone) : nullptr;
    if (bone == nullptr)
        return false;
    const D3DXVECTOR3 local(look.at[0], look.at[1], look.at[2]);
    D3DXVec3TransformCoord(at, &local, &bone->world);
    return true;
}

TEST_F(DemoDuelLooksGl, TheBarragesMuzzleFlashShowsAtTheDoublesGun)
{
    int gun = -1;
    const auto fired = [&] { return (gun = FiredGun()) >= 0; };
    const auto flashPoint = [&](D3DXVECTOR3* at) { return FlashPoint(gun, at); };
    const cReading flash = Read(MuzzleFiles(true), 0, kFireLimit, kInto, fired, flashPoint);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_GE(gun, 0) << "no gun of the double fired within " << kFireLimit << " frames";
    EXPECT_EQ(flash.action, kBarrage) << "the first shot is the barrage's";
    ASSERT_TRUE(flash.seen) << "the gun is off the picture";
    const cReading plain = Read(MuzzleFiles(false), flash.frame, 0, 0, fired, flashPoint);
    EXPECT_EQ(plain.action, flash.action);
    ASSERT_EQ(plain.picture.width, flash.picture.width);
    ASSERT_EQ(plain.picture.height, flash.picture.height);
    const auto magenta = [](const cPicture& p) {
        return [&p](std::size_t i) { return set_looks_gl::LooksLike(p.pixels[i], demodata::kDuelMuzzleRgb); };
    };
    const int shown = Round(flash, kMuzzleRound, magenta(flash.picture));
    const int without = Round(flash, kMuzzleRound, magenta(plain.picture));
    const cPicture& a = flash.picture;
    const int whole = set_looks_gl::CountRound(a, 0.0f, 0.0f, a.width + a.height, magenta(a));
    std::printf("gun %d; at %.0f,%.0f on frame %d: %d magenta pixels (%d in the picture), %d with the flash "
                "disabled\n",
                gun, flash.x, flash.y, flash.frame, shown, whole, without);
    EXPECT_GE(shown, ScaledCount(kMinFlashPixels));
    EXPECT_LE(without * 10, shown) << "magenta there without the flash";
    EXPECT_LE(whole, shown + ScaledCount(kMinFlashPixels)) << "the colour is the flash's";
}

} // namespace duel_looks_gl
