/*
 * Feeds UtfTable images held in memory, one laid out by hand and the others built by UtfWriter,
 * and checks what it reads from intact ones and how it turns down damaged ones. An image goes into
 * Create, mostly through Open, and comes back as null or as a table whose getters take row and
 * column numbers. A table that opens is held by a TablePtr, and its image is declared before it,
 * so the bytes outlive the table. Where the reason for a refusal matters, a cDebugCapture set up
 * before the call collects the message text.
 */
#include "file/archive/UtfTable.h"

#include "fixtures/Corruption.h"
#include "fixtures/UtfWriter.h"
#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace fixtures;

namespace {

// Nothing here frees the result: a table that opens has to go into a TablePtr, while tests that
// expect null compare the raw pointer.
UtfTable* Open(const Bytes& b) { return UtfTable::Create(UtfDefaultAllocator(), 1, b.data(), b.size()); }

// One named per-row 32-bit column "a", two rows, table "t"; laid out by hand.
const Bytes kHandImage = {
    '@', 'U', 'T', 'F', 0x00, 0x00, 0x00, 0x30,            // signature, S = 48
    0x00, 0x00, 0x00, 0x1D,                                // row area at base + 29
    0x00, 0x00, 0x00, 0x25,                                // strings at base + 37
    0x00, 0x00, 0x00, 0x30,                                // data at base + 48
    0x00, 0x00, 0x00, 0x07,                                // table name "t"
    0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02,        // 1 column, width 4, 2 rows
    0x54, 0x00, 0x00, 0x00, 0x09,                          // u32, named "a", per row
    0x00, 0x00, 0x00, 0x01, 0x12, 0x34, 0x56, 0x78,        // rows
    '<', 'N', 'U', 'L', 'L', '>', 0, 't', 0, 'a', 0,       // string pool
};

struct cTableDeleter {
    void operator()(UtfTable* t) const { UtfTable::Destroy(t); }
};
using TablePtr = std::unique_ptr<UtfTable, cTableDeleter>;

} // namespace

// Offsets in the image count from byte 8, after the signature and size. 24 header bytes and one
// 5-byte descriptor put the rows at 29, 8 row bytes put the strings at 37, and 11 string bytes end
// the table at 48, which is byte 56 of the image.
TEST(UtfTable, HandBuiltImageReadsAsLaidOut)
{
    TablePtr t(Open(kHandImage));
    ASSERT_TRUE(t);
    EXPECT_STREQ(t->Name(), "t");
    EXPECT_EQ(UtfTable::GetNumColumns(t.get()), 1);
    EXPECT_EQ(UtfTable::GetNumRows(t.get()), 2u);
    EXPECT_EQ(UtfTable::FindColumn(t.get(), "a"), 0);
    EXPECT_EQ(UtfTable::GetU32(t.get(), 0, 0), 1u);
    EXPECT_EQ(UtfTable::GetU32(t.get(), 1, 0), 0x12345678u);
    // The narrower getter keeps the low 16 bits of the 32-bit cell.
    EXPECT_EQ(UtfTable::GetU16(t.get(), 1, 0), 0x5678u);
    EXPECT_EQ(UtfTable::GetU32(t.get(), 2, 0), 0u); // past the rows, no constant
    // The writer lays out the same table byte for byte.
    UtfWriter w("t");
    w.AddColumn("a", 4, eUtfStorage::kPerRow);
    w.AddRow({UtfCell::Int(1)});
    w.AddRow({UtfCell::Int(0x12345678)});
    EXPECT_EQ(w.Build(), kHandImage);
}

