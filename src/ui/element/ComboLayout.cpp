/*
 * Checks a combo layout file whole when it is bound, then reads its grids in place. Lookup turns
 * two weapon sets into classes and scans the entries for that pair; RowEntry and Cell then read
 * rows from the grid pointer it hands out. The object holds pointers into the caller's buffer, so
 * the buffer must outlive the binding. The static readers get no row count: the caller keeps row
 * below the count from Lookup.
 */
#include "ui/element/ComboLayout.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"

int ComboClassOfWeapon(int weaponSet, int variant)
{
    switch (weaponSet) {
    case 2:
    case 16:
        return 1;
    case 3:
        return 2;
    case 6:
    case 14:
        return variant != 0 ? 4 : 3;
    case 7:
    case 15:
        return 5;
    case 9:
        return 6;
    case 8:
        return 7;
    case 18:
        return 8;
    default:
        // Lookup does not reject -1 or 0; either matches an entry that stores the same signed
        // class.
        return weaponSet > 18 ? -1 : 0;
    }
}

namespace {

int ComboRowCount(const std::uint8_t* entry)
{
    // Read signed, so a byte of 0xFF is -1 and counts as no rows. Bind checks the same count that
    // Lookup reports.
    const int rows = static_cast<std::int8_t>(entry[2]);
    return rows < 0 ? 0 : rows;
}

std::int16_t ComboValue(const std::uint8_t* grid, int row, int index)
{
    return static_cast<std::int16_t>(
        ByteLoad::LE16(grid + static_cast<std::size_t>(row) * ComboLayout::kRowSize + 2 * static_cast<std::size_t>(index)));
}

bool ComboCellEmpty(int v)
{
    // 2015 is source 2, icon 15. 4000 fails as source 4, and -5 fails because the remainder keeps
    // its sign.
    return v == ComboLayout::kEmptyCell || v / 1000 > 3 || v % 1000 < 0;
}

} // namespace

int ComboLayout::Bind(const void* data, std::size_t size)
{
    Unbind();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (bytes == nullptr || size < kHeaderSize) {
        HwDebugPrint("[ComboLayout] comboLayout.cll refused: %zu bytes, no header", bytes != nullptr ? size : 0);
        return 0;
    }
    const std::size_t n = ByteLoad::LE16(bytes + 6);
    const std::size_t at = ByteLoad::LE32(bytes + 8);
    // Dividing the remaining bytes avoids overflow: with 100 bytes and the array at 12, 88 / 16
    // lets 5 entries fit.
    if (at > size || n > (size - at) / kEntrySize) {
        HwDebugPrint("[ComboLayout] comboLayout.cll refused: %zu entries at %zu outside %zu bytes", n, at, size);
        return 0;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* e = bytes + at + i * kEntrySize;
        const std::size_t grid = ByteLoad::LE32(e + 4);
        const std::size_t rows = static_cast<std::size_t>(ComboRowCount(e));
        if (grid > size || rows > (size - grid) / kRowSize) {
            HwDebugPrint("[ComboLayout] comboLayout.cll refused: entry %zu grid at %zu (%zu rows) outside %zu bytes",
                         i, grid, rows, size);
            return 0;
        }
    }
    // Set only after every entry has passed, so a refused file leaves the object unbound.
    file = bytes;
    entries = bytes + at;
    count = n;
    return 1;
}

void ComboLayout::Unbind()
{
    file = nullptr;
    entries = nullptr;
    count = 0;
}

int ComboLayout::Lookup(int weaponSetA, int weaponSetB, int variantA, int variantB, const std::uint8_t** outGrid,
                        int* outRows) const
{
    if (file == nullptr)
        return 0;
    const int a = ComboClassOfWeapon(weaponSetA, variantA);
    const int b = ComboClassOfWeapon(weaponSetB, variantB);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = entries + i * kEntrySize;
        // The pair is ordered: classes 1 and 2 do not match an entry for 2 and 1.
        if (static_cast<std::int8_t>(e[0]) != a || static_cast<std::int8_t>(e[1]) != b)
            continue;
        if (outGrid != nullptr)
            *outGrid = file + ByteLoad::LE32(e + 4);
        if (outRows != nullptr)
            *outRows = ComboRowCount(e);
        return 1;
    }
    return 0;
}

int ComboLayout::RowEntry(const std::uint8_t* grid, int row)
{
    return grid != nullptr && row >= 0 ? ComboValue(grid, row, 0) + ComboValue(grid, row, 1) : 0;
}

int ComboLayout::Cell(const std::uint8_t* grid, int row, int column, int* outSource, int* outIcon)
{
    if (grid == nullptr || row < 0 || column < 0 || column >= kCellColumns)
        return 0;
    // Cells 5, -1, 7 answer for column 0 only; column 2 fails at the gap.
    for (int c = 0; c <= column; ++c)
        if (ComboCellEmpty(ComboValue(grid, row, 4 + c)))
            return 0;
    const int v = ComboValue(grid, row, 4 + column);
    if (outSource != nullptr)
        *outSource = v / 1000;
    if (outIcon != nullptr)
        *outIcon = v % 1000;
    return 1;
}
