#pragma once
// Bit tables that hold room switches while the player walks between rooms:
// the five tables of the room layer table (obj/RoomLayerTable.h), each with
// 16 room slots (keyed by the 12-bit room id) of 1,024 bits: table 0 the
// current one (composed again every frame), 1 and 2 the attach-on and
// attach-off tables, 3 and 4 the event-on and event-off tables. Tables 1 and
// 2 form a complementary pair, as do 3 and 4: setting a bit (or record, or
// whole set) in one clears it in the other. Record r is the ten bits 10r to
// 10r + 9. A room that finds no slot writes into the table's default set,
// which no room reads back, and reads as all clear; bits beyond 1,023 are
// ignored.

#include <cstdint>

namespace RoomFlagTables {

enum eTable { kTable0 = 0, kTable1, kTable2, kTable3, kTable4, kTableCount };
// The tables by what they hold.
constexpr eTable kCurrentLayers = kTable0;
constexpr eTable kAttachOn = kTable1;
constexpr eTable kAttachOff = kTable2;
constexpr eTable kEventOn = kTable3;
constexpr eTable kEventOff = kTable4;
constexpr int kSlots = 16;
constexpr int kBits = 1024;
constexpr int kSetBytes = kBits / 8;

// The room's slot (claimed when free), kSlots when all are taken.
int Claim(eTable table, int room);
// The slot whose key is the room, else kSlots (none).
int Find(eTable table, int room);
int RoomKey(eTable table, int slot);

int TestBit(eTable table, int room, int n);
// The ten bits of record r, bit 10r as the highest.
std::uint32_t GetRecord(eTable table, int room, int r);

// Setting in a table of a pair clears the same place in its partner.
void SetBit(eTable table, int room, int n);
void SetRecord(eTable table, int room, int r);
void SetTenRecords(eTable table, int room, std::uint16_t b);
void SetAll(eTable table, int room);
void ClearBit(eTable table, int room, std::uint16_t n);
void ClearRecord(eTable table, int room, int r);
void ClearTenRecords(eTable table, int room, std::uint16_t b);
void ClearAll(eTable table, int room);
// Copies 128 bytes into the room's set of table 0 (found, not claimed: the
// default set when it has no slot).
void CopySet(int room, const void* bits);

// Keys and bits of tables 1 and 2, or of 3 and 4 (the table names either).
void ClearPair(eTable table);
// The scene set-up's clear: tables 1 to 4 and the room layer table's
// triggers.
void ClearSceneTables();
// Every table (start-up and tests).
void ClearAllTables();

} // namespace RoomFlagTables
