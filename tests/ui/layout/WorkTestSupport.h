#pragma once
// Layout objects over fixture nodes: a node written by IddWriter into a
// layout of one scene and filled into a node record; an object bound to it;
// and the pattern cache (the game heaps, the graphics layer on the
// reference backend for the texture banks, IdDataManager) for the tests
// that bind patterns from layouts registered from memory.

#include "fixtures/IddWriter.h"
#include "hw/graphic/GraphicFixture.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeapLayout.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/cIdWorkBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace work_test {

// A node in a scene of its own; `patterns` and `bank` make the layout one
// the cache can bind.
struct cNode {
    fixtures::IddImage image;
    IdNodeRecord record;

    explicit cNode(const fixtures::IddNode& node, std::vector<fixtures::IddPattern> patterns = {},
                   fixtures::Bytes bank = {})
    {
        fixtures::IddSpec spec;
        spec.textureBank = std::move(bank);
        spec.patterns = std::move(patterns);
        spec.scenes = {{1, {node}, {}}};
        image = fixtures::WriteIdd(spec);
        record.Clear();
        record.Fill(image.bytes.data() + image.nodes[0][0], 1);
    }
};

// A node with the given blocks (A to H, absent when not given).
inline fixtures::IddNode NodeWith(std::initializer_list<std::pair<int, fixtures::Bytes>> blocks, std::uint32_t flags = 0)
{
    fixtures::IddNode n;
    n.number = 1;
    n.flags = flags;
    for (const auto& [b, image] : blocks)
        n.blocks[b] = image;
    return n;
}

// An object alive, bound to the record and stopped, as the manager leaves
// it before its first frame.
inline std::unique_ptr<cIdWorkBase> Bound(IdNodeRecord& record, int kind = 6, int number = 1)
{
    auto w = std::make_unique<cIdWorkBase>();
    w->lifeFlags |= cIdWorkBase::kAlive;
    w->SetIds(kind, number, 1);
    EXPECT_EQ(w->BindNode(&record), 1);
    w->SetPlayMode(cIdWorkBase::kStop);
    return w;
}

// A pattern of `cells` cells numbered 0.. on texture 0, each a tenth wide.
inline fixtures::IddPattern Pattern(std::uint16_t id, int cells)
{
    fixtures::IddPattern p{id, {}};
    for (int c = 0; c < cells; ++c)
        p.cells.push_back({static_cast<std::uint8_t>(c), 0, 0.1f * c, 0.0f, 0.1f * (c + 1), 1.0f});
    return p;
}

class cPatternCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Hw::InitHeaps(), 1);
        graphics = std::make_unique<graphic_test::cGraphicFixture>();
        ASSERT_EQ(IdDataManager::Startup(), 1);
        gRandom.SetSeed(12345);
    }
    void TearDown() override
    {
        IdDataManager::Shutdown();
        graphics.reset();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
    }
    // A layout of the given patterns over a bank of 256 x 128 and 64 x 64,
    // registered as (kind, number); its entry.
    IdDataEntry* AddLayout(int kind, int number, std::vector<fixtures::IddPattern> patterns)
    {
        fixtures::IddSpec spec;
        spec.textureBank = fixtures::IddTestBank({{256, 128}, {64, 64}});
        spec.patterns = std::move(patterns);
        spec.scenes = {{1, {}, {}}};
        files.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
        EXPECT_EQ(IdDataManager::RegisterData(kind, number, files.back()->data(), files.back()->size()), 1);
        return IdDataManager::Get(kind, number);
    }

    std::unique_ptr<graphic_test::cGraphicFixture> graphics;
    std::vector<std::unique_ptr<fixtures::Bytes>> files;
};

} // namespace work_test
