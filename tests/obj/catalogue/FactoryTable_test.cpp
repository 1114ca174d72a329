// The factory table as the catalogues fill it: its parts and counts, the
// lookup rules and fall-backs, the index against the linear scan, and the
// classes that ids share.

#include "CatalogueSupport.h"
#include "obj/catalogue/ObjClassNames.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using cattest::AllRows;

// Rows per kind and category.
struct cKindCounts {
    // The id's upper 16 bits: 0x50058 is of kind 5.
    std::uint32_t kind;
    std::map<int, int> categories;
};

// Each entry maps a category to its number of rows. Whole maps are compared, so a row added,
// removed or moved to another category needs a change here and in the totals below. The kind 0xb
// counts add up to 165, the size of part 2; kind 4 has the 3 rows of part 3 and kind 0xffff the
// single row of part 4.
const cKindCounts kCounts[] = {
    {0x0, {{9, 2}}},
    {0x1, {{1, 59}, {2, 6}, {3, 11}, {4, 27}, {5, 2}}},
    {0x2, {{3, 64}, {4, 59}, {5, 19}, {7, 1}, {8, 4}, {9, 1}, {11, 2}}},
    {0x3, {{3, 49}, {4, 9}, {7, 54}, {8, 5}, {10, 6}}},
    {0x4, {{1, 3}}},
    {0x5, {{1, 92}, {2, 1}, {3, 10}, {4, 1}, {9, 435}, {10, 94}, {11, 12}}},
    {0x6, {{1, 32}, {3, 3}, {4, 20}, {9, 113}, {10, 9}}},
    {0x7, {{1, 1}}},
    {0x9, {{3, 12}, {9, 46}}},
    {0xa, {{1, 84}, {3, 50}, {4, 19}, {9, 105}}},
    {0xb, {{0, 1}, {3, 2}, {4, 17}, {5, 6}, {7, 2}, {8, 3}, {9, 106}, {10, 28}}},
    {0xc, {{1, 85}, {4, 1}, {9, 60}, {10, 9}}},
    {0xd, {{9, 5}}},
    {0x10, {{9, 1}, {10, 2}}},
    {0xffff, {{9, 1}}},
};

TEST(FactoryTable, PartsKindsAndCategoriesHaveTheirCounts)
{
    // Parts are numbered from 1. The numbers just outside, 0 and 5, give an empty part instead of
    // failing.
    EXPECT_EQ(ObjFactoryPart(1).size(), 1682u);
    EXPECT_EQ(ObjFactoryPart(2).size(), 165u);
    EXPECT_EQ(ObjFactoryPart(3).size(), 3u);
    EXPECT_EQ(ObjFactoryPart(4).size(), 1u);
    EXPECT_TRUE(ObjFactoryPart(0).empty());
    EXPECT_TRUE(ObjFactoryPart(5).empty());

    std::map<std::uint32_t, std::map<int, int>> byKind;
    std::map<int, int> byCategory;
    for (const ObjFactoryRow* r : AllRows()) {
        const ObjFactoryRow& row = *r;
        ++byKind[row.id >> 16][row.category];
        ++byCategory[row.category];
        EXPECT_NE(row.create, nullptr) << std::hex << row.id;
        EXPECT_NE(ObjFactoryClassOf(row), nullptr) << std::hex << row.id;
    }
    for (const cKindCounts& k : kCounts)
        EXPECT_EQ(byKind[k.kind], k.categories) << "kind " << std::hex << k.kind;
    // The loop above looks only at kinds listed in kCounts; comparing the sizes catches a kind
    // that the table has and the list lacks.
    EXPECT_EQ(byKind.size(), std::size(kCounts));
    // The same rows summed over the kinds. The counts add up to 1851, which is 1682 + 165 + 3 + 1
    // from the parts.
    const std::map<int, int> categories = {{0, 1},   {1, 356}, {2, 7},  {3, 201}, {4, 153}, {5, 27},
                                           {7, 57},  {8, 12},  {9, 875}, {10, 148}, {11, 14}};
    EXPECT_EQ(byCategory, categories);
    // Part 2 holds kind 0xb and nothing else, and part 1 holds neither 0xb nor 4. A row put in the
    // wrong part fails here even if the totals still agree.
    for (const ObjFactoryRow& row : ObjFactoryPart(2))
        EXPECT_EQ(row.id >> 16, 0xbu);
    for (const ObjFactoryRow& row : ObjFactoryPart(1)) {
        EXPECT_NE(row.id >> 16, 0xbu);
        EXPECT_NE(row.id >> 16, 0x4u);
    }
}

