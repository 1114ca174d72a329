/*
 * Opens an "@UTF" image in place, without allocating, and reads or overwrites its values by row
 * and column number. Open validates the layout and reduces the descriptors to a type, a width and
 * an offset per column; the readers and writers then find their bytes from those. The view keeps
 * pointers into the caller's image, so the image must outlive it, and a write shows up in later
 * reads. Nothing can be read until Open has succeeded.
 */
#include "file/archive/UtfView.h"

#include "file/archive/ByteLoad.h"
#include "file/archive/CriFsReport.h"
#include "file/archive/UtfTable.h"
#include "hw/debug/HwDebug.h"

#include <cstring>

using namespace ByteLoad;

namespace {

constexpr std::uint64_t kTableBase = 8;
constexpr std::uint64_t kDescriptorSize = 5;
constexpr std::uint8_t kFlagConstant = 0x20;


} // namespace

// Inputs: the image, its size and the caller's column limit. Output: the
// view, or false with a message. Every row, constant and pool is checked
// against the table's own extent here, so reads only check pools.
bool UtfView::Open(std::uint8_t* image, std::uint64_t size, int maxColumns)
{
    // Resets the view first, and the pointers and counts are set only after the last check. A
    // failed Open therefore leaves it closed with no columns, even if some entries of columns_
    // were already filled.
    Close();
    if (!image || size < UtfTable::kHeaderSize || std::memcmp(image, "@UTF", 4) != 0) {
        HwDebugPrint("@UTF view: not a table");
        return false;
    }
    // The sum is 64-bit, so a size field near 0xFFFFFFFF cannot wrap to a small end and pass the
    // test below.
    const std::uint64_t end = kTableBase + BE32(image + 4);
    if (end > size || end < UtfTable::kHeaderSize) {
        HwDebugPrint("@UTF view: table size %llu does not fit %llu bytes",
                    static_cast<unsigned long long>(end), static_cast<unsigned long long>(size));
        return false;
    }
    UtfTableHeader header;
    UtfTable::ReadHeader(image + kTableBase, &header);
    const std::uint16_t numColumns = header.columnCount;
    // The second test protects columns_, a fixed array of kColumnLimit entries, whatever limit the
    // caller gives.
    if (numColumns > maxColumns || numColumns > kColumnLimit) {
        CriFsReport("E2010090700B:The number of Field exceeds the number of MAX Field.");
        return false;
    }
    const std::uint64_t rowOffset = kTableBase + header.rowsOffset;
    const std::uint64_t stringOffset = kTableBase + header.stringsOffset;
    const std::uint64_t dataOffset = kTableBase + header.dataOffset;
    const std::uint16_t rowWidth = header.rowWidth;
    const std::uint32_t numRows = header.rowCount;
    // The offsets are tested first, so end - rowOffset cannot wrap when the last term is reached.
    if (rowOffset > end || stringOffset > end || dataOffset > end ||
        std::uint64_t(numRows) * rowWidth > end - rowOffset) {
        HwDebugPrint("@UTF view: rows or pools outside the table.");
        return false;
    }
    std::uint64_t at = UtfTable::kHeaderSize;
    std::uint32_t place = 0;
    for (int i = 0; i < numColumns; ++i) {
        // A descriptor is taken as its flag byte plus four bytes that are stepped over, since the
        // view finds columns by number.
        if (!InRange(at, kDescriptorSize, end)) {
            HwDebugPrint("@UTF view: column %d outside the table.", i);
            return false;
        }
        cColumn& c = columns_[i];
        c.type = image[at] & 0x0F;
        c.constant = (image[at] & kFlagConstant) != 0;
        at += kDescriptorSize;
        const int width = UtfTable::UtfColumnSize(c.type);
        // Types 0 to 7 are the integers. Width 0 for the others makes Integer answer 0, so a
        // float's bits are not returned as a number.
        c.integerWidth = c.type <= UtfTable::kTypeS64 ? static_cast<std::uint8_t>(width) : 0;
        if (c.constant) {
            if (!InRange(at, width, end)) {
                HwDebugPrint("@UTF view: column %d outside the table.", i);
                return false;
            }
            // Constants lie among the descriptors, so their offset is from the image start and at
            // moves past them. They leave place alone: a U16, a constant U32 and a U8 put the row
            // columns at 0 and 2.
            c.offset = static_cast<std::uint32_t>(at);
            at += width;
        } else {
            if (place + width > rowWidth) {
                HwDebugPrint("@UTF view: column %d runs past the row width %u.", i, rowWidth);
                return false;
            }
            c.offset = place;
            place += width;
        }
    }
    image_ = image;
    rows_ = image + rowOffset;
    strings_ = image + stringOffset;
    stringsSize_ = (dataOffset > stringOffset ? dataOffset : end) - stringOffset;
    // Strings that start before the pool's last terminator are terminated:
    // reads then need no scan.
    terminated_ = stringsSize_;
    // For a pool holding "ab", a zero, then "cd", this stops at 3. Offsets 0 to 2 are accepted and
    // 3 is refused, because no zero follows it.
    while (terminated_ > 0 && strings_[terminated_ - 1] != 0)
        --terminated_;
    data_ = image + dataOffset;
    dataSize_ = end - dataOffset;
    numColumns_ = numColumns;
    rowWidth_ = rowWidth;
    numRows_ = numRows;
    return true;
}

