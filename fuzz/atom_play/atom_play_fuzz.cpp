// Wave bytes through one Atom player as a cue's voice plays them, on the
// cue runtime's offline output: the header taken by the attached decoders
// (ADX or HCA, and the PCM test format), the start seek, the loops, the
// decode passes into the output packets and the voice, at most 48 server
// passes an input. The input's last byte chooses the player's settings
// (the other decoder, the start time, the loop limit, the frequency ratio
// and a pause in mid-play); the bytes before it are the wave.

#include "CueRuntime.h"
#include "cue/AtomPlayer.h"
#include "cue/CriAtomEx.h"
#include "platform/audio/AudioOutput.h"
#include "platform/media/AudioDecoder.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr int kPasses = 48;
constexpr std::int64_t kStartMs[4] = {0, 37, 500, 5000};
constexpr int kLoopLimits[4] = {-1, -2, 0, 2};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = fuzzcue::StartCueLayerWithVoices();
    if (!started)
        std::abort();
    if (size < 2)
        return 0;
    const std::uint8_t options = data[size - 1];
    // A block of the wave's own length: a read past it is caught.
    const std::vector<std::uint8_t> wave(data, data + size - 1);
    const PlayerSpec spec = PackPlayerSpec(8, 96000, false, 2);
    const std::int64_t bytes = AtomPlayer::CalcWorkSize(spec, AtomPlayer::kStandardDecodeCount);
    std::vector<std::uint64_t> work(static_cast<std::size_t>(bytes / 8 + 1));
    AtomPlayer* p = AtomPlayer::Create(spec, AtomPlayer::kStandardDecodeCount, work.data(), work.size() * 8);
    if (p == nullptr)
        std::abort();
    p->AttachDecoder((options & 1) != 0 ? Platform::CreateHcaDecoder() : Platform::CreateAdxDecoder());
    p->AttachDecoder(Platform::CreatePcmTestDecoder());
    p->SetData(wave.data(), wave.size());
    p->SetStartTime(kStartMs[(options >> 1) & 3]);
    p->SetLoopLimit(kLoopLimits[(options >> 3) & 3]);
    if ((options & 0x20) != 0)
        p->SetFrequencyRatio((options & 0x40) != 0 ? 2.0f : 0.5f);
    p->Start();
    p->Pause(false);
    for (int pass = 0; pass < kPasses; ++pass) {
        if ((options & 0x80) != 0 && pass == kPasses / 3)
            p->Pause(true);
        if ((options & 0x80) != 0 && pass == kPasses / 2)
            p->Pause(false);
        criAtomEx_ExecuteMain();
        const int status = p->GetStatus();
        if (status != kAtomPlayerPreparing && status != kAtomPlayerPlaying)
            break;
        AtomPlayerFormatInfo info;
        p->GetFormatInfo(&info);
        std::int64_t samples = 0;
        int rate = 0;
        p->GetNumPlayedSamples(&samples, &rate);
    }
    p->StopAndWait();
    AtomPlayer::Destroy(p);
    criAtomEx_ExecuteMain();
    Platform::AudioOutput().TakeOffline();
    return 0;
}
