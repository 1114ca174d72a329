// The weapon keys of the developer settings: "[DEV_HAND_CODE]" and
// "[DEV_FOOT_CODE]" through the weapon selection, "[DEV_TECHNIQUES]"
// owning techniques; values that do not parse or lie outside their ranges
// change nothing.

#include "OpenProgressPlayer.h"

#include "app/DevWeaponCode.h"
#include "hw/os/DevSettings.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "state/ProgressPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DevWeaponCodeTest : ::testing::Test {
    void SetUp() override { cGameProgress::Clear(); }
    void TearDown() override
    {
        DevSettings::Clear();
        gGameProgress.weaponSets.Reset();
        cGameProgress::Clear();
    }
    static void Settings(const std::string& text)
    {
        DevSettings::SetText(text.data(), text.size());
        DevSettings::Parse();
    }
};

TEST_F(DevWeaponCodeTest, TheKeysSetTheHandCodeAndOwnTheTechniquesNamed)
{
    struct cCase {
        const char* text;
        int hand, foot;
        std::vector<int> owned, notOwned;
    };
    const WeaponSetState& sets = gGameProgress.weaponSets;
    const int hand0 = sets.GetWeapon(0, 0), foot0 = sets.GetWeapon(0, 1);
    const cCase cases[] = {
        {"[DEV_HAND_CODE] 18\n[DEV_TECHNIQUES] 8 10 11 12\n", 18, 18, {8, 10, 11, 12}, {9, 13}},
        {"[DEV_HAND_CODE] 3\n", 3, foot0, {}, {8}},
        {"[DEV_HAND_CODE] 14\n[DEV_FOOT_CODE] 14\n", 14, 14, {}, {}},
        {"[DEV_FOOT_CODE] 15\n[DEV_HAND_CODE] 15\n", 15, 15, {}, {}},
        // The foot code after 18 takes the foot slot and empties the hand's.
        {"[DEV_HAND_CODE] 18\n[DEV_FOOT_CODE] 8\n", 0, 8, {}, {}},
        {"[DEV_FOOT_CODE] 19\n", hand0, foot0, {}, {}},
        {"[DEV_HAND_CODE] 19\n[DEV_TECHNIQUES] x 8\n", hand0, foot0, {}, {8}},
        {"[DEV_HAND_CODE] -1\n[DEV_TECHNIQUES] 99999999999 -4 7\n", hand0, foot0, {7}, {}},
        {"", hand0, foot0, {}, {8, 10}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        gGameProgress.weaponSets.Reset();
        cGameProgress::Clear();
        Settings(c.text);
        DevWeaponCode::Configure();
        EXPECT_EQ(sets.GetWeapon(0, 0), c.hand);
        EXPECT_EQ(sets.GetWeapon(0, 1), c.foot);
        for (int t : c.owned) {
            EXPECT_NE(cGameProgress::TestFlagSet3(t), 0) << "technique " << t;
        }
        for (int t : c.notOwned) {
            EXPECT_EQ(cGameProgress::TestFlagSet3(t), 0) << "technique " << t;
        }
    }
}

// "[DEV_ACCESSORY] n" wears accessory n in slot 0; ids outside 1..12 and
// text that does not parse leave the slots as they were.
TEST_F(DevWeaponCodeTest, TheAccessoryKeyWearsTheAccessoryInSlotZero)
{
    struct cCase {
        const char* text;
        int slot0;
    };
    const cCase cases[] = {
        {"[DEV_ACCESSORY] 1\n", 1}, {"[DEV_ACCESSORY] 12\n", 12}, {"[DEV_ACCESSORY] 0\n", 0},
        {"[DEV_ACCESSORY] 13\n", 0}, {"[DEV_ACCESSORY] one\n", 0}, {"", 0},
    };
    const WeaponSetState& sets = gGameProgress.weaponSets;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        gGameProgress.weaponSets.Reset();
        Settings(c.text);
        DevWeaponCode::Configure();
        EXPECT_EQ(sets.GetEquippedAccessory(0), c.slot0);
        EXPECT_EQ(sets.GetEquippedAccessory(1), 0);
    }
}

} // namespace

