#pragma once
// The acquisition notices' table: 47 rows {kind, item, name message, text
// message, model pack, label key}, looked up by kind (first row), and the
// values derived for a kind from the items held.

#include <cstdint>

namespace AcquireNoticeTable {

constexpr int kRows = 47;
constexpr std::uint32_t kDefaultText = 0x40050024u;

struct cRow {
    std::int32_t kind;
    std::int32_t item;
    std::uint32_t nameMessage;
    std::uint32_t textMessage;
    std::int32_t modelPack; // -1 none
    std::int32_t labelKey;
};
const cRow& Row(int index);
// The first row of the kind, or null.
const cRow* Find(int kind);

int IsSetKind(int kind);
int PiecesNeeded(int kind);
int PiecesHeld(int kind);
int IsSetComplete(int kind);
std::uint32_t ShownMessage(int kind);
int ShownCell(int kind);
// Consumes the pieces of a complete set and gives its combined item;
// returns the kind the notice shows next (15 -> 14, 17 -> 16), or -1 when
// nothing was combined.
int CombineSet(int kind);

} // namespace AcquireNoticeTable
