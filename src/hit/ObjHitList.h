#pragma once
// The global list of body push volumes with three axis lists of their
// endpoints, each kept in ascending order of value: a sweep-and-prune broad
// phase for the pushes. Add and DropDead take the list's lock (objects set
// their volumes up on the workers); ResolvePushes runs alone in the hit
// phase and takes none. Volumes remove themselves when destroyed.

class cObjHit;
struct cObjHitEndpoint;

namespace ObjHitList {

constexpr int kCapacity = 256;
constexpr int kAxisCapacity = 2 * kCapacity;
enum eAxis : int { kAxisX, kAxisY, kAxisZ, kAxes };

void Startup();
void Shutdown();
// 0 when 256 volumes are registered; else the volume is listed (once) and
// its six endpoints placed; 1.
int Add(cObjHit* volume);
// Recomputes the volume's endpoint values and moves each to its sorted
// place: after every entry of a value not above its own. An endpoint is
// given its new value just before it moves, so the rest is always in order
// and it only has to pass its neighbours.
void SortEndpoints(cObjHit* volume);
// Removes volumes without owner, with a retired owner or one flagged dead
// (0x100), with their endpoints.
void DropDead();
void Remove(const cObjHit* volume);
// The world update of every registered volume.
void UpdateAll();
// Inputs: the registered volumes, their owners' flags and bones. Output:
// owners (and shapes) pushed apart. Every volume is updated and re-sorted,
// then each active pushable volume, in list order, pushes at most one
// volume: the first in its x range that also overlaps it in the y and z
// lists and may pair with it.
void ResolvePushes();

int Count();
cObjHit* At(int i);
int AxisCount(int axis);
const cObjHitEndpoint* AxisAt(int axis, int i);

} // namespace ObjHitList
