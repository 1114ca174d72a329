// The shop room's list and hint elements: entry rows by availability, the
// scroll thumb of a short list, the technique hint's texts by device, and
// the text marker's lifetime.

#include "../element/ListTestSupport.h"

#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/menu/ShopOffer.h"
#include "ui/menu/cShopEntryList.h"
#include "ui/menu/cTechniqueHintPanel.h"
#include "ui/menu/cTextPlayerMarker.h"

#include <gtest/gtest.h>

namespace {

using list_test::Numbered;

// Rows, hint panel and marker are made through HudWorkManager and then mostly stepped by hand,
// with their sources replaced. Rows ask a cSource for price and availability, and text starts go
// through the HudTextPlayer hooks into this vector, where tests check which message started and
// when. The offer rules, hint messages and thumb step are also called directly. The fixture
// installs the hooks and source before a test and takes them out afterwards.
std::vector<std::uint32_t> gStarted;

// Returns null, so the caller gets no player to work on. The test that checks the player's layer
// installs a hook returning a non-null pointer instead.
cMessPlayerHud* RecordStart(std::uint32_t id, int, int, int, int, int, int)
{
    gStarted.push_back(id);
    return nullptr;
}

// Read by the availability source at each call. The fixture does not reset it, so a test whose
// rows depend on it sets it before the row's Update.
int gAvailability = 1;

class cShopEntryTest : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        cGameProgress::Clear();
        gGameProgress.weaponSets.Reset();
        gStarted.clear();
        HudTextPlayer::cHooks hooks;
        hooks.start = RecordStart;
        HudTextPlayer::Install(hooks);
        std::vector<int> row = {1, 2, 101, 200, 201, 300, 301, 302, 303, 304, 310, 311, 312, 500, 600, 100};
        // Parts 10 to 15 are the price digits, units first: for 1200, part 12 holds the hundreds
        // digit, 2.
        for (int p = 10; p <= 15; ++p)
            row.push_back(p);
        ASSERT_EQ(RegisterFor(cShopEntryList::kId, {Numbered(10, {1, 2, 3, 4, 5, 6, 7, 32}), Numbered(102, {1, 2}),
                                                     Numbered(30, {1, 10, 20, 30, 51, 52, 60, 69, 72})}),
                  1);
        ASSERT_EQ(RegisterFor(cShopEntryRow::kLayoutId, {Numbered(11, row)}), 1);
        ASSERT_EQ(RegisterFor(cTextPlayerMarker::kId, {Numbered(0, {1, 100, 200})}), 1);
        cShopEntryRow::cSource source;
        // The price is a hundred times the id, so item 12 costs 1200 and its digits are easy to
        // predict.
        source.price = [](int, int id) { return id * 100; };
        source.availability = [](int, int) { return gAvailability; };
        cShopEntryRow::SetSource(source);
        // 1 selects the pad texts in the hint panel and 0 the keyboard ones. TearDown puts back 0.
        HudInputDevice = 1;
    }
    void TearDown() override
    {
        // An empty source and empty hooks replace the test's own, so later tests do not call into
        // them.
        cShopEntryRow::SetSource({});
        HudTextPlayer::Install({});
        HudInputDevice = 0;
        cGameProgress::Clear();
        cListElements::TearDown();
    }
    static cShopEntryList* List(std::initializer_list<int> ids, int kind = ShopOffer::kItem)
    {
        auto* list = dynamic_cast<cShopEntryList*>(HudWorkManager::Create(cShopEntryList::kId, 64, -1));
        if (list != nullptr) {
            const std::vector<int> v(ids);
            // The pointer is good until the end of this block, where the vector is destroyed.
            list->AddRows(kind, v.data(), static_cast<int>(v.size()));
        }
        return list;
    }
};

TEST_F(cShopEntryTest, RowsShowPriceOwnedMarkOrNothingWhenLocked)
{
    struct Case {
        int availability;
        int sold, lock, icon, digits;
    };
    // An offered row shows icon and price, an owned one swaps the price for the mark in part 200,
    // and a locked one shows just the lock in part 201.
    for (const Case& c : {Case{ShopOffer::kOffered, 0, 0, 1, 1}, Case{ShopOffer::kOwned, 1, 0, 1, 0},
                          Case{ShopOffer::kLocked, 0, 1, 0, 0}}) {
        gAvailability = c.availability;
        cShopEntryList* list = List({12});
        ASSERT_NE(list, nullptr);
        auto* row = dynamic_cast<cShopEntryRow*>(list->GetRow(0));
        ASSERT_NE(row, nullptr);
        // Adding a row leaves it dirty. Its parts are filled by Update, which also clears the
        // flag, so the part checks have to follow it.
        EXPECT_EQ(row->IsDirty(), 1);
        row->Update();
        EXPECT_EQ(row->IsDirty(), 0);
        cHudWork* L = row->GetLayout();
        ASSERT_NE(L, nullptr);
        // The number is kept in all three cases, even when its digits are hidden.
        EXPECT_EQ(row->GetShownNumber(), 1200);
        EXPECT_EQ(L->IsPartVisible(200), c.sold) << c.availability;
        EXPECT_EQ(L->IsPartVisible(201), c.lock) << c.availability;
        EXPECT_EQ(L->IsPartVisible(101), c.icon) << c.availability;
        EXPECT_EQ(L->IsPartVisible(100), c.icon) << c.availability;
        EXPECT_EQ(L->IsPartVisible(12), c.digits) << c.availability;
        if (c.digits != 0) {
            EXPECT_EQ(L->GetPartCell(12), 2);
        }
        list->Close();
        HudWorkManager::Update();
    }
}

