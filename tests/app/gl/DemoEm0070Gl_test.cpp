// The em0070 family's room on GL: with only its set armed, the first
// em0070 stands in its base pose with its head piece on bone 6: the head
// piece's yellow round bone 6 and the body's blue-grey round bone 3 in the
// picture. With the lone figure of the finisher set, worn down, struck and
// stunned, its finisher's prompt shows: the HUD's action button at its
// anchor, where nothing showed before the offer.

#include "DemoGameGl.h"

#include "demodata/DemoEm0070.h"
#include "enemy/em0070.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "ui/element/HudMenuInput.h"
#include "ui/hud/HudManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0070_gl {

using demodata::cPicture;

// The patch round a bone and the pixels it must hold, at 1280 x 720.
constexpr int kAround = 30;
constexpr int kMinPixels = 20;
constexpr int kFrameLimit = 300;
constexpr int kSettleFrames = 10;
// The action button's box and the tinted pixels it holds when shown (at
// 1280 x 720), and the frames the offer may take.
constexpr float kButtonHalf = 30.0f;
constexpr int kButtonPixels = 60;
constexpr int kOfferFrameLimit = 1200;

// The head piece's yellow in the room's dim light: red and green well over
// blue.
bool IsHeadPixel(int r, int g, int b)
{
    return r >= 20 && r > 3 * b && g > 3 * b;
}

// The body's blue-grey in that light: blue over red and green.
bool IsBodyPixel(int r, int g, int b)
{
    return b >= 15 && b > r + 5 && b > g + 2;
}

class DemoEm0070Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0070Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    void TearDown() override
    {
        HudInputDevice = 0;
        DemoGameGl::TearDown();
    }
    static em0070* Enemy()
    {
        return dynamic_cast<em0070*>(ObjManager::FindByIdIndex(em0070::kFirstId, 0));
    }
    // Plays until the first em0070 is made, then kSettleFrames more; frame:
    // the next frame. Null when none was made by kFrameLimit or a frame
    // failed.
    em0070* MadeAndSettled(int& frame)
    {
        em0070* e = nullptr;
        for (frame = 1; frame < kFrameLimit && e == nullptr; ++frame) {
            if (!PlayTo(1, frame))
                return nullptr;
            e = Enemy();
        }
        for (const int until = frame + kSettleFrames; e != nullptr && frame < until; ++frame)
            if (!PlayTo(1, frame))
                return nullptr;
        return e;
    }
    template <typename Kind>
    int Around(const cPicture& picture, const cModelNode& bone, Kind&& kind) const
    {
        return PixelsAround(picture, D3DXVECTOR3(bone.world._41, bone.world._42, bone.world._43), kAround, kind);
    }
};

TEST_F(DemoEm0070Gl, TheFigureStandsWithItsHeadPiece)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0070SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em0070* e = MadeAndSettled(frame);
    ASSERT_NE(e, nullptr) << "no em0070 by frame " << frame;
    ASSERT_NE(e->headPiece.Get(), nullptr) << "its head piece";
    const cModelNode* head = e->GetBone(6);
    const cModelNode* chest = e->GetBone(3);
    ASSERT_NE(head, nullptr);
    ASSERT_NE(chest, nullptr);
    const cPicture picture = Presented();
    const int yellow = Around(picture, *head, IsHeadPixel);
    const int body = Around(picture, *chest, IsBodyPixel);
    std::printf("em0070 at frame %d: %d head-piece pixels round bone 6, %d body pixels round bone 3\n", frame, yellow,
                body);
    EXPECT_GE(yellow, ScaledCount(kMinPixels));
    EXPECT_GE(body, ScaledCount(kMinPixels));
}

TEST_F(DemoEm0070Gl, TheFinishersPromptShowsOverTheStunnedFigure)
{
    HudInputDevice = 0;
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0070FinisherSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em0070* e = MadeAndSettled(frame);
    ASSERT_NE(e, nullptr) << "no em0070 by frame " << frame;
    const int before = demo_gl::ActionButtonPixels(Presented(), kButtonHalf);
    // The first frame its offer has raised the HUD's button (the player
    // takes it at the pad script's next press).
    for (; frame < kOfferFrameLimit && !(e->offerPosted != 0 && HudManager::State().main != nullptr); ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_NE(e->offerPosted, 0) << "no offer by frame " << frame;
    ASSERT_TRUE(PlayTo(1, ++frame));
    const int offered = demo_gl::ActionButtonPixels(Presented(), kButtonHalf);
    std::printf("the button's box: %d tinted pixels before the offer, %d at frame %d in action %d (stun %.0f)\n", before,
                offered, frame, static_cast<int>(e->action), static_cast<double>(e->stunTimer));
    EXPECT_GT(e->stunTimer, 0.0f) << "stunned";
    EXPECT_LT(before, ScaledCount(kButtonPixels) / 4);
    EXPECT_GE(offered, ScaledCount(kButtonPixels));
}

} // namespace em0070_gl
