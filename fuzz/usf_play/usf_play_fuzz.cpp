// Movie file bytes through the whole player on its decode thread: the header
// analysis, the decoders' set-up, the routing of the chunks that came with
// the header, the sound and picture streams and the frame queue. Two bits
// of the input's size choose how: read from a block in memory or streamed
// through the input ring, and on the frame clock (no sound) or on the
// clock of a voice that takes every sample. Every plane of every frame
// handed out is read whole.

#include "movie/MovieKit.h"
#include "movie/MovieSoundOut.h"
#include "movie/MovieSource.h"
#include "movie/UsfHeader.h"
#include "movie/UsfKitPlayer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr int kFrames = 12;
constexpr auto kLongest = std::chrono::milliseconds(150);

// The bytes as a file the player streams: the memory source's reads,
// without its block to read whole.
class cStreamed final : public cMovieSource {
public:
    explicit cStreamed(std::unique_ptr<cMovieSource> block) : block_(std::move(block)) {}
    std::size_t ReadAt(std::uint64_t offset, std::uint8_t* out, std::size_t size) override
    {
        return block_->ReadAt(offset, out, size);
    }
    std::uint64_t Size() const override { return block_->Size(); }

private:
    std::unique_ptr<cMovieSource> block_;
};

// A voice that takes every sample at once and has played all it took; it
// reads each sample it is given.
class cSink final : public cMovieSoundOut {
public:
    bool Open(int channels, int rate) override
    {
        channels_ = channels;
        return channels >= 1 && channels <= 2 && rate > 0;
    }
    int Room() override { return 4096; }
    int Write(const float* const* planes, int frames) override
    {
        float sum = 0.0f;
        for (int c = 0; c < channels_; ++c)
            for (int i = 0; i < frames; ++i)
                sum += planes[c][i];
        sink_.store(sum, std::memory_order_relaxed);
        played_.fetch_add(static_cast<std::uint64_t>(std::max(frames, 0)));
        return frames;
    }
    void End() override { ended_ = true; }
    std::uint64_t Played() override { return played_.load(); }
    bool Finished() override { return ended_.load(); }
    void SetGain(float) override {}
    void Pause(bool) override {}
    void Close() override {}

private:
    int channels_ = 0;
    std::atomic<std::uint64_t> played_{0};
    std::atomic<bool> ended_{false};
    std::atomic<float> sink_{0.0f};
};

std::uint32_t ReadFrame(const cMovieKitFrame& f)
{
    std::uint32_t sum = 0;
    for (int p = 0; p < 4; ++p)
        if (f.planes[p] != nullptr)
            for (std::size_t i = 0; i < f.planeSizes[p]; ++i)
                sum += f.planes[p][i];
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (UsfHeader::Identify(data, size) != 1)
        return 0;
    const bool streamed = (size & 1) != 0;
    const bool frameClock = (size & 2) != 0;
    MovieSetFrameClock(frameClock ? 1.0 / 30.0 : 0.0);
    UsfKitSettings settings;
    settings.ringBytes = 64 * 1024;
    std::unique_ptr<cMovieSource> source = CreateMemorySource(data, size);
    if (streamed)
        source = std::make_unique<cStreamed>(std::move(source));
    std::unique_ptr<cMovieKitPlayer> player =
        CreateUsfKitPlayer(std::move(source), std::make_unique<cSink>(), settings);
    player->Start();
    volatile std::uint32_t seen = 0;
    const auto until = std::chrono::steady_clock::now() + kLongest;
    for (int frames = 0; frames < kFrames && std::chrono::steady_clock::now() < until;) {
        const int state = player->GetState();
        if (state == kMovieKitError || state == kMovieKitStopped || state == kMovieKitEnded)
            break;
        cMovieStreamInfo info;
        if (player->GetStreamInfo(info))
            seen = seen + info.frameCount;
        if (const cMovieKitFrame* f = player->GetDueFrame()) {
            seen = seen + ReadFrame(*f);
            player->ReleaseFrame();
            ++frames;
        } else if (!frameClock) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        player->AdvanceClock();
    }
    player.reset();
    MovieSetFrameClock(0.0);
    return 0;
}
