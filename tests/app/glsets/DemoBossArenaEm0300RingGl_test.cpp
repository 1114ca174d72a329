// The boss arena's em0300 on a ring on GL: the player jumps onto the ring
// under its start, the boss binds it and starts an attack of its own
// choice. Once the attack is under way the ring's slate top is drawn round
// the player's feet, 2 units up, where the player stands, and none on the
// floor beside the ring.

#include "app/gl/DemoGameGl.h"

#include "demodata/DemoEm0300.h"
#include "enemy/em0300.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"

#include <cmath>
#include <cstdio>

namespace bossarena_em0300_ring_gl {

constexpr int kMadeLimit = 300;
constexpr int kChoiceLimit = 900;
// The patch round the ring's top under the player (pixels at 1280 x 720)
// and the slate asked for in it.
constexpr int kAround = 60;
constexpr int kLeastSlate = 300;

class DemoBossArenaEm0300RingGl : public demo_gl::DemoGameGl {
protected:
    DemoBossArenaEm0300RingGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em0300* Boss() { return AsEm0300(ObjManager::FindByIdIndex(em0300::kId, 0)); }
    static bool Slate(int r, int g, int b) { return b > g + 20 && g > r; }
    static bool Attacking(const em0300& e) { return e.action >= em0300::kActFaceSwing && e.action <= 24; }
};

TEST_F(DemoBossArenaEm0300RingGl, TheBossBindsTheRingUnderThePlayerAndChoosesItsAttack)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kBossArenaEm0300RingSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em0300* e = nullptr;
    for (; frame < kMadeLimit && e == nullptr; ++frame) {
        ASSERT_TRUE(PlayUnreadTo(1, frame));
        e = Boss();
    }
    ASSERT_NE(e, nullptr) << "no em0300 by frame " << frame;
    for (const int until = frame + kChoiceLimit; frame < until && !(e->ring.Get() != nullptr && Attacking(*e));
         ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_NE(e->ring.Get(), nullptr) << "no ring bound by frame " << frame;
    ASSERT_TRUE(Attacking(*e)) << "no attack chosen by frame " << frame;
    ASSERT_NE(gPlayer, nullptr);
    const D3DXVECTOR4 feet = gPlayer->Position();
    const D3DXVECTOR3 top(feet.x, demodata::kGm0370Top, feet.z);
    const demodata::cPicture picture = Presented();
    const int slate = PixelsAround(picture, top, kAround, Slate);
    // The floor beside the ring, as far out again as the ring's edge.
    const D3DXVECTOR3 beside(feet.x + 2.0f * demodata::kGm0370Half, 0.0f, feet.z);
    const int floor = PixelsAround(picture, beside, kAround, Slate);
    std::printf("em0300 chose action %d with the ring bound; the player stands at y %.2f, %d slate pixels round "
                "its feet, %d on the floor beside the ring\n",
                static_cast<int>(e->action), static_cast<double>(feet.y), slate, floor);
    EXPECT_NEAR(feet.y, demodata::kGm0370Top, 0.05f) << "the player stands on the ring";
    EXPECT_GE(slate, ScaledCount(kLeastSlate));
    EXPECT_LT(floor, ScaledCount(kLeastSlate)) << "the slate is the ring's, not the floor's";
}

} // namespace bossarena_em0300_ring_gl
