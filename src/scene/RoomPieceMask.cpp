/*
 * Overrides the visibility of background pieces with two bit tables, one forcing pieces on and one
 * forcing them off. Every hide or show call goes through Mark, which sets bits in one table and
 * clears them in the other. Apply then corrects the visibility it is given, and Clear empties both
 * tables.
 */
#include "scene/RoomPieceMask.h"

namespace RoomPieceMask {

namespace {

constexpr int kWords = kPieces / 32;

struct cTable {
    std::uint32_t keys[kKeys];
    int used;
    std::uint32_t bits[kKeys][kWords];
};

cTable gShow{};
cTable gHide{};

int Find(const cTable& t, std::uint32_t key)
{
    for (int i = 0; i < t.used; ++i)
        if (t.keys[i] == key)
            return i;
    return -1;
}

// Mark takes each key in both tables, so they hold the same keys in the same order.
int Take(cTable& t, std::uint32_t key)
{
    const int i = Find(t, key);
    if (i >= 0)
        return i;
    if (t.used < kKeys) {
        t.keys[t.used] = key;
        return t.used++;
    }
    return kKeys - 1;
}

// Pieces first .. first + count - 1 into `on` and out of `off`.
void Mark(cTable& on, cTable& off, int room, int first, int count)
{
    const std::uint32_t key = static_cast<std::uint32_t>(room) & kKeyMask;
    const int a = Take(on, key);
    const int b = Take(off, key);
    for (int n = first; n < first + count; ++n) {
        if (n < 0 || n >= kPieces)
            continue;
        // Piece 70 is bit 6 of word 2. Clearing the opposite bit makes the latest call win and
        // keeps a piece from being forced both ways.
        on.bits[a][n / 32] |= 1u << (n % 32);
        off.bits[b][n / 32] &= ~(1u << (n % 32));
    }
}

// A key missing from a full table reads the shared last slot.
bool Test(const cTable& t, std::uint32_t key, int n)
{
    int i = Find(t, key);
    if (i < 0 && t.used == kKeys)
        i = kKeys - 1;
    return i >= 0 && (t.bits[i][n / 32] & (1u << (n % 32))) != 0;
}

} // namespace

void Clear()
{
    gShow = cTable{};
    gHide = cTable{};
}

void HidePiece(int room, int n) { Mark(gHide, gShow, room, n, 1); }
void ShowPiece(int room, int n) { Mark(gShow, gHide, room, n, 1); }
void HidePieceTens(int room, int g) { Mark(gHide, gShow, room, g * 10, 10); }
void ShowPieceTens(int room, int g) { Mark(gShow, gHide, room, g * 10, 10); }
void HidePieceHundreds(int room, int g) { Mark(gHide, gShow, room, g * 100, 100); }
void ShowPieceHundreds(int room, int g) { Mark(gShow, gHide, room, g * 100, 100); }

int Apply(int room, int piece, int visible)
{
    // Pieces outside 0..1023 must leave here, since Test indexes the masks unchecked.
    if ((gShow.used == 0 && gHide.used == 0) || piece < 0 || piece >= kPieces)
        return visible;
    const std::uint32_t key = static_cast<std::uint32_t>(room) & kKeyMask;
    if (Test(gShow, key, piece))
        visible = 1;
    if (Test(gHide, key, piece))
        visible = 0;
    return visible;
}

int IsEmpty() { return gShow.used == 0 && gHide.used == 0 ? 1 : 0; }

} // namespace RoomPieceMask
