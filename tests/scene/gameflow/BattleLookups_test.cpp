/*
 * Runs small tables of inputs through the battle scene's lookups and compares each answer: item
 * mixes, the tag of an attack table, the move list for a pair of weapons, and the item screen that
 * depends on a held item. Item counts, weapon sets and technique flags live in global progress, so
 * the fixture clears it before and after each test. The item screen test also swaps the global HUD
 * calls for fakes and puts them back itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/BattleLookups.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/GameOver.h"
#include "scene/SceneHudCalls.h"
#include "ui/element/cHudPrompts.h"

namespace {

struct BattleLookupsTest : ::testing::Test {
    void SetUp() override
    {
        cGameProgress::Clear();
        GameOverReset();
    }
    void TearDown() override
    {
        GameOverReset();
        cGameProgress::Clear();
    }
};

TEST_F(BattleLookupsTest, ItemMixes)
{
    struct Case {
        int c0, c1, c2, result;
    };
    // Counts that match no mix give -1, as 9 of the first item does, while 10 gives 7 and 15 gives
    // 8, so the amount picks the result as well as the kind. A negative count gives -1 too.
    const Case results[] = {{10, 10, 10, 11}, {5, 0, 5, 5}, {10, 0, 0, 7}, {9, 0, 0, -1}, {15, 0, 0, 8},
                            {0, 15, 0, 10},   {0, 0, 10, 3}, {5, 0, 10, 6}, {0, 0, 0, -1},  {-10, 0, 0, -1}};
    for (const Case& c : results)
        EXPECT_EQ(ItemMixResult(c.c0, c.c1, c.c2), c.result) << c.c0 << " " << c.c1 << " " << c.c2;

    // Here the counts are what the player holds, and result is 1 when some mix can be made. 4, 0
    // and 20 pass because 10 of the third item already mix on their own.
    const Case held[] = {{15, 0, 0, 1}, {9, 9, 4, 0}, {5, 0, 5, 1}, {0, 0, 0, 0}, {0, 10, 0, 1}, {4, 0, 20, 1}};
    for (const Case& c : held) {
        ItemSetCount(0, c.c0);
        ItemSetCount(1, c.c1);
        ItemSetCount(2, c.c2);
        EXPECT_EQ(ItemMixAvailable(), c.result) << c.c0 << " " << c.c1 << " " << c.c2;
    }
}

TEST_F(BattleLookupsTest, AttackTableTag)
{
    // The tag sits at bytes 4 to 6, so 7 bytes are the least that can match, and the 9s in ata
    // change nothing. The result orders the tag against "atb": atc gives 1, ata gives -1.
    const unsigned char atb[] = {0, 0, 0, 0, 'a', 't', 'b', 0};
    const unsigned char atc[] = {0, 0, 0, 0, 'a', 't', 'c'};
    const unsigned char ata[] = {9, 9, 9, 9, 'a', 't', 'a'};
    EXPECT_EQ(CompareAttackTableTag(atb, sizeof atb), 0);
    EXPECT_EQ(CompareAttackTableTag(atc, sizeof atc), 1);
    EXPECT_EQ(CompareAttackTableTag(ata, sizeof ata), -1);
    EXPECT_EQ(CompareAttackTableTag(atb, 6), -1) << "too short to hold the tag";
    EXPECT_EQ(CompareAttackTableTag(nullptr, 8), -1);
}

TEST_F(BattleLookupsTest, MoveListsByWeaponGroups)
{
    struct Case {
        int hand, handVariant, foot, footVariant, list;
    };
    // The index is the hand group's base, in steps of five, plus the foot group: hand 9 gives 30,
    // foot 8 gives 4, both together 34. Hand 18 has its own list, even with foot 6, which alone
    // would give 1.
    const Case cases[] = {
        {0, 0, 0, 0, 0},      // nothing special: the first list
        {1, 0, 1, 0, 0},      // other codes
        {18, 0, 6, 1, MoveList::kHand18List},
        {2, 0, 0, 0, 5},      {16, 0, 0, 0, 5}, // hand group 0
        {3, 0, 0, 0, 10},
        {6, 1, 0, 0, 15},     {14, 0, 0, 0, 20},
        {7, 0, 0, 0, 25},     {9, 0, 0, 0, 30},
        {0, 0, 6, 1, 1},      {0, 0, 14, 2, 2},  {0, 0, 15, 0, 3}, {0, 0, 8, 0, 4},
        {9, 0, 8, 0, 34},
    };
    for (const Case& c : cases) {
        const int list = MoveList::IndexForWeapons(c.hand, c.handVariant, c.foot, c.footVariant);
        EXPECT_EQ(list, c.list) << c.hand << " " << c.foot;
        ASSERT_NE(MoveList::Get(list), nullptr);
    }
    EXPECT_EQ(MoveList::Get(-1), nullptr);
    EXPECT_EQ(MoveList::Get(MoveList::kListCount), nullptr);

    // The first list's shown entries follow the usable techniques.
    cMoveEntry out[64];
    const cMoveEntry* first = GetMoveListForWeapons();
    ASSERT_EQ(first, MoveList::Get(0));
    EXPECT_EQ(first[0].code, 36);
    const std::size_t plain = MoveList::CopyShown(first, out, 64);
    EXPECT_EQ(plain, 26u);
    // Flag 8 opens two more entries, which come after the 26 plain ones in the output.
    cGameProgress::SetFlagSet3(8);
    EXPECT_EQ(MoveList::CopyShown(first, out, 64), 28u);
    EXPECT_EQ(out[26].code, 5248);
    EXPECT_EQ(out[27].code, 5274);
    EXPECT_EQ(MoveList::CopyShown(first, out, 3), 3u) << "capped at the screen's capacity";
    EXPECT_EQ(MoveList::CopyShown(nullptr, out, 3), 0u);

    gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.activeSet, 0, 18);
    EXPECT_EQ(GetMoveListForWeapons(), MoveList::Get(MoveList::kHand18List));
}

TEST_F(BattleLookupsTest, ItemScreenOnlyWithTheRevivalItem)
{
    // The HUD makes screen 97 (layer 255) and nothing else.
    static cHudChoicePrompt itemScreen;
    // The calls are global, so a copy is kept here and written back at the end; otherwise the
    // fakes would carry over into later tests.
    const cSceneHudCalls saved = SceneHudCalls();
    SceneHudCalls().createWork = [](unsigned id, int layer) -> cHudWork* {
        return id == 97 && layer == 255 ? &itemScreen : nullptr;
    };
    SceneHudCalls().closeWork = [](cHudWork*) {};
    SceneHudCalls().releaseWork = [](cHudWork*) {};
    SceneHudCalls().continueScreenArgument = [](cHudWork*, int) {};
    OpenItemScreenIfItem13Held();
    EXPECT_EQ(ContinueScreen(1), nullptr);
    ItemSetCount(13, 1);
    OpenItemScreenIfItem13Held();
    EXPECT_EQ(ContinueScreen(1), &itemScreen);
    // Reset while the fakes are still installed, so dropping the screen does not go through the
    // real HUD calls.
    GameOverReset();
    SceneHudCalls() = saved;
}

} // namespace
