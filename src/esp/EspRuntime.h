#pragma once
// The effect instances' home: the effect heap every instance is allocated
// from, the runtime that lists the live instances (capacity 4,096), the
// creation of instances and their serial numbers. The manager's start makes them over a
// parent heap (the scene heap) and its end destroys every instance left.
//
// The effect heap holds 4,096 of the largest instances plus the 64 KiB
// reserve that only the calls allowed to use it may take.

#include "esp/EspCore.h"

#include <cstddef>
#include <cstdint>

class EspInstance;
namespace Hw {
class cHeap;
}

namespace EspManager {

constexpr int kInstanceCapacity = 4096;
constexpr std::size_t kHeapReserve = 0x10000;
std::size_t EffectHeapSize();

// Creates the effect heap and the list's node pool in the parent (the scene
// heap when null); 0 when either cannot be made (creation then fails).
int StartRuntime(Hw::cHeap* parent);
// Destroys every instance, the node pool and the effect heap.
void StopRuntime();

Hw::cHeap* EffectHeap();
// Bytes the effect heap has free (0 without a heap).
std::size_t EffectHeapFree();
EspCore& Instances();

// A new alive instance of the type, listed, with its type id and the next
// serial; null when the heap is short (below the reserve, unless it may be
// used), the list is full, the heap refuses or the type is unknown.
EspInstance* AllocInstance(std::uint32_t typeId, int reserveAllowed);
// The same in two steps, so that a caller can fill an instance before any
// walk of the list meets it: a new instance of the type with its type id,
// not yet listed nor alive (null as above); then its listing, with the next
// serial and the alive bit: 0, with the instance destroyed, when the list
// filled up meanwhile.
EspInstance* CreateInstance(std::uint32_t typeId, int reserveAllowed);
int ListInstance(EspInstance* instance);
int IsKnownEffectType(std::uint32_t typeId);
// The serial the next instance gets.
std::uint32_t NextSerial();

} // namespace EspManager
