// The falling car gm0530: the fall's speeds and its snap to the floor, the
// landed hold, and the landing's room changes by placement variant.

#include "Gm02Fixture.h"
#include "R520Changes.h"

#include "gimmick/LabTowerGimmicks.h"
#include "gimmick/gm05/gm0530.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"

namespace {

using R520Hooks::eRoomChange;
using r520_test::Change;

// Runs a single car through its fall, landing and hold, checking height, speed, action, attack
// switch, sound cues and the room changes it posts. SetUp makes the car and puts it at height 460.
// Placed adds a variant and a placement record, and the landing's cue and changes depend on both.
// The list of posted changes is static and the sound list outlives a landing, so a test that lands
// more than once has to empty both in between.
struct FallingCar : Gm02Test {
    r520_test::cChangeLog log;
    gm0530* car = nullptr;
    int record = 0;

    void SetUp() override
    {
        Gm02Test::SetUp();
        car = MakeSmall<gm0530>(gm0530::kId, "polymsh475");
        ASSERT_NE(car, nullptr);
        car->Position() = D3DXVECTOR4(0.0f, 460.0f, 0.0f, 1.0f);
    }
    void Placed(int variant)
    {
        car->variant = variant;
        // Only the address of record matters here: it makes the link non-null. The fixture owns
        // the int, so it stays valid for the whole test.
        car->placementLink.Set(&record, nullptr);
    }
};

TEST_F(FallingCar, FallsFasterEachFramePassesTheFloorOnTheFourthFrameAndSnapsToIt)
{
    car->SetSwitch(1);
    EXPECT_EQ(gm0530::IsInAction1(car), 1);
    const float speeds[] = {0.11f, 0.12f, 0.13f};
    float y = 460.0f;
    for (float s : speeds) {
        Frame(*car);
        // The speed is raised before it is applied, so the first frame already moves 0.11: 460
        // becomes 459.89, then 459.77, then 459.64.
        y -= s;
        EXPECT_NEAR(car->Position().y, y, 1e-3f);
        EXPECT_NEAR(car->fallSpeed, s, 1e-6f);
        EXPECT_TRUE(car->IsFalling());
        EXPECT_EQ(car->attackOn, 1u);
    }
    // Starting just above the floor saves running the whole fall. The speed carries over, so the
    // fourth step is 0.14 and 450.6 would become 450.46; the car must be set to kFloorY instead of
    // staying there.
    car->Position().y = 450.6f;
    Frame(*car);
    EXPECT_FLOAT_EQ(car->Position().y, gm0530::kFloorY) << "0.14 takes it below the floor";
    EXPECT_EQ(gm0530::IsInAction2(car), 1);
    EXPECT_EQ(gm0530::IsInAction1(car), 0);
    EXPECT_EQ(sounds.Count(604), 1) << "variant 0's fall cue";
}

TEST_F(FallingCar, HoldsLandedForItsFramesThenTurnsItsAttackOff)
{
    car->SetSwitch(1);
    // A fresh fall moves 0.11 in its first frame, so 450.55 would become 450.44 and one frame is
    // enough to land.
    car->Position().y = 450.55f;
    Frame(*car);
    ASSERT_TRUE(car->IsLanded());
    EXPECT_EQ(car->attackOn, 1u);
    // Counting from 1 runs one frame fewer than kLandedFrames. The car must still be landed then,
    // and the single Frame after the check is the one that ends the hold.
    for (int f = 1; f < gm0530::kLandedFrames; ++f)
        Frame(*car);
    EXPECT_TRUE(car->IsLanded());
    Frame(*car);
    EXPECT_TRUE(car->IsAction(0, gm0530::kDone));
    EXPECT_EQ(car->attackOn, 0u);
}

TEST_F(FallingCar, TheLandingPostsTheRoomChangesOfItsVariantAndNoneWithoutARecord)
{
    struct Case {
        int variant;
        int cue;
        std::vector<Change> changes;
    };
    const int r = 0x520, d = 0x522;
    // The lists are compared whole, so the order and number of posts count as well as their
    // values.
    const std::vector<Case> cases = {
        {0, 609, {{eRoomChange::kCollision, 1, 51, r}, {eRoomChange::kEffect, 0, 5, r}}},
        {1,
         610,
         {{eRoomChange::kScriptBit31, 1, 0, r},
          {eRoomChange::kEffect, 0, 6, r},
          {eRoomChange::kEndEffect, 3, 5, r},
          {eRoomChange::kCollision, 1, 52, r},
          {eRoomChange::kDisplay, 1, 31, d},
          {eRoomChange::kDisplay, 1, 30, d}}},
        {2,
         609,
         {{eRoomChange::kCollision, 1, 53, r},
          {eRoomChange::kDisplay, 1, 32, d},
          {eRoomChange::kEffect, 0, 7, r},
          {eRoomChange::kEndEffect, 3, 6, r}}},
        {3, 610, {{eRoomChange::kDisplay, 1, 33, d}}},
    };
    for (const Case& c : cases) {
        r520_test::cChangeLog::changes.clear();
        sounds.plays.clear();
        Placed(c.variant);
        // One car is reused for all four variants, so its meshes are shown again before each
        // landing.
        car->ShowAllMeshes();
        car->Land();
        EXPECT_EQ(r520_test::cChangeLog::changes, c.changes) << "variant " << c.variant;
        EXPECT_EQ(sounds.Count(c.cue), 1) << "variant " << c.variant;
        EXPECT_EQ(car->IsActive() != 0, c.variant == 0) << "only variant 0 stays active";
    }
    r520_test::cChangeLog::changes.clear();
    sounds.plays.clear();
    // The variant is still 3 from the loop, which does post a change and play a cue when there is
    // a record. Silence here therefore comes from the cleared link alone.
    car->placementLink.Clear();
    car->Land();
    EXPECT_TRUE(r520_test::cChangeLog::changes.empty());
    EXPECT_TRUE(sounds.plays.empty());
}

TEST_F(FallingCar, ArriveLandsAtTheFloorAndTheObjectHitFollowsTheSceneSwitch)
{
    Placed(0);
    gm0530::Arrive(car);
    EXPECT_FLOAT_EQ(car->Position().y, gm0530::kFloorY);
    // Two is the length of variant 0's list above, collision and effect, so arriving posts as many
    // changes as an ordinary landing.
    EXPECT_EQ(r520_test::cChangeLog::changes.size(), 2u);
    Frame(*car);
    EXPECT_EQ(car->flags.load() & cObj::kFlagBodyPush, 0u) << "the switch clear";
    GameFlags::SetBits(13, 0x80u);
    Frame(*car);
    EXPECT_NE(car->flags.load() & cObj::kFlagBodyPush, 0u);
    // The flag words are global, so the bit is cleared before other tests run. The checks above
    // are EXPECTs, which don't leave the test early, so this line is reached even when they fail.
    GameFlags::ClearBits(13, 0x80u);
}

} // namespace
