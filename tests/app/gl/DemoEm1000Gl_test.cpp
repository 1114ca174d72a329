// The em1000 family's set on GL: with only its set armed, the double
// em1003 made 12 units from the player stands and walks up; its body is
// drawn in its texture's green round its position, and not beside it, while it does.

#include "DemoGameGl.h"

#include "demodata/DemoEm1000.h"
#include "enemy/em1000.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em1000_gl {

constexpr int kAround = 60;
constexpr int kFrameLimit = 300;
constexpr int kSettle = 30;
constexpr int kLookLimit = 300;
constexpr int kLeastGreen = 40;

class DemoEm1000Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm1000Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em1000* Double() { return AsEm1000(ObjManager::FindByIdIndex(em1000::kId1003, 0)); }
    // Its texture's green under any light: green well over red and blue
    // (the player's checks are white and orange, the floor warm).
    static bool Green(int r, int g, int b) { return g > r + 40 && g > b + 30; }
};

TEST_F(DemoEm1000Gl, TheDoubleIsDrawnWhereItStands)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm1000SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em1000* e = nullptr;
    for (; frame < kFrameLimit && e == nullptr; ++frame) {
        ASSERT_TRUE(PlayUnreadTo(1, frame));
        e = Double();
    }
    ASSERT_NE(e, nullptr) << "no em1003 by frame " << frame;
    for (const int until = frame + kSettle; frame < until; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    // Its look may come some frames after the body (read every tenth frame,
    // up to kLookLimit more).
    D3DXVECTOR3 at, aside;
    int green = 0, beside = 0;
    for (const int until = frame + kLookLimit;; frame += 10) {
        at = D3DXVECTOR3(e->Position().x, e->Position().y + 1.0f, e->Position().z);
        // The same patch six units to its side: the floor alone.
        aside = D3DXVECTOR3(at.x + 6.0f, at.y, at.z);
        const demo_gl::cPicture picture = Presented();
        green = PixelsAround(picture, at, kAround, Green);
        beside = PixelsAround(picture, aside, kAround, Green);
        if (green >= ScaledCount(kLeastGreen) || frame >= until)
            break;
        ASSERT_TRUE(PlayTo(1, frame + 10));
    }
    std::printf("em1003 (action %d, frame %d) at (%.1f, %.1f, %.1f): %d green pixels round it, %d beside it\n",
                static_cast<int>(e->action), frame, at.x, at.y, at.z, green, beside);
    EXPECT_GE(green, ScaledCount(kLeastGreen));
    EXPECT_LT(beside, ScaledCount(kLeastGreen) / 4);
}

} // namespace em1000_gl
