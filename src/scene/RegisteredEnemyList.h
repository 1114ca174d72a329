#pragma once
// Enemies that belong to a battle without being spawned by an enemy set
// (summoned by other enemies, placed by scripts): a locked pool of 32 nodes
// of {object, owner}. The nodes hold self-clearing references, so an object
// that goes is never touched again.
//
// Threads: Register comes from enemy updates on the job workers; every
// access but the per-frame purge and the counting walks holds the list
// lock, which BattleSceneInit makes. Register queues its pack request to the
// game task (Flush runs it there), since the object file manager is not
// for the workers.

#include <cstdint>

class cGameObj;
class cObj;

namespace RegisteredEnemyList {

constexpr int kCapacity = 32;

// The lock and the pool (scene heap); 0 when the pool cannot be made.
int Init();
void Shutdown();
// 0 when the list is full (nothing is stored).
int Register(cGameObj* object, cGameObj* owner);
void Unregister(const cObj* object);
// Runs the pack requests queued by Register (game task).
void Flush();
// Owners that retired forgotten; nodes whose object retired released.
void Purge();
void UnregisterAll();
void RetireAll();
cGameObj* Find(std::uint32_t id, int n);
cGameObj* Get(int n);
cGameObj* FindByOwner(const cGameObj* owner);
// The first object owned by owner, taken out of the list (its pack let go).
cGameObj* TakeByOwner(const cGameObj* owner);
int GetCount();
int CountNotDefeated();
// 0 for an empty list.
int AllDefeated();
int AnyDefeatedUnretired();
int Contains(const cObj* object);

} // namespace RegisteredEnemyList
