#pragma once
// The em0000 benchmarks' one world (the soldier world of the enemy tests):
// a player at the origin, the soldier that waits two units in front of it
// (held in the combat wait by its placement) and a crowd of 30 soldiers on
// a spiral beyond it, each with a target of the manager's lists where it
// stands (the snapshot of the targets taken).

#include "enemy/SoldierWorld.h"

#include "obj/ObjManager.h"
#include "support/BenchAtEnd.h"

#include <cmath>
#include <memory>
#include <vector>

namespace enemybench {

constexpr int kCrowd = 30;
constexpr std::uint32_t kTargetFlags = cObj::kFlagGameObj | cObj::kFlagTargetable | cObj::kFlagAlwaysLockable;

struct cBench {
    std::unique_ptr<enemytest::cSoldierWorld> world = std::make_unique<enemytest::cSoldierWorld>();
    cGameObj* player = nullptr;
    em0000* soldier = nullptr;
    std::vector<em0000*> crowd;
    std::vector<D3DXVECTOR4> points;

    cBench()
    {
        if (!world->ready)
            return;
        player = world->Player(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        // The crowd on a spiral round the player, each with a target of
        // the manager's lists where it stands.
        for (int i = 0; i < kCrowd; ++i) {
            const float a = 0.7f * float(i), r = 3.0f + 0.5f * float(i);
            const D3DXVECTOR4 at(r * std::sin(a), 0.0f, -10.0f - r * std::cos(a), 1.0f);
            em0000* e = world->Soldier();
            if (e == nullptr)
                return;
            e->Position() = at;
            e->UpdateMatrices();
            crowd.push_back(e);
            points.push_back(at);
            ObjSpawnInfo spawn;
            if (auto* t = static_cast<cGameObj*>(ObjManager::Create(et0011::kId, &spawn, -1))) {
                t->Position() = at;
                t->flags.fetch_or(kTargetFlags);
                t->hp = 1;
            }
        }
        ObjManager::SnapshotTargets();
        // The one that waits: its player within the distance it keeps, in
        // front of it, held in the wait by its placement.
        soldier = world->Soldier();
        if (soldier == nullptr)
            return;
        soldier->Position() = D3DXVECTOR4(0.0f, 0.0f, -2.0f, 1.0f);
        soldier->placedIdle = 1;
        soldier->UpdateMatrices();
    }
};

inline cBench& Bench()
{
    cBench& b = benchsupport::Shared<cBench>();
    return b;
}

} // namespace enemybench
