// The em0400's room on GL: with only its set armed, the boss made 60 units
// from the player waits, then turns, walks or strikes; its body is drawn,
// rust brown, round its middle while it does.

#include "DemoGameGl.h"

#include "demodata/DemoEm0400.h"
#include "enemy/em0400.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0400_gl {

// The patch round the body's middle at 1280 x 720, the frames to wait for
// the boss and for its first decision, and the rust pixels asked for.
constexpr int kAround = 60;
constexpr int kFrameLimit = 300;
constexpr int kDecisionLimit = 400;
constexpr int kLeastRust = 300;
constexpr float kMiddle = 14.0f;

class DemoEm0400Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0400Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em0400* Boss() { return AsEm0400(ObjManager::FindByIdIndex(em0400::kId, 0)); }
    // Its texture's rust brown under any light: red over green over blue.
    static bool Rust(int r, int g, int b) { return r > g + 20 && g > b; }
};

TEST_F(DemoEm0400Gl, TheBodyIsDrawnWhileItActs)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0400SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em0400* e = nullptr;
    for (; frame < kFrameLimit && e == nullptr; ++frame) {
        ASSERT_TRUE(PlayUnreadTo(1, frame));
        e = Boss();
    }
    ASSERT_NE(e, nullptr) << "no em0400 by frame " << frame;
    for (const int until = frame + kDecisionLimit; frame < until && e->action == em0400::kActWait; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_NE(e->action, em0400::kActWait) << "no decision by frame " << frame;
    for (const int until = frame + 3; frame < until; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    const D3DXVECTOR4& p = e->Position();
    const D3DXVECTOR3 at(p.x, p.y + kMiddle, p.z);
    const int rust = PixelsAround(Presented(), at, kAround, Rust);
    std::printf("em0400 acting (action %d) at (%.1f, %.1f, %.1f), %d rust pixels round it\n",
                static_cast<int>(e->action), at.x, at.y, at.z, rust);
    EXPECT_GE(rust, ScaledCount(kLeastRust));
}

} // namespace em0400_gl
