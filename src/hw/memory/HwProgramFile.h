#pragma once
// A file that ships next to the program's executable, read whole into a
// heap block.

#include "hw/memory/HwHeap.h"

#include <cstddef>
#include <cstdint>

namespace Hw {

// The block (alignment, mode as cHeap::Alloc) holding the file `name` of the
// program's folder, its size in *outSize; null (nothing allocated) when the
// file is missing, empty, 2 GB or larger, or cannot be read.
void* LoadProgramFile(const char* name, cHeap* heap, std::size_t alignment, int mode, std::uint32_t* outSize);

} // namespace Hw
