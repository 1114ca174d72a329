/*
 * Checks the progress record's starting values, its limits, its partial resets, and its behaviour
 * when loaded with out-of-range words. The static functions of cGameProgress act on one shared
 * record, which the tests also read and write directly as g or gGameProgress to set up a state or
 * inspect the result. Limits are tested through a table of run and check pairs, with a fake player
 * supplying the conditions that block a gain or bonus. Some values are derived and change only
 * when their update function is called, so the order of calls within a test matters.
 */
#include "ProgressTestSupport.h"

#include "fixtures/ProgressRecordImage.h"
#include "hw/input/cInputMapper.h"
#include "progress_record/ProgressQueries.h"
#include "scene/ChapterRecords.h"

#include <cstring>
#include <functional>
#include <ostream>

namespace {

TEST_F(ProgressTest, ResetLeavesTheValuesOfAFreshGame)
{
    EXPECT_EQ(g.difficulty, 2);
    EXPECT_EQ(cGameProgress::GetVitalityUnits(), 5);
    EXPECT_EQ(cGameProgress::GetGaugeUnits(), 8);
    EXPECT_EQ(g.chapter, -1);
    EXPECT_EQ(g.checkpoint.roomOverride, -1);
    EXPECT_EQ(g.maxVitality[0], 2000);
    EXPECT_EQ(g.maxVitality[1], 2000);
    for (int t = 0; t < 32; ++t) {
        // On a fresh record the usable bit and the owned bit agree for all 32 techniques; the next
        // test shows that they are stored apart.
        const bool initial = t == 0 || t == 1 || t == 5 || t == 11 || t == 12;
        EXPECT_EQ(cGameProgress::TestFlagSet3(t), initial ? 1 : 0) << t;
        EXPECT_EQ(cGameProgress::IsTechniqueOwned(t), initial ? 1 : 0) << t;
    }
    const std::uint32_t schemes[3][16] = {
        {0x80, 0x20, 0x40, 0x10, 0x40, 0x2000, 0x800, 0x800, 0x4000, 0x1000, 0x1000, 0x400, 0x8000, 0x4, 0x400, 0},
        {0x40, 0x80, 0x20, 0x10, 0x20, 0x2000, 0x800, 0x800, 0x4000, 0x1000, 0x1000, 0x400, 0x8000, 0x4, 0x400, 0},
        {0x80, 0x20, 0x40, 0x10, 0x800, 0x2000, 0x800, 0x400, 0x4000, 0x1000, 0x1000, 0x400, 0x8000, 0x4, 0x400, 0},
    };
    // GetActionButtons has no scheme argument and answers for the scheme selected in the record.
    // The loop ends with scheme 2 selected, which gives the defaults below something to undo.
    for (std::uint32_t s = 0; s < 3; ++s) {
        g.controlScheme = s;
        for (int a = 0; a < 16; ++a)
            EXPECT_EQ(cGameProgress::GetActionButtons(a), schemes[s][a]) << s << " " << a;
    }
    // The defaults on their own bring back the masks and scheme 0.
    g.controlSchemes[0][0] = 0x1;
    cGameProgress::SetDefaultButtonConfigs();
    EXPECT_EQ(g.controlScheme, 0u);
    EXPECT_EQ(std::memcmp(g.controlSchemes, schemes, sizeof(schemes)), 0);
    std::uint32_t speedBits;
    // Compares the stored bits rather than a rounded decimal, so the float (about 0.294) must
    // match exactly.
    std::memcpy(&speedBits, &g.padCameraSpeed, 4);
    EXPECT_EQ(speedBits, 0x3E969697u);
    for (std::uint32_t mark : g.chapterMarks)
        EXPECT_EQ(mark, 1u);
    for (int i = 0; i < cGameProgress::kKeyButtons; ++i)
        for (int j = 0; j < cGameProgress::kKeySlots; ++j)
            ASSERT_EQ(g.keyBindings[i][j], gInputMapper.GetBinding(i, j));
    EXPECT_EQ(g.keptSettings[10], 1u); // the setting at 0x178
    EXPECT_EQ(ItemGetCount(12), 3);
    EXPECT_EQ(ItemIsObtained(12), 1);
    EXPECT_EQ(ItemGetShortcut(0), -1);
    EXPECT_EQ(g.weaponSets.GetEquippedAccessory(2), 0);
    // Packs three values into one comparison: 5, 5 and 1 give 500 + 50 + 1.
    EXPECT_EQ(cGameProgress::GetValue(0) * 100 + cGameProgress::GetValue(1) * 10 + cGameProgress::GetValue(2), 551);
}

// The room scripts' technique bit owns a technique without making it
// usable (the third set's setter does both); the item bit is the second
// bit set's.
TEST_F(ProgressTest, TheTechniqueBitOwnsWithoutMakingUsableAndTheItemBitIsTheSecondSet)
{
    // If bit 9 were already set, the checks after the setter would prove nothing, so the test
    // stops here in that case.
    ASSERT_EQ(cGameProgress::IsTechniqueOwned(9), 0);
    cGameProgress::SetTechniqueBit(9);
    EXPECT_EQ(cGameProgress::IsTechniqueOwned(9), 1);
    EXPECT_EQ(cGameProgress::TestFlagSet3(9), 0) << "not usable";
    ASSERT_EQ(cGameProgress::TestFlagSet2(18), 0);
    cGameProgress::SetItemBit(18);
    EXPECT_EQ(cGameProgress::TestFlagSet2(18), 1);
    // The neighbouring bit catches a setter that is off by one.
    EXPECT_EQ(cGameProgress::TestFlagSet2(17), 0);
}

// The fixture writer's fresh image and the reset agree on every field the
// image sets, so seeds and tests built from it start from a real record.
TEST_F(ProgressTest, FreshImageMatchesTheReset)
{
    const fixtures::Bytes image = fixtures::ProgressRecordImage::Fresh().Image();
    // Must hold before the offsets below are used on both buffers, since they are only valid if
    // the two have the same size.
    ASSERT_EQ(image.size(), sizeof(cGameProgress));
    const auto* record = reinterpret_cast<const std::uint8_t*>(&g);
    // Byte offsets into the record, four bytes compared at each. The entries built on 0x738 sample
    // elements 0, 1 and 20 of a run with a stride of 376 bytes, so a wrong stride shows up as well
    // as a wrong start.
    const std::size_t fields[] = {0x6C8, 0x6D0, 0x738, 0x738 + 376, 0x738 + 20 * 376, 0xF4A8, 0xF548,
                                  0xF588, 0xF590, 0xF5D4, 0xF5D8, 0xF5E0, 0xF5EC, 0xF5F8 + 48, 0x1070C};
    for (std::size_t at : fields)
        EXPECT_EQ(std::memcmp(record + at, image.data() + at, 4), 0) << std::hex << at;
}

struct cClampCase {
    const char* name;
    std::function<void(cFakeProgressPlayer&)> run;
    std::function<void()> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// cClampCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const cClampCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds the parameter in a derived fixture, so the plain TEST_F tests can go on using ProgressTest
// without one.
class ProgressClamp : public ProgressTest, public ::testing::WithParamInterface<cClampCase> {};

TEST_P(ProgressClamp, HoldsTheLimit)
{
    // Comes before the case runs, because some cases change the fake player and expect the
    // record's functions to notice.
    WithPlayer();
    GetParam().run(player);
    GetParam().check();
}

const cClampCase kClampCases[] = {
    {"GaugeRisesTo800OnLowDifficultyThenClampsTo400",
     [](cFakeProgressPlayer&) {
         cGameProgress::SetDifficulty(1);
         cGameProgress::AddGauge(1000.0f);
         EXPECT_FLOAT_EQ(gGameProgress.gauge, 800.0f);
         cGameProgress::SetDifficulty(2);
         cGameProgress::ClampGauge();
     },
     [] { EXPECT_FLOAT_EQ(gGameProgress.gauge, 400.0f); }},
    {"AddGaugeOnHigherDifficultyClampsTo400",
     [](cFakeProgressPlayer&) {
         cGameProgress::SetDifficulty(1);
         cGameProgress::AddGauge(800.0f);
         cGameProgress::SetDifficulty(2);
         // Adding clamps to the cap of the current difficulty, so this gain lowers the gauge: 800
         // + 1 is over 400 and becomes 400.
         cGameProgress::AddGauge(1.0f);
     },
     [] { EXPECT_FLOAT_EQ(gGameProgress.gauge, 400.0f); }},
    {"GaugeBlockedOrNegativeAddsNothing",
     [](cFakeProgressPlayer& p) {
         // Tried before the block is set, so the negative amount is refused on its own account.
         cGameProgress::AddGauge(-5.0f);
         p.gaugeBlocked = true;
         cGameProgress::AddGauge(50.0f);
     },
     [] { EXPECT_FLOAT_EQ(gGameProgress.gauge, 0.0f); }},
    {"CurrencyCapsWhileTheTotalGrowsInFull",
     [](cFakeProgressPlayer&) {
         cGameProgress::SetCurrency(99999990);
         // Set after SetCurrency, so the expected 25 depends only on this 5 and the 20 added next.
         // Of that 20 only 9 fits under the currency cap, yet the total takes all of it.
         gGameProgress.currencyTotal = 5;
         cGameProgress::AddCurrency(20);
     },
     [] {
         EXPECT_EQ(gGameProgress.currency, 99999999);
         EXPECT_EQ(gGameProgress.currencyTotal, 25);
     }},
    {"SpendingMoreThanHeldLeavesZero",
     [](cFakeProgressPlayer&) {
         cGameProgress::SetCurrency(30);
         cGameProgress::SpendCurrency(31);
     },
     [] { EXPECT_EQ(gGameProgress.currency, 0); }},
    {"SpendGauge400At250LeavesZeroAndStartsTheTimer",
     [](cFakeProgressPlayer&) {
         // Starts from zero so that the 180 checked later comes from the spend, which goes through
         // even though 250 is less than 400.
         gGaugeUseTimer = 0;
         gGameProgress.gauge = 250.0f;
         cGameProgress::SpendGauge400();
     },
     [] {
         EXPECT_FLOAT_EQ(gGameProgress.gauge, 0.0f);
         EXPECT_EQ(gGaugeUseTimer, 180);
     }},
    {"MoveCode5715CountsAnd5716AndNegativeDoNot",
     [](cFakeProgressPlayer&) {
         cGameProgress::CountMoveUse(5715);
         cGameProgress::CountMoveUse(5716);
         cGameProgress::CountMoveUse(-1);
     },
     [] {
         EXPECT_EQ(cGameProgress::GetMoveUseCount(5715), 1);
         EXPECT_EQ(cGameProgress::GetMoveUseCount(5716), 0);
         EXPECT_EQ(cGameProgress::GetMoveUseCount(-1), 0);
         // The slot before the last counted code stays at 0, which would fail if the code were
         // shifted by one when used as an index.
         EXPECT_EQ(gGameProgress.moveUse[5714], 0u);
     }},
    {"PickupCounterStopsAt5",
     [](cFakeProgressPlayer&) {
         // Code 0x90012 counts in slot 2, which is already full and stays at 5, while 0x90010
         // counts in slot 0 and takes it to 1.
         gGameProgress.pickups[2] = 5;
         EXPECT_EQ(cGameProgress::CountPickup(0x90012), 1);
         EXPECT_EQ(cGameProgress::CountPickup(0x90010), 0); // six together
         EXPECT_EQ(cGameProgress::CountPickup(0x90014), 1); // not counted
     },
     [] {
         EXPECT_EQ(gGameProgress.pickups[2], 5);
         EXPECT_EQ(gGameProgress.pickups[0], 1);
     }},
    {"Chapter19IsNeverTheHighest",
     [](cFakeProgressPlayer&) {
         cGameProgress::NoteChapterReached(7);
         cGameProgress::NoteChapterReached(19);
         cGameProgress::NoteChapterReached(3);
     },
     [] { EXPECT_EQ(cGameProgress::GetHighestChapter(), 7); }},
    {"UnitSettersDoNothingOnLowDifficulty",
     [](cFakeProgressPlayer&) {
         cGameProgress::SetDifficulty(0);
         cGameProgress::SetGaugeUnits(3);
         cGameProgress::SetVitalityUnits(3);
     },
     [] {
         EXPECT_EQ(gGameProgress.gaugeUnits, 8);
         EXPECT_EQ(gGameProgress.vitalityUnits, 5);
         // The getter answers 10 on difficulty 0 although the stored field is still 5, so the
         // field alone doesn't tell the units in effect.
         EXPECT_EQ(cGameProgress::GetVitalityUnits(), 10);
         EXPECT_FLOAT_EQ(cGameProgress::GetGaugeCap(), 800.0f);
     }},
    {"ValueTableRefusesIndicesOutsideIt",
     [](cFakeProgressPlayer&) {
         cGameProgress::SetValue(3, 9);
         cGameProgress::SetValue(-1, 9);
     },
     [] {
         EXPECT_EQ(cGameProgress::GetValue(-1), 0);
         EXPECT_EQ(cGameProgress::GetValue(3), 0);
         // These two fields would show a refused write that landed in them instead.
         EXPECT_EQ(gGameProgress.valueF59C, 0u);
         EXPECT_EQ(gGameProgress.variant, 0);
     }},
    {"WrapCounterWrapsAbove9999AndStopsAtZero",
     [](cFakeProgressPlayer&) {
         cGameProgress::AddWrapCounter(9999);
         // 9999 itself is kept; 9999 + 3 is 10002, which wraps to 2. Going down does not wrap: 2 -
         // 10 gives 0, not 9992.
         cGameProgress::AddWrapCounter(3);
     },
     [] {
         EXPECT_EQ(gGameProgress.wrapCounter, 2);
         cGameProgress::AddWrapCounter(-10);
         EXPECT_EQ(gGameProgress.wrapCounter, 0);
     }},
    {"BonusIsSuppressedByThePlayer",
     [](cFakeProgressPlayer& p) {
         gGameProgress.bonusA = 2;
         cGameProgress::UpdateMaxVitality();
         EXPECT_EQ(gGameProgress.maxVitality[0], 2 * 2000 + 5 * 400);
         p.bonusSuppressed = true;
         // The maximum is stored, so the player's flag has no effect until this call. It then
         // drops from 4000 + 2000 to the 2000 that comes from the five units.
         cGameProgress::UpdateMaxVitality();
     },
     [] { EXPECT_EQ(gGameProgress.maxVitality[1], 5 * 400); }},
};

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressClamp, ::testing::ValuesIn(kClampCases),
                         [](const ::testing::TestParamInfo<cClampCase>& info) { return info.param.name; });

TEST_F(ProgressTest, ResetKeepOptionsKeepsBindingsAndOptionsButNotSchemes)
{
    g.keyBindings[4][1] = 77;
    g.controlScheme = 2;
    g.controlSchemes[0][0] = 0x1;
    g.optionsA = 0x12345678;
    g.soundLevels[1] = 0.25f;
    g.keptSettings[3] = 9;
    // All bits are set so that the 0 expected later can only come from the reset; unlike optionsA,
    // this word is not kept.
    g.optionsC = 0xFFFFFFFF;
    g.difficulty = 4;
    g.currency = 500;
    cGameProgress::ResetKeepOptions();
    EXPECT_EQ(g.keyBindings[4][1], 77);
    EXPECT_EQ(g.optionsA, 0x12345678u);
    EXPECT_FLOAT_EQ(g.soundLevels[1], 0.25f);
    EXPECT_EQ(g.keptSettings[3], 9u);
    EXPECT_EQ(g.controlScheme, 0u);
    EXPECT_EQ(g.controlSchemes[0][0], 0x80u);
    EXPECT_EQ(g.optionsC, 0u);
    EXPECT_EQ(g.difficulty, 2);
    EXPECT_EQ(g.currency, 0);
}

TEST_F(ProgressTest, ResetsKeepOnePartAndClearTheOther)
{
    g.keyBindings[0][0] = 55;
    g.currency = 1234;
    cGameProgress::ResetGameKeepSystem();
    EXPECT_EQ(g.keyBindings[0][0], 55);
    EXPECT_EQ(g.currency, 0);
    // New values for the second half, so that nothing left from the first reset can make it pass.
    g.keyBindings[0][0] = 56;
    g.currency = 4321;
    cGameProgress::ResetSystemKeepGame();
    EXPECT_EQ(g.keyBindings[0][0], gInputMapper.GetBinding(0, 0));
    EXPECT_EQ(g.currency, 4321);
}

struct cAccessoryCase {
    std::uint32_t ruleState;
    int difficulty;
    bool ownsAutoInput;
    int slot2;
};

TEST_F(ProgressTest, AccessoryRulePutsTheDifficultysAccessoryInSlot2)
{
    // State 0 forces the slot: accessory 12 on difficulty 1, empty on 2. State 1 empties it on
    // difficulty 2 unless accessory 12 is owned, and otherwise leaves the 7 alone. The row for
    // state 2 leaves it alone too.
    const cAccessoryCase cases[] = {
        {0, 1, false, 12}, {0, 2, false, 0}, {1, 2, false, 0}, {1, 2, true, 7}, {1, 1, false, 7}, {2, 3, false, 7},
    };
    for (const cAccessoryCase& c : cases) {
        // Also drops ownership of accessory 12, which the fourth row would otherwise pass on to
        // the rows after it.
        g.weaponSets.Reset();
        g.accessoryRuleState = c.ruleState;
        g.difficulty = c.difficulty;
        if (c.ownsAutoInput)
            g.weaponSets.SetAccessoryOwned(12);
        // A result of 7 means the rule left the slot untouched, so this must come before the rule
        // is applied.
        g.weaponSets.EquipAccessory(2, 7);
        cGameProgress::ApplyAccessoryRule();
        EXPECT_EQ(g.weaponSets.accessorySlots[2], c.slot2) << c.ruleState << " " << c.difficulty;
    }
    // Putting an accessory into a slot empties the slot that held it.
    g.weaponSets.EquipAccessory(0, 5);
    g.weaponSets.EquipAccessory(1, 5);
    EXPECT_EQ(g.weaponSets.accessorySlots[0], 0);
    EXPECT_EQ(g.weaponSets.IsAccessoryEquipped(5), 1);
}

TEST_F(ProgressTest, CollectibleCountsOnceInTheCurrentArea)
{
    g.checkpoint.areaRoom = 0x120;
    // The index is stored rather than worked out on each read, so it must be refreshed after the
    // room changes.
    cGameProgress::UpdateStageAreaIndex();
    ASSERT_EQ(cGameProgress::StageAreaIndex(), 4);
    cGameProgress::CollectibleFound(3);
    cGameProgress::CollectibleFound(3);
    cGameProgress::CollectibleFound(-1);
    cGameProgress::CollectibleFound(32);
    // Bits count from the top: number 3 is 0x80000000 >> 3, or 0x10000000. The repeat adds
    // nothing, and -1 and 32 fall outside the 32 bits.
    EXPECT_EQ(g.collectibles[4].bits, 0x10000000u);
    EXPECT_EQ(g.collectibles[4].found, 1);
    EXPECT_EQ(g.collectiblesFound, 1);
    // With this index a valid number is not counted either, so the total stays at 1.
    g.checkpoint.stageAreaIndex = 23;
    cGameProgress::CollectibleFound(4);
    EXPECT_EQ(g.collectiblesFound, 1);
}

// A damaged save: every indexed word far out of range. Every query and rule
// runs without reading or writing outside the record (ASan and UBSan watch).
TEST_F(ProgressTest, OutOfRangeRecordRunsEveryQueryClean)
{
    const fixtures::Bytes image = fixtures::ProgressRecordImage::OutOfRange().Image();
    ASSERT_EQ(image.size(), sizeof(cGameProgress));
    std::memcpy(&g, image.data(), image.size());
    WithPlayer();
    progressqueries::RunEveryQuery();
    progressqueries::RunEveryRule();
    // Runs again because the rules may have changed the record, and the queries must cope with
    // that state too.
    progressqueries::RunEveryQuery();
    EXPECT_EQ(ChapterRecordGet(-1, 2), nullptr);
    EXPECT_EQ(ChapterRecordGet(2, -1), nullptr);
    EXPECT_EQ(cGameProgress::GetActionButtons(0), 0u);
    EXPECT_EQ(cGameProgress::StageAreaIndex(), -1);
    // Counters at their limit stay there.
    g.checkpoint.stageAreaIndex = 4;
    // No bits are set, so a new find is not turned away as a repeat. One more on INT32_MAX would
    // overflow a signed integer, which is undefined behaviour.
    g.collectibles[4] = {0, INT32_MAX};
    progressqueries::RunEveryRule();
    EXPECT_EQ(g.collectibles[4].found, INT32_MAX);
}

} // namespace
