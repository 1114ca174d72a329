// em0100's room on GL: with only its set armed, the boss made 20 units from
// the player goes from its raised idle to its ground idle and is drawn,
// copper, round its body bone, with its two heads on it.

#include "DemoGameGl.h"

#include "demodata/DemoEm0100.h"
#include "enemy/em0100.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0100_gl {

// The patch round the body bone at 1280 x 720, the frames to wait for the
// boss and for its ground idle, and the copper pixels asked for.
constexpr int kAround = 40;
constexpr int kFrameLimit = 300;
constexpr int kIdleLimit = 60;
constexpr int kLeastCopper = 400;

class DemoEm0100Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0100Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em0100* Boss() { return AsEm0100(ObjManager::FindByIdIndex(em0100::kId, 0)); }
    // Its texture's copper under any light: red well over green, green over
    // blue.
    static bool Copper(int r, int g, int b) { return r > g + 30 && g > b + 10; }
};

TEST_F(DemoEm0100Gl, TheBossStandsDrawnWithBothHeads)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0100SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em0100* e = nullptr;
    for (; frame < kFrameLimit && e == nullptr; ++frame) {
        ASSERT_TRUE(PlayTo(1, frame));
        e = Boss();
    }
    ASSERT_NE(e, nullptr) << "no em0100 by frame " << frame;
    for (const int until = frame + kIdleLimit; frame < until && e->action != em0100::kActGroundIdle; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_EQ(e->action, em0100::kActGroundIdle) << "no ground idle by frame " << frame;
    for (const int until = frame + 3; frame < until; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    EXPECT_NE(e->Head(0), nullptr);
    EXPECT_NE(e->Head(1), nullptr);
    const cModelNode* body = e->GetBone(1);
    ASSERT_NE(body, nullptr);
    const D3DXVECTOR3 at(body->world._41, body->world._42, body->world._43);
    const int copper = PixelsAround(Presented(), at, kAround, Copper);
    std::printf("em0100 standing: body bone %.1f up, %d copper pixels round it\n", at.y, copper);
    EXPECT_GE(copper, ScaledCount(kLeastCopper));
}

} // namespace em0100_gl