TEST_F(cShopEntryTest, WeaponRowsShowBothIconPatterns)
{
    gAvailability = ShopOffer::kOffered;
    cShopEntryList* list = List({13}, ShopOffer::kWeapon);
    ASSERT_NE(list, nullptr);
    auto* row = dynamic_cast<cShopEntryRow*>(list->GetRow(0));
    ASSERT_NE(row, nullptr);
    row->Update();
    cHudWork* L = row->GetLayout();
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(L->IsPartVisible(301), 1);
    // Both icon parts take the same weapon cell but from different patterns, so a cell check alone
    // would not notice the two being swapped.
    EXPECT_EQ(L->GetPartPattern(301), MenuCatalogue::WeaponLabelPattern2()) << "icon kind 1";
    EXPECT_EQ(L->GetPartPattern(101), 306) << "icon kind 2";
    EXPECT_EQ(L->GetPartCell(301), MenuCatalogue::GetWeaponCell(13));
    EXPECT_EQ(L->GetPartCell(101), MenuCatalogue::GetWeaponCell(13));
    list->Close();
}

TEST_F(cShopEntryTest, WeaponAndAccessoryOffersFollowOwnershipAndUnlocks)
{
    // These calls go to ShopOffer itself, not to the fixture's source, so gAvailability has no
    // effect. Weapon 0 counts as owned straight after the reset.
    EXPECT_EQ(ShopOffer::Availability(ShopOffer::kWeapon, 0), ShopOffer::kOwned);
    EXPECT_EQ(ShopOffer::Availability(ShopOffer::kWeapon, 2), ShopOffer::kLocked);
    EXPECT_EQ(ShopOffer::Availability(ShopOffer::kWeapon, 13), ShopOffer::kLocked);
    // Owning weapon 1 turns weapon 13 from locked to offered; owning 13 itself then makes it
    // owned.
    gGameProgress.weaponSets.SetWeaponOwned(1);
    EXPECT_EQ(ShopOffer::Availability(ShopOffer::kWeapon, 13), ShopOffer::kOffered);
    gGameProgress.weaponSets.SetWeaponOwned(13);
    EXPECT_EQ(ShopOffer::Availability(ShopOffer::kWeapon, 13), ShopOffer::kOwned);
    EXPECT_EQ(ShopOffer::Availability(ShopOffer::kAccessory, 9), ShopOffer::kLocked);
    // Accessory 9 waits for flag 10 of this set, while accessory 3 is offered with no flag set.
    cGameProgress::SetFlagSet3(10);
    EXPECT_EQ(ShopOffer::Availability(ShopOffer::kAccessory, 9), ShopOffer::kOffered);
    EXPECT_EQ(ShopOffer::Availability(ShopOffer::kAccessory, 3), ShopOffer::kOffered);
    gGameProgress.weaponSets.SetAccessoryOwned(3);
    EXPECT_EQ(ShopOffer::Availability(ShopOffer::kAccessory, 3), ShopOffer::kOwned);
    EXPECT_EQ(ShopOffer::ItemDescription(14), 0x4f000097u);
    EXPECT_EQ(ShopOffer::ItemDescription(2), 0x4f000090u);
}

TEST_F(cShopEntryTest, AShortListKeepsTheThumbAt140)
{
    EXPECT_FLOAT_EQ(cShopEntryList::ThumbStep(140.0f, 0, 0), 140.0f);
    // The step is a tenth of the target plus nine tenths of the current value. Here the target is
    // 140 - 285 = -145, so 140 moves to -14.5 + 126 = 111.5.
    EXPECT_FLOAT_EQ(cShopEntryList::ThumbStep(140.0f, 5, 5), 0.1f * (140.0f - 285.0f) + 0.9f * 140.0f);
    cShopEntryList* list = List({3, 4, 5});
    ASSERT_NE(list, nullptr);
    EXPECT_LE(list->GetScrollRange(), 0);
    // The thumb eases a tenth of the way each frame from the layout's 0.
    list_test::StepWith(list);
    // One step from 0 towards 140 gives 0.1 * 140 = 14.
    EXPECT_NEAR(list->GetPartBasePosition(cShopEntryList::kThumbPart).y, 14.0f, 1e-3f);
    // Each step leaves nine tenths of the gap, so after 201 steps far less than the 0.001
    // tolerance remains of the first 140.
    for (int i = 0; i < 200; ++i)
        list_test::StepWith(list);
    EXPECT_NEAR(list->GetPartBasePosition(cShopEntryList::kThumbPart).y, 140.0f, 1e-3f);
    // The flag outlasts all those steps; it stays 1 until ClearRowsAdded is called.
    EXPECT_EQ(list->AreRowsAdded(), 1);
    list->ClearRowsAdded();
    EXPECT_EQ(list->AreRowsAdded(), 0);
}

