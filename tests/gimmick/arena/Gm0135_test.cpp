// The flying debris gm0135's class: Init by id (the banked ids' pitch
// always negative, the yaw by the creation serial's quarter), the landing
// (no bank fades over 20 frames, a bank vanishes behind its effect, both
// retire at 120), the slow launch at 10 % after 45 frames that ends only
// by landing, the skip flag, and the pulse of a piece the search marks.

#include "SmallGimmickWorld.h"

#include "gimmick/gm0135.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "obj/SlowMotionManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Launches gm0135 pieces and follows them through flight, landing, fade and retirement by counting
// frames. MakePiece fills in place, start word and serial before Init, which picks the action and
// the yaw from them. DropToFloor then runs a piece down to the room's floor. The tests also steer
// three globals: the random generator, the secondary slow motion and a bit in game flag word 2.
struct Gm0135Test : SmallGimmickTest {
    // Runs even when an ASSERT leaves a test early, so neither the slow motion nor the skip flag
    // carries over into the next test.
    void TearDown() override
    {
        SlowMotionManager::secondaryRunning.store(0);
        GameFlags::ClearBits(2, gm0135::kSkipSpinFlag);
        SmallGimmickTest::TearDown();
    }
    gm0135* MakePiece(std::uint32_t id, const D3DXVECTOR4& at, std::uint32_t start = 0, std::uint32_t serial = 0)
    {
        auto* p = MakeSmall<gm0135>(id, "other", false);
        if (p == nullptr)
            return nullptr;
        p->Position() = at;
        p->spawnWordA = start;
        p->serial = serial;
        return p->Init() == 1 ? p : nullptr;
    }
    // Dropped 5 above the room's floor (y -200): frames until it lands.
    static int DropToFloor(gm0135& p)
    {
        int frames = 0;
        // A piece that has already landed gives 0, and one that never lands gives 200, so callers
        // check landed as well as the count.
        while (p.landed == 0 && frames < 200) {
            Frame(p);
            ++frames;
        }
        return frames;
    }
};

TEST_F(Gm0135Test, InitTakesTheNineIdsWithTheBankedOnesPitchedDownAndTheYawByQuarter)
{
    EXPECT_EQ(MakePiece(0x5055d, D3DXVECTOR4(0, 0, 0, 1)), nullptr) << "another id fails";
    const float quarter = 1.5707964f;
    for (std::uint32_t serial = 0; serial < 8; ++serial) {
        SCOPED_TRACE(serial);
        gm0135* p = MakePiece(gm0135::kIdB, D3DXVECTOR4(0, 0, 0, 1), 0, serial);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->bankId, gm0135::kIdB);
        // The pitch is a draw between half and all of kMostPitch, negated, so it must lie between
        // -kMostPitch and half of that. The 1e-6 allows for rounding.
        EXPECT_LE(p->Angles().x, -0.5f * gm0135::kMostPitch + 1e-6f);
        EXPECT_GE(p->Angles().x, -gm0135::kMostPitch - 1e-6f);
        // Quarter turns by the serial's two low bits: serial 7 gives index 3 and so -1, a turn of
        // -90 degrees, while serial 4 is back at 0.
        static constexpr float kBase[4] = {0.0f, 1.0f, 2.0f, -1.0f};
        // The remainder brings the difference into plus or minus half a turn, so equal headings
        // written differently still match. For serial 2 the base is 3.1416; a yaw of -3.0 differs
        // by -6.1416, which wraps to 0.1416. What is left is the random part, at most an eighth of
        // a turn either way.
        const float off = std::remainder(p->Angles().y - kBase[serial & 3] * quarter, 6.2831853f);
        EXPECT_LE(std::fabs(off), quarter / 2.0f + 1e-5f);
    }
    gm0135* m = MakePiece(0x5056e, D3DXVECTOR4(0, 0, 0, 1));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->bankId, gm0135::kNoBank);
    EXPECT_FLOAT_EQ(m->Angles().x, 0.0f) << "the model-only ids keep their pitch";
    struct Case {
        std::uint32_t word;
        int action;
    };
    for (const Case& c : {Case{1, gm0135::kActionStraight}, Case{2, gm0135::kActionDrop}, Case{3, gm0135::kActionSpin}})
        EXPECT_EQ(MakePiece(gm0135::kId, D3DXVECTOR4(0, 0, 0, 1), c.word)->action, c.action) << c.word;
}

TEST_F(Gm0135Test, TheSeededPitchSignDrawIsKept)
{
    // Makes the same draws as Init, in the same order, to work out the expected angles.
    gRandom.SetSeed(1234);
    const float magnitude = gRandom.RangeFloat(0.5f, 1.0f) * gm0135::kMostPitch;
    // The value is not needed, but the draw is: without it the yaw would be computed from the
    // second number instead of the third.
    gRandom.RangeFloat(0.0f, 1.0f);
    const float yaw = gRandom.RangeFloat(-1.0f, 1.0f) * 0.7853982f;
    auto* p = MakeSmall<gm0135>(gm0135::kId, "other", false);
    ASSERT_NE(p, nullptr);
    // 4 & 3 is 0, so the base turn is zero and the yaw is the random part alone.
    p->serial = 4;
    // Seeded again just before Init, so neither the draws above nor any made while creating the
    // piece shift the sequence.
    gRandom.SetSeed(1234);
    ASSERT_EQ(p->Init(), 1);
    EXPECT_FLOAT_EQ(p->Angles().x, -magnitude);
    EXPECT_FLOAT_EQ(p->Angles().y, yaw) << "the sign's draw sits between the pitch and the yaw";
}

