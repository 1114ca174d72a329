/*
 * Checks single bank objects directly, without going through the owner table. Register takes a
 * block and a name and draws records for the textures and models from pools counted across all
 * banks. Lookups on a bank answer from its own records, while the static Chained functions look
 * across banks. The records go back when the last use is released, so the tests watch the global
 * counters and release a bank before giving it another block.
 */
#include "EspFixtures.h"
#include "esp/EspBank.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using fixtures::PlaceholderWtb;
using esp_test::TexturesSpec;
using fixtures::Bytes;
using fixtures::BuildEf2;
using fixtures::Ef2Spec;

class EspBankTest : public esp_test::cBankTableTest {
protected:
    void SetUp() override
    {
        esp_test::cBankTableTest::SetUp();
        bank.Init();
    }

    // The bank keeps the address of the block and not a copy, so the bytes must stay alive and
    // unmoved while the bank is in use.
    const void* Register(EspBank& b, const Bytes& block, const char* name = "em0030", std::uint32_t owner = 0x20030)
    {
        return b.Register(owner, name, block.data(), block.size());
    }

    template <typename Rec>
    static int Length(const Rec* head)
    {
        int n = 0;
        for (; head != nullptr; head = head->next)
            ++n;
        return n;
    }

    EspBank bank;
};

TEST_F(EspBankTest, RegisterTakesTheBlockItsTexturesAndModels)
{
    Ef2Spec spec = TexturesSpec({7, 600});
    // Passing false leaves the txt file out of pack 4, which shows below as a null txt.data beside
    // a present wmb.
    spec.models = {{3, fixtures::SampleModelPack()}, {4, fixtures::SampleModelPack(false)}};
    const Bytes block = BuildEf2(spec);
    EXPECT_EQ(Register(bank, block), block.data());
    EXPECT_EQ(bank.IsUsed(), 1);
    EXPECT_EQ(bank.useCount, 1);
    EXPECT_EQ(bank.ownerId, 0x20030u);
    EXPECT_EQ(bank.data, block.data());
    EXPECT_EQ(Length(bank.textures), 2);
    EXPECT_EQ(Length(bank.models), 2);
    EXPECT_EQ(EspBank::TextureRecordsInUse(), 2);
    EXPECT_EQ(EspBank::ModelRecordsInUse(), 2);

    const EspTextureRec* texture = nullptr;
    ASSERT_EQ(bank.FindTexture(600, &texture), 1);
    EXPECT_EQ(texture->ownerId, 0x20030u);
    EXPECT_TRUE(texture->bank.IsBound());
    EXPECT_EQ(texture->bank.GetCount(), 1u);
    EXPECT_EQ(EspBank::ChainedTexture(600), nullptr); // numbers from 512 are not chained
    ASSERT_EQ(bank.FindTexture(7, &texture), 1);
    EXPECT_EQ(EspBank::ChainedTexture(7), texture);
    // A failed lookup clears the output, so the record found before does not linger in texture.
    EXPECT_EQ(bank.FindTexture(8, &texture), 0);
    EXPECT_EQ(texture, nullptr);

    const EspModelRec* model = nullptr;
    ASSERT_EQ(bank.FindModel(3, &model), 1);
    EXPECT_EQ(EspBank::ChainedModel(3), model);
    EXPECT_EQ(model->wmb.size, 40u);
    EXPECT_EQ(static_cast<const std::uint8_t*>(model->wmb.data)[0], 1);
    EXPECT_EQ(model->wtb.size, PlaceholderWtb().size());
    EXPECT_EQ(model->txt.size, 6u);
    ASSERT_EQ(bank.FindModel(4, &model), 1);
    EXPECT_EQ(model->txt.data, nullptr); // a missing file is absent
    EXPECT_NE(model->wmb.data, nullptr);

    bank.Release();
    EXPECT_EQ(bank.IsUsed(), 0);
    EXPECT_EQ(EspBank::TextureRecordsInUse(), 0);
    EXPECT_EQ(EspBank::ModelRecordsInUse(), 0);
    EXPECT_EQ(EspBank::ChainedTexture(7), nullptr);
    EXPECT_EQ(EspBank::ChainedModel(3), nullptr);
}

