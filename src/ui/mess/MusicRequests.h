#pragma once
// The scripts' music calls: one track or every other track of the music
// manager by (bank, track), and the evaluation of music request records.

#include <cstdint>

// kind 1 play, 2 query A, 3 query B; subkind 0 the music track, 1 and 2 the
// second and third music sources, 3 none.
struct cMusicRequest {
    std::int32_t kind;
    std::int32_t subkind;
    std::int32_t track;
};

constexpr std::uint32_t kMusicOthersBit = 0x80000000u;

void MusicFadeOthers(std::int32_t bank, std::int32_t track, float time);
void MusicFade(std::int32_t bank, std::int32_t track, float time);
void MusicStopOthers(std::int32_t bank, std::int32_t track);
void MusicSetParamA(std::int32_t bank, std::int32_t track, float target, float frames, float from);
void MusicSetParamB(std::int32_t bank, std::int32_t track, float target, float frames, float from);
void MusicSetParamC(std::int32_t bank, std::int32_t track, float target, float frames, float from);
// Kinds 1 and 2: the state, kind 3: the stop state; other kinds 0.
std::uint32_t MusicRequestState(const cMusicRequest& request);
// Kind 1 starts the request; kinds 2 and 3 as MusicRequestState.
std::uint32_t MusicRequestStart(const cMusicRequest& request, std::uint32_t flags);
