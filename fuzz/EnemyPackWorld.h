#pragma once
// The world an enemy family's pack target steps its input in, made once a
// process: the enemy tests' soldier services over the battle room's floor,
// the core enemy members and the hit lists. And what each input lets go.

#include "ActionRuns.h"
#include "enemy/SoldierWorld.h"
#include "file/FileRegistry.h"
#include "hit/HitVolumeLists.h"
#include "hw/graphic/HwGpuResources.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace enemyfuzz {

struct cWorld {
    enemytest::cSoldierServices services;
    enemytest::cSoldierFloor floor{&services.env.heap};
    fixtures::Bytes core = fixtures::BuildDat(demodata::CoreEnemyMembers());
    bool ready = false;
    cWorld()
    {
        AtHitList::Startup();
        DmgWkList::Startup();
        ready = services.ready && floor.floorReady && enemytest::cSoldierServices::Add(core, "core.dat");
    }
    ~cWorld()
    {
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
    }
    cWorld(const cWorld&) = delete;
    cWorld& operator=(const cWorld&) = delete;
};

// Inputs above this are not read (no pack of the families comes near).
inline constexpr std::size_t kMaxInput = std::size_t(1) << 20;

// The target's world (World derives from cWorld), made by
// LLVMFuzzerInitialize and deleted at exit.
template <typename World>
World*& TheWorld()
{
    static World* world = nullptr;
    return world;
}

template <typename World>
void MakeWorld()
{
    TheWorld<World>() = new World;
    std::atexit([] {
        delete TheWorld<World>();
        TheWorld<World>() = nullptr;
    });
}

// The world is up and the input small enough to read.
template <typename World>
bool Takes(std::size_t size)
{
    const World* world = TheWorld<World>();
    return world != nullptr && world->ready && size <= kMaxInput;
}

// After an input: every object it made purged (a purge may release
// children, hence twice) and the tombstones its volumes left in the hit
// lists taken out, as the hit phases' serial points take them out (else
// every query of later inputs walks them, and a full list refuses new
// volumes); its packs let go as the file manager lets them go: out of the
// registry, their textures and buffers released (a buffer kept would be
// found again by the next input whose pack lands at the same address).
inline void PurgeObjects()
{
    ObjManager::PurgeAllLists();
    ObjManager::PurgeAllLists();
    AtHitList::Compact();
    DmgWkList::Compact();
}
inline void ReleasePack(const std::vector<std::uint8_t>& pack)
{
    if (pack.empty())
        return;
    FileRegistry::Remove(pack.data());
    Hw::ReleaseGpuResourcesInRange(pack.data(), pack.size());
}
inline void ReleaseInput(std::initializer_list<const std::vector<std::uint8_t>*> packs)
{
    PurgeObjects();
    for (const std::vector<std::uint8_t>* pack : packs)
        ReleasePack(*pack);
}

// The same for the packs of a split input.
template <std::size_t N>
void ReleaseInput(const std::array<std::vector<std::uint8_t>, N>& packs)
{
    PurgeObjects();
    for (const std::vector<std::uint8_t>& pack : packs)
        ReleasePack(pack);
}

// One input over the N packs of a family: its first byte picks which of
// `names` the rest is, the demo's `packs` stand for the others. With all of
// them in the registry and a stand-in player at `playerAt`, `body(maker,
// player, first byte)` makes and steps what the input drives; then the
// player and all it spawned retired and the input let go.
template <typename World, std::size_t N, typename Body>
int StepSplitInput(const std::uint8_t* data, std::size_t size, const std::array<const char*, N>& names,
                   const std::array<std::vector<std::uint8_t>, N>& demo, const D3DXVECTOR4& playerAt, Body body)
{
    if (size < 1 || !Takes<World>(size))
        return 0;
    std::array<std::vector<std::uint8_t>, N> packs = demo;
    packs[data[0] % N].assign(data + 1, data + size);
    bool added = true;
    for (std::size_t i = 0; i < N; ++i)
        added = enemytest::cSoldierServices::Add(packs[i], names[i]) && added;
    if (added) {
        enemytest::cSoldierMaker maker;
        cGameObj* player = maker.Player(playerAt);
        body(maker, player, data[0]);
        if (player != nullptr)
            player->Retire();
        gPlayer = nullptr;
    }
    ObjManager::RetireAll();
    ObjCommandQueue::Clear();
    ReleaseInput(packs);
    return 0;
}

// One input as the one pack NAME: over the world, with a stand-in player at
// (0, 0, -3), the object of the id made at (0, 0, 4) (as T through `as`) and
// stepped up to `frames` frames while it lives, `each(object, frame)` before
// each step; then the player and all it spawned retired and the input let go.
template <typename World, typename T, typename Each>
int StepOneEnemy(const std::uint8_t* data, std::size_t size, const char* name, std::uint32_t id,
                 T* (*as)(cObj*), int frames, Each each)
{
    if (!Takes<World>(size))
        return 0;
    const std::vector<std::uint8_t> pack(data, data + size);
    if (enemytest::cSoldierServices::Add(pack, name)) {
        enemytest::cSoldierMaker maker;
        cGameObj* player = maker.Player(D3DXVECTOR4(0.0f, 0.0f, -3.0f, 1.0f));
        ObjSpawnInfo spawn;
        spawn.position = D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f);
        T* e = as(maker.Make(id, spawn));
        for (int f = 0; e != nullptr && f < frames && !e->IsRetired(); ++f) {
            each(*e, f);
            enemytest::cSoldierMaker::Step(*e);
        }
        if (player != nullptr)
            player->Retire();
        gPlayer = nullptr;
    }
    // What the input spawned (markers, shots, effects) goes with it.
    ObjManager::RetireAll();
    ObjCommandQueue::Clear();
    ReleaseInput({&pack});
    return 0;
}

// StepOneEnemy over an input whose first byte picks the run of an action
// sweep (of `actions` actions, `framesAnAction` frames each, in `runs`
// runs) and whose rest is the pack: the object stepped the run's frames,
// `each(object, frame, run)` before each step.
template <typename World, typename T, typename Each>
int StepOneEnemyRun(const std::uint8_t* data, std::size_t size, const char* name, std::uint32_t id,
                    T* (*as)(cObj*), int actions, int framesAnAction, int runs, Each each)
{
    if (size < 1)
        return 0;
    const fuzzruns::cRun run = fuzzruns::RunOf(actions, framesAnAction, runs, data[0]);
    return StepOneEnemy<World>(data + 1, size - 1, name, id, as, run.frames,
                               [&](T& e, int f) { each(e, f, run); });
}

} // namespace enemyfuzz
