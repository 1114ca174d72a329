// The em0080's room on GL: with only its set armed, the rival made ahead of
// the player's start shows its red round its bone 0 in the picture a second
// after it is made, its hit points whole.

#include "DemoGameGl.h"

#include "demodata/DemoEm0080.h"
#include "enemy/em0080.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0080_gl {

using demodata::cPicture;

// The patch round the bone and the red pixels it must hold, at 1280 x 720.
constexpr int kAround = 40;
constexpr int kMinPixels = 30;
constexpr int kFrameLimit = 300;
constexpr int kShownFrames = 60;

// The em0080's red, lit or shaded: red well over green and blue.
bool IsEm0080Pixel(int r, int g, int b)
{
    return r > 40 && r > 2 * g && r > 2 * b;
}

class DemoEm0080Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0080Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em0080* Enemy() { return dynamic_cast<em0080*>(ObjManager::FindByIdIndex(em0080::kId, 0)); }
    // The red pixels round the point in the picture; -1 when it is behind
    // the view.
    int RedAround(const D3DXVECTOR3& at)
    {
        const cPicture picture = Presented();
        return PixelsAround(picture, at, kAround, IsEm0080Pixel);
    }
};

TEST_F(DemoEm0080Gl, TheRivalShowsItsRedAtItsBody)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0080SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em0080* e = nullptr;
    for (; frame < kFrameLimit && e == nullptr; ++frame) {
        ASSERT_TRUE(PlayTo(1, frame));
        e = Enemy();
    }
    ASSERT_NE(e, nullptr) << "no em0080 by frame " << frame;
    for (const int until = frame + kShownFrames; frame < until; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    const cModelNode* bone = e->GetBone(0);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
    const int shown = RedAround(at);
    std::printf("em0080 at (%.2f, %.2f, %.2f) in action %d: %d red pixels\n", static_cast<double>(at.x),
                static_cast<double>(at.y), static_cast<double>(at.z), static_cast<int>(e->action), shown);
    EXPECT_GE(shown, ScaledCount(kMinPixels));
    EXPECT_EQ(e->hp, em0080::kStartHp);
}

} // namespace em0080_gl
