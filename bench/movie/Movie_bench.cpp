// Frames per second of a 1280 x 720 MPEG-1 movie: through the
// demultiplexer, the decoder and the copy of its planes into locked plane
// textures of the reference backend (as the movie player copies a frame),
// against the decoder alone on the same elementary stream.

#include "fixtures/UsfWriter.h"
#include "gpucount/GpuCountingBackend.h"
#include "hw/graphic/HwTexture.h"
#include "movie/MoviePlanes.h"
#include "movie/MovieChunkRef.h"
#include "movie/MovieInput.h"
#include "movie/UsfChunk.h"
#include "movie/UsfDemuxer.h"
#include "movie/UsfHeader.h"
#include "platform/media/VideoDecoder.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace fixtures;

namespace {

// Times two routes from one generated MPEG-1 movie to decoded pictures. The pipeline run hands the
// whole file to an input queue, lets the demultiplexer split it into chunk queues, feeds the video
// payloads to the decoder and copies each picture into three textures. The decoder run feeds the
// bare video stream in picture-sized pieces and drops the pictures. Both share the movie from
// Movie() and report decoded frames as items, so their items per second compare directly.
constexpr int kWidth = 1280, kHeight = 720, kFrames = 60;

// The movie is built on the first call and kept in a static, because the library can enter a
// benchmark function several times while it settles the iteration count. Both callers fetch it
// before their timing loop, so the encoding is not measured.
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

// Three dynamic L8 plane textures on the reference backend.
struct cPlaneTextures {
    cCountedGraphicDevice gfx;
    Hw::cTextureRecord planes[3];