TEST_F(EspBankTest, EffectsByNumber)
{
    Ef2Spec spec = fixtures::SampleEf2Spec();
    // 255 sits just below 256, where the second table begins. With four entries, Entry(3) is the
    // last.
    spec.effects1.push_back(fixtures::SampleEffect(255, 4, 9));
    const Bytes block = BuildEf2(spec);
    Register(bank, block);
    Ef2::EffectDef def;
    ASSERT_EQ(bank.GetEffect(255, &def), 1);
    EXPECT_EQ(def.EntryCount(), 4);
    EXPECT_EQ(def.Entry(3).Type(), 9);
    ASSERT_EQ(bank.GetEffect(1, &def), 1);
    EXPECT_EQ(def.EntryCount(), 2);
    ASSERT_EQ(bank.GetEffectHigh(256, &def), 1); // key 0 of table 2
    EXPECT_EQ(def.EntryCount(), 1);
    EXPECT_EQ(def.Entry(0).Type(), 3);
    EXPECT_EQ(def.Entry(0).Emitter().ParamWords().U8(0), 1);
    // 257 means key 1 of the second table, which the sample lacks. The first table does have a
    // number 1, but it is not used instead.
    EXPECT_EQ(bank.GetEffectHigh(257, &def), 0);
    EXPECT_EQ(bank.GetEffect(0, &def), 0);
    EXPECT_FALSE(def);
}

TEST_F(EspBankTest, UseCountsAndOtherData)
{
    const Bytes block = BuildEf2(TexturesSpec({1}));
    const Bytes other = BuildEf2(TexturesSpec({2}));
    Register(bank, block);
    EXPECT_EQ(Register(bank, block), block.data()); // one more use
    // Register answers the block's address when it counts a use and null when it refuses, so of
    // these three calls two count.
    EXPECT_EQ(Register(bank, other), nullptr);      // the old data stays
    EXPECT_EQ(bank.useCount, 2);
    EXPECT_EQ(bank.data, block.data());
    EXPECT_EQ(EspBank::TextureRecordsInUse(), 1);

    EXPECT_EQ(bank.Release(), 1);
    EXPECT_EQ(bank.IsUsed(), 1);
    // The first of two releases only lowers the count; the texture record stays until the second.
    EXPECT_EQ(EspBank::TextureRecordsInUse(), 1);
    EXPECT_EQ(bank.Release(), 1);
    EXPECT_EQ(bank.IsUsed(), 0);
    // A bank not in use refuses a release: its count stays at 0.
    EXPECT_EQ(bank.Release(), 0);
    EXPECT_EQ(bank.useCount, 0);
}

TEST_F(EspBankTest, NameIsCopiedUpToItsTerminatorAndReadWithinTheField)
{
    const Bytes block = BuildEf2({});
    Register(bank, block, "abcdefgh");
    // The name may fill all eight bytes, so the field must be compared by length and not read as a
    // C string.
    EXPECT_EQ(std::memcmp(bank.name, "abcdefgh", 8), 0); // no terminator in the field
    EXPECT_EQ(bank.Name(), "abcdefgh");
    bank.Release();
    Register(bank, block, "em0030");
    // The copy ends with the terminator in byte 6, so byte 7 still holds the h of abcdefgh:
    // neither Release nor Register wipes the whole field.
    EXPECT_EQ(std::memcmp(bank.name, "em0030\0h", 8), 0);
    EXPECT_EQ(bank.Name(), "em0030");
    bank.Release();
    Register(bank, block, "longer-name");
    EXPECT_EQ(bank.Name(), "longer-n");
    bank.Release();
    EXPECT_EQ(Register(bank, block, ""), nullptr); // an empty name would not mark the bank used
    EXPECT_EQ(bank.IsUsed(), 0);
}

