// "@UTF" table image: open it as the archive code does and read every value
// of every row (and one row past), by index and by the names archives use.

#include "Inside.h"
#include "file/archive/UtfTable.h"

namespace {

constexpr int kKind = 1;
// The row count comes from the input, so this bounds the time one input can take.
constexpr std::uint32_t kMaxRowsRead = 256;
constexpr const char* kNames[] = {"DirName", "FileName", "FileSize", "ExtractSize", "FileOffset", "ID",
                                  "UserString", "CRC", "TOC", "ITOC", "DataL", "DataH", "str", "blob", "a"};

// The type tag decides which member is looked at; a null pointer passes as no value. Pointers must
// lead into the input itself, so a table that handed out copies would fail here.
void CheckValue(const std::uint8_t* data, std::size_t size, const UtfValue& v)
{
    if (v.type == UtfTable::kTypeString && v.text)
        fuzzcheck::StringInside(data, size, v.text);
    if (v.type == UtfTable::kTypeData && v.data)
        fuzzcheck::Inside(data, size, v.data, v.size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UtfTable* t = UtfTable::Create(UtfDefaultAllocator(), kKind, data, size);
    if (!t)
        return 0;
    if (t->Name())
        fuzzcheck::StringInside(data, size, t->Name());
    const int columns = UtfTable::GetNumColumns(t);
    const std::uint32_t rows = UtfTable::GetNumRows(t);
    // With 3 rows this reads rows 0 to 3, the last one past the end. From 256 rows on it stops at
    // row 255, so the row past the end is left out; comparing first also keeps rows + 1 from
    // wrapping.
    const std::uint32_t readRows = rows < kMaxRowsRead ? rows + 1 : kMaxRowsRead;
    for (std::uint32_t r = 0; r < readRows; ++r) {
        // Both ends are deliberately out of range: -1 and the column count itself.
        for (int c = -1; c <= columns; ++c) {
            CheckValue(data, size, UtfTable::GetValue(t, r, c));
            UtfTable::GetU16(t, r, c);
            UtfTable::GetU32(t, r, c);
            UtfTable::GetU64(t, r, c);
            if (const char* s = UtfTable::GetString(t, r, c))
                fuzzcheck::StringInside(data, size, s);
        }
        for (const char* name : kNames) {
            UtfTable::FindColumn(t, name);
            UtfTable::GetU16ByName(t, r, name);
            UtfTable::GetU32ByName(t, r, name);
            UtfTable::GetU64ByName(t, r, name);
            if (const char* s = UtfTable::GetStringByName(t, r, name))
                fuzzcheck::StringInside(data, size, s);
            std::int64_t blobSize = 0;
            if (const std::uint8_t* blob = UtfTable::GetDataByName(t, r, name, &blobSize)) {
                // Must come before the cast, which would turn a negative size into a huge unsigned
                // one.
                if (blobSize < 0)
                    std::abort();
                fuzzcheck::Inside(data, size, blob, static_cast<std::uint64_t>(blobSize));
            }
        }
    }
    UtfTable::Destroy(t);
    return 0;
}
