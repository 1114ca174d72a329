#pragma once
// A room pack's soft events: its "sev" file, {+0x00 entry count, +0x04
// offset of a table of that many uint32 entry offsets}, offsets from the
// file's start. An entry runs from its offset to the next higher offset of
// the table, or to the file's end. A table that does not lie in the file
// gives no entries; an entry whose offset is past the end is empty.

#include <cstddef>
#include <cstdint>

class SoftEventFile {
public:
    static constexpr char kExtension[] = "sev";

    SoftEventFile(std::uint8_t* file, std::size_t size);
    int Count() const { return count_; }
    // Entry n's block and its size; false (null, 0) when there is none.
    bool GetEntry(int n, std::uint8_t** block, std::size_t* size) const;

private:
    std::uint8_t* file_;
    std::size_t size_;
    const std::uint8_t* table_ = nullptr;
    int count_ = 0;
};