// Goes through the lookup, so an id without a row gives the class of its fall-back row, and a
// repeated id that of its first row.
const ObjClass* ClassOf(std::uint32_t id)
{
    return ObjFactoryClassOf(ObjFactoryLookup(id));
}

TEST(FactoryTable, LookupsFollowTheSectionsAndFallBacks)
{
    const ObjFactoryRow& def = ObjFactoryPart(4)[0];
    // Kind 0xb ids without a row end at the last row of part 2, so a new row belongs before it.
    const ObjFactoryRow& propFallback = ObjFactoryPart(2).back();
    struct cCase {
        std::uint32_t id;
        const ObjFactoryRow* row; // null: checked by class
        const char* className;
        int category;
    };
    // Kind 4 ids ignore their low 12 bits: 0x41234 reaches bg1000 like 0x41000, while 0x43000
    // matches no row and takes the default. Default class does not mean default row: 0x60030 has
    // that class under category 1, where the default row has 9.
    const cCase cases[] = {
        {0x2FFFF, &def, "kDefaultClass", 9},
        {0x120000, &def, "kDefaultClass", 9},
        {0xFFFFFFFF, &def, "kDefaultClass", 9},
        {0xB0012, &propFallback, "cScenePropPlain", 9},
        {0xBFFFF, &propFallback, "cScenePropPlain", 9},
        {0x40005, nullptr, "bg0000", 1},
        {0x40FFF, nullptr, "bg0000", 1},
        {0x41000, nullptr, "bg1000", 1},
        {0x41234, nullptr, "bg1000", 1},
        {0x41FFF, nullptr, "bg1000", 1},
        {0x42ABC, nullptr, "bg2000", 1},
        {0x43000, &def, "kDefaultClass", 9},
        {0x4F000, &def, "kDefaultClass", 9},
        {0x50058, nullptr, "gm0058", 9},
        {0xB0095, nullptr, "es0095", 9},
        {0xB0000, nullptr, "es0000", 9},
        {0xB0057, nullptr, "cScenePropPlain", 9},
        {0x60030, nullptr, "kDefaultClass", 1},
        {0x60093, nullptr, "kDefaultClass", 10},
        {0x50115, nullptr, "cScenePropPlain", 9},
        {0xB032A, nullptr, "kDefaultClass", 9},
        {0xA001F, nullptr, "id1000", 9},
        {0x90001, nullptr, "cItemPickupClass", 9},
    };
    for (const cCase& c : cases) {
        const ObjFactoryRow& row = ObjFactoryLookup(c.id);
        // Rows are compared by address, which tells a real fall-back from another row with the
        // same class and category.
        if (c.row != nullptr) {
            EXPECT_EQ(&row, c.row) << std::hex << c.id;
        }
        ASSERT_NE(ClassOf(c.id), nullptr) << std::hex << c.id;
        EXPECT_STREQ(ClassOf(c.id)->name, c.className) << std::hex << c.id;
        EXPECT_EQ(row.category, c.category) << std::hex << c.id;
        EXPECT_EQ(ObjFactoryCategory(c.id), c.category) << std::hex << c.id;
    }
    // A repeated id reaches its first row.
    int gm0058Rows = 0;
    for (const ObjFactoryRow& row : ObjFactoryPart(1))
        gm0058Rows += row.id == 0x50058 ? 1 : 0;
    EXPECT_EQ(gm0058Rows, 2);
    EXPECT_NE(ClassOf(0x50058), &ObjClasses::kDefaultClass);
}

TEST(FactoryTable, IndexAgreesWithTheLinearScanEverywhere)
{
    std::vector<std::uint32_t> ids;
    // Each row's id is tried with both neighbours, where an index is likeliest to be off by one.
    // Adding 0xFFFFFFFF wraps to minus one: 0x50058 becomes 0x50057.
    for (const ObjFactoryRow* row : AllRows())
        for (std::uint32_t d : {0u, 1u, 0xFFFFFFFFu})
            ids.push_back(row->id + d);
    std::mt19937 rng(1234);
    std::uniform_int_distribution<std::uint32_t> any;
    // Covers kinds 0 to 0x10. A draw from the full 32 bits lands in this range about once in 3855
    // times, so alone it would test little but the default row.
    std::uniform_int_distribution<std::uint32_t> low(0, 0x10FFFF);
    for (int i = 0; i < 10000; ++i)
        ids.push_back(i % 2 == 0 ? any(rng) : low(rng));
    for (std::uint32_t id : ids) {
        const ObjFactoryRow& indexed = ObjFactoryLookup(id);
        // Equal addresses are required, so an index that reached the second row of a repeated id
        // would fail even if both rows held the same values.
        ASSERT_EQ(&indexed, &ObjFactoryLookupLinear(id)) << std::hex << id;
        ASSERT_NE(indexed.category, -1) << std::hex << id;
    }
}

