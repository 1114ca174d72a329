// Movie file bytes: identification, header and metadata analysis through the
// demultiplexer over a small ring fed in pieces, then playback routing with
// consumers that read every payload and the seek index.

#include "Inside.h"
#include "movie/MovieChunkRef.h"
#include "movie/MovieInput.h"
#include "movie/UsfChunk.h"
#include "movie/UsfDemuxer.h"
#include "movie/UsfHeader.h"

#include <vector>

namespace {

constexpr std::size_t kRing = 2048;
constexpr int kPasses = 4096;
constexpr int kEntries = 64;

// Takes every whole chunk of the queue, checks it lies in the ring and its
// payload in the chunk, and hands it back as done.
void Consume(cMovieQueue& q, const MovieRegion& ring)
{
    MovieChunkRef c;
    std::vector<std::uint8_t> scratch;
    while (MovieTakeChunk(q, cMovieQueue::kDataLane, &c) == kGatherWhole) {
        for (int i = 0; i < c.count; ++i)
            fuzzcheck::Inside(ring.data, ring.size, c.parts[i].data, c.parts[i].size);
        const std::uint8_t* bytes = MovieChunkBytes(c, scratch);
        const UsfPayload p = UsfChunk::GetPayload(bytes, c.length);
        if (p.data)
            fuzzcheck::Inside(bytes, c.length, p.data, p.size);
        MovieFinishChunk(q, c);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (UsfHeader::Identify(data, size) != 1)
        return 0;
    cMovieInput input;
    input.UseRing(kRing);
    const MovieRegion ring = input.Queue().Peek(cMovieQueue::kFreeLane);
    std::vector<MovieRegion> storage[3];
    cMovieQueue queues[3]; // header, video, audio
    for (int i = 0; i < 3; ++i) {
        storage[i].resize(std::size_t(kEntries) * cMovieQueue::kLanes);
        queues[i].Init(storage[i].data(), kEntries);
    }
    std::vector<std::uint8_t> work(UsfDemuxer::WorkSize(3));
    UsfDemuxer* d = UsfDemuxer::Create(3, work.data(), work.size());
    d->SetInput(&input.Queue());
    d->SetOutput(0, &queues[0], 0, -1);
    d->Start();
    UsfHeader header;
    std::size_t fed = 0;
    int phase = 0;
    for (int pass = 0; pass < kPasses && d->GetState() != UsfDemuxer::kFinished &&
                       d->GetState() != UsfDemuxer::kError && !header.Failed();
         ++pass) {
        fed += input.Feed(data + fed, size - fed);
        if (fed == size)
            d->EndInput();
        d->Execute();
        if (phase == 0 && header.Analyze(queues[0]))
            phase = 1;
        if (phase == 1 && header.AnalyzeMetadata(queues[0])) {
            phase = 2;
            d->SetOutput(0, &queues[0], kUsfCrid, -1);
            d->SetOutput(1, &queues[1], kUsfVideo, 0);
            d->SetOutput(2, &queues[2], kUsfAudio, -1);
            d->SetDiscardUnmatched(1);
            UsfSeekIndex::Find(header.Header().seekIndex, 100);
            UsfSeekIndex::Find(header.Header().alphaIndex, 0);
        }
        if (phase == 2)
            for (cMovieQueue& q : queues)
                Consume(q, ring);
    }
    UsfDemuxer::Destroy(d);
    return 0;
}
