#pragma once
// em0500's tests' world: the em0000 family's world (services, a floor, a
// maker) with em0500's and (by default) three strands' demo packs; the boss made by its
// words with the strands on bones 70 + i as CreateChildren leaves them (the
// object manager here has no load areas for them; a strand without a pack
// leaves its slot empty), and one frame of the body and its strands.

#include "enemy/ObjWorkerPool.h"
#include "enemy/SoldierWorld.h"
#include "gimmick/base/GimmickTestPlayer.h"

#include "demodata/DemoEm0500.h"
#include "enemy/em0500.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "hw/thread/HwThreadSlot.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

#include <barrier>
#include <cstdio>
#include <initializer_list>
#include <thread>
#include <vector>

namespace em0500test {

struct cHitLists {
    cHitLists()
    {
        AtHitList::Startup();
        DmgWkList::Startup();
    }
    ~cHitLists()
    {
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
    }
};

// The strand ids by bone 70 + i.
constexpr std::uint32_t kStrandIds[em0500::kParts] = {
    0x20502, 0x20502, 0x20501, 0x20502, 0x20501, 0x20501, 0x20503, 0x20504, 0x20502, 0x20502, 0x20501,
    0x20502, 0x20501, 0x20501, 0x20503, 0x20504, 0x20507, 0x20506, 0x20505, 0x20506, 0x20507,
};

// A player with the view whose hit-reaction read answers as told.
struct cHurtPlayer : cGimmickTestPlayer {
    int InHitReaction() const override { return hurt; }
    int hurt = 0;
};

// A player with a paired hold the tests write: the struggle result
// (linkState), whether the struggle runs (linkedFrame), its speed and
// gauge.
struct cStrugglePlayer : cHurtPlayer {
    cPlayerPairedHold* PairedHold() override { return &hold; }
    cPlayerPairedHold hold;
};

// The commands queued for the object, taken off the queue.
using enemytest::TakeCommands;

using enemytest::cWorkerPool;
using enemytest::ePhase;

struct cEm0500World : cHitLists, enemytest::cSoldierWorld {
    bool packReady = false;
    int difficulty = gGameProgress.difficulty;
    explicit cEm0500World(bool strandPacks = true, bool strandCloth = true,
                          int strandPackCount = demodata::kEm0500StrandPacks, bool bodyExtras = true)
    {
        gGameProgress.difficulty = 2;
        gRandom.SetSeed(0x500);
        packReady = ready && AddPack(demodata::Em0500Pack(bodyExtras), "em0500.dat");
        if (strandPacks)
            for (int i = 0; i < strandPackCount; ++i) {
                char name[16];
                std::snprintf(name, sizeof name, "em%04x.dat", 0x501 + i);
                packReady = packReady && AddPack(demodata::Em0501Pack(i, strandCloth), name);
            }
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
    }
    ~cEm0500World()
    {
        gGameProgress.difficulty = difficulty;
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
        ObjCommandQueue::Clear();
    }
    em0500* Boss(const D3DXVECTOR4& at = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), bool strands = true)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        em0500* e = AsEm0500(Make(em0500::kId, spawn, false));
        if (e == nullptr)
            return nullptr;
        e->Position() = at;
        e->previousPosition = at;
        e->UpdateMatrices();
        if (strands)
            for (int i = 0; i < em0500::kParts; ++i)
                if (auto* s = AsEm0501(Make(kStrandIds[i], ObjSpawnInfo{}, false, em0501::kId))) {
                    s->link.Attach(e, em0500::kFirstPartBone + i);
                    e->parts[static_cast<std::size_t>(i)].Set(s);
                }
        e->ResetToStart();
        return e;
    }
    // One frame: the body's phases, then its strands'.
    static void Frame(em0500& e)
    {
        Step(e);
        for (int i = 0; i < em0500::kParts; ++i)
            if (cObj* p = e.Part(i))
                Step(*p);
    }
    // A soldier (a model with bone 5, where the head looks) as gPlayer;
    // null when it was not made.
    cGameObj* BonedPlayer()
    {
        em0000* soldier = Soldier();
        if (soldier == nullptr || soldier->GetBone(5) == nullptr)
            return nullptr;
        gPlayer = soldier;
        return soldier;
    }
    // A hit from straight ahead (the attack runs along -z into the body).
    static HitInfo Hit(int type, int damage, cObj* attacker = nullptr)
    {
        HitInfo hit;
        hit.type = type;
        hit.damage = damage;
        hit.contact = D3DXVECTOR4(0.0f, 1.0f, 0.3f, 1.0f);
        hit.direction = D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f);
        hit.attacker = attacker;
        return hit;
    }
};

// The look-at request each action's execute step raises when run once from
// its start.
template <class Body>
std::vector<int> LooksOf(Body& boss, std::initializer_list<int> actions)
{
    std::vector<int> looks;
    for (const int a : actions) {
        boss.StartAction(a);
        boss.lookAtActive = 0;
        (boss.*Body::ActionExecTable[a])();
        looks.push_back(boss.lookAtActive);
    }
    return looks;
}

} // namespace em0500test