TEST(UtfTable, GettersFollowTypeStorageAndRowCount)
{
    UtfWriter w;
    // A constant beside row values shows which one wins: rows 0 and 1 answer 7 and 8, and 99
    // appears only at row 2, which does not exist.
    w.AddColumn("both", 4, eUtfStorage::kConstantAndPerRow, UtfCell::Int(99));
    w.AddColumn("str", 10, eUtfStorage::kPerRow);
    w.AddColumn("f", 8, eUtfStorage::kPerRow);
    w.AddColumn("big", 6, eUtfStorage::kPerRow);
    w.AddColumn("blob", 11, eUtfStorage::kPerRow);
    w.AddColumn("dup", 2, eUtfStorage::kConstant, UtfCell::Int(1));
    w.AddColumn("dup", 2, eUtfStorage::kConstant, UtfCell::Int(2));
    w.AddColumn("cstr", 10, eUtfStorage::kConstant, UtfCell::Str("const"));
    w.AddColumn("b", 0, eUtfStorage::kPerRow);
    // Cells are matched to columns by position, so the constant columns 5 to 7 take an empty {} to
    // keep the value of "b" at place 8.
    w.AddRow({UtfCell::Int(7), UtfCell::Str("hello"), UtfCell::Int(0x3F800000), UtfCell::Int(0x0102030405060708ull),
              UtfCell::Blob({1, 2, 3}), {}, {}, {}, UtfCell::Int(0xAB)});
    w.AddRow({UtfCell::Int(8), UtfCell::NoStr(), UtfCell::Int(0), UtfCell::Int(5), UtfCell::Blob({}), {}, {}, {},
              UtfCell::Int(1)});
    const Bytes image = w.Build();
    TablePtr t(Open(image));
    ASSERT_TRUE(t);
    const UtfTable* p = t.get();
    EXPECT_EQ(UtfTable::GetU32(p, 0, 0), 7u);
    EXPECT_EQ(UtfTable::GetU32(p, 1, 0), 8u);
    EXPECT_EQ(UtfTable::GetU32(p, 2, 0), 99u) << "past the rows the constant answers";
    EXPECT_STREQ(UtfTable::GetString(p, 0, 1), "hello");
    EXPECT_EQ(UtfTable::GetString(p, 1, 1), nullptr) << "offset 0 is no string";
    EXPECT_EQ(UtfTable::GetU32(p, 0, 2), 0u) << "type 8 is not an integer";
    EXPECT_EQ(UtfTable::GetU64(p, 0, 3), 0x0102030405060708ull);
    EXPECT_EQ(UtfTable::GetU64ByName(p, 1, "big"), 5u);
    std::int64_t size = 0;
    const std::uint8_t* blob = UtfTable::GetDataByName(p, 0, "blob", &size);
    ASSERT_EQ(size, 3);
    EXPECT_EQ(blob[2], 3);
    EXPECT_EQ(UtfTable::GetDataByName(p, 0, "nope", &size), nullptr);
    // The failed lookup overwrites the 3 left by the call before, so a stale size cannot pass for
    // a result.
    EXPECT_EQ(size, -1);
    // Of two columns with the same name the first is found: number 5 with the constant 1, not
    // number 6 with 2.
    EXPECT_EQ(UtfTable::FindColumn(p, "dup"), 5);
    EXPECT_EQ(UtfTable::GetU16ByName(p, 0, "dup"), 1);
    EXPECT_STREQ(UtfTable::GetStringByName(p, 5, "cstr"), "const");
    EXPECT_EQ(UtfTable::GetU16(p, 0, 8), 0xAB);
    EXPECT_EQ(UtfTable::GetU32(p, 0, 99), 0u);
    EXPECT_EQ(UtfTable::GetU32(p, 0, -1), 0u);
    // The cell holds 7, so the 0 comes from the type check and not from the data.
    EXPECT_EQ(UtfTable::GetU64(p, 0, 0), 0u) << "a 32-bit column is not read as 64 bits";
    EXPECT_EQ(UtfTable::GetString(p, 0, 0), nullptr);
}

