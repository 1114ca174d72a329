// The ridden vehicle and the boss-ride mount on GL: the demo game with two
// packs of our own (a vehicle es009d and a mount gm0148, each a boxed model
// in a green texture of its own, flattened to a slab wider than the
// player), the player put on the vehicle (391) and then on the mount
// (394); around the player's feet the green texels show while it rides and
// not before.

#include "DemoGameGl.h"

#include "demodata/DemoEnemies.h"
#include "file/ObjFileManager.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/WtbWriter.h"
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
constexpr int kRideTextureSide = 16;
// The boxed figure flattened into a slab round the feet.
const D3DXVECTOR4 kSlab(3.0f, 0.25f, 3.0f, 1.0f);

// A green texture nothing else of the demo uses.
fixtures::Bytes BlueTexture()
{
    fixtures::cDdsSpec spec;
    spec.width = spec.height = kRideTextureSide;
    fixtures::Bytes dds = fixtures::WriteDds(spec);
    constexpr std::size_t kPixels = 128;
    for (int i = 0; i < kRideTextureSide * kRideTextureSide; ++i)
        fixtures::SetLE32(dds, kPixels + 4 * static_cast<std::size_t>(i), 0xFF20D040u);
    return fixtures::WtbWriter({{dds, 0}}).bytes;
}

fixtures::Bytes RidePack(const char* name)
{
    const std::string n(name);
    return fixtures::BuildDat({{n + ".wmb", "wmb", demodata::SoldierModelImage(1)}, {n + ".wtb", "wtb", BlueTexture()}});
}

bool RideGreen(const cPicture& p, int x, int y)
{
    const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                     static_cast<std::size_t>(x)];
    const int red = static_cast<int>((c >> 16) & 0xFF), green = static_cast<int>((c >> 8) & 0xFF),
              blue = static_cast<int>(c & 0xFF);
    return green > 60 && green > 2 * red && green > blue + 30;
}

// Pixels of the rectangle in the ride's green in `a` and not in `b` (the
// picture without the ridden object).
int GreenTexels(const cPicture& a, const cPicture& b, const cPixelRect& r)
{
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(a.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(a.width, r.x1); ++x)
            n += RideGreen(a, x, y) && !RideGreen(b, x, y) ? 1 : 0;
    return n;
}

class DemoRideGl : public demo_gl::DemoGameGl {
protected:
    void SetUp() override {}

    cPixelRect Feet(const cPicture& picture)
    {
        const D3DXVECTOR4& at = MainPlayer()->Position();
        float x = 0, y = 0;
        if (!Project(picture, D3DXVECTOR3(at.x, at.y + 0.5f, at.z), &x, &y))
            return {0, 0, 0, 0};
        return {static_cast<int>(x) - kAroundFeet, static_cast<int>(y) - kAroundFeet,
                static_cast<int>(x) + kAroundFeet + 1, static_cast<int>(y) + kAroundFeet + 1};
    }
    // The object's packs asked for and played in.
    bool Loaded(std::uint32_t id, int& frame)
    {
        ObjFileManager::Request(static_cast<int>(id), 0, 0);
        for (int i = 0; i < kLoadLimit && ObjFileManager::IsLoaded(static_cast<int>(id), 0) == 0; ++i)
            if (!PlayTo(1, ++frame))
                return false;
        return ObjFileManager::IsLoaded(static_cast<int>(id), 0) != 0;
    }
};

TEST_F(DemoRideGl, TheVehicleShowsUnderTheRiderAndTheMountUnderThePlayer)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    files.push_back({"data/es/es009d.dat", RidePack("es009d")});
    files.push_back({"data/es/es016e.dat", fixtures::BuildDat({})});
    files.push_back({"data/gm/gm0148.dat", RidePack("gm0148")});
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
    EXPECT_GE(GreenTexels(riding, before, Feet(riding)), kMinRideTexels) << "the vehicle under the rider";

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
    EXPECT_GE(GreenTexels(mounted, before, Feet(mounted)), kMinRideTexels) << "the mount under the player";
    player->EndGimmickRide();
}

} // namespace
