// The em0500's room on GL: with only its set armed, the boss made 14 units
// ahead of the player hovers, moves and attacks; its body is drawn, deep
// violet, round its trunk's bone while it does.

#include "DemoGameGl.h"

#include "demodata/DemoEm0500.h"
#include "enemy/em0500.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0500_gl {

// The patch round the trunk's bone at 1280 x 720, the frames to wait for
// the boss and for its first attack, and the violet pixels asked for.
constexpr int kAround = 80;
constexpr int kFrameLimit = 300;
constexpr int kAttackLimit = 900;
constexpr int kLeastViolet = 300;
constexpr int kTrunkBone = 2;

class DemoEm0500Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0500Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em0500* Boss() { return AsEm0500(ObjManager::FindByIdIndex(em0500::kId, 0)); }
    // Its texture's violet under any light: blue over red over green.
    static bool Violet(int r, int g, int b) { return b > r + 15 && r > g + 10; }
};

TEST_F(DemoEm0500Gl, TheBodyIsDrawnWhileItAttacks)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0500SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em0500* e = nullptr;
    for (; frame < kFrameLimit && e == nullptr; ++frame) {
        ASSERT_TRUE(PlayTo(1, frame));
        e = Boss();
    }
    ASSERT_NE(e, nullptr) << "no em0500 by frame " << frame;
    const auto attacking = [&] {
        return (e->action >= em0500::kActLunge && e->action <= em0500::kActSwipeC) ||
               (e->action >= em0500::kActAttack040 && e->action <= em0500::kActCeilingAttack);
    };
    for (const int until = frame + kAttackLimit; frame < until && !attacking(); ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_TRUE(attacking()) << "no attack by frame " << frame << " (action " << e->action << ")";
    for (const int until = frame + 3; frame < until; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    const cModelNode* bone = e->GetBone(kTrunkBone);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
    const int violet = PixelsAround(Presented(), at, kAround, Violet);
    std::printf("em0500 attacking (action %d) at (%.1f, %.1f, %.1f), %d violet pixels round it\n",
                static_cast<int>(e->action), at.x, at.y, at.z, violet);
    EXPECT_GE(violet, ScaledCount(kLeastViolet));
}

} // namespace em0500_gl
