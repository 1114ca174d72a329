#pragma once
// The element id: category in the top four bits, layout file number in bits
// 12-27, scene number as three BCD digits in the low twelve bits. The
// category table gives each category its layout kind and default priority;
// the ids of the no-layout list have no layout file and no group.
//
// Least form of the variant remap until the HUD variants exist: every id
// maps to itself.

#include <cstdint>

namespace HudId {

struct cCategoryRow {
    std::uint32_t bits; // the id's top nibble in place
    int kind;           // IdDataKind of the layout file
    int priority;       // default priority byte
    const char* name;
};

constexpr int kCategories = 16;
// The priority of an id whose category has no row.
constexpr int kUnknownPriority = 10;

// HudCategoryTable, in its order (eGauge before eActButton).
const cCategoryRow* CategoryTable();
// The row of the id's category, null for none.
const cCategoryRow* FindCategory(std::uint32_t id);

// -1 when no row matches.
int GetDataKind(std::uint32_t id);
int GetFileNumber(std::uint32_t id);
// A digit above 9 counts as 0.
int DecodeScene(std::uint32_t id);
int GetDefaultPriority(std::uint32_t id);
std::uint32_t RemapVariant(std::uint32_t id);
// 1 for an id of HudNoLayoutIdList.
int HasNoLayout(std::uint32_t id);

} // namespace HudId