    // Plane 0 is 1280 x 720 and planes 1 and 2 are 640 x 360, one chroma sample for each 2 x 2
    // block of luma. The device is checked before a texture is created on it, and the first
    // failure ends the setup.
    bool Create()
    {
        for (int p = 0; p < 3; ++p)
            if (!gfx.Created() ||
                !planes[p].Create2DKind(Hw::cTextureRecord::kEmpty2D, p ? kWidth / 2 : kWidth,
                                        p ? kHeight / 2 : kHeight, 1, D3DUSAGE_DYNAMIC, D3DFMT_L8, D3DPOOL_DEFAULT))
                return false;
        return true;
    }
    void Copy(const Platform::cVideoPicture& pic)
    {
        for (int p = 0; p < 3; ++p) {
            // The rows and width here must match the sizes used in Create. The source length is
            // pitch times rows, not width times rows, since a decoder may pad its rows.
            const std::size_t w = p ? kWidth / 2 : kWidth, h = p ? kHeight / 2 : kHeight;
            MovieWritePlane(planes[p].Get2D(), p, w, h, pic.Plane(p), std::size_t(pic.Pitch(p)) * h,
                            std::size_t(pic.Pitch(p)));
        }
    }
};

void BM_MoviePipeline(benchmark::State& state)
{
    const UsfMovie& movie = Movie();
    if (movie.file.empty()) {
        state.SkipWithError("no MPEG-1 encoder");
        return;
    }
    cPlaneTextures textures;
    if (!textures.Create()) {
        state.SkipWithError("no plane textures");
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Input, queues, demultiplexer and decoder are built anew in each iteration, so their
        // setup is part of the measured time. The textures are made once, outside the loop.
        cMovieInput input;
        input.UseMemory(movie.file.data(), movie.file.size());
        std::vector<MovieRegion> storage[2];
        cMovieQueue queues[2];
        for (int i = 0; i < 2; ++i) {
            // Each queue gets 64 regions per lane. The vector is sized before Init takes its
            // pointer and must not be resized afterwards.
            storage[i].resize(64 * cMovieQueue::kLanes);
            queues[i].Init(storage[i].data(), 64);
        }
        // The demultiplexer is created over this buffer, sized for two outputs, so Destroy has to
        // run before the vector goes out of scope at the end of the iteration.
        std::vector<std::uint8_t> work(UsfDemuxer::WorkSize(2));
        UsfDemuxer* d = UsfDemuxer::Create(2, work.data(), work.size());
        d->SetInput(&input.Queue());
        d->SetOutput(0, &queues[0], kUsfVideo, 0);
        d->SetOutput(1, &queues[1], 0, -1);
        d->SetDiscardUnmatched(1);
        d->Start();
        // The whole file is already in the input, so its end can be announced before the first
        // Execute.
        d->EndInput();
        auto decoder = Platform::CreateMpegVideoDecoder(Platform::kVideoMpeg1);
        std::vector<std::uint8_t> scratch;
        bool flushed = false, data = false;
        // The error state ends the loop too; waiting for the finished state alone could spin
        // forever on a stream that fails.
        while (d->GetState() != UsfDemuxer::kFinished && d->GetState() != UsfDemuxer::kError) {
            d->Execute();
            // Chunks on the second queue are released unread, so they don't pile up in its 64
            // regions.
            for (MovieChunkRef c; MovieTakeChunk(queues[1], cMovieQueue::kDataLane, &c) == kGatherWhole;)
                MovieFinishChunk(queues[1], c);
            for (MovieChunkRef c; MovieTakeChunk(queues[0], cMovieQueue::kDataLane, &c) == kGatherWhole;) {
                const std::uint8_t* bytes = MovieChunkBytes(c, scratch);
                UsfChunkHeader h;
                const UsfPayload p = UsfChunk::GetPayload(bytes, c.length);
                const bool parsed = UsfChunk::ReadHeader(bytes, c.length, &h) != 0;
                if (parsed && h.dataType == kUsfStreamData && p.data) {
                    decoder->Feed(p.data, p.size);
                    // Remembers that stream data has been seen. A section end that arrives earlier
                    // closes a header section and must not flush the decoder.
                    data = true;
                } else if (parsed && h.dataType == kUsfSectionEnd && data && !flushed) {
                    flushed = decoder->Flush(); // the stream's end, not the header's
                }
                // The payload points into the chunk's bytes, so the chunk is finished after Feed
                // has used them.
                MovieFinishChunk(queues[0], c);
                // Draining after each chunk, the flushing one included, also collects the pictures
                // that the flush lets out.
                for (Platform::cVideoPicture pic; decoder->Receive(&pic); ++frames)
                    textures.Copy(pic);
            }
        }
        UsfDemuxer::Destroy(d);
    }
    state.SetItemsProcessed(frames);
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MoviePipeline)->Unit(benchmark::kMillisecond);

// The elementary stream cut before each picture start code: the decoder
// is fed a picture at a time, its fastest use.
std::vector<std::size_t> PictureCuts(const Bytes& s)
{
    // The first piece starts at 0 and carries the headers ahead of the first picture. The scan
    // starts at 4, so a start code at offset 0 can't add a second cut there and make an empty
    // piece.
    std::vector<std::size_t> cuts{0};
    for (std::size_t i = 4; i + 4 <= s.size(); ++i)
        if (s[i] == 0 && s[i + 1] == 0 && s[i + 2] == 1 && s[i + 3] == 0)
            cuts.push_back(i);
    // The end of the stream closes the last piece: 60 codes found give 62 cuts and 61 calls of
    // Feed.
    cuts.push_back(s.size());
    return cuts;
}

void BM_DecoderAlone(benchmark::State& state)
{
    const UsfMovie& movie = Movie();
    if (movie.file.empty()) {
        state.SkipWithError("no MPEG-1 encoder");
        return;
    }
    const Bytes& stream = movie.videoStream;
    const std::vector<std::size_t> cuts = PictureCuts(stream);
    std::int64_t frames = 0;
    for (auto _ : state) {
        auto decoder = Platform::CreateMpegVideoDecoder(Platform::kVideoMpeg1);
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            decoder->Feed(stream.data() + cuts[k], cuts[k + 1] - cuts[k]);
            for (Platform::cVideoPicture pic; decoder->Receive(&pic);)
                ++frames;
        }
        // Pictures can be held back for reordering until the flush, so a second drain is needed to
        // count them.
        decoder->Flush();
        for (Platform::cVideoPicture pic; decoder->Receive(&pic);)
            ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DecoderAlone)->Unit(benchmark::kMillisecond);

} // namespace
