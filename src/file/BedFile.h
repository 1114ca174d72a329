#pragma once
// Reading ".bed" dumps back into a block of values.

#include <cstddef>
#include <cstdint>

// Loads "<base>.bed" from the development host and parses it; null when the
// host has no such dump or it is malformed. The heap argument is kept for
// callers; blocks come from plain allocation and go back with FreeBedBlock.
void* ReadBedFile(const char* base, void* heap, std::uint32_t* outSize);

// Parses dump text of the given size (no terminator needed) into a new block.
void* ParseBedText(const char* text, std::size_t size, std::uint32_t* outSize);
void FreeBedBlock(void* block);
