/*
 * Plays either effect of the pair under one shared key and notes in gOn which was asked for last.
 */
#include "weapon/GlobalCoreEffect.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "state/TimeScale.h"

namespace GlobalCoreEffect {

namespace {

int gOn = 0;

void Play(int effect)
{
    // Kills what runs under the key first, so the new effect replaces the old instead of joining
    // it.
    EspManager::KillByKey(kKey, nullptr, 0);
    EspManager::CallEffectOnObject(EspManager::kCoreOwner, effect, &GlobalTimeScaleHandles[0], nullptr, kKey,
                                   nullptr, 0);
}

} // namespace

void Play251()
{
    Play(kOnEffect);
    gOn = 1;
}

void Play250()
{
    Play(kOffEffect);
    gOn = 0;
}

void Stop()
{
    EspManager::KillByKey(kKey, nullptr, 0);
    gOn = 0;
}

int IsOn() { return gOn; }

} // namespace GlobalCoreEffect
