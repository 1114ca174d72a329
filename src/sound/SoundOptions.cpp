/*
 * Keeps two volume levels and an output switch in gGameProgress and hands each change to the mix
 * at once. Values that got there by loading reach the mix through SoundApplyOptions. The preview
 * plays a music track and a cue together, and its bit in gSoundOptionState pairs each start with
 * one stop.
 */
#include "sound/SoundOptions.h"

#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"
#include "sound/SoundApi.h"

#include <cmath>

namespace {

constexpr std::int32_t kPreviewGroup = 0, kPreviewTrack = 2;
constexpr std::uint32_t kPreviewTrackFlags = 4;
constexpr float kPreviewStopFrames = 60.0f;

std::uint32_t gSoundOptionState = 0;

float Level(float v) { return std::isfinite(v) ? (v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v)) : 1.0f; }

std::int32_t PreviewCue() { return gGameProgress.voiceSelection == 0 ? kSoundPreviewCueJapanese : kSoundPreviewCue; }

} // namespace

float SoundGetVolumeA() { return gGameProgress.soundLevels[0]; }

void SoundSetVolumeA(float level)
{
    gGameProgress.soundLevels[0] = Level(level);
    SoundSetBgmVolume(gGameProgress.soundLevels[0]);
}

float SoundGetVolumeB() { return gGameProgress.soundLevels[1]; }

void SoundSetVolumeB(float level)
{
    gGameProgress.soundLevels[1] = Level(level);
    SoundSetSeVolume(gGameProgress.soundLevels[1]);
}

int SoundGetOutputSwitch() { return gGameProgress.soundOutput; }

void SoundSetOutputSwitch(int word)
{
    // The word is stored unchanged but passed on as 0 or 1, so 5 stays 5 here and switches
    // headphones on.
    gGameProgress.soundOutput = word;
    SoundSetHeadphone(word != 0 ? 1 : 0);
}

int SoundHasOutputSwitch() { return 1; }

// The loaded words stay as they are; the mix takes them clamped.
void SoundApplyOptions()
{
    SoundSetBgmVolume(Level(gGameProgress.soundLevels[0]));
    SoundSetSeVolume(Level(gGameProgress.soundLevels[1]));
    SoundSetHeadphone(gGameProgress.soundOutput != 0 ? 1 : 0);
}

int SoundPreviewStart()
{
    if ((GameFlags::Word(2).load() & GameFlags::kInRoom) == 0 || cGameProgress::GetCurrentRoom() != 0 ||
        (gSoundOptionState & kSoundPreviewBit) != 0)
        return 0;
    gSoundOptionState |= kSoundPreviewBit;
    // An earlier preview may still be in its 60-frame fade, so both sounds are cut before they
    // start again.
    SoundBgmStopTrack(kPreviewGroup, kPreviewTrack, 0.0f);
    SoundStopCueImmediate("core", PreviewCue());
    SoundBgmPlay(kPreviewGroup, kPreviewTrack, kPreviewTrackFlags);
    SoundPlaySe("core", PreviewCue());
    return 1;
}

void SoundPreviewStop()
{
    if ((gSoundOptionState & kSoundPreviewBit) == 0)
        return;
    gSoundOptionState &= ~kSoundPreviewBit;
    SoundBgmStopTrack(kPreviewGroup, kPreviewTrack, kPreviewStopFrames);
    SoundStopCue("core", PreviewCue(), kPreviewStopFrames);
}

int SoundIsPreviewOn() { return (gSoundOptionState & kSoundPreviewBit) != 0 ? 1 : 0; }
