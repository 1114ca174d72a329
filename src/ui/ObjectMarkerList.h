#pragma once
// The object markers: at most eight on-screen markers that follow objects
// (enemies open one for 120 frames). Entries come from a pool of eight
// blocks and sit in a fixed list in the order they were opened. Add runs on
// the object workers, the close request on them too, and the frame's
// update, purge and clear on the update thread: each takes the list's lock.

#include "platform/math/D3DXMath.h"

class cObj;
namespace Hw {
class cHeap;
}

namespace ObjectMarkerList {

constexpr int kCapacity = 8;
constexpr int kEnemyFrames = 120;

// The pool and the list from the heap (null: the object heap).
int Init(Hw::cHeap* heap = nullptr);
void Shutdown();
// Nothing unless the chapter is marked, the list has room and the pool a
// block: 1 when opened.
int Add(cObj* object, const D3DXVECTOR4& localOffset, int frames);
// Every live entry steps, then the dead ones go.
void Update();
void Purge();
// Every entry goes, dead or not (the HUD reset).
void ClearAll();
// The closing bit of the object's markers.
void CloseForObject(const cObj* object);
// The play mode of the element of every marker neither closing nor dead.
void PlayAll(int mode);
int Count();
int CountForObject(const cObj* object);

} // namespace ObjectMarkerList