TEST_F(Gm0135Test, NoBankFadesOver20FramesABankVanishesAtOnceBothRetireAt120)
{
    struct Case {
        std::uint32_t id;
        int fadeFrames;
    };
    // The landing frame is the first of the fade's 20.
    for (const Case& c : {Case{0x5055b, 19}, Case{gm0135::kIdC, 0}}) {
        SCOPED_TRACE(c.id);
        // Start word 2 is the drop, from 5 above the floor at -200.
        gm0135* p = MakePiece(c.id, D3DXVECTOR4(0.0f, -195.0f, 0.0f, 1.0f), 2);
        ASSERT_NE(p, nullptr);
        p->Angles().x = 0.0f;
        const int frames = DropToFloor(*p);
        ASSERT_EQ(p->landed, 1) << frames;
        EXPECT_GT(frames, 15) << "the drop waits 15 frames";
        EXPECT_NEAR(p->Position().y, -200.0f, 1e-3f);
        EXPECT_EQ(p->action, gm0135::kActionLanded);
        EXPECT_NE(p->collisionMesh->GetFlags() & gm0135::kSolidOffFlag, 0u);
        int visible = 0;
        // Counts the frames after the landing frame in which the piece is still active. A banked
        // piece is already inactive when the landing frame ends, which gives 0.
        while (p->IsActive() != 0 && visible < 200) {
            Frame(*p);
            ++visible;
        }
        EXPECT_EQ(visible, c.fadeFrames);
        // The landing frame is number 1. Without a bank 1 + 19 frames have passed and 100 remain;
        // with a bank 1 + 0 have passed and 119 remain.
        int alive = 1 + visible;
        while (!p->IsRetired() && alive < 300) {
            Frame(*p);
            ++alive;
        }
        EXPECT_EQ(alive, 120) << "120 frames after the landing";
    }
}

TEST_F(Gm0135Test, InSlowMotionTheLaunchSlowsTo10PercentAfter45FramesAndEndsOnlyByLanding)
{
    gm0135* p = MakePiece(gm0135::kId, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1);
    ASSERT_NE(p, nullptr);
    // Set before the first frame so that the whole launch runs in slow motion.
    SlowMotionManager::secondaryRunning.store(1);
    Frame(*p);
    ASSERT_EQ(p->action, gm0135::kActionStraight);
    EXPECT_FLOAT_EQ(p->Angles().x, 0.0f) << "the straight launch levels the pitch";
    // With the frame above this makes 45, the length of the slowdown.
    for (int f = 1; f < 45; ++f)
        Frame(*p);
    EXPECT_NEAR(p->slowFactor, 0.1f, 1e-5f);
    const float y = p->Position().y;
    const float speed = p->speed;
    // Height and speed are both read before this frame, so the move is compared with the speed the
    // frame starts with.
    Frame(*p);
    EXPECT_NEAR(p->Position().y - y, speed * 0.1f, 1e-5f) << "10 % of its speed";
    EXPECT_NEAR(p->slowFactor, 0.1f, 1e-6f) << "never below";
    for (int f = 0; f < 400; ++f)
        Frame(*p);
    EXPECT_EQ(p->action, gm0135::kActionStraight) << "still in flight: no timer ends it";
    // At full speed again the piece has to reach the floor within DropToFloor's 200 frames.
    SlowMotionManager::secondaryRunning.store(0);
    const int frames = DropToFloor(*p);
    EXPECT_EQ(p->landed, 1) << frames;
    EXPECT_NEAR(p->Position().y, -200.0f, 1e-3f);
}

TEST_F(Gm0135Test, TheSkipFlagLandsTheSpinningPieceWithoutItsEffectOrFade)
{
    gm0135* p = MakePiece(0x5055c, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(p, nullptr);
    GameFlags::SetBits(2, gm0135::kSkipSpinFlag);
    Frame(*p);
    EXPECT_EQ(p->action, gm0135::kActionLanded);
    EXPECT_EQ(p->parameter, 1);
    // The landed action runs from this frame on, and it is here that a piece without a bank would
    // start to fade.
    Frame(*p);
    EXPECT_EQ(p->fade, 0) << "parameter 1: no fade even without a bank";
    EXPECT_EQ(p->IsActive(), 0);
    // The skip ends the flight where the piece is instead of putting it on the floor at -200.
    EXPECT_FLOAT_EQ(p->Position().y, 0.0f);
}

TEST_F(Gm0135Test, AMarkedPiecePulsesOneFrameAtSinPlusTwo)
{
    gm0135* p = MakePiece(gm0135::kId, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(p, nullptr);
    p->UpdateColour();
    EXPECT_FLOAT_EQ(p->colour, 1.0f);
    // Read before the call because the colour comes from the angle as it stood then. The result
    // lies between 1 and 3.
    const float angle = p->pulseAngle;
    p->MarkSelected();
    p->UpdateColour();
    EXPECT_FLOAT_EQ(p->colour, std::sin(angle) + 2.0f);
    EXPECT_EQ(p->pulse.load(), 0) << "cleared after use";
    // One mark lasts one call, so a piece has to be marked again for each frame it should pulse.
    p->UpdateColour();
    EXPECT_FLOAT_EQ(p->colour, 1.0f);
}

} // namespace