// Ids that share one class, and ids of one class under several categories.
TEST(FactoryTable, IdsShareTheirClasses)
{
    struct cShare {
        const char* what;
        std::vector<std::uint32_t> ids;
    };
    // Collected by create function, then checked by class in the loop below, so rows with the same
    // maker must also report the same class.
    std::vector<std::uint32_t> players;
    for (const ObjFactoryRow& row : ObjFactoryPart(1))
        if (row.create == ObjFactoryLookup(0x10000).create)
            players.push_back(row.id);
    EXPECT_EQ(players.size(), 42u); // the costume ids; the placeholder has a class of its own
    EXPECT_NE(ClassOf(0x10010), ClassOf(0x10000));

    std::vector<std::uint32_t> gm0340;
    for (const ObjFactoryRow& row : ObjFactoryPart(1))
        if (ObjFactoryClassOf(row) == ClassOf(0x50340))
            gm0340.push_back(row.id);
    EXPECT_EQ(gm0340.size(), 45u);

    // Sharing crosses kinds: 0x20101 and 0xB0700 have one class, as do 0x50021 and 0xC0022. The
    // name only labels a failure; the first id of a group is what the others are compared with.
    const cShare shares[] = {
        {"player", players},
        {"gm0340", gm0340},
        {"em00a2", {0x200a2, 0x20401}},
        {"em0101", {0x20101, 0xB0700}},
        {"em0102", {0x20102, 0x20103, 0xB0701, 0xB0702}},
        {"em0403", {0x20403, 0xB0712}},
        {"wp0126", {0x30126, 0x30127, 0x30160, 0xB0714, 0xB0715, 0xB0717, 0xB0718}},
        {"pl0001", {0x10001, 0x10005, 0xB0727, 0xB072B}},
        {"pl0037", {0xB0075, 0xB070F}},
        {"id1000", {0xA001F, 0xA1000, 0xA101E, 0xA1020, 0xA103F, 0xA1100}},
        {"id0500", {0xA0500, 0xA0507, 0xA0527}},
        {"gm0036", {0x50036, 0x5003B, 0x50590, 0x505A1}},
        {"gm01c0", {0x501C0, 0x501C3, 0x501E0, 0x501E6}},
        {"gm0021", {0x50021, 0x50022, 0xC0022}},
        {"gm012e", {0x5012E, 0xC003D, 0xC0050, 0xC0533}},
        {"et0060", {0x60060, 0x60070}},
        {"et1100", {0x61100, 0x61109}},
        {"et1200", {0x61200, 0x61224, 0x61300}},
        {"cScenePropPlain", {0x50115, 0x50116, 0xB0057, 0xB0081, 0xB0150}},
        {"default", {0x60030, 0x60031, 0x60032, 0x60093, 0xC0020, 0xC002C, 0xB032A, 0x50005, 0x51100}},
        {"ic0001", {0xD0001, 0xD0002, 0xD0003, 0xD00F0, 0xD00F1}},
    };
    for (const cShare& s : shares)
        for (std::uint32_t id : s.ids)
            EXPECT_EQ(ClassOf(id), ClassOf(s.ids.front())) << s.what << " " << std::hex << id;
    // The loop shows that the default group agrees within itself; this ties it to the actual
    // default class.
    EXPECT_EQ(ClassOf(0x60030), &ObjClasses::kDefaultClass);

    struct cCategory {
        std::uint32_t id;
        int category;
    };
    // The category belongs to the row and not to the class: 0x5012E, 0xC003D and 0xC0050 share a
    // class above but have categories 10, 9 and 1.
    const cCategory categories[] = {
        {0x60060, 9},  {0x60070, 4},  {0x60000, 9},  {0x600E0, 1}, {0x50389, 10}, {0x50340, 9},
        {0x50338, 9},  {0x50354, 1},  {0x50090, 10}, {0x50091, 11}, {0x50584, 3}, {0x50586, 1},
        {0x5012E, 10}, {0xC003D, 9},  {0xC0050, 1},  {0x90360, 3},  {0xB1001, 0}, {0xB0711, 3},
    };
    for (const cCategory& c : categories)
        EXPECT_EQ(ObjFactoryCategory(c.id), c.category) << std::hex << c.id;
    int categoryTwo = 0;
    // kCounts allows kind 5 one row of category 2; this pins down which id it is.
    for (const ObjFactoryRow& row : ObjFactoryPart(1))
        if (row.id >> 16 == 5 && row.category == 2) {
            EXPECT_EQ(row.id, 0x50585u) << categoryTwo++;
        }
}

} // namespace
