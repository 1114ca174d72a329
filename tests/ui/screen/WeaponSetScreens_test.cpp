// The weapon set editor: the weapons it lists and where they may go, the
// locked room before chapter 1, and a placement through its steps with
// the refusal cue for a weapon already in the set's other slot.

#include "ScreenTest.h"

#include "hw/input/HwPad.h"
#include "ui/element/HudFacade.h"

#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"
#include "ui/screen/cHudScreenSubscr039.h"
#include "ui/screen/cHudScreenSubscr085.h"

namespace screen_test {
namespace {

// Pad bits for MenuPress: the first two go in as presses, the third as a repeat, which is what
// moves the cursors.
constexpr std::uint32_t kDecidePress = 0x10, kCancelPress = 0x20, kRightRepeat = 0x2;

// EditorRoom returns this value to the editor, so a test picks its room by setting it before
// OpenEditor.
int gEditorRoomId = 0;
int EditorRoom()
{
    return gEditorRoomId;
}

class cWeaponSetScreenTest : public cScreenTest {
protected:
    void SetUp() override
    {
        cScreenTest::SetUp();
        cGameProgress::Clear();
        gGameProgress.weaponSets.Reset();
        // Room 0x100 is not one of the locked rooms, so the placement tests get the owned weapons
        // although the progress was just cleared.
        gEditorRoomId = 0x100;
        cHudScreenSubscr085::SetRoomSource(EditorRoom);
    }
    void TearDown() override
    {
        // The room source is static and outlives the fixture, so it is taken back here.
        cHudScreenSubscr085::SetRoomSource(nullptr);
        cGameProgress::Clear();
        // The editor's button guides.
        HudSystem::CloseButtonGuide(1);
        cScreenTest::TearDown();
    }
    cHudScreenSubscr085* OpenEditor()
    {
        // The cast gives null when the opened screen is of another class, so the callers assert on
        // the result before they use it.
        auto* s = dynamic_cast<cHudScreenSubscr085*>(Open(Plain(2000), cHudScreenSubscr085::kScreenId, "subscr085"));
        if (s != nullptr) {
            s->EnableInput();
            Step();
        }
        return s;
    }
    int Edit(cHudScreenSubscr085* s, std::uint32_t pressed = 0, std::uint32_t repeat = 0)
    {
        // The pad is released after the call, so a press lasts for one Edit only. In these tests
        // the result is 0 while the weapon list is in use, 2 while a slot is being chosen or a
        // placement runs, 3 once the placement is over, and 1 for a cancel made from the list.
        MenuPress(pressed, repeat);
        const int r = s->Edit();
        MenuPress(0);
        return r;
    }
};

TEST(WeaponSetEditorRules, ListsOwnedWeaponsInTheFixedOrderOrOnlyWeapon10)
{
    WeaponSetState sets{};
    sets.Reset();
    for (int w : {18, 2, 13, 9})
        sets.SetWeaponOwned(w);
    int out[cHudScreenSubscr085::kMaxListed] = {};
    // Four weapons are marked as owned and five are listed, since weapon 0 is there after Reset.
    // The order is the editor's own and neither numeric nor that of the SetWeaponOwned calls. With
    // 0 as second argument the list is weapon 10 alone, owned or not.
    ASSERT_EQ(cHudScreenSubscr085::ListWeapons(sets, 1, out), 5);
    const std::vector<int> expected = {0, 13, 2, 9, 18};
    EXPECT_EQ(std::vector<int>(out, out + 5), expected);
    ASSERT_EQ(cHudScreenSubscr085::ListWeapons(sets, 0, out), 1);
    EXPECT_EQ(out[0], 10);
    struct Case {
        int room, cleared, allowed;
    };
    for (const Case& c : {Case{0x1B0, 0, 0}, Case{0x1C0, 0, 0}, Case{0x1B0, 1, 1}, Case{0x1A0, 0, 1}})
        EXPECT_EQ(cHudScreenSubscr085::AllowsEveryWeapon(c.room, c.cleared), c.allowed) << std::hex << c.room;
}

TEST(WeaponSetEditorRules, TheFootSlotRuleKeepsAllButTheSharedWeaponsOutOfTheOtherSlot)
{
    for (int w = 0; w < WeaponSetState::kWeaponCodes; ++w) {
        WeaponSetState sets{};
        sets.Reset();
        sets.SetWeapon(0, 0, 1);
        // Weapon 1 already fills the hand slot, so for w == 1 the foot slot gets 0 and the first
        // check is left out.
        sets.SetWeapon(0, 1, w == 1 ? 0 : w);
        // These weapons may sit in both slots of a set at once. With weapon 9 in the foot slot the
        // hand slot still takes 9; with weapon 7 there it refuses 7.
        const bool shared = w == 0 || w == 2 || w == 3 || (w >= 8 && w <= 11) || (w >= 16 && w <= 18);
        if (w != 1) {
            EXPECT_EQ(cHudScreenSubscr085::MayTakeSlot(sets, w, 0), shared ? 1 : 0) << w;
        }
        // A weapon is also refused the slot it already sits in, shared or not.
        EXPECT_EQ(cHudScreenSubscr085::MayTakeSlot(sets, sets.GetWeapon(0, 1), 1), 0) << w;
    }
    WeaponSetState sets{};
    sets.Reset();
    // Slots run from 0 to 3 and anything outside is refused. Weapon 7 is not owned here and slot 3
    // still takes it: ownership is a matter for the list, not for this rule.
    EXPECT_EQ(cHudScreenSubscr085::MayTakeSlot(sets, 7, 4), 0);
    EXPECT_EQ(cHudScreenSubscr085::MayTakeSlot(sets, 7, -1), 0);
    EXPECT_EQ(cHudScreenSubscr085::MayTakeSlot(sets, 7, 3), 1);
}

TEST_F(cWeaponSetScreenTest, Room1B0BeforeChapterOneListsOnlyWeapon10InEverySlot)
{
    gEditorRoomId = 0x1B0;
    gGameProgress.weaponSets.SetWeaponOwned(2);
    // Slot 0 really holds weapon 2. The editor shows 10 in its place without storing it, which the
    // last check relies on.
    gGameProgress.weaponSets.SetWeapon(0, 0, 2);
    cHudScreenSubscr085* s = OpenEditor();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->IsEveryWeaponAllowed(), 0);
    ASSERT_EQ(s->GetListedCount(), 1);
    EXPECT_EQ(s->GetListed(0), 10);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(s->GetShownWeapon(slot), 10) << slot;
    // Decide on a slot writes nothing while the weapons are locked.
    Edit(s);
    // The first decide picks the listed weapon and the second tries to place it, with an idle call
    // between them for the change from list to slots.
    Edit(s, kDecidePress);
    Edit(s);
    Edit(s, kDecidePress);
    EXPECT_EQ(gGameProgress.weaponSets.GetWeapon(0, 0), 2);
}

TEST_F(cWeaponSetScreenTest, APlacementWritesTheSlotAndASharedSlotIsRefusedWithCue36)
{
    gGameProgress.weaponSets.SetWeaponOwned(7);
    gGameProgress.weaponSets.SetWeapon(0, 1, 7);
    gGameProgress.weaponSets.SetWeapon(0, 0, 0);
    cHudScreenSubscr085* s = OpenEditor();
    ASSERT_NE(s, nullptr);
    // The list is weapon 0 and weapon 7, so one repeat to the right reaches 7.
    ASSERT_EQ(s->GetListedCount(), 2);
    EXPECT_EQ(Edit(s), 0);
    EXPECT_EQ(s->GetPhase(), 1);
    Edit(s, 0, kRightRepeat);
    ASSERT_EQ(s->GetListed(s->GetListIndex()), 7);
    Edit(s, kDecidePress);
    EXPECT_EQ(Edit(s), 2);
    cues.clear();
    // Weapon 7 sits in set 0's foot slot: the hand slot of set 0 refuses it.
    s->SetPhase(2, 1);
    while (s->GetSlotCursor() != 0)
        Edit(s, 0, 0x8);
    // A refusal keeps the editor choosing a slot, with result 2, so the same weapon can be tried
    // elsewhere. The cues were cleared before, so the last one belongs to this press.
    EXPECT_EQ(Edit(s, kDecidePress), 2);
    ASSERT_FALSE(cues.empty());
    EXPECT_EQ(cues.back().second, cHudScreenSubscr085::kRefuseCue);
    EXPECT_EQ(gGameProgress.weaponSets.GetWeapon(0, 0), 0);
    // Set 1's hand slot takes it.
    Edit(s, 0, 0x4);
    Edit(s, 0, kRightRepeat);
    ASSERT_EQ(s->GetSlotCursor(), 3);
    Edit(s, 0, 0x1);
    ASSERT_EQ(s->GetSlotCursor(), 2);
    EXPECT_EQ(Edit(s, kDecidePress), 2);
    EXPECT_EQ(cues.back().second, cHudScreenSubscr085::kPlaceCue);
    EXPECT_EQ(gGameProgress.weaponSets.GetWeapon(1, 0), 7);
    // The editor numbers the slots as set * 2 + slot in the set: set 1's hand slot is 1 * 2 + 0 =
    // 2.
    EXPECT_EQ(s->GetShownWeapon(2), 7);
    int r = 2;
    // The placement runs on over several idle calls before 3 comes back. The limit of 40 ends the
    // loop if it never does.
    for (int i = 0; i < 40 && r == 2; ++i)
        r = Edit(s);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(Edit(s, kCancelPress), 0);
    EXPECT_EQ(Edit(s, kCancelPress), 1);
}

// Weapon 18 goes into both slots of its set; another weapon placed beside
// it takes its slot and empties the other.
TEST_F(cWeaponSetScreenTest, Weapon18TakesBothSlotsOfItsSetAndLeavesThemTogether)
{
    WeaponSetState& sets = gGameProgress.weaponSets;
    sets.SetWeaponOwned(18);
    sets.SetWeaponOwned(7);
    sets.SetWeapon(1, 0, 0);
    sets.SetWeapon(1, 1, 0);
    cHudScreenSubscr085* s = OpenEditor();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Edit(s), 0);
    // Picks a weapon in the list and puts it into a slot by pad input alone, starting again from
    // the list each time. A failed ASSERT in here leaves the lambda, not the test around it.
    auto place = [&](int weapon, int slot) {
        s->SetPhase(1, 0);
        for (int i = 0; i < 8 && s->GetListed(s->GetListIndex()) != weapon; ++i)
            Edit(s, 0, kRightRepeat);
        ASSERT_EQ(s->GetListed(s->GetListIndex()), weapon);
        Edit(s, kDecidePress);
        Edit(s);
        // One pass for each axis of the slot grid: this one moves between the sets, the next
        // within a set. In the test above 0x4 and then right lead from slot 0 to slot 3.
        for (int i = 0; i < 4 && s->GetSlotCursor() != slot; ++i)
            Edit(s, 0, s->GetSlotCursor() < slot ? 0x4u : 0x8u);
        for (int i = 0; i < 4 && s->GetSlotCursor() != slot; ++i)
            Edit(s, 0, s->GetSlotCursor() < slot ? kRightRepeat : 0x1u);
        ASSERT_EQ(s->GetSlotCursor(), slot);
        EXPECT_EQ(Edit(s, kDecidePress), 2);
    };
    place(18, 3);
    EXPECT_EQ(sets.GetWeapon(1, 1), 18);
    EXPECT_EQ(sets.GetWeapon(1, 0), 18) << "both slots of set 1";
    // Weapon 7 overwrites the 18 in the hand slot. The 18 in the foot slot cannot stay alone, so
    // that slot falls back to 0.
    place(7, 2);
    EXPECT_EQ(sets.GetWeapon(1, 0), 7);
    EXPECT_EQ(sets.GetWeapon(1, 1), 0) << "18 leaves with its pair";
}

} // namespace
} // namespace screen_test

