// The em0060's room on GL: with only its set armed, the em0060 made at the
// far end vanishes; while it glides hidden its teal is nowhere round it in
// the picture, and after its appearance it stands elsewhere, nearer the
// player, with its teal round its bone 0.

#include "DemoGameGl.h"

#include "demodata/DemoEm0060.h"
#include "enemy/em0060.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cmath>
#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0060_gl {

using demodata::cPicture;

// The patch round the bone and the teal pixels it must hold, at 1280 x 720.
constexpr int kAround = 40;
constexpr int kMinPixels = 30;
constexpr int kFrameLimit = 900;
constexpr float kMovedAtLeast = 10.0f;
constexpr int kGlideFrames = 3;

// The em0060's teal, lit or shaded: green and blue well over red.
bool IsEm0060Pixel(int r, int g, int b)
{
    return g > 40 && g > 2 * r && b > 2 * r;
}

class DemoEm0060Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0060Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em0060* Enemy() { return dynamic_cast<em0060*>(ObjManager::FindByIdIndex(em0060::kId, 0)); }
    // The teal pixels round the point in the picture; -1 when it is behind
    // the view.
    int TealAround(const D3DXVECTOR3& at)
    {
        const cPicture picture = Presented();
        return PixelsAround(picture, at, kAround, IsEm0060Pixel);
    }
    static D3DXVECTOR3 BoneZero(em0060& e)
    {
        const cModelNode* bone = e.GetBone(0);
        return bone != nullptr ? D3DXVECTOR3(bone->world._41, bone->world._42, bone->world._43)
                               : D3DXVECTOR3(e.Position().x, e.Position().y, e.Position().z);
    }
};

TEST_F(DemoEm0060Gl, HiddenWhileItGlidesAndBackElsewhereAfterItsAppearance)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0060SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em0060* e = nullptr;
    for (; frame < kFrameLimit && (e == nullptr || e->action != em0060::kActGlide); ++frame) {
        ASSERT_TRUE(e == nullptr ? PlayUnreadTo(1, frame) : PlayTo(1, frame));
        e = Enemy();
    }
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->action, em0060::kActGlide) << "no glide by frame " << frame;
    // A few frames on (the picture read back is a frame behind the state).
    for (const int until = frame + kGlideFrames; frame < until; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_EQ(e->action, em0060::kActGlide);
    const D3DXVECTOR3 from(demodata::kEm0060At[0], demodata::kEm0060At[1], demodata::kEm0060At[2]);
    const int hidden = TealAround(BoneZero(*e));
    for (; frame < kFrameLimit && e->action != em0060::kActIdle; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_EQ(e->action, em0060::kActIdle) << "no appearance by frame " << frame;
    const D3DXVECTOR3 at = BoneZero(*e);
    const int shown = TealAround(at);
    const float moved = std::hypot(at.x - from.x, at.z - from.z);
    std::printf("em0060 hidden: %d teal pixels; back at (%.2f, %.2f, %.2f), %.1f units from its start: %d\n", hidden,
                static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
                static_cast<double>(moved), shown);
    EXPECT_EQ(hidden, 0) << "hidden, and its point in the view";
    EXPECT_GT(moved, kMovedAtLeast);
    EXPECT_GE(shown, ScaledCount(kMinPixels));
}

} // namespace em0060_gl
