#pragma once
// The one pool bone-palette textures come from: 1,024 texture objects with a
// state word each (0 free, 1 taken, -3..-1 given back and counting down to
// their release), under one lock. The pool counts as started while its lock
// is initialised.

#include "hw/graphic/cPaletteTexture.h"

#include <cstdint>

namespace cPaletteTexturePool {

constexpr int kSlots = 1024;
constexpr std::int32_t kGivenBack = -3;

// Initialises the lock when needed, frees every slot and releases every
// created texture; 1.
int Startup();
// Frees every slot, releases every created texture and deletes the lock.
void Shutdown();
bool IsStarted();
// Once per drawn frame: every counting slot steps up by one; a slot leaving
// -1 releases its texture and is free again.
void Tick();
// Under the lock, the first free slot whose texture is not created, now
// taken; null when there is none or the pool is not started.
cPaletteTexture* Take();
// Under the lock: a created texture starts its countdown; one never created
// frees its slot at once. Null or a texture of no slot is ignored.
void GiveBack(cPaletteTexture* texture);
// The state word of slot i (tests and the work-size display); 0 outside.
std::int32_t StateOf(int i);
int SlotOf(const cPaletteTexture* texture);

} // namespace cPaletteTexturePool
