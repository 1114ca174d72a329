/*
 * Builds movie list and movie vibration files in memory, loads them into the two static tables,
 * and checks the decoded fields, the lookups and the refusal of damaged files. A test makes a file
 * with a fixture builder, passes its bytes and size to Load, and reads the outcome back through
 * the table's static accessors. The damage cases start from a well-formed file and change one
 * 32-bit word or cut bytes off the end, so that a refusal can be traced to that change.
 */
#include <gtest/gtest.h>

#include "fixtures/MovieTableWriter.h"
#include "hw/debug/HwDebug.h"
#include "scene/MovieList.h"
#include "scene/MovieVib.h"

using namespace fixtures;

namespace {

// Both tables are static and would carry entries into the next test. TearDown also runs when an
// ASSERT ends a test body early, which a Clear at the end of the body would miss.
struct TablesReset : ::testing::Test {
    void TearDown() override
    {
        MovieList::Clear();
        MovieVib::Clear();
    }
};

using MovieTablesTest = TablesReset;

TEST_F(MovieTablesTest, EntriesDecodeEveryField)
{
    MovieEntrySpec spec;
    spec.name = "movie\\ev42.sfd";
    spec.id = 0x42;
    spec.kind = 6;
    spec.gameSound = 1;
    spec.endMode = 2;
    // Negative here and in height, so a field read without its sign would come back as a large
    // positive number. The 300 for the subtitle file further down is too large for a single byte.
    spec.param42 = -3;
    spec.vibrationKey = 9;
    spec.width = 640;
    spec.height = -2;
    spec.param48 = 7;
    spec.volumeDb = -12.5f;
    spec.subtitleFile = 300;
    spec.volumeCategory = 1;
    spec.flags = 5;
    const Bytes file = BuildMovieList({spec});
    ASSERT_EQ(MovieList::Load(file.data(), static_cast<std::uint32_t>(file.size())), 1);
    ASSERT_EQ(MovieList::Count(), 1);
    const cMovieEntry& e = *MovieList::GetAt(0);
    EXPECT_STREQ(e.name, "movie\\ev42.sfd");
    EXPECT_EQ(e.id, 0x42);
    EXPECT_EQ(e.kind, 6);
    EXPECT_EQ(e.gameSound, 1);
    EXPECT_EQ(e.endMode, 2);
    EXPECT_EQ(e.param42, -3);
    EXPECT_EQ(e.vibrationKey, 9);
    EXPECT_EQ(e.width, 640);
    EXPECT_EQ(e.height, -2);
    EXPECT_EQ(e.param48, 7u);
    EXPECT_FLOAT_EQ(e.volumeDb, -12.5f);
    EXPECT_EQ(e.subtitleFile, 300);
    EXPECT_EQ(e.volumeCategory, 1);
    EXPECT_EQ(e.flags, 5u);
}

TEST_F(MovieTablesTest, LookupsByNameIgnoreCaseStayInTheFieldAndTakeTheFirst)
{
    std::vector<MovieEntrySpec> entries = SampleMovieEntries();
    // A copy of the first entry under another id, appended last. The lookup by name has to stop at
    // the earlier entry, while FindById(0x77) below shows that the twin itself was loaded.
    MovieEntrySpec twin = entries[0];
    twin.id = 0x77; // the same name again: never found by name
    entries.push_back(twin);
    const Bytes file = BuildMovieList(entries);
    ASSERT_EQ(MovieList::Load(file.data(), static_cast<std::uint32_t>(file.size())), 1);
    struct Case {
        const char* name;
        int id; // -1: none
    };
    // One character short (.sf) and one too many (.sfd2) must both miss, so a prefix match is not
    // enough. The encore name is 6 + 26 = 32 characters and fills the field; for the XYZ variant
    // the comparison stops there and still matches.
    const Case cases[] = {
        {"movie\\ev10.sfd", 0x10},
        {"MOVIE\\EV10.SFD", 0x10},
        {"Movie\\StaffRoll.SFD", 0x80},
        {"movie\\ev10.sf", -1},
        {"movie\\ev10.sfd2", -1},
        {"movie\\encore_a_long_name_32bytes", 0x90},
        {"MOVIE\\ENCORE_A_LONG_NAME_32BYTES", 0x90},
        // Only the 32 bytes of the field count.
        {"movie\\encore_a_long_name_32bytesXYZ", 0x90},
        {"", -1},
    };
    for (const Case& c : cases) {
        const cMovieEntry* e = MovieList::FindByName(c.name);
        EXPECT_EQ(e == nullptr ? -1 : e->id, c.id) << c.name;
    }
    EXPECT_EQ(MovieList::FindByName(nullptr), nullptr);
    EXPECT_EQ(MovieList::FindById(0x77)->id, 0x77);
    EXPECT_EQ(MovieList::FindById(0x12345), nullptr);
    EXPECT_EQ(MovieList::GetAt(-1), nullptr);
    EXPECT_EQ(MovieList::GetAt(MovieList::Count()), nullptr);
    // The name takes up all 32 bytes of its field, which leaves no room for a terminator in the
    // file. This comparison passes because the loaded entry has a zero byte after the name.
    EXPECT_STREQ(MovieList::FindById(0x90)->name, "movie\\encore_a_long_name_32bytes");
}

// The header's count or offset corrupted: refused whole, empty, a message.
TEST_F(MovieTablesTest, BadHeadersLeaveBothTablesEmpty)
{
    struct Case {
        const char* what;
        std::size_t field;
        std::uint32_t value;
        std::size_t cut; // bytes cut off the end
    };
    const std::size_t whole = BuildMovieList(SampleMovieEntries()).size();
    // The sample has five entries, so 6 is the smallest count that is too large. The values near
    // 0xFFFFFFFF would wrap in a 32-bit sum or product and could then look small enough. The
    // header cut leaves whole - (whole - header + 1) = header - 1 bytes.
    const Case cases[] = {
        {"count one too many", kMovieTableCountField, 6, 0},
        {"huge count", kMovieTableCountField, 0xFFFFFFFFu, 0},
        {"offset past the end", kMovieTableOffsetField, 0xFFFFFFF0u, 0},
        {"offset one too far", kMovieTableOffsetField, kMovieTableHeaderSize + 1, 0},
        {"last entry cut", kMovieTableCountField, 5, 1},
        {"header cut", kMovieTableCountField, 5, whole - kMovieTableHeaderSize + 1},
    };
    for (const Case& c : cases) {
        Bytes list = BuildMovieList(SampleMovieEntries());
        SetLE32(list, c.field, c.value);
        list.resize(list.size() - c.cut);
        Hw::cDebugCapture capture;
        EXPECT_EQ(MovieList::Load(list.data(), static_cast<std::uint32_t>(list.size())), 0) << c.what;
        EXPECT_EQ(MovieList::Count(), 0) << c.what;
        EXPECT_FALSE(capture.Text().empty()) << c.what;
    }
    // A good load comes first so that the table has entries to lose when the null load is refused.
    const Bytes good = BuildMovieList(SampleMovieEntries());
    ASSERT_EQ(MovieList::Load(good.data(), static_cast<std::uint32_t>(good.size())), 1);
    EXPECT_EQ(MovieList::Load(nullptr, 64), 0);
    EXPECT_EQ(MovieList::Count(), 0) << "a refused load empties the table";

    // A file with no entries is valid: Load returns 1 although Count() is 0. The return value, not
    // the count, tells an empty list from a refused one.
    const Bytes empty = BuildMovieList({});
    EXPECT_EQ(MovieList::Load(empty.data(), static_cast<std::uint32_t>(empty.size())), 1);
    EXPECT_EQ(MovieList::Count(), 0);
}

TEST_F(MovieTablesTest, VibrationTracksAndTheirEvents)
{
    const Bytes file = BuildMovieVib(SampleMovieVibTracks());
    ASSERT_EQ(MovieVib::Load(file.data(), static_cast<std::uint32_t>(file.size())), 1);
    EXPECT_EQ(MovieVib::TrackCount(), 2);
    const cMovieVibTrack* t = MovieVib::FindTrack(3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->count, 3u);
    cMovieVibEvent e;
    // Index 2 is the last of the three events. Index 3, equal to the count, is refused below.
    ASSERT_TRUE(MovieVib::GetEvent(*t, 2, &e));
    EXPECT_EQ(e.start, 60);
    EXPECT_EQ(e.length, 30);
    EXPECT_EQ(e.low, 100);
    EXPECT_EQ(e.high, 100);
    EXPECT_FALSE(MovieVib::GetEvent(*t, 3, &e));
    EXPECT_EQ(MovieVib::FindTrack(4), nullptr);

    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    // The first track record directly follows the header, with its event count at +4 and its event
    // offset at +8.
    const std::size_t track0 = kMovieTableHeaderSize;
    // There are two tracks, so a count of 3 runs past the table. An event offset of size - 5
    // leaves five bytes for the track's events. With 0xFFFFFFFE, offset plus length passes 2^32
    // and wraps to a small number, so a bounds check has to compare without that sum.
    const Case bad[] = {
        {"track count too high", kMovieTableCountField, 3},
        {"track table offset out", kMovieTableOffsetField, static_cast<std::uint32_t>(file.size())},
        {"event count too high", track0 + 4, 100},
        {"event offset out", track0 + 8, static_cast<std::uint32_t>(file.size() - 5)},
        {"event offset wraps", track0 + 8, 0xFFFFFFFEu},
    };
    for (const Case& c : bad) {
        Bytes broken = file;
        SetLE32(broken, c.at, c.value);
        Hw::cDebugCapture capture;
        EXPECT_EQ(MovieVib::Load(broken.data(), static_cast<std::uint32_t>(broken.size())), 0) << c.what;
        EXPECT_EQ(MovieVib::TrackCount(), 0) << c.what;
        EXPECT_EQ(MovieVib::FindTrack(3), nullptr) << c.what;
        EXPECT_FALSE(capture.Text().empty()) << c.what;
    }
}

} // namespace
