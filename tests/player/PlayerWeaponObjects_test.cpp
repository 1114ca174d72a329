// The player's weapon objects by code, slot, costume group, room and the
// practice rule, where they hang, and the accessory displays.

#include "WeaponWorld.h"
#include "demodata/DemoData.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "obj/Player.h"
#include "player/PlayerHooks.h"
#include "scene/ChapterRecords.h"
#include "weapon/WeaponPlayerHooks.h"

#include <gtest/gtest.h>

namespace {

using weapon_test::AsTestWeapon;
using weapon_test::cWeaponWorld;

// Checks which weapon and accessory objects the player makes, where they are attached and what
// happens to the ones they replace. Each weapon set has four entries, and slot s owns entries 2s
// and 2s + 1, so a creation call may fill two, one or none of them. The weapon code picks the
// objects, but costume group, room, chapter progress and a substitution flag can change the
// choice, so tests set these before they create anything. The last test goes through the weapon
// hooks, which read the player from a global pointer.
constexpr std::int32_t kSecondGroupCostume = 0x10020;
constexpr std::uint32_t kNone = 0;

struct WeaponObjectsTest : ::testing::Test {
    // The displays' packs (they outlive the world's registry).
    std::vector<fixtures::Bytes> displayPacks;
    // Members are destroyed in reverse order, so the world has to stay declared after the packs
    // for its registry to go first.
    cWeaponWorld w;
    pl0000* p = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        p = w.p;
    }
    // Gives an empty entry as 0, so the expectation tables can hold filled and empty entries
    // alike.
    std::uint32_t IdAt(int set, int entry) const
    {
        const cObj* o = p->mWeaponObj[set][entry];
        return o != nullptr ? o->objId : kNone;
    }
};

TEST_F(WeaponObjectsTest, CodesGiveTheirObjectsByGroupWithLimbsAndBones)
{
    // The arrays have one element for each of the slot's two entries; hooked is how many of the
    // created objects report themselves attached.
    struct cCase {
        unsigned code;
        int slot;
        bool second;
        int result;
        std::uint32_t ids[2];
        int limbs[2];
        int bones[2];
        int hooked;
    };
    // In the first row code 0 in slot 0 makes object 0x30000 twice, as limbs 0 and 1 on bones 12
    // and 18. A result of 1 does not promise an object: code 18 in slot 1 returns 1 and leaves
    // both entries empty. In slot 0 the same code makes one object with a parent and bone 3 that
    // is not attached.
    const cCase cases[] = {
        {0, 0, false, 1, {0x30000, 0x30000}, {0, 1}, {12, 18}, 2},
        {0, 1, true, 1, {0x30020, 0x30020}, {2, 3}, {21, 25}, 2},
        {2, 0, true, 1, {0x30022, 0x30023}, {0, 0}, {12, 19}, 2},
        {3, 0, false, 1, {0x3000b, kNone}, {0, 0}, {12, 0}, 1},
        {6, 1, false, 1, {0x30041, 0x30041}, {2, 3}, {0, 0}, 2},
        {8, 1, true, 1, {0x30028, kNone}, {0, 0}, {0, 0}, 1},
        {10, 0, false, 1, {0x30031, 0x30031}, {0, 1}, {12, 18}, 2},
        {10, 1, true, 1, {0x30031, 0x30031}, {2, 3}, {21, 25}, 2},
        {17, 0, true, 1, {0x30032, 0x30032}, {0, 1}, {12, 18}, 2},
        {13, 0, false, 1, {0x30035, 0x30035}, {0, 1}, {12, 18}, 2},
        {13, 1, true, 1, {0x30038, 0x30038}, {2, 3}, {21, 25}, 2},
        {15, 1, true, 1, {0x30048, 0x30048}, {2, 3}, {0, 0}, 2},
        {18, 0, false, 1, {0x30034, kNone}, {0, 0}, {3, 0}, 0},
        {18, 1, false, 1, {kNone, kNone}, {0, 0}, {0, 0}, 0},
        {9, 1, false, 0, {kNone, kNone}, {0, 0}, {0, 0}, 0},
        {8, 0, false, 0, {kNone, kNone}, {0, 0}, {0, 0}, 0},
        {4, 0, false, 0, {kNone, kNone}, {0, 0}, {0, 0}, 0},
        {12, 1, false, 0, {kNone, kNone}, {0, 0}, {0, 0}, 0},
        {19, 0, false, 0, {kNone, kNone}, {0, 0}, {0, 0}, 0},
    };
    for (const cCase& c : cases) {
        // The costume id selects the group: code 0 gives 0x30000 in the first and 0x30020 in the
        // second.
        p->mCostumeId = c.second ? kSecondGroupCostume : 0x10000;
        // Objects already in the slot go whatever the outcome.
        ASSERT_EQ(p->CreateWeaponObjects(1, c.slot, 1), 1);
        // Kept so that the replaced object can still be asked after the slot is refilled; codes
        // that return 0 must retire it too.
        cObj* old = p->mWeaponObj[1][c.slot * 2];
        ASSERT_NE(old, nullptr);
        EXPECT_EQ(p->CreateWeaponObjects(1, c.slot, c.code), c.result) << c.code;
        EXPECT_TRUE(old->IsRetired()) << c.code;
        int hooked = 0;
        for (int i = 0; i < 2; ++i) {
            const int entry = c.slot * 2 + i;
            EXPECT_EQ(IdAt(1, entry), c.ids[i]) << "code " << c.code << " object " << i;
            auto* weapon = AsTestWeapon(p->mWeaponObj[1][entry]);
            // An empty entry has no limb or bone to compare, and its zeros in the table are only
            // filler.
            if (weapon == nullptr)
                continue;
            EXPECT_EQ(weapon->variant, c.limbs[i]) << c.code;
            EXPECT_EQ(weapon->GetAttachParent(), p) << c.code;
            EXPECT_EQ(weapon->attachBone, c.bones[i]) << c.code;
            hooked += weapon->attached;
        }
        EXPECT_EQ(hooked, c.hooked) << c.code;
    }
}

