// The weapon stand: one weapon however often it is created, the taken flag
// (none for -1), the stand calls on the weapon and the prompt's end.

#include "GimmickFixture.h"
#include "GimmickTestPlayer.h"

#include "gimmick/base/cHolderObj.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "state/GameProgress.h"
#include "weapon/Wp0128Fly.h"
#include "weapon/cTakeableWeapon.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint32_t kGm0003 = 0x50003;

struct WeaponStand : GimmickFixture {
    cHolderObj* holder = nullptr;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        Wp0128ResetCalls();
        std::fill(std::begin(gGameProgress.checkpoint.progressFlags), std::end(gGameProgress.checkpoint.progressFlags), 0u);
        holder = Make<cHolderObj>(kGm0003);
        ASSERT_NE(holder, nullptr);
        holder->Position() = D3DXVECTOR4(4.0f, 1.0f, -2.0f, 1.0f);
    }
    void TearDown() override
    {
        if (holder != nullptr)
            holder->ReleaseStand();
        std::fill(std::begin(gGameProgress.checkpoint.progressFlags), std::end(gGameProgress.checkpoint.progressFlags), 0u);
        GimmickFixture::TearDown();
    }
};

TEST_F(WeaponStand, AStandWithAWeaponMakesNoOtherAndPassesItsCallsOn)
{
    EXPECT_EQ(holder->HasWeapon(), 0);
    // The weapon in place (any object: the calls are counted).
    cObj* weapon = Make(0x50306);
    ASSERT_NE(weapon, nullptr);
    holder->heldObject.Set(weapon);
    EXPECT_EQ(holder->HasWeapon(), 1);
    holder->CreateWeapon();
    holder->CreateWeapon();
    EXPECT_EQ(holder->heldObject.Get(), weapon);
    EXPECT_EQ(Wp0128CallCount(eWp0128Call::ReturnToStand), 0);

    holder->SetAttach(2, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ(holder->holdBone, 2);
    holder->AttachWeapon();
    EXPECT_EQ(Wp0128CallCount(eWp0128Call::SetStand), 1);
    EXPECT_EQ(Wp0128CallCount(eWp0128Call::ReturnToStand), 1);
    EXPECT_EQ(holder->holdState[cHolderObj::kAttached], 1u);
    holder->DropWeapon();
    EXPECT_EQ(Wp0128CallCount(eWp0128Call::Drop), 1);

    holder->ReleaseWeapon();
    EXPECT_EQ(holder->HasWeapon(), 0);
    EXPECT_EQ(holder->holdState[cHolderObj::kAttached], 0u);
    EXPECT_EQ(holder->holdState[cHolderObj::kTaken], 0u);
    // Let go: deactivated and retired.
    EXPECT_EQ(weapon->flags.load() & cObj::kFlagActive, 0u);
}

TEST_F(WeaponStand, PuttingAKeyWeaponOnTheStandRaisesItsOnStandWord)
{
    // The key weapon's own class on its row, as the weapons' install puts it.
    ObjClassSetMake(ObjClasses::wp0128, ObjClassMakeAs<wp0128>);
    auto* weapon = dynamic_cast<wp0128*>(Make(wp0128::kId));
    ASSERT_NE(weapon, nullptr);
    holder->heldObject.Set(weapon);
    EXPECT_EQ(weapon->onStand, 0);
    holder->AttachWeapon();
    EXPECT_EQ(weapon->onStand, 1);
    EXPECT_EQ(weapon->anchor.Get(), holder);
}

TEST_F(WeaponStand, TakingSetsTheProgressFlagUnlessThereIsNone)
{
    // Without a weapon nothing is taken.
    holder->progressFlag = 7;
    holder->GiveWeapon();
    EXPECT_EQ(IsProgressFlagSet(7), 0);
    EXPECT_EQ(holder->holdState[cHolderObj::kTaken], 0u);

    cObj* weapon = Make(0x50306);
    ASSERT_NE(weapon, nullptr);
    holder->heldObject.Set(weapon);
    holder->progressFlag = cHolderObj::kNoFlag;
    holder->GiveWeapon();
    EXPECT_TRUE(std::all_of(std::begin(gGameProgress.checkpoint.progressFlags), std::end(gGameProgress.checkpoint.progressFlags),
                            [](std::uint32_t w) { return w == 0; }));
    EXPECT_EQ(holder->holdState[cHolderObj::kTaken], 1u);
    EXPECT_EQ(Wp0128CallCount(eWp0128Call::Release), 1);

    holder->progressFlag = 7;
    holder->GiveWeapon();
    EXPECT_EQ(IsProgressFlagSet(7), 1);
    // Most significant bit first.
    EXPECT_EQ(gGameProgress.checkpoint.progressFlags[0], 0x80000000u >> 7);
}

TEST_F(WeaponStand, ThePromptRunsWhileAPlayerHoldingTheKeyWeaponIsWithinTwelveUnits)
{
    cGimmickTestPlayer player;
    gPlayer = &player;
    cGameObj key, other;
    key.objId = cHolderObj::kWeaponId;
    other.objId = 0x30101;
    // The centres are measured, not the feet: the holder's centre stands
    // 3 above its position, the player's 1 above its own.
    const D3DXVECTOR4 at(holder->Position().x, holder->Position().y + 3.0f, holder->Position().z, 1.0f);
    holder->centre = at;
    const struct {
        cObj* held;
        int alive;
        float away;
        int near;
    } frames[] = {
        {&key, 1, 11.9f, 1},
        {&key, 1, 0.0f, 1},
        // Another held object, or none, is not near however close; nor is
        // a player that cannot interact.
        {&other, 1, 0.0f, 0},
        {&key, 1, 1.0f, 1},
        {nullptr, 1, 1.0f, 0},
        {&key, 0, 1.0f, 0},
        // Past 12 units the prompt ends; back within, it starts again.
        {&key, 1, 12.1f, 0},
        {&key, 1, 12.0f, 1},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(::testing::Message() << "held " << (f.held != nullptr ? f.held->objId : 0u) << " alive "
                                          << f.alive << " at " << f.away);
        player.held = f.held;
        player.alive = f.alive;
        player.centre = D3DXVECTOR4(at.x, at.y, at.z + f.away, 1.0f);
        player.Position() = D3DXVECTOR4(at.x, at.y - 1.0f, at.z + f.away, 1.0f);
        EXPECT_EQ(holder->UpdatePrompt(), f.near);
        EXPECT_EQ(holder->promptOn, f.near);
    }
    // Standing on the holder's own position with the centre 12.5 away:
    // not near.
    player.held = &key;
    player.Position() = holder->Position();
    player.centre = D3DXVECTOR4(at.x, at.y, at.z + 12.5f, 1.0f);
    EXPECT_EQ(holder->UpdatePrompt(), 0);
    EXPECT_EQ(holder->promptOn, 0);
    gPlayer = nullptr;
}

TEST_F(WeaponStand, APromptWithNoPlayerNearEnds)
{
    holder->promptOn = 1;
    EXPECT_EQ(holder->UpdatePrompt(), 0);
    EXPECT_EQ(holder->promptOn, 0);
    holder->ClearFlags();
    EXPECT_EQ(holder->promptOn, 0);
}

} // namespace
