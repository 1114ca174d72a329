// The choice prop es0027: its first mesh at the start, the selection by the
// first trigger bit in the order 0x20, 0x40, 0x10, 0x80, the meshes shown
// (selections 0 and 1 share mesh 0) and the values reported.

#include "ScenePropFixture.h"

#include "prop/es0027.h"

#include <vector>

namespace sceneprop_test {

namespace {

std::vector<int> ShownOf(cGameObj& o)
{
    std::vector<int> out;
    for (int m = 0; m < o.GetMeshCount(); ++m)
        if ((o.GetMesh(m)->GetFlags() & cModelMesh::kShown) != 0)
            out.push_back(m);
    return out;
}

using ChoicePropTest = ScenePropFixture;

} // namespace

TEST_F(ChoicePropTest, TheFirstTriggerBitInItsOrderPicksTheMeshAndTheValue)
{
    auto* p = MakeReady<es0027>(es0027::kId, 4);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ShownOf(*p), std::vector<int>{0});
    EXPECT_EQ(p->GetSelectionValue(), -1);
    const struct {
        std::uint32_t bits;
        int selection, mesh, value;
    } cases[] = {
        {0x20, 1, 0, 8},         {0x40, 2, 1, 6},         {0x10, 3, 2, 4},         {0x80, 4, 3, 10},
        {0x20 | 0x80, 1, 0, 8},  {0x40 | 0x10, 2, 1, 6},  {0x10 | 0x80, 3, 2, 4},  {0x01, 0, 0, -1},
        {0x00, 0, 0, -1},
    };
    for (const auto& c : cases) {
        es0027::TakeChoice(p, c.bits);
        EXPECT_EQ(p->selection, c.selection) << std::hex << c.bits;
        EXPECT_EQ(ShownOf(*p), std::vector<int>{c.mesh}) << std::hex << c.bits;
        EXPECT_EQ(es0027::GetChoiceValue(p), c.value) << std::hex << c.bits;
    }
    // Another object answers nothing.
    auto* other = MakeReady<cGameObj>(0xb0111, 4);
    ASSERT_NE(other, nullptr);
    es0027::TakeChoice(other, 0x20);
    EXPECT_EQ(es0027::GetChoiceValue(other), -1);
}

} // namespace sceneprop_test