TEST_F(WeaponObjectsTest, FootCodeNineEmptiesOnlyTheFootSlot)
{
    ASSERT_EQ(p->CreateWeaponObjects(0, 0, 0), 1);
    ASSERT_EQ(p->CreateWeaponObjects(0, 1, 0), 1);
    cObj* hand = p->mWeaponObj[0][0];
    // Returns 0 yet still has an effect: entries 2 and 3 are emptied while the hand entries stay
    // as they were.
    EXPECT_EQ(p->CreateWeaponObjects(0, 1, 9), 0);
    EXPECT_EQ(p->mWeaponObj[0][2], nullptr);
    EXPECT_EQ(p->mWeaponObj[0][3], nullptr);
    EXPECT_EQ(p->mWeaponObj[0][0], hand);
    EXPECT_FALSE(hand->IsRetired());
    // Valid sets are 0 to 2. A set outside that range must be turned away without touching the
    // existing objects.
    EXPECT_EQ(p->CreateWeaponObjects(3, 0, 0), 0) << "no fourth set";
    EXPECT_EQ(p->mWeaponObj[0][0], hand);
}

TEST_F(WeaponObjectsTest, RoomRulesReplaceTheObjects)
{
    struct cCase {
        int room;
        int substitution;
        bool chapterCleared;
        unsigned code;
        bool second;
        std::uint32_t id;
    };
    // With the substitution on, room 0x5a0 turns codes 7 and 13 into the objects of code 0 for the
    // costume's group; room 0x5b0 does not. Rooms 0x1b0 and 0x1c0 give code 0 the object of code
    // 10, 0x30031, until the chapter is cleared, and leave code 1 alone.
    const cCase cases[] = {
        {0x5a0, 1, false, 7, false, 0x30000}, {0x5a0, 1, false, 13, true, 0x30020},
        {0x5a0, 0, false, 7, false, 0x30004}, {0x5b0, 1, false, 7, false, 0x30004},
        {0x1b0, 0, false, 0, false, 0x30031}, {0x1c0, 0, false, 0, true, 0x30031},
        {0x1b0, 0, true, 0, false, 0x30000}, {0x1c0, 0, true, 0, true, 0x30020},
        {0x1b0, 0, false, 1, false, 0x30001},
    };
    for (const cCase& c : cases) {
        // Progress is reset before the row's own flags go in, so a chapter cleared for one row
        // does not count in the next.
        cGameProgress::Clear();
        if (c.chapterCleared)
            ChapterSetCleared(1, 0);
        gGameProgress.variantSwapActive = static_cast<std::uint32_t>(c.substitution);
        // The room must be entered before the objects are made, because the choice is taken at
        // creation.
        cWeaponWorld::EnterRoom(c.room);
        p->mCostumeId = c.second ? kSecondGroupCostume : 0x10000;
        EXPECT_EQ(p->CreateWeaponObjects(2, 0, c.code), 1);
        EXPECT_EQ(IdAt(2, 0), c.id) << std::hex << c.room << " code " << c.code;
    }
}

