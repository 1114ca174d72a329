#pragma once
// A view of a ".wtb" texture bank in memory: the texture count and, per
// texture, its image data, size and flag word. Every field is checked against
// the bank's size; a bank that does not hold together gives a count of 0, and
// a texture whose data lies outside the bank gives null data and size 0.

#include <cstddef>
#include <cstdint>

class cWtbView {
public:
    static constexpr std::uint32_t kMagic = 0x00425457; // "WTB\0"
    static constexpr std::size_t kCountOffset = 8;
    static constexpr std::size_t kDataOffsetsOffset = 12;
    static constexpr std::size_t kSizesOffset = 16;
    static constexpr std::size_t kFlagsOffset = 20;
    static constexpr std::size_t kHeaderSize = 24;

    // True when the bank holds together; otherwise the view is empty.
    bool Attach(void* bank, std::size_t size);
    const std::uint8_t* GetBank() const { return bank_; }
    std::uint32_t GetCount() const { return count_; }
    // Null when i is out of range or the texture's bytes leave the bank.
    const std::uint8_t* GetData(std::uint32_t i) const;
    // 0 when i is out of range or the texture's bytes leave the bank.
    std::uint32_t GetSize(std::uint32_t i) const;
    // 0 when i is out of range.
    std::uint32_t GetFlags(std::uint32_t i) const;
    void SetFlags(std::uint32_t i, std::uint32_t value);

private:
    std::uint32_t Entry(std::size_t array, std::uint32_t i) const;
    bool TextureFits(std::uint32_t i) const;

    std::uint8_t* bank_ = nullptr;
    std::size_t size_ = 0;
    std::uint32_t count_ = 0;
    std::size_t arrays_[3] = {}; // data offsets, sizes, flags
};
