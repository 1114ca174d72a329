#include "fixtures/HtlWriter.h"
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
    EXPECT_EQ(file.Track(1), bytes.data() + fixtures::LayoutHtl(spec).tracks + fixtures::kHtlTrackSize);
    EXPECT_EQ(Htl::I32(file.Track(1), HtlTrack::kElement), 0x201);
}

TEST(HtlFileTest, CorruptFilesAreRefused)
{
    const fixtures::HtlSpec spec = fixtures::SampleHtl();
    const Bytes good = fixtures::BuildHtl(spec);
    const fixtures::HtlLayout l = fixtures::LayoutHtl(spec);
    const std::size_t track1 = l.tracks + fixtures::kHtlTrackSize;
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
        {"33 keys", [&](Bytes& b) { fixtures::SetLE32(b, track1 + fixtures::kHtlTrackKeyCount, 33); }},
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
        Bytes bad = good;
        c.corrupt(bad);
        // Exactly the corrupt bytes: a read past them trips ASan.
        const Bytes copy(bad.begin(), bad.end());
        cHtlFile file;
        EXPECT_EQ(file.Bind(copy.data(), copy.size()), 0) << c.what;
        EXPECT_EQ(file.IsBound(), 0) << c.what;
    }
    cHtlFile file;
    EXPECT_EQ(file.Bind(nullptr, 100), 0);
}

TEST(HtlFileTest, TablesNoTrackUsesMayPointAnywhere)
{
    fixtures::HtlSpec spec;
    spec.endFrame = 3;
    spec.tracks.push_back({});
    Bytes bytes = fixtures::BuildHtl(spec);
    fixtures::SetLE32(bytes, fixtures::kHtlKeyTable, 0x7FFFFFFFu);
    fixtures::SetLE32(bytes, fixtures::kHtlEventTable, 0xFFFFFFFFu);
    cHtlFile file;
    EXPECT_EQ(file.Bind(bytes.data(), bytes.size()), 1);
}

} // namespace