TEST_F(WeaponObjectsTest, AllSetsAreMadeWithoutRetiringTheEntries)
{
    cGameProgress::Clear();
    WeaponSetState& sets = gGameProgress.weaponSets;
    sets.SetWeapon(0, 0, 0);
    sets.SetWeapon(0, 1, 0);
    sets.SetWeapon(1, 0, 3);
    sets.SetWeapon(1, 1, 9);
    sets.SetWeapon(2, 0, 17);
    sets.SetWeapon(2, 1, 17);
    // Puts an object in the first set beforehand, to show that making all sets overwrites the
    // entry without retiring what it held.
    ASSERT_EQ(p->CreateWeaponObjects(0, 0, 1), 1);
    cObj* kept = p->mWeaponObj[0][0];
    p->CreateAllWeaponObjects();
    EXPECT_FALSE(kept->IsRetired()) << "the entries are emptied, not retired";
    // The player's array no longer points to this object, so the test retires it itself.
    kept->Retire();
    // One row per set, four entries each. Code 3 fills only the first entry of its slot and code 9
    // leaves the foot slot empty, so the second set ends up with a single object.
    const std::uint32_t expected[3][4] = {{0x30000, 0x30000, 0x30000, 0x30000},
                                          {0x3000b, kNone, kNone, kNone},
                                          {0x30032, 0x30032, 0x30032, 0x30032}};
    for (int set = 0; set < 3; ++set)
        for (int e = 0; e < 4; ++e)
            EXPECT_EQ(IdAt(set, e), expected[set][e]) << set << " " << e;
    // The query reads the active set and takes an entry index, so 2 is the first foot entry, left
    // empty by code 9.
    sets.activeSet = 1;
    EXPECT_EQ(p->GetSlotWeaponKind(0), 3) << "code 3's weapon";
    EXPECT_EQ(p->GetSlotWeaponKind(2), 0) << "an empty entry";
    sets.activeSet = 0;
    p->mWeaponObj[0][0] = nullptr;
    EXPECT_EQ(p->GetSlotWeaponKind(0), 0);
}

