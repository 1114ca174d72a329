#pragma once
// The screen pictures of the capture props: 32 slots of their own target
// texture each (half the frame size by default), and one shared full-size
// texture counted by its users. A slot whose capture is on gets the frame
// copied into it on the draw side (CopyFrame), and so does the shared
// texture while it has users.
//
// Threads: taken and released from the objects' workers, copied on the
// draw thread; every call locks.

#include <cstdint>

class cTargetTexture;
class cTextureBank;
namespace Hw {
class cHeap;
}

namespace CaptureTexturePool {

constexpr int kSlots = 32;

// A free slot with a w x h texture, or -1 (all taken, a bad size, or the
// texture was not made). The heap is the caller's choice of where the
// picture would live; the device makes its own targets.
int Acquire(int w, int h, Hw::cHeap* heap);
// Frees the slot (capture off); a slot not taken does nothing.
void Release(int slot);
// One use of the shared full-size texture (made with the first use): 1, or
// 0 when it could not be made.
int AcquireShared(Hw::cHeap* heap);
// One use let go; the texture goes with the last one.
void ReleaseShared();

// The slot's texture, the shared one; null when there is none.
const cTextureBank* GetTexture(int slot);
const cTextureBank* GetSharedTexture();
void SetCapture(int slot, int on);
int GetCapture(int slot);

int UsedSlots();
int SharedUses();
// The copies of this frame (the shared texture and each capturing slot):
// from the draw side, once the frame is drawn. The number copied.
int CopyFrame();
// The copy step the draw side runs; tests put their own in (null: the
// screen copy of the render layer).
using CopyFunc = int (*)(cTargetTexture* target);
void SetCopyFunc(CopyFunc f);

} // namespace CaptureTexturePool
