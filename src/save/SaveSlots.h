#pragma once
// The save layer's slot images and load buffers, the continue data and the
// start room of a loaded record. Slot i (0-29) is a 71,008-byte image whose
// first 70,992 bytes are the record and whose last word is its state (1 =
// valid). Stand-in: nothing is read from storage, so the images hold what
// was put into them (tests) and the continue data is what the status words
// say.

#include <cstddef>
#include <cstdint>

namespace Hw {
class cHeap;
}

constexpr int kSaveSlots = 30;
constexpr std::size_t kSlotImageSize = 71008;
constexpr std::size_t kSlotListBytes = 1080;
constexpr std::uint32_t kSlotValid = 1;

// The slot images, the slot list and the read buffer on the heap (32-byte
// aligned) unless they exist; 0 (nothing kept) when one cannot be had.
int AllocLoadBuffers(Hw::cHeap* heap);
void FreeLoadBuffers();
int HasLoadBuffers();
// Slot i's image (null without buffers or for another index).
std::uint8_t* SlotImage(int i);
// The state word (0 for an index outside 0-29 or without buffers).
std::uint32_t GetSlotState(int i);
// The slot's record when it is valid, else null.
const std::uint8_t* GetSlotRecord(int i);
// A valid slot's record copied into the load record: 1, else 0.
int LoadSlotRecord(int i);

// 0 none, 1 valid, 2 damaged, from the two continue status words.
enum eContinueState : int { kContinueNone = 0, kContinueValid = 1, kContinueDamaged = 2 };
void SetContinueStatus(std::uint32_t present, std::uint32_t intact);
int GetContinueState();
const std::uint8_t* GetContinueRecord();
// Valid continue data copied into the load record: 1, else 0.
int LoadContinueRecord();
// The room of the loaded record: 0xA10 when it asks for a new game, its
// area room otherwise; -1 before anything was loaded.
int GetStartRoom();
