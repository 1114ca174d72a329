/*
 * Checks an "@UTF" image once and then answers typed reads from it without copying its strings or
 * blobs. Create validates the prefix, header, row area and column descriptors in that order, and
 * builds a column array that records where a value sits inside a row. The getters go through
 * ValueOf, which picks the row bytes or the column's constant and has Decode turn them into a
 * UtfValue; the ByName forms first resolve the name with FindColumn. The table holds pointers into
 * the image and to its allocator, so both must stay valid until Destroy.
 */
#include "file/archive/UtfTable.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"

#include <cstring>
#include <new>

using namespace ByteLoad;

namespace {

constexpr std::uint8_t kSignature[4] = {'@', 'U', 'T', 'F'};
constexpr std::size_t kAlignment = 16;
// Offsets in the header count from the end of the 8-byte prefix, so a rowsOffset of 0x30 means
// image byte 8 + 48 = 56.
constexpr std::uint64_t kTableBase = 8;

// The nothrow form returns null when memory runs out, which is what Create tests for; a throwing
// form would pass its null checks by.
void* DefaultAllocate(void*, std::size_t size, const char*, std::size_t alignment, int)
{
    return ::operator new(size, std::align_val_t(alignment), std::nothrow);
}

void DefaultFree(void*, void* memory)
{
    // Sized alignment must match the allocation; every block here is 16-aligned.
    ::operator delete(memory, std::align_val_t(kAlignment));
}

const UtfAllocator kDefaultAllocator = {DefaultAllocate, DefaultFree, nullptr};

} // namespace

const UtfAllocator* UtfDefaultAllocator() { return &kDefaultAllocator; }

int UtfTable::UtfColumnSize(int type)
{
    // Indexed by the low four bits of a descriptor's flag byte. A string takes 4 bytes (a pool
    // offset) and a blob 8 (offset, then size), since rows hold references and not the content.
    // Types 13 to 15 take no bytes.
    static constexpr int kSizes[16] = {1, 1, 2, 2, 4, 4, 8, 8, 4, 8, 4, 8, 16, 0, 0, 0};
    return (type >= 0 && type < 16) ? kSizes[type] : 0;
}

int UtfTable::ReadPrefix(const std::uint8_t* bytes, std::uint32_t* code, std::uint32_t* size)
{
    *code = BE32(bytes);
    *size = BE32(bytes + 4);
    return static_cast<int>(kPrefixSize);
}

// Reads 24 bytes with no size check, so the caller must have proved that they are there. Create
// does so by refusing a table that ends before byte 32.
int UtfTable::ReadHeader(const std::uint8_t* bytes, UtfTableHeader* out)
{
    out->headerByte0 = bytes[0];
    out->headerByte1 = bytes[1];
    out->rowsOffset = BE16(bytes + 2);
    out->stringsOffset = BE32(bytes + 4);
    out->dataOffset = BE32(bytes + 8);
    out->nameOffset = BE32(bytes + 12);
    out->columnCount = BE16(bytes + 16);
    out->rowWidth = BE16(bytes + 18);
    out->rowCount = BE32(bytes + 20);
    return static_cast<int>(kTableHeaderSize);
}

std::uint16_t UtfTable::PeekColumnCount(const std::uint8_t* bytes, std::size_t size)
{
    // The count lies at header byte 16, which is image byte 8 + 16 = 24. It takes two bytes, so
    // the image must have at least 26.
    return (bytes && size > 25) ? BE16(bytes + 24) : 0;
}

void UtfTable::ReleaseSubTable(UtfSubTables* tables, int index)
{
    if (index < 0 || index >= UtfSubTables::kSlots) {
        HwDebugPrint("E08012804:Invalid table no");
        return;
    }
    UtfSubTables::cSlot& slot = tables->slots[index];
    // A slot counts as empty when it has neither an index nor data. Releasing one, such as by a
    // second call with the same index, is reported and changes nothing.
    if (slot.index < 0 && !slot.data) {
        HwDebugPrint("E08012805:Internal Error");
        return;
    }
    // Without a free function the pointer is just dropped by the reset below, and the memory stays
    // with whoever allocated it.
    if (slot.data && tables->free)
        tables->free(tables->context, slot.data);
    slot = UtfSubTables::cSlot{};
}

