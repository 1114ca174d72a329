/*
 * Forwards script music calls to the music manager and answers request records with a state word.
 * The fade, stop and parameter calls first turn (bank, track) into a selector, which names that
 * track or, with the top bit set, all others. Request records carry no bank and use bank 0.
 */
#include "ui/mess/MusicRequests.h"

#include "sound/bgm/BgmManager.h"

namespace {

constexpr std::int32_t kMusicBank = 0;
enum eMusicSource : int { kMusicTrack = 0, kSecondSource = 1, kThirdSource = 2, kNoSource = 3 };

// An id of 5 stays 5 for the track itself and becomes 0x80000005 for every other track.
std::int32_t TrackSelector(std::int32_t bank, std::int32_t track, bool others)
{
    const std::uint32_t id = BgmManager::TrackIdOf(bank, track);
    return static_cast<std::int32_t>(others ? id | kMusicOthersBit : id);
}

// The state of a play or query request: the playing track's id, or the
// answers of the sources, which never play here.
std::uint32_t PlayState(const cMusicRequest& r)
{
    switch (r.subkind) {
    case kMusicTrack:
        // A track that is not playing answers 0, while the other subkinds answer fixed codes.
        return BgmManager::IsTrackPlaying(kMusicBank, r.track) != 0 ? BgmManager::TrackIdOf(kMusicBank, r.track) : 0;
    case kSecondSource:
        return 2;
    case kThirdSource:
        return 3;
    default:
        return 1;
    }
}

std::uint32_t StopState(const cMusicRequest& r)
{
    // Here the id of a playing track comes back with the top bit set; a silent track and the other
    // subkinds all answer 1. Nothing is stopped by asking.
    if (r.subkind == kMusicTrack && BgmManager::IsTrackPlaying(kMusicBank, r.track) != 0)
        return BgmManager::TrackIdOf(kMusicBank, r.track) | kMusicOthersBit;
    return 1;
}

} // namespace

void MusicFadeOthers(std::int32_t bank, std::int32_t track, float time)
{
    BgmManager::Stop(TrackSelector(bank, track, true), time);
}

void MusicFade(std::int32_t bank, std::int32_t track, float time)
{
    BgmManager::Stop(TrackSelector(bank, track, false), time);
}

void MusicStopOthers(std::int32_t bank, std::int32_t track)
{
    // The same call as MusicFadeOthers with a time of 0.
    BgmManager::Stop(TrackSelector(bank, track, true), 0.0f);
}

void MusicSetParamA(std::int32_t bank, std::int32_t track, float target, float frames, float from)
{
    // Parameter A is the balance, B the low filter and C the high filter; all three act on the
    // named track alone.
    BgmManager::FadeBalance(TrackSelector(bank, track, false), target, frames, from);
}

void MusicSetParamB(std::int32_t bank, std::int32_t track, float target, float frames, float from)
{
    BgmManager::FadeFilterLow(TrackSelector(bank, track, false), target, frames, from);
}

void MusicSetParamC(std::int32_t bank, std::int32_t track, float target, float frames, float from)
{
    BgmManager::FadeFilterHigh(TrackSelector(bank, track, false), target, frames, from);
}

std::uint32_t MusicRequestState(const cMusicRequest& request)
{
    switch (request.kind) {
    case 1:
    case 2:
        return PlayState(request);
    case 3:
        return StopState(request);
    default:
        return 0;
    }
}

std::uint32_t MusicRequestStart(const cMusicRequest& request, std::uint32_t flags)
{
    // Only kind 1 can start something; the rest is a plain state query and ignores flags.
    if (request.kind != 1)
        return MusicRequestState(request);
    switch (request.subkind) {
    case kMusicTrack:
        // The caller gets the manager's own result here, not the state that PlayState would give.
        return BgmManager::Play(kMusicBank, request.track, flags);
    case kSecondSource:
    case kThirdSource:
        // The sources are never busy here, and have nothing to start.
        return 0;
    default:
        return 1;
    }
}
