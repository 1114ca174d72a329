// The em0600's demo room on GL, the player walked sideways and back: the
// boss, made facing away, turns half a degree a frame toward the player's
// bearing from the arena's centre, about its up axis, where it stands. A
// good way into the turn its limbs' slate boxes are drawn where their
// mount bones are now, and far less of it where they stood before.

#include "app/gl/DemoGameGl.h"

#include "demodata/DemoEm0600.h"
#include "enemy/em0600.h"
#include "obj/ObjManager.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace em0600_turn_gl {

using demodata::cPicture;

constexpr int kMadeLimit = 300;
// The screen's fade-in over by then.
constexpr int kFadedIn = 60;
// The turn read after this much of it (radians), at most this many frames.
constexpr float kFullTurn = 6.2831853f;
constexpr float kReadTurn = 1.0f;
constexpr int kTurnLimit = 400;
// The limbs' mount bones, the patch round each (pixels at 1280 x 720), the
// slate asked for round them, and by how much more than round the places
// they stood before the turn (seen from the follow view over the player's
// root, part of the body's slate lies behind the places they left).
constexpr int kFirstLimbBone = 100, kLimbs = 7;
constexpr int kAround = 16;
constexpr int kLeastSlate = 400;
constexpr int kLeastInView = 5;
constexpr float kMoreThan = 1.5f;

// The body's heading about the vertical (radians, 0 along +z).
float Heading(em0600& e)
{
    const D3DXMATRIX& m = e.RotationMatrix();
    return std::atan2(m._31, m._33);
}

// The slate blue of the packs' texture under the room's light: blue over
// green over red, red well above none (the checker floor's blue has little).
bool Slate(int r, int g, int b)
{
    return b > g + 12 && g > r + 8 && r * 4 > b && b > 40;
}

// The demo's settings with the player walked sideways (+x) and a little
// back in place of straight back: its bearing from the arena's centre
// swings from ahead of the boss to its side, so the boss turns about its up
// axis, in view.
constexpr char kSideSettingsName[] = "demo-em0600-side-settings.txt";
constexpr float kSideWalk = 0.2f, kBackWalk = 0.05f;

std::vector<demodata::cGameFile> SideWalkFiles()
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    std::string text = demodata::Em0600SettingsText();
    const std::size_t at = text.find("[DEV_WALK]");
    if (at != std::string::npos)
        text.erase(at, text.find('\n', at) + 1 - at);
    char walk[48];
    std::snprintf(walk, sizeof walk, "[DEV_WALK] %g 0 %g\n", static_cast<double>(kSideWalk),
                  static_cast<double>(-kBackWalk));
    text += walk;
    files.push_back({kSideSettingsName, fixtures::Bytes(text.begin(), text.end())});
    return files;
}

class DemoEm0600TurnGl : public demo_gl::DemoGameGl {
protected:
    DemoEm0600TurnGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em0600* Boss() { return AsEm0600(ObjManager::FindByIdIndex(em0600::kId, 0)); }
};

TEST_F(DemoEm0600TurnGl, TheBossTurnsTowardThePlayerWhereItStands)
{
    Start(SideWalkFiles(), kSideSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 0;
    em0600* e = nullptr;
    while (e == nullptr && frame < kMadeLimit) {
        ASSERT_TRUE(PlayUnreadTo(1, ++frame));
        e = Boss();
    }
    ASSERT_NE(e, nullptr) << "no em0600 by frame " << frame;
    // Past the screen's fade-in.
    if (frame < kFadedIn) {
        ASSERT_TRUE(PlayTo(1, frame = kFadedIn));
    }
    const float startHeading = Heading(*e);
    const D3DXVECTOR4 startAt = e->Position();
    std::array<D3DXVECTOR3, kLimbs> startLimbs;
    for (int k = 0; k < kLimbs; ++k)
        startLimbs[k] = BoneAt(*e, kFirstLimbBone + k);
    float turned = 0.0f;
    for (const int until = frame + kTurnLimit; frame < until && turned < kReadTurn;) {
        ASSERT_TRUE(PlayTo(1, ++frame));
        turned = std::fabs(std::remainder(Heading(*e) - startHeading, kFullTurn));
    }
    ASSERT_GE(turned, kReadTurn) << "turned " << turned << " by frame " << frame;
    const cPicture after = Presented();
    // The limbs' slate where they are now and where they stood before the
    // turn, both seen from this frame's view.
    int now = 0, then = 0, inView = 0;
    for (int k = 0; k < kLimbs; ++k) {
        const int here = PixelsAround(after, BoneAt(*e, kFirstLimbBone + k), kAround, Slate);
        const int before = PixelsAround(after, startLimbs[k], kAround, Slate);
        if (here < 0 || before < 0)
            continue;
        ++inView;
        now += here;
        then += before;
    }
    std::printf("em0600 turned %.2f by frame %d: limbs' slate %d now, %d where they were (%d in view)\n", turned,
                frame, now, then, inView);
    EXPECT_FLOAT_EQ(e->Position().x, startAt.x);
    EXPECT_FLOAT_EQ(e->Position().z, startAt.z);
    EXPECT_GT(e->RotationMatrix()._22, 0.99f) << "turned about its up axis";
    EXPECT_GE(inView, kLeastInView);
    EXPECT_GE(now, ScaledCount(kLeastSlate));
    EXPECT_GT(static_cast<float>(now), static_cast<float>(then) * kMoreThan);
}

} // namespace em0600_turn_gl
