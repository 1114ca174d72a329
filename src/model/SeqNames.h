#pragma once
// Names of the sequence flag bits and attack kinds, for development tools
// (nothing in the game reads them).

#include <cstdint>

struct SeqAttackName {
    std::int32_t kind;
    const char* name;
};
struct SeqFlagNameRow {
    std::uint32_t objectId;
    const char* const* names;
    std::int32_t count;
};
struct SeqAttackNameRow {
    std::uint32_t objectId;
    const SeqAttackName* names;
    std::int32_t count;
};

// The 32 names of flag word A.
const char* const* SeqGetFlagNamesA();
// Bit n of flag word A; null past 31.
const char* SeqGetFlagNameA(int n);
// The row of flag word B names of an object id, or null.
const SeqFlagNameRow* SeqFindFlagNamesB(std::uint32_t objectId);
// Bit n of flag word B for the object; null past its list.
const char* SeqGetFlagNameB(std::uint32_t objectId, int n);
const SeqAttackNameRow* SeqFindAttackNames(std::uint32_t objectId);
// The name of attack kind `kind` for the object, or null.
const char* SeqGetAttackName(std::uint32_t objectId, int kind);
