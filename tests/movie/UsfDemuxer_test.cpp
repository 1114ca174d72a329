/*
 * Runs the demultiplexer by hand over small chunk files built in memory, and checks what it
 * routes, when it gives memory back and when it gives up. Data goes from an input queue through
 * Execute to output queues, whose entries point into the same bytes instead of holding copies. A
 * consumer takes a chunk and marks it finished on its queue, and a later Execute moves that memory
 * to the input's free lane. The tests therefore call Execute again after finishing chunks, before
 * they look at the free lane, and keep the byte buffers alive beside the queues.
 */
#include "movie/UsfDemuxer.h"

#include "MovieRig.h"
#include "fixtures/UsfWriter.h"
#include "hw/debug/HwDebug.h"
#include "movie/MovieChunkRef.h"
#include "movie/UsfChunk.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace fixtures;

namespace {

constexpr int kFree = cMovieQueue::kFreeLane, kData = cMovieQueue::kDataLane;

// The chunk is on channel 0 with type 0, and its length is the payload plus 32 header bytes: a
// payload of 8 gives 40 bytes, a payload of 30 gives 62.
Bytes Chunk(const char* sig, std::size_t payloadSize, std::uint8_t fill)
{
    return UsfChunkBytes(sig, 0, 0, Bytes(payloadSize, fill));
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Successive calls return successive chunks. EXPECT_EQ records a failure without stopping, so the
// caller gets a reference back even when no whole chunk was waiting.
MovieChunkRef TakeChunk(cMovieQueue& q)
{
    MovieChunkRef c;
    EXPECT_EQ(MovieTakeChunk(q, kData, &c), kGatherWhole);
    return c;
}

} // namespace

TEST(UsfDemuxer, WorkAreaAndState)
{
    EXPECT_EQ(UsfDemuxer::Create(2, nullptr, 0), nullptr);
    // One byte less than WorkSize asks for, the nearest size that has to be refused.
    std::vector<std::uint8_t> small(UsfDemuxer::WorkSize(2) - 1);
    EXPECT_EQ(UsfDemuxer::Create(2, small.data(), small.size()), nullptr);
    cTestDemuxer d(2);
    ASSERT_NE(d.demuxer, nullptr);
    EXPECT_EQ(d.demuxer->GetState(), UsfDemuxer::kIdle);
    EXPECT_FALSE(d.demuxer->SetOutput(2, nullptr, 0, -1)) << "slot 2 is the discard entry's";
    {
        Hw::cDebugCapture capture;
        cTestQueue q;
        cTestDemuxer other(2);
        // AddOutput raises this count on success and leaves it alone on refusal, so after two
        // accepted outputs and a refused third it reads 2.
        int registered = 0;
        EXPECT_TRUE(other.demuxer->AddOutput(&registered, &q.queue, kUsfVideo, 0));
        EXPECT_TRUE(other.demuxer->AddOutput(&registered, &q.queue, kUsfAudio, -1));
        EXPECT_FALSE(other.demuxer->AddOutput(&registered, &q.queue, kUsfAlpha, 0));
        EXPECT_EQ(registered, 2);
        EXPECT_TRUE(capture.Contains("E05063025M:Can't entry output sj to demux more than limit."));
    }

    Bytes file = Chunk("@SFV", 8, 1);
    cTestQueue input, out;
    FillInput(input.queue, file);
    d.demuxer->SetInput(&input.queue);
    d.demuxer->SetOutput(0, &out.queue, 0, -1);
    d.demuxer->Start();
    // Without this call the demultiplexer could not tell an input that is used up from one that is
    // waiting for more data.
    d.demuxer->EndInput();
    d.demuxer->Execute();
    // Drained means everything has been routed while a consumer still holds some of it. Finished
    // needs that memory back as well, which takes TakeChunk, MovieFinishChunk and one more
    // Execute.
    EXPECT_EQ(d.demuxer->GetState(), UsfDemuxer::kDrained);
    EXPECT_EQ(d.demuxer->Peek().data, file.data());
    MovieFinishChunk(out.queue, TakeChunk(out.queue));
    d.demuxer->Execute();
    EXPECT_EQ(d.demuxer->GetState(), UsfDemuxer::kFinished);
    EXPECT_EQ(input.queue.Amount(kFree), file.size());
    d.demuxer->Reset();
    EXPECT_EQ(d.demuxer->GetState(), UsfDemuxer::kIdle);
}

TEST(UsfDemuxer, ZeroBytesAreSkippedAndReturnedOnlyWhenDiscarding)
{
    for (int discard : {0, 1}) {
        SCOPED_TRACE(discard);
        const Bytes a = Chunk("@SFV", 8, 1), b = Chunk("@SFV", 4, 2);
        // The lengths are 40, 5 and 36 bytes, 81 in all, so the second chunk starts at offset 45.
        Bytes file = Join({a, Bytes(5, 0), b});
        cTestQueue input, out;
        cTestDemuxer d(1);
        FillInput(input.queue, file);
        d.demuxer->SetInput(&input.queue);
        d.demuxer->SetOutput(0, &out.queue, 0, -1);
        d.demuxer->SetDiscardUnmatched(discard);
        d.demuxer->Start();
        d.demuxer->Execute();
        MovieChunkRef first = TakeChunk(out.queue), second = TakeChunk(out.queue);
        EXPECT_EQ(first.parts[0].data, file.data());
        EXPECT_EQ(second.parts[0].data, file.data() + a.size() + 5) << "the zeros are skipped";
        MovieFinishChunk(out.queue, first);
        MovieFinishChunk(out.queue, second);
        d.demuxer->Execute();
        d.demuxer->Execute();
        // With discarding all 81 bytes come back. Without it only the first 40 do, although the
        // consumer has finished the second chunk too, because memory is returned in stream order
        // and the 5 zeros sit in between.
        EXPECT_EQ(input.queue.Amount(kFree), discard ? file.size() : a.size())
            << "without discarding the zeros stay pending and hold back what follows";
        // Switching discarding on late also releases zeros that are already pending, and with them
        // the 36 finished bytes behind them.
        d.demuxer->SetDiscardUnmatched(1);
        d.demuxer->Execute();
        d.demuxer->Execute();
        EXPECT_EQ(input.queue.Amount(kFree), file.size());
    }
}

TEST(UsfDemuxer, ChunkAroundTheEndOfTheRingComesInTwoPiecesInOrder)
{
    const Bytes chunk = Chunk("@SFA", 30, 7); // 62 bytes
    // The two splits differ in kind: 40 bytes before the wrap cut the chunk 8 bytes into its
    // payload, while 10 bytes cut it inside the 32-byte header, so the routing fields themselves
    // lie in two places.
    for (std::size_t headBytes : {std::size_t(40), std::size_t(10)}) {
        SCOPED_TRACE(headBytes);
        Bytes ring(100, 0xEE);
        const std::size_t at = ring.size() - headBytes;
        std::memcpy(ring.data() + at, chunk.data(), headBytes);
        std::memcpy(ring.data(), chunk.data() + headBytes, chunk.size() - headBytes);
        cTestQueue input, out;
        input.queue.SetCapacity(ring.size());
        // The older piece is appended first, although it lies at the higher address: for a head of
        // 40 bytes, offsets 60 to 99 come before offsets 0 to 21.
        input.queue.Append(kData, {ring.data() + at, headBytes});
        input.queue.Append(kData, {ring.data(), chunk.size() - headBytes});
        cTestDemuxer d(1);
        d.demuxer->SetInput(&input.queue);
        d.demuxer->SetOutput(0, &out.queue, kUsfAudio, -1);
        d.demuxer->Start();
        d.demuxer->Execute();
        ASSERT_EQ(out.queue.Entries(kData), 2);
        MovieChunkRef c = TakeChunk(out.queue);
        ASSERT_EQ(c.count, 2);
        EXPECT_EQ(c.parts[0].data, ring.data() + at);
        EXPECT_EQ(c.parts[1].data, ring.data());
        // The chunk's bytes are not contiguous in the ring, so the comparison goes through a
        // scratch buffer that has to outlive the pointer MovieChunkBytes returns.
        std::vector<std::uint8_t> scratch;
        EXPECT_EQ(0, std::memcmp(MovieChunkBytes(c, scratch), chunk.data(), chunk.size()));
        MovieFinishChunk(out.queue, c);
        d.demuxer->Execute();
        EXPECT_EQ(input.queue.Amount(kFree), chunk.size());
    }
}

TEST(UsfDemuxer, MemoryReturnsInStreamOrderWhateverOrderConsumersFinish)
{
    const Bytes v1 = Chunk("@SFV", 8, 1), a1 = Chunk("@SFA", 8, 2), v2 = Chunk("@SFV", 8, 3);
    Bytes file = Join({v1, a1, v2});
    cTestQueue input, video, audio;
    cTestDemuxer d(2);
    FillInput(input.queue, file);
    d.demuxer->SetInput(&input.queue);
    d.demuxer->SetOutput(0, &video.queue, kUsfVideo, 0);
    d.demuxer->SetOutput(1, &audio.queue, kUsfAudio, -1);
    d.demuxer->Start();
    d.demuxer->Execute();
    MovieChunkRef cv1 = TakeChunk(video.queue), cv2 = TakeChunk(video.queue), ca1 = TakeChunk(audio.queue);
    // The second and third chunks of the stream are finished first. Their 80 bytes must wait for
    // the 40 of the first, since the input's owner gets its memory back in the order it supplied
    // it.
    MovieFinishChunk(video.queue, cv2);
    MovieFinishChunk(audio.queue, ca1);
    d.demuxer->Execute();
    EXPECT_EQ(input.queue.Amount(kFree), 0u) << "the first chunk holds everything back";
    MovieFinishChunk(video.queue, cv1);
    d.demuxer->Execute();
    EXPECT_EQ(input.queue.Amount(kFree), file.size());
    EXPECT_EQ(d.demuxer->PendingBytes(), 0u);
}

TEST(UsfDemuxer, OutputWithTwoFreeEntriesOrNoneMatchingBlocksRouting)
{
    const Bytes a = Chunk("@SFA", 8, 2), v = Chunk("@SFV", 8, 1);
    {
        Bytes file = v;
        cTestQueue input, tight(2);
        cTestDemuxer d(1);
        FillInput(input.queue, file);
        d.demuxer->SetInput(&input.queue);
        d.demuxer->SetOutput(0, &tight.queue, 0, -1);
        d.demuxer->Start();
        d.demuxer->Execute();
        EXPECT_EQ(tight.queue.Amount(kData), 0u) << "two free entries are not enough";
        EXPECT_EQ(input.queue.Amount(kData), file.size());
    }
    // The audio chunk has no output and comes first. Without discarding it blocks the video chunk
    // behind it, and with discarding it is dropped and the video goes through.
    for (int discard : {0, 1}) {
        Bytes file = Join({a, v});
        cTestQueue input, video;
        cTestDemuxer d(1);
        FillInput(input.queue, file);
        d.demuxer->SetInput(&input.queue);
        d.demuxer->SetOutput(0, &video.queue, kUsfVideo, 0);
        d.demuxer->SetDiscardUnmatched(discard);
        d.demuxer->Start();
        d.demuxer->Execute();
        EXPECT_EQ(video.queue.Amount(kData), discard ? v.size() : 0u) << discard;
    }
}

TEST(UsfDemuxer, ChunksThatCanNeverBeCutEnterTheErrorState)
{
    struct cCase {
        const char* what;
        Bytes file;
        std::size_t capacity;
        bool ended;
    };
    Bytes noOffset = Chunk("@SFV", 8, 1);
    // Byte 9 is the low byte of the payload offset, so the field becomes 0 and the payload would
    // start inside the chunk's own leading fields.
    noOffset[9] = 0;
    // A size field of 4: a chunk of 12 bytes, four short of the 16 it is
    // routed by.
    Bytes tooShort = Join({Chunk("@SFV", 8, 1), Chunk("@SFV", 8, 2)});
    // The size field counts from byte 8, hence 8 + 4 = 12. The second chunk keeps plenty of bytes
    // behind the damaged one, so the failure cannot come from input that is merely short.
    tooShort[7] = 4;
    // The header announces 232 bytes, while the cases below supply only the first 100 or 10.
    const Bytes big = Chunk("@SFV", 200, 1);
    const cCase cases[] = {
        {"payload offset 0", noOffset, 0, false},
        {"chunk shorter than its routing fields", tooShort, 0, false},
        {"chunk longer than the input ring", Bytes(big.begin(), big.begin() + 100), 100, false},
        {"input ends inside a chunk", Bytes(big.begin(), big.begin() + 100), 0, true},
        {"input ends inside a chunk header", Bytes(big.begin(), big.begin() + 10), 0, true},
    };
    Hw::cDebugCapture capture;
    for (const cCase& k : cases) {
        Bytes file = k.file;
        cTestQueue input, out;
        cTestDemuxer d(1);
        input.queue.Append(kData, {file.data(), file.size()});
        // A ring of 100 bytes can never hold the announced 232, so that case must fail without
        // EndInput. The cases that end early pass a capacity of 0 and rely on EndInput instead.
        input.queue.SetCapacity(k.capacity);
        d.demuxer->SetInput(&input.queue);
        d.demuxer->SetOutput(0, &out.queue, 0, -1);
        d.demuxer->Start();
        if (k.ended)
            d.demuxer->EndInput();
        d.demuxer->Execute();
        EXPECT_EQ(d.demuxer->GetState(), UsfDemuxer::kError) << k.what;
        // Nothing of a broken chunk may reach the consumer, not even its leading part.
        EXPECT_EQ(out.queue.Amount(kData), 0u) << k.what;
    }
}