// The width must equal the size of the column's type, so a non-null result has that many bytes
// behind it. The row is not looked at for a constant column.
const std::uint8_t* UtfView::At(std::uint32_t row, int column, int width) const
{
    if (column < 0 || column >= numColumns_ || UtfTable::UtfColumnSize(columns_[column].type) != width)
        return nullptr;
    const cColumn& c = columns_[column];
    if (c.constant)
        return image_ + c.offset;
    if (row >= numRows_)
        return nullptr;
    return rows_ + std::uint64_t(row) * rowWidth_ + c.offset;
}

// Constants are refused because their bytes are shared by every row. Dropping const is allowed
// here as Open took the image as writable memory.
std::uint8_t* UtfView::WritableAt(std::uint32_t row, int column, int width)
{
    if (column < 0 || column >= numColumns_ || columns_[column].constant)
        return nullptr;
    return const_cast<std::uint8_t*>(At(row, column, width));
}

// The bits are put in host order first and then copied into the float, which avoids an aliasing
// cast. A wrong type, row or column gives bits 0, which is 0.0f.
float UtfView::ReadF32(std::uint32_t row, int column) const
{
    const std::uint8_t* p = ColumnType(column) == UtfTable::kTypeFloat ? At(row, column, 4) : nullptr;
    const std::uint32_t bits = p ? BE32(p) : 0;
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

UtfView::StringColumn UtfView::Strings(int column) const
{
    StringColumn s;
    if (ColumnType(column) != UtfTable::kTypeString)
        return s;
    const cColumn& c = columns_[column];
    s.first = c.constant ? image_ + c.offset : rows_ + c.offset;
    // Stride 0 makes Get read the same offset for each row of a constant column. The result points
    // into the image and holds its own copy of the counts, so it must not be used after the image
    // is gone.
    s.stride = c.constant ? 0 : rowWidth_;
    s.rows = numRows_;
    s.strings = reinterpret_cast<const char*>(strings_);
    s.terminated = terminated_;
    return s;
}

const char* UtfView::ReadString(std::uint32_t row, int column) const
{
    if (ColumnType(column) != UtfTable::kTypeString)
        return nullptr;
    // A constant column answers for any row.
    return Strings(column).Get(columns_[column].constant ? 0 : row);
}

const std::uint8_t* UtfView::ReadData(std::uint32_t row, int column, std::uint32_t* outSize) const
{
    // Cleared before any test, so each null return below reports size 0.
    if (outSize)
        *outSize = 0;
    if (ColumnType(column) != UtfTable::kTypeData)
        return nullptr;
    const std::uint8_t* p = At(row, column, 8);
    if (!p)
        return nullptr;
    const std::uint32_t offset = BE32(p), size = BE32(p + 4);
    if (!InRange(offset, size, dataSize_))
        return nullptr;
    if (outSize)
        *outSize = size;
    return data_ + offset;
}

// ColumnType gives -1 for a column out of range, which fails the first comparison before columns_
// is indexed. The 64-bit types are left out, as the writers carry 32-bit values.
bool UtfView::Writable(int column) const
{
    const int type = ColumnType(column);
    return type >= UtfTable::kTypeU8 && type <= UtfTable::kTypeS32 && !columns_[column].constant;
}

bool UtfView::WriteInteger(std::uint32_t row, int column, std::uint32_t value)
{
    if (!Writable(column))
        return false;
    // The width comes from the column and not from the writer called, so WriteU8 on a U32 column
    // stores all 4 bytes and leaves no old high bytes behind.
    const int width = UtfTable::UtfColumnSize(ColumnType(column));
    std::uint8_t* p = WritableAt(row, column, width);
    if (p)
        ByteLoad::StoreBE(p, value, width);
    return p != nullptr;
}

bool UtfView::WriteU8(std::uint32_t row, int column, std::uint8_t value) { return WriteInteger(row, column, value); }
bool UtfView::WriteU16(std::uint32_t row, int column, std::uint16_t value) { return WriteInteger(row, column, value); }
bool UtfView::WriteU32(std::uint32_t row, int column, std::uint32_t value) { return WriteInteger(row, column, value); }
