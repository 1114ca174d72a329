// The carrier demo on GL: mid-way through the carrier's course the riding
// soldier is held at its carry point, 16 or more above the floor, and the
// riders' green shows high in the picture.

#include "DemoGameGl.h"

#include "demodata/DemoGm004f.h"
#include "enemy/em0000.h"
#include "gimmick/gm00/gm004f.h"
#include "obj/TargetManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace carrier_gl {

constexpr int kPassLimit = 3000;
constexpr int kMinSoldierTexels = 200;

class DemoCarrierGl : public demo_gl::DemoGameGl {
protected:
    DemoCarrierGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

// A rider whose carrier has played half its course, or null.
em0000* RiderHalfWay()
{
    for (int i = 0; i < TargetManager::Count(); ++i) {
        em0000* e = AsEm0000(TargetManager::Entry(i));
        gm004f* ride = e != nullptr ? AsGm004f(e->carrierGimmick.Get()) : nullptr;
        if (ride != nullptr && ride->motionType != 0 && ride->MotionLength() > 0.0f &&
            ride->MotionFrame() >= 0.5f * ride->MotionLength() && ride->IsMotionDone() == 0)
            return e;
    }
    return nullptr;
}

TEST_F(DemoCarrierGl, TheRiderShowsAboveTheFloorMidRide)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kGm004fSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    em0000* rider = nullptr;
    for (int pass = 0; pass < kPassLimit && rider == nullptr; ++pass) {
        ASSERT_NE(AppMainLoopPass(), 0);
        rider = RiderHalfWay();
    }
    ASSERT_NE(rider, nullptr) << "no carrier half-way through its course";
    // The frame drawn with the rider where it now is.
    ASSERT_NE(AppMainLoopPass(), 0);
    gm004f* ride = AsGm004f(rider->carrierGimmick.Get());
    ASSERT_NE(ride, nullptr);
    const D3DXVECTOR4 at = rider->Position();
    EXPECT_GE(at.y, gm004f::kMinCarryHeight) << "held 16 or more above the floor";
    D3DXVECTOR4 carry = at;
    ASSERT_NE(ride->GetCarryPos(&carry), nullptr);
    EXPECT_NEAR(carry.x, at.x, 0.01f);
    EXPECT_NEAR(carry.y, at.y, 0.01f);
    EXPECT_NEAR(carry.z, at.z, 0.01f);
    // The room has no floor model to draw: nothing but the riders is green.
    // Their bodies, 18 times the soldier's size, stand in the sky over the
    // player's figure in the picture's upper half.
    const demodata::cPicture picture = Presented();
    const int green = demo_gl::SoldierTexels(picture, demodata::cPixelRect{0, 0, picture.width, picture.height / 2});
    std::printf("rider at %.2f %.2f %.2f (frame %.1f of %.1f): %d soldier texels in the upper half\n",
                static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
                static_cast<double>(ride->MotionFrame()), static_cast<double>(ride->MotionLength()), green);
    EXPECT_GE(green, ScaledCount(kMinSoldierTexels)) << "a riding soldier shows over the player";
}

} // namespace carrier_gl
