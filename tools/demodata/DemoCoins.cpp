#include "demodata/DemoCoins.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/DrpWriter.h"

#include <cstdio>

namespace demodata {

std::vector<fixtures::DatMember> DemoCoinMembers()
{
    const std::vector<cFigureBone> bones{{0, -1, 0.0f, 0.0f, 0.0f}};
    cFigureBox boxes[3];
    for (int i = 0; i < 3; ++i) {
        const float h = kCoinHalfSizes[i];
        boxes[i] = {0, 0.0f, 0.0f, 0.0f, h, h, h * 0.3f};
    }
    std::vector<fixtures::DrpEntrySpec> drops;
    for (int key = 0; key < kBreakDropClasses; ++key) {
        fixtures::DrpEntrySpec e;
        e.key = static_cast<std::int16_t>(key);
        e.outcomes = {{-1, kBreakCurrency, 1}};
        drops.push_back(e);
    }
    const float h = kConsumableHalf;
    const cFigureBox consumable = {0, 0.0f, 0.0f, 0.0f, h, h, h};
    return {{"it0000.wmb", "wmb", BoxFigure(bones, boxes, 3, "it0000_")},
            {"it0000.wtb", "wtb", SolidTexture(kCoinArgb)},
            {"it0000.eff", "eff", LookedWeaponBank({0, 1, 2}, kCoinGlowLooks)},
            {"it0011.wmb", "wmb", BoxFigure(bones, &consumable, 1, "it0011_")},
            {"it0011.wtb", "wtb", SolidTexture(kConsumableArgb)},
            {"it0011.eff", "eff", LookedWeaponBank({0}, kConsumableGlowLooks)},
            {"core.drp", "drp", fixtures::BuildDrp(drops)}};
}

fixtures::EtbSetSpec CoinsSoldierSet()
{
    fixtures::EtbSetSpec s = BattleSoldierSets()[0];
    s.number = s.group = static_cast<std::uint16_t>(kCoinsSet);
    for (std::vector<fixtures::EtbEntrySpec>& entries : s.entries)
        for (fixtures::EtbEntrySpec& e : entries)
            e.count = 1;
    s.limits = {1, 1, 1, 1, 1};
    // Facing the player's start.
    s.points = {{D3DXVECTOR3(kCoinsSoldierAt[0], kCoinsSoldierAt[1], kCoinsSoldierAt[2]), 90}};
    return s;
}

std::string CoinsSettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_ENEMY_HP] 1\n[DEV_PAD]", kCoinsSet);
    text += line;
    for (int k = 0; k < kCoinsTaps; ++k) {
        std::snprintf(line, sizeof line, "%s %d %d %x 0 0", k == 0 ? "" : ",", kCoinsFirstTap + k * kCoinsTapStride,
                      kCoinsTapFrames, kCoinsHandBit);
        text += line;
    }
    return text + "\n";
}

std::vector<cGameFile> DemoCoinsFiles()
{
    const std::string settings = CoinsSettingsText();
    return {{kCoinsSettingsName, fixtures::Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
