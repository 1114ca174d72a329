// The event data reader on blocks from the fixture writer: the header and
// settings rules, the actor table, the tracks and their extra blocks, and
// every way a block can be cut short or lie about its counts.

#include "EventFixture.h"
#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace eventtest;
using fixtures::GetLE32;
using fixtures::SetF32;
using fixtures::SetLE32;

namespace {

// Feeds blocks made by the fixture writer to EventData, first intact and then with single words
// changed or the end cut off. Most tests start from SampleSpec, write it to bytes, read them and
// query the settings, cut set, actor table and tracks. The reader points into the caller's bytes,
// so a buffer has to outlive the queries made on it. Damage to the header, settings, cut set or
// actor table refuses the whole block, while a bad track or extra block is dropped alone.
int ReadBytes(EventData& data, Bytes& bytes) { return data.Read(bytes.data(), bytes.size()); }

TEST(EventData, ReadsTheHeaderAndSettingsAsTheFormatSays)
{
    using SpecEdit = void (*)(fixtures::EventSpec&);
    using ByteEdit = void (*)(Bytes&);
    // A spec edit changes what the writer is given, and a byte edit patches the finished block.
    // The columns after accepted count only for blocks that are read, so refused rows leave them
    // 0.
    struct Case {
        const char* what;
        SpecEdit spec;
        ByteEdit bytes;
        int accepted;
        int frameRate;
        int endElement;
        int actors;
    };
    // The version must match exactly: the second row is one float step above 1.3 and is refused.
    // NaN compares false with everything, so a check written as two range comparisons could let it
    // through.
    const Case cases[] = {
        {"as written", nullptr, nullptr, 1, 60, 1, 2},
        {"version 1.3000001", nullptr, [](Bytes& b) { SetLE32(b, 0, 0x3FA66667u); }, 0, 0, 0, 0},
        {"version 1.0", nullptr, [](Bytes& b) { SetF32(b, 0, 1.0f); }, 0, 0, 0, 0},
        {"version NaN", nullptr, [](Bytes& b) { SetF32(b, 0, std::numeric_limits<float>::quiet_NaN()); }, 0, 0, 0,
         0},
        {"no settings block", [](fixtures::EventSpec& s) { s.hasSettings = false; }, nullptr, 1, 0, 0, 2},
        {"no marker: the end byte reads 0", [](fixtures::EventSpec& s) { s.settings.marker = false; }, nullptr, 1, 60,
         0, 2},
        {"no actor table: the player alone", [](fixtures::EventSpec& s) { s.hasActors = false; }, nullptr, 1, 60, 1,
         1},
    };
    for (const Case& c : cases) {
        fixtures::EventSpec spec = SampleSpec();
        if (c.spec != nullptr)
            c.spec(spec);
        Bytes bytes = fixtures::WriteEvent(spec).bytes;
        if (c.bytes != nullptr)
            c.bytes(bytes);
        EventData data;
        data.SetIdentity(0, 1);
        ASSERT_EQ(ReadBytes(data, bytes), c.accepted) << c.what;
        if (!c.accepted)
            continue;
        EXPECT_EQ(data.GetSettings()->FrameRate(), c.frameRate) << c.what;
        EXPECT_EQ(data.GetSettings()->EndElement(), c.endElement) << c.what;
        EXPECT_EQ(data.GetSettings()->HasRootTransform(), 0) << c.what;
        EXPECT_EQ(data.GetActorTable()->Count(), c.actors) << c.what;
    }
}

TEST(EventData, ARefusedBlockLeavesTheReadersAsTheyWere)
{
    Bytes good = fixtures::WriteEvent(SampleSpec()).bytes;
    EventData data;
    ASSERT_EQ(ReadBytes(data, good), 1);
    Bytes bad = good;
    // Only the version differs from the good block, so the refusal has to come before any of the
    // reader's pieces are replaced.
    SetF32(bad, 0, 1.25f);
    EXPECT_EQ(ReadBytes(data, bad), 0);
    EXPECT_EQ(data.Read(nullptr, 0), 0);
    // Still the address of the first buffer, which also shows that the reader keeps a pointer to
    // the caller's bytes and makes no copy.
    EXPECT_EQ(data.GetBlock(), good.data());
    EXPECT_EQ(data.GetCutSet()->GetCutCount(), 3);
    EXPECT_EQ(data.GetFadeTrack()->Count(), 2);

    // Clear, unlike a refused Read, does drop everything. The actor table goes back to one entry
    // and not to zero, the same state as a block written without a table.
    data.Clear();
    EXPECT_EQ(data.GetCutSet()->GetCutCount(), 0);
    EXPECT_EQ(data.GetFadeTrack()->Count(), 0);
    EXPECT_FALSE(data.GetSettings()->IsPresent());
    EXPECT_EQ(data.GetActorTable()->Count(), 1) << "back to the default actor";
}

TEST(EventData, TracksCountsRecordsAndExtras)
{
    fixtures::EventImage image = fixtures::WriteEvent(SampleSpec());
    EventData data;
    ASSERT_EQ(ReadBytes(data, image.bytes), 1);
    const EventTrack* fade = data.GetFadeTrack();
    ASSERT_EQ(fade->Count(), 2);
    EXPECT_EQ(fade->GetTableWord(), 7u);
    // The writer reports where it put each track by slot number, and slot 5 is the fade track. The
    // header pointer must be that very place in the buffer.
    EXPECT_EQ(fade->GetHeader(), image.bytes.data() + image.tracks[5]);
    EXPECT_EQ(fade->GetKey(1).Frame(), 5);
    // Records of this track lie 40 bytes apart. Indexes 2 and -1 fall just outside its two records
    // and give null, so callers can probe without checking Count first.
    EXPECT_EQ(fade->GetRecord(1), fade->GetRecord(0) + 40);
    EXPECT_EQ(fade->GetRecord(2), nullptr);
    EXPECT_EQ(fade->GetRecord(-1), nullptr);
    // Two kinds of empty track: the misc track was written with no records and still has a header,
    // while the move track was never written and has none. Callers that must tell them apart have
    // to look at the header, because neither has a record to return.
    const EventTrack* misc = data.GetMiscTrack();
    EXPECT_EQ(misc->Count(), 0) << "count 0";
    EXPECT_NE(misc->GetHeader(), nullptr);
    EXPECT_EQ(misc->GetRecord(0), nullptr);
    EXPECT_EQ(data.GetMoveTrack()->GetHeader(), nullptr) << "absent";
    EXPECT_EQ(data.GetMoveTrack()->GetTableWord(), 0u);
    EXPECT_EQ(data.GetLooksTrack()->GetKey(0).ActorId(), 0x90360);

    const EventBlock bank = data.GetEffectTrack()->GetExtra();
    ASSERT_TRUE(bank);
    const Bytes ef2 = fixtures::BuildEf2({});
    // An extra block carries no length of its own here. The bank is the last piece, so its size
    // runs to the end of the buffer and may exceed what was written, which is why only the leading
    // bytes are compared.
    ASSERT_GE(bank.size, ef2.size());
    EXPECT_EQ(Bytes(bank.data, bank.data + ef2.size()), ef2) << "the effect bank as written";
    EXPECT_EQ(bank.data + bank.size, image.bytes.data() + image.bytes.size()) << "to the block's end";
    ASSERT_TRUE(data.GetSeTrack()->GetExtra());
    EXPECT_EQ(data.GetSeTrack()->GetExtra().data[0], 'S') << "the cue table";
    EXPECT_FALSE(data.GetSeAltTrack()->GetExtra());
    EXPECT_FALSE(data.GetLightTrack()->GetExtra2());
}

TEST(EventData, TheActorTableGivesTakesMotionsAndTheBindCheck)
{
    Bytes bytes = fixtures::WriteEvent(SampleSpec()).bytes;
    EventData data;
    ASSERT_EQ(ReadBytes(data, bytes), 1);
    const ActorTable& actors = *data.GetActorTable();
    // Find gives an index or -1. The player is 0 and the prop 1, and the same id with a second
    // argument of 1 is not found because the sample holds one of each.
    EXPECT_EQ(actors.Find(0x10000, 0), 0);
    EXPECT_EQ(actors.Find(0x90360, 0), 1);
    EXPECT_EQ(actors.Find(0x90360, 1), -1);
    EXPECT_EQ(actors.FindIdOf(1), 0x90360);
    EXPECT_EQ(actors.FindIndexOf(2), -1);
    EXPECT_EQ(actors.GetRecord(2), nullptr);
    // From SampleSpec: the player has one take in cut 0 and two in cut 1, and the prop has none in
    // cut 0 and one in cut 1. Arguments run actor, cut, take, and a cut or take out of range
    // answers 0 rather than failing.
    EXPECT_EQ(actors.GetTakeCount(0, 1), 2);
    EXPECT_EQ(actors.GetTakeCount(1, 0), 0);
    EXPECT_EQ(actors.GetTakeCount(0, 2), 0) << "cut past the count";
    EXPECT_EQ(actors.GetCutFlags(0, 1, 0), 2);
    EXPECT_EQ(actors.GetTakeType(0, 1, 1), 1);
    EXPECT_EQ(actors.GetTakeLength(0, 1, 0), 30);
    EXPECT_FALSE(actors.GetCutMotion(0, 1, 1)) << "a take of type 1 has no motion";
    EXPECT_TRUE(actors.GetCutColors(0, 1, 0));
    EXPECT_EQ(actors.GetTakeLength(0, 1, 2), 0) << "take past the cut's count";

    std::uint8_t record[32] = {};
    // r wraps the record array, so storing new fields in the array changes what IsRecordValid sees
    // without building another record.
    EventRecord r(record);
    const auto check = [&](int actor, int cut, int take, int frame) {
        EventLayout::StoreS32(record + EventLayout::kActorNumber, actor);
        EventLayout::StoreS32(record + EventLayout::kCut, cut);
        EventLayout::StoreS32(record + EventLayout::kTake, take);
        EventLayout::StoreS32(record + EventLayout::kFrame, frame);
        return actors.IsRecordValid(r);
    };
    // Take 0 of cut 1 has a motion of 30 frames, so 29 is the last valid frame and 30 the first
    // refused.
    EXPECT_EQ(check(0, 1, 0, 29), 1);
    EXPECT_EQ(check(0, 1, 0, 30), 0) << "frame at the motion's length";
    EXPECT_EQ(check(-1, 1, 0, 0), 0);
    EXPECT_EQ(check(0, 1, 1, 0), 0) << "no motion";

    // A take's motion past the end, or without room for its header: the take
    // has no motion.
    for (std::uint32_t at : {static_cast<std::uint32_t>(bytes.size()), 0x7ffffff0u}) {
        const fixtures::EventImage image = fixtures::WriteEvent(SampleSpec());
        Bytes moved = image.bytes;
        // Offsets in the actor table count from the table's own start. The word at 0x18 leads to
        // the takes, and the second word of the first take is its motion offset.
        const std::size_t takes = image.actors + GetLE32(moved, image.actors + 0x18);
        // Taking off the table's start turns the place into a relative offset. With at equal to
        // the block's size the motion begins 6 bytes before the end, too few for its header; the
        // other value lands far outside.
        SetLE32(moved, takes + 4, at - static_cast<std::uint32_t>(image.actors) - 6);
        EventData other;
        ASSERT_EQ(other.Read(moved.data(), moved.size()), 1);
        EXPECT_FALSE(other.GetActorTable()->GetCutMotion(0, 0, 0)) << at;
        EXPECT_EQ(other.GetActorTable()->GetTakeLength(0, 0, 0), 0) << at;
    }

    fixtures::EventSpec alone = SampleSpec();
    alone.hasActors = false;
    Bytes aloneBytes = fixtures::WriteEvent(alone).bytes;
    // The same reader is used again, so this also checks that an accepted block without a table
    // leaves none of the earlier actors behind: the prop that was index 1 is no longer found.
    ASSERT_EQ(ReadBytes(data, aloneBytes), 1);
    EXPECT_EQ(data.GetActorTable()->Find(0x10000, 0), 0);
    EXPECT_EQ(data.GetActorTable()->Find(0x90360, 0), -1);
    EXPECT_EQ(data.GetActorTable()->Find(0x10000, 1), -1);
    EXPECT_EQ(data.GetActorTable()->GetTakeCount(0, 0), 0);
}

TEST(EventData, ASingularRootTransformInvertsToTheIdentity)
{
    fixtures::EventSpec spec = SampleSpec();
    spec.settings.root = true;
    // Scale 2 with a translation of 10 in the fourth row. The inverse scales by 0.5, and its
    // translation is -10 * 0.5 = -5.
    const float translate[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 10, 0, 0, 1};
    std::memcpy(spec.settings.rootMatrix, translate, sizeof translate);
    Bytes bytes = fixtures::WriteEvent(spec).bytes;
    EventData data;
    ASSERT_EQ(ReadBytes(data, bytes), 1);
    EXPECT_EQ(data.GetSettings()->HasRootTransform(), 1);
    EXPECT_FLOAT_EQ(data.GetSettings()->RootInverse()._11, 0.5f);
    EXPECT_FLOAT_EQ(data.GetSettings()->RootInverse()._41, -5.0f);

    // All zeros has determinant 0 and no inverse. The identity is expected in its place, so the
    // inverse of the earlier matrix must not linger in the reader.
    for (float& f : spec.settings.rootMatrix)
        f = 0.0f;
    bytes = fixtures::WriteEvent(spec).bytes;
    ASSERT_EQ(ReadBytes(data, bytes), 1);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    EXPECT_TRUE(data.GetSettings()->RootInverse() == identity);
}

// Every length of the block: nothing is read past it (ASan). Cut inside
// the header, the settings, the cut set or the actor table, the block is
// refused; cut inside the tracks, the tracks that no longer fit are absent.
TEST(EventData, EveryTruncationIsRefusedOrDropsTheTracksThatNoLongerFit)
{
    const fixtures::EventImage image = fixtures::WriteEvent(SampleSpec());
    // Finds the lowest track offset. An offset of 0 marks a slot that was not written and has to
    // be skipped, or the minimum would be 0.
    std::size_t firstTrack = image.bytes.size();
    for (std::size_t at : image.tracks)
        if (at != 0)
            firstTrack = std::min(firstTrack, at);
    Hw::cDebugCapture quiet;
    for (std::size_t size = 0; size <= image.bytes.size(); ++size) {
        // A copy of exactly that length, so that ASan sees a read past it.
        Bytes cut(image.bytes.begin(), image.bytes.begin() + size);
        EventData data;
        // An empty vector may return any pointer from data(), so length 0 is passed as a plain
        // null.
        const int read = data.Read(cut.empty() ? nullptr : cut.data(), cut.size());
        for (std::size_t field : {image.settings, image.cutSet, image.actors}) {
            // At size equal to field the piece has not even its first byte, so the block must be
            // refused. Sizes that end inside a piece are left to the memory checker, since only
            // the bounds on either side are asserted.
            if (size <= field) {
                EXPECT_EQ(read, 0) << "cut at " << size << ", before the piece at " << field;
            }
        }
        if (size >= firstTrack) {
            EXPECT_EQ(read, 1) << "cut at " << size << ", inside the tracks";
        }
        if (read == 0)
            continue;
        for (int t = 0; t < kEventTrackCount; ++t) {
            const std::size_t at = image.tracks[t];
            if (at == 0)
                continue;
            // The count is read from the uncut image, because the cut copy may no longer contain
            // it.
            const int count = static_cast<int>(GetLE32(image.bytes, at + 4));
            // A track needs its 16-byte header and all its records. The fade track has two records
            // of 40 bytes and so needs 96 bytes from its start; one byte fewer and the whole track
            // is absent, not just its last record.
            const bool fits = at + 16 + std::size_t(count) * EventData::kTrackLayouts[t].recordBytes <= size;
            EXPECT_EQ(data.GetTrack(t)->GetHeader() != nullptr, fits) << "track " << t << " cut at " << size;
        }
    }
}

TEST(EventData, CountsAndOffsetsThatLieAreRefused)
{
    struct Case {
        const char* what;
        void (*edit)(const fixtures::EventImage&, Bytes&);
        int accepted;
    };
    // Offsets inside the pieces: the cut set's and the actor table's fields.
    const Case cases[] = {
        {"negative lane count", [](const fixtures::EventImage& i, Bytes& b) { SetLE32(b, i.cutSet + 4, ~0u); }, 0},
        {"three lanes", [](const fixtures::EventImage& i, Bytes& b) { SetLE32(b, i.cutSet + 4, 3); }, 0},
        {"negative cut count", [](const fixtures::EventImage& i, Bytes& b) { SetLE32(b, i.cutSet + 0x0c, ~0u); }, 0},
        {"129 cuts", [](const fixtures::EventImage& i, Bytes& b) { SetLE32(b, i.cutSet + 0x0c, 129); }, 0},
        {"lane table past the end",
         [](const fixtures::EventImage& i, Bytes& b) { SetLE32(b, i.cutSet + 8, 0x7ffffff0); }, 0},
        {"a cell's takes past the entries",
         [](const fixtures::EventImage& i, Bytes& b) {
             // Offsets inside the cut set are relative to its start, so the cell table is reached
             // by adding the stored word to i.cutSet.
             const std::size_t cells = i.cutSet + GetLE32(b, i.cutSet + 0x14);
             SetLE32(b, cells, 0x10000000);
         },
         0},
        {"a cell's negative take count",
         [](const fixtures::EventImage& i, Bytes& b) {
             const std::size_t cells = i.cutSet + GetLE32(b, i.cutSet + 0x14);
             SetLE32(b, cells + 16, ~0u);
         },
         0},
        {"key data past the end",
         [](const fixtures::EventImage& i, Bytes& b) {
             const std::size_t entries = i.cutSet + GetLE32(b, i.cutSet + 0x1c);
             SetLE32(b, entries + 4, 0x40000000);
         },
         0},
        {"keys past the end",
         [](const fixtures::EventImage& i, Bytes& b) {
             const std::size_t entries = i.cutSet + GetLE32(b, i.cutSet + 0x1c);
             // Two steps: the cut set leads to the entries, and the first entry's second word
             // leads to its key data. Both offsets count from the start of the cut set.
             const std::size_t keys = i.cutSet + GetLE32(b, entries + 4);
             SetLE32(b, keys + 8, 0x7ffffff0);
         },
         0},
        {"negative actor count", [](const fixtures::EventImage& i, Bytes& b) { SetLE32(b, i.actors, ~0u); }, 0},
        {"65 actors", [](const fixtures::EventImage& i, Bytes& b) { SetLE32(b, i.actors, 65); }, 0},
        {"an actor's cut entries past the end",
         [](const fixtures::EventImage& i, Bytes& b) {
             const std::size_t records = i.actors + GetLE32(b, i.actors + 4);
             SetLE32(b, records + 0x1c, 0x1000000);
         },
         0},
        {"takes past the end",
         [](const fixtures::EventImage& i, Bytes& b) {
             const std::size_t entries = i.actors + GetLE32(b, i.actors + 0x10);
             SetLE32(b, entries + 4, 0x1000000);
         },
         0},
        {"settings past the end", [](const fixtures::EventImage&, Bytes& b) { SetLE32(b, 4, 0x7ffffff0); }, 0},
        {"cut set past the end",
         [](const fixtures::EventImage&, Bytes& b) { SetLE32(b, 8, static_cast<std::uint32_t>(b.size())); }, 0},
        {"negative track count: absent",
         [](const fixtures::EventImage& i, Bytes& b) { SetLE32(b, i.tracks[5] + 4, ~0u); }, 1},
        {"track records past the end: absent",
         [](const fixtures::EventImage& i, Bytes& b) { SetLE32(b, i.tracks[5] + 4, 0x3fffffff); }, 1},
        {"extra block past the end: left out", [](const fixtures::EventImage&, Bytes& b) { SetLE32(b, 0x18, ~0u); },
         1},
    };
    for (const Case& c : cases) {
        const fixtures::EventImage image = fixtures::WriteEvent(SampleSpec());
        Bytes bytes = image.bytes;
        c.edit(image, bytes);
        Hw::cDebugCapture capture;
        EventData data;
        EXPECT_EQ(ReadBytes(data, bytes), c.accepted) << c.what;
        // Accepted rows must log as well: dropping a track or an extra block silently would hide
        // damaged data.
        EXPECT_FALSE(capture.Text().empty()) << c.what << ": a message says why";
        if (c.accepted) {
            // The row's name decides what is expected. A name containing "track" expects the fade
            // records to be gone, and one beginning with "extra" expects them intact but the
            // effect bank absent. A new accepted row has to be named to match.
            EXPECT_EQ(data.GetFadeTrack()->GetRecord(0) != nullptr, std::string(c.what).find("track") == std::string::npos)
                << c.what;
            EXPECT_FALSE(data.GetEffectTrack()->GetExtra() && std::string(c.what).find("extra") == 0) << c.what;
        }
    }
}

} // namespace
