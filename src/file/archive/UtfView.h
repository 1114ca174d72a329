#pragma once
// Positional view of an "@UTF" table: columns by number, never by name.
// Open checks the header, the column descriptors and that every row lies
// in the image; each read checks the string or blob it names against its
// pool. Writes go big-endian into the rows of non-constant columns, in place.

#include "file/archive/ByteLoad.h"

#include <cstddef>
#include <cstdint>

class UtfView {
public:
    // Most columns any view can hold.
    static constexpr int kColumnLimit = 64;

    // False with a message when the image is not a table that fits, or when
    // it has more than maxColumns columns ("MAX Field" refusal).
    bool Open(std::uint8_t* image, std::uint64_t size, int maxColumns);
    void Close() { *this = UtfView{}; }
    bool IsOpen() const { return rows_ != nullptr; }

    int Columns() const { return numColumns_; }
    std::uint32_t Rows() const { return numRows_; }
    // Rows that can answer differently: with no bytes per row every row
    // answers as row 0, so a search or a fold over the table needs one.
    std::uint32_t DistinctRows() const { return rowWidth_ || numRows_ == 0 ? numRows_ : 1; }
    int ColumnType(int column) const { return column >= 0 && column < numColumns_ ? columns_[column].type : -1; }

    // A constant column answers its value for every row; a row or column
    // out of range answers 0 (null for strings and data).
    std::uint8_t ReadU8(std::uint32_t row, int column) const { return static_cast<std::uint8_t>(Integer(row, column)); }
    std::uint16_t ReadU16(std::uint32_t row, int column) const
    {
        return static_cast<std::uint16_t>(Integer(row, column));
    }
    std::uint32_t ReadU32(std::uint32_t row, int column) const { return Integer(row, column); }
    float ReadF32(std::uint32_t row, int column) const;
    const char* ReadString(std::uint32_t row, int column) const;
    const std::uint8_t* ReadData(std::uint32_t row, int column, std::uint32_t* outSize) const;

    // One string column for many reads (a search over its rows): the same
    // answers as ReadString with the column checks made once.
    struct StringColumn {
        const std::uint8_t* first = nullptr;
        std::uint64_t stride = 0;
        std::uint32_t rows = 0;
        const char* strings = nullptr;
        std::uint64_t terminated = 0;

        const char* Get(std::uint32_t row) const
        {
            if (row >= rows)
                return nullptr;
            const std::uint32_t offset = ByteLoad::BE32(first + row * stride);
            return offset < terminated ? strings + offset : nullptr;
        }
    };
    // No rows when the column is not a string column.
    StringColumn Strings(int column) const;

    // Integer reads and writes use the column's own width. Writes are false
    // for constant and non-integer columns and rows or columns out of range.
    bool WriteU8(std::uint32_t row, int column, std::uint8_t value);
    bool WriteU16(std::uint32_t row, int column, std::uint16_t value);
    bool WriteU32(std::uint32_t row, int column, std::uint32_t value);
    // True for a per-row integer column, the one kind a write changes.
    bool Writable(int column) const;

private:
    struct cColumn {
        std::uint8_t type = 0;
        // Bytes of a value; 0 for the types that are not integers.
        std::uint8_t integerWidth = 0;
        bool constant = false;
        // Inside a row for row columns; from the image start for constants.
        std::uint32_t offset = 0;
    };
    // Integers are read by the column's own width, so a u16 read of a u8
    // column answers its value.
    std::uint32_t Integer(std::uint32_t row, int column) const
    {
        if (column < 0 || column >= numColumns_)
            return 0;
        const cColumn& c = columns_[column];
        if (!c.integerWidth || (!c.constant && row >= numRows_))
            return 0;
        const std::uint8_t* p = c.constant ? image_ + c.offset : rows_ + std::uint64_t(row) * rowWidth_ + c.offset;
        switch (c.integerWidth) {
        case 1: return p[0];
        case 2: return ByteLoad::BE16(p);
        case 4: return ByteLoad::BE32(p);
        default: return static_cast<std::uint32_t>(ByteLoad::BE64(p));
        }
    }
    bool WriteInteger(std::uint32_t row, int column, std::uint32_t value);
    // Where the value of (row, column) lies when the column is that wide, or null.
    const std::uint8_t* At(std::uint32_t row, int column, int width) const;
    std::uint8_t* WritableAt(std::uint32_t row, int column, int width);

    std::uint8_t* image_ = nullptr;
    std::uint8_t* rows_ = nullptr;
    const std::uint8_t* strings_ = nullptr;
    std::uint64_t stringsSize_ = 0;
    std::uint64_t terminated_ = 0;
    const std::uint8_t* data_ = nullptr;
    std::uint64_t dataSize_ = 0;
    std::uint16_t numColumns_ = 0;
    std::uint16_t rowWidth_ = 0;
    std::uint32_t numRows_ = 0;
    cColumn columns_[kColumnLimit];
};
