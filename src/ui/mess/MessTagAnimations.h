#pragma once
// The glyph tag animations: the node records of scene 999 of the resident
// "core" layout, one per tag (the node's number), copied out of the layout
// file so they outlive it. A glyph drawn with tag t != 0 takes the
// animation of record t.

#include <cstdint>

struct IdNodeRecord;

namespace MessTagAnimations {

// (Re)reads the records; the count read, 0 without the core layout or its
// scene (nothing loaded then).
int Load();
void Free();
int Count();
// The record of the tag, null for tag 0 or one the scene does not hold.
const IdNodeRecord* Find(std::uint16_t tag);

} // namespace MessTagAnimations
