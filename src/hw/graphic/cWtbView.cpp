/*
 * Reads a texture bank in place through three parallel arrays of 32-bit entries, all indexed by
 * texture number. Attach has to succeed first: until then the count is 0 and the indexed accessors
 * return before touching memory. The view keeps the caller's pointer and neither copies nor frees
 * it, so the buffer must outlive the view.
 */
#include "hw/graphic/cWtbView.h"

#include <cstring>

#include "hw/debug/HwDebug.h"

namespace {

std::uint32_t LoadU32(const std::uint8_t* at)
{
    // Copied bytewise because array offsets come from the bank and need not be multiples of 4.
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

bool cWtbView::Attach(void* bank, std::size_t size)
{
    bank_ = nullptr;
    size_ = 0;
    count_ = 0;
    auto* bytes = static_cast<std::uint8_t*>(bank);
    if (!bytes || size < kHeaderSize || LoadU32(bytes) != kMagic) {
        HwDebugPrint("[cWtbView] not a texture bank");
        return false;
    }
    const std::uint32_t count = LoadU32(bytes + kCountOffset);
    const std::size_t fields[3] = {kDataOffsetsOffset, kSizesOffset, kFlagsOffset};
    for (int a = 0; a < 3; ++a) {
        const std::uint64_t start = LoadU32(bytes + fields[a]);
        // Summed in 64 bits so that a huge count cannot wrap: start 24 with count 0x40000000 needs
        // 0x100000018 bytes, which 32-bit arithmetic would shrink to 24.
        if (start + std::uint64_t{count} * 4 > size) {
            HwDebugPrint("[cWtbView] texture array at %llx leaves the bank (%u textures, %zu bytes)",
                         static_cast<unsigned long long>(start), count, size);
            return false;
        }
        arrays_[a] = static_cast<std::size_t>(start);
    }
    // Set only after all three arrays passed, so a failed Attach leaves the view empty.
    bank_ = bytes;
    size_ = size;
    count_ = count;
    return true;
}

std::uint32_t cWtbView::Entry(std::size_t array, std::uint32_t i) const
{
    return LoadU32(bank_ + arrays_[array] + std::size_t{i} * 4);
}

bool cWtbView::TextureFits(std::uint32_t i) const
{
    if (i >= count_)
        return false;
    const std::uint64_t offset = Entry(0, i), bytes = Entry(1, i);
    if (offset + bytes > size_) {
        HwDebugPrint("[cWtbView] texture %u at %llx (%llu bytes) leaves the bank", i,
                     static_cast<unsigned long long>(offset), static_cast<unsigned long long>(bytes));
        return false;
    }
    return true;
}

const std::uint8_t* cWtbView::GetData(std::uint32_t i) const { return TextureFits(i) ? bank_ + Entry(0, i) : nullptr; }

std::uint32_t cWtbView::GetSize(std::uint32_t i) const { return TextureFits(i) ? Entry(1, i) : 0; }

std::uint32_t cWtbView::GetFlags(std::uint32_t i) const { return i < count_ ? Entry(2, i) : 0; }

void cWtbView::SetFlags(std::uint32_t i, std::uint32_t value)
{
    if (i < count_)
        std::memcpy(bank_ + arrays_[2] + std::size_t{i} * 4, &value, sizeof value);
}
