#pragma once
// The world an enemy family's pack target steps its input in, made once a
// process: the enemy tests' soldier services over the battle room's floor,
// the core enemy members and the hit lists. And what each input lets go.

#include "enemy/SoldierWorld.h"
#include "file/FileRegistry.h"
#include "hit/HitVolumeLists.h"
#include "hw/graphic/HwGpuResources.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"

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
// children, hence twice), its packs let go as the file manager lets them
// go: out of the registry, their textures and buffers released (a buffer
// kept would be found again by the next input whose pack lands at the same
// address).
inline void ReleaseInput(std::initializer_list<const std::vector<std::uint8_t>*> packs)
{
    ObjManager::PurgeAllLists();
    ObjManager::PurgeAllLists();
    for (const std::vector<std::uint8_t>* pack : packs) {
        if (pack->empty())
            continue;
        FileRegistry::Remove(pack->data());
        Hw::ReleaseGpuResourcesInRange(pack->data(), pack->size());
    }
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

} // namespace enemyfuzz
