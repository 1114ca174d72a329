// Pad vibration by type, by distance from the player and through the gate
// that keeps a stronger running request; pad 0's motors as the platform
// layer holds them.

#include "obj/PadVibration.h"

#include "hw/input/HwPad.h"
#include "obj/cGameObj.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

namespace {

struct PadVibration : ::testing::Test {
    void SetUp() override
    {
        // The gate compares a request with what pad 0 is already doing, so a motor left running
        // would make an unforced request fail.
        Hw::StopPadVibration(0);
        saved = gPlayer;
        gPlayer = nullptr;
    }
    void TearDown() override
    {
        gPlayer = saved;
        Hw::StopPadVibration(0);
    }
    static float Low() { return Hw::GetPadVibrationLeft(0); }
    static float High() { return Hw::GetPadVibrationRight(0); }
    cGameObj* saved = nullptr;
};

TEST_F(PadVibration, EachTypeScalesTheStrengthAndThePadClampsIt)
{
    // Type 13 and the far larger values share the factor 1.5.
    const struct {
        unsigned type;
        float factor;
    } table[] = {{0, 1.5f},  {1, 0.01f}, {2, 0.2f},  {3, 0.3f},  {4, 0.5f},  {5, 0.8f},  {6, 1.5f},
                 {7, 2.0f},  {8, 0.2f},  {9, 0.2f},  {10, 0.4f}, {11, 0.4f}, {12, 0.6f}, {13, 1.5f},
                 {99, 1.5f}, {0xFFFFFFFFu, 1.5f}};
    for (const auto& row : table)
        EXPECT_FLOAT_EQ(PadVibrationFactor(row.type), row.factor) << row.type;
    EXPECT_EQ(PadVibrateByType(7, 70, 1, 0, 1.0f), 1);
    EXPECT_FLOAT_EQ(Low(), 1.0f) << "2.0 asked, full strength given";
    EXPECT_FLOAT_EQ(High(), 1.0f);
}

TEST_F(PadVibration, AWeakRequestIsDroppedUnlessWeakOnesAreAllowed)
{
    // The third argument forces a request past a stronger running one, and the fourth lets a weak
    // one through. Type 1 gives 0.01 x 1.0, which counts as weak.
    EXPECT_EQ(PadVibrateByType(1, 10, 1, 0, 1.0f), 0);
    EXPECT_FLOAT_EQ(Low(), 0.0f);
    EXPECT_EQ(PadVibrateByType(1, 10, 1, 1, 1.0f), 1);
    EXPECT_FLOAT_EQ(Low(), 0.01f);
    EXPECT_FLOAT_EQ(High(), 0.01f);
}

TEST_F(PadVibration, AnUnforcedRequestNeverCutsAStrongerOneAForcedOneAlwaysDoes)
{
    const struct {
        const char* name;
        unsigned type;
        int force, weak;
        int sent;
        float after;
    } steps[] = {
        {"a first request", 4, 0, 0, 1, 0.5f},
        {"weaker, unforced", 2, 0, 0, 0, 0.5f},
        {"as strong, unforced", 4, 0, 0, 0, 0.5f},
        {"stronger, unforced", 5, 0, 0, 1, 0.8f},
        {"weaker, forced", 3, 1, 0, 1, 0.3f},
        {"far weaker, forced and weak allowed", 1, 1, 1, 1, 0.01f},
    };
    // The motors are not stopped between rows, so each step meets the strength the one before left
    // behind. An equal request counts as not stronger: 0.5 against a running 0.5 is dropped.
    for (const auto& s : steps) {
        EXPECT_EQ(PadVibrateByType(s.type, 30, s.force, s.weak, 1.0f), s.sent) << s.name;
        EXPECT_FLOAT_EQ(Low(), s.after) << s.name;
        EXPECT_FLOAT_EQ(High(), s.after) << s.name;
    }
}

TEST_F(PadVibration, FromAPositionTheStrengthFallsOffWithThePlayersDistance)
{
    cGameObj player;
    // The player's place is read from the root's world matrix, here x = 100.
    player.Root().world._41 = 100.0f;
    gPlayer = &player;
    EXPECT_FLOAT_EQ(PadVibrationFalloff(9).nearDistance, 10.0f);
    EXPECT_FLOAT_EQ(PadVibrationFalloff(12).range, 250.0f);
    EXPECT_FLOAT_EQ(PadVibrationFalloff(6).range, 60.0f);
    const struct {
        const char* name;
        unsigned type;
        float x; // of the source; the player stands at x = 100
        float factor;
    } cases[] = {
        {"within the near distance", 0, 97, 1.0f},
        {"at near", 0, 95, 1.0f},
        {"at near + range / 2", 0, 65, 0.5f},
        {"at near + range / 2 of type 9", 9, 40, 0.5f},
        {"beyond near + range", 0, 0, 0.0f},
        {"type 12 has no near distance", 12, -25, 0.5f},
    };
    // The factor is 1 up to the near distance and then falls in a straight line to 0 over the
    // range. For type 0 a source at x = 65 is 35 away: 1 - (35 - 5) / 60 = 0.5. For type 9 it is 1
    // - (60 - 10) / 100 = 0.5.
    for (const auto& c : cases) {
        const D3DXVECTOR4 source(c.x, 0, 0, 1);
        EXPECT_NEAR(PadVibrationDistanceFactor(c.type, &source), c.factor, 1e-6f) << c.name;
    }
    const D3DXVECTOR4 half(65, 0, 0, 1), far(0, 0, 0, 1);
    // Type 4 gives 0.5, and the distance halves it to 0.25.
    EXPECT_EQ(PadVibrateAtPosition(4, 10, &half, 1, 0, 1.0f), 1);
    EXPECT_FLOAT_EQ(Low(), 0.25f);
    EXPECT_EQ(PadVibrateAtPosition(7, 10, &far, 1, 0, 1.0f), 0) << "silent, so dropped";
    EXPECT_EQ(PadVibrateAtPosition(7, 10, &far, 0, 1, 1.0f), 0) << "weak allowed, but the running one wins";
    EXPECT_FLOAT_EQ(Low(), 0.25f);
    // This goes out with strength 0 and still returns 1, so the result means that the request was
    // sent, not that the pad shakes.
    EXPECT_EQ(PadVibrateAtPosition(7, 10, &far, 1, 1, 1.0f), 1) << "forced and weak: a silent request";
    EXPECT_FLOAT_EQ(Low(), 0.0f);
    EXPECT_FLOAT_EQ(High(), 0.0f);

    // Without a player the position is not looked at.
    gPlayer = nullptr;
    // With a player at x = 100 this source would be out of range and silent; without one the full
    // 0.8 of type 5 is given.
    EXPECT_EQ(PadVibrateAtPosition(5, 10, &far, 1, 0, 1.0f), 1);
    EXPECT_FLOAT_EQ(Low(), 0.8f);
}

} // namespace
