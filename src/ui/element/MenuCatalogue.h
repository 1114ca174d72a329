#pragma once
// The menu catalogue: constant tables giving weapons, accessories, items,
// techniques, extra items, collectable files and weapon pieces their icon
// cells, names and descriptions (kind 4 message ids, three columns by
// HudVariant where the table has them) and unlock tests, with lookups by
// linear search. A key a table lacks answers a fixed default, usually row
// 0's value. Ownership comes from the progress record's WeaponSetState,
// the item inventory and the progress bit sets.

#include <cstdint>

class cHudWork;

struct cWeaponCatalogueRow {
    std::int32_t code;
    std::uint8_t cell;
    std::int32_t slotMask; // 1 first slot, 2 second slot, 3 both
    std::uint32_t name[3];
    std::uint32_t text[3];
};

struct cWeaponSlotEntry {
    std::int32_t position;
    std::int32_t code;
};

struct cAccessoryCatalogueRow {
    std::int32_t id;
    std::uint8_t cell;
    std::uint32_t name;
    std::uint32_t text;
};

struct cItemCatalogueRow {
    std::int32_t item;
    std::uint8_t cell;
    std::int32_t extra;
    std::uint32_t name;
    std::uint32_t text;
};

struct cTechniqueCatalogueRow {
    std::int32_t key;
    std::uint8_t cell;
    std::int32_t value;
    std::uint32_t name[3];
    std::uint32_t text[3];
};

struct cExtraItemCatalogueRow {
    std::int32_t key;
    std::uint8_t cell;
    std::uint8_t group;
    std::uint32_t name;
    std::uint32_t text;
};

struct cFileCatalogueRow {
    std::int32_t unlock; // unlock bit (kinds 0, 1) or item number (kind 2)
    std::uint8_t cell;
    std::uint16_t value;
    std::int32_t index;
    std::uint32_t name;
    std::uint32_t text;
    std::uint32_t layout;
};

struct cWeaponPieceRow {
    std::int32_t extraPieces;
    std::uint8_t cellBase;
    std::uint8_t labelCell;
    std::int32_t code;
    std::int32_t owningItem; // -1 none
    std::int32_t pieces[4];  // 0 or -1 none
    std::uint32_t name;
    std::uint32_t text;
    std::uint32_t heldText[3];
};

namespace MenuCatalogue {

constexpr int kWeaponRows = 16, kAccessoryRows = 12, kItemRows = 54, kTechniqueRows = 13, kExtraItemRows = 14,
              kFileRows0 = 28, kFileRows1 = 8, kFileRows2 = 28, kPieceRows = 10;
constexpr std::uint32_t kNoPieceMessage = 0x400000FAu;

const cWeaponCatalogueRow* WeaponCatalogue();
const cAccessoryCatalogueRow* AccessoryCatalogue();
const cItemCatalogueRow* ItemCatalogue();
const cTechniqueCatalogueRow* TechniqueCatalogue();
const cExtraItemCatalogueRow* ExtraItemCatalogue();
const cFileCatalogueRow* FileCatalogue0();
const cFileCatalogueRow* FileCatalogue1();
const cFileCatalogueRow* FileCatalogue2();
const cWeaponPieceRow* WeaponPieceTable();
// List 0 the first slot, 1 the second; its row count through `rows`.
const cWeaponSlotEntry* WeaponSlotLists(int list, int* rows);

// The seen bits of the menus (techniques 0, piece weapons 1, extra bits
// 2, files of kind k 3 + k): the pause menu that marks them installs the
// test; without one everything counts as seen.
using SeenTest = int (*)(int set, int bit);
void SetSeenTest(SeenTest test);

// ---- weapons
int CountOwnedWeapons(int mask, int withSpecial);
int GetOwnedWeapon(int n, int mask, int withSpecial);
int IndexOfOwnedWeapon(int mask, int code, int withSpecial);
int GetWeaponCell(int code);
int GetWeaponMask(int code);
std::uint32_t GetWeaponName(int code);
std::uint32_t GetWeaponText(int code);
int IsWeaponInSet(int set, int code);
int HasSpecialForm(int kind);
int SpecialFormCode(int kind);
int CountSlotWeapons(int list);
int GetSlotPosition(int list, int n);
int GetSlotWeapon(int list, int n);
int IndexOfSlotWeapon(int list, int code);
void SetWeaponLabel(cHudWork* element, int part, int code, int kind);
int WeaponLabelPattern();
int WeaponLabelPattern2();

// ---- accessories
int IsAccessoryEquipped(int id);
int IndexOfOwnedAccessory(int id);
int GetAccessoryCell(int id);
std::uint32_t GetAccessoryName(int id);
std::uint32_t GetAccessoryText(int id);
int CountOwnedAccessories();
int GetOwnedAccessory(int n);

// ---- items
const cItemCatalogueRow* GetItemRow(int item);
int GetItemCell(int item);
std::uint32_t GetItemName(int item);
std::uint32_t GetItemText(int item);

// ---- techniques
int CountTechniques();
int GetTechnique(int n);
int GetTechniqueCellByIndex(int n);
int GetTechniqueCell(int key);
int GetTechniqueValue(int key);
std::uint32_t GetTechniqueName(int key);
std::uint32_t GetTechniqueText(int key);
int HasUnseenTechnique();

// ---- extra items
int GetExtraItemGroup(int key);
int GetExtraItemCell(int key);
std::uint32_t GetExtraItemName(int key);
std::uint32_t GetExtraItemText(int key);

// ---- files (kind 0, 1, 2)
const cFileCatalogueRow* GetFileRow(int kind, int index);
int GetFileUnlock(int kind, int index);
int GetFileCell(int kind, int index);
int GetFileValue(int kind, int index);
std::uint32_t GetFileName(int kind, int index);
std::uint32_t GetFileText(int kind, int index);
std::uint32_t GetFileLayout(int kind, int index);
int IsFileUnlocked(int kind, int index);
int AnyUnlockedAfter(int kind, int index);
int AnyUnlockedBefore(int kind, int index);
int NextUnlocked(int kind, int index);
int PreviousUnlocked(int kind, int index);
int FileCount(int kind);
int IsFileSeen(int kind, int index);
// An unlocked file of the kind whose seen bit is clear.
int HasUnseenFile(int kind);
// Kind 2: -1 for an item that is no collection file.
int FileIndexOfItem(int item);
int FileItemOfIndex(int index);

// ---- weapon pieces
int IsPieceWeaponOwned(int code);
int IsPieceWeaponUsable(int code);
int HasAnyPiece(int code);
int CountPieces(int code);
int GetPieceLabelCell(int code);
int GetPieceIconCell(int code);
std::uint32_t GetPieceMessage(int code);
int HasUnseenPieceWeapon();
int AnyPieceReady();
int HasUnseenExtraBit();

} // namespace MenuCatalogue

inline int HudWeaponCellOf(int code)
{
    return MenuCatalogue::GetWeaponCell(code);
}

inline int HudTechniqueCellOf(int code)
{
    return MenuCatalogue::GetTechniqueCell(code);
}
