// The em00a0's room on GL: with only its set armed, the walker made 24
// units ahead of the player is drawn, steel blue, round its body bone, and
// once its salvo flies a missile is drawn, amber, over the floor.

#include "DemoGameGl.h"

#include "demodata/DemoEm00a0.h"
#include "enemy/em00a0.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em00a0_gl {

// The patches round the body bone and the missile at 1280 x 720, the
// frames to wait for the walker, for it to show and for a missile, the pixels asked for
// and the missile's least height over the floor (at 0).
constexpr int kAround = 40;
constexpr int kMissileAround = 16;
constexpr int kFrameLimit = 300;
constexpr int kShowLimit = 300;
constexpr int kMissileLimit = 900;
constexpr int kLeastBlue = 400;
constexpr int kLeastAmber = 40;
constexpr float kAboveFloor = 0.5f;

class DemoEm00a0Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm00a0Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em00a0* Walker() { return AsEm00a0(ObjManager::FindByIdIndex(em00a0::kId, 0)); }
    static em00a2* Missile() { return AsEm00a2(ObjManager::FindByIdIndex(em00a2::kId, 0)); }
    // Its texture's steel blue under any light: blue over green over red,
    // blue well over red.
    static bool Blue(int r, int g, int b) { return b > r + 24 && b > g && g > r; }
    // The missile's amber: red and green well over blue (the floor's
    // browns are not).
    static bool Amber(int r, int g, int b) { return r > b + 60 && g > b + 42 && r > g; }
};

TEST_F(DemoEm00a0Gl, TheWalkerAndAMissileOverTheFloorAreDrawn)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm00a0SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em00a0* e = nullptr;
    for (; frame < kFrameLimit && e == nullptr; ++frame) {
        ASSERT_TRUE(PlayTo(1, frame));
        e = Walker();
    }
    ASSERT_NE(e, nullptr) << "no em00a0 by frame " << frame;
    // The room fades in: the first frame that shows the walker.
    int blue = 0;
    D3DXVECTOR3 at(0.0f, 0.0f, 0.0f);
    for (const int until = frame + kShowLimit; frame < until && blue < ScaledCount(kLeastBlue); ++frame) {
        ASSERT_TRUE(PlayTo(1, frame));
        const cModelNode* body = e->GetBone(1);
        ASSERT_NE(body, nullptr);
        at = D3DXVECTOR3(body->world._41, body->world._42, body->world._43);
        blue = PixelsAround(Presented(), at, kAround, Blue);
    }
    std::printf("em00a0: body bone at %.1f %.1f %.1f, %d blue pixels round it by frame %d\n", at.x, at.y, at.z, blue,
                frame);
    EXPECT_GE(blue, ScaledCount(kLeastBlue));

    // A frame with a missile in flight over the floor, drawn.
    int amber = 0, seen = 0;
    for (const int until = frame + kMissileLimit; frame < until && amber < ScaledCount(kLeastAmber); ++frame) {
        ASSERT_TRUE(PlayTo(1, frame));
        em00a2* m = Missile();
        if (m == nullptr || m->step != 1 || m->Position().y <= kAboveFloor)
            continue;
        ++seen;
        const D3DXVECTOR4& p = m->Position();
        amber = PixelsAround(Presented(), D3DXVECTOR3(p.x, p.y, p.z), kMissileAround, Amber);
    }
    std::printf("em00a2: %d frames in flight over the floor, %d amber pixels round it\n", seen, amber);
    EXPECT_GT(seen, 0) << "no missile flew by frame " << frame;
    EXPECT_GE(amber, ScaledCount(kLeastAmber));
}

} // namespace em00a0_gl
