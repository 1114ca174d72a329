// The em0200's room on GL: with only its set armed, the boss made 40 units
// ahead of the player is drawn, magenta, round its body bone once the
// room has faded in.

#include "DemoGameGl.h"

#include "demodata/DemoEm0200.h"
#include "enemy/em0200.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "prop/paired/et0061.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0200_gl {

// The patch round the body bone at 1280 x 720, the frames to wait for the
// boss, the frames it then plays (the room's fade-in) and the magenta pixels
// asked for.
constexpr int kAround = 40;
constexpr int kFrameLimit = 300;
constexpr int kDrawnFrames = 40;
constexpr int kLeastMagenta = 300;

class DemoEm0200Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0200Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em0200* Boss() { return AsEm0200(ObjManager::FindByIdIndex(em0200::kId, 0)); }
    // Its texture's magenta under any light: red and blue well over green.
    static bool Magenta(int r, int g, int b) { return r > g + 40 && b > g + 30; }
};

TEST_F(DemoEm0200Gl, TheBossIsDrawnRoundItsBodyBone)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0200SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em0200* e = nullptr;
    for (; frame < kFrameLimit && e == nullptr; ++frame) {
        ASSERT_TRUE(PlayUnreadTo(1, frame));
        e = Boss();
    }
    ASSERT_NE(e, nullptr) << "no em0200 by frame " << frame;
    for (const int until = frame + kDrawnFrames; frame < until; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    const cModelNode* body = e->GetBone(1);
    ASSERT_NE(body, nullptr);
    const D3DXVECTOR3 at(body->world._41, body->world._42, body->world._43);
    const int magenta = PixelsAround(Presented(), at, kAround, Magenta);
    std::printf("em0200: body bone at (%.1f, %.1f, %.1f), %d magenta pixels round it\n", at.x, at.y, at.z, magenta);
    EXPECT_GE(magenta, ScaledCount(kLeastMagenta));
}

} // namespace em0200_gl

namespace em0200_gl {

// The struggle run: the boss put in its struggle (its third step, the
// mash), seen from behind the player at its start, is drawn round its A
// wrist (bone 10), the arm it struggles for, and its three struggle props
// (et0061, one per motion set) are drawn, green, round their grips, each
// at its set's place.
constexpr int kStruggleFrameLimit = 300;
constexpr int kStruggleFrames = 20;
constexpr int kPropAround = 16;
constexpr int kLeastGreen = 400;

bool Green(int r, int g, int b)
{
    return g > r + 40 && g > b + 40;
}

TEST_F(DemoEm0200Gl, TheStruggleForTheAArmIsDrawnRoundItsWrist)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0200StruggleSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1, struggling = 0;
    em0200* e = nullptr;
    // Undrawn until the struggle, drawn through it.
    for (; frame < kStruggleFrameLimit && struggling < kStruggleFrames; ++frame) {
        ASSERT_TRUE(struggling == 0 ? PlayUnreadTo(1, frame) : PlayTo(1, frame));
        e = Boss();
        struggling = e != nullptr && e->IsAction(cObj::kModeNormal, em0200::Act::TearOffA) && e->step == 3
                         ? struggling + 1
                         : 0;
    }
    ASSERT_EQ(struggling, kStruggleFrames) << "no struggle by frame " << frame;
    const cModelNode* wrist = e->GetBone(10);
    ASSERT_NE(wrist, nullptr);
    const D3DXVECTOR3 at(wrist->world._41, wrist->world._42, wrist->world._43);
    const int magenta = PixelsAround(Presented(), at, kAround, Magenta);
    std::printf("em0200: struggling, A wrist at (%.1f, %.1f, %.1f), %d magenta pixels round it\n", at.x, at.y, at.z,
                magenta);
    EXPECT_GE(magenta, ScaledCount(kLeastMagenta));
    // The default costume's props: et0061, from its own pack.
    EXPECT_EQ(e->strugglePropsAsked, em0200::kStruggleSlots);
    EXPECT_STREQ(e->strugglePropPack, "et0061.dat");
    for (int i = 0; i < em0200::kStruggleSlots; ++i) {
        et0061* prop = AsEt0061(ObjManager::FindByIdIndex(et0061::kId, i));
        ASSERT_NE(prop, nullptr) << "struggle prop " << i << " not made";
        EXPECT_EQ(prop->action, 1);
        EXPECT_NE(prop->IsActive(), 0) << "prop " << i << " stopped before the struggle's frame " << kStruggleFrames;
        const cModelNode* grip = prop->GetBone(demodata::kEt0061GripBone);
        ASSERT_NE(grip, nullptr);
        const D3DXVECTOR3 g(grip->world._41, grip->world._42, grip->world._43);
        const int green = PixelsAround(Presented(), g, kPropAround, Green);
        std::printf("em0200: struggle prop %d (set %d) grip at (%.1f, %.1f, %.1f), %d green pixels round it\n", i,
                    static_cast<int>(prop->parameter), g.x, g.y, g.z, green);
        EXPECT_GE(green, ScaledCount(kLeastGreen));
    }
}

} // namespace em0200_gl

namespace em0200_gl {

// The finale run: once its last motion raised the completion word, the boss
// holding the finale's last frame is drawn round its core bone (56).
constexpr int kFinaleFrameLimit = 900;

TEST_F(DemoEm0200Gl, TheFinalesLastFrameIsDrawnRoundTheCoreAfterTheCompletionWord)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0200FinaleSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em0200* e = nullptr;
    for (; frame < kFinaleFrameLimit && (e == nullptr || e->completionWord.load() == 0); ++frame) {
        ASSERT_TRUE(PlayUnreadTo(1, frame));
        e = Boss();
    }
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->completionWord.load(), 1) << "no completion by frame " << frame;
    for (const int until = frame + kStruggleFrames; frame < until; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    EXPECT_TRUE(e->IsActionStep(cObj::kModeNormal, em0200::Act::Finale, 5)) << "it holds the last frame";
    const cModelNode* core = e->GetBone(em0200::kCoreBone);
    ASSERT_NE(core, nullptr);
    const D3DXVECTOR3 at(core->world._41, core->world._42, core->world._43);
    const int magenta = PixelsAround(Presented(), at, kAround, Magenta);
    std::printf("em0200: finale done, core bone at (%.1f, %.1f, %.1f), %d magenta pixels round it\n", at.x, at.y,
                at.z, magenta);
    EXPECT_GE(magenta, ScaledCount(kLeastMagenta));
}

} // namespace em0200_gl
