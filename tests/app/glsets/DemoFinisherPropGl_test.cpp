// The battle demo on GL, the soldiers bringing their finishers' prop packs
// as the built-in tables have them (optional packs the demo folder holds):
// the slam finisher (295) on the nearest soldier makes its prop (et0024, a
// yellow box in the demo) at the motion's second pair pose, at the
// player's hands; once past its fade-in the box shows round its projected
// place, the same frame of a run without the finisher shows no yellow, and
// once its motion is over it breaks and the box is gone.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoBattleRoom.h"
#include "effectobj/et0024Family.h"
#include "obj/ObjManager.h"

#include <cstdio>
#include <cstdlib>

namespace finisher_prop_gl {

using demodata::cPicture;

constexpr int kFinisherFrame = 150;
// Frames into the finisher of the placement's reading and of the picture
// (past the prop's 47 unseen and 15 fading frames), and the most the prop
// may take to break.
constexpr int kInto = 12;
constexpr int kShown = 64;
constexpr int kFinisherLimit = 400;
constexpr int kAfterEnd = 3;
constexpr std::uint32_t kSoldier = 0x20000;
constexpr float kSoldierSearch = 200.0f;
constexpr int kRound = 40;
constexpr int kMinBoxPixels = 40;

struct cPropReading {
    cPicture picture, after;
    bool soldier = false, made = false, own = false, seen = false, ended = false, left = false;
    float handGap = 1e9f;
    float x = 0, y = 0;
};

class DemoFinisherPropGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoFinisherPropGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The battle to kFinisherFrame, the finisher started there (or not),
    // read kInto frames on and again just after it ended.
    cPropReading Read(bool finisher)
    {
        cPropReading r;
        Start(demodata::DemoGameFilesOnce(), demodata::kBattleSettingsName);
        if (IsSkipped() || HasFatalFailure())
            return r;
        EXPECT_TRUE(PlayTo(1, kFinisherFrame)) << "after " << passes_ << " passes";
        pl0000* player = MainPlayer();
        auto* soldier = dynamic_cast<cGameObj*>(ObjManager::FindNearestObjToPlayer(kSoldier, kSoldierSearch));
        r.soldier = soldier != nullptr;
        if (player == nullptr || soldier == nullptr) {
            Stop();
            return r;
        }
        if (finisher)
            player->EnterAction295(soldier);
        EXPECT_TRUE(PlayTo(1, kFinisherFrame + kInto - 1));
        cBreakableProp* prop = AsBreakableProp(ObjManager::FindByIdIndex(et0024::kId, 0));
        r.made = prop != nullptr;
        D3DXVECTOR3 at(0.0f, 0.0f, 0.0f);
        if (prop != nullptr) {
            r.own = dynamic_cast<et0024*>(prop) != nullptr;
            at = D3DXVECTOR3(prop->Position().x, prop->Position().y, prop->Position().z);
            // The hands: bones 12 and 18 of the player.
            for (int bone : {12, 18})
                if (const cModelNode* hand = player->GetBone(bone)) {
                    const D3DXVECTOR3 h(hand->world._41, hand->world._42, hand->world._43), d = h - at;
                    r.handGap = std::min(r.handGap, D3DXVec3Length(&d));
                }
        }
        EXPECT_TRUE(PlayTo(1, kFinisherFrame + kShown));
        r.picture = Presented();
        r.seen = prop != nullptr && r.picture.width > 0 && Project(r.picture, at, &r.x, &r.y);
        int frame = kFinisherFrame + kShown;
        auto broken = [] {
            auto* p = AsBreakableProp(ObjManager::FindByIdIndex(et0024::kId, 0));
            return p == nullptr || p->action == cBreakableProp::kBreakAction;
        };
        for (; finisher && frame < kFinisherFrame + kFinisherLimit && !broken(); ++frame)
            PlayTo(1, frame + 1);
        r.ended = !finisher || player->action != 295;
        EXPECT_TRUE(PlayTo(1, frame + kAfterEnd));
        auto* after = AsBreakableProp(ObjManager::FindByIdIndex(et0024::kId, 0));
        r.left = after != nullptr && after->IsActive() != 0;
        r.after = Presented();
        Stop();
        return r;
    }

    // The box's yellow after the frame's filter (about 100, 90, 16): red
    // and green alike and up, blue far down; the soldiers' orange checks
    // have far less green than red, and the figures' browns (about 94, 71,
    // 42) more blue and a wider red-green gap.
    static bool LooksBoxYellow(std::uint32_t pixel)
    {
        const int r = static_cast<int>((pixel >> 16) & 0xffu), g = static_cast<int>((pixel >> 8) & 0xffu),
                  b = static_cast<int>(pixel & 0xffu);
        return r > 75 && g > 70 && b < 32 && std::abs(r - g) < 20;
    }
    static int Yellow(const cPicture& p, float x, float y, int round)
    {
        return set_looks_gl::CountRound(p, x, y, round, [&](std::size_t i) { return LooksBoxYellow(p.pixels[i]); });
    }
};

TEST_F(DemoFinisherPropGl, TheSlamFinishersBoxShowsWhereTheMovePlacedItAndGoesWhenItBreaks)
{
    const cPropReading with = Read(true);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(with.soldier) << "no soldier by frame " << kFinisherFrame;
    ASSERT_TRUE(with.made) << "the finisher made no prop";
    const cPropReading plain = Read(false);
    EXPECT_TRUE(with.own) << "the prop is an et0024";
    EXPECT_LT(with.handGap, 1.0f) << "the box lies at the player's hands";
    ASSERT_TRUE(with.seen) << "the box is off the picture";
    const int box = Yellow(with.picture, with.x, with.y, Scaled(kRound));
    const int without = plain.picture.width > 0 ? Yellow(plain.picture, with.x, with.y, Scaled(kRound)) : -1;
    const int whole = with.picture.width > 0 ? Yellow(with.picture, 0.0f, 0.0f, with.picture.width + with.picture.height) : 0;
    const int gone = with.after.width > 0 ? Yellow(with.after, with.x, with.y, Scaled(kRound)) : -1;
    std::printf("the finisher's box at %.0f,%.0f: %d yellow pixels round it (%d in the picture), %d without the "
                "finisher, %d round its place after its break (gap to the hands %.2f)\n",
                with.x, with.y, box, whole, without, gone, with.handGap);
    EXPECT_GE(box, ScaledCount(kMinBoxPixels));
    // This late in the battle the plain run shows a stray yellow pixel or
    // two there (read at the finisher's 12th frame it showed none).
    EXPECT_GE(without, 0);
    EXPECT_LE(without * 50, box) << "yellow there without the finisher";
    EXPECT_TRUE(with.ended) << "the finisher still runs";
    EXPECT_FALSE(with.left) << "the box outlived its break";
    EXPECT_LT(gone, ScaledCount(kMinBoxPixels) / 4);
}

} // namespace finisher_prop_gl
