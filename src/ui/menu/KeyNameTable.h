#pragma once
// The keys the key configuration can capture, in scan order, with their
// names; five codes are reserved and never captured.

#include <cstdint>

namespace KeyNameTable {

constexpr int kEntries = 118;
constexpr int kNoKey = 205;
constexpr int kEnterKey = 10, kDeleteKey = 147, kHomeKey = 148;

struct cEntry {
    std::int32_t code;
    const char* name;
};

const cEntry* Entries();
// The key's name; "" for a code outside the table.
const char* NameOf(int code);
// The name of table row `index`; "" outside 0..117.
const char* NameAt(int index);
int IsReserved(int code);
// The first non-reserved key of the table that `pressed` reports, or -1.
int FirstPressed(int (*pressed)(int code));

} // namespace KeyNameTable
