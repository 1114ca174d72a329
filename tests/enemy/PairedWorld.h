#pragma once
// The fixture of the em0000 tests that pair a soldier with the player: the
// soldier world, a stand-in player three units behind the soldier with its
// paired-hold record as the stand-in words, and plain objects of the given
// ids for the children the test makes.

#include "enemy/SoldierWorld.h"

#include "enemy/PlainObjects.h"

#include "enemy/em0000/PlayerWatch.h"
#include "hw/app/GameFlags.h"
#include "model/cMotion.h"
#include "obj/ObjManager.h"
#include "obj/PlayerRecord.h"
#include "scene/ComboManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace enemytest {

class cPairedFixture : public ::testing::Test {
protected:
    explicit cPairedFixture(std::initializer_list<std::uint32_t> plainIds = {}) : plain(plainIds) {}
    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
        gPlayerRecord.alive.store(1);
        player = world.Player(At(0, -3));
        ASSERT_NE(player, nullptr);
        player->UpdateMatrices();
        words.paired = &hold;
        em0000Player::SetStandInWords(&words);
        e = world.Soldier();
        ASSERT_NE(e, nullptr);
        e->Position() = e->previousPosition = At(0, 0);
        e->UpdateMatrices();
        e->timeScale = 1.0f;
    }
    void TearDown() override
    {
        em0000Player::SetStandInWords(nullptr);
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Shutdown();
        gPlayerRecord.alive.store(0);
        ObjManager::RetireAll();
    }
    bool Playing(int number) const { return e->motion.GetMotion().Data() == em0000::FindMotion(number).Data(); }
    // The action's first body frame alone (the dispatcher, no frame steps).
    void Enter(int action, int step, int parameter = 0)
    {
        e->SetAction(cObj::kModeNormal, action, step, parameter);
        e->RunAction();
    }
    void Run(int frames)
    {
        for (int f = 0; f < frames; ++f)
            e->RunAction();
    }
    cGameObj* Plain(std::uint32_t id) { return static_cast<cGameObj*>(ObjManager::Create(id, nullptr, -1)); }

    cPlainObjects plain;
    cSoldierWorld world;
    cPlayerPairedHold hold;
    em0000Player::cStandInWords words;
    cGameObj* player = nullptr;
    em0000* e = nullptr;
};

} // namespace enemytest
