// The em0080's room on GL: with only its set armed, the rival made ahead of
// the player's start shows its red round its bone 0 in the picture a second
// after it is made, its hit points whole. Worn down by the settings' hit
// and struck by the player, it offers its finisher: while it does, the
// HUD's action button shows at its anchor (the key glyph's or the pad
// picture's tint), where nothing showed a second after it was made.

#include "DemoGameGl.h"

#include "demodata/DemoEm0080.h"
#include "demodata/DemoHudGauge.h"
#include "enemy/em0080.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "ui/element/HudMenuInput.h"
#include "ui/hud/HudManager.h"

#include <algorithm>
#include <cstdint>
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

// The action button's box (UI units round its anchor, 1280 x 720), the
// tinted pixels it holds when shown (at 1280 x 720), and the frames the
// offer may take.
constexpr float kButtonHalf = 30.0f;
constexpr int kButtonPixels = 60;
constexpr int kOfferFrameLimit = 1200;

int ButtonPixels(const cPicture& p)
{
    return demo_gl::ActionButtonPixels(p, kButtonHalf);
}

class DemoEm0080Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0080Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    void TearDown() override
    {
        HudInputDevice = 0;
        DemoGameGl::TearDown();
    }
    static em0080* Enemy() { return dynamic_cast<em0080*>(ObjManager::FindByIdIndex(em0080::kId, 0)); }
    // Plays until the rival is made, then kShownFrames more; frame: the
    // next frame. Null when none was made by kFrameLimit or a frame failed.
    em0080* MadeAndShown(int& frame)
    {
        em0080* e = nullptr;
        for (frame = 1; frame < kFrameLimit && e == nullptr; ++frame) {
            if (!PlayUnreadTo(1, frame))
                return nullptr;
            e = Enemy();
        }
        for (const int until = frame + kShownFrames; e != nullptr && frame < until; ++frame)
            if (!PlayTo(1, frame))
                return nullptr;
        return e;
    }
};

// One run reads both: the rival's red and whole hit points a second after
// it is made, and, in the same picture, no button; then the button while it
// offers its finisher.
TEST_F(DemoEm0080Gl, TheRivalShowsItsRedAtItsBodyThenTheFinishersPromptWhileItOffersIt)
{
    HudInputDevice = 0;
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0080SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em0080* e = MadeAndShown(frame);
    ASSERT_NE(e, nullptr) << "no em0080 by frame " << frame;
    const cModelNode* bone = e->GetBone(0);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
    const cPicture shownPicture = Presented();
    const int shown = PixelsAround(shownPicture, at, kAround, IsEm0080Pixel);
    std::printf("em0080 at (%.2f, %.2f, %.2f) in action %d: %d red pixels\n", static_cast<double>(at.x),
                static_cast<double>(at.y), static_cast<double>(at.z), static_cast<int>(e->action), shown);
    EXPECT_GE(shown, ScaledCount(kMinPixels));
    EXPECT_EQ(e->hp, em0080::kStartHp);
    const int before = ButtonPixels(shownPicture);
    // The first frame its offer has raised the HUD's button (the player
    // takes it within the pad script's next press).
    for (; frame < kOfferFrameLimit && !(e->offerLogged != 0 && HudManager::State().main != nullptr); ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_NE(e->offerLogged, 0) << "no offer by frame " << frame;
    ASSERT_TRUE(PlayTo(1, ++frame));
    const int offered = ButtonPixels(Presented());
    std::printf("the button's box: %d tinted pixels before the offer, %d at frame %d in action %d\n", before, offered,
                frame, static_cast<int>(e->action));
    EXPECT_LT(before, ScaledCount(kButtonPixels) / 4);
    EXPECT_GE(offered, ScaledCount(kButtonPixels));
}

} // namespace em0080_gl
