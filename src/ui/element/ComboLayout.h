#pragma once
// The combo layout file "comboLayout.cll" of the resident pack: one grid of
// move icons per pair of combo classes. Header {6 unused bytes, u16 entry
// count, u32 entry array offset}; 16-byte entries {s8 class A, s8 class B,
// s8 row count, unused byte, u32 grid offset, 8 unused bytes}; grids of rows
// of 32 s16 values (4 header values, 28 cells). Binding checks every entry
// and grid against the member's size; a bad file stays unbound.

#include <cstddef>
#include <cstdint>

// The combo class of a weapon-set number (6 and 14 with the variant flag:
// 4); -1 above 18, 0 for the codes without a class (negative ones too).
int ComboClassOfWeapon(int weaponSet, int variant);
inline int WeaponFamilyOf(int weaponSet, int variant)
{
    return ComboClassOfWeapon(weaponSet, variant);
}

class ComboLayout {
public:
    static constexpr std::size_t kHeaderSize = 12;
    static constexpr std::size_t kEntrySize = 16;
    static constexpr int kRowValues = 32;
    static constexpr std::size_t kRowSize = 64;
    static constexpr int kCellColumns = 28;
    static constexpr int kEmptyCell = -1;

    // 1 when the file is bound; 0 (unbound, a debug message) when it is
    // not whole.
    int Bind(const void* data, std::size_t size);
    void Unbind();
    int IsBound() const { return file != nullptr ? 1 : 0; }

    // The first entry in file order of the two weapon sets' classes: 1 and
    // its grid and row count (a negative count read as 0); 0 without
    // touching the outputs.
    int Lookup(int weaponSetA, int weaponSetB, int variantA, int variantB, const std::uint8_t** outGrid,
               int* outRows) const;

    // Row header: the row's entry number (values 0 + 1).
    static int RowEntry(const std::uint8_t* grid, int row);
    // Cell 0..27 of a row: 1 and its icon source (0, 1 the weapon sets'
    // move icons, 2 and 3 the fixed patterns 870 and 871) and icon number;
    // 0 for an empty cell (-1, a source above 3, a negative icon) or one
    // past the row's first empty cell.
    static int Cell(const std::uint8_t* grid, int row, int column, int* outSource, int* outIcon);

private:
    const std::uint8_t* file = nullptr;
    const std::uint8_t* entries = nullptr;
    std::size_t count = 0;
};