TEST_F(WeaponObjectsTest, AccessoryDisplaysFollowTheEquippedIds)
{
    struct cCase {
        int accessory;
        std::uint32_t id;
    };
    const cCase cases[] = {{1, 0x90360}, {6, 0x90368}, {10, 0x90365}, {12, 0x9036b}, {0, kNone}, {13, kNone}};
    // The displays load their models from the registry.
    for (const char* tag : {"it0360", "it0368", "it0365", "it036b"}) {
        const std::string t = tag;
        displayPacks.push_back(fixtures::BuildDat({{t + ".wmb", "wmb", demodata::WeaponPiecesModel(2, {{}}), false},
                                                   {t + ".wtb", "wtb", demodata::TextureImage(), false}}));
        // The file name is built from the low digits of the display's object id: 0x90360 loads
        // from it0360.dat.
        ASSERT_EQ(FileRegistry::Add(displayPacks.back().data(), static_cast<std::uint32_t>(displayPacks.back().size()),
                                    (t + ".dat").c_str()),
                  1);
    }
    for (const cCase& c : cases) {
        // Every row starts from a live display of accessory 1. The first row asks for the same
        // accessory again and still expects a new object; ids 0 and 13 expect the old one retired
        // with nothing in its place.
        gGameProgress.weaponSets.accessorySlots[1] = 1;
        p->CreateAccessoryObjects();
        cObj* before = p->mSetObj[1];
        ASSERT_NE(before, nullptr);
        gGameProgress.weaponSets.accessorySlots[1] = c.accessory;
        p->CreateAccessoryObjects();
        EXPECT_TRUE(before->IsRetired()) << c.accessory;
        const cObj* now = p->mSetObj[1];
        EXPECT_EQ(now != nullptr ? now->objId : kNone, c.id) << c.accessory;
        // The cast gives null for an empty slot as well, so the parent is checked only when there
        // is a display.
        if (const auto* g = dynamic_cast<const cGameObj*>(now)) {
            EXPECT_EQ(g->GetAttachParent(), p);
        }
        if (now != nullptr) {
            const it0360* display = AsAccessoryDisplay(p->mSetObj[1]);
            ASSERT_NE(display, nullptr) << c.accessory;
            EXPECT_EQ(display->accessorySlot, 1);
        }
    }
    // Index 3 has nothing to release and gives 0. Index 1 with a live display gives 1, retires the
    // object and clears the pointer.
    EXPECT_EQ(p->ReleaseAccessoryObject(3), 0);
    gGameProgress.weaponSets.accessorySlots[1] = 1;
    p->CreateAccessoryObjects();
    cObj* shown = p->mSetObj[1];
    EXPECT_EQ(p->ReleaseAccessoryObject(1), 1);
    EXPECT_TRUE(shown->IsRetired());
    EXPECT_EQ(p->mSetObj[1], nullptr);
}

} // namespace

namespace {

// The weapons' player hooks answer from the player's words: the power-up
// from the companion mode or accessory 11 outside a room battle, wp000e's
// mesh group from either hand-hide word.
TEST_F(WeaponObjectsTest, TheWeaponHooksReadThePowerUpAndTheHandHideWords)
{
    struct cCase {
        int mode;
        int accessory;
        int roomBattle;
        int powered;
    };
    // Companion mode powers up even in a room battle, while accessory 11 does so only outside one;
    // accessory 10 shows that other ids do not count.
    const cCase cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 11, 0, 1}, {0, 11, 1, 0}, {0, 10, 0, 0}};
    InstallPlayerWeaponHooks();
    cGameObj* before = gPlayer;
    // The hooks take no player argument, so the global pointer must name this player before they
    // are called; it is put back at the end.
    gPlayer = p;
    for (const cCase& c : cases) {
        p->mCompanionMode = c.mode;
        gGameProgress.weaponSets.accessorySlots[0] = c.accessory;
        p->challenge.mRoomBattleFlag = c.roomBattle;
        EXPECT_EQ(WeaponPlayer::PoweredUp(), c.powered) << c.mode << " " << c.accessory << " " << c.roomBattle;
        EXPECT_EQ(p->HasPowerUp(), c.powered);
    }
    EXPECT_EQ(WeaponPlayer::AltPropGroup(), 0);
    // Each word is set alone and cleared again, which shows that either one is enough to switch
    // the group.
    for (int word = 0; word < 2; ++word) {
        p->handHide[word] = 1;
        EXPECT_EQ(WeaponPlayer::AltPropGroup(), 1) << word;
        p->handHide[word] = 0;
    }
    p->mCompanionMode = 0;
    gGameProgress.weaponSets.accessorySlots[0] = 0;
    p->challenge.mRoomBattleFlag = 0;
    gPlayer = before;
    // Empty hooks replace the player's, so later tests do not call into a player that is gone.
    SetWeaponPlayerHooks({});
}

} // namespace
