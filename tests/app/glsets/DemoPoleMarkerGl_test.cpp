// The pole spin's launch marker on GL, on the demo game: two poles stand in
// the first room of stage 1, the player on the first and the second ahead
// along the camera's heading. The marker (the player's surface contact
// marker et0014 as its kind 1: effect 75 of the player's bank, a purple
// billboard in the surface-marker folder's bank) is not shown before the
// spin, shows on the second pole's top while the player spins, and is gone
// once the player has launched and its 30 frames of fading have run. The spin turns
// the player (and the camera behind it) 15 degrees a frame, so the aim
// would cross the pole once a turn: the test holds the player's facing
// each frame, and hides the figure, which stands between the camera and
// the pole.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoSurfaceMarker.h"
#include "effectobj/et0014.h"
#include "gimmick/high/gm7f04.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace pole_marker_gl {

using demodata::cPicture;

constexpr char kSettings[] = "pole-marker-settings.txt";
constexpr int kStartFrame = 40;
// The second pole's distance ahead, and the height on its axis the aim
// takes.
constexpr float kPoleGap = 9.0f, kAimHeight = 2.5f;
// Frames of spin: past the aim's smoothing (0.8 of the gap each frame).
constexpr int kSpinFrames = 40;
// Past the kind's 30 frames of fading.
constexpr int kAfterLaunchFrames = 40;
constexpr int kRound = 40;
constexpr int kMinMarkerTexels = 40;
constexpr int kWholePicture = 4096;

// The purple of the aim's look.
bool IsMarkerColour(std::uint32_t c)
{
    const auto near = [c](int shift) {
        const int v = static_cast<int>((c >> shift) & 0xFF), t = static_cast<int>((demodata::kAimMarkerRgb >> shift) & 0xFF);
        return v > t - 40 && v < t + 40;
    };
    return near(16) && near(8) && near(0);
}

class DemoPoleMarkerGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoPoleMarkerGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // A pole of the id as the factory makes it, standing at the point.
    static gm7f04* Pole(const D3DXVECTOR4& at)
    {
        auto* o = AsGm7f04(ObjFactoryCreate(ObjManager::Heap(), gm7f04::kPoleId));
        if (o == nullptr)
            return nullptr;
        o->objId = gm7f04::kPoleId;
        o->buildContext = &ObjManager::BuildContext();
        o->flags.fetch_or(cObj::kFlagGameObj);
        o->Activate();
        o->Position() = o->centre = at;
        o->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        return o;
    }
    // The player turned back to the facing (the spin turns it every frame)
    // and not drawn.
    static void HoldFacing(pl0000& player, float face)
    {
        D3DXVECTOR4 angles = player.Angles();
        angles.y = face;
        player.SetPosRot(player.Position(), angles, 1);
        player.HideAllMeshes();
    }
    // Marker pixels round the point's projection in `a` and not in `b` (the
    // round in pixels of the 1280 x 720 frame).
    int NewMarkerRound(const cPicture& a, const cPicture& b, const D3DXVECTOR3& at, int round1280 = kRound) const
    {
        const int round = Scaled(round1280);
        float x = 0, y = 0;
        if (!Project(a, at, &x, &y))
            return 0;
        int n = 0;
        for (int py = std::max(0, static_cast<int>(y) - round); py < std::min(a.height, static_cast<int>(y) + round);
             ++py)
            for (int px = std::max(0, static_cast<int>(x) - round);
                 px < std::min(a.width, static_cast<int>(x) + round); ++px) {
                const std::size_t i = static_cast<std::size_t>(py) * static_cast<std::size_t>(a.width) +
                                      static_cast<std::size_t>(px);
                n += IsMarkerColour(a.pixels[i]) && !IsMarkerColour(b.pixels[i]) ? 1 : 0;
            }
        return n;
    }
};

TEST_F(DemoPoleMarkerGl, TheLaunchMarkerShowsOnTheNextPoleOnlyWhileSpinning)
{
    std::vector<demodata::cGameFile> files = set_looks_gl::ClawFirstRoomFiles(kSettings);
    demodata::WithSurfaceMarkerLooks(files);
    Start(files, kSettings);
    int frame = kStartFrame;
    if (IsSkipped() || HasFatalFailure() || !PlayTo(1, frame))
        return;
    const cPicture before = Presented();
    pl0000* player = MainPlayer();
    ASSERT_NE(player, nullptr);
    auto* marker = dynamic_cast<et0014*>(player->targetMarker);
    ASSERT_NE(marker, nullptr) << "the player's surface marker";
    ASSERT_EQ(marker->markerOn, 0) << "no marker before the spin";

    const D3DXVECTOR4 at = player->Position();
    const float face = player->Angles().y, heading = face + player->cameraLocalYaw();
    gm7f04* first = Pole(at);
    gm7f04* second = Pole(D3DXVECTOR4(at.x + kPoleGap * std::sin(heading), at.y,
                                      at.z + kPoleGap * std::cos(heading), 1.0f));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const D3DXVECTOR3 top(second->Position().x, second->Position().y + kAimHeight, second->Position().z);
    ASSERT_TRUE(PlayTo(1, ++frame));
    const cPicture standing = Presented();
    const int early = NewMarkerRound(standing, before, top);

    player->EnterAction374(first);
    ASSERT_TRUE(player->IsAction(0, 374));
    for (int i = 0; i < kSpinFrames; ++i) {
        HoldFacing(*player, face);
        ASSERT_TRUE(PlayTo(1, ++frame));
    }
    ASSERT_TRUE(player->IsAction(0, 374));
    EXPECT_EQ(player->targetMarker, marker);
    EXPECT_EQ(marker->markerOn, 1);
    EXPECT_EQ(marker->markerKind, 1) << "the aim's kind";
    EXPECT_NEAR(marker->Position().x, top.x, 0.1f) << "the aim on the second pole";
    EXPECT_NEAR(marker->Position().y, top.y, 0.1f);
    EXPECT_NEAR(marker->Position().z, top.z, 0.1f);
    const cPicture spinning = Presented();
    const int shown = NewMarkerRound(spinning, before, top);
    const int anywhere = NewMarkerRound(spinning, before, top, kWholePicture);

    // The spin's time run out: the player lets go and falls.
    player->actionWork.actFloat[5] = 0.0f;
    player->HideAllMeshes();
    frame += kAfterLaunchFrames;
    ASSERT_TRUE(PlayTo(1, frame));
    EXPECT_FALSE(player->IsAction(0, 374));
    EXPECT_EQ(player->targetMarker, marker) << "the marker is kept for the next spin";
    EXPECT_EQ(marker->markerOn, 0);
    const cPicture launched = Presented();
    const int after = NewMarkerRound(launched, before, top);
    std::printf("the marker round the second pole's top: %d texels before the spin, %d spinning, %d after\n", early,
                shown, after);
    EXPECT_GE(shown, ScaledCount(kMinMarkerTexels));
    EXPECT_LT(anywhere - shown, ScaledCount(kMinMarkerTexels) / 4) << "the marker drawn nowhere else";
    EXPECT_LT(early, ScaledCount(kMinMarkerTexels) / 4);
    EXPECT_LT(after, ScaledCount(kMinMarkerTexels) / 4);
    player->SetAction(0, 0, 0, 0);
}

} // namespace pole_marker_gl
