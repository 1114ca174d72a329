// The movable wall plane (et0206): its sphere 1000 behind the wall point
// along the normal, the slide's share of the rest each frame, the end flags
// from the update after the slide, a jump with no frames.

#include "EffectFixture.h"

#include "effectobj/et0206.h"
#include "hit/cObjHit.h"
#include "obj/ObjLiveAs.h"

#include <gtest/gtest.h>

namespace {

using WallTest = effectobj_test::cCoreFixture;

TEST_F(WallTest, TheSphereStandsBehindThePointAndSlidesAShareOfTheRestEachFrame)
{
    RegisterCore({"et0000"});
    auto* w = Make<et0206>(et0206::kId);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->IsActive(), 0) << "the wall deactivates itself";
    ASSERT_NE(w->PushVolume(), nullptr);
    EXPECT_FLOAT_EQ(w->PushVolume()->weight, et0206::kWeight);

    w->SetNormal(0.0f, 0.0f, -2.0f);
    EXPECT_FLOAT_EQ(w->normal.z, -1.0f) << "normalised";
    w->PlaceAt(84.79f, -44.74f, -124.21f);
    EXPECT_FLOAT_EQ(w->Position().z, -124.21f + 1000.0f);
    EXPECT_FLOAT_EQ(w->Position().x, 84.79f);

    w->timeScale = 1.0f;
    w->MoveTo(84.79f, -44.74f, -127.85f, 30.0f, 0);
    w->Update();
    EXPECT_NEAR(w->currentPoint.z, -124.21f - 3.64f / 31.0f, 1e-4f) << "a 31st of the rest";
    for (int i = 0; i < 40; ++i)
        w->Update();
    EXPECT_NEAR(w->currentPoint.z, -127.85f, 1e-3f);
    EXPECT_FLOAT_EQ(w->framesLeft, 0.0f);
    EXPECT_NEAR(w->Position().z - w->currentPoint.z, 1000.0f, 1e-3f);
    EXPECT_FALSE(w->IsRetired());
}

TEST_F(WallTest, AJumpWithNoFramesPlacesAtOnceAndItsEndFlagsActFromTheNextUpdate)
{
    RegisterCore({"et0000"});
    auto* w = Make<et0206>(et0206::kId);
    ASSERT_NE(w, nullptr);
    w->timeScale = 1.0f;
    w->flags.fetch_or(cObj::kFlagBodyPush);
    w->MoveTo(1.0f, 2.0f, 3.0f, 0.0f, et0206::kEndStopPush);
    EXPECT_FLOAT_EQ(w->currentPoint.x, 1.0f) << "at once";
    EXPECT_NE(w->flags.load() & cObj::kFlagBodyPush, 0u) << "not before an update";
    w->Update();
    EXPECT_EQ(w->flags.load() & cObj::kFlagBodyPush, 0u);
    // A slide of fewer than no frames jumps too (never a step of 1/0).
    for (float frames : {-1.0f, -5.0f}) {
        w->MoveTo(4.0f, 5.0f, 6.0f + frames, frames, 0);
        EXPECT_FLOAT_EQ(w->framesLeft, 0.0f) << frames;
        EXPECT_FLOAT_EQ(w->currentPoint.z, 6.0f + frames) << frames;
        w->Update();
        EXPECT_FLOAT_EQ(w->currentPoint.z, 6.0f + frames) << frames;
    }
    w->MoveTo(1.0f, 2.0f, 9.0f, 2.0f, et0206::kEndRetire);
    for (int i = 0; i < 4; ++i)
        w->Update();
    EXPECT_TRUE(w->IsRetired());
    EXPECT_EQ(ObjLiveAs<et0206>(w), nullptr) << "a retired wall takes no calls";
}

} // namespace
