/*
 * Checks the entry table once on construction, then finds each block's end from the other offsets;
 * after a failed check the count stays 0 and GetEntry refuses every number.
 */
#include "event/SoftEventFile.h"

#include "event/EventRecord.h"
#include "hw/debug/HwDebug.h"

using EventLayout::LoadU32;

SoftEventFile::SoftEventFile(std::uint8_t* file, std::size_t size) : file_(file), size_(file != nullptr ? size : 0)
{
    if (size_ < 8)
        return;
    const std::uint64_t count = LoadU32(file_);
    const std::uint64_t at = LoadU32(file_ + 4);
    // Dividing the space left gives the limit: 40 bytes with the table at 8 hold at most 8
    // entries.
    if (at > size_ || count > (size_ - at) / 4) {
        HwDebugPrint("[SoftEventFile] %llu entries at %llu do not fit a file of %zu bytes",
                     static_cast<unsigned long long>(count), static_cast<unsigned long long>(at), size_);
        return;
    }
    table_ = file_ + at;
    count_ = static_cast<int>(count);
}

bool SoftEventFile::GetEntry(int n, std::uint8_t** block, std::size_t* size) const
{
    *block = nullptr;
    *size = 0;
    if (n < 0 || n >= count_)
        return false;
    const std::size_t at = LoadU32(table_ + 4 * std::size_t(n));
    if (at >= size_)
        return false;
    std::size_t end = size_;
    // The table need not be sorted, and entries sharing an offset get the same block.
    for (int i = 0; i < count_; ++i) {
        const std::size_t other = LoadU32(table_ + 4 * std::size_t(i));
        if (other > at && other < end)
            end = other;
    }
    *block = file_ + at;
    *size = end - at;
    return true;
}
