// The em00c0's room on GL: with only its set armed, the giant made 30 units
// ahead of the player is drawn, teal, round its body bone once the room has
// faded in (it slides along its rail meanwhile).

#include "DemoGameGl.h"

#include "demodata/DemoEm00c0.h"
#include "enemy/em00c0.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em00c0_gl {

// The patch round the body bone at 1280 x 720, the frames to wait for the
// giant, the frames it then plays (the room's fade-in) and the teal pixels
// asked for.
constexpr int kAround = 40;
constexpr int kFrameLimit = 300;
constexpr int kDrawnFrames = 40;
constexpr int kLeastTeal = 300;

class DemoEm00c0Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm00c0Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em00c0* Giant() { return AsEm00c0(ObjManager::FindByIdIndex(em00c0::kId, 0)); }
    // Its texture's teal under any light: green and blue well over red.
    static bool Teal(int r, int g, int b) { return g > r + 30 && b > r + 30; }
};

TEST_F(DemoEm00c0Gl, TheGiantIsDrawnRoundItsBodyBone)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm00c0SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em00c0* e = nullptr;
    for (; frame < kFrameLimit && e == nullptr; ++frame) {
        ASSERT_TRUE(PlayUnreadTo(1, frame));
        e = Giant();
    }
    ASSERT_NE(e, nullptr) << "no em00c0 by frame " << frame;
    for (const int until = frame + kDrawnFrames; frame < until; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    const cModelNode* body = e->GetBone(1);
    ASSERT_NE(body, nullptr);
    const D3DXVECTOR3 at(body->world._41, body->world._42, body->world._43);
    const int teal = PixelsAround(Presented(), at, kAround, Teal);
    std::printf("em00c0 on its rail: body bone at (%.1f, %.1f, %.1f), %d teal pixels round it\n", at.x, at.y, at.z,
                teal);
    EXPECT_GE(teal, ScaledCount(kLeastTeal));
}

} // namespace em00c0_gl
