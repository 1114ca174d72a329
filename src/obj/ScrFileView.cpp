/*
 * Reads a room's scr member in place. Attach checks the header, entry count and texture offset,
 * then keeps a pointer to the caller's bytes, which must outlive the view and its entries.
 * ScrEntry decodes its fields from fixed offsets on each call without testing for null, so check
 * `bytes` of what GetEntry returns first.
 */
#include "obj/ScrFileView.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"

#include <cstring>

void ScrEntry::CopyName(char (&out)[kNameSize + 1]) const
{
    std::memcpy(out, bytes, kNameSize);
    out[kNameSize] = '\0';
}

std::uint32_t ScrEntry::ModelOffset() const
{
    return ByteLoad::LE32(bytes + 16);
}

// The cast makes a stored 0xFFFF read as -1.
std::int16_t ScrEntry::Group() const
{
    return static_cast<std::int16_t>(ByteLoad::LE16(bytes + 56));
}

std::uint16_t ScrEntry::DrawLayer() const
{
    return ByteLoad::LE16(bytes + 58);
}

std::uint32_t ScrEntry::Flags() const
{
    return ByteLoad::LE32(bytes + 72);
}

std::uint16_t ScrEntry::VisibilityGroup() const
{
    return ByteLoad::LE16(bytes + 76);
}

std::uint16_t ScrEntry::MeshGroup() const
{
    return ByteLoad::LE16(bytes + 78);
}

D3DXVECTOR3 ScrEntry::Vec(std::size_t at) const
{
    return D3DXVECTOR3(ByteLoad::LEF32(bytes + at), ByteLoad::LEF32(bytes + at + 4), ByteLoad::LEF32(bytes + at + 8));
}

bool ScrFileView::Attach(const void* data, std::size_t size)
{
    // Reset first, so a refused member also drops the one attached before.
    data_ = nullptr;
    size_ = 0;
    count_ = 0;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (bytes == nullptr || size < kHeaderSize) {
        HwDebugPrint("[ScrFileView] scr member too small (%zu bytes)\n", bytes != nullptr ? size : 0);
        return false;
    }
    const std::uint32_t count = ByteLoad::LE32(bytes + 4);
    const std::uint32_t textures = ByteLoad::LE32(bytes + 8);
    // Division keeps a huge count from overflowing a product. A 300-byte member has room for (300
    // - 16) / 140 = 2 entries.
    if (count > (size - kHeaderSize) / ScrEntry::kSize) {
        HwDebugPrint("[ScrFileView] %u entries do not fit the scr member (%zu bytes)\n", count, size);
        return false;
    }
    // An offset equal to the size is refused too, so GetSharedBlock has at least one byte to hand
    // on and its subtraction cannot wrap.
    if (textures >= size) {
        HwDebugPrint("[ScrFileView] texture bank offset 0x%x outside the scr member (%zu bytes)\n", textures, size);
        return false;
    }
    data_ = bytes;
    size_ = size;
    count_ = count;
    return true;
}

std::uint8_t ScrFileView::GetKind() const
{
    // Without a member the kind is 0, which differs from kUsableKind.
    return data_ != nullptr ? data_[12] : 0;
}

const void* ScrFileView::GetSharedBlock(std::size_t* size) const
{
    if (data_ == nullptr) {
        *size = 0;
        return nullptr;
    }
    const std::uint32_t offset = ByteLoad::LE32(data_ + 8);
    *size = size_ - offset;
    return data_ + offset;
}

ScrEntry ScrFileView::GetEntry(std::uint32_t i) const
{
    ScrEntry e;
    if (data_ != nullptr && i < count_)
        e.bytes = data_ + kHeaderSize + ScrEntry::kSize * i;
    return e;
}

const void* ScrFileView::GetEntryData(std::uint32_t i, std::size_t* size) const
{
    *size = 0;
    const ScrEntry e = GetEntry(i);
    if (e.bytes == nullptr)
        return nullptr;
    // Added in 64 bits, so a large model offset cannot wrap back into the member. Entry 1 starts
    // at 16 + 140 = 156; with a model offset of 512 its model starts at 668.
    const std::uint64_t start = static_cast<std::uint64_t>(e.bytes - data_) + e.ModelOffset();
    if (start >= size_) {
        HwDebugPrint("[ScrFileView] model of entry %u at 0x%llx outside the scr member (%zu bytes)\n", i,
                     static_cast<unsigned long long>(start), size_);
        return nullptr;
    }
    *size = size_ - static_cast<std::size_t>(start);
    return data_ + start;
}
