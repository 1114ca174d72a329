#pragma once
// Reader of "@UTF" tables: typed columns and numbered rows in one big-endian
// image. The reader builds a small record over the image and hands out values
// and pointers into it; the image must outlive the table.

#include <cstddef>
#include <cstdint>

// Allocation callbacks the reader uses for its records.
struct UtfAllocator {
    void* (*allocate)(void* context, std::size_t size, const char* tag, std::size_t alignment, int kind);
    void (*free)(void* context, void* memory);
    void* context;
};

// Allocator over plain aligned allocation.
const UtfAllocator* UtfDefaultAllocator();

// A decoded value. Integers of 1, 2 and 4 bytes sit in u[0]; 64-bit values
// in u[0]; type 12 in u[0] and u[1]; strings in text; data in data and size.
struct UtfValue {
    int type = kNoValue;
    std::uint64_t u[2] = {0, 0};
    const char* text = nullptr;
    const std::uint8_t* data = nullptr;
    std::uint64_t size = 0;

    static constexpr int kNoValue = 255;
};

struct UtfColumn {
    int type;
    const char* name;
    bool hasConstant;
    bool perRow;
    std::uint16_t place;
    UtfValue constant;
};

// The 24 bytes after a table's 8-byte prefix.
struct UtfTableHeader {
    std::uint8_t headerByte0 = 0;
    std::uint8_t headerByte1 = 0;
    std::uint16_t rowsOffset = 0;
    std::uint32_t stringsOffset = 0;
    std::uint32_t dataOffset = 0;
    std::uint32_t nameOffset = 0;
    std::uint16_t columnCount = 0;
    std::uint16_t rowWidth = 0;
    std::uint32_t rowCount = 0;
};

// Four sub-table slots a reader keeps beside its table; index -1 = empty.
struct UtfSubTables {
    static constexpr int kSlots = 4;
    struct cSlot {
        int index = -1;
        void* data = nullptr;
    };
    cSlot slots[kSlots];
    void (*free)(void* context, void* data) = nullptr;
    void* context = nullptr;
};

class UtfTable {
public:
    enum eType {
        kTypeU8 = 0, kTypeS8 = 1, kTypeU16 = 2, kTypeS16 = 3, kTypeU32 = 4, kTypeS32 = 5,
        kTypeU64 = 6, kTypeS64 = 7, kTypeFloat = 8, kTypeDouble = 9, kTypeString = 10,
        kTypeData = 11, kTypePair = 12,
    };
    static constexpr std::uint8_t kFlagName = 0x10;
    static constexpr std::uint8_t kFlagConstant = 0x20;
    static constexpr std::uint8_t kFlagPerRow = 0x40;
    static constexpr std::size_t kHeaderSize = 32;

    static constexpr std::size_t kPrefixSize = 8;
    static constexpr std::size_t kTableHeaderSize = 24;

    // Bytes a value of the type takes in a row or a constant.
    static int UtfColumnSize(int type);

    // The code and the table size from the 8-byte prefix at bytes; 8.
    static int ReadPrefix(const std::uint8_t* bytes, std::uint32_t* code, std::uint32_t* size);
    // The header from the 24 bytes at bytes (just after the prefix); 24.
    static int ReadHeader(const std::uint8_t* bytes, UtfTableHeader* out);
    // The column count of the table at bytes (from its prefix), 0 when size
    // does not reach it.
    static std::uint16_t PeekColumnCount(const std::uint8_t* bytes, std::size_t size);
    // Frees slot index (0-3) through the slots' free function and empties it.
    static void ReleaseSubTable(UtfSubTables* tables, int index);

    static UtfTable* Create(const UtfAllocator* allocator, int kind, const void* image, std::uint64_t imageSize);
    static void Destroy(UtfTable* table);

    static int GetNumColumns(const UtfTable* table);
    static std::uint32_t GetNumRows(const UtfTable* table);
    // Bytes a row takes; 0 when every column is constant.
    static std::uint16_t GetRowWidth(const UtfTable* table);
    static int FindColumn(const UtfTable* table, const char* name);

    static std::uint16_t GetU16(const UtfTable* table, std::uint32_t row, int column);
    static std::uint32_t GetU32(const UtfTable* table, std::uint32_t row, int column);
    static std::uint64_t GetU64(const UtfTable* table, std::uint32_t row, int column);
    static const char* GetString(const UtfTable* table, std::uint32_t row, int column);
    static UtfValue GetValue(const UtfTable* table, std::uint32_t row, int column);

    static std::uint16_t GetU16ByName(const UtfTable* table, std::uint32_t row, const char* name);
    static std::uint32_t GetU32ByName(const UtfTable* table, std::uint32_t row, const char* name);
    static std::uint64_t GetU64ByName(const UtfTable* table, std::uint32_t row, const char* name);
    static const char* GetStringByName(const UtfTable* table, std::uint32_t row, const char* name);
    // Data pointer and size; (null, -1) when no column has the name.
    static const std::uint8_t* GetDataByName(const UtfTable* table, std::uint32_t row, const char* name,
                                             std::int64_t* outSize);

    const char* Name() const { return name_; }
    const std::uint8_t* Base() const { return base_; }
    std::uint64_t Size() const { return size_; }

private:
    UtfTable() = default;

    // Decodes a value of the type at p; false when a string or a blob it
    // names lies outside its pool.
    bool Decode(int type, const std::uint8_t* p, UtfValue* out) const;
    const char* StringAt(std::uint32_t offset) const;
    UtfValue ValueOf(std::uint32_t row, int column) const;

    const UtfAllocator* allocator_ = nullptr;
    int kind_ = 0;
    const std::uint8_t* image_ = nullptr;
    const std::uint8_t* base_ = nullptr;
    std::uint64_t size_ = 0;
    const std::uint8_t* strings_ = nullptr;
    std::uint64_t stringsSize_ = 0;
    const std::uint8_t* dataPool_ = nullptr;
    std::uint64_t dataPoolSize_ = 0;
    const char* name_ = nullptr;
    std::uint16_t numColumns_ = 0;
    std::uint16_t rowWidth_ = 0;
    std::uint32_t numRows_ = 0;
    const std::uint8_t* rows_ = nullptr;
    UtfColumn* columns_ = nullptr;
};
