/*
 * Checks the CPK reader against archives built in memory by the fixture writer. BuildCpk returns
 * the archive bytes with a manifest of where each file went, AnalyzeImage reads header and tables,
 * and the look-ups by name, ID and row are compared with that manifest. The failure tests damage
 * the header or the tables first and expect a refusal, a captured debug message, or at least
 * answers that stay inside the image. Two tests go below AnalyzeImage: one decodes the writer's
 * bytes by hand, so that writer and reader cannot agree on a shared mistake, and one hands single
 * table chunks to OpenToc and OpenItoc. Note that AnalyzeImage and the look-ups return 1 for
 * success, while ReadHeader returns 0.
 */
#include "file/archive/CpkAnalyzer.h"

#include "file/archive/CrilaylaDecoder.h"
#include "fixtures/Corruption.h"
#include "fixtures/CpkWriter.h"
#include "fixtures/SampleCpk.h"
#include "fixtures/UtfWriter.h"
#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace fixtures;

namespace {

std::vector<CpkEntry> SampleEntries() { return SampleCpkEntries(); }

// Look-ups take directory and name as one path, and a file in the root has no leading separator:
// "d" and "one" give "d/one", an empty directory gives "one".
std::string FullPath(const CpkManifestEntry& m) { return m.directory.empty() ? m.name : m.directory + "/" + m.name; }

// crc says whether the table that answered holds checksums. Even then a file with no stored bytes
// is expected to report 0.
void ExpectMatches(const CpkFileInfo& info, const CpkManifestEntry& m, bool crc)
{
    EXPECT_EQ(info.storedSize, m.storedSize) << m.name;
    EXPECT_EQ(info.extractedSize, m.extractedSize) << m.name;
    EXPECT_EQ(info.position, m.position) << m.name;
    EXPECT_EQ(info.crc, crc && m.storedSize ? m.crc : 0u) << m.name;
}

// Cuts the stored bytes out of the archive at the position the analyzer gave, so a wrong position
// shows up as wrong content. Equal stored and extracted sizes mean the file is not compressed. A
// decode that ends at another length gives empty Bytes, which then differ from the source.
Bytes Extract(const Bytes& archive, const CpkFileInfo& info)
{
    const Bytes stored(archive.begin() + static_cast<std::ptrdiff_t>(info.position),
                       archive.begin() + static_cast<std::ptrdiff_t>(info.position + info.storedSize));
    if (info.storedSize == info.extractedSize)
        return stored;
    // The decoder is set up inside this stack buffer, so it must not be used after the function
    // returns.
    alignas(16) std::uint8_t work[CrilaylaDecoder::kMinWorkSize];
    CrilaylaDecoder* d = crifsdecomplayla_Create(work, sizeof(work));
    Bytes out(info.extractedSize);
    if (CrilaylaDecoder::Decode(d, stored.data(), stored.size(), out.data(), out.size()) != out.size())
        return {};
    return out;
}

} // namespace

// The mask is an XOR with a running key, so masking zeros shows the key bytes themselves. Each key
// byte is the one before times 0x15, cut to 8 bits.
TEST(CpkFormat, MaskAndChecksumMatchHandComputedValues)
{
    std::uint8_t zeros[3] = {0, 0, 0};
    CpkAnalyzer::Unmask(zeros, 3);
    EXPECT_EQ(zeros[0], 0x5F); // seed
    EXPECT_EQ(zeros[1], 0xCB); // 0x5F * 0x15 mod 256
    // 0xCB * 0x15 is 4263, and 4263 mod 256 is 167, or 0xA7.
    EXPECT_EQ(zeros[2], 0xA7);
    const std::uint8_t bytes[2] = {1, 2};
    EXPECT_EQ(CpkAnalyzer::TableCrc(bytes, 2, 0), 771u); // (0 * 769 + 1) * 769 + 2
    const std::uint8_t zero = 0;
    // The third argument is the starting hash. A single zero byte adds nothing, so the result is
    // 0xDEADBEEF * 769 cut to 32 bits.
    EXPECT_EQ(CpkAnalyzer::TableCrc(&zero, 1, 0xDEADBEEF), 0xE7EA8BEFu);
    EXPECT_EQ(CpkAnalyzer::TableCrc(nullptr, 0, 0), 1u) << "0 counts as 1";
    // The value stored in an archive is the complement of the hash: ~0xE7EA8BEF is 0x18157410.
    EXPECT_EQ(CpkStoredCrc(&zero, 1, 0xDEADBEEF), 0x18157410u);
}

