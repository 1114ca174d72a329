// The pad-code service over the progress record: the table's sequences,
// matching presses of several buttons, the rewards and their prices, only
// the earlier of two rows completing at once, no group enabled, and the
// save that follows a completed sequence.

#include "event/PadCodeUnlock.h"

#include "hw/input/InputPoll.h"
#include "scene/Currency.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "ui/SaveProgressIcon.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <vector>

namespace {

// The save layer as the tests set it.
struct cFakeSave {
    // Defaults describe a system ready to save: folder set, user signed in, no save running. A
    // test changes just the field it is about.
    int folderSet = 1;
    int signedIn = 1;
    int idle = 1;
    int requests = 0;
} gPadSave;

// The lambdas capture nothing and read gPadSave when called, so assigning a field changes the next
// answer without installing another table. User 0 is the one index that can be signed in; other
// indexes get 0.
const PadCodeUnlock::cSaveServices kFakeSave = {
    [] { return gPadSave.folderSet; },
    [](int user) { return user == 0 ? gPadSave.signedIn : 0; },
    [] {
        // The request is counted and accepted, but idle is left as it was. The test decides when
        // the save runs and when it ends.
        ++gPadSave.requests;
        return 1;
    },
    [] { return gPadSave.idle; },
};

// Start and Back are left out on purpose of the table check: a mask holding either would fail it,
// and the matching tests use them as buttons that fit no row.
constexpr std::uint32_t kGameButtons = Hw::kPadLeft | Hw::kPadRight | Hw::kPadDown | Hw::kPadUp | Hw::kPadA |
                                       Hw::kPadB | Hw::kPadX | Hw::kPadY | Hw::kPadL1 | Hw::kPadL2 | Hw::kPadR1 |
                                       Hw::kPadR2;

class PadCodeTest : public ::testing::Test {
protected:
    // Tests that loop over cases also call this by hand, so whatever a case changes has to be put
    // back here.
    void SetUp() override
    {
        cGameProgress::Clear();
        // Set after Clear so that the amount stands. It is ten times the dearest price, 5000000,
        // so payment fails only where a test lowers it.
        cGameProgress::SetCurrency(50000000);
        gPadSave = cFakeSave{};
        PadCodeUnlock::SetSaveServices(&kFakeSave);
        // Null selects the built-in PadCodeTable, whose masks the tests enter.
        PadCodeUnlock::SetTable(nullptr);
        PadCodeUnlock::Reset();
        gPadState[0] = Hw::cPadState{};
    }
    void TearDown() override
    {
        PadCodeUnlock::SetSaveServices(nullptr);
        PadCodeUnlock::SetTable(nullptr);
        // A test may end with its save still pending and the icon up, so the icon is released
        // here, but only when it is shown.
        if (SaveProgressIcon::IsShown())
            SaveProgressIcon::Release();
        gPadState[0] = Hw::cPadState{};
        cGameProgress::Clear();
    }
    // One frame with this press (0: no press), then a frame without.
    static void Press(std::uint32_t bits)
    {
        // The press is written straight into the pad state and lasts for one Step. The second Step
        // sees no press; after a completing press it also runs the first step of the save, which
        // is why saveStep is already 1 when Enter returns.
        gPadState[0].pressed = bits;
        PadCodeUnlock::Step();
        gPadState[0].pressed = 0;
        PadCodeUnlock::Step();
    }
    // Thirteen presses complete a built-in row, and fewer leave the attempt partway. The count
    // must not exceed PadCodeRow::kMasks, because masks is indexed without a check.
    static void Enter(const PadCodeRow& row, int presses = 13)
    {
        for (int i = 0; i < presses; ++i)
            Press(row.masks[i]);
    }
    static const PadCodeUnlock::cState& S() { return PadCodeUnlock::State(); }
};

TEST_F(PadCodeTest, TheTableHasEightRowsOfThirteenPressesOfFiveGameButtons)
{
    // Indexed by row, as row and kind are the same number in the built-in table.
    const int prices[] = {1000000, 5000000, 1000000, 1000000, 3000000, 2000000, 3000000, 5000000};
    for (int i = 0; i < kPadCodeRows; ++i) {
        const PadCodeRow& row = PadCodeTable[i];
        EXPECT_EQ(row.kind, i);
        EXPECT_EQ(row.price, prices[i]);
        std::set<std::uint32_t> buttons;
        for (int p = 0; p < PadCodeRow::kMasks; ++p) {
            // Entries from 13 on must be 0, since a zero mask ends the sequence. A stray bit there
            // would make the row longer than the thirteen presses that Enter sends.
            if (p >= 13) {
                EXPECT_EQ(row.masks[p], 0u) << i << " " << p;
                continue;
            }
            // Exactly one bit per press. With two bits set, either button could satisfy the step.
            EXPECT_EQ(std::popcount(row.masks[p]), 1) << i << " " << p;
            EXPECT_EQ(row.masks[p] & ~kGameButtons, 0u) << i << " " << p;
            buttons.insert(row.masks[p]);
        }
        // Thirteen presses draw on just five different buttons, so buttons repeat within a row.
        EXPECT_EQ(buttons.size(), 5u) << i;
    }
    // Group values are single bits, so they can be combined in one mask: kinds 0-1 give 1, 2-4
    // give 2 and 5-7 give 4. Kind 8 is past the table and gets 0, a value no mask can match.
    const int groups[] = {1, 1, 2, 2, 2, 4, 4, 4};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(PadCodeUnlock::GroupOf(k), groups[k]);
    EXPECT_EQ(PadCodeUnlock::GroupOf(8), 0);
}

TEST_F(PadCodeTest, EachRowGrantsItsRewardTakesItsPriceAndSaves)
{
    struct Case {
        int row;
        bool (*granted)();
    };
    const WeaponSetState& w = gGameProgress.weaponSets;
    // A static pointer can be read by the lambdas below without a capture, and that lets them
    // convert to the plain function pointer in Case.
    static const WeaponSetState* sets = &w;
    const Case cases[] = {
        {0, [] { return cGameProgress::TestFlagSet1(4) == 1 && cGameProgress::TestUnlock2(18) == 1; }},
        {1, [] { return cGameProgress::TestFlagSet1(5) == 1 && cGameProgress::TestUnlock2(20) == 1; }},
        {2, [] {
             // Item 39 is marked as obtained while its count stays 0, so both are checked. Row 3
             // does the same with item 38.
             return sets->IsWeaponOwned(17) == 1 && cGameProgress::TestFlagSet2(5) == 1 &&
                    cGameProgress::TestUnlock2(22) == 1 && ItemIsObtained(39) == 1 && ItemGetCount(39) == 0;
         }},
        {3, [] {
             return sets->IsWeaponOwned(16) == 1 && cGameProgress::TestFlagSet2(4) == 1 && ItemIsObtained(38) == 1 &&
                    ItemGetCount(38) == 0;
         }},
        {4, [] { return sets->IsWeaponOwned(18) == 1; }},
        {5, [] { return sets->IsAccessoryOwned(9) == 1; }},
        {6, [] { return sets->IsAccessoryOwned(10) == 1; }},
        {7, [] { return sets->IsAccessoryOwned(11) == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Clears the previous row's reward and restores the currency. Without it the prices would
        // add up and the request count would not be 1.
        SetUp();
        Enter(PadCodeTable[c.row]);
        EXPECT_TRUE(c.granted());
        // For row 1 this is 50000000 - 5000000 = 45000000.
        EXPECT_EQ(GetCurrency(), 50000000 - PadCodeTable[c.row].price);
        EXPECT_EQ(S().position, 0);
        EXPECT_EQ(S().saveState, 1);
        EXPECT_EQ(S().saveStep, 1) << "the frame after: the icon shown and the save asked for";
        EXPECT_EQ(gPadSave.requests, 1);
    }
}

TEST_F(PadCodeTest, APressOfSeveralButtonsMatchesWhenAnyIsTheNextOne)
{
    const PadCodeRow& row = PadCodeTable[4];
    // Each press also carries Start, and presses 0, 2, 4 and so on carry Y. The extra bits must
    // neither fail the step nor advance it twice.
    for (int i = 0; i < 13; ++i)
        Press(row.masks[i] | Hw::kPadStart | (i % 2 == 0 ? Hw::kPadY : 0u));
    EXPECT_EQ(gGameProgress.weaponSets.IsWeaponOwned(18), 1);
}

TEST_F(PadCodeTest, AWrongPressStartsTheAttemptOverAndFramesWithoutAPressChangeNothing)
{
    const PadCodeRow& row = PadCodeTable[0];
    // position counts the matched presses, so it is 5 of 13 here.
    Enter(row, 5);
    EXPECT_EQ(S().position, 5);
    PadCodeUnlock::Step();
    EXPECT_EQ(S().position, 5) << "no press";
    // Back occurs in no row of the built-in table, so this press is wrong for each row, whatever
    // it expects next.
    Press(Hw::kPadBack);
    EXPECT_EQ(S().position, 0);
    // The per-row marks are cleared together with the position. A mark left set would keep that
    // row out of the next attempt.
    for (int f : S().failed)
        EXPECT_EQ(f, 0);
    Enter(row);
    EXPECT_EQ(cGameProgress::TestFlagSet1(4), 1) << "the next attempt from its first press";
}

TEST_F(PadCodeTest, AnOwnedOrUnaffordableRewardTakesNothingYetStartsOverAndSaves)
{
    struct Case {
        const char* name;
        int currency;
        bool owned;
    };
    // 999999 is one below row 2's price of 1000000, the closest amount that cannot pay.
    const Case cases[] = {{"owned", 50000000, true}, {"cannot pay", 999999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        cGameProgress::SetCurrency(c.currency);
        // Owning the weapon is enough to withhold the rest of the row too: flag 5 and item 39 stay
        // unset, and no price is taken.
        if (c.owned)
            gGameProgress.weaponSets.SetWeaponOwned(17);
        Enter(PadCodeTable[2]);
        EXPECT_EQ(GetCurrency(), c.currency);
        EXPECT_EQ(cGameProgress::TestFlagSet2(5), 0);
        EXPECT_EQ(ItemIsObtained(39), 0);
        EXPECT_EQ(gGameProgress.weaponSets.IsWeaponOwned(17), c.owned ? 1 : 0);
        EXPECT_EQ(S().position, 0);
        // The save follows the completed sequence, not the reward, so it starts although nothing
        // was granted.
        EXPECT_EQ(S().saveState, 1);
    }
}

TEST_F(PadCodeTest, TwoRowsCompletingOnOnePressGrantOnlyTheEarlier)
{
    // The edits go into a local copy and leave the shared table alone. TearDown selects the
    // built-in table again, so later tests do not use this array.
    PadCodeRow rows[kPadCodeRows] = {};
    for (int i = 0; i < kPadCodeRows; ++i)
        rows[i] = PadCodeTable[i];
    // Rows 0 and 5 end on one press: A, then B for row 0 and L1 for row 5.
    rows[0].masks[0] = Hw::kPadA, rows[0].masks[1] = Hw::kPadB, rows[0].masks[2] = 0;
    // The 0 at index 2 ends the row after two presses, although the old masks still stand at
    // indexes 3 to 12.
    rows[5].masks[0] = Hw::kPadA, rows[5].masks[1] = Hw::kPadL1, rows[5].masks[2] = 0;
    PadCodeUnlock::SetTable(rows);
    Press(Hw::kPadA);
    // One press carries the last button of both rows. The balance shows that just one price was
    // taken: 50000000 - 1000000 = 49000000, without row 5's 2000000.
    Press(Hw::kPadB | Hw::kPadL1);
    EXPECT_EQ(cGameProgress::TestFlagSet1(4), 1);
    EXPECT_EQ(gGameProgress.weaponSets.IsAccessoryOwned(9), 0);
    EXPECT_EQ(GetCurrency(), 50000000 - rows[0].price);
}

TEST_F(PadCodeTest, GroupsDecideWhichRowsAreExamined)
{
    PadCodeUnlock::ClearGroups();
    for (int i = 0; i < 13; ++i)
        Press(PadCodeTable[0].masks[i]);
    EXPECT_EQ(S().position, 0) << "no row examined";
    EXPECT_EQ(cGameProgress::TestFlagSet1(4), 0);

    // EnableGroups adds to the groups already on and does not replace them, as the last check of
    // this test shows with both bits set.
    PadCodeUnlock::EnableGroups(PadCodeUnlock::kGroupAccessories);
    Enter(PadCodeTable[0]);
    EXPECT_EQ(cGameProgress::TestFlagSet1(4), 0) << "group 1 is off";
    PadCodeUnlock::EnableGroups(PadCodeUnlock::kGroupFlags);
    Enter(PadCodeTable[0]);
    EXPECT_EQ(cGameProgress::TestFlagSet1(4), 1);
    EXPECT_EQ(S().groups, PadCodeUnlock::kGroupFlags | PadCodeUnlock::kGroupAccessories);
}

TEST_F(PadCodeTest, WithoutASaveFolderOrASignedInUserTheRewardIsGrantedAndNothingSaved)
{
    struct Case {
        int folder, user;
    };
    // One condition is missing at a time, so each is shown to block the save by itself.
    for (const Case c : {Case{0, 1}, Case{1, 0}}) {
        SetUp();
        gPadSave.folderSet = c.folder;
        gPadSave.signedIn = c.user;
        Enter(PadCodeTable[6]);
        EXPECT_EQ(gGameProgress.weaponSets.IsAccessoryOwned(10), 1);
        EXPECT_EQ(S().saveState, 0);
        // One more frame, so that a request made late would be counted as well.
        PadCodeUnlock::Step();
        EXPECT_EQ(gPadSave.requests, 0);
        EXPECT_EQ(SaveProgressIcon::IsShown(), 0);
    }
}

TEST_F(PadCodeTest, ASaveInFlightHoldsStepOneUntilTheSaveIsIdleAndPressesWait)
{
    Enter(PadCodeTable[3]);
    ASSERT_EQ(S().saveState, 1);
    // Set after Enter, whose closing Step has already asked for the save and moved saveStep to 1.
    // From here only idle holds the service back.
    gPadSave.idle = 0;
    // This would match as the row's first press. It stays set through the frames below, so
    // position 0 shows that matching is paused and not merely without input.
    gPadState[0].pressed = PadCodeTable[3].masks[0];
    PadCodeUnlock::Step();
    EXPECT_EQ(S().saveStep, 1);
    EXPECT_EQ(gPadSave.requests, 1);
    EXPECT_EQ(SaveProgressIcon::IsShown(), 1);
    for (int i = 0; i < 5; ++i)
        PadCodeUnlock::Step();
    EXPECT_EQ(S().saveState, 1) << "held while the save runs";
    EXPECT_EQ(S().saveStep, 1);
    EXPECT_EQ(S().position, 0) << "presses are ignored while saving";
    EXPECT_EQ(gPadSave.requests, 1);
    gPadSave.idle = 1;
    PadCodeUnlock::Step();
    EXPECT_EQ(S().saveState, 0);
    EXPECT_EQ(S().saveStep, 0);
    EXPECT_EQ(SaveProgressIcon::IsShown(), 0);
    // The press is still set, so the first Step after the save takes it as the first of the row.
    PadCodeUnlock::Step();
    EXPECT_EQ(S().position, 1) << "matching again";
}

TEST_F(PadCodeTest, ResetClearsTheAttemptAndTheSaveAndEnablesEveryGroup)
{
    Enter(PadCodeTable[0], 4);
    PadCodeUnlock::ClearGroups();
    PadCodeUnlock::Reset();
    EXPECT_EQ(S().position, 0);
    // -1 has each bit set, so a test against a group bit succeeds for any group.
    EXPECT_EQ(S().groups, -1);
    EXPECT_EQ(S().saveState, 0);
    // -1 and 8 lie just outside the valid rows 0 to 7. Both are refused before any price is taken.
    PadCodeUnlock::Grant(-1);
    PadCodeUnlock::Grant(kPadCodeRows);
    EXPECT_EQ(GetCurrency(), 50000000) << "no such row";
}

} // namespace
