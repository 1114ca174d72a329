/*
 * Feeds hand-built streams and a generated movie through a demultiplexer into the header analyser,
 * and checks the values, defaults and errors it reports. cAnalysis owns the bytes, both queues,
 * the demultiplexer and the analyser. Its Header method pumps until the header is complete or
 * refused, and Metadata carries on from there with the same queue and analyser, so Header has to
 * succeed first. The signature check, the seek lookup and the comparison of two movies are static
 * calls that need no stream.
 */
#include "movie/UsfHeader.h"

#include "MovieRig.h"
#include "fixtures/UsfWriter.h"
#include "fixtures/UtfWriter.h"
#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fixtures;

namespace {

constexpr int kU32 = 4, kU64 = 6;

// Runs the header (and metadata) analysis of file through a demultiplexer
// whose one output is the header channel.
struct cAnalysis {
    // All input is queued and ended here, so the passes below only have to move it along. The
    // single output sits in slot 0 and takes the chunks the analyser reads.
    explicit cAnalysis(Bytes file) : bytes(std::move(file)), demux(1)
    {
        FillInput(input.queue, bytes);
        demux.demuxer->SetInput(&input.queue);
        demux.demuxer->SetOutput(0, &headerQueue.queue, 0, -1);
        demux.demuxer->Start();
        demux.demuxer->EndInput();
    }
    // Returns 1 once the analysis is complete, and 0 when it fails or 64 passes bring no result,
    // so a stuck analysis fails the test instead of hanging it. A caller that needs to tell those
    // two apart asks header.Failed().
    int Header()
    {
        for (int pass = 0; pass < 64; ++pass) {
            // Execute comes first in a pass because the analyser can only see chunks that have
            // been routed to headerQueue.
            demux.demuxer->Execute();
            if (header.Analyze(headerQueue.queue))
                return 1;
            if (header.Failed())
                return 0;
        }
        return 0;
    }
    // Works like Header but does not look at Failed(), so an analysis that cannot go on simply
    // uses up its 64 passes and returns 0.
    int Metadata()
    {
        for (int pass = 0; pass < 64; ++pass) {
            demux.demuxer->Execute();
            if (header.AnalyzeMetadata(headerQueue.queue))
                return 1;
        }
        return 0;
    }
    // Declared ahead of the queues, and so destroyed after them, because the queue entries point
    // into these bytes.
    Bytes bytes;
    cTestQueue input, headerQueue;
    cTestDemuxer demux;
    UsfHeader header;
};

Bytes Chunk(const char* sig, int channel, int type, const Bytes& payload)
{
    return UsfChunkBytes(sig, std::uint8_t(channel), std::uint8_t(type), payload);
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Builds a table with one row and only the columns named, each stored as a 32-bit value in the
// row. A column left out is missing from the table altogether, which is how the tests reach the
// analyser's defaults.
Bytes Table(const char* name, std::initializer_list<std::pair<const char*, std::uint64_t>> cells)
{
    UtfWriter t(name);
    std::vector<UtfCell> row;
    for (const auto& [column, value] : cells) {
        t.AddColumn(column, kU32, eUtfStorage::kPerRow);
        row.push_back(UtfCell::Int(value));
    }
    t.AddRow(row);
    return t.Build();
}

// Closes the hand-built streams below. Its type 2 sets it apart from the type 1 chunks that carry
// the tables.
const Bytes kEnd = Chunk("@SFV", 0, 2, {'#', 0});

} // namespace

TEST(UsfHeader, HeaderTablesGiveTheirValuesAndDefaults)
{
    struct cCase {
        const char* what;
        Bytes streams;
        std::function<void(const UsfMovieHeader&)> check;
    };
    // Has to be the first chunk of the stream. The same inventory serves all the cases, although
    // it names only video and audio: the alpha, subtitle and cue tables are expected to be read
    // without being listed.
    const Bytes crid = Chunk("CRID", 0, 1, UsfInventoryTable({"@SFV", "@SFA"}));
    const cCase cases[] = {
        {"no pre_padding column gives 64",
         Chunk("@SFV", 0, 1, Table("V", {{"width", 64}, {"height", 48}})),
         [](const UsfMovieHeader& h) { EXPECT_EQ(h.video.prePadding, 64); }},
        {"pre_padding 0 stays 0",
         Chunk("@SFV", 0, 1, Table("V", {{"width", 64}, {"pre_padding", 0}})),
         [](const UsfMovieHeader& h) { EXPECT_EQ(h.video.prePadding, 0); }},
        {"disp and mat sizes 0 take the picture size; max_picture_size absent is -1",
         Chunk("@SFV", 0, 1, Table("V", {{"width", 64}, {"height", 48}, {"disp_width", 0}, {"mat_height", 0}})),
         [](const UsfMovieHeader& h) {
             // Both ways to the fallback are covered: disp_width and mat_height are present with
             // value 0, while disp_height and mat_width are missing, and each ends up as 64 or 48
             // from the picture.
             EXPECT_EQ(h.video.dispWidth, 64);
             EXPECT_EQ(h.video.dispHeight, 48);
             EXPECT_EQ(h.video.matWidth, 64);
             EXPECT_EQ(h.video.matHeight, 48);
             EXPECT_EQ(h.video.maxPictureSize, -1);
         }},
        {"video colour flag only for colour space 2; alpha for any non-zero",
         Join({Chunk("@SFV", 0, 1, Table("V", {{"color_space", 1}})),
               Chunk("@ALP", 0, 1, Table("A", {{"color_space", 1}, {"alpha_type", 7}}))}),
         [](const UsfMovieHeader& h) {
             // Both tables carry color_space 1, so the one value has to give false for video and
             // true for alpha.
             EXPECT_FALSE(h.video.colourFlag);
             EXPECT_TRUE(h.alpha.colourFlag);
         }},
        {"video on channel 1 is ignored",
         Chunk("@SFV", 1, 1, Table("V", {{"width", 64}})),
         [](const UsfMovieHeader& h) { EXPECT_FALSE(h.video.present); }},
        {"audio on channel 40 is ignored, on 31 read",
         Join({Chunk("@SFA", 40, 1, Table("A", {{"sampling_rate", 8000}})),
               Chunk("@SFA", 31, 1, Table("A", {{"sampling_rate", 44100}, {"num_channels", 2}}))}),
         [](const UsfMovieHeader& h) {
             EXPECT_TRUE(h.audio[31].present);
             EXPECT_EQ(h.audio[31].samplingRate, 44100);
             // The loop takes in channel 8, where channel 40 would land if it were reduced modulo
             // 32 instead of being ignored.
             for (int c = 0; c < 31; ++c)
                 EXPECT_FALSE(h.audio[c].present);
         }},
        {"read buffer size is the largest ixsize",
         Join({Chunk("@SFV", 0, 1, Table("V", {{"ixsize", 100}})), Chunk("@SFA", 3, 1, Table("A", {{"ixsize", 900}})),
               Chunk("@CUE", 0, 1, Table("C", {{"ixsize", 300}}))}),
         [](const UsfMovieHeader& h) { EXPECT_EQ(h.readBufferSize, 900); }},
        {"subtitle and cue validity",
         Join({Chunk("@SBT", 0, 1, Table("S", {{"num_channels", 1}, {"time_unit", 0}})),
               Chunk("@CUE", 0, 1,
                     Table("C", {{"metadata_count", 1}, {"metadata_size", 9}, {"total_points", 2}, {"time_unit", 1000}}))}),
         [](const UsfMovieHeader& h) {
             // The subtitle table has a time unit of 0, which makes it invalid. The cue table has
             // non-zero values in its four columns.
             EXPECT_FALSE(h.subtitle.valid);
             EXPECT_TRUE(h.cue.valid);
         }},
    };
    for (const cCase& k : cases) {
        // A fresh analysis for each case, so no value can carry over from the table before.
        cAnalysis a(Join({crid, k.streams, kEnd}));
        ASSERT_EQ(a.Header(), 1) << k.what;
        SCOPED_TRACE(k.what);
        k.check(a.header.Header());
    }
}

TEST(UsfHeader, InventoryCountsFirstVideoAndAtMost32AudioChannels)
{
    // The second @SFV and the XXXX row must not disturb the counts. Together with the 33 audio
    // rows added below, the list goes one past the 32 audio channels the header can describe.
    std::vector<std::string> streams = {"@SFV", "@SFV", "@ALP", "@SBT", "@CUE", "XXXX"};
    for (int i = 0; i < 33; ++i)
        streams.push_back("@SFA");
    // The base of 1000 becomes the avbps of the whole movie and the stream rows count up from
    // 1001. The first @SFV gets 1001, the second 1002 and @ALP, the third row, 1003.
    cAnalysis a(Join({Chunk("CRID", 0, 1, UsfInventoryTable(streams, 1000)), kEnd}));
    ASSERT_EQ(a.Header(), 1);
    const UsfInventory& inv = a.header.Header().inventory;
    EXPECT_EQ(inv.videoStreams, 1);
    EXPECT_EQ(inv.videoAvbps, 1001u) << "the first @SFV row's avbps";
    EXPECT_EQ(inv.alphaStreams, 1);
    EXPECT_EQ(inv.alphaAvbps, 1003u);
    EXPECT_EQ(inv.audioChannels, 32);
    EXPECT_EQ(inv.subtitleStreams, 1);
    EXPECT_EQ(inv.cueStreams, 1);
    EXPECT_EQ(inv.avbps, 1000u);
    EXPECT_EQ(a.header.Header().audioChannels, 32);
    ASSERT_NE(inv.toolsinf.data, nullptr);
    // The text can be read as a C string straight from the table data, so it must end in a zero
    // there.
    EXPECT_STREQ(reinterpret_cast<const char*>(inv.toolsinf.data), "fixture");
}

TEST(UsfHeader, BadStartsAreReported)
{
    Hw::cDebugCapture capture;
    const Bytes notMovie = {'R', 'I', 'F', 'F', 0, 0};
    // Three bytes are too few to judge a signature, so the answer is 0 for undecided, not -1 for a
    // wrong one, even though these three already differ.
    EXPECT_EQ(UsfHeader::Identify(notMovie.data(), 3), 0) << "waits for 4 bytes";
    EXPECT_EQ(UsfHeader::Identify(notMovie.data(), notMovie.size()), -1);
    EXPECT_TRUE(capture.Contains("E07020701M:Input is not CRI Movie data."));

    cAnalysis notFirst(Join({Chunk("@SFV", 0, 1, Table("V", {{"width", 1}})), kEnd}));
    EXPECT_EQ(notFirst.Header(), 0);
    // Header() also returns 0 when its passes run out, so this shows that the analyser itself
    // refused the stream.
    EXPECT_TRUE(notFirst.header.Failed());
    EXPECT_TRUE(capture.Contains("E05063020M:Input file is not USF file."));
    EXPECT_EQ(notFirst.headerQueue.queue.Entries(cMovieQueue::kDataLane), 1) << "the chunk is kept";

    // Alpha type 8 is refused, while a table case above passes with alpha type 7.
    cAnalysis alpha(Join({Chunk("CRID", 0, 1, UsfInventoryTable({"@ALP"})),
                          Chunk("@ALP", 0, 1, Table("A", {{"alpha_type", 8}})), kEnd}));
    EXPECT_EQ(alpha.Header(), 0);
    EXPECT_TRUE(capture.Contains("E12042000M:Unknown alpha type"));
}

TEST(UsfHeader, ShortChunkIsDroppedWithoutStoppingTheAnalysis)
{
    // A type 1 video chunk of 24 bytes in all: the size field of 16 counts from byte 8. That is
    // less than the usual 32-byte header, and the 8 payload bytes left after byte 16 cannot hold a
    // table.
    Bytes tiny = {'@', 'S', 'F', 'V', 0, 0, 0, 16, 0, 8, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    cAnalysis a(Join({Chunk("CRID", 0, 1, UsfInventoryTable({"@SFV"})), tiny,
                      Chunk("@SFV", 0, 1, Table("V", {{"width", 320}})), kEnd}));
    ASSERT_EQ(a.Header(), 1);
    // The width comes from the good video table that follows, so dropping the short chunk must not
    // mark the video header as read.
    EXPECT_EQ(a.header.Header().video.width, 320);
}

TEST(UsfHeader, SeekIndexFindsTheRowBeforeTheTarget)
{
    UtfWriter t("VIDEO_SEEKINFO");
    t.AddPerRowColumns({{"ofs_byte", kU64}, {"ofs_frmid", kU32}});
    // The last offset is 2 to the power of 32, which would turn into 0 if the lookup kept only 32
    // bits of it.
    const std::uint64_t offsets[] = {0x1000, 0x2000, 0x100000000ull};
    const std::uint32_t frames[] = {10, 30, 60};
    for (int i = 0; i < 3; ++i)
        t.AddRow({UtfCell::Int(offsets[i]), UtfCell::Int(frames[i])});
    const Bytes image = t.Build();
    // Refers to the bytes of image without owning them, so image has to stay alive for the
    // lookups.
    const UsfTableImage table{image.data(), image.size(), 3};
    struct cCase {
        std::uint32_t target;
        std::uint64_t offset;
        std::uint32_t frame;
    };
    // The result is the last row whose frame is not past the target: 45 gives the row of frame 30,
    // an exact 60 or 30 gives its own row, and 1000 gives the last row. Target 5 lies before the
    // first row and gives offset 0 with that row's frame 10, not its offset 0x1000.
    const cCase cases[] = {{45, 0x2000, 30}, {60, 0x100000000ull, 60}, {1000, 0x100000000ull, 60}, {30, 0x2000, 30},
                           {5, 0, 10}};
    for (const cCase& k : cases) {
        const UsfSeekResult r = UsfSeekIndex::Find(table, k.target);
        EXPECT_EQ(r.offset, k.offset) << k.target;
        EXPECT_EQ(r.frame, k.frame) << k.target;
    }
}

TEST(UsfHeader, MetadataKeepsSeekIndexAndAtMostTotalPointsCueEvents)
{
    UsfMovieSpec spec;
    spec.frames = 12;
    spec.gop = 4;
    // Three cues against a total of 2: the third must be left out, not written past the end of the
    // event table.
    spec.cues = {{"first", 100, 1, "p"}, {"", 200, 2, ""}, {"third", 300, 3, "x"}};
    spec.cueTotalPoints = 2;
    const UsfMovie movie = BuildUsfMovie(spec);
    ASSERT_FALSE(movie.file.empty());
    cAnalysis a(movie.file);
    ASSERT_EQ(a.Header(), 1);
    ASSERT_EQ(a.Metadata(), 1);
    const UsfMovieHeader& h = a.header.Header();
    // Twelve frames in groups of four give rows for frames 0, 4 and 8, so the lookup for frame 9
    // below lands on frame 8.
    EXPECT_EQ(h.seekIndex.rows, 3u);
    const UsfSeekResult r = UsfSeekIndex::Find(h.seekIndex, 9);
    EXPECT_EQ(r.frame, 8u);
    EXPECT_EQ(r.offset, movie.frameOffsets[8]);
    ASSERT_EQ(h.events.size(), 2u) << "the event table holds total_points entries";
    EXPECT_STREQ(h.events[0].name, "first");
    EXPECT_EQ(h.events[0].nameLength, 5);
    EXPECT_EQ(h.events[0].time, 100);
    EXPECT_EQ(h.events[0].timeUnit, 1000);
    EXPECT_EQ(h.events[0].cueType, 1);
    EXPECT_STREQ(h.events[0].parameter, "p");
    EXPECT_EQ(h.events[1].name, nullptr) << "an empty name";
    EXPECT_EQ(h.events[1].parameter, nullptr);
    EXPECT_EQ(h.events[1].time, 200);
    EXPECT_EQ(a.header.HeaderLength(), movie.dataStart) << "header and metadata end at the first data chunk";
}

TEST(UsfHeader, JoinedMovieMustMatchSizeRateAndAudio)
{
    // The reference movie. Each case compares it with a copy that differs in at most one field, so
    // a refusal can be traced to that field.
    UsfMovieHeader a;
    a.video.width = 64;
    a.video.height = 48;
    a.video.framerateN = 30000;
    a.video.framerateD = 1000;
    a.audioChannels = 1;
    a.audio[0].samplingRate = 24000;
    a.audio[0].numChannels = 1;
    struct cCase {
        const char* what;
        std::function<void(UsfMovieHeader&)> change;
        bool compareRate;
        int audioCompare;
        int same;
    };
    // A different width is refused even with both optional comparisons off. An audioCompare of -1
    // leaves audio out, so even another channel count passes, while 0 makes the sampling rate of
    // channel 0 count.
    const cCase cases[] = {
        {"same", [](UsfMovieHeader&) {}, true, 0, 1},
        {"other width", [](UsfMovieHeader& b) { b.video.width = 32; }, false, -1, 0},
        {"other rate compared", [](UsfMovieHeader& b) { b.video.framerateN = 25000; }, true, 0, 0},
        {"other rate not compared", [](UsfMovieHeader& b) { b.video.framerateN = 25000; }, false, 0, 1},
        {"other sampling rate", [](UsfMovieHeader& b) { b.audio[0].samplingRate = 48000; }, true, 0, 0},
        {"audio comparison off", [](UsfMovieHeader& b) { b.audioChannels = 2; }, true, -1, 1},
    };
    Hw::cDebugCapture capture;
    for (const cCase& k : cases) {
        UsfMovieHeader b = a;
        k.change(b);
        EXPECT_EQ(UsfHeader::SameFormat(a, b, k.compareRate, k.audioCompare), k.same) << k.what;
    }
    EXPECT_TRUE(capture.Contains("E07092101M:Entried movie file can not be concatenated with playing file."));
}
