/*
 * Checks the shader cost display's tables, its search from a shader to a colour, the colour it
 * picks from cost and options, and its instruction count of a shader token stream. The tests steer
 * ShaderCostLookup and ShaderCostColour by writing mode, subMode, cursor and options into the
 * state that ShaderCostView returns. That state is shared by the process, so the fixture runs
 * ShaderCostInit before and after each test. The instruction count needs none of it and runs
 * without the fixture.
 */
#include "debug/ShaderCost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {

class ShaderCostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ShaderCostInit(), 1);
        // The hit count and the cursors run on for the process (Init leaves
        // them): each test counts and moves from nothing.
        ShaderCostView().hits = 0;
        std::fill(std::begin(ShaderCostView().cursor), std::end(ShaderCostView().cursor), 0);
    }
    void TearDown() override { ShaderCostInit(); }
};

TEST_F(ShaderCostTest, TheTablesListTheFamiliesByTheirNames)
{
    const char* prefixes[kShaderCostStaticTables] = {"g_ShaderBgs", "g_ShaderVtx", "g_ShaderObs", "g_ShaderEtc",
                                                     "g_ShaderEfs"};
    for (int t = 0; t < kShaderCostStaticTables; ++t) {
        const cShaderCostEntry* table = ShaderCostTable(t);
        ASSERT_NE(table, nullptr);
        // Each static table must hold something, because its first entry is read next. The size
        // leaves out the closing entry, so indexing the table with it lands on the null shader.
        ASSERT_GT(ShaderCostView().sizes[t], 0) << t;
        EXPECT_EQ(std::strncmp(table[0].name, prefixes[t], std::strlen(prefixes[t])), 0) << table[0].name;
        EXPECT_EQ(table[ShaderCostView().sizes[t]].shader, nullptr) << "a null shader ends table " << t;
    }
    EXPECT_STREQ(ShaderCostTable(0)[0].name, "g_ShaderBgs00_XXXXX");
    EXPECT_EQ(ShaderCostTable(0)[0].colour, kShaderCostAuto);
    EXPECT_EQ(ShaderCostTable(3)[0].colour, kShaderCostMagenta) << ShaderCostTable(3)[0].name;
    // No shader twice, and none of the tables among the others.
    for (int t = 0; t < kShaderCostTables; ++t)
        for (const cShaderCostEntry* a = ShaderCostTable(t); a->shader != nullptr; ++a)
            for (int u = t; u < kShaderCostTables; ++u)
                for (const cShaderCostEntry* b = u == t ? a + 1 : ShaderCostTable(u); b->shader != nullptr; ++b)
                    ASSERT_NE(a->shader, b->shader) << a->name << " and " << b->name;
    EXPECT_EQ(ShaderCostTable(6), nullptr);
}

// Tables 0 and 2 are walked whole, since a single match would show that mode 6 reads them. For 1,
// 3 and 4 one entry each is enough. A found entry comes back with a worked-out colour, so
// kShaderCostAuto as a result means not found.
TEST_F(ShaderCostTest, ModeSixSearchesTablesOneThreeFourAndFive)
{
    cShaderCostState& view = ShaderCostView();
    view.mode = 6;
    for (int t : {0, 2})
        for (const cShaderCostEntry* e = ShaderCostTable(t); e->shader != nullptr; ++e)
            ASSERT_EQ(ShaderCostLookup(e->shader), kShaderCostAuto) << e->name;
    // A miss does not count as a hit, so the three finds below bring the count to exactly 3.
    EXPECT_EQ(view.hits, 0);
    for (int t : {1, 3, 4})
        EXPECT_NE(ShaderCostLookup(ShaderCostTable(t)[0].shader), kShaderCostAuto) << t;
    EXPECT_EQ(view.hits, 3);
    // Mode 0 finds entries of table 0. With subMode 1 only the entry under cursor[0] matches, and
    // with subMode 2 not even that one does.
    view.mode = 0;
    EXPECT_NE(ShaderCostLookup(ShaderCostTable(0)[1].shader), kShaderCostAuto);
    view.subMode = 1;
    view.cursor[0] = 1;
    EXPECT_EQ(ShaderCostLookup(ShaderCostTable(0)[0].shader), kShaderCostAuto) << "only the cursor's entry";
    EXPECT_NE(ShaderCostLookup(ShaderCostTable(0)[1].shader), kShaderCostAuto);
    view.subMode = 2;
    EXPECT_EQ(ShaderCostLookup(ShaderCostTable(0)[1].shader), kShaderCostAuto);
    // Null is also the shader of the entry that ends a table, so a search for it must not match
    // that entry.
    EXPECT_EQ(ShaderCostLookup(nullptr), kShaderCostAuto);
}