namespace screen_test {
namespace {

TEST_F(cWeaponSetScreenTest, APlacementVibratesThePadAndButton80ShowsThePictureUntilAPress)
{
    // The vibration belongs to the pad and not to the screen, so it is stopped here to make the
    // zero check below mean something, and again at the end for the next test.
    Hw::StopPadVibration(0);
    gGameProgress.weaponSets.SetWeaponOwned(7);
    cHudScreenSubscr085* s = OpenEditor();
    ASSERT_NE(s, nullptr);
    Edit(s);
    Edit(s, 0, kRightRepeat);
    ASSERT_EQ(s->GetListed(s->GetListIndex()), 7);
    Edit(s, kDecidePress);
    Edit(s);
    ASSERT_EQ(s->GetStep(), 1);
    Edit(s, 0x80);
    ASSERT_NE(s->GetDetail(), nullptr) << "the weapon's picture";
    EXPECT_EQ(s->GetDetail()->GetHudId(), cHudScreenSubscr085::kDetailId);
    EXPECT_EQ(Edit(s, kDecidePress), 2);
    EXPECT_EQ(s->GetDetail(), nullptr) << "the press closes it, and places nothing";
    EXPECT_EQ(s->GetStep(), 1);
    // No vibration shows that the press was used up by the picture; the same press, made again,
    // places the weapon.
    EXPECT_FLOAT_EQ(Hw::GetPadVibrationLeft(0), 0.0f);
    EXPECT_EQ(Edit(s, kDecidePress), 2);
    EXPECT_EQ(gGameProgress.weaponSets.GetWeapon(0, 0), 7);
    EXPECT_FLOAT_EQ(Hw::GetPadVibrationLeft(0), cHudScreenSubscr085::kPlaceVibrationLeft);
    EXPECT_FLOAT_EQ(Hw::GetPadVibrationRight(0), cHudScreenSubscr085::kPlaceVibrationRight);
    Hw::StopPadVibration(0);
}

TEST_F(cWeaponSetScreenTest, ThreeHandWeaponsUseTheThreeEntryCursorCells)
{
    gGameProgress.weaponSets.SetWeaponOwned(3);
    gGameProgress.weaponSets.SetWeaponOwned(6);
    gGameProgress.weaponSets.SetWeaponOwned(18);
    cHudScreenSubscr039::cChoice owned[cHudScreenSubscr039::kHandChoices] = {};
    ASSERT_EQ(cHudScreenSubscr039::OwnedChoices(0, owned), 3);
    EXPECT_EQ(owned[1].weapon, 3);
    EXPECT_EQ(owned[2].cell, 6);
    // The arguments are the row and the number of owned choices. A count without a cursor layout
    // gives null, as (1, 6) and (0, 0) do, so the result needs a check before it is indexed.
    const std::int32_t* parts = cHudScreenSubscr039::CursorParts(0, 3);
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(std::vector<int>(parts, parts + 3), (std::vector<int>{11, 12, 13}));
    ASSERT_EQ(cHudScreenSubscr039::OwnedChoices(1, owned), 3);
    EXPECT_EQ(owned[2].weapon, 18);
    EXPECT_EQ(cHudScreenSubscr039::CursorParts(1, 3)[0], 31);
    EXPECT_EQ(cHudScreenSubscr039::CursorParts(1, 6), nullptr);
    EXPECT_EQ(cHudScreenSubscr039::CursorParts(0, 0), nullptr);
}

TEST_F(cWeaponSetScreenTest, TheHandListFollowsTheCursorAndCancelPutsTheWeaponBack)
{
    gGameProgress.weaponSets.SetWeaponOwned(3);
    gGameProgress.weaponSets.SetWeaponOwned(9);
    auto* s = dynamic_cast<cHudScreenSubscr039*>(Open(Plain(2000), cHudScreenSubscr039::kScreenId, "subscr039"));
    ASSERT_NE(s, nullptr);
    s->EnableInput();
    s->OnTrackStart(1);
    // Weapon 0 counts as a choice beside the owned 3 and 9.
    EXPECT_EQ(s->GetOwnedCount(0), 3);
    EXPECT_EQ(s->GetHandWeapon(), 0);
    MenuPress(kDecidePress);
    EXPECT_EQ(s->Choose(), 0);
    MenuPress(0);
    EXPECT_EQ(s->GetPhase(), 1);
    MenuPress(0, kRightRepeat);
    // The repeat stays set until MenuPress(0), so two calls move two entries, from 0 past 3 to 9.
    // The hand weapon changes with the cursor, before any decide, and so cancel has to restore the
    // one held when the list was opened.
    s->Choose();
    s->Choose();
    MenuPress(0);
    EXPECT_EQ(s->GetHandWeapon(), 9);
    MenuPress(kCancelPress);
    s->Choose();
    MenuPress(0);
    EXPECT_EQ(s->GetPhase(), 0);
    EXPECT_EQ(s->GetHandWeapon(), 0);
    // The lower row leaves.
    MenuPress(0, 0x4);
    // This call moves to the lower row, where decide returns 1 and opens no list.
    s->Choose();
    MenuPress(kDecidePress);
    EXPECT_EQ(s->Choose(), 1);
    MenuPress(0);
}

} // namespace
} // namespace screen_test