namespace {

// A new game clears the accessories: in play the key wears its accessory
// again; outside play, or without the key, slot 0 stays as it is.
TEST_F(DevWeaponCodeTest, TheAccessoryKeyWearsItAgainInPlayOnceTheSlotsWereCleared)
{
    const struct {
        const char* text;
        int state;
        int slot0;
    } cases[] = {
        {"[DEV_ACCESSORY] 1\n", SceneManager::kStatePlay, 1},
        {"[DEV_ACCESSORY] 5\n", SceneManager::kStatePlay, 5},
        {"[DEV_ACCESSORY] 1\n", SceneManager::kStateWait, 0},
        {"", SceneManager::kStatePlay, 0},
    };
    const WeaponSetState& sets = gGameProgress.weaponSets;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        gGameProgress.weaponSets.Reset();
        Settings(c.text);
        DevWeaponCode::Configure();
        gGameProgress.weaponSets.Reset();
        SceneManager::SetStateForTest(c.state, 0);
        DevWeaponCode::Step();
        EXPECT_EQ(sets.GetEquippedAccessory(0), c.slot0) << c.state;
        EXPECT_EQ(sets.GetEquippedAccessory(1), 0);
    }
    // Taken off during a play it stays off; the next play wears it again.
    Settings("[DEV_ACCESSORY] 1\n");
    DevWeaponCode::Configure();
    SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
    DevWeaponCode::Step();
    SceneManager::SetStateForTest(SceneManager::kStatePlay, 0);
    DevWeaponCode::Step();
    ASSERT_EQ(sets.GetEquippedAccessory(0), 1);
    gGameProgress.weaponSets.Reset();
    for (int f = 0; f < 3; ++f)
        DevWeaponCode::Step();
    EXPECT_EQ(sets.GetEquippedAccessory(0), 0) << "taken off in the menus";
    SceneManager::SetStateForTest(SceneManager::kStateLeave, 0);
    DevWeaponCode::Step();
    SceneManager::SetStateForTest(SceneManager::kStatePlay, 0);
    DevWeaponCode::Step();
    EXPECT_EQ(sets.GetEquippedAccessory(0), 1) << "worn again as the next play begins";
    SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
    DevSettings::Clear();
    DevWeaponCode::Configure();
}

// "[DEV_GAUGE] n" keeps the gauge at n (up to its cap) after it is spent,
// with a player view installed or not; a level that does not parse or lies
// outside 0..100000 keeps nothing.
TEST_F(DevWeaponCodeTest, TheGaugeKeyRefillsTheGaugeUpToItsCap)
{
    struct cCase {
        const char* text;
        float filled;  // -1: the cap
    };
    const cCase cases[] = {
        {"[DEV_GAUGE] 400\n", 400.0f}, {"[DEV_GAUGE] 150\n", 150.0f}, {"[DEV_GAUGE] 99999\n", -1.0f},
        {"[DEV_GAUGE] full\n", 0.0f},  {"[DEV_GAUGE] -5\n", 0.0f},    {"[DEV_GAUGE] 100001\n", 0.0f},
        {"", 0.0f},
    };
    cOpenProgressPlayer player;
    player.vitality = 100;
    cProgressPlayer* previous = SetProgressPlayer(nullptr);
    for (cProgressPlayer* view : {static_cast<cProgressPlayer*>(&player), static_cast<cProgressPlayer*>(nullptr)}) {
        SetProgressPlayer(view);
        for (const cCase& c : cases) {
            SCOPED_TRACE(c.text);
            SCOPED_TRACE(view != nullptr ? "player view" : "no player view");
            cGameProgress::Clear();
            const float cap = cGameProgress::GetGaugeCap();
            ASSERT_GE(cap, 400.0f);
            const float want = c.filled < 0.0f ? cap : c.filled;
            Settings(c.text);
            DevWeaponCode::Configure();
            DevWeaponCode::FillGauge();
            EXPECT_FLOAT_EQ(gGameProgress.gauge, want);
            cGameProgress::SpendGauge(gGameProgress.gauge);
            EXPECT_FLOAT_EQ(gGameProgress.gauge, 0.0f);
            DevWeaponCode::FillGauge();
            EXPECT_FLOAT_EQ(gGameProgress.gauge, want) << "refilled after it was spent";
            // Above the kept level it is left alone.
            gGameProgress.gauge = cap;
            DevWeaponCode::FillGauge();
            EXPECT_FLOAT_EQ(gGameProgress.gauge, cap);
        }
    }
    SetProgressPlayer(previous);
    Settings("");
    DevWeaponCode::Configure();
}

} // namespace