TEST_F(ShaderCostTest, ColoursFollowTheCostAndTheOptions)
{
    constexpr std::uint32_t W = 0xFFFFFFFF, B = 0xFF0000FF, G = 0xFF00FF00, Y = 0xFFFFFF00, R = 0xFFFF0000,
                            K = 0xFF000000, M = kShaderCostMagenta;
    struct cCase {
        std::uint32_t cost;
        // auto: no option, 0x20; magenta: no option, 0x10, 0x10 | 0x20
        std::uint32_t autoPlain, autoBlack, magentaPlain, magentaByCost, magentaBoth;
    };
    // The costs sit on both sides of the band edges: 19 is blue and 20 green, 39 green and 40
    // yellow, 49 yellow and 50 red. At 69 an entry is red under either option, and only from 70
    // can it turn black.
    const cCase cases[] = {
        {0, W, W, M, W, W},  {19, B, B, M, B, B}, {20, G, G, M, G, G}, {39, G, G, M, G, G}, {40, Y, Y, M, Y, Y},
        {49, Y, Y, M, Y, Y}, {50, R, R, M, R, R}, {69, R, R, M, R, R}, {70, R, K, M, K, K},
    };
    cShaderCostState& view = ShaderCostView();
    for (const cCase& c : cases) {
        const cShaderCostEntry automatic{"a", nullptr, kShaderCostAuto, c.cost};
        const cShaderCostEntry magenta{"m", nullptr, kShaderCostMagenta, c.cost};
        // Neither automatic nor magenta: an entry with its own colour gets it back at every cost
        // in the table.
        const cShaderCostEntry fixed{"f", nullptr, 0xFF123456u, c.cost};
        view.options = 0;
        EXPECT_EQ(ShaderCostColour(automatic), c.autoPlain) << c.cost;
        EXPECT_EQ(ShaderCostColour(magenta), c.magentaPlain) << c.cost;
        EXPECT_EQ(ShaderCostColour(fixed), 0xFF123456u);
        view.options = kShaderCostBlackFrom70;
        EXPECT_EQ(ShaderCostColour(automatic), c.autoBlack) << c.cost;
        EXPECT_EQ(ShaderCostColour(magenta), c.magentaPlain) << c.cost;
        // With this option alone a magenta entry of cost 70 is already black, while an automatic
        // one stays red until the black option is set as well.
        view.options = kShaderCostMagentaByCost;
        EXPECT_EQ(ShaderCostColour(automatic), c.autoPlain) << c.cost;
        EXPECT_EQ(ShaderCostColour(magenta), c.magentaByCost) << c.cost;
        view.options = kShaderCostMagentaByCost | kShaderCostBlackFrom70;
        EXPECT_EQ(ShaderCostColour(magenta), c.magentaBoth) << c.cost;
        EXPECT_EQ(ShaderCostColour(automatic), c.autoBlack) << c.cost;
    }
}

TEST(ShaderCostCount, InstructionsLeaveOutCommentsDeclarationsAndDefinitions)
{
    // An instruction token holds the number of words after it in bits 24 to 27 (0x05000051 is
    // followed by five), a comment token in its upper half (0x0002FFFE by two). The walk has to
    // step by these lengths, or operands would be taken for instructions. The mov starts at index
    // 13 and ends at 15, so a blob of 15 words stops inside it: the mov is counted, the add is
    // not.
    const std::uint32_t tokens[] = {
        0xFFFF0300,                                   // ps_3_0
        0x0002FFFE, 0x42415443, 0,                   // a comment of two words
        0x0200001F, 0x80000000, 0x900F0000,          // dcl
        0x05000051, 0xA00F0000, 0, 0, 0, 0,          // def
        0x02000001, 0x800F0800, 0x90E40000,          // mov
        0x03000002, 0x800F0000, 0x80E40000, 0xA0E40000, // add
        0x0000FFFF,
    };
    EXPECT_EQ(ShaderCostInstructions(tokens, sizeof tokens / sizeof tokens[0]), 2);
    // A length that runs off the blob stops the count.
    EXPECT_EQ(ShaderCostInstructions(tokens, 15), 1);
    EXPECT_EQ(ShaderCostInstructions(nullptr, 0), 0);
}

} // namespace
