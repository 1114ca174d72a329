// Combo layout file: the input as "comboLayout.cll", bound (or refused),
// then looked up for every pair of weapon sets with both variants, and
// every row header and cell of what was found read (each grid once: many
// pairs share a class pair and so the same grid).

#include "ui/element/ComboLayout.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the input: reads past it trip ASan.
    const std::vector<std::uint8_t> member(data, data + size);
    ComboLayout layout;
    if (layout.Bind(member.data(), member.size()) == 0)
        return 0;
    // The grids walked so far and their row counts: at most one a lookup.
    constexpr int kLookups = 21 * 21 * 4;
    const std::uint8_t* walkedGrid[kLookups];
    int walkedRows[kLookups];
    int walked = 0;
    for (int a = -1; a <= 19; ++a)
        for (int b = -1; b <= 19; ++b)
            for (int variant = 0; variant < 4; ++variant) {
                const std::uint8_t* grid = nullptr;
                int rows = 0;
                if (layout.Lookup(a, b, variant & 1, variant >> 1, &grid, &rows) == 0)
                    continue;
                int seen = 0;
                while (seen < walked && (walkedGrid[seen] != grid || walkedRows[seen] != rows))
                    ++seen;
                if (seen < walked)
                    continue;
                walkedGrid[walked] = grid;
                walkedRows[walked++] = rows;
                for (int r = 0; r < rows; ++r) {
                    ComboLayout::RowEntry(grid, r);
                    int source = 0, icon = 0;
                    for (int c = 0; c < ComboLayout::kCellColumns; ++c)
                        if (ComboLayout::Cell(grid, r, c, &source, &icon) == 0)
                            break;
                }
            }
    return 0;
}
