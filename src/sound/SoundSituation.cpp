#include "sound/SoundSituation.h"

#include "hw/debug/HwDebug.h"
#include "sound/SoundApi.h"

namespace {

constexpr std::uint32_t kQuietHoldFlag = 0x2;

struct cSoundSituation {
    int quiet = 0;
    int quietHeld = 0;
    std::int32_t kind = 0;
    std::int32_t number = -1;
    std::uint32_t variant[2] = {0, 0};
    int selectorHeld = 0;
};
cSoundSituation gSituation;

} // namespace

void SoundEnterQuiet(std::uint32_t flags)
{
    gSituation.quiet = 1;
    if ((flags & kQuietHoldFlag) != 0)
        gSituation.quietHeld = 1;
    HwDebugPrint("[Sound] quiet (flags %u)\n", flags);
}

void SoundLeaveQuiet(std::uint32_t flags)
{
    gSituation.quiet = 0;
    if ((flags & kQuietHoldFlag) != 0)
        gSituation.quietHeld = 0;
}

int SoundIsQuiet()
{
    return gSituation.quiet;
}

int SoundIsQuietHeld()
{
    return gSituation.quietHeld;
}

int SoundSetBgmSituation(std::int32_t kind, std::int32_t number)
{
    if (gSituation.kind == kind && gSituation.number == number)
        return 0;
    gSituation.kind = kind;
    gSituation.number = number;
    HwDebugPrint("[Sound] BGM situation (%d, %d)\n", kind, number);
    return 1;
}

void SoundGetBgmSituation(std::int32_t* kind, std::int32_t* number)
{
    if (kind != nullptr)
        *kind = gSituation.kind;
    if (number != nullptr)
        *number = gSituation.number;
}

void SoundResetSituation()
{
    gSituation = cSoundSituation{};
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

int SoundBgmPlayInSituation(std::int32_t n)
{
    if (gSituation.number < 0)
        return 0;
    HwDebugPrint("[Sound] BGM situation (%d, %d) entry %d\n", gSituation.kind, gSituation.number, n);
    return 1;
}

std::uint32_t SoundBgmVariantWord(int which)
{
    return which == 0 || which == 1 ? gSituation.variant[which] : 0u;
}

void SoundSetBgmVariantWord(int which, std::uint32_t value)
{
    if (which == 0 || which == 1)
        gSituation.variant[which] = value;
}

namespace BgmSelector {

void Init(std::int32_t kind, std::int32_t number)
{
    SoundSetBgmSituation(kind, number);
    gSituation.selectorHeld = 0;
}

void Hold()
{
    gSituation.selectorHeld = 1;
}

int IsHeld()
{
    return gSituation.selectorHeld;
}

} // namespace BgmSelector