TEST(CpkFormat, PathComparisonFoldsCaseAndSeparators)
{
    // One leading separator is ignored, either slash matches the other, and letters match in both
    // cases.
    for (const char* path : {"data/a.bin", "/DATA\\A.BIN", "Data/A.bin", "\\data/a.bin"})
        EXPECT_EQ(CpkAnalyzer::ComparePath(path, "data", "a.bin"), 0) << path;
    EXPECT_EQ(CpkAnalyzer::ComparePath("data/a.bin", "/data", "a.bin"), 0);
    // A null directory and an empty one both mean the root, with no separator expected before the
    // name.
    EXPECT_EQ(CpkAnalyzer::ComparePath("a.bin", nullptr, "a.bin"), 0);
    EXPECT_EQ(CpkAnalyzer::ComparePath("a.bin", "", "a.bin"), 0);
    // A path that ends early orders before the longer one. The sign of the result matters as much
    // as the zero, because a search through sorted rows steers by it.
    EXPECT_LT(CpkAnalyzer::ComparePath("data", "data", "a.bin"), 0) << "stops at the end of both";
    EXPECT_LT(CpkAnalyzer::ComparePath("data/a", "data", "a.bin"), 0);
    EXPECT_GT(CpkAnalyzer::ComparePath("data/b", "data", "a.bin"), 0);
    // Signed bytes: a byte above 0x7F orders before ASCII.
    EXPECT_LT(CpkAnalyzer::ComparePath("\xC3", nullptr, "a"), 0);
    // As a signed byte 0xC3 is -61, below 'a' at 97. CpkPathLess has to give the same order as
    // ComparePath, or rows sorted by one would be missed by a search using the other.
    EXPECT_TRUE(CpkPathLess("\xC3", "a"));
}

struct cCpkCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* what;
    CpkWriterOptions options;
};

class CpkLookups : public ::testing::TestWithParam<cCpkCase> {};

// Runs once for each archive form. A form without a TOC is asked only by ID, and one without an ID
// table only by name and row, so each look-up is tried just where the archive can answer it.
TEST_P(CpkLookups, AnswerAsTheManifestSays)
{
    const CpkWriterOptions& o = GetParam().options;
    const std::vector<CpkEntry> entries = SampleEntries();
    const CpkImage image = BuildCpk(entries, o);
    CpkAnalyzer a;
    Hw::cDebugCapture capture;
    ASSERT_EQ(a.AnalyzeImage(image.bytes.data(), image.bytes.size()), 1) << capture.Text();
    EXPECT_EQ(a.State(), CpkAnalyzer::kStateReady);
    EXPECT_EQ(a.CrcStatus(), CpkAnalyzer::kCrcNone) << capture.Text();
    EXPECT_EQ(a.FileCount(), entries.size());
    EXPECT_EQ(a.Header().version, o.version);
    for (const CpkManifestEntry& m : image.entries) {
        CpkFileInfo info;
        if (o.toc) {
            ASSERT_EQ(a.FindByName(FullPath(m).c_str(), &info), 1) << FullPath(m);
            // The checksum is the eighth TOC column; a table of seven columns has none and the
            // answer must be 0.
            ExpectMatches(info, m, o.tocColumns >= 8);
            EXPECT_EQ(info.id, m.id);
            EXPECT_STREQ(info.name, m.name.c_str());
            EXPECT_EQ(Extract(image.bytes, info), m.source) << m.name;
            // The row comes from the manifest, so the test need not know in what order the writer
            // laid out the entries.
            ASSERT_EQ(a.FindByIndex(m.tocRow, &info), 1);
            EXPECT_STREQ(info.name, m.name.c_str());
        }
        if (o.itoc != eCpkItoc::kNone) {
            ASSERT_EQ(a.FindById(m.id, &info), 1) << m.id;
            // The size lists are expected to give a checksum whatever the TOC holds. With the ID
            // table it depends on the TOC having its eighth column.
            ExpectMatches(info, m, o.itoc == eCpkItoc::kSizeLists || o.tocColumns >= 8);
            EXPECT_EQ(Extract(image.bytes, info), m.source) << m.name;
            // The overload that fills only a location must agree with the full answer.
            CpkFileLocation location;
            ASSERT_EQ(a.FindById(m.id, &location), 1);
            EXPECT_EQ(location.position, m.position);
        }
    }
    // Misses are tried at several places in the order: a name absent from an existing directory, a
    // directory alone, a path past the others and an empty path.
    CpkFileInfo info;
    EXPECT_EQ(a.FindByName("data/missing.bin", &info), 0);
    EXPECT_EQ(a.FindByName("data", &info), 0);
    EXPECT_EQ(a.FindByName("zzz/zzz", &info), 0);
    EXPECT_EQ(a.FindByName("", &info), 0);
    EXPECT_EQ(a.FindById(4, &info), 0);
    EXPECT_EQ(a.FindById(4 + 0x10000, &info), 0);
    EXPECT_EQ(info.storedSize, 0u) << "a miss clears the answer";
}

