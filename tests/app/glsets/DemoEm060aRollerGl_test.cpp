// The boss arena with the roller launch first on GL: em0600 throws its
// wheels from bone 2 toward the player; 40 units into its flight, grown to
// half its size, the first wheel's orange is drawn where it is, far more of
// it than the picture of its throw had there.

#include "app/gl/DemoGameGl.h"

#include "demodata/DemoEm0600.h"
#include "enemy/em0600.h"
#include "enemy/em0600/em060a.h"
#include "obj/ObjManager.h"
#include "obj/cObjRef.h"

#include <cmath>
#include <cstdio>

namespace em060a_roller_gl {

using demodata::cPicture;

constexpr int kMadeLimit = 400;
// Read once the wheel has grown this far (its scale, 0.1 at the throw).
constexpr float kReadGrowth = 0.5f;
constexpr int kFlightLimit = 200;
// The patch round the wheel's centre (pixels at 1280 x 720) and the orange
// asked for there.
constexpr int kAround = 40;
constexpr int kLeastOrange = 600;

// The wheel's orange under the room's light, also darkened by the screen's
// fade-in: red over green over blue, each step well apart (the slate boss
// and the checker floor have blue on top).
bool Orange(int r, int g, int b)
{
    return r > g + 30 && g > b + 20 && r > 60;
}

class DemoEm060aRollerGl : public demo_gl::DemoGameGl {
protected:
    DemoEm060aRollerGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em060a* AnyRoller() { return AsEm060a(ObjManager::FindByIdIndex(em060a::kId, 0)); }
};

TEST_F(DemoEm060aRollerGl, TheThrownWheelIsDrawnWhereItFlies)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kBossArenaRollerSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 0;
    em060a* w = nullptr;
    while (w == nullptr && frame < kMadeLimit) {
        ASSERT_TRUE(PlayTo(1, ++frame));
        w = AnyRoller();
    }
    ASSERT_NE(w, nullptr) << "no em060a by frame " << frame;
    // Held by reference: the later wheels take index 0.
    cObjRef first;
    first.Set(w);
    const D3DXVECTOR4 thrownAt = w->Position();
    const cPicture atThrow = Presented();
    for (const int until = frame + kFlightLimit; frame < until && w->growth < kReadGrowth;) {
        ASSERT_TRUE(PlayTo(1, ++frame));
        ASSERT_EQ(first.Get(), w) << "the wheel went by frame " << frame;
    }
    ASSERT_GE(w->growth, kReadGrowth) << "by frame " << frame;
    EXPECT_EQ(w->landed, 0) << "still in its flight";
    const cPicture picture = Presented();
    const D3DXVECTOR4 at = w->Position();
    const D3DXVECTOR3 centre(at.x, at.y + demodata::kEm060aHalf * w->growth, at.z);
    const int here = PixelsAround(picture, centre, kAround, Orange);
    const int before = PixelsAround(atThrow, centre, kAround, Orange);
    std::printf("em060a at frame %d, grown %.2f, %.1f from its throw: orange %d round it, %d there at its throw\n",
                frame, static_cast<double>(w->growth),
                static_cast<double>(std::sqrt((at.x - thrownAt.x) * (at.x - thrownAt.x) +
                                              (at.y - thrownAt.y) * (at.y - thrownAt.y) +
                                              (at.z - thrownAt.z) * (at.z - thrownAt.z))),
                here, before);
    EXPECT_GE(here, ScaledCount(kLeastOrange));
    EXPECT_GT(here, before * 2);
}

} // namespace em060a_roller_gl