TEST_F(EspBankTest, RefusedBlocksAndUnbindableTexturesLeaveNoRecords)
{
    const Bytes empty = BuildEf2({});
    EXPECT_EQ(Register(bank, empty), empty.data());
    EXPECT_EQ(EspBank::TextureRecordsInUse(), 0); // no textures, no records
    bank.Release();

    Bytes cut = BuildEf2(TexturesSpec({1}));
    // One missing byte at the end refuses the whole block, and nothing is left half registered.
    cut.resize(cut.size() - 1);
    EXPECT_EQ(Register(bank, cut), nullptr);
    EXPECT_EQ(bank.IsUsed(), 0);
    EXPECT_EQ(EspBank::TextureRecordsInUse(), 0);

    Ef2Spec spec = TexturesSpec({1, 3});
    // Texture 2 goes between 1 and 3 to show that a failed bind skips only that texture: 3 is
    // still registered, which makes two records.
    spec.textures.insert(spec.textures.begin() + 1,
                         {2, fixtures::WtbWriter({{{}, kWtbFlagNotOwned}}).bytes}); // cannot be bound
    const Bytes block = BuildEf2(spec);
    Register(bank, block);
    const EspTextureRec* texture = nullptr;
    EXPECT_EQ(bank.FindTexture(2, &texture), 0);
    EXPECT_EQ(bank.FindTexture(3, &texture), 1);
    EXPECT_EQ(EspBank::TextureRecordsInUse(), 2);
    EXPECT_EQ(EspBank::ChainedTexture(2), nullptr);
}

TEST_F(EspBankTest, TheTexturePoolHoldsOneThousandAndTwentyFourRecords)
{
    // Numbers 0 to 999 and 2000 to 2024 ask for 1025 records. The pool gives 1000 to the first
    // bank and 24 to the second, so 2024, the last in the list, goes without.
    std::vector<std::uint32_t> many(1000), few(25);
    for (std::uint32_t i = 0; i < 1000; ++i)
        many[i] = i;
    for (std::uint32_t i = 0; i < 25; ++i)
        few[i] = 2000 + i;
    const Bytes a = BuildEf2(TexturesSpec(many)), b = BuildEf2(TexturesSpec(few)), c = BuildEf2(TexturesSpec({5}));
    EspBank second, third;
    second.Init();
    third.Init();
    Register(bank, a);
    Register(second, b, "second", 0x20040);
    EXPECT_EQ(EspBank::TextureRecordsInUse(), 1024);
    EXPECT_EQ(Length(second.textures), 24); // the 1,025th is not registered
    const EspTextureRec* texture = nullptr;
    EXPECT_EQ(second.FindTexture(2024, &texture), 0);
    Register(third, c, "third", 0x20050);
    EXPECT_EQ(Length(third.textures), 0);

    // Released records are taken again, the cursor wrapping round.
    bank.Release();
    // Registering the same block in a bank still in use would only count a use and look for no
    // records, so third is released first.
    third.Release();
    Register(third, c, "third", 0x20050);
    EXPECT_EQ(third.FindTexture(5, &texture), 1);
    // The 24 records of second and the new one of third remain.
    EXPECT_EQ(EspBank::TextureRecordsInUse(), 25);
}

TEST_F(EspBankTest, BindTakesTheBlockWithoutAUseOrRecords)
{
    const Bytes block = BuildEf2(TexturesSpec({1}));
    bank.Bind(0x20030, "bound", block.data(), block.size());
    EXPECT_EQ(bank.IsUsed(), 1);
    EXPECT_EQ(bank.useCount, 0);
    EXPECT_EQ(bank.textures, nullptr);
    EXPECT_EQ(EspBank::TextureRecordsInUse(), 0);
    // A bound bank's first release frees it.
    EXPECT_EQ(bank.Release(), 1);
    EXPECT_EQ(bank.IsUsed(), 0);

    Register(bank, block);
    const Bytes other = BuildEf2({});
    // Overwriting a bank in use would lose its list of records, so data, name and list must all be
    // unchanged.
    bank.Bind(0x20040, "other", other.data(), other.size()); // a bank in use is left alone
    EXPECT_EQ(bank.data, block.data());
    EXPECT_EQ(bank.Name(), "em0030");
    EXPECT_EQ(Length(bank.textures), 1);
}

} // namespace
