#pragma once
// Positional view of an "@UTF" table: columns by number, never by name.
// Open checks the header, the column descriptors and that every row lies
// in the image; each read checks the string or blob it names against its
// pool. Writes go big-endian into the rows of non-constant columns, in place.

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
    int ColumnType(int column) const;

    // A constant column answers its value for every row; a row or column
    // out of range answers 0 (null for strings and data).
    std::uint8_t ReadU8(std::uint32_t row, int column) const;
    std::uint16_t ReadU16(std::uint32_t row, int column) const;
    std::uint32_t ReadU32(std::uint32_t row, int column) const;
    float ReadF32(std::uint32_t row, int column) const;
    const char* ReadString(std::uint32_t row, int column) const;
    const std::uint8_t* ReadData(std::uint32_t row, int column, std::uint32_t* outSize) const;

    // Integer reads and writes use the column's own width. Writes are false
    // for constant and non-integer columns and rows or columns out of range.
    bool WriteU8(std::uint32_t row, int column, std::uint8_t value);
    bool WriteU16(std::uint32_t row, int column, std::uint16_t value);
    bool WriteU32(std::uint32_t row, int column, std::uint32_t value);

private:
    struct cColumn {
        std::uint8_t type = 0;
        bool constant = false;
        // Inside a row for row columns; from the image start for constants.
        std::uint32_t offset = 0;
    };
    std::uint32_t Integer(std::uint32_t row, int column) const;
    bool WriteInteger(std::uint32_t row, int column, std::uint32_t value);
    // Where the value of (row, column) lies when the column is that wide, or null.
    const std::uint8_t* At(std::uint32_t row, int column, int width) const;
    std::uint8_t* WritableAt(std::uint32_t row, int column, int width);

    std::uint8_t* image_ = nullptr;
    std::uint8_t* rows_ = nullptr;
    const std::uint8_t* strings_ = nullptr;
    std::uint64_t stringsSize_ = 0;
    const std::uint8_t* data_ = nullptr;
    std::uint64_t dataSize_ = 0;
    std::uint16_t numColumns_ = 0;
    std::uint16_t rowWidth_ = 0;
    std::uint32_t numRows_ = 0;
    cColumn columns_[kColumnLimit];
};
