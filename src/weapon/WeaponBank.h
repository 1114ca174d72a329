#pragma once
// The effect banks the weapons register from their packs' files.

#include <cstdint>

// Registers the effect bank of the file ("pack.dat\name.eff") under the
// owner; 1 when the bank took a use of this very block (a missing file, a
// refused block or another block under the owner take none), so the
// caller releases the bank only then.
int RegisterFileBank(std::uint32_t owner, const char* name, const char* path);
