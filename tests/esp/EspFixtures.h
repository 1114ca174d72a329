#pragma once
// Effect blocks for the effect tests: small texture banks and model packs,
// entries and effects, and a bank table started over the texture bank
// table on a heap of its own (no device: the textures are placeholders).

#include "esp/EspBankTable.h"
#include "fixtures/DatWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/WtbWriter.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace esp_test {

using fixtures::Bytes;

// A bank of one texture that binds without a device.
inline Bytes PlaceholderWtb()
{
    return fixtures::WtbWriter({{{}, kWtbFlagNoTexture}}).bytes;
}

inline Bytes ModelPack(bool withTxt = true)
{
    std::vector<fixtures::DatMember> members = {{"m.wmb", "wmb", Bytes(40, 1)}, {"m.wtb", "wtb", PlaceholderWtb()}};
    if (withTxt)
        members.push_back({"m.txt", "txt", Bytes(6, 't')});
    return fixtures::BuildDat(members);
}

inline fixtures::Ef2Entry Entry(std::uint16_t type)
{
    fixtures::Ef2Entry e;
    fixtures::SetLE(e.fields, 0, type, 2);
    return e;
}

inline fixtures::Ef2Effect Effect(std::uint32_t key, int entries, std::uint16_t type = 0)
{
    fixtures::Ef2Effect effect{key, {}};
    for (int i = 0; i < entries; ++i)
        effect.entries.push_back(Entry(type));
    return effect;
}

// Textures (placeholders) under the given numbers and nothing else.
inline fixtures::Ef2Spec TexturesSpec(const std::vector<std::uint32_t>& numbers)
{
    fixtures::Ef2Spec spec;
    for (std::uint32_t n : numbers)
        spec.textures.push_back({n, PlaceholderWtb()});
    return spec;
}

// The manager's bank side started, and a texture bank table for it.
class cBankTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(heap_.Create(4 << 20), 1);
        ASSERT_TRUE(TextureBankTable::Startup(&heap_));
        EspManager::Init();
    }
    void TearDown() override
    {
        EspManager::Shutdown();
        TextureBankTable::ReleaseAll();
        heap_.Destroy();
    }

    // Registers under owner; the block must outlive the bank.
    const Bytes& Register(std::uint32_t owner, const char* name, const fixtures::Ef2Spec& spec)
    {
        blocks_.push_back(std::make_unique<Bytes>(fixtures::BuildEf2(spec)));
        EspManager::RegisterBank(owner, name, blocks_.back()->data(), blocks_.back()->size());
        return *blocks_.back();
    }

private:
    Hw::cHeapSystem heap_;
    std::vector<std::unique_ptr<Bytes>> blocks_;
};

} // namespace esp_test
