#pragma once
// Rows of a menu page's item table and of its two-choice value tables. A
// table ends with the row of item index -1; a lookup of an index the table
// lacks answers part 0, state -1 and message MenuPageItem::kNoMessage.

#include <cstdint>

struct MenuPageItem {
    static constexpr std::uint32_t kEnd = 0xFFFFFFFFu;
    static constexpr std::uint32_t kNoMessage = 0x7FFFFFFFu;

    std::uint32_t index;
    std::uint16_t partA;     // the label
    std::uint16_t partB;     // the part the item cursor sits on
    std::uint16_t partC;     // the value arrows (0 none)
    std::uint16_t pad;
    std::int32_t state;      // the page state entered when chosen
    std::uint32_t messageId; // the help text
};

// The row of the index; null when the table (or the pointer) lacks it.
const MenuPageItem* MenuItemFind(const MenuPageItem* table, int index);
int MenuItemPartA(const MenuPageItem* table, int index);
int MenuItemPartB(const MenuPageItem* table, int index);
int MenuItemPartC(const MenuPageItem* table, int index);
int MenuItemState(const MenuPageItem* table, int index);
std::uint32_t MenuItemMessage(const MenuPageItem* table, int index);
// The rows before the end row.
int MenuItemCount(const MenuPageItem* table);