// The options are positional: version, masked, sorted, TOC, ID table form, GTOC, alignment, number
// of TOC columns, stored checksums. Several neighbours are bools, so reordering the fields of
// CpkWriterOptions would change these forms without a compile error.
INSTANTIATE_TEST_SUITE_P(
    Forms, CpkLookups,
    ::testing::Values(cCpkCase{"sorted_v8", {8, false, true, true, eCpkItoc::kNone, false, 2048, 8, true}},
                      cCpkCase{"unsorted_masked_v7", {7, true, false, true, eCpkItoc::kIdTable, true, 2048, 8, true}},
                      cCpkCase{"masked_lists_v8", {8, true, true, true, eCpkItoc::kSizeLists, true, 32, 8, true}},
                      cCpkCase{"lists_only", {8, false, true, false, eCpkItoc::kSizeLists, false, 2048, 8, true}},
                      cCpkCase{"seven_columns_v7", {7, false, true, true, eCpkItoc::kIdTable, false, 1, 7, true}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CpkAnalyzer, MaskedAndPlainHeadersReadAlike)
{
    const std::vector<CpkEntry> entries = SampleEntries();
    CpkWriterOptions plain, masked;
    masked.masked = true;
    CpkHeaderInfo h1{}, h2{};
    Bytes b1 = BuildCpk(entries, plain).bytes, b2 = BuildCpk(entries, masked).bytes;
    // Shows that masking did change the table, which starts after the 16-byte chunk header;
    // otherwise the comparisons below would prove nothing.
    EXPECT_NE(0, std::memcmp(b1.data() + 16, b2.data() + 16, 64));
    std::uint32_t files = 0;
    // Both outputs are optional: the file count is asked for here and left null in the next call.
    ASSERT_EQ(CpkAnalyzer::ReadHeader(&files, &h1, b1.data(), 2048, UtfDefaultAllocator()), 0);
    ASSERT_EQ(CpkAnalyzer::ReadHeader(nullptr, &h2, b2.data(), 2048, UtfDefaultAllocator()), 0);
    EXPECT_EQ(files, entries.size());
    EXPECT_EQ(h1.tocOffset, h2.tocOffset);
    // Equal although the stored bytes differ, because the checksum is taken over the unmasked
    // table.
    EXPECT_EQ(h1.tocCrc, h2.tocCrc);
    EXPECT_EQ(h1.contentOffset, h2.contentOffset);
    EXPECT_STREQ(h1.tvers, "fixtures");
}

TEST(CpkAnalyzer, VersionSevenCountsOffsetsFrom2048)
{
    CpkWriterOptions o;
    o.version = 7;
    // With an alignment of 1 no padding can hide a position that is off by a few bytes.
    o.align = 1;
    const CpkImage image = BuildCpk({{"", "first", 0, Bytes(10, 1), false, ""}}, o);
    // Rewrite the one TOC offset to 0 and it names position 2048.
    CpkAnalyzer a;
    ASSERT_EQ(a.AnalyzeImage(image.bytes.data(), image.bytes.size()), 1);
    CpkFileInfo info;
    ASSERT_EQ(a.FindByName("first", &info), 1);
    EXPECT_EQ(info.position, image.contentOffset);
    EXPECT_GE(info.position, 2048u);
    // Base offset inside a container is added.
    ASSERT_EQ(a.AnalyzeImage(image.bytes.data(), image.bytes.size(), 1000), 1);
    // The same analyzer is used again without a reset, so the second analysis must fully replace
    // the first. All positions move by the 1000 bytes given as base.
    ASSERT_EQ(a.FindByName("first", &info), 1);
    EXPECT_EQ(info.position, image.contentOffset + 1000u);
}

TEST(CpkAnalyzer, SortedTocFindsEveryRowAndUnsortedTakesTheFirstMatch)
{
    std::vector<CpkEntry> many;
    // Multiplying by 7919 scatters the names (f0, f919, f838 and so on) without repeating one, so
    // the input is far from sorted. Every third file sits in the root and the rest in "dir", which
    // makes the order depend on directory and name together.
    for (int i = 0; i < 37; ++i)
        many.push_back({i % 3 ? "dir" : "", "f" + std::to_string(i * 7919 % 1000), static_cast<std::uint32_t>(i),
                        Bytes(1, 1), false, ""});
    const CpkImage image = BuildCpk(many);
    CpkAnalyzer a;
    ASSERT_EQ(a.AnalyzeImage(image.bytes.data(), image.bytes.size()), 1);
    for (const CpkManifestEntry& m : image.entries) {
        CpkFileInfo info;
        EXPECT_EQ(a.FindByName(FullPath(m).c_str(), &info), 1) << FullPath(m);
        EXPECT_EQ(info.id, m.id);
    }
    CpkWriterOptions unsorted;
    unsorted.sorted = false;
    // Two rows with the same path differ only in ID and size. An unsorted table is read from its
    // first row on, so ID 1 is the answer.
    const CpkImage twice = BuildCpk({{"d", "same", 1, Bytes(1, 1), false, ""}, {"d", "same", 2, Bytes(2, 2), false, ""}},
                                    unsorted);
    ASSERT_EQ(a.AnalyzeImage(twice.bytes.data(), twice.bytes.size()), 1);
    CpkFileInfo info;
    ASSERT_EQ(a.FindByName("d/same", &info), 1);
    EXPECT_EQ(info.id, 1u);
}

// With no rows there is no middle row to compare, so the search must end before it reads one.
TEST(CpkAnalyzer, EmptySortedTocAnswersNotFound)
{
    CpkWriterOptions o;
    const CpkImage image = BuildCpk({}, o);
    CpkAnalyzer a;
    ASSERT_EQ(a.AnalyzeImage(image.bytes.data(), image.bytes.size()), 1);
    CpkFileInfo info;
    EXPECT_EQ(a.FindByName("a", &info), 0);
    // Started after the look-up by name, so the message can only come from FindByIndex. Row 0 is
    // already out of range in an empty table.
    Hw::cDebugCapture capture;
    EXPECT_EQ(a.FindByIndex(0, &info), 0);
    EXPECT_TRUE(capture.Contains("E2007032002:Specified num is more than the number of files(TocInfo::files)."));
}

TEST(CpkAnalyzer, IdListPositionsSumRoundedSizesOfSmallerIds)
{
    // Without a TOC the positions are not stored anywhere: each one has to be worked out by adding
    // up the sizes of the files with smaller IDs.
    CpkWriterOptions o;
    o.toc = false;
    o.itoc = eCpkItoc::kSizeLists;
    o.align = 2048;
    // With an alignment of 2048 the sizes round up to 2048 for 1 byte, 4096 for 2049 and 71680 for
    // 70000. The third size does not fit 16 bits and goes to the other list.
    const CpkImage image = BuildCpk({{"", "a", 1, Bytes(1, 1), false, ""},
                                     {"", "b", 2, Bytes(2049, 2), false, ""},
                                     {"", "c", 3, Bytes(70000, 3), false, ""},
                                     {"", "d", 4, Bytes(10, 4), false, ""}},
                                    o);
    CpkAnalyzer a;
    ASSERT_EQ(a.AnalyzeImage(image.bytes.data(), image.bytes.size()), 1);
    CpkFileInfo info;
    ASSERT_EQ(a.FindById(3, &info), 1);
    EXPECT_EQ(info.position, image.contentOffset + 2048u + 4096u);
    // The size lists hold no names, so there is no directory to report.
    EXPECT_EQ(info.directory, nullptr);
    EXPECT_EQ(info.id, 3u);
    // The sum has to run over both lists: leaving out the large file would put this one 71680
    // bytes too early.
    ASSERT_EQ(a.FindById(4, &info), 1) << "in DataL after an id of DataH";
    EXPECT_EQ(info.position, image.contentOffset + 2048u + 4096u + 71680u);
    EXPECT_EQ(a.FindById(5, &info), 0);
}

TEST(CpkAnalyzer, IdIndexGivesTheSamePositions)
{
    std::vector<CpkEntry> many;
    // The IDs are even numbers only, so an index that took an ID for a row number would give wrong
    // positions. The uneven sizes make each wrong sum visible.
    for (std::uint32_t i = 0; i < 40; ++i)
        many.push_back({"", "f" + std::to_string(i), i * 2, Bytes(1 + (i * 997) % (i % 5 ? 3000 : 70000), 1), false, ""});
    CpkWriterOptions o;
    o.itoc = eCpkItoc::kSizeLists;
    o.align = 16;
    const CpkImage image = BuildCpk(many, o);
    for (std::uint32_t step : {1u, 2u, 3u, 7u, 50u}) {
        CpkAnalyzer a;
        ASSERT_EQ(a.AnalyzeImage(image.bytes.data(), image.bytes.size()), 1);
        std::vector<std::uint64_t> index(a.GetIdIndexSize(step) + 2);
        // Step 50 is larger than the 40 files and may need no entries at all, so a single entry is
        // expected to be too small only for the short steps.
        if (step < 8) {
            EXPECT_EQ(a.BuildIdIndex(index.data(), 1, step), 0) << "no room";
        }
        ASSERT_EQ(a.BuildIdIndex(index.data(), index.size(), step), 1) << step;
        for (const CpkManifestEntry& m : image.entries) {
            CpkFileInfo info;
            ASSERT_EQ(a.FindById(m.id, &info), 1);
            EXPECT_EQ(info.position, m.position) << "step " << step << " id " << m.id;
        }
    }
}

// Four small files in DataL and four large ones in DataH: the advertised
// size is exactly what the build writes, for steps that leave a partial
// group in each list (3) and that do not (2).
TEST(CpkAnalyzer, IdIndexSizeIsWhatTheBuildWrites)
{
    std::vector<CpkEntry> files;
    // Even IDs get about 100 bytes and odd ones about 70000, so the two lists interleave by ID and
    // every position depends on both.
    for (std::uint32_t i = 0; i < 8; ++i)
        files.push_back({"", "f" + std::to_string(i), i, Bytes(i % 2 ? 70000 + i : 100 + i, 1), false, ""});
    CpkWriterOptions o;
    o.toc = false;
    o.itoc = eCpkItoc::kSizeLists;
    const CpkImage image = BuildCpk(files, o);
    // The counts are written as small list plus large list. Step 4 covers a whole list of four in
    // one go and needs no index.
    const struct {
        std::uint32_t step;
        std::uint64_t entries;
    } cases[] = {{2, 3 + 3}, {3, 2 + 2}, {4, 0}, {1, 4 + 4}};
    for (const auto& c : cases) {
        CpkAnalyzer a;
        ASSERT_EQ(a.AnalyzeImage(image.bytes.data(), image.bytes.size()), 1);
        const std::uint64_t size = a.GetIdIndexSize(c.step);
        EXPECT_EQ(size, c.entries) << "step " << c.step;
        // One entry more than advertised, filled with a marker that must survive the build.
        std::vector<std::uint64_t> index(size + 1, 0xEEEEEEEEu);
        // The size is unsigned, so taking one from 0 would wrap and claim a huge buffer.
        if (size > 0) {
            EXPECT_EQ(a.BuildIdIndex(index.data(), size - 1, c.step), 0) << "one entry short, step " << c.step;
        }
        // For step 4 this is a build with room for 0 entries, which still has to succeed.
        ASSERT_EQ(a.BuildIdIndex(index.data(), size, c.step), 1) << "step " << c.step;
        EXPECT_EQ(index[size], 0xEEEEEEEEu) << "nothing past the advertised size, step " << c.step;
        for (const CpkManifestEntry& m : image.entries) {
            CpkFileInfo info;
            ASSERT_EQ(a.FindById(m.id, &info), 1);
            EXPECT_EQ(info.position, m.position) << "step " << c.step << " id " << m.id;
        }
    }
}

TEST(CpkAnalyzer, HeaderFailures)
{
    const CpkImage image = BuildCpk(SampleEntries());
    Hw::cDebugCapture capture;
    CpkAnalyzer a;
    Bytes b = image.bytes;
    b[0] = 'X';
    EXPECT_EQ(a.AnalyzeImage(b.data(), b.size()), 0);
    EXPECT_TRUE(capture.Contains("E2011022805:CPK Analyzer::Cannot possibly analyze the CPK File. Not a CPK format."));
    EXPECT_EQ(a.State(), CpkAnalyzer::kStateFailed);
    b = image.bytes;
    // The size at bytes 8 to 11 is little-endian: F1 07 is 0x07F1, or 2033. With the 16-byte chunk
    // header that makes 2049, one more than the 2048 bytes read for a header.
    b[8] = 0xF1; // 2033
    b[9] = 0x07;
    b[10] = b[11] = 0;
    EXPECT_EQ(a.AnalyzeImage(b.data(), b.size()), 0);
    EXPECT_TRUE(capture.Contains("E2011022806:CPK Analyzer::Cannot possibly analyze the CPK File. This CPK is broken."));
    b[8] = 0xF0; // 2032 fits
    // 2032 + 16 is exactly 2048. Both outputs are null, so only the return value is checked.
    EXPECT_EQ(CpkAnalyzer::ReadHeader(nullptr, nullptr, b.data(), 2048, UtfDefaultAllocator()), 0);
    CpkFileInfo info;
    EXPECT_EQ(a.FindByName("data/a.bin", &info), 0) << "no look-ups before ready";
}

// The header itself is well formed. The archive is refused because it has no table from which a
// look-up could be answered.
TEST(CpkAnalyzer, NeitherTocNorItocFails)
{
    CpkWriterOptions o;
    o.toc = false;
    const CpkImage image = BuildCpk(SampleEntries(), o);
    CpkAnalyzer a;
    Hw::cDebugCapture capture;
    EXPECT_EQ(a.AnalyzeImage(image.bytes.data(), image.bytes.size()), 0);
    EXPECT_EQ(a.State(), CpkAnalyzer::kStateFailed);
}

TEST(CpkAnalyzer, CrcMismatchWarnsAndStillReachesReady)
{
    CpkImage image = BuildCpk(SampleEntries());
    // Change one string byte of the TOC without breaking it.
    Bytes& b = image.bytes;
    // The search starts at the TOC so that it cannot hit an earlier match, and the end is moved
    // back by one to leave out the literal's closing null.
    const auto at = std::search(b.begin() + static_cast<std::ptrdiff_t>(image.tocOffset), b.end(),
                                std::begin("root.txt"), std::end("root.txt") - 1);
    ASSERT_NE(at, b.end());
    *at = 'R';
    // Only the case of one letter changed, so the table keeps its layout and, as paths fold case,
    // its order. The checksum is the one thing that no longer agrees, and that is a warning, not a
    // failure.
    CpkAnalyzer a;
    Hw::cDebugCapture capture;
    ASSERT_EQ(a.AnalyzeImage(b.data(), b.size()), 1);
    EXPECT_TRUE(capture.Contains("W2009051421:The TOC(0)'s CRC check failure."));
    EXPECT_EQ(a.CrcStatus(), CpkAnalyzer::kCrcMismatch);
    // A stored CRC of 0 fails the check too.
    CpkWriterOptions o;
    o.storeCrcs = false;
    const CpkImage zero = BuildCpk(SampleEntries(), o);
    ASSERT_EQ(a.AnalyzeImage(zero.bytes.data(), zero.bytes.size()), 1);
    EXPECT_EQ(a.CrcStatus(), CpkAnalyzer::kCrcMismatch);
}

TEST(CpkAnalyzer, CorruptTablesFailCleanly)
{
    CpkWriterOptions o;
    o.itoc = eCpkItoc::kSizeLists;
    o.gtoc = true;
    const CpkImage image = BuildCpk(SampleEntries(), o);
    CpkHeaderInfo h{};
    // A copy of the header sector alone is enough for ReadHeader; the checksum read here goes back
    // into the rebuilt headers below.
    Bytes header(image.bytes.begin(), image.bytes.begin() + 2048);
    ASSERT_EQ(CpkAnalyzer::ReadHeader(nullptr, &h, header.data(), header.size(), UtfDefaultAllocator()), 0);
    Hw::cDebugCapture capture;
    // Re-write one header column and analyse again.
    struct cCase {
        const char* column;
        std::uint64_t value;
    };
    // The values aim at separate limits: a table starting at the very end, sizes past the image or
    // one byte short, an offset whose sum with the size wraps, and too little room for a header.
    // TocSize 47 leaves 31 bytes after the 16 of the chunk header, one short of the end of the row
    // count at bytes 28 to 31. The alignments are not powers of two.
    const cCase cases[] = {
        {"TocOffset", image.bytes.size()},        {"TocSize", 1ull << 40},     {"TocSize", 47},
        {"TocOffset", ~0ull - 10},                {"ItocSize", 20},           {"GtocOffset", image.bytes.size() - 8},
        {"TocSize", image.tocSize - 1},           {"Align", 3},                {"Align", 0},
    };
    for (const cCase& c : cases) {
        // Build a header of the same columns with one value changed.
        UtfWriter w("CpkHeader");
        std::vector<UtfCell> row;
        // Adds the column and its cell together, which keeps the row in step with the columns, and
        // swaps in the bad value for the column under test.
        auto add = [&](const char* name, int type, std::uint64_t v) {
            w.AddColumn(name, type, eUtfStorage::kPerRow);
            row.push_back(UtfCell::Int(std::string(name) == c.column ? c.value : v));
        };
        add("ContentOffset", 6, image.contentOffset);
        add("TocOffset", 6, image.tocOffset);
        add("TocSize", 6, image.tocSize);
        add("ItocOffset", 6, image.itocOffset);
        add("ItocSize", 6, image.itocSize);
        add("GtocOffset", 6, image.gtocOffset);
        add("GtocSize", 6, image.gtocSize);
        add("Version", 2, 8);
        add("Align", 2, 2048);
        add("Sorted", 2, 1);
        add("EID", 2, 0);
        // A wrong checksum would only warn, but the right one keeps the changed column the only
        // difference.
        add("TocCrc", 4, h.tocCrc);
        w.AddRow(row);
        Bytes b = image.bytes;
        const Bytes utf = w.Build();
        // Clears the rest of the sector first, so nothing of the old table is left behind the new
        // one.
        std::fill(b.begin() + 16, b.begin() + 2048, 0);
        std::copy(utf.begin(), utf.end(), b.begin() + 16);
        // The new table is not masked and the flag has to say so, or the reader would unmask plain
        // bytes. The size field must follow the new length as well.
        b[4] = 0xFF;
        SetLE32(b, 8, static_cast<std::uint32_t>(utf.size()));
        CpkAnalyzer a;
        EXPECT_EQ(a.AnalyzeImage(b.data(), b.size()), 0) << c.column << " = " << c.value;
    }
    // Ends with the GTOC, the last table, and leaves the file contents out, so a cut always takes
    // away table bytes.
    const Bytes tables(image.bytes.begin(), image.bytes.begin() + static_cast<std::ptrdiff_t>(image.gtocOffset + image.gtocSize));
    ForEachTruncation(tables, 97, [](const Bytes& b) {
        CpkAnalyzer a;
        std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[b.size() + 1]);
        // An empty vector may give a null pointer, which memcpy must not get even for 0 bytes.
        if (!b.empty())
            std::memcpy(copy.get(), b.data(), b.size());
        EXPECT_EQ(a.AnalyzeImage(copy.get(), b.size()), 0) << b.size();
    });
}

TEST(CpkAnalyzer, BitFlipsNeverCrash)
{
    for (eCpkItoc itoc : {eCpkItoc::kIdTable, eCpkItoc::kSizeLists}) {
        CpkWriterOptions o;
        o.itoc = itoc;
        // The ID table form runs masked and the size lists plain, so two rounds cover both ways of
        // reading.
        o.masked = itoc == eCpkItoc::kIdTable;
        o.gtoc = true;
        o.align = 16;
        std::vector<CpkEntry> small = SampleEntries();
        // Sets one file to 300 bytes, as each flip copies the whole image.
        small[2].data.resize(300);
        const CpkImage image = BuildCpk(small, o);
        // Flip only inside header and tables; content bytes are opaque here.
        const std::size_t tablesEnd = image.gtocOffset + image.gtocSize;
        Hw::cDebugCapture capture;
        ForEachBitFlip(image.bytes, 4321, 1500, [&](const Bytes& b) {
            // A heap copy of the exact size lets a memory checker notice a read past the image.
            std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[b.size()]);
            std::memcpy(copy.get(), b.data(), b.size());
            CpkAnalyzer a;
            // A refusal is a good outcome too; only an image that was accepted goes on to the
            // look-ups.
            if (!a.AnalyzeImage(copy.get(), b.size()))
                return;
            CpkFileInfo info;
            // A damaged table may give a wrong answer or none. The one rule is that a file
            // reported as found ends inside the image.
            auto inside = [&](int found) {
                if (found) {
                    EXPECT_LE(info.position + info.storedSize, b.size());
                }
            };
            for (const CpkManifestEntry& m : image.entries) {
                inside(a.FindByName(FullPath(m).c_str(), &info));
                inside(a.FindById(m.id, &info));
                inside(a.FindByIndex(m.tocRow, &info));
            }
            std::uint64_t index[64];
            // The result is ignored because damaged lists may not fit 64 entries. The look-ups
            // that follow must hold up whether or not an index was built.
            a.BuildIdIndex(index, 64, 2);
            for (const CpkManifestEntry& m : image.entries)
                a.FindById(m.id, &info);
            // Drops the messages so the capture does not grow from one flip to the next.
            capture.Clear();
        }, tablesEnd);
    }
}

