// The small services beside the weapons (their code is the scene's, which
// the HUD, the room scripts and the events call): the HUD's weapon index of
// a weapon code and the core screen effect pair.

#include "WeaponWorld.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "scene/CoreScreenEffect.h"
#include "scene/WeaponCodeToHudIndex.h"
#include "weapon/GlobalCoreEffect.h"

#include <gtest/gtest.h>

namespace {

using weapon_world::CountLive;
using weapon_world::LiveEffects;

TEST(WeaponCodeToHudIndex, EveryCodeAndTheSecondForm)
{
    // [code] = {first form, second form}
    constexpr int kIndex[19][2] = {{0, 0}, {0, 0}, {1, 1}, {2, 2}, {0, 0}, {0, 0}, {3, 4}, {5, 5}, {7, 7}, {6, 6},
                                   {0, 0}, {0, 0}, {0, 0}, {0, 0}, {3, 4}, {5, 5}, {1, 1}, {0, 0}, {8, 8}};
    for (int code = 0; code <= 18; ++code)
        for (int second = 0; second < 2; ++second)
            EXPECT_EQ(WeaponCodeToHudIndex(code, second), kIndex[code][second]) << code << " " << second;
    EXPECT_EQ(WeaponCodeToHudIndex(19, 0), -1);
    EXPECT_EQ(WeaponCodeToHudIndex(255, 1), -1);
}

TEST(CoreScreenEffect, ShowAndHideReplaceEachOtherUnderTheirKeyAndKillEndsBoth)
{
    weapon_world::cWeaponWorld w;
    ASSERT_TRUE(w.ready);
    fixtures::Bytes& bank = w.Keep(demodata::WeaponBank({250, 251, 7}));
    EspManager::RegisterBank(EspManager::kCoreOwner, "core", bank.data(), bank.size());
    ASSERT_NE(EspManager::FindBank(EspManager::kCoreOwner), nullptr);
    // Another effect of the bank under no key is not the pair's.
    EspManager::CallEffectOnObject(EspManager::kCoreOwner, 7, nullptr, nullptr, -1, nullptr, 0);
    EXPECT_EQ(CoreScreenEffect::IsShown(), 0);
    CoreScreenEffect::Show();
    EXPECT_EQ(CoreScreenEffect::IsShown(), 1);
    EXPECT_EQ(CountLive(EspManager::kCoreOwner, 251), 1);
    for (const auto& e : LiveEffects()) {
        if (e.effect == 251) {
            EXPECT_EQ(e.key, CoreScreenEffect::kKey);
        }
    }
    CoreScreenEffect::Hide();
    EXPECT_EQ(CoreScreenEffect::IsShown(), 0);
    EXPECT_EQ(CountLive(EspManager::kCoreOwner, 251), 0) << "replaced";
    EXPECT_EQ(CountLive(EspManager::kCoreOwner, 250), 1);
    CoreScreenEffect::Show();
    CoreScreenEffect::Kill();
    EXPECT_EQ(CoreScreenEffect::IsShown(), 0);
    EXPECT_EQ(CountLive(EspManager::kCoreOwner, 250) + CountLive(EspManager::kCoreOwner, 251), 0);
    EXPECT_EQ(CountLive(EspManager::kCoreOwner, 7), 1);
    EXPECT_EQ(CoreScreenEffect::GetWaitFrames(), 20);
    // The cut-scene units' calls work on the same record.
    GlobalCoreEffect::Play251();
    EXPECT_EQ(CoreScreenEffect::IsShown(), 1);
    CoreScreenEffect::Hide();
    EXPECT_EQ(GlobalCoreEffect::IsOn(), 0);
    GlobalCoreEffect::Stop();
    EXPECT_EQ(CountLive(EspManager::kCoreOwner, 250) + CountLive(EspManager::kCoreOwner, 251), 0);
    EspManager::ReleaseBank(EspManager::kCoreOwner, 0);
}

} // namespace
