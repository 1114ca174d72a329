// The em00d0's room on GL: with only its set armed, the boss made 40 units
// from the player rises into place and attacks with a part; its body is
// drawn, copper brown, round its bone 0 while it does.

#include "DemoGameGl.h"

#include "demodata/DemoEm00d0.h"
#include "enemy/em00d0.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em00d0_gl {

// The patch round the body's bone at 1280 x 720, the frames to wait for the
// boss and for its first attack, and the copper pixels asked for.
constexpr int kAround = 60;
constexpr int kFrameLimit = 300;
constexpr int kAttackLimit = 400;
constexpr int kLeastCopper = 300;

class DemoEm00d0Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm00d0Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em00d0* Boss() { return AsEm00d0(ObjManager::FindByIdIndex(em00d0::kId, 0)); }
    // Its texture's copper brown under any light: red over green over blue.
    static bool Copper(int r, int g, int b) { return r > g + 20 && g > b; }
};

TEST_F(DemoEm00d0Gl, TheBodyIsDrawnWhileThePartsAttack)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm00d0SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em00d0* e = nullptr;
    for (; frame < kFrameLimit && e == nullptr; ++frame) {
        ASSERT_TRUE(PlayUnreadTo(1, frame));
        e = Boss();
    }
    ASSERT_NE(e, nullptr) << "no em00d0 by frame " << frame;
    const auto attacking = [&] { return e->action >= em00d0::kActArm1 && e->action <= em00d0::kActBothSides; };
    for (const int until = frame + kAttackLimit; frame < until && !attacking(); ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_TRUE(attacking()) << "no attack by frame " << frame << " (action " << e->action << ")";
    for (const int until = frame + 3; frame < until; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    const cModelNode* bone = e->GetBone(0);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
    const int copper = PixelsAround(Presented(), at, kAround, Copper);
    std::printf("em00d0 attacking (action %d) at (%.1f, %.1f, %.1f), %d copper pixels round it\n",
                static_cast<int>(e->action), at.x, at.y, at.z, copper);
    EXPECT_GE(copper, ScaledCount(kLeastCopper));
}

} // namespace em00d0_gl