TEST(UtfTable, HeaderFailuresReportTheirMessages)
{
    Hw::cDebugCapture capture;
    Bytes bad = kHandImage;
    bad[0] = 'X';
    EXPECT_EQ(Open(bad), nullptr);
    EXPECT_TRUE(capture.Contains("E06100301:Invalid IFF header (mismatched four_cc)."));
    // One byte less leaves 55, while the size field still asks for 48 after the 8 bytes of
    // signature and size, 56 in all.
    Bytes shorter(kHandImage.begin(), kHandImage.end() - 1);
    EXPECT_EQ(Open(shorter), nullptr);
    EXPECT_TRUE(capture.Contains("E06100311:UTF header size error. (48)+(8)>(55)"));
    EXPECT_EQ(UtfTable::Create(nullptr, 1, kHandImage.data(), kHandImage.size()), nullptr);
    EXPECT_TRUE(capture.Contains("E06100303"));
}

TEST(UtfTable, CorruptImagesFailCleanly)
{
    // One patch to the hand image; at counts from the start of the image, not from the base at
    // byte 8 that the stored offsets use.
    struct cCase {
        const char* what;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
    };
    // Multi-byte fields are big-endian, so a patch may cover just the bytes that matter: at 10 it
    // sets the low half of the row offset, and at 28 it raises the row count to 0x10000000, which
    // at width 4 needs 0x40000000 bytes. The descriptor starts at 32 with its type byte, which
    // puts the name offset at 33.
    const cCase cases[] = {
        {"row area past the end", 10, {0xFF, 0xFF}},
        {"string pool past the end", 12, {0x00, 0x01, 0x00, 0x00}},
        {"data pool past the end", 16, {0x7F, 0x00, 0x00, 0x00}},
        {"rows x width past the end", 28, {0x10, 0x00, 0x00, 0x00}},
        {"row width too small for the columns", 26, {0x00, 0x02}},
        {"many columns, descriptors run out", 24, {0x10, 0x00}},
        {"column name outside the pool", 33, {0x00, 0x00, 0x10, 0x00}},
        {"column name unterminated", 33, {0x00, 0x00, 0x00, 0x0A}},
        {"table size under the header", 4, {0x00, 0x00, 0x00, 0x10}},
    };
    Hw::cDebugCapture capture;
    for (const cCase& c : cases) {
        Bytes b = kHandImage;
        // Name offset 10 is the last byte of the pool, the terminator of "a". Left at 0 it would
        // read as an empty name, so this case also turns it into a letter and the name runs off
        // the end.
        if (std::string(c.what) == "column name unterminated")
            b.back() = 'x';
        std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(c.at));
        EXPECT_EQ(Open(b), nullptr) << c.what;
    }
    // A shortened copy either lost part of the size field or still claims all 56 bytes, so no
    // length may open.
    ForEachTruncation(kHandImage, 1, [](const Bytes& b) { EXPECT_EQ(Open(b), nullptr) << b.size(); });
}

// Bad offsets in the rows do not stop a table from opening; the getter that follows such an offset
// has to notice it and answer null.
TEST(UtfTable, RowStringsAndBlobsOutsideTheirPoolsReadAsNull)
{
    UtfWriter w;
    w.AddColumn("s", 10, eUtfStorage::kPerRow);
    w.AddColumn("d", 11, eUtfStorage::kPerRow);
    w.AddRow({UtfCell::Str("x"), UtfCell::Blob({1})});
    Bytes image = w.Build();
    // Row starts after header and two 5-byte descriptors.
    const std::size_t row = 32 + 10;
    // The first byte of a cell is its most significant, so changing it alone makes the value at
    // least 0x7F000000. The blob size is at row + 8, behind the 4-byte string offset and the
    // 4-byte blob offset.
    image[row] = 0x7F; // string offset far outside
    image[row + 8] = 0x7F; // blob size far outside
    TablePtr t(Open(image));
    ASSERT_TRUE(t);
    Hw::cDebugCapture capture;
    EXPECT_EQ(UtfTable::GetString(t.get(), 0, 0), nullptr);
    EXPECT_EQ(UtfTable::GetValue(t.get(), 0, 1).data, nullptr);
}

