// The ridden vehicle and the boss-ride mount on GL: the demo game with two
// packs of our own (a vehicle es009d and a mount gm0148, each a boxed model
// in a green texture of its own, flattened to a slab wider than the
// player), the player put on the vehicle (391) and then on the mount
// (394); around the player's feet the green texels show while it rides and
// not before.

#include "DemoGameGl.h"
#include "GreenLooksGl.h"

#include "demodata/DemoEnemies.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "prop/RideVehicle.h"

#include <algorithm>

namespace {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr int kStartFrame = 40;
constexpr int kLoadLimit = 240;
constexpr int kRideFrames = 10;
constexpr int kAroundFeet = 120;
constexpr int kMinRideTexels = 150;
// The boxed figure flattened into a slab round the feet.
const D3DXVECTOR4 kSlab(3.0f, 0.25f, 3.0f, 1.0f);

class DemoRideGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoRideGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    cPixelRect Feet(const cPicture& picture)
    {
        const D3DXVECTOR4& at = MainPlayer()->Position();
        float x = 0, y = 0;
        if (!Project(picture, D3DXVECTOR3(at.x, at.y + 0.5f, at.z), &x, &y))
            return {0, 0, 0, 0};
        return {static_cast<int>(x) - Scaled(kAroundFeet), static_cast<int>(y) - Scaled(kAroundFeet),
                static_cast<int>(x) + Scaled(kAroundFeet) + 1, static_cast<int>(y) + Scaled(kAroundFeet) + 1};
    }
    // The object's packs asked for and played in.
    bool Loaded(std::uint32_t id, int& frame)
    {
        return green_looks_gl::PlayUntilLoaded(id, kLoadLimit, [&] { return PlayTo(1, ++frame); });
    }
};

TEST_F(DemoRideGl, TheVehicleShowsUnderTheRiderAndTheMountUnderThePlayer)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    files.push_back({"data/es/es009d.dat", green_looks_gl::GreenBoxPack("es009d")});
    files.push_back({"data/es/es016e.dat", fixtures::BuildDat({})});
    files.push_back({"data/gm/gm0148.dat", green_looks_gl::GreenBoxPack("gm0148")});
    Start(files);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = kStartFrame;
    ASSERT_TRUE(PlayTo(1, frame));
    pl0000* player = MainPlayer();
    ASSERT_NE(player, nullptr);
    const cPicture before = Presented();

    // The ride without a vehicle holds the player where it stands while
    // the packs load (however many frames that takes).
    player->BeginVehicleRide(nullptr, 0);
    ASSERT_TRUE(Loaded(RideVehicle::kId, frame));
    ASSERT_TRUE(Loaded(0x50148, frame));
    ObjSpawnInfo spawn;
    spawn.position = player->Position();
    cObj* vehicle = ObjManager::Create(RideVehicle::kId, &spawn, ObjManager::kCategoryAsTable);
    ASSERT_NE(dynamic_cast<RideVehicle*>(vehicle), nullptr);
    vehicle->Scale() = kSlab;
    player->BeginVehicleRide(vehicle, 0);
    frame += kRideFrames;
    ASSERT_TRUE(PlayTo(1, frame));
    EXPECT_TRUE(player->IsAction(0, 391));
    const cPicture riding = Presented();
    EXPECT_GE(green_looks_gl::NewGreen(riding, before, Feet(riding)), ScaledCount(kMinRideTexels)) << "the vehicle under the rider";

    player->EndVehicleRide();
    vehicle->Deactivate();
    vehicle->Retire();
    player->BeginGimmickRide();
    ASSERT_NE(player->rideGimmick.Get(), nullptr) << "the mount made from its pack";
    player->rideGimmick.Get()->Scale() = kSlab;
    frame += kRideFrames;
    ASSERT_TRUE(PlayTo(1, frame));
    EXPECT_TRUE(player->IsAction(0, 394) || player->IsAction(0, 395));
    const cPicture mounted = Presented();
    EXPECT_GE(green_looks_gl::NewGreen(mounted, before, Feet(mounted)), ScaledCount(kMinRideTexels)) << "the mount under the player";
    player->EndGimmickRide();
}

} // namespace
