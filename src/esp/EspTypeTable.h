#pragma once
// The effect type table: 48 entries {type id, create function} searched in
// order, entries 0-42 for types 0-42, 43 for type 49, 44-46 for the root
// (100) and the emitters (101, 102), 47 for type 80. A type id from 80 to
// 99 is compared with entry 47 only; any other with entries 0-46. Type ids
// 43-48, 50-79 and 81-99 do not exist.
//
// A create function takes the type's size from the effect heap, 32-byte
// aligned, zero-fills it and constructs the type; null when the heap
// refuses.

#include <cstddef>
#include <cstdint>

class EspInstance;
namespace Hw {
class cHeap;
}

constexpr std::uint32_t kEspTypeRoot = 100;
constexpr std::uint32_t kEspTypeEmitter = 101;
constexpr std::uint32_t kEspTypeEmitterRotating = 102;

using EspCreateFunc = EspInstance* (*)(Hw::cHeap* heap);
using EspType = EspCreateFunc; // the create functions of the types

struct EspTypeEntry {
    std::uint32_t typeId;
    EspCreateFunc create;
};

constexpr int kEspTypeCount = 48;
// The 48 entries in search order.
const EspTypeEntry* EspTypeTable();

// A new instance of the type (not yet listed), or null.
EspInstance* EspCreateByType(Hw::cHeap* heap, std::uint32_t typeId);
// 1 when EspCreateByType would find a create function.
int EspIsKnownType(std::uint32_t typeId);
// The size of the largest class the table creates.
std::size_t EspLargestInstanceSize();