TEST(CpkFormat, WriterLaysOutChunksByTheFormat)
{
    // Two byte orders are needed: chunk headers are little-endian, the fields of the @UTF table
    // inside them big-endian.
    auto le32 = [](const Bytes& b, std::size_t at) {
        return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
               (std::uint32_t(b[at + 3]) << 24);
    };
    auto be32 = [](const std::uint8_t* p) {
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    };
    CpkWriterOptions o;
    o.masked = true;
    o.version = 7;
    const CpkImage image = BuildCpk({{"d", "one", 0, Bytes{9, 8, 7}, false, ""}}, o);
    const Bytes& b = image.bytes;
    // Header chunk: "CPK ", masked flag 0, little-endian image size, @UTF masked.
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "CPK ");
    EXPECT_EQ(b[4], 0);
    const std::uint32_t n = le32(b, 8);
    EXPECT_LE(n + 16u, 2048u);
    // The first two key bytes, as in the mask test above.
    EXPECT_EQ(b[16], '@' ^ 0x5F);
    EXPECT_EQ(b[17], 'U' ^ 0xCB);
    // TOC chunk: tag, size = chunk size - 16, then the masked image.
    const std::size_t toc = image.tocOffset;
    EXPECT_EQ(std::string(b.begin() + toc, b.begin() + toc + 4), "TOC ");
    EXPECT_EQ(le32(b, toc + 8), image.tocSize - 16);
    Bytes utf(b.begin() + toc + 16, b.begin() + toc + image.tocSize);
    // Masking is an XOR, so applying it again restores the table. It works on a copy, and the
    // archive bytes stay masked.
    CpkMask(utf.data(), utf.size());
    ASSERT_EQ(std::string(utf.begin(), utf.begin() + 4), "@UTF");
    // The size field counts from byte 8, after the tag and the field itself.
    EXPECT_EQ(be32(&utf[4]) + 8, utf.size());
    // Row 0: dir, name (string offsets), stored, extracted, 64-bit offset...
    const std::size_t rows = 8 + ((utf[10] << 8) | utf[11]);
    // The two string offsets take 4 bytes each, so the sizes stand at 8 and 12 in the row. Both
    // are 3 because the file is stored uncompressed.
    EXPECT_EQ(be32(&utf[rows + 8]), 3u);
    EXPECT_EQ(be32(&utf[rows + 12]), 3u);
    const std::uint64_t offset = (std::uint64_t(be32(&utf[rows + 16])) << 32) | be32(&utf[rows + 20]);
    EXPECT_EQ(offset + 2048, image.entries[0].position) << "version 7 counts from 2048";
    EXPECT_EQ(b[image.entries[0].position], 9);
    // The stored TOC CRC is the complement of the hash of the unmasked image.
    CpkHeaderInfo h{};
    Bytes header(b.begin(), b.begin() + 2048);
    ASSERT_EQ(CpkAnalyzer::ReadHeader(nullptr, &h, header.data(), header.size(), UtfDefaultAllocator()), 0);
    // The hash is written out here instead of calling TableCrc, so the writer is held to the
    // formula and not to the reader's code.
    std::uint32_t hash = 0xDEADBEEF;
    for (std::uint8_t c : utf)
        hash = hash * 769u + c;
    EXPECT_EQ(h.tocCrc, ~hash);
}

