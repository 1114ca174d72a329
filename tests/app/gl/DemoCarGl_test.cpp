// The cars' room on GL: the bm0022 ahead of the player's start shows its
// intact body up to its roof, then (struck to 500) its dented body, lower,
// then (struck past 0) its wrecked body, lower still: each group alone.

#include "DemoGameGl.h"

#include "demodata/DemoCars.h"
#include "gimmick/gm00/gm0021.h"
#include "hit/cDmgWk.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace car_gl {

using demodata::cPicture;

// Before the scripted pad's first strike; a few frames between the stages.
constexpr int kIntactFrame = 20, kDentedFrame = 25, kWreckedFrame = 29;
constexpr int kAround = 4;
constexpr int kMinRedPixels = 12;
// Points in the car's far half (it faces the player: its back is away), to
// the side of the player: one between the dented and the intact roof, one
// between the wrecked and the dented one. A ray from the eye through them
// passes over the lower bodies.
constexpr float kSide = 0.6f, kFar = -1.6f;
constexpr float kHigh = 0.5f * (demodata::kCarDentedHeight + demodata::kCarHeight);
constexpr float kLow = 0.5f * (demodata::kCarWreckedHeight + demodata::kCarDentedHeight);

// The car's red, lit or in shade.
bool IsCarPixel(int r, int g, int b)
{
    return r > 32 && r > 2 * g && r > 2 * b;
}

class DemoCarGl : public demo_gl::DemoGameGl {
protected:
    DemoCarGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The red pixels round the car's local point.
    int RedAround(const cPicture& p, gm0021& car, float y)
    {
        const D3DXVECTOR3 local(kSide, y, kFar);
        D3DXVECTOR3 at;
        D3DXVec3TransformCoord(&at, &local, &car.Root().world);
        return PixelsAround(p, at, kAround, IsCarPixel);
    }
    static void Strike(gm0021& car, int power)
    {
        car.Volume(0)->SetHit(20, power, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), D3DXVECTOR4(0.0f, 1.0f, 1.0f, 1.0f));
    }
};

TEST_F(DemoCarGl, TheIntactDentedAndWreckedBodiesStandToTheirOwnHeights)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kCarSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kIntactFrame));
    auto* car = dynamic_cast<gm0021*>(ObjManager::FindByIdIndex(demodata::kBm0022Id, 0));
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->stage, gm0021::kIntact);
    // The player stands between the camera and the car: out of the pictures.
    ASSERT_NE(gPlayer, nullptr);
    gPlayer->Hide();
    ASSERT_TRUE(PlayTo(1, kIntactFrame + 1));
    const cPicture intact = Presented();
    Strike(*car, 1000);
    ASSERT_TRUE(PlayTo(1, kDentedFrame));
    ASSERT_EQ(car->stage, gm0021::kDamaged);
    const cPicture dented = Presented();
    Strike(*car, 1000);
    ASSERT_TRUE(PlayTo(1, kWreckedFrame));
    ASSERT_EQ(car->stage, gm0021::kWrecked);
    EXPECT_EQ(car->IsActive(), 1);
    const cPicture wrecked = Presented();
    const int high[3] = {RedAround(intact, *car, kHigh), RedAround(dented, *car, kHigh), RedAround(wrecked, *car, kHigh)};
    const int low[3] = {RedAround(intact, *car, kLow), RedAround(dented, *car, kLow), RedAround(wrecked, *car, kLow)};
    std::printf("red pixels of %dx%d, intact / dented / wrecked: high %d %d %d, low %d %d %d\n", intact.width,
                intact.height, high[0], high[1], high[2], low[0], low[1], low[2]);
    const int enough = ScaledCount(kMinRedPixels);
    EXPECT_GE(high[0], enough) << "the intact roof stands above the dented one";
    EXPECT_LE(high[1], high[0] / 10);
    EXPECT_LE(high[2], high[0] / 10);
    EXPECT_GE(low[0], enough);
    EXPECT_GE(low[1], enough) << "the dented body stands above the wrecked one";
    EXPECT_LE(low[2], low[1] / 10);
}

} // namespace car_gl
