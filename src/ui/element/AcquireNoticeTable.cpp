/*
 * Turns a notice kind into the text, menu cell and piece counts to show by joining constant rows
 * with live item counts. Kinds 15 and 17 count copies of one item, kinds 20-23 look for the
 * separate pieces listed in kSets, and other kinds are never reported complete. Nothing is cached,
 * so an answer holds only until the inventory changes. CombineSet is what changes the inventory,
 * and only after IsSetComplete agrees.
 */
#include "ui/element/AcquireNoticeTable.h"

#include "scene/ItemInventory.h"
#include "ui/element/MenuCatalogue.h"

#include <initializer_list>

namespace AcquireNoticeTable {

namespace {

constexpr std::uint32_t D = kDefaultText;
// The rows whose words are known carry them; the others name their kind's
// item and the default text until their words are known.
constexpr cRow kTable[kRows] = {
    {31, 82, 0, 0x40050023u, -1, 0}, {0, 0, 0, 0x40050024u, -1, 0}, {1, 1, 0, D, -1, 0},  {2, 2, 0, D, -1, 0},
    {29, 29, 0, D, -1, 0},           {29, 29, 0, D, -1, 0},          {29, 29, 0, D, -1, 0}, {29, 29, 0, D, -1, 0},
    {3, 3, 0, D, -1, 0},             {4, 4, 0, D, -1, 0},            {7, 7, 0, D, -1, 0},   {8, 8, 0, D, -1, 0},
    {9, 9, 0, D, -1, 0},             {10, 10, 0, D, -1, 0},          {30, 30, 0, D, -1, 0}, {30, 30, 0, D, -1, 0},
    {5, 5, 0, D, -1, 0},             {6, 6, 0, D, -1, 0},            {11, 11, 0, D, -1, 0}, {14, 14, 0, D, -1, 0},
    {16, 16, 0, D, -1, 0},           {15, 15, 0, D, -1, 0},          {17, 17, 0, D, -1, 0}, {12, 12, 0, D, -1, 0},
    {13, 13, 0, D, -1, 0},           {18, 18, 0, 0x4005005eu, -1, 1}, {19, 19, 0, D, -1, 0}, {19, 19, 0, D, -1, 0},
    {19, 19, 0, D, -1, 0},           {20, 22, 0, D, -1, 0},          {20, 22, 0, D, -1, 0}, {20, 22, 0, D, -1, 0},
    {21, 25, 0, D, -1, 0},           {21, 25, 0, D, -1, 0},          {21, 25, 0, D, -1, 0}, {21, 25, 0, D, -1, 0},
    {22, 29, 0, D, -1, 0},           {22, 29, 0, D, -1, 0},          {22, 29, 0, D, -1, 0}, {22, 29, 0, D, -1, 0},
    {23, 33, 0, 0x4005006du, -1, 7}, {23, 33, 0, D, -1, 7},          {23, 33, 0, D, -1, 7}, {23, 33, 0, D, -1, 7},
    {24, 24, 0, D, -1, 0},           {25, 25, 0, D, -1, 0},          {26, 39, 0, 0x40050073u, -1, 17},
};

struct cSet {
    std::int32_t kind;
    std::int32_t combined;
    std::int32_t pieces[3];
};
// The sets whose pieces are separate items (0 ends a list).
constexpr cSet kSets[] = {
    {20, 22, {23, 24, 0}}, {21, 25, {26, 27, 28}}, {22, 29, {30, 31, 32}}, {23, 33, {34, 35, 36}}};

const cSet* FindSet(int kind)
{
    for (const cSet& s : kSets)
        if (s.kind == kind)
            return &s;
    return nullptr;
}

// Caps a piece at one, so duplicates cannot stand in for a missing piece: two of item 23 and no 24
// count as 1 for kind 20.
int Held(int item)
{
    return ItemGetCount(item) > 0 ? 1 : 0;
}

} // namespace

const cRow& Row(int index)
{
    // An index outside 0-46 falls back to row 0, so the returned reference is valid for any
    // argument.
    return kTable[index >= 0 && index < kRows ? index : 0];
}

const cRow* Find(int kind)
{
    for (const cRow& row : kTable)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

int IsSetKind(int kind)
{
    return kind >= 18 && kind <= 27 ? 1 : 0;
}

int PiecesNeeded(int kind)
{
    switch (kind) {
    case 15: return 4;
    case 17:
    case 20: return 2;
    case 18:
    case 19:
    case 24:
    case 25:
    case 26:
    case 27: return 1;
    case 21:
    case 22:
    case 23: return 3;
    default: return -1;
    }
}

int PiecesHeld(int kind)
{
    // For these two the kind is also the item number, and the raw count comes back, so it may
    // exceed PiecesNeeded.
    if (kind == 15 || kind == 17)
        return ItemGetCount(kind);
    const cSet* set = FindSet(kind);
    if (set == nullptr)
        return 0;
    int held = 0;
    for (int piece : set->pieces)
        if (piece != 0)
            held += Held(piece);
    return held;
}

int IsSetComplete(int kind)
{
    if (kind == 15)
        return ItemGetCount(15) >= 4 ? 1 : 0;
    if (kind == 17)
        return ItemGetCount(17) >= 2 ? 1 : 0;
    const cSet* set = FindSet(kind);
    if (set == nullptr)
        return 0;
    for (int piece : set->pieces)
        if (piece != 0 && Held(piece) == 0)
            return 0;
    return 1;
}

std::uint32_t ShownMessage(int kind)
{
    const cRow* row = Find(kind);
    const std::uint32_t text = row != nullptr ? row->textMessage : kDefaultText;
    // Kind 23 with item 34 held gives 0x4005006e instead of 0x4005006d. Kinds 18, 19 and 24-27
    // pass the first test but never shift, because PiecesHeld finds no set for them and returns 0.
    return IsSetKind(kind) != 0 && PiecesHeld(kind) > 0 ? text + 1 : text;
}

int ShownCell(int kind)
{
    const cRow* row = Find(kind);
    // A kind without a row is looked up as item 0.
    const int cell = MenuCatalogue::GetItemCell(row != nullptr ? row->item : 0);
    return IsSetKind(kind) != 0 && PiecesHeld(kind) > 0 ? cell + 1 : cell;
}

int CombineSet(int kind)
{
    if (IsSetComplete(kind) == 0)
        return -1;
    if (kind == 15 || kind == 17) {
        ItemSetCount(kind, 0);
        ItemAdd(kind - 1, 1);
        return kind - 1;
    }
    // Not null here: past IsSetComplete, a kind other than 15 and 17 must have an entry in kSets.
    const cSet* set = FindSet(kind);
    for (int piece : set->pieces)
        if (piece != 0)
            ItemSetCount(piece, 0);
    ItemAdd(set->combined, 1);
    return kind;
}

} // namespace AcquireNoticeTable