namespace {

// A table chunk (plain) around an @UTF image whose columns are all constant,
// with its row count rewritten.
std::uint8_t* ConstantRowsChunk(const Bytes& utf, std::uint32_t rows, std::uint64_t* outSize)
{
    Bytes image = utf;
    // The row count is big-endian at byte 28: 0x7FFFFFFF is written as 7F FF FF FF. Constant
    // columns take no bytes in a row, so the image need not grow with the count.
    for (int i = 0; i < 4; ++i)
        image[28 + i] = static_cast<std::uint8_t>(rows >> (24 - 8 * i));
    // 0xFF marks the table as not masked. With the size and four zero bytes the chunk header comes
    // to 16 bytes. The ITOC chunk below is built with this same tag.
    Bytes chunk = {'T', 'O', 'C', ' ', 0xFF, 0, 0, 0};
    PutLE(chunk, image.size(), 4);
    PutLE(chunk, 0, 4);
    chunk.insert(chunk.end(), image.begin(), image.end());
    // Taken from AllocBuffer because the chunk is handed on to OpenToc or OpenItoc; the test does
    // not free it.
    std::uint8_t* buffer = CpkAnalyzer::AllocBuffer(chunk.size());
    std::memcpy(buffer, chunk.data(), chunk.size());
    *outSize = chunk.size();
    return buffer;
}

} // namespace