// Inputs: the allocator and kind, an image and its size. Output: a table
// whose every row value, string and blob lies inside the image, or null
// with a message. The image is checked once here so getters need no checks
// beyond the pool bounds of row strings and blobs.
UtfTable* UtfTable::Create(const UtfAllocator* allocator, int kind, const void* image, std::uint64_t imageSize)
{
    if (!allocator) {
        HwDebugPrint("E06100303");
        return nullptr;
    }
    void* record = allocator->allocate(allocator->context, sizeof(UtfTable), "@UTF1", kAlignment, kind);
    if (!record)
        return nullptr;
    UtfTable* table = new (record) UtfTable();
    // Set before anything can fail, because Destroy frees the record and the columns through this
    // pointer.
    table->allocator_ = allocator;
    table->kind_ = kind;

    const auto* bytes = static_cast<const std::uint8_t*>(image);
    // The count is read before the signature is checked, as it sizes the column array. It is 0 for
    // a null or short image, and the checks below then refuse that image.
    const std::uint16_t numColumns = PeekColumnCount(bytes, imageSize);
    // Each descriptor takes at least its flag byte after the header, so no
    // more columns than that can be read before the image ends.
    const std::uint64_t fit = imageSize > kHeaderSize ? imageSize - kHeaderSize : 0;
    // Caps the array by what the image can hold. A 40-byte image that claims 1000 columns gets 40
    // - 32 = 8 slots, and the descriptor loop stops at the table's end before it could index a
    // ninth.
    const std::uint64_t slots = numColumns < fit ? numColumns : fit;
    table->columns_ = static_cast<UtfColumn*>(allocator->allocate(
        allocator->context, sizeof(UtfColumn) * (slots ? slots : 1), "@UTF2", kAlignment, kind));
    if (!table->columns_) {
        HwDebugPrint("E06100302");
        Destroy(table);
        return nullptr;
    }

    auto fail = [table]() -> UtfTable* {
        Destroy(table);
        return nullptr;
    };

    if (!bytes || imageSize < 4 || std::memcmp(bytes, kSignature, 4) != 0) {
        HwDebugPrint("E06100301:Invalid IFF header (mismatched four_cc).");
        return fail();
    }
    if (imageSize < kTableBase) {
        HwDebugPrint("E06100311:UTF header size error. (%d)+(8)>(%lld)", 0, static_cast<long long>(imageSize));
        return fail();
    }
    std::uint32_t code = 0, size32 = 0;
    ReadPrefix(bytes, &code, &size32);
    // Widened to 64 bits so that adding the prefix cannot wrap: a size field of 0xFFFFFFFF gives
    // 0x100000007 and is refused unless the image is that large.
    const std::uint64_t tableSize = size32;
    if (tableSize + kTableBase > imageSize) {
        HwDebugPrint("E06100311:UTF header size error. (%lld)+(8)>(%lld)", static_cast<long long>(tableSize),
                     static_cast<long long>(imageSize));
        return fail();
    }
    // Everything below is bounded by the table's own extent.
    const std::uint64_t end = tableSize + kTableBase;
    if (end < kHeaderSize) {
        HwDebugPrint("@UTF: table of %llu bytes is shorter than its header", static_cast<unsigned long long>(end));
        return fail();
    }
    const std::uint8_t* base = bytes + kTableBase;
    UtfTableHeader header;
    ReadHeader(base, &header);
    const std::uint64_t rowOffset = kTableBase + header.rowsOffset;
    const std::uint64_t stringOffset = kTableBase + header.stringsOffset;
    const std::uint64_t dataOffset = kTableBase + header.dataOffset;
    const std::uint32_t nameOffset = header.nameOffset;
    table->numColumns_ = numColumns;
    table->rowWidth_ = header.rowWidth;
    table->numRows_ = header.rowCount;
    // Must come before the subtractions from end further down, which would wrap if an offset lay
    // past it. An offset equal to end is allowed and means an empty area.
    if (rowOffset > end || stringOffset > end || dataOffset > end) {
        HwDebugPrint("@UTF: row area, string pool or data pool outside the table");
        return fail();
    }
    // The product of a 32-bit count and a 16-bit width needs at most 48 bits, so it is formed in
    // 64. This one check is what lets ValueOf compute a row address without testing it again.
    if (std::uint64_t(table->numRows_) * table->rowWidth_ > end - rowOffset) {
        HwDebugPrint("@UTF: %u rows of %u bytes run past the table", table->numRows_, table->rowWidth_);
        return fail();
    }
    // The pool pointers and sizes have to be in place before the column loop, since StringAt and
    // Decode use them for names and constants.
    table->image_ = bytes;
    table->base_ = base;
    table->size_ = tableSize;
    table->rows_ = bytes + rowOffset;
    table->strings_ = bytes + stringOffset;
    // The string pool ends where the data pool starts when that follows it.
    table->stringsSize_ = (dataOffset > stringOffset ? dataOffset : end) - stringOffset;
    table->dataPool_ = bytes + dataOffset;
    table->dataPoolSize_ = end - dataOffset;
    // A bad table name leaves name_ null and does not refuse the table, unlike a bad column name
    // below.
    table->name_ = table->StringAt(nameOffset);

    // Here at walks the descriptors, which vary in length, while place adds up the bytes used
    // inside a row.
    std::uint64_t at = kHeaderSize;
    std::uint32_t place = 0;
    for (int i = 0; i < numColumns; ++i) {
        if (at >= end) {
            HwDebugPrint("@UTF: column descriptor %d outside the table", i);
            return fail();
        }
        const std::uint8_t flags = bytes[at++];
        UtfColumn& column = table->columns_[i];
        // The cast loses nothing: place starts at 0 and was held to the 16-bit row width after
        // each earlier column. The constant starts as a value of type kNoValue.
        column = UtfColumn{flags & 0x0F, nullptr, (flags & kFlagConstant) != 0, (flags & kFlagPerRow) != 0,
                           static_cast<std::uint16_t>(place), UtfValue{}};
        if (flags & kFlagName) {
            if (!InRange(at, 4, end)) {
                HwDebugPrint("@UTF: column descriptor %d outside the table", i);
                return fail();
            }
            const std::uint32_t offset = BE32(bytes + at);
            at += 4;
            // Offset 0 means that the column has no name. Its name stays null and FindColumn
            // passes over it.
            if (offset != 0) {
                column.name = table->StringAt(offset);
                if (!column.name)
                    return fail();
            }
        }
        const int size = UtfColumnSize(column.type);
        if (column.hasConstant) {
            if (!InRange(at, size, end)) {
                HwDebugPrint("@UTF: constant of column %d outside the table", i);
                return fail();
            }
            // Types without bytes skip decoding, so their constant keeps type kNoValue. A constant
            // whose string or blob lies outside its pool refuses the whole table.
            if (size > 0 && !table->Decode(column.type, bytes + at, &column.constant))
                return fail();
            at += size;
        }
        // Row values are packed without padding: per-row columns of types U8, U32 and string get
        // places 0, 1 and 5 and need a row width of at least 9. A column that is not per-row takes
        // no room here, and one may carry both flags.
        if (column.perRow) {
            place += size;
            if (place > table->rowWidth_) {
                HwDebugPrint("@UTF: column %d runs past the row width %u", i, table->rowWidth_);
                return fail();
            }
        }
    }
    return table;
}

