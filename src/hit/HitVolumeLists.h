#pragma once
// The global lists of attack and damage volumes. Add, Unlink and
// DmgWkList::DropDead are safe on any thread (a dropped record leaves a null
// tombstone); Remove, Clear and Compact run only at the hit phases' serial
// points. Records unlink themselves when destroyed.

#include <cstdint>

class cAtHit;
class cDmgWk;

namespace AtHitList {
constexpr int kCapacity = 512;
void Startup();
void Shutdown();
void Add(cAtHit* volume);
// The attack volumes added so far, on every thread.
std::uint64_t AddCount();
void Unlink(const cAtHit* volume);
void Remove(const cAtHit* volume);
void Clear();
void Compact();
int Count();
// Null for a tombstone.
cAtHit* At(int i);
// Iteration kept in the list: null when empty or at the end.
cAtHit* First();
cAtHit* Next();
// The prioritised search behind cDmgWk::IsHit: active attacks of class 2,
// then 1, then 0, each pass in list order; 1 at the first hit. Reads only up
// to the published count, so it is safe on any worker while others register.
int TestDmgWk(cDmgWk& volume);
} // namespace AtHitList

namespace DmgWkList {
constexpr int kCapacity = 512;
void Startup();
void Shutdown();
void Add(cDmgWk* volume);
void Unlink(const cDmgWk* volume);
void Remove(const cDmgWk* volume);
void Clear();
void Compact();
int Count();
cDmgWk* At(int i);
// Tombstones volumes whose owner is null, retired or flagged dead (0x100).
void DropDead();
} // namespace DmgWkList
