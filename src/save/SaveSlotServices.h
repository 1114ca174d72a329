#pragma once
// The slot operations the save and load screens use, over the chapter data
// and the save sequencer.

#include <cstddef>
#include <cstdint>

namespace Hw {
class cHeap;
}

// The sequencer's operations: 0 when refused (another one runs).
int SaveStartScan(int save);
int SaveStartWrite(int slot);
int SaveStartDelete(int save, int slot);
// Kind 1 the load set-up, 2 the save set-up (the storage check).
int SaveStartSetup(int kind);
// The completion step after a slot write: the chapter data keeps the record
// it wrote, so there is nothing left to do.
void SaveFinishWrite();
// -1 without a catalogue or outside 0-29, else the slot's status.
int SaveGetSlotState(int slot);
const std::uint8_t* SaveGetSlotRecord(int slot);
std::size_t SaveSlotRecordSize();
// 2 when the last scan found the storage's slots unreadable.
int SaveGetStatusWord();
// 1 when the catalogue went away under a running menu.
int SaveHasFault();
// A valid slot's record into the live progress: 1, else 0.
int SaveApplySlotRecord(int slot);
int SaveOpenCatalogue(Hw::cHeap* heap);
void SaveCloseCatalogue();
