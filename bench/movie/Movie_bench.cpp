// Frames per second of a 1280 x 720 MPEG-1 movie: through the
// demultiplexer, the decoder and the copy of its planes into picture
// buffers, against the decoder alone on the same elementary stream.

#include "fixtures/UsfWriter.h"
#include "movie/MovieChunkRef.h"
#include "movie/MovieInput.h"
#include "movie/UsfChunk.h"
#include "movie/UsfDemuxer.h"
#include "movie/UsfHeader.h"
#include "platform/media/VideoDecoder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace fixtures;

namespace {

constexpr int kWidth = 1280, kHeight = 720, kFrames = 60;
constexpr std::size_t kPiece = 64 * 1024;

const UsfMovie& Movie()
{
    static const UsfMovie movie = [] {
        UsfMovieSpec spec;
        spec.width = kWidth;
        spec.height = kHeight;
        spec.frames = kFrames;
        spec.gop = 15;
        spec.audio = false;
        return BuildUsfMovie(spec);
    }();
    return movie;
}

// The picture into tight planes, as the movie player copies a frame.
void CopyPlanes(const Platform::cVideoPicture& p, std::vector<std::uint8_t> (&planes)[3])
{
    for (int plane = 0; plane < 3; ++plane) {
        const int w = plane ? kWidth / 2 : kWidth, h = plane ? kHeight / 2 : kHeight;
        planes[plane].resize(std::size_t(w) * std::size_t(h));
        for (int y = 0; y < h; ++y)
            std::memcpy(planes[plane].data() + std::size_t(y) * std::size_t(w), p.Plane(plane) + y * p.Pitch(plane),
                        std::size_t(w));
    }
}

void BM_MoviePipeline(benchmark::State& state)
{
    const UsfMovie& movie = Movie();
    if (movie.file.empty()) {
        state.SkipWithError("no MPEG-1 encoder");
        return;
    }
    std::vector<std::uint8_t> planes[3];
    std::int64_t frames = 0;
    for (auto _ : state) {
        cMovieInput input;
        input.UseMemory(movie.file.data(), movie.file.size());
        std::vector<MovieRegion> storage[2];
        cMovieQueue queues[2];
        for (int i = 0; i < 2; ++i) {
            storage[i].resize(64 * cMovieQueue::kLanes);
            queues[i].Init(storage[i].data(), 64);
        }
        std::vector<std::uint8_t> work(UsfDemuxer::WorkSize(2));
        UsfDemuxer* d = UsfDemuxer::Create(2, work.data(), work.size());
        d->SetInput(&input.Queue());
        d->SetOutput(0, &queues[0], kUsfVideo, 0);
        d->SetOutput(1, &queues[1], 0, -1);
        d->SetDiscardUnmatched(1);
        d->Start();
        d->EndInput();
        auto decoder = Platform::CreateMpegVideoDecoder(Platform::kVideoMpeg1);
        std::vector<std::uint8_t> scratch;
        bool flushed = false, data = false;
        while (d->GetState() != UsfDemuxer::kFinished && d->GetState() != UsfDemuxer::kError) {
            d->Execute();
            for (MovieChunkRef c; MovieTakeChunk(queues[1], cMovieQueue::kDataLane, &c) == kGatherWhole;)
                MovieFinishChunk(queues[1], c);
            for (MovieChunkRef c; MovieTakeChunk(queues[0], cMovieQueue::kDataLane, &c) == kGatherWhole;) {
                const std::uint8_t* bytes = MovieChunkBytes(c, scratch);
                UsfChunkHeader h;
                const UsfPayload p = UsfChunk::GetPayload(bytes, c.length);
                const bool parsed = UsfChunk::ReadHeader(bytes, c.length, &h) != 0;
                if (parsed && h.dataType == kUsfStreamData && p.data) {
                    decoder->Feed(p.data, p.size);
                    data = true;
                } else if (parsed && h.dataType == kUsfSectionEnd && data && !flushed) {
                    flushed = decoder->Flush(); // the stream's end, not the header's
                }
                MovieFinishChunk(queues[0], c);
                for (Platform::cVideoPicture pic; decoder->Receive(&pic); ++frames)
                    CopyPlanes(pic, planes);
            }
        }
        UsfDemuxer::Destroy(d);
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_MoviePipeline)->Unit(benchmark::kMillisecond);

void BM_DecoderAlone(benchmark::State& state)
{
    const UsfMovie& movie = Movie();
    if (movie.file.empty()) {
        state.SkipWithError("no MPEG-1 encoder");
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        auto decoder = Platform::CreateMpegVideoDecoder(Platform::kVideoMpeg1);
        const Bytes& stream = movie.videoStream;
        for (std::size_t at = 0; at < stream.size(); at += kPiece) {
            decoder->Feed(stream.data() + at, std::min(kPiece, stream.size() - at));
            for (Platform::cVideoPicture pic; decoder->Receive(&pic);)
                ++frames;
        }
        decoder->Flush();
        for (Platform::cVideoPicture pic; decoder->Receive(&pic);)
            ++frames;
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_DecoderAlone)->Unit(benchmark::kMillisecond);

} // namespace
