/*
 * Thin calls over the music selector, the music manager and the sound areas. The only state kept
 * here is the quiet record; the situation lives in the selector, so it is read back from there
 * whenever it is needed.
 */
#include "sound/SoundSituation.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "sound/SoundApi.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/BgmSelector.h"

namespace {

constexpr std::uint32_t kQuietHoldFlag = 0x2;

struct cSoundQuiet {
    int quiet = 0;
    int quietHeld = 0;
};
cSoundQuiet gQuiet;

} // namespace

void SoundEnterQuiet(std::uint32_t flags)
{
    gQuiet.quiet = 1;
    // The hold changes only with this flag, in both directions: entering with 2 and then leaving
    // with 0 ends with quiet 0 and quietHeld 1.
    if ((flags & kQuietHoldFlag) != 0)
        gQuiet.quietHeld = 1;
    HwDebugPrint("[Sound] quiet (flags %u)\n", flags);
}

void SoundLeaveQuiet(std::uint32_t flags)
{
    gQuiet.quiet = 0;
    if ((flags & kQuietHoldFlag) != 0)
        gQuiet.quietHeld = 0;
}

int SoundIsQuiet()
{
    return gQuiet.quiet;
}

int SoundIsQuietHeld()
{
    return gQuiet.quietHeld;
}

int SoundSetBgmSituation(std::int32_t kind, std::int32_t number)
{
    if (!BgmSelector::SetBattle(kind, number))
        return 0;
    HwDebugPrint("[Sound] BGM situation (%d, %d)\n", kind, number);
    return 1;
}

void SoundGetBgmSituation(std::int32_t* kind, std::int32_t* number)
{
    const BgmPair p = BgmSelector::Battle();
    if (kind != nullptr)
        *kind = p.bank;
    if (number != nullptr)
        *number = p.track;
}

int SoundBgmRefreshSituation()
{
    return BgmSelector::Refresh() ? 1 : 0;
}

void SoundBgmSetCurrentMode(std::int32_t mode)
{
    const BgmPair p = BgmSelector::Battle();
    const std::uint32_t id = BgmManager::TrackIdOf(p.bank, p.track);
    // Id 0 means the pair has no track to set; any non-zero mode is passed on as 1.
    if (id != 0)
        SoundBgmSetTrackFlags(static_cast<std::int32_t>(id), mode != 0 ? 1 : 0);
}

void SoundResetSituation()
{
    gQuiet = cSoundQuiet{};
    BgmSelector::Init(0, -1);
}

void SoundSetStateType(std::int32_t type)
{
    SoundSetBgmStateType(type);
}

void SoundAreaSwitch(int room, int area, int on, float level, float level2)
{
    static_cast<void>(level2);
    SoundAreaSetLevel(room, area, on != 0 ? 1 : 0, 0.0f, level);
}

void RoomSoundAreaSwitch(int room, int area, const cObj* object)
{
    // The object is only tested for null, never read; the level is left to the default
    // kSoundKeepLevel.
    SoundAreaSwitch(room, area, object != nullptr ? 1 : 0);
}

void SoundAreaSetState(int room, int area, int state)
{
    if (state != 0)
        SoundAreaControl(room, area, state);
}

std::uint32_t SoundBgmPlayInSituation(std::int32_t n)
{
    return n == 0 ? BgmSelector::PlayBattlePair(0) : 0u;
}

std::uint32_t SoundBgmVariantWord(int which)
{
    // Both variants get the same whole word, so the caller picks out its own bit.
    return which == 0 || which == 1 ? gPadState[0].down : 0u;
}
