#pragma once
// The records behind layout group handles: one record a handle in use, with
// the count and the chain of the group's objects (newest first, linked
// through the objects' own previous- and next-in-group pointers). Handles
// 0..511 take the slots the object manager hands out; handle 512 has an
// extra slot of its own. Create and CreateLast take the table's lock; every
// other operation runs under the object manager's.

namespace Hw {
class cHeap;
}

class cIdWorkBase;

struct IdGroupRecord {
    int inUse = 0;
    int handle = -1;
    int count = 0;
    cIdWorkBase* first = nullptr;
};

namespace IdGroupTable {

constexpr int kHandles = 512;
// The handles operations accept: 0..512.
constexpr int kLastHandle = 512;
constexpr int kRecords = kHandles + 1;

// 1 once the lock, the record pool and the record list (from `heap`, the UI
// heap without one) are made and the slots cleared.
int Startup(Hw::cHeap* heap = nullptr);
// Every record still held cleared and freed; the pool and the list gone.
void Shutdown();

// Null for -1, a handle outside 0..512 or an empty slot.
IdGroupRecord* Get(int handle);
// A fresh record for the handle, in its slot (none for -1) and last in the
// list; null when the list or the pool is full.
IdGroupRecord* Create(int handle);
// The record of handle 512, only while every other slot is taken.
IdGroupRecord* CreateLast();
// Pushes the object at the front of the group's chain.
void AddObject(int handle, cIdWorkBase* object);
// Unlinks the object from the chain and clears its two group links; an
// object outside the chain (of an earlier group of the handle) is left.
void RemoveObject(int handle, cIdWorkBase* object);
// Resets the handle's record (its objects lose their group links), then
// Collect: -1 for -1, the handle for an empty slot.
int Free(int handle);
// Every record not in use leaves its slot and the list and goes back to the
// pool; the number of records that went.
int Collect();
// Resets and collects every record.
void ResetAll();

// Tests: records in the list.
int CountRecords();

} // namespace IdGroupTable
