#pragma once
// The chapter data: 30 chapter slots, "data00" to "data29", each a chapter
// record. The slot area, its descriptor table and a staging buffer live on
// a heap the caller gives (Allocate, Free); an enumeration reads every
// slot, a save writes one from the staging copy, a delete removes one. A
// slot's record reaches the game only through CopySlotToPendingLoad.

#include "save/SaveRecord.h"
#include "save/ServiceTypes.h"

#include <cstdint>

namespace Hw {
class cHeap;
}

namespace ChapterData {

constexpr int kSlots = 30;

enum eSlotStatus : std::uint32_t { kSlotEmpty = 0, kSlotValid = 1, kSlotCorrupt = 2 };
enum eResult : int { kResultNone = 0, kResultRead = 1, kResultCorrupt = 2 };

// A slot: its record and its status.
struct cSlot {
    std::uint8_t record[kChapterRecordSize];
    std::uint32_t status;
};

int Init();
// The three blocks, 32-byte aligned, all or none: 0 when they exist
// already or one cannot be had; then the slot table set up.
int Allocate(Hw::cHeap* heap);
void Free();
int IsAllocated();
// Enumeration result 0; every slot empty with its descriptor named
// "data%02d" on its record.
void SetupSlots();

// 1 when started or the storage is unusable; 0 when refused (busy, no
// blocks, a slot outside 0-29, no save folder).
int Enumerate();
int Save(int slot);
int Delete(int slot);
int IsIdle();
// One action.
void Step();

// 0 for a slot outside 0-29 or without blocks.
std::uint32_t GetSlotStatus(int slot);
// The record of a valid slot, else null.
const std::uint8_t* GetSlotRecord(int slot);
int GetResult();
// A valid slot's record into the pending-load buffer: 1, else 0.
int CopySlotToPendingLoad(int slot);
int State();

// What an enumeration reads into: slot i's descriptor (null without blocks
// or outside 0-29). A finished read set's status and the descriptors'
// results become the enumeration result and the slot statuses.
ServiceFileDesc* SlotDescriptor(int slot);
void ApplyEnumerationResult(std::int32_t status);

} // namespace ChapterData
