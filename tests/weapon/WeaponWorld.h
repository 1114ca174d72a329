#pragma once
// A world for the weapon classes: the services of the enemies' world (the
// models, the object manager, the effect manager, FindFile), the packs of
// the demo's weapon writer registered under the ids' names, a holder with
// the player's hand and foot bones, and the live effects for checks.

#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoWeapons.h"
#include "enemy/SoldierWorld.h"
#include "esp/EspInstance.h"
#include "esp/EspRuntime.h"
#include "fixtures/DatWriter.h"
#include "obj/ObjManager.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace weapon_world {

constexpr std::uint32_t Wp(std::uint32_t n) { return 0x30000u + n; }

// A live effect: owner, number, key and key owner.
struct cLiveEffect {
    std::uint32_t owner;
    int effect;
    int key;
    std::uintptr_t keyOwner;
};

inline std::vector<cLiveEffect> LiveEffects()
{
    std::vector<cLiveEffect> out;
    const EspCore& list = EspManager::Instances();
    if (list.First() == nullptr)
        return out;
    for (const EspInstanceList::Node* n = list.First(); n != list.End(); n = n->next)
        if (n->instance != nullptr && n->instance->IsAlive())
            out.push_back({n->instance->ownerId, n->instance->effectNumber, n->instance->key, n->instance->keyOwner});
    return out;
}

inline int CountLive(std::uint32_t owner, int effect)
{
    int n = 0;
    for (const cLiveEffect& e : LiveEffects())
        if (e.owner == owner && e.effect == effect)
            ++n;
    return n;
}

// Every effect the family starts.
inline fixtures::Bytes TestBank()
{
    return demodata::WeaponBank({0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 20, 21, 30, 31, 32, 33, 40, 41, 42, 43, 50,
                                 51, 52, 53, 128, 129, 130, 131});
}

// The pack of a weapon id: its model (33 bones, six meshes: enough for
// every layout), textures, the demo bank and the demo cloth under the id's
// names.
inline fixtures::Bytes WeaponIdPack(std::uint32_t id, bool withModel = true)
{
    char name[16];
    std::snprintf(name, sizeof name, "wp%04x", static_cast<unsigned>(id & 0xffffu));
    const std::string base = id == 0x3003b ? "wp0031" : name;
    std::vector<fixtures::DatMember> members;
    if (withModel) {
        members.push_back({base + ".wmb", "wmb", demodata::WeaponPiecesModel(33, {{1}, {7}, {13}, {18}, {2}, {8}})});
        members.push_back({base + ".wtb", "wtb", demodata::TextureImage()});
    }
    members.push_back({base + ".eff", "eff", TestBank()});
    return fixtures::BuildDat(members);
}

struct cWeaponWorld : enemytest::cSoldierServices, enemytest::cSoldierMaker {
    std::vector<std::unique_ptr<fixtures::Bytes>> packs;
    cGameObj* holder = nullptr;

    cWeaponWorld()
    {
        ready = ready && AddPack(fixtures::BuildDat(demodata::CoreEnemyMembers()), "core.dat");
        if (!ready)
            return;
        // The holder: the bones of the player's hands and feet (12, 18, 21,
        // 22, 25, 26) at points of their own.
        holder = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        fixtures::Bytes& model = Keep(demodata::WeaponPiecesModel(27, {{0}}));
        fixtures::Bytes& tex = Keep(demodata::TextureImage());
        holder->buildContext = &ObjManager::BuildContext();
        ready = holder->cObjMot::LoadModel(model.data(), model.size(), tex.data(), tex.size()) == 1;
        holder->Activate();
        for (int b = 1; b < 27; ++b)
            if (cModelNode* node = holder->GetBone(b))
                node->translation = D3DXVECTOR4(b == 12 || b == 21 ? 0.1f : 0.0f, 0.1f, 0.0f, 1.0f);
        holder->UpdateMatrices();
    }
    ~cWeaponWorld()
    {
        DestroyMade();
        if (holder != nullptr) {
            holder->Retire();
            holder->Destroy(true);
        }
    }
    void DestroyMade()
    {
        for (cObj* o : made) {
            if (!o->IsRetired())
                o->Retire();
            o->Destroy(true);
        }
        made.clear();
    }
    fixtures::Bytes& Keep(fixtures::Bytes bytes)
    {
        packs.push_back(std::make_unique<fixtures::Bytes>(std::move(bytes)));
        return *packs.back();
    }
    bool AddPack(fixtures::Bytes bytes, const std::string& name) { return Add(Keep(std::move(bytes)), name.c_str()); }
    bool AddWeaponPack(std::uint32_t id, bool withModel = true)
    {
        char name[16];
        std::snprintf(name, sizeof name, "wp%04x.dat", static_cast<unsigned>(id & 0xffffu));
        return AddPack(WeaponIdPack(id, withModel), name);
    }
    // A weapon piece of the id, attached to the holder's bone and told so.
    cPlayerWeapon* Piece(std::uint32_t id, int piece, int bone = -1)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = piece;
        auto* w = dynamic_cast<cPlayerWeapon*>(Make(id, spawn));
        if (w == nullptr)
            return nullptr;
        w->Activate();
        if (bone >= 0) {
            w->AttachToBone(holder, bone);
            w->OnAttached();
        }
        return w;
    }
};

} // namespace weapon_world
