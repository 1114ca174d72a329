#pragma once
// The font textures of the cached message files: each file's embedded bank
// bound once, on the first glyph drawn from it, and unbound when the cache
// unloads the file. Used from the task that steps the players.

class cTextureBank;
struct MessDataEntry;

namespace MessFontBanks {

// The bound bank of the entry's font; null for a file without a bank, a
// bank that does not bind, or all places taken.
const cTextureBank* Get(const MessDataEntry* entry);
void Drop(const MessDataEntry* entry);
void DropAll();

} // namespace MessFontBanks
