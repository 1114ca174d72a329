/*
 * Opens the SDL audio device and carries the mixer's blocks to the selected output. Pass asks
 * FramesForPass how much to render, has the mixer fill scratch_, then queues the samples in the
 * ring, appends them to offline_ or drops them. The SDL thread meets this object only in Callback,
 * through the ring and the atomic counters; the other fields belong to the thread that makes the
 * passes. OpenDevice does not select the device: Select has to follow it, since it falls back to
 * the pseudo output while no device is open.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/Mixer.h"
#include "platform/os/Log.h"
#include "platform/os/Thread.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
constexpr int kAskRate = 48000, kAskChannels = 6, kAskFrames = 1024;
// The ring holds the device's buffer and this many tenths of a second (a
// pass at 10 Hz, the slowest lead asked for).
constexpr int kRingPasses = 26;
// Two passes short of kRingPasses, so the largest lead at 10 Hz fits: at 48000 Hz with a
// 1024-frame buffer, 1024 + 24 x 4800 = 116224 frames against 125850 asked of the ring.
constexpr int kMaxLeadPasses = 24;
} // namespace

cAudioOutput& AudioOutput()
{
    static cAudioOutput output;
    return output;
}

cAudioOutput::~cAudioOutput()
{
    CloseDevice();
}

bool cAudioOutput::OpenDevice()
{
    if (device_)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogPrint("audio: no audio (%s)", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kAskRate;
    want.format = AUDIO_F32SYS;
    want.channels = kAskChannels;
    want.samples = kAskFrames;
    want.callback = [](void* self, Uint8* stream, int bytes) { Callback(self, stream, bytes); };
    want.userdata = this;
    // Format changes are not allowed here, so SDL converts if the hardware differs and Callback
    // can treat its bytes as floats.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0 || have.channels < 1 || have.channels > kMixerChannels || have.freq <= 0) {
        LogPrint("audio: no device (%s)", SDL_GetError());
        if (id)
            SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = id;
    channels_ = have.channels;
    rate_ = have.freq;
    bufferFrames_ = have.samples;
    const int passFrames = rate_ / 10 + 1;
    // Resizing is allowed here because SDL opens a device paused: no callback reads the ring until
    // Pass unpauses it.
    ring_.Resize(std::size_t(bufferFrames_ + kRingPasses * passFrames) * std::size_t(channels_));
    primed_ = false;
    running_ = false;
    underruns_ = 0;
    consumed_ = 0;
    LogPrint("audio: driver %s, %d Hz, %d channels", DriverName(), rate_, channels_);
    // The device's callback runs on the audio library's own thread.
    Platform::NoteThreadName("AudioCallback");
    return true;
}

void cAudioOutput::CloseDevice()
{
    if (!device_)
        return;
    // Closing waits for a running callback to end, so the ring and this object have no second user
    // afterwards.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    running_ = false;
    if (kind_ == kAudioDevice)
        kind_ = kAudioPseudo;
}

bool cAudioOutput::DeviceFormat(int* channels, int* rate) const
{
    if (!device_)
        return false;
    if (channels)
        *channels = channels_;
    if (rate)
        *rate = rate_;
    return true;
}

const char* cAudioOutput::DriverName() const
{
    const char* name = device_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "none";
}

void cAudioOutput::Select(eAudioOutputKind kind)
{
    kind_ = kind == kAudioDevice && !device_ ? kAudioPseudo : kind;
    passes_ = 0;
}

int cAudioOutput::FramesForPass(int rate, float serverFrequency)
{
    const double hz = serverFrequency > 1.0f ? serverFrequency : 1.0;
    const double pass = double(rate) / hz;
    // The cap spreads a refill over several passes instead of one long render: 48000 Hz at 30 Hz
    // gives 4800 frames at most.
    const int most = static_cast<int>(std::ceil(pass * 3.0));
    if (kind_ == kAudioDevice) {
        const int filled = static_cast<int>(ring_.Filled() / std::size_t(channels_));
        const int target = bufferFrames_ + static_cast<int>(std::ceil(pass * leadPasses_));
        // With a 1024-frame buffer, a lead of 3 and 1600-frame passes the target is 5824: an empty
        // ring gets 4800 frames, then the remaining 1024.
        return std::clamp(target - filled, 0, most);
    }
    const std::uint64_t n = passes_++;
    // Differences of rounded-down running totals keep fractions from drifting: 44100 Hz at 8 Hz is
    // 5512.5 a pass, giving 5512, 5513, 5512 and so on. Each call counts as a pass, even if
    // nothing is rendered.
    return static_cast<int>(std::floor(double(n + 1) * pass) - std::floor(double(n) * pass));
}

void cAudioOutput::SetLeadPasses(int passes) { leadPasses_ = std::clamp(passes, 1, kMaxLeadPasses); }

void cAudioOutput::Pass(cMixer& mixer, float serverFrequency)
{
    if (!mixer.Initialized())
        return;
    // Nothing here resamples, so for the device the mixer must run at the rate DeviceFormat gives.
    const int frames = FramesForPass(mixer.Rate(), serverFrequency);
    if (frames <= 0)
        return;
    const int channels = kind_ == kAudioDevice ? channels_ : mixer.Channels();
    const std::size_t samples = std::size_t(frames) * std::size_t(channels);
    if (scratch_.size() < samples)
        scratch_.resize(samples);
    mixer.Render(scratch_.data(), frames, channels);
    if (kind_ == kAudioOffline) {
        offline_.insert(offline_.end(), scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(samples));
    } else if (kind_ == kAudioDevice) {
        ring_.Write(scratch_.data(), samples);
        // The device starts once the ring holds its whole lead.
        if (!running_ && FramesForPass(mixer.Rate(), serverFrequency) == 0) {
            // Set before the device starts, so the first callback can already count a short read.
            primed_ = true;
            running_ = true;
            SDL_PauseAudioDevice(device_, 0);
        }
    }
}

std::vector<float> cAudioOutput::TakeOffline()
{
    std::vector<float> out;
    out.swap(offline_);
    return out;
}

// On the device's thread: copies what the ring holds, silence for the rest.
void cAudioOutput::Callback(void* self, std::uint8_t* stream, int bytes)
{
    auto* o = static_cast<cAudioOutput*>(self);
    float* out = reinterpret_cast<float*>(stream);
    const std::size_t wanted = static_cast<std::size_t>(bytes) / sizeof(float);
    const std::size_t got = o->ring_.Read(out, wanted);
    std::fill(out + got, out + wanted, 0.0f);
    o->consumed_.fetch_add(got / static_cast<std::size_t>(o->channels_), std::memory_order_relaxed);
    if (got < wanted && o->primed_.load(std::memory_order_relaxed))
        o->underruns_.fetch_add(1, std::memory_order_relaxed);
}

} // namespace Platform
