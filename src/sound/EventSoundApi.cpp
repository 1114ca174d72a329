#include "sound/EventSoundApi.h"

#include <algorithm>

#include "file/archive/ByteLoad.h"
#include "sound/SoundApi.h"
#include "sound/bgm/BgmManager.h"

using ByteLoad::LE32;
using ByteLoad::LEF32;

void SoundStopEventStartCues() { SoundStopSlowMotionCues(); }

void SoundStopEventSounds(std::int32_t key) { SoundStopTaggedAll(key); }

void SoundStopPreparedEventSounds(std::int32_t key) { SoundStopTagged(key); }

int SoundBankHasCue(const char* bank, std::int32_t cue) { return SoundCueExists(bank, cue); }

int SoundIsCueSoundReady(const char* bank, std::int32_t cue)
{
    if (SoundIsCuePlaying(bank, cue) == 0 || SoundIsCueHeld(bank, cue) == 0)
        return 1;
    return SoundIsCuePrepared(bank, cue);
}

std::uint32_t SoundReleaseHeld(const char* bank, std::int32_t cue)
{
    return SoundIsCueHeld(bank, cue) != 0 ? SoundStartPrepared(bank, cue) : 0;
}

void SoundSetCueFader(const char* bank, std::int32_t cue, float target, float frames)
{
    SoundFadeCue(bank, cue, target, frames, kSoundRampFromCurrent);
}

void SoundFadeBySelector(std::uint32_t selector, float target, float frames, float start)
{
    SoundFade(selector, target, frames, start);
}

void SoundAreaSetLevelTo(int room, int area, float target, float frames, float start)
{
    SoundAreaFadeAmbient(room, area, target, frames, start);
}

void SoundSetMixLevel(int channel, float target, float frames, float start, float extra)
{
    SoundFadeCategory(channel, target, frames, start, extra);
}

void SoundSwitchA(int value) { SoundApplyHardPauseCommand(value); }

void SoundSwitchB(int value) { SoundApplyPauseScene(value); }

void SoundSwitchC(int value) { SoundApplySlowCommand(value); }

void SoundSetMode(int value) { SoundSetStateMode(value); }

namespace {

using namespace EventBgmLayout;

std::int32_t S32(const std::uint8_t* block, std::size_t at) { return static_cast<std::int32_t>(LE32(block + at)); }

} // namespace

std::uint32_t SoundBgmRequest(const std::uint8_t* block, int playNow)
{
    if (block == nullptr)
        return 0;
    const std::int32_t kind = S32(block, kKind);
    if (kind < 1 || kind > 3)
        return 0;
    if (playNow == 0)
        return 0;
    const std::int32_t bank = S32(block, kBank), track = S32(block, kTrack);
    if (kind == 3) {
        const float frames = S32(block, kFadeKind) == 1 ? LEF32(block + kFadeFrames) : 0.0f;
        SoundBgmStopTrack(bank, track, frames > 0.0f ? frames : 0.0f);
        return 0;
    }
    if (kind == 2 && SoundBgmHasTrack(bank, track) != 0) {
        const std::uint32_t id = SoundBgmFindTrack(bank, track);
        if (id != 0)
            return id;
    }
    return SoundBgmPlay(bank, track, 0);
}

// Our reading of the parameter block: its first word switches it on and
// the four floats after it are the track's position (the spatial placement
// of the music), the one per-track setting of that size the music keeps.
void SoundBgmApplyParams(std::uint32_t track, const std::uint8_t* block)
{
    if (track == 0 || block == nullptr || S32(block, kParams) == 0)
        return;
    float position[4];
    for (int i = 0; i < 4; ++i)
        position[i] = LEF32(block + kParamPosition + 4 * static_cast<std::size_t>(i));
    BgmManager::SetPosition(static_cast<std::int32_t>(track), position);
}

void SoundBgmApplyFade(std::uint32_t track, const std::uint8_t* block)
{
    if (track == 0 || block == nullptr || S32(block, kFadeKind) != 1)
        return;
    const float start = (block[kFadeFlags] & 1) != 0 ? LEF32(block + kFadeStart) : kSoundRampFromCurrent;
    const float frames = LEF32(block + kFadeFrames);
    SoundBgmFade(static_cast<std::int32_t>(track), LEF32(block + kFadeTarget), frames > 0.0f ? frames : 0.0f, start,
                 0.0f);
}

// Our reading of the two controls: the track's band filter, the low cut
// first and the high cut second (the only pair of track controls that
// fade from a start to a target), both over the block's length.
void SoundBgmApplyControlFades(std::uint32_t track, const std::uint8_t* block)
{
    if (track == 0 || block == nullptr || S32(block, kControlKind) != 1)
        return;
    const bool given = (block[kControlFlags] & 1) != 0;
    const float frames = std::max(LEF32(block + kControlFrames), 0.0f);
    const auto id = static_cast<std::int32_t>(track);
    BgmManager::FadeFilterLow(id, LEF32(block + kControlLowTarget), frames,
                              given ? LEF32(block + kControlLowStart) : kSoundRampFromCurrent);
    BgmManager::FadeFilterHigh(id, LEF32(block + kControlHighTarget), frames,
                               given ? LEF32(block + kControlHighStart) : kSoundRampFromCurrent);
}

int SoundBgmRequestHasMusic(const std::uint8_t* block)
{
    if (block == nullptr)
        return 0;
    const std::int32_t kind = S32(block, kKind);
    return kind == 1 || kind == 2 ? 1 : 0;
}

int SoundBgmRequestIsReady(const std::uint8_t* block)
{
    if (SoundBgmRequestHasMusic(block) == 0)
        return 1;
    const cBgmBank* bank = BgmManager::ChooseBank(S32(block, kBank), S32(block, kTrack));
    return bank != nullptr && bank->IsLoaded() ? 1 : 0;
}

// The music banks stay loaded from start-up: nothing to load.
void SoundBgmRequestPrepare(const std::uint8_t*) {}

// No request outlives its record: nothing is held for the event.
void SoundReleaseEventBgm(int) {}
