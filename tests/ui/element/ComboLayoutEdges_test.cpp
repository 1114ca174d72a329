// The combo layout lookup's edges: a header count of 0 over a whole entry
// table, the variant choosing family 4 or 3 for weapon code 14, and a
// family byte 0xff matching the -1 of codes above 18.

#include "fixtures/CllWriter.h"
#include "ui/element/ComboLayout.h"

#include <gtest/gtest.h>

namespace {

// Builds an entry for hand family a and foot family b with a single grid row. The tests give each
// entry its own firstEntry and read it back with RowEntry to tell which one was found. The cast
// stores -1 as byte 0xff.
fixtures::CllEntrySpec Entry(int a, int b, std::int16_t firstEntry)
{
    return fixtures::CllEntrySpec{static_cast<std::int8_t>(a), static_cast<std::int8_t>(b),
                                  {{firstEntry, 0, 0, {1001}}}};
}

TEST(ComboLayoutEdges, AHeaderCountOfZeroFindsNothing)
{
    fixtures::Bytes file = fixtures::BuildCll({Entry(0, 0, 1), Entry(3, 6, 2)});
    ComboLayout layout;
    ASSERT_EQ(layout.Bind(file.data(), file.size()), 1);
    // This lookup succeeds first, through hand family 3 and foot family 6, to prove that the file
    // is sound. The failures below then come from the count alone. Null outputs are allowed when
    // only the answer matters.
    ASSERT_EQ(layout.Lookup(6, 9, 0, 0, nullptr, nullptr), 1);
    // The count takes two bytes, and both are cleared while the entries behind them stay whole.
    // Bind still accepts such a file.
    file[fixtures::kCllCountField] = 0;
    file[fixtures::kCllCountField + 1] = 0;
    ASSERT_EQ(layout.Bind(file.data(), file.size()), 1);
    const std::uint8_t* grid = nullptr;
    // Neither output may be written by a failed lookup, so rows starts at a value no grid could
    // have.
    int rows = -9;
    for (int w : {0, 6, 9, 14}) {
        EXPECT_EQ(layout.Lookup(w, 9, 0, 0, &grid, &rows), 0) << w;
        EXPECT_EQ(layout.Lookup(w, 0, 0, 0, &grid, &rows), 0) << w;
    }
    EXPECT_EQ(grid, nullptr);
    EXPECT_EQ(rows, -9);
}

TEST(ComboLayoutEdges, TheVariantChoosesFamilyFourOrThreeForCode14)
{
    // Both orders of the two entries: the family decides, not the position.
    for (bool fourFirst : {true, false}) {
        SCOPED_TRACE(fourFirst ? "family 4 first" : "family 3 first");
        const fixtures::Bytes file = fourFirst ? fixtures::BuildCll({Entry(4, 7, 40), Entry(3, 7, 30)})
                                               : fixtures::BuildCll({Entry(3, 7, 30), Entry(4, 7, 40)});
        ComboLayout layout;
        ASSERT_EQ(layout.Bind(file.data(), file.size()), 1);
        struct Case {
            int hand, handVariant, foot, footVariant, entry;
        } cases[] = {{14, 1, 8, 0, 40}, {14, 0, 8, 0, 30}, {6, 1, 8, 0, 40}, {6, 0, 8, 1, 30}, {14, 0, 8, 1, 30}};
        for (const Case& c : cases) {
            const std::uint8_t* grid = nullptr;
            int rows = 0;
            ASSERT_EQ(layout.Lookup(c.hand, c.foot, c.handVariant, c.footVariant, &grid, &rows), 1)
                << c.hand << "/" << c.handVariant;
            EXPECT_EQ(rows, 1);
            EXPECT_EQ(ComboLayout::RowEntry(grid, 0), c.entry) << c.hand << "/" << c.handVariant;
        }
        // The hand is family 4 here, but no entry pairs it with foot family 5, and one matching
        // half is not enough.
        EXPECT_EQ(layout.Lookup(14, 7, 1, 0, nullptr, nullptr), 0) << "foot code 7 is family 5";
    }
}

TEST(ComboLayoutEdges, FamilyByte0xffMatchesCodesAbove18)
{
    const fixtures::Bytes file = fixtures::BuildCll({Entry(1, 0, 5), Entry(-1, 0, 6), Entry(-1, -1, 7)});
    ComboLayout layout;
    ASSERT_EQ(layout.Bind(file.data(), file.size()), 1);
    const std::uint8_t* grid = nullptr;
    int rows = 0;
    // Code 19 gets family -1 and foot code 0 gets family 0, which is the second entry. Codes 40
    // and 100 both get -1 and find the third.
    ASSERT_EQ(layout.Lookup(19, 0, 0, 0, &grid, &rows), 1);
    EXPECT_EQ(ComboLayout::RowEntry(grid, 0), 6);
    ASSERT_EQ(layout.Lookup(40, 100, 1, 1, &grid, &rows), 1);
    EXPECT_EQ(ComboLayout::RowEntry(grid, 0), 7);
    ASSERT_EQ(layout.Lookup(16, 4, 0, 0, &grid, &rows), 1);
    EXPECT_EQ(ComboLayout::RowEntry(grid, 0), 5) << "code 16 is family 1, code 4 family 0";
}

} // namespace
