/*
 * Gathers a movie's planar float samples into a fixed pool of packets and feeds them to one mixer
 * voice. A packet goes from idle to filling to submitted, and becomes idle again once the mixer
 * has marked it consumed. Public calls hold the mixer's lock through cGuard, while the private
 * helpers take no lock and count on their caller holding it. Open has to succeed before samples
 * are accepted.
 */
#include "movie/MovieSoundOut.h"

#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kPackets = Platform::cMixerVoice::kQueue;
constexpr int kPacketFrames = 1024;
constexpr int kMixerRack = 0;

class cMixerSoundOut final : public cMovieSoundOut {
public:
    explicit cMixerSoundOut(const MovieMixerAccess& access) : access_(access) {}
    ~cMixerSoundOut() override { Close(); }

    bool Open(int channels, int rate) override
    {
        cGuard guard(access_);
        mixer_ = access_.mixer ? access_.mixer() : nullptr;
        if (!mixer_ || channels < 1 || channels > 2 || rate <= 0)
            return false;
        voice_ = mixer_->CreateVoice(channels, kMixerRack);
        if (!voice_)
            return false;
        channels_ = channels;
        rate_ = rate;
        // Each channel has its own run of kPacketFrames samples: in stereo a packet holds 2048
        // floats and the second channel starts at index 1024. The vectors are not resized while
        // the voice runs, because submitted packets point into them.
        for (cPacket& p : packets_) {
            p.samples.assign(std::size_t(channels) * kPacketFrames, 0.0f);
            p.state = kIdle;
        }
        voice_->SetFrequency(float(rate));
        // A gain set before Open was only stored in gain_, so it takes effect here.
        ApplyGain();
        voice_->Start();
        return true;
    }

    int Room() override
    {
        cGuard guard(access_);
        if (!voice_ || ended_)
            return 0;
        Reclaim();
        int room = 0;
        // One packet filled to 300 frames and two idle ones give 724 + 2048 = 2772 frames of room.
        for (const cPacket& p : packets_)
            room += p.state == kIdle ? kPacketFrames : p.state == kFilling ? kPacketFrames - int(p.packet.frames) : 0;
        return room;
    }

    int Write(const float* const* planes, int frames) override
    {
        cGuard guard(access_);
        if (!voice_ || ended_)
            return 0;
        Reclaim();
        int taken = 0;
        // Only full packets are submitted. From an empty packet, 1500 frames submit one of 1024
        // and leave 476 filling until a later Write completes it or End sends it short. The loop
        // stops early when every packet is with the mixer, and the caller keeps the rest.
        while (taken < frames) {
            cPacket* p = Filling();
            if (!p)
                break;
            const int n = std::min(frames - taken, kPacketFrames - int(p->packet.frames));
            for (int c = 0; c < channels_; ++c)
                std::copy(planes[c] + taken, planes[c] + taken + n,
                          p->samples.data() + std::size_t(c) * kPacketFrames + p->packet.frames);
            p->packet.frames += std::uint32_t(n);
            taken += n;
            if (p->packet.frames == kPacketFrames)
                Submit(*p, false);
        }
        return taken;
    }

    void End() override
    {
        cGuard guard(access_);
        if (!voice_ || ended_)
            return;
        Reclaim();
        cPacket* p = Filling();
        if (p && p->packet.frames == 0)
            p->packet.frames = 1; // one silent frame carries the end mark
        // With no packet to carry the end mark, ended_ stays false and a later End can try again.
        if (p) {
            Submit(*p, true);
            ended_ = true;
        }
    }

    std::uint64_t Played() override
    {
        cGuard guard(access_);
        return voice_ ? voice_->PlayedSamples() : 0;
    }

    bool Finished() override
    {
        cGuard guard(access_);
        // No voice counts as finished, so waiting on a sound out that failed to open or was closed
        // comes to an end.
        return !voice_ || voice_->Status() == Platform::kVoiceFinished;
    }

    void SetGain(float gain) override
    {
        cGuard guard(access_);
        gain_ = gain;
        if (voice_)
            ApplyGain();
    }

    void Pause(bool on) override
    {
        cGuard guard(access_);
        // The voice keeps its queued packets during a pause; resuming only restores the rate given
        // to Open.
        if (voice_)
            voice_->SetFrequency(on ? 0.0f : float(rate_));
    }

    void Close() override
    {
        cGuard guard(access_);
        if (voice_ && mixer_) {
            voice_->Flush();
            mixer_->DestroyVoice(voice_);
        }
        // A null voice makes a second Close harmless, including the one from the destructor.
        voice_ = nullptr;
    }

private:
    enum ePacketState { kIdle, kFilling, kSubmitted };
    struct cPacket {
        Platform::MixerPacket packet;
        std::vector<float> samples;
        ePacketState state = kIdle;
    };
    // Holds the lock for the length of a scope, so early returns release it too. Either function
    // pointer may be null and is then skipped.
    struct cGuard {
        explicit cGuard(const MovieMixerAccess& a) : access(a)
        {
            if (access.lock)
                access.lock();
        }
        ~cGuard()
        {
            if (access.unlock)
                access.unlock();
        }
        const MovieMixerAccess& access;
    };

    void Reclaim()
    {
        for (cPacket& p : packets_)
            if (p.state == kSubmitted && p.packet.consumed)
                p.state = kIdle;
    }

    // A new packet is begun only when none is filling, so at most one is partly filled and samples
    // stay in order.
    cPacket* Filling()
    {
        for (cPacket& p : packets_)
            if (p.state == kFilling)
                return &p;
        for (cPacket& p : packets_)
            if (p.state == kIdle) {
                // A fresh packet drops the frame count and the end and consumed marks of its last
                // use.
                p.packet = Platform::MixerPacket{};
                p.packet.buffers = channels_;
                for (int c = 0; c < channels_; ++c)
                    p.packet.data[c] = p.samples.data() + std::size_t(c) * kPacketFrames;
                p.state = kFilling;
                return &p;
            }
        return nullptr;
    }

    void Submit(cPacket& p, bool last)
    {
        p.packet.last = last;
        p.state = voice_->Submit(&p.packet) ? kSubmitted : kIdle;
    }

    void ApplyGain()
    {
        float rows[Platform::kMixerChannels];
        float gains[Platform::kMixerChannels][Platform::kMixerChannels] = {};
        std::fill(std::begin(rows), std::end(rows), 1.0f);
        if (channels_ == 1) {
            // Mono goes to two outputs at about 0.707 each, so their summed power stays 1 (0.5 +
            // 0.5).
            gains[0][0] = gains[0][1] = std::sqrt(0.5f);
        } else {
            gains[0][0] = gains[1][1] = 1.0f;
        }
        voice_->SetLevels(1.0f, gain_, rows, gains);
    }

    MovieMixerAccess access_;
    Platform::cMixer* mixer_ = nullptr;
    Platform::cMixerVoice* voice_ = nullptr;
    cPacket packets_[kPackets];
    int channels_ = 0, rate_ = 0;
    float gain_ = 1.0f;
    bool ended_ = false;
};

} // namespace

std::unique_ptr<cMovieSoundOut> CreateMixerSoundOut(const MovieMixerAccess& access)
{
    return std::make_unique<cMixerSoundOut>(access);
}
