// The duel on GL (room 0x191, set 41): the double's ground barrage fires a
// gun, and the gun's fire starts its muzzle effects, which this test's gun
// bank draws as magenta billboards on the gun's box. They show round the
// gun's projected place a few frames after the first shot, and the same
// frame of a run whose bank holds them disabled shows no magenta there.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoEm1000.h"
#include "enemy/em1000.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "weapon/wp0000.h"

#include <cstdio>
#include <vector>

namespace duel_muzzle_gl {

using demodata::cPicture;

// The most frames to the double's first shot, the frames after it to the
// picture (within the flash's life), the pixels round the gun.
constexpr int kFireLimit = 400;
constexpr int kInto = 3;
constexpr int kRound = 30;
constexpr int kMinFlashPixels = 30;
constexpr int kBarrage = 23;

struct cReading {
    cPicture picture;
    int fireFrame = 0, action = -1;
    int gun = -1;
    bool seen = false;
    float x = 0, y = 0;
};

std::vector<demodata::cGameFile> MuzzleFiles(bool shown)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    set_looks_gl::ReplacePack(files, "data/wp/wp0000.dat", demodata::DuelMuzzleGunPack(shown));
    return files;
}

em1000* Double()
{
    return AsEm1000(ObjManager::FindByIdIndex(demodata::kDuelDoubleId, 0));
}

wp0000* Gun(em1000* e, int i)
{
    return e != nullptr ? dynamic_cast<wp0000*>(e->guns[i].Get()) : nullptr;
}

// The first of the double's guns that has fired (its recoil runs), or -1.
int FiredGun()
{
    em1000* e = Double();
    for (int i = 0; i < em1000::kGuns; ++i)
        if (wp0000* g = Gun(e, i); g != nullptr && g->recoilOn != 0)
            return i;
    return -1;
}

class DemoDuelMuzzleGl : public demo_gl::DemoGameGl {
protected:
    DemoDuelMuzzleGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The duel to kInto frames after the double's first shot (frame 0), or
    // to `frame` with the gun `gun`'s flash point projected.
    cReading Read(const std::vector<demodata::cGameFile>& files, int frame, int gun)
    {
        cReading r;
        Start(files, demodata::kDuelSettingsName);
        if (IsSkipped() || HasFatalFailure())
            return r;
        if (frame == 0) {
            int at = 1;
            for (; at < kFireLimit; ++at)
                if (!PlayTo(1, at) || (gun = FiredGun()) >= 0)
                    break;
            r.fireFrame = at;
            frame = at + kInto;
        }
        r.gun = gun;
        // The presented frame shows the objects of the frame before.
        EXPECT_TRUE(PlayTo(1, frame - 1)) << "after " << passes_ << " passes";
        D3DXVECTOR3 at(0, 0, 0);
        bool have = false;
        if (em1000* e = Double(); e != nullptr && gun >= 0) {
            r.action = e->action;
            const demodata::cEffectLook look = demodata::DuelMuzzleLook(gun);
            if (wp0000* g = Gun(e, gun))
                if (const cModelNode* bone = g->GetBone(look.bone)) {
                    const D3DXVECTOR3 local(look.at[0], look.at[1], look.at[2]);
                    D3DXVec3TransformCoord(&at, &local, &bone->world);
                    have = true;
                }
        }
        EXPECT_TRUE(PlayTo(1, frame));
        r.picture = Presented();
        r.seen = have && r.picture.width > 0 && Project(r.picture, at, &r.x, &r.y);
        Stop();
        return r;
    }

    int Magenta(const cPicture& p, float x, float y, int round = 0) const
    {
        return set_looks_gl::CountRound(p, x, y, round > 0 ? round : Scaled(kRound), [&](std::size_t i) {
            return set_looks_gl::LooksLike(p.pixels[i], demodata::kDuelMuzzleRgb);
        });
    }
};

TEST_F(DemoDuelMuzzleGl, TheBarragesMuzzleFlashShowsAtTheDoublesGun)
{
    const cReading flash = Read(MuzzleFiles(true), 0, -1);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_GE(flash.gun, 0) << "no gun of the double fired within " << kFireLimit << " frames";
    EXPECT_EQ(flash.action, kBarrage) << "the first shot is the barrage's";
    ASSERT_TRUE(flash.seen) << "the gun is off the picture";
    const cReading plain = Read(MuzzleFiles(false), flash.fireFrame + kInto, flash.gun);
    ASSERT_EQ(plain.picture.width, flash.picture.width);
    ASSERT_EQ(plain.picture.height, flash.picture.height);
    const int shown = Magenta(flash.picture, flash.x, flash.y);
    const int without = Magenta(plain.picture, flash.x, flash.y);
    const cPicture& a = flash.picture;
    const int whole = Magenta(a, 0.0f, 0.0f, a.width + a.height);
    const int changed = set_looks_gl::CountRound(a, flash.x, flash.y, Scaled(kRound), [&](std::size_t i) {
        return set_looks_gl::ChannelSum(a.pixels[i], plain.picture.pixels[i]) > 30;
    });
    std::printf("gun %d fired on frame %d; at %.0f,%.0f on frame %d: %d magenta pixels (%d in the picture), %d with "
                "the flash disabled, %d changed\n",
                flash.gun, flash.fireFrame, flash.x, flash.y, flash.fireFrame + kInto, shown, whole, without, changed);
    EXPECT_GE(shown, ScaledCount(kMinFlashPixels));
    EXPECT_LE(without * 10, shown) << "magenta there without the flash";
}

} // namespace duel_muzzle_gl
