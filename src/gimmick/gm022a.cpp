/*
 * Slows one time channel while holding another at full rate, and keeps the clock's state in static
 * words shared by all callers. StartTimeSlow and EndTimeSlow form a pair: the effect starts under
 * a key and the clock, and the end passes the same two to find it. With a null clock the calls
 * change nothing and IsHeld answers 0.
 */
#include "gimmick/gm022a.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"
#include "state/TimeScale.h"

namespace {

constexpr std::uint32_t kCoreOwner22a = 1;

} // namespace

std::int32_t gm022a::heldWord = 0;
std::int32_t gm022a::sandClockWord = 0;
std::int32_t gm022a::carriedWord = 0;

void gm022a::StartTimeSlow(cGameObj* clock)
{
    if (clock == nullptr)
        return;
    sandClockWord = 1;
    TimeScaleManager::SetChannelScale(kSlowChannel, kSlowScale);
    TimeScaleManager::SetChannelScale(kPlayerChannel, 1.0f);
    EspManager::CallEffectOnObject(kCoreOwner22a, kSlowEffect, nullptr, clock, kSlowEffect, clock, 0);
    HwDebugPrint("[gm022a] time slow\n");
}

void gm022a::EndTimeSlow(cGameObj* clock, int withEndEffect)
{
    if (clock == nullptr)
        return;
    sandClockWord = 0;
    TimeScaleManager::SetChannelScale(kSlowChannel, 1.0f);
    TimeScaleManager::SetChannelScale(kPlayerChannel, 1.0f);
    EspManager::EndByKey(0.0f, kSlowEffect, clock, 0);
    if (withEndEffect != 0)
        EspManager::CallEffectOnObject(kCoreOwner22a, kEndEffect, nullptr, clock, 0, nullptr, 0);
    HwDebugPrint("[gm022a] time slow over\n");
}

int gm022a::IsHeld(cGameObj* clock)
{
    return clock != nullptr && heldWord != 0 ? 1 : 0;
}

void gm022a::SetHeld(cGameObj* clock, int held)
{
    if (clock != nullptr)
        heldWord = held != 0 ? 1 : 0;
}

void gm022a::OnCarried(cGameObj* clock)
{
    if (clock == nullptr)
        return;
    carriedWord = 1;
    clock->SetAction(cObj::kModeNormal, kCarriedAction, 0, 1);
}

void gm022a::OnReleased(cGameObj* clock)
{
    if (clock == nullptr)
        return;
    carriedWord = 0;
    clock->SetAction(cObj::kModeNormal, 0, 0, 0);
}

void gm022a::SetStage(cGameObj* clock, int n)
{
    if (clock == nullptr)
        return;
    // Stage 3 goes to step 6 and stage 10 to step 20, while 0 or 11 falls back to step 0. The
    // clock's present parameter is handed back in, so the stage change keeps it.
    clock->SetAction(cObj::kModeNormal, kCarriedAction, n >= 1 && n <= kLastStage ? 2 * n : 0, clock->parameter);
}