TEST(CpkAnalyzer, TablesOfManyRowsOfNoWidthFail)
{
    // Rows of constants alone are all one entry: a count of billions would
    // make every look-up walk them.
    UtfWriter toc("CpkTocInfo");
    toc.AddColumn("DirName", 10, eUtfStorage::kConstant, UtfCell::Str("d"));
    toc.AddColumn("FileName", 10, eUtfStorage::kConstant, UtfCell::Str("f"));
    toc.AddColumn("FileSize", 4, eUtfStorage::kConstant, UtfCell::Int(0));
    toc.AddColumn("ExtractSize", 4, eUtfStorage::kConstant, UtfCell::Int(0));
    toc.AddColumn("FileOffset", 6, eUtfStorage::kConstant, UtfCell::Int(0));
    toc.AddColumn("ID", 4, eUtfStorage::kConstant, UtfCell::Int(0));
    // One row with no cells, since every value sits in its column's definition.
    toc.AddRow({});
    UtfWriter ids("CpkItocL");
    ids.AddColumn("ID", 2, eUtfStorage::kConstant, UtfCell::Int(1));
    ids.AddColumn("FileSize", 2, eUtfStorage::kConstant, UtfCell::Int(0));
    ids.AddColumn("ExtractSize", 2, eUtfStorage::kConstant, UtfCell::Int(0));
    ids.AddRow({});
    // The tables are opened directly, without AnalyzeImage, so the header has to be supplied by
    // hand with an alignment that is a power of two.
    CpkHeaderInfo header{};
    header.align = 2048;
    Hw::cDebugCapture capture;
    for (const std::uint32_t rows : {1u, 2u, 0x7FFFFFFFu}) {
        SCOPED_TRACE(rows);
        // A single row cannot be confused with another and is accepted; two rows of no width are
        // already refused.
        const bool apart = rows <= 1;
        CpkAnalyzer a;
        a.SetHeader(header, 0);
        std::uint64_t size = 0;
        std::uint8_t* chunk = ConstantRowsChunk(toc.Build(), rows, &size);
        EXPECT_EQ(a.OpenToc(chunk, size), apart ? 1 : 0);

        // The inner list gets the same rewritten count, but stays a bare table because it travels
        // as a blob and not as a chunk.
        Bytes list = ids.Build();
        for (int i = 0; i < 4; ++i)
            list[28 + i] = static_cast<std::uint8_t>(rows >> (24 - 8 * i));
        UtfWriter outer("CpkItocInfo");
        outer.AddColumn("FilesL", 4, eUtfStorage::kPerRow);
        outer.AddColumn("FilesH", 4, eUtfStorage::kPerRow);
        outer.AddColumn("DataL", 11, eUtfStorage::kPerRow);
        outer.AddColumn("DataH", 11, eUtfStorage::kPerRow);
        // FilesL must agree with the count inside DataL. The large list is declared empty, so
        // DataL alone decides the outcome.
        outer.AddRow({UtfCell::Int(rows), UtfCell::Int(0), UtfCell::Blob(list), UtfCell::Blob(ids.Build())});
        chunk = ConstantRowsChunk(outer.Build(), 1, &size);
        EXPECT_EQ(a.OpenItoc(chunk, size), apart ? 1 : 0);
    }
    // The first message comes from the round with 2 rows, the second from the last round, where
    // 0x7FFFFFFF is 2147483647.
    EXPECT_TRUE(capture.Contains("CPK Analyzer: TOC has 2 rows of no width")) << capture.Text();
    EXPECT_TRUE(capture.Contains("CPK Analyzer: DataL has 2147483647 rows of no width"));
}
