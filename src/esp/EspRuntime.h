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
//
// On a "MoveJob" thread slot outside the update steps (the object phases)
// the two steps take no lock another thread takes: the creation holds a
// place of the list in its slot's own store of places (taken from the
// list's room a few at a time, under the pool lock), and the listing makes
// the instance alive and puts it in its slot's waiting list; SpliceCalls
// lists them. Places a slot holds unused count as taken until a refusal
// takes them back, so a full list refuses what it refuses today.
EspInstance* CreateInstance(std::uint32_t typeId, int reserveAllowed);
int ListInstance(EspInstance* instance);
// Lists every waiting instance, under the pool lock: ordered by the serial
// of the object whose phase started it (none last), then by the time of
// its listing, so that the list and the serials come out the same however
// the objects were shared among the workers. Run at the serial points (the
// effect manager's passes); a pass's own walk finds them listed.
void SpliceCalls();
// Calls visit(instance, context) for each waiting instance, each slot under
// its own lock (the stops' walks, which hold the pool lock).
void ForEachWaiting(void (*visit)(EspInstance& instance, void* context), void* context);
int WaitingCount();
int IsKnownEffectType(std::uint32_t typeId);
// The serial the next instance gets.
std::uint32_t NextSerial();

} // namespace EspManager
