// ".bed" dump text: parse it into a block as a tuning read does and read the
// block back.

#include "file/BedFile.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t blockSize = 0;
    void* block = ParseBedText(reinterpret_cast<const char*>(data), size, &blockSize);
    if (!block) {
        if (blockSize != 0)
            std::abort();
        return 0;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    std::vector<std::uint8_t> copy(bytes, bytes + blockSize);
    FreeBedBlock(block);
    return 0;
}
