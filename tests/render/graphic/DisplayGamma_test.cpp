/*
 * Tests display gamma at two levels: the ramp DisplayGammaRamp computes into a caller's table,
 * which needs no device, and the ramp read back from a started device after SetDisplayGamma.
 */
#include "GraphicStartupFixture.h"

#include "hw/graphic/HwRenderState.h"
#include "render/DisplayGamma.h"

#include <cmath>
#include <limits>

namespace {

struct cGammaCase {
    float gamma;
    int index;
    int entry;
};

TEST(DisplayGammaRampTest, EntriesAreTheInputToThePowerOfOneOverGamma)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Gamma 2 takes the square root: sqrt(64 / 255) * 65535 is about 32832. Gamma 1 gives index *
    // 257, so 255 reaches 65535. Zero, negative and NaN gammas must fall back to that same
    // identity.
    const cGammaCase cases[] = {
        {1.0f, 0, 0},        {1.0f, 128, 128 * 257}, {1.0f, 255, 65535},
        {2.0f, 0, 0},        {2.0f, 64, 32832},      {2.0f, 255, 65535},
        {0.5f, 128, 16513},  // (128/255)^2
        {0.0f, 128, 128 * 257}, {-1.0f, 128, 128 * 257}, {nan, 128, 128 * 257},
    };
    for (const cGammaCase& c : cases) {
        D3DGAMMARAMP ramp{};
        DisplayGammaRamp(c.gamma, &ramp);
        EXPECT_NEAR(ramp.red[c.index], c.entry, 1) << "gamma " << c.gamma << " entry " << c.index;
        EXPECT_EQ(ramp.green[c.index], ramp.red[c.index]);
        EXPECT_EQ(ramp.blue[c.index], ramp.red[c.index]);
    }
}

using DisplayGammaDeviceTest = graphic_test::cGraphicStartupTest;

// Brightness 0.2 is gamma 2 on the device's ramp; 0 gives it back the
// identity.
TEST_F(DisplayGammaDeviceTest, TheBrightnessSetsTheDeviceRamp)
{
    ASSERT_EQ(Graphic::Startup(), 1);
    SetDisplayGamma(0.2f);
    D3DGAMMARAMP ramp{};
    Hw::GetGammaRamp(&ramp);
    EXPECT_NEAR(ramp.red[64], 32832, 1);
    // The ramp set above is still on the device, so this checks that 0 replaces it.
    SetDisplayGamma(0.0f);
    Hw::GetGammaRamp(&ramp);
    EXPECT_EQ(ramp.red[128], 128 * 257);
}

} // namespace
