// The em00b0's room on GL: with only its set armed, the creature made 16
// units from the player descends and lands, and once it takes off again it
// is drawn, violet, round its body bone while it hovers, that bone well
// above the floor.

#include "DemoGameGl.h"

#include "demodata/DemoEm00b0.h"
#include "enemy/em00b0.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em00b0_gl {

using demodata::cPicture;

// The patch round the body bone at 1280 x 720, the frames to wait for the
// creature and for its hover, the violet pixels asked for and the bone's
// least height over the floor (at 0).
constexpr int kAround = 40;
constexpr int kFrameLimit = 300;
constexpr int kHoverLimit = 200;
constexpr int kLeastViolet = 400;
constexpr float kAboveFloor = 3.0f;

class DemoEm00b0Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm00b0Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em00b0* Creature() { return AsEm00b0(ObjManager::FindByIdIndex(em00b0::kId, 0)); }
    // Its texture's violet under any light: blue well over green, red over
    // green.
    static bool Violet(int r, int g, int b) { return b > g + 30 && r > g; }
};

TEST_F(DemoEm00b0Gl, TheCreatureHoversDrawnAboveTheFloor)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm00b0SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em00b0* e = nullptr;
    for (; frame < kFrameLimit && e == nullptr; ++frame) {
        ASSERT_TRUE(PlayUnreadTo(1, frame));
        e = Creature();
    }
    ASSERT_NE(e, nullptr) << "no em00b0 by frame " << frame;
    // Down on the floor first (its descent ends in the landing, then the
    // idle or an attack), then up again.
    bool landed = false;
    for (const int until = frame + kHoverLimit; frame < until && !(landed && e->action != em00b0::kActLand); ++frame) {
        ASSERT_TRUE(PlayTo(1, frame));
        landed = landed || e->action == em00b0::kActLand;
    }
    ASSERT_TRUE(landed) << "no landing by frame " << frame;
    e->SetAction(em00b0::kModeNormal, em00b0::kActTakeOff, 0, 0);
    for (const int until = frame + kHoverLimit; frame < until && e->action != em00b0::kActHover; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_EQ(e->action, em00b0::kActHover) << "no hover by frame " << frame;
    for (const int until = frame + 3; frame < until; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    const cModelNode* body = e->GetBone(1);
    ASSERT_NE(body, nullptr);
    const D3DXVECTOR3 at(body->world._41, body->world._42, body->world._43);
    const int violet = PixelsAround(Presented(), at, kAround, Violet);
    std::printf("em00b0 hovering: body bone %.1f up, %d violet pixels round it\n", at.y, violet);
    EXPECT_GT(at.y, kAboveFloor);
    EXPECT_GE(violet, ScaledCount(kLeastViolet));
}

} // namespace em00b0_gl
