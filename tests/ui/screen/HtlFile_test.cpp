/*
 * Builds timeline files in memory and checks which ones cHtlFile::Bind accepts. The writer turns
 * an HtlSpec into bytes, and LayoutHtl of the same spec gives the table offsets, so a test can
 * patch one field with SetLE32 and bind the result. A bound file hands out pointers into the
 * caller's bytes, so the buffer has to outlive the cHtlFile. A refusal is a return of 0, and the
 * reason goes to the debug text.
 */
#include "fixtures/HtlWriter.h"
#include "hw/debug/HwDebug.h"
#include "ui/screen/HtlFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using fixtures::Bytes;

TEST(HtlFileTest, TheSampleBindsWithItsTablesInPlace)
{
    const fixtures::HtlSpec spec = fixtures::SampleHtl();
    const Bytes bytes = fixtures::BuildHtl(spec);
    cHtlFile file;
    ASSERT_EQ(file.Bind(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(file.TrackCount(), 2);
    EXPECT_EQ(file.CueCount(), 2);
    EXPECT_EQ(file.EndFrame(), 120);
    EXPECT_EQ(file.MainLayout(), 0xFFFFFFFFu);
    // The track's address is compared, not just its content: track 1 must lie one record after the
    // table's start inside the caller's buffer, which proves that Bind copied nothing.
    EXPECT_EQ(file.Track(1), bytes.data() + fixtures::LayoutHtl(spec).tracks + fixtures::kHtlTrackSize);
    EXPECT_EQ(Htl::I32(file.Track(1), HtlTrack::kElement), 0x201);
}

TEST(HtlFileTest, CorruptFilesAreRefused)
{
    const fixtures::HtlSpec spec = fixtures::SampleHtl();
    const Bytes good = fixtures::BuildHtl(spec);
    const fixtures::HtlLayout l = fixtures::LayoutHtl(spec);
    // The run fields are damaged in the second track, so a check that stopped after the first one
    // would let these files through.
    const std::size_t track1 = l.tracks + fixtures::kHtlTrackSize;
    // Counts and offsets are signed 32-bit values, so 0xFFFFFFFF reads as -1 and 0xFFFFFFF0 as
    // -16; a test against the upper end alone would pass them. The 0x7FFFFFFF rows aim at
    // overflow: that count times a record size, or that first index plus a count, no longer fits
    // in 32 bits and could wrap round to a value that looks valid.
    const struct {
        const char* what;
        std::function<void(Bytes&)> corrupt;
    } cases[] = {
        {"short header", [](Bytes& b) { b.resize(fixtures::kHtlHeaderSize - 1); }},
        {"cut inside the cue table", [](Bytes& b) { b.resize(b.size() - 1); }},
        {"negative track count", [](Bytes& b) { fixtures::SetLE32(b, fixtures::kHtlTrackCount, 0xFFFFFFFFu); }},
        {"huge track count", [](Bytes& b) { fixtures::SetLE32(b, fixtures::kHtlTrackCount, 0x7FFFFFFFu); }},
        {"negative cue count", [](Bytes& b) { fixtures::SetLE32(b, fixtures::kHtlCueCount, 0x80000000u); }},
        {"track table past the end", [&](Bytes& b) { fixtures::SetLE32(b, fixtures::kHtlTrackTable, 0x7FFFFFF0u); }},
        {"negative track table", [](Bytes& b) { fixtures::SetLE32(b, fixtures::kHtlTrackTable, 0xFFFFFFF0u); }},
        {"cue table past the end", [&](Bytes& b) { fixtures::SetLE32(b, fixtures::kHtlCueTable, std::uint32_t(l.size)); }},
        {"key run past the end", [&](Bytes& b) { fixtures::SetLE32(b, track1 + fixtures::kHtlTrackFirstKey, 1000); }},
        {"negative first key", [&](Bytes& b) { fixtures::SetLE32(b, track1 + fixtures::kHtlTrackFirstKey, 0xFFFFFFFFu); }},
        {"huge key count", [&](Bytes& b) { fixtures::SetLE32(b, track1 + fixtures::kHtlTrackKeyCount, 0x7FFFFFFFu); }},
        {"negative key count", [&](Bytes& b) { fixtures::SetLE32(b, track1 + fixtures::kHtlTrackKeyCount, 0xFFFFFFFEu); }},
        {"event run past the end",
         [&](Bytes& b) { fixtures::SetLE32(b, track1 + fixtures::kHtlTrackEventCount, 6); }},
        {"huge first event",
         [&](Bytes& b) { fixtures::SetLE32(b, track1 + fixtures::kHtlTrackFirstEvent, 0x7FFFFFFFu); }},
        {"negative event count",
         [&](Bytes& b) { fixtures::SetLE32(b, track1 + fixtures::kHtlTrackEventCount, 0x80000000u); }},
        {"key table past the end", [&](Bytes& b) { fixtures::SetLE32(b, fixtures::kHtlKeyTable, std::uint32_t(l.size)); }},
    };
    for (const auto& c : cases) {
        // Each case damages a fresh copy, so one corruption cannot cause the refusal expected of
        // another.
        Bytes bad = good;
        c.corrupt(bad);
        // Exactly the corrupt bytes: a read past them trips ASan.
        const Bytes copy(bad.begin(), bad.end());
        cHtlFile file;
        EXPECT_EQ(file.Bind(copy.data(), copy.size()), 0) << c.what;
        EXPECT_EQ(file.IsBound(), 0) << c.what;
    }
    cHtlFile file;
    // The size is not zero here, so the null pointer itself has to be what Bind refuses.
    EXPECT_EQ(file.Bind(nullptr, 100), 0);
}

// A track's runs may be of any length that stays inside the file: 40 keys
// and 40 events bind and the last of each is read in place; one more key
// or event than the file holds is refused.
TEST(HtlFileTest, LongRunsInsideTheFileBindAndOnePastTheEndIsRefused)
{
    constexpr int kRun = 40;
    fixtures::HtlSpec spec;
    spec.endFrame = 10 * kRun;
    fixtures::HtlTrackSpec track;
    track.id = 3;
    // Key i has id 100 + i and covers frames 10i to 10i + 10, so the keys join without gaps. The
    // last one is key 139 from 390 to 400, which is the end frame, and event 539 refers to it.
    for (int i = 0; i < kRun; ++i) {
        fixtures::HtlKeySpec key;
        key.id = 100 + i;
        key.start = 10 * i;
        key.end = 10 * i + 10;
        track.keys.push_back(key);
        fixtures::HtlEventSpec event;
        event.id = 500 + i;
        event.keyId = key.id;
        track.events.push_back(event);
    }
    spec.tracks.push_back(track);
    const Bytes bytes = fixtures::BuildHtl(spec);
    const fixtures::HtlLayout l = fixtures::LayoutHtl(spec);
    {
        const Bytes copy(bytes.begin(), bytes.end());
        cHtlFile file;
        ASSERT_EQ(file.Bind(copy.data(), copy.size()), 1);
        const std::uint8_t* t = file.Track(0);
        EXPECT_EQ(Htl::I32(t, HtlTrack::kKeyCount), kRun);
        // The file has a single track, so its run starts at the head of the table and the last
        // record is at index kRun - 1.
        const std::uint8_t* lastKey = file.KeyTable() + (kRun - 1) * HtlKey::kSize;
        EXPECT_EQ(Htl::I32(lastKey, HtlKey::kId), 100 + kRun - 1);
        EXPECT_EQ(Htl::I32(lastKey, HtlKey::kStart), 10 * (kRun - 1));
        const std::uint8_t* lastEvent = file.EventTable() + (kRun - 1) * HtlEvent::kSize;
        EXPECT_EQ(Htl::I32(lastEvent, HtlEvent::kId), 500 + kRun - 1);
    }
    // The events lie last but for the cues: cut where the 40th event ends
    // and move the cues away, then ask for one more of each.
    const struct {
        const char* what;
        std::size_t field;
        std::size_t tableEnd;
    } cases[] = {{"41 keys", fixtures::kHtlTrackKeyCount, l.events},
                 {"41 events", fixtures::kHtlTrackEventCount, l.cues}};
    for (const auto& c : cases) {
        Bytes bad(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.tableEnd));
        // The cut removed the cues, so their count and offset are zeroed. Otherwise the cue table
        // could be the reason for the refusal and the run check would go untested.
        fixtures::SetLE32(bad, fixtures::kHtlCueCount, 0);
        fixtures::SetLE32(bad, fixtures::kHtlCueTable, 0);
        fixtures::SetLE32(bad, l.tracks + c.field, kRun + 1);
        // In the key case the events were cut off as well. Dropping their count leaves the 41st
        // key as the one record outside the file.
        if (c.field == fixtures::kHtlTrackKeyCount)
            fixtures::SetLE32(bad, l.tracks + fixtures::kHtlTrackEventCount, 0);
        // The capture has to exist before Bind runs. Its text shows that the file was refused for
        // the run and not for some other reason.
        Hw::cDebugCapture capture;
        cHtlFile file;
        EXPECT_EQ(file.Bind(bad.data(), bad.size()), 0) << c.what;
        EXPECT_NE(capture.Text().find("outside the file"), std::string::npos) << c.what << ": " << capture.Text();
    }
}

TEST(HtlFileTest, TablesNoTrackUsesMayPointAnywhere)
{
    fixtures::HtlSpec spec;
    spec.endFrame = 3;
    spec.tracks.push_back({});
    Bytes bytes = fixtures::BuildHtl(spec);
    // Neither offset can be inside the file, one being far too large and the other -1 when read as
    // signed. Bind still succeeds because the default track has no keys or events that would need
    // these tables.
    fixtures::SetLE32(bytes, fixtures::kHtlKeyTable, 0x7FFFFFFFu);
    fixtures::SetLE32(bytes, fixtures::kHtlEventTable, 0xFFFFFFFFu);
    cHtlFile file;
    EXPECT_EQ(file.Bind(bytes.data(), bytes.size()), 1);
}

} // namespace
