// The developer boss arena's em0300 on GL: standing 40 units from the
// player, it turns its front face toward the player in its idle and then
// swings it (its first action, 2). Once the swing is under way the face's
// slate boxes are drawn round the face's bone where it is now, and the
// bone has moved from where it was when the boss was made.

#include "app/gl/DemoGameGl.h"

#include "demodata/DemoEm0300.h"
#include "enemy/em0300.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cmath>
#include <cstdio>

namespace bossarena_em0300_gl {

constexpr int kMadeLimit = 300;
constexpr int kSwingLimit = 400;
// Frames into the swing before the picture is read.
constexpr int kIntoSwing = 10;
// The patch round the face's bone (pixels at 1280 x 720), the slate asked
// for in it, and how far the bone must have come (units).
constexpr int kAround = 60;
constexpr int kLeastSlate = 300;
constexpr float kLeastMove = 1.0f;

class DemoBossArenaEm0300Gl : public demo_gl::DemoGameGl {
protected:
    DemoBossArenaEm0300Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em0300* Boss() { return AsEm0300(ObjManager::FindByIdIndex(em0300::kId, 0)); }
    // The packs' slate blue under any light: blue over green over red.
    static bool Slate(int r, int g, int b) { return b > g + 8 && g > r; }
    static bool FaceBone(em0300& e, D3DXVECTOR3* at)
    {
        em0302* face = e.FrontFace();
        const cModelNode* bone = face != nullptr ? face->GetBone(em0302::kShotBone) : nullptr;
        if (bone == nullptr)
            return false;
        *at = D3DXVECTOR3(bone->world._41, bone->world._42, bone->world._43);
        return true;
    }
};

TEST_F(DemoBossArenaEm0300Gl, TheFaceTurnsToThePlayerAndSwingsInView)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kBossArenaEm0300SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em0300* e = nullptr;
    for (; frame < kMadeLimit && e == nullptr; ++frame) {
        ASSERT_TRUE(PlayUnreadTo(1, frame));
        e = Boss();
    }
    ASSERT_NE(e, nullptr) << "no em0300 by frame " << frame;
    ASSERT_EQ(e->lyingVariant, 0) << "the arena's boss stands";
    D3DXVECTOR3 before;
    ASSERT_TRUE(FaceBone(*e, &before));
    for (const int until = frame + kSwingLimit; frame < until && e->action != em0300::kActFaceSwing; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_EQ(e->action, em0300::kActFaceSwing) << "no swing by frame " << frame;
    for (const int until = frame + kIntoSwing; frame < until; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    D3DXVECTOR3 now;
    ASSERT_TRUE(FaceBone(*e, &now));
    const D3DXVECTOR3 d = now - before;
    const float moved = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const int slate = PixelsAround(Presented(), now, kAround, Slate);
    std::printf("em0300 swinging (action %d): face %d moved %.1f to (%.1f, %.1f, %.1f), %d slate pixels round it\n",
                static_cast<int>(e->action), static_cast<int>(e->faceIndex), static_cast<double>(moved), now.x, now.y,
                now.z, slate);
    EXPECT_GE(moved, kLeastMove);
    EXPECT_GE(slate, ScaledCount(kLeastSlate));
}

} // namespace bossarena_em0300_gl