void UtfTable::Destroy(UtfTable* table)
{
    if (!table)
        return;
    // Copied out first, because the record that holds the pointer is destroyed before its own
    // memory is freed.
    const UtfAllocator* allocator = table->allocator_;
    if (table->columns_)
        allocator->free(allocator->context, table->columns_);
    table->~UtfTable();
    allocator->free(allocator->context, table);
}

// The range test runs first so that the length given to memchr cannot wrap. The scan stops at the
// end of the pool, so a string whose terminator lies beyond it is refused.
const char* UtfTable::StringAt(std::uint32_t offset) const
{
    if (offset >= stringsSize_ || !std::memchr(strings_ + offset, 0, stringsSize_ - offset)) {
        HwDebugPrint("@UTF: string at %u is outside the string pool or unterminated", offset);
        return nullptr;
    }
    return reinterpret_cast<const char*>(strings_ + offset);
}

// Reads UtfColumnSize(type) bytes at p without checking them; Create and ValueOf make sure they
// are there. Signed integers are stored zero-extended and floats as their raw bits, so an S8 of -1
// gives u[0] = 255.
bool UtfTable::Decode(int type, const std::uint8_t* p, UtfValue* out) const
{
    *out = UtfValue{};
    out->type = type;
    switch (type) {
    case kTypeU8: case kTypeS8: out->u[0] = p[0]; break;
    case kTypeU16: case kTypeS16: out->u[0] = BE16(p); break;
    case kTypeU32: case kTypeS32: case kTypeFloat: out->u[0] = BE32(p); break;
    case kTypeU64: case kTypeS64: case kTypeDouble: out->u[0] = BE64(p); break;
    case kTypeString: {
        const std::uint32_t offset = BE32(p);
        // Offset 0 is a valid "no string": text stays null and decoding succeeds.
        if (offset != 0) {
            out->text = StringAt(offset);
            if (!out->text)
                return false;
        }
        break;
    }
    case kTypeData: {
        const std::uint32_t offset = BE32(p);
        const std::uint32_t size = BE32(p + 4);
        if (!InRange(offset, size, dataPoolSize_)) {
            HwDebugPrint("@UTF: blob at %u of %u bytes outside the data pool", offset, size);
            return false;
        }
        out->data = dataPool_ + offset;
        out->size = size;
        break;
    }
    case kTypePair: out->u[0] = BE64(p); out->u[1] = BE64(p + 8); break;
    default: break;
    }
    return true;
}