TEST(UtfTable, BitFlipsNeverReadOutOfBounds)
{
    UtfWriter w("flip");
    w.AddColumn("a", 4, eUtfStorage::kPerRow);
    w.AddColumn("s", 10, eUtfStorage::kConstantAndPerRow, UtfCell::Str("k"));
    w.AddColumn("d", 11, eUtfStorage::kPerRow);
    w.AddColumn("q", 12, eUtfStorage::kConstant, UtfCell::Pair(1, 2));
    // The row number is also the blob length, so row 0 has an empty blob and row 3 one of three
    // bytes.
    for (int i = 0; i < 4; ++i)
        w.AddRow({UtfCell::Int(i), UtfCell::Str("v" + std::to_string(i)), UtfCell::Blob(Bytes(i, 9))});
    Hw::cDebugCapture capture;
    // Whatever a flipped table answers lies inside its image: a string ends
    // there, a blob fits there; columns outside the table read as nothing.
    int opened = 0, refused = 0;
    ForEachBitFlip(w.Build(), 1234, 3000, [&](const Bytes& b) {
        // An exact-size heap copy lets the sanitizer see any overread too.
        std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[b.size()]);
        std::memcpy(copy.get(), b.data(), b.size());
        const std::uint8_t* begin = copy.get();
        const std::uint8_t* end = begin + b.size();
        // Declared after copy, so the table is destroyed before its image is freed.
        TablePtr t(UtfTable::Create(UtfDefaultAllocator(), 1, copy.get(), b.size()));
        if (!t) {
            ++refused;
            return;
        }
        ++opened;
        const int columns = UtfTable::GetNumColumns(t.get());
        const std::uint32_t rows = UtfTable::GetNumRows(t.get());
        // A flip can make the row count huge, so at most six real rows are read, after the first
        // two numbers past the end. Four rows give the probe 4, 5, 0, 1, 2, 3.
        std::vector<std::uint32_t> probe = {rows, rows + 1};
        for (std::uint32_t r = 0; r < rows && r < 6; ++r)
            probe.push_back(r);
        for (std::uint32_t r : probe)
            for (int c = -1; c < columns + 1; ++c) {
                // Constant columns answer for any row; a column that does
                // not exist answers nothing.
                const bool cell = c >= 0 && c < columns;
                const std::uint64_t u = UtfTable::GetU64(t.get(), r, c);
                const char* s = UtfTable::GetString(t.get(), r, c);
                const UtfValue v = UtfTable::GetValue(t.get(), r, c);
                if (!cell) {
                    EXPECT_EQ(u, 0u) << r << "/" << c;
                    EXPECT_EQ(s, nullptr) << r << "/" << c;
                    EXPECT_EQ(v.data, nullptr) << r << "/" << c;
                    continue;
                }
                if (s) {
                    const auto* p = reinterpret_cast<const std::uint8_t*>(s);
                    // A failed ASSERT leaves the lambda, which keeps memchr from being given a
                    // length worked out from a pointer outside the image.
                    ASSERT_TRUE(p >= begin && p < end) << "string outside the image at " << r << "/" << c;
                    EXPECT_NE(std::memchr(p, 0, static_cast<std::size_t>(end - p)), nullptr) << "unterminated";
                }
                if (v.data && v.size) {
                    // The size is compared with the room left because v.data + v.size could itself
                    // run past the end when the size is damaged.
                    EXPECT_TRUE(v.data >= begin && v.size <= static_cast<std::size_t>(end - v.data))
                        << "blob outside the image at " << r << "/" << c;
                }
            }
    });
    // Both outcomes must occur, or one side of the test checked nothing.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

