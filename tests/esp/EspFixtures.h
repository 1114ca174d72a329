#pragma once
// The bank table of the effect tests, started over the texture bank table
// on a heap of its own (no device: the textures are placeholders).

#include "esp/EspBankTable.h"
#include "fixtures/SampleEf2.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace esp_test {

using fixtures::Bytes;
using fixtures::PlaceholderWtb;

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
