// The SDL output: the dummy driver opens without a display; the device
// callback copies from the ring while passes fill it (run under TSan);
// the disk driver's file holds what the offline output renders.

#include "EventWait.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/kit/Kit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;

namespace {

constexpr float kServerHz = 60.0f;

// A mixer playing a long tone on the output rack.
struct cTone {
    cMixer mixer;
    std::vector<float> samples;
    MixerPacket packet;

    cTone(int rate, int channels)
    {
        mixer.Initialize(rate, channels, 2);
        samples.resize(static_cast<std::size_t>(rate) * 3);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * double(i) / rate));
        cMixerVoice* v = mixer.CreateVoice(1, kMixerOutputRack);
        packet.buffers = 1, packet.data[0] = samples.data(), packet.frames = static_cast<std::uint32_t>(samples.size());
        packet.last = true;
        v->Submit(&packet);
        v->Start();
        mixer.PreStep();
    }
};

// Passes at about the server's pace until the device has used frames.
void Drive(cAudioOutput& out, cMixer& mixer, std::uint64_t frames)
{
    testwait::Until([&] { return out.ConsumedFrames() >= frames; },
                    [&] {
                        out.Pass(mixer, kServerHz);
                        std::this_thread::sleep_for(std::chrono::milliseconds(4));
                    });
}

TEST(AudioOutput, DummyDriverOpensAndTheCallbackCopiesFromTheRing)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    cAudioOutput out;
    ASSERT_TRUE(out.OpenDevice());
    int channels = 0, rate = 0;
    ASSERT_TRUE(out.DeviceFormat(&channels, &rate));
    EXPECT_STREQ(out.DriverName(), "dummy");
    EXPECT_GT(rate, 0);
    EXPECT_GE(channels, 1);
    cTone tone(rate, channels);
    out.Select(kAudioDevice);
    ASSERT_EQ(out.Selected(), kAudioDevice);
    Drive(out, tone.mixer, static_cast<std::uint64_t>(rate) / 4);
    out.CloseDevice();
    // The callback thread has stopped: its counters are settled.
    EXPECT_GE(out.ConsumedFrames(), static_cast<std::uint64_t>(rate) / 4);
    EXPECT_EQ(out.Selected(), kAudioPseudo);
    EXPECT_FALSE(out.DeviceFormat(&channels, &rate));
}

// An output that goes with its device still running (the program's exit
// after a start-up that never shut the sound down) stops the device's
// thread first: nothing is left reading the ring it frees.
TEST(AudioOutput, AnOutputThatGoesWithItsDeviceRunningClosesItFirst)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "an earlier test left the audio open";
    auto out = std::make_unique<cAudioOutput>();
    ASSERT_TRUE(out->OpenDevice());
    int channels = 0, rate = 0;
    ASSERT_TRUE(out->DeviceFormat(&channels, &rate));
    cTone tone(rate, channels);
    out->Select(kAudioDevice);
    Drive(*out, tone.mixer, static_cast<std::uint64_t>(rate) / 8);
    out.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(AudioOutput, DiskDriverWritesWhatTheOfflineOutputRenders)
{
    const std::string file = ::testing::TempDir() + "zv_audio_disk.raw";
    std::remove(file.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    cAudioOutput out;
    ASSERT_TRUE(out.OpenDevice());
    int channels = 0, rate = 0;
    ASSERT_TRUE(out.DeviceFormat(&channels, &rate));
    cTone device(rate, channels);
    // A lead of 0.4 s rides out a loaded machine's late passes.
    out.SetLeadPasses(24);
    out.Select(kAudioDevice);
    Drive(out, device.mixer, static_cast<std::uint64_t>(rate) * 6 / 10);
    out.CloseDevice();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(out.Underruns(), 0u);

    cTone offline(rate, channels);
    cAudioOutput sink;
    sink.Select(kAudioOffline);
    for (int i = 0; i < 60; ++i)
        sink.Pass(offline.mixer, kServerHz);
    const std::vector<float> reference = sink.TakeOffline();

    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<float> written;
    float chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, sizeof(float), 4096, f)) > 0;)
        written.insert(written.end(), chunk, chunk + n);
    std::fclose(f);
    std::remove(file.c_str());
    std::size_t lead = 0;
    while (lead < written.size() && written[lead] == 0.0f)
        ++lead;
    lead -= lead % static_cast<std::size_t>(channels);
    std::size_t refLead = 0;
    while (refLead < reference.size() && reference[refLead] == 0.0f)
        ++refLead;
    refLead -= refLead % static_cast<std::size_t>(channels);
    const std::size_t half = static_cast<std::size_t>(rate / 2) * static_cast<std::size_t>(channels);
    ASSERT_GE(written.size() - lead, half);
    ASSERT_GE(reference.size() - refLead, half);
    for (std::size_t i = 0; i < half; ++i)
        ASSERT_EQ(written[lead + i], reference[refLead + i]) << "sample " << i;
}

} // namespace
