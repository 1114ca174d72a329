// The em0300's room on GL: with only its set armed, the boss made 40 units
// from the player lies in its idle, turns a face toward the player and
// attacks with a part; its front face is drawn, slate blue, round the
// face's bone while it does.

#include "DemoGameGl.h"

#include "demodata/DemoEm0300.h"
#include "enemy/em0300.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0300_gl {

// The patch round the face's bone at 1280 x 720, the frames to wait for the
// boss and for its first attack, and the slate pixels asked for.
constexpr int kAround = 60;
constexpr int kFrameLimit = 300;
constexpr int kAttackLimit = 400;
constexpr int kLeastSlate = 300;

class DemoEm0300Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0300Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em0300* Boss() { return AsEm0300(ObjManager::FindByIdIndex(em0300::kId, 0)); }
    // Its texture's slate blue under any light (the opaque table's too):
    // blue over green over red.
    static bool Slate(int r, int g, int b) { return b > g + 8 && g > r; }
};

TEST_F(DemoEm0300Gl, TheFrontFaceIsDrawnWhileThePartsAttack)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0300SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em0300* e = nullptr;
    for (; frame < kFrameLimit && e == nullptr; ++frame) {
        ASSERT_TRUE(PlayUnreadTo(1, frame));
        e = Boss();
    }
    ASSERT_NE(e, nullptr) << "no em0300 by frame " << frame;
    const auto attacking = [&] { return e->action >= em0300::kActFaceSwing && e->action <= em0300::kActSideDouble; };
    for (const int until = frame + kAttackLimit; frame < until && !attacking(); ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_TRUE(attacking()) << "no attack by frame " << frame << " (action " << e->action << ")";
    for (const int until = frame + 3; frame < until; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    const em0302* face = e->FrontFace();
    ASSERT_NE(face, nullptr);
    const cModelNode* bone = const_cast<em0302*>(face)->GetBone(em0302::kShotBone);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
    const int slate = PixelsAround(Presented(), at, kAround, Slate);
    std::printf("em0300 attacking (action %d): face %d at (%.1f, %.1f, %.1f), %d slate pixels round it\n",
                static_cast<int>(e->action), static_cast<int>(e->faceIndex), at.x, at.y, at.z, slate);
    EXPECT_GE(slate, ScaledCount(kLeastSlate));
}

} // namespace em0300_gl
