#pragma once
// The element id: category in the top four bits, layout file number in bits
// 12-27, scene number as three BCD digits in the low twelve bits. The
// category table gives each category its layout kind and default priority;
// the ids of the no-layout list have no layout file and no group.
// The variant table maps ids of a few layouts to their alternatives in
// HUD variants 1 and 2.

#include <cstdint>

namespace HudId {

// The category of an element id: its top four bits.
enum eHudCategory : std::uint32_t {
    eCore = 0x0,
    eCockpit = 0x1,
    eActButton = 0x2,
    eGauge = 0x3,
    eObj = 0x4,
    eRst = 0x5,
    eSub = 0x6,
    eCpt = 0x7,
    eTutorial = 0x8,
    eMsg = 0x9,
    eTitle = 0xa,
    eSave = 0xb,
    eGallery = 0xc,
};

constexpr eHudCategory CategoryOf(std::uint32_t id) { return static_cast<eHudCategory>(id >> 28); }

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
// The first HudVariantIdTable row of the id (all but the low 12 bits) in
// the current variant; an id without a row unchanged.
std::uint32_t RemapVariant(std::uint32_t id);
// The 10 rows of {base, variant 1, variant 2} (-1 keeps the id).
const std::uint32_t* VariantIdTable(int* rows);
// 1 for an id of HudNoLayoutIdList.
int HasNoLayout(std::uint32_t id);

} // namespace HudId

inline int HudWorkDefaultPriority(std::uint32_t id)
{
    return HudId::GetDefaultPriority(id);
}

// HudVariant: 0, 1 or 2, selecting alternative layouts, label patterns and
// message ids of the menus.
namespace HudVariant {
int Get();
void Set(int variant);
// Patterns of the two variant-dependent labels.
int LabelPatternA();
int LabelPatternB();
} // namespace HudVariant
