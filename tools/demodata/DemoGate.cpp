/*
 * Builds the gates' packs, their enemy sets and two settings texts that script the pad. The set
 * functions return specs for the caller to place, and DemoGateFiles returns only the packs and the
 * settings. The settings arm sets by number and preload gates by id, so both must agree with the
 * set functions and pack paths, which share the same constants.
 */
#include "demodata/DemoGate.h"

#include "demodata/DemoEm1000.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/DatWriter.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace demodata {
using namespace fixtures;

Bytes GatePack(const char* bank, std::span<const cEffectLook> looks)
{
    // The same effect list goes into every gate's bank; the looks only change how some of them
    // draw.
    const std::vector<int> effects(std::begin(kGateEffects), std::end(kGateEffects));
    return BuildDat({{std::string(bank) + ".eff", "eff", LookedWeaponBank(effects, looks)}});
}

EtbSetSpec GateSet()
{
    return Em1000SetOf(kGateSet, kShopGateAt, kShopGateId);
}

std::string GateSettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[96];
    // Set numbers are written in decimal, but rooms and ids in hexadecimal. The line ends after
    // "[DEV_PAD]" without a break because the taps follow on it.
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_PRELOAD] %x %x %x\n[DEV_PAD]", kGateSet, kFamiliesRoom,
                  kShopGateId, kChallengeGateId);
    text += line;
    // Each tap is its frame, its length, the button bits in hexadecimal and two zeros, with commas
    // between taps: "20 4 40 0 0, 35 4 10 0 0". The first of the 12 is the prompt's button, the
    // other 11 decide, the last at frame 185.
    for (int k = 0; k < kGateTaps; ++k) {
        std::snprintf(line, sizeof line, "%s %d %d %x 0 0", k == 0 ? "" : ",", kGateFirstTap + k * kGateTapStride,
                      kGateTapFrames, k == 0 ? kGatePromptBit : kGateDecideBit);
        text += line;
    }
    return text + "\n";
}

EtbSetSpec ChallengeGateSetOf(int number, const float (&at)[3], int variant)
{
    EtbSetSpec s = Em1000SetOf(number, at, kChallengeGateId);
    // The variant is set on every entry of every list, replacing what Em1000SetOf put there; the
    // cast follows the field's own type.
    for (auto& list : s.entries)
        for (EtbEntrySpec& e : list)
            e.variant = static_cast<decltype(e.variant)>(variant);
    return s;
}

EtbSetSpec ChallengeGateSet()
{
    return ChallengeGateSetOf(kChallengeGateSet, kShopGateAt, kChallengeGateVariant);
}

EtbSetSpec ExitGateSet()
{
    return ChallengeGateSetOf(kExitGateSet, kExitGateAt, kExitGateVariant);
}

std::string GateTripSettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[96];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d %d\n[DEV_PRELOAD] %x %x\n[DEV_PAD]", kChallengeGateSet,
                  kExitGateSet, kFamiliesRoom, kChallengeGateId);
    text += line;
    // The bound is inclusive because tap 0 is the prompt: 11 decide taps follow it, from frame 35
    // to 185.
    for (int k = 0; k <= kGateTripDecideTaps; ++k) {
        std::snprintf(line, sizeof line, "%s %d %d %x 0 0", k == 0 ? "" : ",", kGateFirstTap + k * kGateTapStride,
                      kGateTapFrames, k == 0 ? kGatePromptBit : kGateDecideBit);
        text += line;
    }
    // These taps go on in the same list, hence the comma before each one. They run from frame 500
    // to 1085, after the last decide tap, so the list stays in time order; more decide taps must
    // still end before 500.
    for (int k = 0; k < kGateTripExitTaps; ++k) {
        std::snprintf(line, sizeof line, ", %d %d %x 0 0", kGateTripExitFirstTap + k * kGateTapStride, kGateTapFrames,
                      kGatePromptBit);
        text += line;
    }
    return text + "\n";
}

std::vector<cGameFile> DemoGateFiles()
{
    const std::string settings = GateSettingsText();
    const std::string trip = GateTripSettingsText();
    return {{kShopGatePackPath, GatePack("et0080", kGateLoopLooks)},
            {kChallengeGatePackPath, GatePack("et0081")},
            {kGateSettingsName, Bytes(settings.begin(), settings.end())},
            {kGateTripSettingsName, Bytes(trip.begin(), trip.end())}};
}

} // namespace demodata
