/*
 * Checks the table that gives each sound owner a bank and a list of cues, and the calls that play
 * from it. Entries are found by owner id or by index, and both ways follow redirects that depend
 * on the player variant and the weapon set. A third lookup also takes an object's id into account.
 * The fixture records the resulting sound calls and installs a hook that reads an object's id from
 * its first word, so a plain integer can serve as an object.
 */
#include "ProgressTestSupport.h"

#include "obj/OwnerSoundTable.h"
#include "sound/SoundApi.h"

#include <cstring>
#include <vector>

namespace {

class OwnerSoundTest : public ProgressTest {
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        // Captures this fixture, so TearDown must remove it before calls is destroyed.
        SoundSetSeObserver([this](const SoundSeCall& c) { calls.push_back(c); });
        SetOwnerSoundObjectIdHook([](const void* object) { return *static_cast<const std::uint32_t*>(object); });
    }
    void TearDown() override
    {
        SoundSetSeObserver({});
        SetOwnerSoundObjectIdHook(nullptr);
        ProgressTest::TearDown();
    }
    std::vector<SoundSeCall> calls;
};

TEST_F(OwnerSoundTest, TableHoldsItsOwnersAndTellingRows)
{
    const OwnerSounds* core = FindOwnerSounds(kCoreSoundOwner);
    ASSERT_NE(core, nullptr);
    EXPECT_STREQ(core->bankName, "core");
    EXPECT_EQ(core->count, 36);
    const std::uint32_t coreCues[] = {0, 1, 7, 8, 4};
    // Position and cue number are different things: index 2 is cue 7 and index 4 is cue 4.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(core->cues[i].cue, coreCues[i]);
    const OwnerSounds* player = FindOwnerSounds(0x10010);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->cues[7].cue, 20u);
    EXPECT_EQ(player->cues[9].cue, 22u);
    EXPECT_EQ(GetOwnerSoundsByIndex(31)->ownerId, 1);
    EXPECT_STREQ(GetOwnerSoundsByIndex(31)->bankName, "r110");
    EXPECT_EQ(GetOwnerSoundsByIndex(49)->cues[0].flag, 1u);
    // Shared lists.
    EXPECT_EQ(FindOwnerSounds(0x30009)->cues, GetOwnerSoundsByIndex(106)->cues);
    // Cues are compared by address here and above, so the entries must share one array; equal
    // copies would fail.
    EXPECT_EQ(FindOwnerSounds(0x10000)->cues, GetOwnerSoundsByIndex(99)->cues);
    for (int i = 0; i < kOwnerSoundEntries; ++i)
        ASSERT_GT(OwnerSoundTable[i].count, 0) << i;
    EXPECT_EQ(GetOwnerSoundsByIndex(116), nullptr);
    EXPECT_EQ(GetOwnerSoundsByIndex(-1), nullptr);
}

TEST_F(OwnerSoundTest, PlaysTheNthCueAndNothingPastTheList)
{
    EXPECT_NE(PlayCoreSeByIndex(2, nullptr), 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, SoundSeCall::kPlay);
    EXPECT_EQ(calls[0].bank, "core");
    EXPECT_EQ(calls[0].cue, 7);
    // The core list has 36 cues, so 36 is the first index past it. A refused index or an unknown
    // owner returns 0 and makes no sound call, which keeps calls at one.
    EXPECT_EQ(PlaySeByOwner(36, kCoreSoundOwner, nullptr), 0);
    EXPECT_EQ(PlaySeByOwner(-1, kCoreSoundOwner, nullptr), 0);
    EXPECT_EQ(PlaySeByOwner(0, 0x7777, nullptr), 0);
    EXPECT_EQ(calls.size(), 1u);
    const std::uint32_t id = 0x10010;
    // The id hook reads the object's first word; the recorder keeps the pointer.
    PlaySeByOwner(8, 0x10010, reinterpret_cast<const cObj*>(&id));
    EXPECT_EQ(calls.back().kind, SoundSeCall::kPlayOnObject);
    // Index 8 lies between the player's cues 20 at index 7 and 22 at index 9.
    EXPECT_EQ(calls.back().cue, 21);
    D3DXVECTOR4 at(1.0f, 2.0f, 3.0f, 1.0f);
    PlayCoreSeByIndexAt(3, &at);
    EXPECT_EQ(calls.back().kind, SoundSeCall::kPlayAt);
    EXPECT_FLOAT_EQ(calls.back().parameter, -1.0f);
    EXPECT_FLOAT_EQ(calls.back().position.y, 2.0f);
}

TEST_F(OwnerSoundTest, VariantsRedirect)
{
    cGameProgress::SetVariant(20);
    EXPECT_STREQ(FindOwnerSounds(0x10000)->bankName, "pl0020");
    EXPECT_STREQ(GetOwnerSoundsByIndex(8)->bankName, "pl0020");
    // The bank's number need not equal the variant's: 20 gives pl0020, but 31 gives pl0023.
    cGameProgress::SetVariant(31);
    EXPECT_STREQ(FindOwnerSounds(0x10000)->bankName, "pl0023");
    EXPECT_STREQ(GetOwnerSoundsByIndex(8)->bankName, "pl0023");
    // Variant 31 is still set here, and the weapon is changed on top of it.
    g.weaponSets.SetWeapon(0, 0, 16);
    EXPECT_STREQ(FindOwnerSounds(0x30009)->bankName, "wp0033");
    EXPECT_STREQ(GetOwnerSoundsByIndex(96)->bankName, "wp0033");

    struct cCase {
        std::uint32_t objectId;
        std::int32_t owner;
        const char* bank;
    };
    // The object's id can override its owner: 0x200d4 and 0x200d5 both pass owner 0x20300, but
    // only the first gets em0300.
    const cCase cases[] = {
        {0x200d4, 0x20300, "em0300"}, {0x200d5, 0x20300, "em00d0"}, {0x200b3, 0x20100, "em00b0"},
        {0x20510, 0x20500, "em0510"}, {0x200e1, 0x20400, "em0400"}, {0x200c0, 0x20010, "em0010"},
    };
    for (const cCase& c : cases)
        EXPECT_STREQ(FindOwnerSoundsForObjectId(&c.objectId, c.owner)->bankName, c.bank) << std::hex << c.objectId;
    // Without an object id the result is null, even for an owner used in the table above.
    EXPECT_EQ(FindOwnerSoundsForObjectId(nullptr, 0x20300), nullptr);
    const std::uint32_t variant = 0x200c2;
    EXPECT_STREQ(FindOwnerSoundsForObject(&variant, 6)->bankName, "em00c0");
}

} // namespace