TEST_F(cShopEntryTest, Technique16ShowsItsPadAndKeyboardTextsAfterASwitch)
{
    // The second argument is the device. Technique 16 has a text for each, and an unknown
    // technique such as 99 returns the third argument.
    EXPECT_EQ(cTechniqueHintPanel::HintMessage(16, 1, 0), 0x4f000171u);
    EXPECT_EQ(cTechniqueHintPanel::HintMessage(16, 0, 0), 0x4f00017bu);
    EXPECT_EQ(cTechniqueHintPanel::HintMessage(3, 0, 0), 0x4f000175u);
    EXPECT_EQ(cTechniqueHintPanel::HintMessage(99, 0, 0x1234u), 0x1234u);
    auto* hint = dynamic_cast<cTechniqueHintPanel*>(HudWorkManager::Create(cTechniqueHintPanel::kId, 64, -1));
    ASSERT_NE(hint, nullptr);
    hint->SetTechnique(16);
    // Exactly kTextDelay updates pass with no text; the next one starts it.
    for (int i = 0; i < cTechniqueHintPanel::kTextDelay; ++i)
        hint->Update();
    EXPECT_TRUE(gStarted.empty());
    hint->Update();
    ASSERT_EQ(gStarted.size(), 1u);
    EXPECT_EQ(gStarted[0], 0x4f000171u);
    // A device change restarts the text on the very next update, without a second delay. An update
    // with the device unchanged starts nothing.
    HudInputDevice = 0;
    hint->Update();
    ASSERT_EQ(gStarted.size(), 2u);
    EXPECT_EQ(gStarted[1], 0x4f00017bu);
    EXPECT_EQ(hint->GetGlyphPattern(), 403);
    hint->Update();
    EXPECT_EQ(gStarted.size(), 2u);
    HudInputDevice = 1;
    hint->Update();
    ASSERT_EQ(gStarted.size(), 3u);
    EXPECT_EQ(gStarted[2], 0x4f000171u);
    EXPECT_EQ(hint->GetGlyphPattern(), 402);
}

TEST_F(cShopEntryTest, TheFirstHintTextTakesPadOnlyGlyphsAsThePadAndTheElementsLayer)
{
    // Statics can be used in a lambda without a capture. A static is initialised once, so -99 is
    // assigned separately to mark that no layer has been set in this run.
    static int layerSet;
    layerSet = -99;
    static char player;
    HudTextPlayer::cHooks hooks;
    hooks.start = [](std::uint32_t id, int, int, int, int, int, int) {
        gStarted.push_back(id);
        // The char's address serves purely as a non-null handle. There is no player object behind
        // it, so a hook must not dereference it.
        return reinterpret_cast<cMessPlayerHud*>(&player);
    };
    hooks.setLayer = [](cMessPlayerHud*, int layer) { layerSet = layer; };
    HudTextPlayer::Install(hooks);
    HudInputDevice = 0;
    // The device is 0, the keyboard, so the pad text can come only from this flag.
    GameFlags::Store(14, HudForcePadGlyphs);
    auto* hint = dynamic_cast<cTechniqueHintPanel*>(HudWorkManager::Create(cTechniqueHintPanel::kId, 64, -1));
    ASSERT_NE(hint, nullptr);
    hint->SetTechnique(16);
    // With <= the loop runs kTextDelay + 1 updates, the last of which starts the text.
    for (int i = 0; i <= cTechniqueHintPanel::kTextDelay; ++i)
        hint->Update();
    // Cleared ahead of the ASSERT below, which would end the test on failure; this fixture's
    // TearDown does not touch the word.
    GameFlags::Store(14, 0);
    ASSERT_EQ(gStarted.size(), 1u);
    EXPECT_EQ(gStarted[0], 0x4f000171u) << "the pad text";
    EXPECT_EQ(layerSet, hint->GetLayer());
    hint->Close();
}

TEST_F(cShopEntryTest, TheMarkerClosesItself600FramesAfterItWasMade)
{
    auto* marker = dynamic_cast<cTextPlayerMarker*>(HudWorkManager::Create(cTextPlayerMarker::kId, 64, -1));
    ASSERT_NE(marker, nullptr);
    // The marker is still alive after exactly kLifeFrames updates and dies on the one after, so
    // the limit has to be passed, not just reached.
    for (int i = 0; i < cTextPlayerMarker::kLifeFrames; ++i)
        marker->Update();
    EXPECT_EQ(marker->IsDead(), 0);
    marker->Update();
    EXPECT_EQ(marker->IsDead(), 1);
}

} // namespace