TEST(UtfTable, ColumnCountBeyondTheImageAllocatesOnlyWhatFits)
{
    // 65535 columns claimed in a 59-byte image: the table fails on what
    // follows the real descriptor, and the column array is never sized by the
    // claim.
    struct cLargest {
        // Notes the largest single request in the size_t behind context. With nothrow, a failed
        // request returns null instead of throwing.
        static void* Allocate(void* context, std::size_t size, const char*, std::size_t alignment, int)
        {
            auto* largest = static_cast<std::size_t*>(context);
            *largest = size > *largest ? size : *largest;
            return ::operator new(size, std::align_val_t(alignment), std::nothrow);
        }
        // Free is not told the alignment, and aligned delete must be given the one used by new, so
        // this pair fits requests aligned to 16.
        static void Free(void*, void* memory) { ::operator delete(memory, std::align_val_t(16)); }
    };
    std::size_t largest = 0;
    const UtfAllocator allocator = {cLargest::Allocate, cLargest::Free, &largest};
    Bytes b = kHandImage;
    b[24] = b[25] = 0xFF;
    Hw::cDebugCapture capture;
    EXPECT_EQ(UtfTable::Create(&allocator, 1, b.data(), b.size()), nullptr);
    // A claim the image can hold is still read in full.
    b[24] = 0;
    b[25] = 2;
    TablePtr two(UtfTable::Create(&allocator, 1, b.data(), b.size()));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(UtfTable::GetNumColumns(two.get()), 2);
    // Allows one UtfColumn for each byte after the header. largest is not reset between the two
    // calls, so the refused claim of 65535 columns is measured too.
    EXPECT_LE(largest, (b.size() - UtfTable::kHeaderSize) * sizeof(UtfColumn));
}

// ReadPrefix and ReadHeader return the number of bytes they read, 8 and 24, which is why the
// header is read from 8 bytes into the image.
TEST(UtfTable, PrefixHeaderAndColumnPeekReadTheHandImage)
{
    std::uint32_t code = 0, size = 0;
    EXPECT_EQ(UtfTable::ReadPrefix(kHandImage.data(), &code, &size), 8);
    EXPECT_EQ(code, 0x40555446u);
    EXPECT_EQ(size, 0x30u);
    UtfTableHeader h;
    EXPECT_EQ(UtfTable::ReadHeader(kHandImage.data() + 8, &h), 24);
    EXPECT_EQ(h.rowsOffset, 0x1D);
    EXPECT_EQ(h.stringsOffset, 0x25u);
    EXPECT_EQ(h.dataOffset, 0x30u);
    EXPECT_EQ(h.nameOffset, 7u);
    EXPECT_EQ(h.columnCount, 1);
    EXPECT_EQ(h.rowWidth, 4);
    EXPECT_EQ(h.rowCount, 2u);
    // The column count takes bytes 24 and 25, so 26 bytes are the least that hold it.
    EXPECT_EQ(UtfTable::PeekColumnCount(kHandImage.data(), 25), 0) << "25 bytes do not reach the count";
    EXPECT_EQ(UtfTable::PeekColumnCount(kHandImage.data(), 26), 1);
    EXPECT_EQ(UtfTable::UtfColumnSize(12), 16);
    EXPECT_EQ(UtfTable::UtfColumnSize(13), 0);
}

TEST(UtfTable, ReleaseSubTableFreesOnlyAHeldSlot)
{
    int freed = 0;
    int block = 0;
    UtfSubTables tables;
    // A lambda without captures converts to a plain function pointer, so the counter arrives
    // through context. It frees nothing, as block lives on the stack.
    tables.free = [](void* context, void*) { ++*static_cast<int*>(context); };
    tables.context = &freed;
    tables.slots[2] = {5, &block};
    Hw::cDebugCapture capture;
    UtfTable::ReleaseSubTable(&tables, 2);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(tables.slots[2].index, -1);
    EXPECT_EQ(tables.slots[2].data, nullptr);
    // The first release left index -1 and null data, so this one meets an empty slot: it reports
    // an error and freed stays 1.
    UtfTable::ReleaseSubTable(&tables, 2);
    EXPECT_TRUE(capture.Contains("E08012805:Internal Error"));
    UtfTable::ReleaseSubTable(&tables, 4);
    EXPECT_TRUE(capture.Contains("E08012804:Invalid table no"));
    EXPECT_EQ(freed, 1);
}
