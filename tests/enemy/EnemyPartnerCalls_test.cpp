// The call table the player's holds reach the function-form enemy families
// through: the enemy library's class makes fill every entry, and an empty
// table answers as no partner would.

#include "enemy/EnemyClassMakes.h"
#include "obj/EnemyPartnerCalls.h"

#include <gtest/gtest.h>

namespace {

TEST(EnemyPartnerCalls, TheClassMakesFillEveryEntry)
{
    const cEnemyPartnerCalls kept = gEnemyPartnerCalls;
    gEnemyPartnerCalls = {};
    InstallEnemyClassMakes();
    const cEnemyPartnerCalls& c = gEnemyPartnerCalls;
    EXPECT_NE(c.setActionParam, nullptr);
    EXPECT_NE(c.releaseAfterHold, nullptr);
    EXPECT_NE(c.standPoint, nullptr);
    EXPECT_NE(c.startAction35, nullptr);
    EXPECT_NE(c.spawnEm0612, nullptr);
    EXPECT_NE(c.carrierStopWord, nullptr);
    EXPECT_NE(c.setCarrierTilt, nullptr);
    gEnemyPartnerCalls = kept;
}

TEST(EnemyPartnerCalls, AnEmptyTableDoesNothingAndAnswersNone)
{
    const cEnemyPartnerCalls kept = gEnemyPartnerCalls;
    gEnemyPartnerCalls = {};
    D3DXVECTOR4 at(1.0f, 2.0f, 3.0f, 1.0f), rotation(0.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_EQ(EnemyPartnerCalls::StandPoint(nullptr, &at, &rotation), 0);
    EXPECT_FLOAT_EQ(at.x, 1.0f) << "the point is left as it was";
    EXPECT_FLOAT_EQ(rotation.y, 0.5f);
    EXPECT_EQ(EnemyPartnerCalls::SpawnEm0612(nullptr, 0), nullptr);
    EXPECT_EQ(EnemyPartnerCalls::CarrierStopWord(nullptr), 0);
    EnemyPartnerCalls::SetActionParam(nullptr, 1);
    EnemyPartnerCalls::ReleaseAfterHold(nullptr, at);
    EnemyPartnerCalls::StartAction35(nullptr);
    EnemyPartnerCalls::SetCarrierTilt(nullptr, 0.1f, 0.2f);
    gEnemyPartnerCalls = kept;
}

} // namespace
