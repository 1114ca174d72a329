// The ambient creatures' room on GL. The creatures' meshes are forced
// translucent: they draw from the distance-sorted table through the overlay
// look, which lifts their pale green to a bright cyan-white. A creature the
// camera sees fades in and that look shows round its bone 0; the figure at
// the view's centre hides what walks straight behind it, so the test stands
// one creature on the open floor beside the player; the second test finds a
// creature walking the first loop's far side where the view shows it.

#include "DemoGameGl.h"

#include "demodata/DemoAmbient.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "player/side/pl0101/pl0101.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace ambient_gl {

using demodata::cPicture;

constexpr int kMadeFrame = 60;
// Frames the moved creature takes to be drawn where it stands.
constexpr int kSettleFrames = 3;
// The patch round the bone and the pixels of the look it must hold, at
// 1280 x 720.
constexpr int kAround = 40;
constexpr int kMinCreaturePixels = 100;
constexpr int kMovedCreature = 3;
constexpr int kMinFarPixels = 100;

// The overlay look: green and blue near full, red below them. The room's
// background and the player's brown checker have neither.
bool IsCreaturePixel(int r, int g, int b)
{
    return g > 200 && b > 200 && r < g;
}

class DemoAmbientGl : public demo_gl::DemoGameGl {
protected:
    DemoAmbientGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static pl0101* Creature(int index) { return dynamic_cast<pl0101*>(ObjManager::FindByIdIndex(pl0101::kId, index)); }
};

struct cStandCase {
    float x, z;
};

// Beside the player's start, about 10 and 15 from the camera.
constexpr cStandCase kStands[] = {{-5.0f, 3.0f}, {-5.0f, 9.0f}};

TEST_F(DemoAmbientGl, ACreatureTheCameraSeesFadesInAndItsOverlayLookShowsAtBoneZero)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kAmbientSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kMadeFrame));
    int made = 0;
    for (int i = 0; i < demodata::kAmbientCreatures + 2; ++i)
        made += Creature(i) != nullptr ? 1 : 0;
    EXPECT_EQ(made, demodata::kAmbientCreatures);

    int frame = kMadeFrame;
    for (const cStandCase& stand : kStands) {
        SCOPED_TRACE(testing::Message() << "standing at x " << stand.x << " z " << stand.z);
        pl0101* c = Creature(kMovedCreature);
        ASSERT_NE(c, nullptr);
        c->Position() = D3DXVECTOR4(stand.x, 0.0f, stand.z, 1.0f);
        c->SetAction(cObj::kModeNormal, pl0101::kPathIdle, 0, 0);
        frame += kSettleFrames;
        ASSERT_TRUE(PlayTo(1, frame));
        EXPECT_FLOAT_EQ(c->visibilityAlpha, 1.0f) << "the creature in view has faded in";
        const cModelNode* bone = c->GetBone(0);
        ASSERT_NE(bone, nullptr);
        const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
        const cPicture picture = Presented();
        float x = 0, y = 0;
        ASSERT_TRUE(Project(picture, at, &x, &y));
        const int n = PixelsAround(picture, at, kAround, IsCreaturePixel);
        std::printf("creature bone 0 at (%.2f, %.2f, %.2f), pixel (%.0f, %.0f) of %dx%d: %d overlay pixels\n",
                    static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
                    static_cast<double>(x), static_cast<double>(y), picture.width, picture.height, n);
        EXPECT_GE(n, ScaledCount(kMinCreaturePixels));
    }
}


// On the first loop's far side (beyond the loop's centre, kAmbientLoopAhead
// ahead of the player's start): while the creatures walk their loop, one of
// them there shows its look round its bone 0 before the pad's run begins.
TEST_F(DemoAmbientGl, ACreatureOnTheFirstLoopsFarSideShowsItsLook)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kAmbientSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int best = 0;
    for (int frame = kMadeFrame; frame < demodata::kAmbientRunFrom && best < ScaledCount(kMinFarPixels);
         frame += 4) {
        ASSERT_TRUE(PlayTo(1, frame));
        const cPicture picture = Presented();
        for (int i = 0; i < demodata::kAmbientCreatures + 2; ++i) {
            pl0101* c = Creature(i);
            if (c == nullptr || c->pathNumber != 1 || c->visibilityAlpha < 1.0f)
                continue;
            const cModelNode* bone = c->GetBone(0);
            if (bone == nullptr || bone->world._43 < demodata::kAmbientLoopAhead)
                continue;
            const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
            const int n = PixelsAround(picture, at, kAround, IsCreaturePixel);
            if (n > best) {
                std::printf("frame %d: creature %d at (%.2f, %.2f, %.2f): %d overlay pixels\n", frame, i,
                            static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z), n);
                best = n;
            }
        }
    }
    EXPECT_GE(best, ScaledCount(kMinFarPixels));
}

} // namespace ambient_gl
