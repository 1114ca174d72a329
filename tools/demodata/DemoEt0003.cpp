#include "demodata/DemoEt0003.h"

#include "demodata/DemoBattleRoom.h"

#include <cstdio>

namespace demodata {

namespace {

constexpr std::uint32_t kEm0100 = 0x20100, kEm0300 = 0x20300, kEm0400 = 0x20400, kEm0600 = 0x20600;
constexpr int kAnySubVariant = 255;
constexpr int kBeamLife = 600;
constexpr int kMortarLife = 400;
constexpr int kMarkerLife = 600;

std::vector<cEffectLook> BeamLooks()
{
    // Ten looks in all: on each of the two bones, z runs 0, 0.75, 1.5, 2.25 and 3.
    std::vector<cEffectLook> looks;
    for (int bone = 0; bone < 2; ++bone)
        for (int i = 0; i < kBeamLooksAnEnd; ++i)
            looks.push_back({kBeamEffect, kAnySubVariant, bone, {0.0f, 0.0f, kBeamLookStep * static_cast<float>(i)},
                             kBeamRgb, kBeamLife});
    return looks;
}

std::vector<cEffectLook> MortarLooks()
{
    return {{kMortarBombEffect, kAnySubVariant, 0, {0.0f, 0.0f, 0.0f}, kMortarBombRgb, kMortarLife},
            {kMortarMarkerEffect, kAnySubVariant, 0, {0.0f, 0.3f, 0.0f}, kMortarMarkerRgb, kMarkerLife}};
}

} // namespace

std::vector<cStandInBank> Et0003StandInBanks()
{
    return {{"em0100.eff", kEm0100, {21, 22}},
            {"em0300.eff", kEm0300, {8, 9, 13, 14, 15, 22}},
            {"em0400.eff", kEm0400, {2, 123, 124}},
            {"em0600.eff", kEm0600, {kBeamEffect}}};
}

std::vector<fixtures::DatMember> Et0003StandInMembers(bool shown)
{
    // These vectors own what the spans below point at, so they must outlive the loop. Banks of the
    // other two owners get an empty span and so carry effects without looks.
    const std::vector<cEffectLook> beam = BeamLooks(), mortar = MortarLooks();
    std::vector<fixtures::DatMember> members;
    for (const cStandInBank& b : Et0003StandInBanks()) {
        std::span<const cEffectLook> looks;
        if (b.owner == kEm0600)
            looks = beam;
        else if (b.owner == kEm0300)
            looks = mortar;
        members.push_back({b.member, "eff", LookedWeaponBank(b.effects, looks, shown)});
    }
    return members;
}

std::string Et0003SettingsText()
{
    // The added line reads "[DEV_ET0003] 8 49 0 2 14".
    std::string text = BattleSettingsText() + "[DEV_ET0003]";
    for (int v : kEt0003DemoVariants) {
        char word[16];
        std::snprintf(word, sizeof word, " %d", v);
        text += word;
    }
    return text + "\n";
}

std::vector<cGameFile> DemoEt0003Files()
{
    const std::string settings = Et0003SettingsText();
    return {{kEt0003SettingsName, fixtures::Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