// Row bytes win over a constant when a column has both, and the constant answers for rows past the
// end. With neither, the result has type kNoValue, which the getters turn into 0 or null.
UtfValue UtfTable::ValueOf(std::uint32_t row, int column) const
{
    UtfValue value;
    if (column < 0 || column >= numColumns_)
        return value;
    const UtfColumn& c = columns_[column];
    if (c.perRow && row < numRows_) {
        // A row reference outside its pool costs just this value: the type is kept, with null text
        // and data and size 0.
        if (!Decode(c.type, rows_ + std::uint64_t(row) * rowWidth_ + c.place, &value))
            value = UtfValue{c.type};
        return value;
    }
    if (c.hasConstant)
        return c.constant;
    return value;
}

int UtfTable::GetNumColumns(const UtfTable* table) { return table ? table->numColumns_ : 0; }
std::uint32_t UtfTable::GetNumRows(const UtfTable* table) { return table ? table->numRows_ : 0; }

std::uint16_t UtfTable::GetRowWidth(const UtfTable* table) { return table ? table->rowWidth_ : 0; }

// Linear and case-sensitive; with duplicate names the lowest column wins. Callers that read many
// rows can look the number up once and use the getters that take it.
int UtfTable::FindColumn(const UtfTable* table, const char* name)
{
    if (!table || !name)
        return -1;
    for (int i = 0; i < table->numColumns_; ++i)
        if (table->columns_[i].name && std::strcmp(table->columns_[i].name, name) == 0)
            return i;
    return -1;
}

// Accepts integer types of up to 4 bytes and keeps the low 16 bits, so 0x12345678 reads as 0x5678.
// Other types, floats included, give 0.
std::uint16_t UtfTable::GetU16(const UtfTable* table, std::uint32_t row, int column)
{
    if (!table)
        return 0;
    const UtfValue v = table->ValueOf(row, column);
    return (v.type >= kTypeU8 && v.type <= kTypeS32) ? static_cast<std::uint16_t>(v.u[0]) : 0;
}

std::uint32_t UtfTable::GetU32(const UtfTable* table, std::uint32_t row, int column)
{
    if (!table)
        return 0;
    const UtfValue v = table->ValueOf(row, column);
    return (v.type >= kTypeU8 && v.type <= kTypeS32) ? static_cast<std::uint32_t>(v.u[0]) : 0;
}

// Integers of 4 bytes or fewer give 0 here and are read with GetU32. A double comes back as its
// bit pattern, not converted to an integer.
std::uint64_t UtfTable::GetU64(const UtfTable* table, std::uint32_t row, int column)
{
    if (!table)
        return 0;
    // Only 8-byte values (and the first half of a pair) are read as 64 bits, so
    // the read never leaves the column's bytes.
    const UtfValue v = table->ValueOf(row, column);
    switch (v.type) {
    case kTypeU64: case kTypeS64: case kTypeDouble: case kTypePair: return v.u[0];
    default: return 0;
    }
}

const char* UtfTable::GetString(const UtfTable* table, std::uint32_t row, int column)
{
    if (!table)
        return nullptr;
    return table->ValueOf(row, column).text;
}

UtfValue UtfTable::GetValue(const UtfTable* table, std::uint32_t row, int column)
{
    return table ? table->ValueOf(row, column) : UtfValue{};
}

// A missing name needs no test in these wrappers: FindColumn gives -1, for which ValueOf returns
// an empty value and the getter its 0 or null.
std::uint16_t UtfTable::GetU16ByName(const UtfTable* table, std::uint32_t row, const char* name)
{
    return GetU16(table, row, FindColumn(table, name));
}

std::uint32_t UtfTable::GetU32ByName(const UtfTable* table, std::uint32_t row, const char* name)
{
    return GetU32(table, row, FindColumn(table, name));
}

std::uint64_t UtfTable::GetU64ByName(const UtfTable* table, std::uint32_t row, const char* name)
{
    return GetU64(table, row, FindColumn(table, name));
}

const char* UtfTable::GetStringByName(const UtfTable* table, std::uint32_t row, const char* name)
{
    return GetString(table, row, FindColumn(table, name));
}

// The size tells the cases apart: -1 for no such column or a null table, 0 with a null pointer for
// another type or a blob outside the pool. An empty blob inside the pool gives size 0 with a
// non-null pointer.
const std::uint8_t* UtfTable::GetDataByName(const UtfTable* table, std::uint32_t row, const char* name,
                                            std::int64_t* outSize)
{
    const int column = FindColumn(table, name);
    if (column < 0) {
        if (outSize)
            *outSize = -1;
        return nullptr;
    }
    const UtfValue v = GetValue(table, row, column);
    if (outSize)
        *outSize = v.type == kTypeData ? static_cast<std::int64_t>(v.size) : 0;
    return v.type == kTypeData ? v.data : nullptr;
}
