/*
 * Lowers and restores the music through one fader, with an atomic flag so that repeated calls in
 * the same state start no new fade.
 */
#include "sound/SoundMusicDuck.h"

#include "sound/environment/SoundMix.h"

#include <atomic>

namespace {
std::atomic<int> gMusicDucked{0};
} // namespace

void SoundDuckMusic()
{
    if (gMusicDucked.exchange(1) != 0)
        return;
    SoundMix::Fader(SoundMix::bgmAlways).FadeTo(kSoundDuckLevel, kSoundDuckFrames, SoundFader::kFromCurrent);
}

void SoundUnduckMusic()
{
    if (gMusicDucked.exchange(0) == 0)
        return;
    // Fading from the current level lets an undo during the lowering turn back without a jump.
    SoundMix::Fader(SoundMix::bgmAlways).FadeTo(1.0f, kSoundDuckFrames, SoundFader::kFromCurrent);
}

int SoundIsMusicDucked()
{
    return gMusicDucked.load();
}
