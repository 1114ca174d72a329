/*
 * Builds the path by putting the program folder directly before the name, sizes the heap block
 * from the file and fills it in one read.
 */
#include "hw/memory/HwProgramFile.h"

#include "platform/os/ProgramFile.h"

#include <string>

namespace Hw {

void* LoadProgramFile(const char* name, cHeap* heap, std::size_t alignment, int mode, std::uint32_t* outSize)
{
    if (outSize != nullptr)
        *outSize = 0;
    if (heap == nullptr || name == nullptr)
        return nullptr;
    const std::string path = Platform::GetProgramFolder() + name;
    const long long bytes = Platform::GetHostFileSize(path.c_str());
    if (bytes <= 0 || bytes > 0x7FFFFFFF)
        return nullptr;
    void* data = heap->Alloc(static_cast<std::size_t>(bytes), alignment, mode);
    if (data == nullptr)
        return nullptr;
    // A short read counts as failure too, so the block is freed and *outSize keeps the 0 set on
    // entry.
    if (Platform::ReadHostFile(path.c_str(), data, static_cast<std::size_t>(bytes)) != bytes) {
        Free(data);
        return nullptr;
    }
    if (outSize != nullptr)
        *outSize = static_cast<std::uint32_t>(bytes);
    return data;
}

} // namespace Hw
